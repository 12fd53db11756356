/*
 * Carries out the commands of the picture, video, Flash, button and text menus, and takes pictures
 * dropped from the picture board. ConnectPictureTools ties the menu items to free functions that
 * work on the form's current selection, and the PageMouseHandlers drop methods forward to the same
 * kind of function. Changes go into the project document, and several handlers flush it to disk at
 * once. Calls to the board, the tools window and the button window pass through a replaceable
 * PictureToolNeighbours object. Several steps let events run, so a selected object may vanish
 * between two lines.
 */
#include "editor/mainwindow/editing/picture_tools.h"
#include "editor/common/main_window_routines.h"
#include "editor/mainwindow/editing/drop_files.h"
#include "editor/media/images_board.h"
#include "editor/properties/text_field_link_list.h"
#include "editor/tools/tools_window.h"

#include "controls/moviehost/tsf_flash_player.h"
#include "controls/objects/image2.h"
#include "controls/objects/windows_media_player2.h"
#include "controls/pictures/image_object_picture.h"
#include "controls/players/mpv_player.h"
#include "core/base/dialog_service.h"
#include "core/files/project_data_file.h"
#include "core/files/write_report.h"
#include "core/pictures/picture_optimisation.h"
#include "core/play/event_keys.h"
#include "core/play/link_ranges.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/text/rtf/rich_text_file.h"
#include "core/text/translate.h"
#include "editor/common/editor_window_neighbours.h"
#include "editor/common/language/translate_main_form.h"
#include "editor/common/object_selection.h"
#include "editor/common/play/page_runtime_routines.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/common/windows/tool_window_memory.h"
#include "editor/events/link_panel.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/base/main_menu.h"
#include "editor/mainwindow/editing/object_commands.h"
#include "editor/mainwindow/editing/page_mouse.h"
#include "editor/mainwindow/testmode/video_objects.h"
#include "editor/media/hint_panels.h"
#include "editor/objects/object_build_rules.h"
#include "editor/objects/object_builders.h"
#include "editor/objects/object_writers.h"
#include "editor/objects/picture_objects.h"
#include "editor/objects/undo/undo_store.h"
#include "editor/properties/button_form.h"
#include "platform/wait.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QMenu>
#include <QPointer>
#include <QTextDocument>
#include <QTextEdit>
#include <QtGlobal>

namespace quorelle::editor {

PictureToolNeighbours::~PictureToolNeighbours() = default;

// A tag of zero or above marks the source as one of the board's tiles. With no board open the
// answer is false, so the drag is refused.
bool PictureToolNeighbours::IsBoardThumbnail(const QObject *source)
{
    const TImagesBoard *board = existingImagesBoard();
    return board && board->tileTag(source) >= 0;
}

// Turns the dragged tile into its file by way of its tag. The drop functions here ask
// ZelObjectDragOver first, so a source that is not a tile has been turned away by then. With no
// board the result is empty, which both callers treat as nothing to load.
QString PictureToolNeighbours::BoardThumbnailFile(const QObject *source)
{
    const TImagesBoard *board = existingImagesBoard();
    return board ? board->listedFile(board->tileTag(source)) : QString();
}

bool PictureToolNeighbours::BoardMakingThumbnails()
{
    const TImagesBoard *board = existingImagesBoard();
    return board && board->isBrowsing();
}

void PictureToolNeighbours::ToolWindowPaste()
{
    // No metafile format exists here: the entry pastes as the ordinary paste does.
    Tools1()->btnPasteClick();
}

// Nothing happens when the button window has not been made. Calls come in pairs, true before a
// picture is loaded and false after it.
void PictureToolNeighbours::SetButtonWindowUpdating(bool updating)
{
    if (TfmButton *window = existingFmButton())
        window->updating = updating;
}

// Gives two separate answers: the return value says whether to go ahead, while dontAskAgain
// carries the tick box. The box is read after the modal window has closed but before the local
// form is destroyed.
bool PictureToolNeighbours::AskShrinkButtonPicture(bool &dontAskAgain)
{
    TfmInfo info(TfmInfo::Panel::Resize);
    ShowModal(&info);
    dontAskAgain = info.cbResize->isChecked();
    return info.result();
}

namespace {

PictureToolNeighbours pictureToolsG_standIns;
// Not owned: whoever installs a replacement keeps it alive for as long as it is set. While this is
// null the built-in object above answers.
PictureToolNeighbours *pictureToolsG_neighbours = nullptr;

const QString kBilleder = QStringLiteral("billeder/");

/// Project-file flush errors are left for the next save.
void pictureToolsFlushProject(TMainForm &form)
{
    core::ReportWrite(form.ProjectIni().updateFile());
}

// Null means either that the selection is not a video or that its widget is of another class, so
// callers need one check for both.
controls::TWindowsMediaPlayer2 *selectedVideo(TMainForm &form)
{
    return IsVideoSelected() ? qobject_cast<controls::TWindowsMediaPlayer2 *>(form.SelectObject().Ctrl) : nullptr;
}

QTextEdit *selectedTextField(TMainForm &form)
{
    return IsTextFieldSelected() ? qobject_cast<QTextEdit *>(form.SelectObject().Ctrl) : nullptr;
}

/// Removes every link of a text field: the sections of its ranges and its `Linkstr`.
/// A find-or-create menu item, so it exists whichever menu code runs first.
QAction *pictureToolsMenuItem(QObject *owner, const char *name, const QString &caption)
{
    return MenuItemByName(owner, name, caption);
}

// The form is the context object of the connection, so the handler is dropped when the form goes.
// A null item is skipped, which lets the caller pass the result of a lookup straight in.
template <typename F>
void pictureToolsOnTriggered(TMainForm &form, QAction *item, F handler)
{
    if (item)
        QObject::connect(item, &QAction::triggered, &form, handler);
}

/// A checkable item whose handler gets the new mark.
template <typename F>
void onToggled(TMainForm &form, QAction *item, F handler)
{
    if (!item)
        return;
    // Must be checkable: triggered then carries the new mark, whereas a plain item would report
    // false at every click.
    item->setCheckable(true);
    QObject::connect(item, &QAction::triggered, &form, handler);
}

} // namespace

// The pointer is looked up at every call, so a replacement takes effect from the next call on.
// Passing null to setPictureToolNeighbours brings the built-in object back.
PictureToolNeighbours &pictureToolNeighbours()
{
    return pictureToolsG_neighbours ? *pictureToolsG_neighbours : pictureToolsG_standIns;
}

void setPictureToolNeighbours(PictureToolNeighbours *neighbours)
{
    pictureToolsG_neighbours = neighbours;
}

// Works in stages that can each stop the conversion: check the source, render the PNG, read it
// back, commit it, then save and reload. The project is flushed and the widget reloaded after a
// successful commit, not before.
void ConvertJPG2PNGClick(TMainForm &form)
{
    if (!form.EditMode()) {
        SayNotInEditMode();
        return;
    }
    if (!IsImageSelected())
        return;
    auto *picture = qobject_cast<controls::TImage2 *>(form.SelectObject().Ctrl);
    if (!picture)
        return;
    // The file name is built from the object name, so an object called "abc" is looked for as
    // billeder/abc.jpg under the data folder.
    const QString name = picture->objectName();
    const QString folder = form.DataFolder() + kBilleder;
    const QString jpg = name + QStringLiteral(".jpg");
    QImageReader header(folder + jpg);
    // Both tests must pass: the path has to count as a project data file, and the reader has to
    // recognise a picture there. Either failure gives the same message.
    if (!core::IsProjectDataFile(form.DataFolder(), folder + jpg) || !header.canRead()) {
        core::dialogs().information(core::TranslateText(QStringLiteral("Billedet er ikke gemt som en jpg-fil.")));
        return;
    }
    core::pictures::OptimiseJob job;
    job.name = name;
    job.folder = folder;
    job.file = jpg;
    job.resultFile = name + QStringLiteral(".png");
    // The size is read without decoding the pixels. A JPEG of 800 by 600 asks for a PNG of 800 by
    // 600, so the conversion requests no scaling.
    job.target = header.size();
    job.writesFileExt = true;
    const std::optional<QString> rendered = core::pictures::RenderOptimisedPicture(job);
    if (!rendered)
        return;
    // The JPEG goes only once the PNG is known to read back whole.
    if (QImageReader(*rendered).read().isNull()) {
        // A result that does not decode is deleted, and the return comes before the commit, so the
        // object keeps its JPEG.
        QFile::remove(*rendered);
        return;
    }
    core::IniDocument &project = form.ProjectIni();
    if (!core::pictures::CommitOptimisedPicture(job, *rendered, project))
        return;
    // Saved after the commit and before the reload, since the widget is then filled from the
    // project's entries.
    pictureToolsFlushProject(form);
    (void)controls::LoadImageObjectPicture(*picture, project, form.DataFolder());
    picture->setToolTip(FileTypeHint(QStringLiteral("Objektnavn: "), name, QStringLiteral("png")));
}

// Places a still of the selected video on the page as a new picture object. Creating it moves the
// selection, so the new widget is fetched from the selection afterwards, and the video is selected
// again at the end.
void Udtrkbilledefravideo1Click(TMainForm &form)
{
    if (!form.EditMode()) {
        SayNotInEditMode();
        return;
    }
    controls::TWindowsMediaPlayer2 *video = selectedVideo(form);
    if (!video)
        return;
    const QImage still = VideoStill(video);
    if (still.isNull() || !CreateImageObjectFromBitmap(still, QStringLiteral(".jpg")))
        return;
    // The comparison with the video guards the case where the selection did not move to a new
    // picture; without it the video itself would be shifted.
    if (QWidget *picture = form.SelectObject().Ctrl; picture && picture != video) {
        // Offset up and to the left so that both objects can be seen: a video at 100, 80 puts the
        // picture at 80, 60. The keys are written after the move, so the stored position is the
        // final one.
        picture->move(video->x() - 20, video->y() - 20);
        WriteImageObjectKeys(picture);
    }
    SelectObjectByName(QString(), video);
}

void UdtrkBilledeFraVideo2Click(TMainForm &form)
{
    Udtrkbilledefravideo1Click(form);
}

// Unlike the extraction to a picture object, this one tells the user when no video is selected.
void Udtrkbilledetilklipbordet1Click(TMainForm &form)
{
    if (!form.EditMode()) {
        SayNotInEditMode();
        return;
    }
    controls::TWindowsMediaPlayer2 *video = selectedVideo(form);
    if (!video) {
        core::dialogs().information(core::TranslateText(QStringLiteral("Marker først videoen")));
        return;
    }
    // Paired with the restoring call below. Nothing may return between the two, which is why an
    // empty still merely skips the clipboard and lets the windows come back.
    HideOrRestoreToolWindows(true);
    const QImage still = VideoStill(video);
    if (!still.isNull())
        QGuiApplication::clipboard()->setImage(still);
    HideOrRestoreToolWindows(false);
}

void Udtrkbilledetilklipbordet2Click(TMainForm &form)
{
    if (!form.EditMode()) {
        SayNotInEditMode();
        return;
    }
    // Taken before the selection is cleared below, because afterwards the selection no longer
    // leads to the movie. The guarded pointer turns null if the movie is deleted.
    QPointer<controls::TsfFlashPlayer> movie =
        IsFlashSelected() ? qobject_cast<controls::TsfFlashPlayer *>(form.SelectObject().Ctrl) : nullptr;
    if (!movie)
        return;
    form.setMeSelectList({});
    form.DeselectAllObjects();
    // The skin is remembered and switched off so that the playback controls stay out of the
    // grabbed picture. It is put back straight after the grab, even when the grab gave nothing.
    const controls::TsfFLVSkins skin = movie->FLVPlaybackSkin();
    movie->SetFLVPlaybackSkin(controls::flvnoneskin);
    // The wait runs events: the object may be deleted meanwhile, and then nothing is taken.
    platform::WaitWithMessages(500);
    if (!movie)
        return;
    const QImage still = movie->GrabToBmp();
    movie->SetFLVPlaybackSkin(skin);
    if (!still.isNull())
        QGuiApplication::clipboard()->setImage(still);
}

// Outside edit mode, or without a selected button, this does nothing and shows no message.
void Resizebilledet2Click(TMainForm &form)
{
    if (!form.EditMode() || !IsButtonSelected())
        return;
    // The question lets events flow: the button may be gone when it is answered.
    QPointer<QWidget> button = form.SelectObject().Ctrl;
    if (!button)
        return;
    core::SettingsStore &settings = core::SettingsIni();
    // A missing entry counts as true, so the user is asked until the entry has been set to false.
    // After that the resizing starts without a question.
    if (settings.readBool(QStringLiteral("QTB"), QStringLiteral("ResizeAskUser"), true)) {
        bool dontAskAgain = false;
        const bool proceed = pictureToolNeighbours().AskShrinkButtonPicture(dontAskAgain);
        if (dontAskAgain)
            settings.writeBool(QStringLiteral("QTB"), QStringLiteral("ResizeAskUser"), false);
        // The second test catches a button deleted while the question was open; its name is needed
        // below.
        if (!proceed || !button)
            return;
    }
    // Override cursors form a stack, so this call needs its matching restore. A return added
    // between them would leave the wait cursor on.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    core::pictures::OptimizeObjectPicture(button->objectName(), form.DataFolder() + kBilleder, form.ProjectIni(),
                                          core::pictures::PictureScaleFactor(form.height()), false);
    QGuiApplication::restoreOverrideCursor();
}

// The text shown is also returned for callers that want it; the menu entry ignores it. Without a
// selected video the result is empty and no message appears.
QString WMPVersionClick(TMainForm &form)
{
    Q_UNUSED(form);
    if (!IsVideoSelected())
        return {};
    // The players are the player layer's: its library is reported, and no other player is
    // advised or fetched.
    const QString version = controls::MpvPlayer::BackEndName();
    const QString text = core::TranslateText(QStringLiteral("Denne version af Windows Mediaplayer er: ")) + version;
    core::dialogs().information(text);
    return text;
}

// Returns whether the setting was stored. The menu entry relies on this to take its mark back
// after a refusal.
bool Indlsifuldskrm1Click(TMainForm &form, bool ticked)
{
    if (!form.EditMode()) {
        SayNotInEditMode();
        return false;
    }
    controls::TWindowsMediaPlayer2 *video = selectedVideo(form);
    if (!video)
        return false;
    form.ProjectIni().writeBool(video->objectName(), QStringLiteral("SFullscreen"), ticked);
    pictureToolsFlushProject(form);
    return true;
}

// Shown controls are the default and are stored as no entry at all: ticking deletes the video's
// key, unticking writes false. The page's own key of the same name is deleted in both cases, which
// leaves the setting with the video.
void ShowControl1Click(TMainForm &form, bool ticked)
{
    controls::TWindowsMediaPlayer2 *video = selectedVideo(form);
    if (!video)
        return;
    core::IniDocument &project = form.ProjectIni();
    if (ticked)
        project.deleteKey(video->objectName(), QStringLiteral("ShowControls"));
    else
        project.writeBool(video->objectName(), QStringLiteral("ShowControls"), false);
    project.deleteKey(core::pageSection(form.CurrentPage()), QStringLiteral("ShowControls"));
    pictureToolsFlushProject(form);
}

void Givnaturligstrrelse2Click(TMainForm &form)
{
    if (!form.EditMode()) {
        SayNotInEditMode();
        return;
    }
    controls::TWindowsMediaPlayer2 *video = selectedVideo(form);
    // Until the media reports its picture size there is no natural size to give.
    if (!video || video->imageSourceWidth() < 1 || video->imageSourceHeight() < 1)
        return;
    // The height gets 65 pixels on top of the picture: media of 640 by 360 makes the widget 640 by
    // 425. Resizing comes first so that the new size is what gets written.
    video->resize(video->imageSourceWidth(), video->imageSourceHeight() + 65);
    WriteVideoObjectKeys(video);
    form.raise();
    form.activateWindow();
}

void ShowRecAtImageClick(TMainForm &form, QWidget *menuObject, bool ticked)
{
    // The mark is stored for the pictures and GIFs among the selected names, and other kinds in a
    // mixed selection are passed over. The buttons themselves are then switched for the object the
    // menu belongs to.
    for (const QString &name : form.meSelectList())
        if (IsImageName(name) || IsGifName(name))
            form.ProjectIni().writeBool(name, QStringLiteral("showRecButtonsImg"), ticked);
    form.SetRecButtons(menuObject, ticked);
}

// Loads a text file into the given field, or into the selected one when the argument is null. A
// null argument without a selected text field brings a message, while a widget of another class
// ends the call silently.
void Indlstekstfil1Click(TMainForm &form, QWidget *fieldWidget)
{
    auto *field = qobject_cast<QTextEdit *>(fieldWidget);
    if (!fieldWidget) {
        field = selectedTextField(form);
        if (!field) {
            core::dialogs().information(core::TranslateText(QStringLiteral("Klik først på et tekstfelt")));
            return;
        }
    }
    if (!field)
        return;
    const std::optional<QString> file = core::dialogs().chooseOpenFile(
        QString(), form.DataFolder(), QStringLiteral("Textfile (*.txt), Rich textfile(*.rtf) (*.rtf *.txt)"));
    if (!file)
        return;
    const QString name = field->objectName();
    // Lower-cased so that a name ending in ".TXT" is treated as plain text further down.
    const QString ext = QFileInfo(*file).suffix().toLower();
    // The file is read before anything changes: one that cannot be read (or a ".rtf" that
    // is not rich text, which would show as its raw bytes) leaves the field and its links
    // as they were.
    QTextDocument trial;
    if (!core::isLoadableTextFile(*file) || !core::loadRichTextFile(*file, &trial).ok()) {
        SayTextFileNotLoaded();
        return;
    }
    // Recorded before the links and the text are removed, while the field still has its old
    // content.
    AddUndoEntry(QStringLiteral("LoadTextfile"), name);
    DeleteTextFieldLinks(name);
    pictureToolsFlushProject(form);
    field->clear();
    // Plain text carries no formatting, so it gets a fixed font. A rich text file brings its own
    // and is left alone.
    if (ext == QLatin1String("txt"))
        field->setFont(QFont(QStringLiteral("Tahoma"), 10));
    // The trial read has already succeeded, so a failure here means the file changed or went away
    // in between. The old text is cleared by now, and the failure is logged without a message to
    // the user.
    if (!core::loadRichTextFile(*file, field->document()).ok())
        qWarning("The text file %s could not be read a second time", qPrintable(*file));
}

void SayTextFileNotLoaded()
{
    core::dialogs().information(core::TranslateText(QStringLiteral(
        "Tekstfilen kunne ikke indlæses.\nDet skyldes sandsynligvis at dokumentet indeholder grafiske elementer.")));
}

void Indstsombillede1Click(TMainForm &form)
{
    if (!form.EditMode())
        return;
    if (QTextEdit *field = selectedTextField(form))
        ConvertTextFieldToImage(field);
}

void Indstfraklipbordet1Click(TMainForm &form)
{
    if (form.EditMode() && IsImageSelected())
        objectCommandNeighbours().PictureWindowCommand(QStringLiteral("paste"));
}

void Indstmetafil1Click(TMainForm &form)
{
    if (form.EditMode())
        pictureToolNeighbours().ToolWindowPaste();
}

// The one test for both hovering and dropping. The drop functions repeat it, so a drop is still
// refused if input became blocked after the drag was accepted.
bool ZelObjectDragOver(QObject *source)
{
    return !IsInputBlocked() && pictureToolNeighbours().IsBoardThumbnail(source);
}

void Button1DragDrop(TMainForm &form, QWidget *button, QObject *source)
{
    Q_UNUSED(form);
    if (!button || !ZelObjectDragOver(source))
        return;
    const QString file = pictureToolNeighbours().BoardThumbnailFile(source);
    if (file.isEmpty())
        return;
    // The flag is up while the picture goes in and down again before the button editor is
    // reloaded, so that reload runs with the flag cleared.
    pictureToolNeighbours().SetButtonWindowUpdating(true);
    linkPanelNeighbours().AddButtonImageFromFile(button, file);
    pictureToolNeighbours().SetButtonWindowUpdating(false);
    button->update();
    editorWindowNeighbours().LoadButtonEditor(button);
}

// Refusals come in a fixed order: a foreign source is ignored silently, then a board still making
// thumbnails and a vanished file each get their own message. The file is checked at drop time
// because it can disappear while its thumbnail is still on show.
void ZelObjectDragDrop(TMainForm &form, QWidget *target, QObject *source, const QPoint &at)
{
    if (!ZelObjectDragOver(source))
        return;
    PictureToolNeighbours &board = pictureToolNeighbours();
    if (board.BoardMakingThumbnails()) {
        core::dialogs().information(core::TranslateText(QStringLiteral("Vent men billederne dannes")));
        return;
    }
    const QString file = board.BoardThumbnailFile(source);
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        core::dialogs().information(core::TranslateText(QStringLiteral("Billedfilen er blevet slettet")));
        return;
    }
    // The drop point is relative to the target, but the receiver gets it in form coordinates, by
    // way of the screen. For a target lying at 100, 50 in the form, a drop at 10, 5 becomes 110,
    // 55.
    ExecuteDropFile(file, target, form.mapFromGlobal(target->mapToGlobal(at)));
}

void PageMouseHandlers::ZelObjectDragOver(QWidget *, QObject *source, const QPoint &, bool &accept)
{
    // The namespace prefix is needed here and in the two methods below: without it the name would
    // find the member itself instead of the free function.
    accept = editor::ZelObjectDragOver(source);
}

void PageMouseHandlers::ZelObjectDragDrop(QWidget *c, QObject *source, const QPoint &p)
{
    editor::ZelObjectDragDrop(m_form, c, source, p);
}

void PageMouseHandlers::Button1DragDrop(QWidget *c, QObject *source, const QPoint &)
{
    editor::Button1DragDrop(m_form, c, source);
}

// Meant to run once per form, after its popup menus exist. Menu items are found again by name, so
// a second run would connect the handlers twice and carry out each command twice.
void ConnectPictureTools(TMainForm &form)
{
    TMainForm *f = &form;
    QMenu *image = form.PopupMenuImage();
    QMenu *gif = form.PopupMenuGif();
    QMenu *video = form.PopupMenuVideo();
    QMenu *flash = form.PopupMenuFlash();
    QMenu *button = form.PopupMenuButton();
    QMenu *text = form.PopupMenuText();
    // Called at the moment of the click, so a handler gets the object selected then, not the one
    // selected when the menus were connected.
    auto selected = [f] { return f->SelectObject().Ctrl; };

    pictureToolsOnTriggered(form, pictureToolsMenuItem(image, "ConvertJPG2PNG", QStringLiteral("Konverter Jpg til Png")), [f] { ConvertJPG2PNGClick(*f); });
    pictureToolsOnTriggered(form, pictureToolsMenuItem(video, "Udtrkbilledefravideo1", QStringLiteral("\"Udtræk\" billede fra video")),
                [f] { Udtrkbilledefravideo1Click(*f); });
    pictureToolsOnTriggered(form, MainMenuItem(f, "UdtrkBilledeFraVideo2"), [f] { UdtrkBilledeFraVideo2Click(*f); });
    pictureToolsOnTriggered(form, pictureToolsMenuItem(video, "Udtrkbilledetilklipbordet1", QStringLiteral("\"Udtræk\" billede til klipbordet")),
                [f] { Udtrkbilledetilklipbordet1Click(*f); });
    pictureToolsOnTriggered(form, pictureToolsMenuItem(flash, "Udtrkbilledetilklipbordet2", QStringLiteral("Udtræk billede til klipbordet")),
                [f] { Udtrkbilledetilklipbordet2Click(*f); });
    pictureToolsOnTriggered(form, pictureToolsMenuItem(button, "Resizebilledet2", QStringLiteral("Resize billedet")), [f] { Resizebilledet2Click(*f); });
    pictureToolsOnTriggered(form, pictureToolsMenuItem(video, "WMPVersion", QStringLiteral("Windows Mediaplayer Version")), [f] { WMPVersionClick(*f); });
    if (QAction *fullscreen = pictureToolsMenuItem(video, "Indlsifuldskrm1", QStringLiteral("Indlæs i fuldskærm")))
        onToggled(form, fullscreen, [f, fullscreen](bool on) {
            // The mark has already changed when the handler runs, so a refusal has to turn it
            // back. Setting it from code does not emit triggered, so the handler is not entered
            // again.
            if (!Indlsifuldskrm1Click(*f, on))
                fullscreen->setChecked(!on);
        });
    onToggled(form, pictureToolsMenuItem(video, "ShowControl1", QStringLiteral("Vis afspilningsknapper")),
              [f](bool on) { ShowControl1Click(*f, on); });
    pictureToolsOnTriggered(form, pictureToolsMenuItem(video, "Givnaturligstrrelse2", QStringLiteral("Giv naturlig størrelse")),
                [f] { Givnaturligstrrelse2Click(*f); });
    onToggled(form, pictureToolsMenuItem(image, "ShowRecAtImage", QStringLiteral("Vis optageknapper ved billede")),
              [f, selected](bool on) { ShowRecAtImageClick(*f, selected(), on); });
    onToggled(form, pictureToolsMenuItem(gif, "ShowRecAtGif", QStringLiteral("Vis optageknapper ved billede/animation")),
              [f, selected](bool on) { ShowRecAtImageClick(*f, selected(), on); });
    // With nothing selected the handler gets null and asks the user to click a text field first.
    pictureToolsOnTriggered(form, pictureToolsMenuItem(text, "Indlstekstfil1", QStringLiteral("Indlæs tekstfil")),
                [f, selected] { Indlstekstfil1Click(*f, selected()); });
    pictureToolsOnTriggered(form, pictureToolsMenuItem(text, "Indstsombillede1", QStringLiteral("Indsæt som billede")), [f] { Indstsombillede1Click(*f); });
    pictureToolsOnTriggered(form, pictureToolsMenuItem(image, "Indstfraklipbordet1", QStringLiteral("Indsæt fra klipbordet")),
                [f] { Indstfraklipbordet1Click(*f); });
    // This item is looked up, not created; if the form has none, the connection is skipped.
    pictureToolsOnTriggered(form, form.findChild<QAction *>(QStringLiteral("Indstmetafil1")), [f] { Indstmetafil1Click(*f); });
    // Drops from the picture board onto the page itself.
    AttachBoardDropHandlers(form.Siden());
}

} // namespace quorelle::editor
