/*
 * Carries out the commands behind the object popup menus, the double clicks on page objects and
 * some main-menu items: opening property windows, toggling settings kept per object, and turning
 * pictures into clipboard copies, backgrounds or page arrows. ConnectObjectCommands ties the
 * handlers to their menu items. Many handlers act on the form's selected object and use its object
 * name as the section of the project document they read and write. The selection is therefore
 * shared state: creating an object moves it, so anything needed from the old object is read first.
 * Calls into the page design, picture and effect windows pass through ObjectCommandNeighbours,
 * which can be replaced.
 */
#include "editor/mainwindow/editing/object_commands.h"
#include "editor/properties/property_switching.h"

#include "controls/moviehost/tsf_flash_player.h"
#include "controls/objects/gif.h"
#include "controls/objects/image2.h"
#include "controls/objects/zel_button.h"
#include "controls/pictures/image_object_picture.h"
#include "core/base/dialog_service.h"
#include "core/files/project_data_file.h"
#include "core/files/write_report.h"
#include "core/pictures/picture_files.h"
#include "core/pictures/png_operations.h"
#include "core/pictures/resampling.h"
#include "core/text/translate.h"
#include "core/text/ui_language.h"
#include "editor/common/editor_window_neighbours.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/language/translate_main_form.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/object_selection.h"
#include "editor/common/play/page_runtime.h"
#include "editor/common/play/page_runtime_routines.h"
#include "editor/common/play/page_turn_arrows.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/tool_window_routines.h"
#include "editor/events/action_editor.h"
#include "editor/events/event_sound_commands.h"
#include "editor/events/sounds/sound_recorder_form.h"
#include "editor/events/status_form.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/base/main_menu.h"
#include "editor/mainwindow/editing/move_size_commands.h"
#include "editor/mainwindow/editing/object_mouse.h"
#include "editor/objects/button_image.h"
#include "editor/objects/object_factory.h"
#include "editor/objects/object_writers.h"
#include "editor/objects/picture_objects.h"
#include "editor/objects/undo/undo_store.h"
#include "editor/project/side_design.h"
#include "editor/properties/effect_form.h"
#include "editor/properties/picture_properties.h"
#include "platform/wait.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QUrl>

#include <cmath>
#include <type_traits>

namespace quorelle::editor {

ObjectCommandNeighbours::~ObjectCommandNeighbours() = default;

// The file may lie in a scratch folder that is removed as soon as the calling command ends, so
// whatever stands behind this call, an override included, has to be done with the path when it
// returns.
void ObjectCommandNeighbours::SetPageBackgroundPicture(const QString &file)
{
    SideDesign()->btnBaggrungImgClick(BackgroundOrigin::MainWindow, file);
}

// The namespace qualifier is needed: inside the class the bare name finds this member first, and
// the call would recurse without end.
void ObjectCommandNeighbours::AddButtonImageFromPng(QWidget *button, const core::pictures::PngPicture &png)
{
    editor::AddButtonImageFromPng(button, png);
}

// Maps the command words used by the menu items to the picture window's button handlers. The words
// are compared exactly, and an unknown one does nothing apart from fetching the window, so a new
// menu word needs a branch here as well.
void ObjectCommandNeighbours::PictureWindowCommand(const QString &command)
{
    TfmEgenskBillede *window = fmEgenskBillede();
    if (command == QLatin1String("natsize"))
        window->btnNatSizeClick();
    else if (command == QLatin1String("straek"))
        window->btnStraekClick();
    else if (command == QLatin1String("tilpas"))
        window->btnTilpasTilSideClick();
    else if (command == QLatin1String("resize"))
        window->btnResizeClick();
    else if (command == QLatin1String("paste"))
        window->btnPasteClick();
}

// Qualified for the same reason as AddButtonImageFromPng: without the namespace the member would
// call itself.
void ObjectCommandNeighbours::ShowEffectWindow()
{
    editor::ShowEffectWindow();
}

void ObjectCommandNeighbours::ShowPageDesignImageArrows(const core::pictures::PngPicture &right,
                                                        const core::pictures::PngPicture &left, int height)
{
    SideDesign()->ShowImageArrows(right, left, height);
}

namespace {

ObjectCommandNeighbours g_defaultNeighbours;
// Null means that the default object above serves the calls. The pointer is not owned here.
ObjectCommandNeighbours *g_neighbours = nullptr;

// Gives an empty string when nothing is selected. Handlers that write to the project document test
// for that first, because the name becomes the section they write to.
QString objectCommandsSelectedName(TMainForm &form)
{
    QWidget *c = form.SelectObject().Ctrl;
    return c ? c->objectName() : QString();
}

/// Writes the project document to its file; a failed write is left for the next save.
void flushProject(TMainForm &form)
{
    core::ReportWrite(form.ProjectIni().updateFile());
}

// Null covers both a selection of another kind and a selected widget that is not the expected
// player class, so one test in the caller is enough.
controls::TsfFlashPlayer *selectedFlash(TMainForm &form)
{
    return IsFlashSelected() ? qobject_cast<controls::TsfFlashPlayer *>(form.SelectObject().Ctrl) : nullptr;
}

QAction *menuItem(QMenu *menu, const char *name, const QString &danish, const QString &english)
{
    return MenuItemByName(menu, name, danish, english);
}

/// A picture object's stored file, or empty when it is missing, its stored extension would
/// lead out of "billeder" or the file is a link out of the project (logged): a menu command
/// reads only the project's own pictures.
QString pictureFileOf(TMainForm &form, const QString &name, const QString &ext)
{
    // The extension carries its own dot: a name "B4" with a stored ".png" gives "B4.png".
    return core::FindProjectDataFile(form.DataFolder(), QStringLiteral("billeder"), name + ext);
}

/// The bitmap saved as `fileName` in a scratch folder outside the project, gone with
/// `scratch`, so that neither a finished nor a failed command leaves a copy behind; empty
/// when it could not be saved.
QString scratchCopy(QTemporaryDir &scratch, core::pictures::Bitmap &bitmap, const QString &fileName)
{
    // A temporary folder that could not be made has no usable path, so this is tested before a
    // file name is built from it. The returned path is good for as long as the caller keeps its
    // scratch object alive.
    if (!scratch.isValid())
        return QString();
    const QString file = scratch.filePath(fileName);
    return core::pictures::SaveBitmapByExtension(bitmap, file) ? file : QString();
}

// A start window that has not been made counts as not shown.
bool startDialogShown()
{
    QWidget *start = toolWindow(QStringLiteral("TStartForm"));
    return start && start->isVisible();
}

/// An action of the main window with its keys, found by name or made there.
QAction *formAction(TMainForm &form, const char *name, const QKeySequence &keys)
{
    auto *action = form.findChild<QAction *>(QLatin1String(name));
    // The keys are set when the action is made here; one that already exists keeps the shortcut it
    // has, and the argument is ignored.
    if (!action) {
        action = new QAction(&form);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(keys);
        // Being a child of the form is not enough for a shortcut to work. Qt listens for an
        // action's keys once the action has been added to a widget.
        form.addAction(action);
    }
    return action;
}

// A null item is skipped, so a menu or entry that is not there costs its command and nothing else.
// The form is the context object of the connection, so Qt drops the connection when the form is
// destroyed and the form pointer held in the lambda is not used after that.
template <typename Run>
void connectItem(TMainForm &form, QAction *item, Run run)
{
    if (item)
        QObject::connect(item, &QAction::triggered, &form, run);
}

} // namespace

// Looked up again at each call, so a replacement takes effect at once for menu items that are
// already connected.
ObjectCommandNeighbours &objectCommandNeighbours()
{
    return g_neighbours ? *g_neighbours : g_defaultNeighbours;
}

// Passing null goes back to the default object. Ownership stays with the caller, who must keep the
// object alive until it is replaced or reset here.
void setObjectCommandNeighbours(ObjectCommandNeighbours *neighbours)
{
    g_neighbours = neighbours;
}

// The widget argument is unused: the test and the window both go by the selection, so the picture
// has to be selected before this is called. For a picture that is a text label the second window
// name is the label editor's; otherwise both names are the same.
void Image1DblClick(TMainForm &form, QWidget *)
{
    if (!form.EditMode() || !IsImageSelected())
        return;
    OpenPropertyWindow(form, QStringLiteral("TfmEgenskBillede"),
                       IsLabelImageSelected() ? QStringLiteral("TfmTekstLabel") : QStringLiteral("TfmEgenskBillede"), true);
}

void Gif1DblClick(TMainForm &form, QWidget *)
{
    if (!form.EditMode() || !IsGifSelected())
        return;
    OpenPropertyWindow(form, QStringLiteral("TfmEgenskGif"), QStringLiteral("TfmEgenskGif"), true);
}

// Checks the selection but loads the editor from the widget passed in, so callers must pass the
// selected button. The other property windows are closed first, and the editor is loaded before it
// is shown so that it does not appear with another button's values.
void Button1DblClick(TMainForm &form, QWidget *control)
{
    if (!form.EditMode() || !IsButtonSelected())
        return;
    ClosePropertyForms();
    QWidget *window = toolWindow(QStringLiteral("TfmButton"));
    if (!window)
        return;
    CentreOverMainWindow(form, window);
    editorWindowNeighbours().LoadButtonEditor(control);
    // While the target picker is up, the editor is loaded but not shown by this command. The later
    // test of isVisible then keeps the keyboard focus from going to a text box nobody can see.
    if (!mouseNeighbours().TargetPickerVisible())
        window->show();
    BringToFrontWhenShown(window);
    if (auto *text = window->findChild<QLineEdit *>(QStringLiteral("edText")); text && window->isVisible())
        text->setFocus();
}

// Shapes and hotspots share one window. The last argument tells them apart: true for a shape,
// false for a hotspot.
void Shape1DblClick(TMainForm &form, QWidget *)
{
    const bool shape = IsShapeSelected();
    if (!form.EditMode() || !(shape || IsHotspotSelected()))
        return;
    OpenPropertyWindow(form, QStringLiteral("TfmShape"), QStringLiteral("TfmShape"), shape);
}

// Unlike the double-click handlers, which return silently, this one tells the user when the
// program is not in edit mode. The panel is filled before the window is shown, so the old field's
// values are not seen.
void Egenskaber1Click(TMainForm &form)
{
    if (!form.EditMode()) {
        SayNotInEditMode();
        return;
    }
    ClosePropertyForms();
    if (QWidget *window = toolWindow(QStringLiteral("TFmTekst"))) {
        CentreOverMainWindow(form, window);
        editorWindowNeighbours().LoadTextFieldPanel();
        window->show();
        BringToFrontWhenShown(window);
    }
}

// Brings the window forward with what it already holds: nothing is loaded and its position is left
// alone.
void miPropertiesClick(TMainForm &)
{
    if (QWidget *window = toolWindow(QStringLiteral("TfmShape"))) {
        window->show();
        BringToFrontWhenShown(window);
    }
}

// Selects the menu's object alone, or the page when there is no object, when it has no name or
// when it is the page itself, and then opens the action editor on it. The selection is rebuilt
// before the edit-mode and start-window tests, so it changes even when the editor does not open.
// Callers read the old selection into menuObject beforehand, because ClearSelection comes first.
void Handlinger1Click(TMainForm &form, QWidget *menuObject)
{
    ClearSelection();
    if (menuObject && !menuObject->objectName().isEmpty() && menuObject != form.Siden())
        SelectObjectByName(menuObject->objectName(), menuObject);
    else
        SelectObjectByName(QString(), form.Siden());
    const bool startShown = toolWindow(QStringLiteral("TStartForm")) && toolWindow(QStringLiteral("TStartForm"))->isVisible();
    if (!form.EditMode() || startShown || (!IsAnyObjectSelected() && !IsPageSelected()))
        return;
    TfmStatus *editor = fmStatus();
    editor->show();
    if (editor->PageControl1)
        editor->PageControl1->setCurrentIndex(0);
    editor->raise();
    // The page is selected with an empty name, so it is passed on under the fixed name "Siden"; an
    // object is passed under its own name.
    UpdateActionEditor(IsPageSelected() ? QStringLiteral("Siden") : objectCommandsSelectedName(form));
}

void Animerobjekt0Click(TMainForm &)
{
    objectCommandNeighbours().ShowEffectWindow();
}

void VisZuzeravaSymbol1Click(TMainForm &form)
{
    if (!form.EditMode()) {
        SayNotInEditMode();
        return;
    }
    const QString name = objectCommandsSelectedName(form);
    if (name.isEmpty())
        return;
    core::IniDocument &ini = form.ProjectIni();
    // A missing key reads as false, so the first click on a field that has no such key writes true
    // and the next one writes false. The file is written before the panel is loaded again.
    ini.writeBool(name, QStringLiteral("ZuzeRavaShowHide"), !ini.readBool(name, QStringLiteral("ZuzeRavaShowHide"), false));
    flushProject(form);
    editorWindowNeighbours().LoadTextFieldPanel();
}

// Flips SletTekst and keeps the check box in the text window in step when that window exists.
// Turning it on also sets Readonly to false; turning it off leaves Readonly as it is. With
// Readonly true and no SletTekst, one click gives SletTekst true and Readonly false, and a second
// click gives SletTekst false with Readonly still false.
void Slettekstvedluk1Click(TMainForm &form)
{
    if (!form.EditMode()) {
        SayNotInEditMode();
        return;
    }
    const QString name = objectCommandsSelectedName(form);
    if (name.isEmpty())
        return;
    core::IniDocument &ini = form.ProjectIni();
    const bool clear = !ini.readBool(name, QStringLiteral("SletTekst"), false);
    ini.writeBool(name, QStringLiteral("SletTekst"), clear);
    if (QWidget *window = toolWindow(QStringLiteral("TFmTekst")))
        if (auto *box = window->findChild<QAbstractButton *>(QStringLiteral("cbSletVedLuk")))
            box->setChecked(clear);
    // A text that is thrown away on closing must be one the user can write.
    if (clear)
        ini.writeBool(name, QStringLiteral("Readonly"), false);
    flushProject(form);
    editorWindowNeighbours().LoadTextFieldPanel();
}

// The key is present with true or not present at all: unticking deletes it instead of storing
// false. Unlike the text-field toggles, this does not call flushProject.
void Visstandardmenu1Click(TMainForm &form, bool ticked)
{
    if (!selectedFlash(form))
        return;
    const QString name = objectCommandsSelectedName(form);
    if (ticked)
        form.ProjectIni().writeBool(name, QStringLiteral("SHFlashMenu"), true);
    else
        form.ProjectIni().deleteKey(name, QStringLiteral("SHFlashMenu"));
}

// Returns whether the player is muted now, read back from the player itself so that the menu tick
// follows what really happened. At volume 40 a call sets 0 and returns true; the next call sets
// 100 and returns false. Without a selected Flash object it returns false and changes nothing.
bool Mute1Click(TMainForm &form)
{
    controls::TsfFlashPlayer *flash = selectedFlash(form);
    if (!flash)
        return false;
    // Unmuting goes to full volume: the volume before muting is not kept.
    flash->SetVolume(flash->Volume() == 0 ? 100 : 0);
    return flash->Volume() == 0;
}

void Convert2PngClick(TMainForm &form)
{
    if (!form.EditMode() || !IsGifSelected())
        return;
    auto *gif = qobject_cast<controls::TGif *>(form.SelectObject().Ctrl);
    if (!gif)
        return;
    // Everything wanted from the GIF is read before the new object is made: its size here, then
    // its file, whether it has an animation, and its transparent colour. CreateImageObject moves
    // the selection to the new picture.
    const QSize size = gif->size();
    const QString gifFile =
        core::FindProjectDataFile(form.DataFolder(), QStringLiteral("billeder"), gif->objectName() + QStringLiteral(".gif"));
    core::pictures::Bitmap bitmap;
    if (gifFile.isEmpty() || !core::pictures::LoadPictureAsBitmap(gifFile, bitmap))
        return;
    const bool hasPicture = gif->hasAnimation();
    const core::pictures::ColorRef transparent = core::pictures::GetGifTransparentColor(gifFile);
    // Declared at this level so that the folder, and temp.png in it, still exist while
    // CreateImageObject reads the file. Both are removed when the command returns.
    QTemporaryDir scratch;
    const QString pngFile = scratchCopy(scratch, bitmap, QStringLiteral("temp.png"));
    if (pngFile.isEmpty() || !CreateImageObject(pngFile, false, false))
        return;
    // The selection is now the new picture, and this is how the command gets hold of it.
    auto *picture = qobject_cast<controls::TImage2 *>(form.SelectObject().Ctrl);
    if (!picture)
        return;
    const QString name = picture->objectName();
    core::IniDocument &ini = form.ProjectIni();
    // The colour belongs to the new picture, which is the one drawn with it.
    if (hasPicture)
        ini.writeInteger(name, QStringLiteral("TransperantColor"), int(transparent));
    ini.writeBool(name, QStringLiteral("Transperant"), true);
    // The picture takes over the GIF's size before its keys are written, so they are written from
    // its final state. It is then loaded again, because the object was created before the colour
    // and transparency keys existed. A failed reload is logged and the new object stays.
    picture->resize(size);
    WriteImageObjectKeys(picture);
    const core::Status loaded = controls::LoadImageObjectPicture(*picture, ini, form.DataFolder());
    if (!loaded)
        qWarning("Picture of %s not reloaded: %s", qPrintable(name), qPrintable(loaded.details()));
}

// The command word goes on unchanged to MoveSizeSelectedObject; the menu passes "straek" or
// "tilpas". Both refusals are told to the user, first for edit mode and then for a selection that
// is not a GIF.
void Strk2Click(TMainForm &form, const QString &command)
{
    if (!form.EditMode()) {
        SayNotInEditMode();
        return;
    }
    if (!IsGifSelected()) {
        core::dialogs().information(core::TranslateText(QStringLiteral("Klik først på et GIF-billede")));
        return;
    }
    MoveSizeSelectedObject(command, form.SelectObject().Ctrl);
}

// Needs an open project but not edit mode. A picture is read from its stored file, not from the
// widget on the page; a text field is copied from the widget as plain text, without its
// formatting. Other kinds of object leave the clipboard as it was.
void EksporterviaClipboard1Click(TMainForm &form)
{
    if (startDialogShown() || !form.ProjectOpen())
        return;
    QWidget *c = form.SelectObject().Ctrl;
    if (!c)
        return;
    if (IsImageSelected()) {
        const QString ext = form.ProjectIni().readString(c->objectName(), QStringLiteral("fileext"), QStringLiteral(".bmp"));
        core::pictures::PngPicture png;
        // RGB32 has no alpha channel, so the copied picture is fully opaque even when the stored
        // file has transparent parts.
        if (core::pictures::LoadPictureAsPng(pictureFileOf(form, c->objectName(), ext), png))
            QGuiApplication::clipboard()->setImage(png.toImage().convertToFormat(QImage::Format_RGB32));
    } else if (IsTextFieldSelected()) {
        if (auto *text = qobject_cast<QTextEdit *>(c))
            QGuiApplication::clipboard()->setText(text->toPlainText());
    }
}

void Visistifinder1Click(TMainForm &form)
{
    QWidget *c = form.SelectObject().Ctrl;
    if (!c || !IsImageSelected())
        return;
    // The folder opens in the user's file manager; no command line is built from the path.
    QDesktopServices::openUrl(QUrl::fromLocalFile(form.DataFolder() + QStringLiteral("billeder")));
}

// The stored link is only tested for being non-empty; what gets passed on is the button itself,
// not the link text.
void benBilledlink1Click(TMainForm &form, QWidget *menuObject)
{
    if (!menuObject || !IsAnyObjectSelected())
        return;
    SelectObjectByName(menuObject->objectName(), menuObject);
    if (!form.ProjectIni().readString(menuObject->objectName(), QStringLiteral("ExImageLink"), QString()).isEmpty())
        ShowImageFullScreen(menuObject);
}

// The key is written for each object in the multiple selection whose name starts with "K": with K3
// and B3 selected, K3 gets it and B3 is passed over. The buttons on the page are set by a single
// call afterwards, for the menu's object.
void ShowRecAtButtonClick(TMainForm &form, QWidget *menuObject, bool ticked)
{
    for (const QString &name : form.meSelectList())
        if (name.startsWith(QLatin1Char('K')))
            form.ProjectIni().writeBool(name, QStringLiteral("showRecButtons"), ticked);
    form.SetRecButtons(menuObject, ticked);
}

// Also reached by a shortcut, which can be pressed in any state, so it quietly does nothing
// outside edit mode or with nothing selected.
void acBringToFrontExecute(TMainForm &form)
{
    if (form.EditMode() && IsAnyObjectSelected())
        BringObjectToFront(objectCommandsSelectedName(form));
}

void acSendToBackExecute(TMainForm &form)
{
    if (form.EditMode() && IsAnyObjectSelected())
        SendObjectToBack(objectCommandsSelectedName(form));
}

void Skjul1Click(TMainForm &form)
{
    if (QWidget *c = form.SelectObject().Ctrl)
        form.FreeSelectionPoints(c);
}

// Works on the menu's object and does not ask for edit mode. If the stored picture cannot be
// loaded, the command ends before any arrow file is touched.
void Benytsomsideskiftpile1Click(TMainForm &form, QWidget *menuObject)
{
    if (!menuObject)
        return;
    core::pictures::PngPicture png;
    const QString ext = form.ProjectIni().readString(menuObject->objectName(), QStringLiteral("fileext"), QStringLiteral(".bmp"));
    if (!core::pictures::LoadPictureAsPng(pictureFileOf(form, menuObject->objectName(), ext), png))
        return;
    UsePictureAsPageArrows(form, png);
}

// Drives the label editor without showing it: loads the selected field, picks the box style and
// presses the editor's own insert button. The style is set after the load so that loading cannot
// replace it. click() runs the button's handlers before it returns, and does nothing if the button
// is disabled.
void RedigerEtikette2Click(TMainForm &form)
{
    if (!form.EditMode())
        return;
    mouseNeighbours().LoadTextLabelEditor(form.SelectObject().Ctrl);
    QWidget *editor = toolWindow(QStringLiteral("TfmTekstLabel"));
    if (!editor)
        return;
    if (auto *box = editor->findChild<QAbstractButton *>(QStringLiteral("rbBoxStyle")))
        box->setChecked(true);
    if (auto *bubble = editor->findChild<QAbstractButton *>(QStringLiteral("rbBubbleStyle")))
        bubble->setChecked(false);
    if (auto *insert = editor->findChild<QAbstractButton *>(QStringLiteral("btnInsert")))
        insert->click();
}

void Indstsombaggrund1Click(TMainForm &form)
{
    QWidget *c = form.SelectObject().Ctrl;
    // The page design window sets the background; without it nothing would change, and
    // no undo step is recorded for nothing.
    if (!c || !IsImageSelected() || !toolWindow(QStringLiteral("TSideDesign")))
        return;
    AddUndoEntry(QStringLiteral("SkiftSideDesign"), QString());
    const QString ext = form.ProjectIni().readString(c->objectName(), QStringLiteral("fileext"), QStringLiteral(".bmp"));
    core::pictures::Bitmap bitmap;
    if (!core::pictures::LoadPictureAsBitmap(pictureFileOf(form, c->objectName(), ext), bitmap))
        return;
    // Has to outlive the call below, which is given a path inside this folder.
    QTemporaryDir scratch;
    const QString copy = scratchCopy(scratch, bitmap, QStringLiteral("temp.bmp"));
    if (!copy.isEmpty())
        objectCommandNeighbours().SetPageBackgroundPicture(copy);
}

void Indkopierbillede1Click(TMainForm &form, QWidget *menuObject)
{
    // The cast also covers a null object, since qobject_cast of null gives null.
    if (!form.EditMode() || !qobject_cast<controls::TZelbutton *>(menuObject))
        return;
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasImage())
        return;
    const QImage bitmap = QGuiApplication::clipboard()->image();
    // Tested separately from hasImage, because the clipboard can announce a picture that Qt then
    // fails to decode.
    if (bitmap.isNull())
        return;
    objectCommandNeighbours().AddButtonImageFromPng(menuObject, core::pictures::PngPicture::fromBitmap(bitmap));
}

// Hides the player's control bar, waits, grabs the picture and makes a new JPEG picture object
// from it. The old skin is kept in a local and put back straight after the grab, before the result
// is tested, so the bar returns even when nothing was grabbed.
void Udtrkbilledefraflash1Click(TMainForm &form)
{
    if (!form.EditMode()) {
        SayNotInEditMode();
        return;
    }
    // A guarded pointer, because messages are handled during the wait and the player can be
    // destroyed meanwhile. It then turns null, and the test after the wait ends the command.
    QPointer<controls::TsfFlashPlayer> flash = selectedFlash(form);
    if (!flash)
        return;
    const controls::TsfFLVSkins skin = flash->FLVPlaybackSkin();
    flash->SetFLVPlaybackSkin(controls::flvnoneskin);
    // The player needs a moment to draw the movie without its control bar.
    platform::WaitWithMessages(500);
    if (!flash)
        return;
    const QImage still = flash->GrabToBmp();
    flash->SetFLVPlaybackSkin(skin);
    if (!still.isNull())
        CreateImageObjectFromBitmap(still, QStringLiteral(".jpg"));
}

// The routine is filled in elsewhere and may be unset; the command then does nothing.
void Slet4Click(TMainForm &)
{
    if (const auto &deleteSelection = toolWindowRoutines().deleteSelection)
        deleteSelection(true);
}

// Shrinks right in place to a width of at most 300, makes left its mirror image, and returns the
// height that goes with a width of 80. A 600x400 picture becomes 300x200 and gives 80 * 200 / 300
// = 53; a 100x50 one keeps its size and gives 40. An empty picture returns 0 before any division
// by its width, and a flat strip of 300x1 also gives 0, as 0.27 rounds down.
int MakePageArrowPictures(core::pictures::PngPicture &right, core::pictures::PngPicture &left)
{
    if (right.isEmpty())
        return 0;
    if (right.width() > 300)
        core::pictures::ResizePng(right, 300, int(std::lround(300.0 * right.height() / right.width())));
    const int height = int(std::lround(80.0 * right.height() / right.width()));
    // Copied after the shrinking, so both arrows have the same size.
    left = right;
    core::pictures::MirrorPng(left);
    return height;
}

// Takes the picture by value, because MakePageArrowPictures resizes it in place and the caller's
// copy should stay as it was. A height of 0 means there is no usable picture, and nothing is
// written.
void UsePictureAsPageArrows(TMainForm &form, core::pictures::PngPicture png)
{
    core::pictures::PngPicture left;
    const int height = MakePageArrowPictures(png, left);
    if (height <= 0)
        return;
    // The folder name is appended directly, so DataFolder() has to end with a separator.
    const QString folder = form.DataFolder() + QStringLiteral("billeder/");
    QDir().mkpath(folder);
    // Both targets are checked before either is written. If left.png is refused, right.png is not
    // replaced either, and the old pair stays together.
    for (const QString &file : {folder + QStringLiteral("right.png"), folder + QStringLiteral("left.png")})
        if (!core::MayWriteProjectDataFile(form.DataFolder(), file))
            return;
    if (!core::pictures::SavePngByExtension(png, folder + QStringLiteral("right.png"))
        || !core::pictures::SavePngByExtension(left, folder + QStringLiteral("left.png")))
        return;
    // Reached once both files are saved. The design window is told first, then SArrows is turned
    // off and stored, and the page's arrows are updated last, when the files and the setting
    // already agree.
    objectCommandNeighbours().ShowPageDesignImageArrows(png, left, height);
    form.ProjectIni().writeBool(QStringLiteral("Project"), QStringLiteral("SArrows"), false);
    flushProject(form);
    UpdatePageArrows();
}

// Flips an object's lock from its lock icon and returns the new state. The icon's name is the
// object's name with one character in front, so "xK7" stands for "K7"; a name shorter than two
// characters would leave an empty section and is refused with false. Locked is stored as true or
// deleted, so a missing key means unlocked.
bool imgLockClosedClick(TMainForm &form, QWidget *icon)
{
    if (!icon || icon->objectName().size() < 2)
        return false;
    const QString name = icon->objectName().mid(1);
    core::IniDocument &ini = form.ProjectIni();
    const bool locked = !ini.readBool(name, QStringLiteral("Locked"), false);
    if (locked)
        ini.writeBool(name, QStringLiteral("Locked"), true);
    else
        ini.deleteKey(name, QStringLiteral("Locked"));
    flushProject(form);
    return locked;
}

// Each raise puts its grip above its siblings, so where grips overlap the later name in the list
// lies on top. A grip that is not found is skipped.
void btnSpotMouseEnter(TMainForm &form)
{
    for (const char *name : {"shaA", "shaB", "shaC", "shaD", "shaAB", "shaCD", "shaBD", "shaCA"})
        if (auto *grip = form.findChild<QWidget *>(QLatin1String(name), Qt::FindDirectChildrenOnly))
            grip->raise();
}

// Does nothing while a recording is running. The first lookup may give null, which means there is
// no recorder and so nothing is being recorded; the second is used without a test and must return
// one. The recorder's file name is set before the sound is deleted: for the object K7 it is
// lyd/K7.wav under the data folder.
void btnSletLydClick(TMainForm &form)
{
    TfmSoundRec *recorder = fmSoundRecIfMade();
    if (recorder && recorder->IsRecording())
        return;
    recorder = fmSoundRec();
    recorder->RECFileName = form.DataFolder() + QStringLiteral("lyd/") + form.RecSelectName + QStringLiteral(".wav");
    DeleteEventSound(QStringLiteral("MusKlik"), form.RecSelectName);
}

// Meant to run once per form, after its popup menus exist. Qt cannot recognise a lambda that is
// already connected, so a second run would make each command fire twice, and a toggle would then
// undo itself.
void ConnectObjectCommands(TMainForm &form)
{
    TMainForm *f = &form;
    // Runs when an item is chosen, not now, so a handler gets the object selected at that moment.
    // The lambdas below copy it and the form pointer, since they outlive this function's locals.
    auto selected = [f] { return f->SelectObject().Ctrl; };
    QMenu *text = form.PopupMenuText();
    QMenu *image = form.PopupMenuImage();
    QMenu *gif = form.PopupMenuGif();
    QMenu *button = form.PopupMenuButton();
    QMenu *hotspot = form.PopupMenuHotSpot();
    QMenu *flash = form.PopupMenuFlash();
    QMenu *video = form.PopupMenuVideo();
    const QString properties = QStringLiteral("Egenskaber");
    const QString propertiesEn = QStringLiteral("Properties");

    connectItem(form, menuItem(text, "Egenskaber1", properties, propertiesEn), [f] { Egenskaber1Click(*f); });
    connectItem(form, menuItem(hotspot, "miProperties", properties, propertiesEn), [f] { miPropertiesClick(*f); });
    connectItem(form, menuItem(image, "Rediger1", properties, propertiesEn), [f, selected] { Image1DblClick(*f, selected()); });
    connectItem(form, menuItem(button, "Egenskaberforknap1", properties, propertiesEn),
                [f, selected] { Button1DblClick(*f, selected()); });
    // One item per menu, each with a name of its own, so the caption routine finds them all.
    struct ProgramItem
    {
        QMenu *menu;
        const char *name;
        QString danish, english;
    };
    const QString program = QStringLiteral("Programmer");
    const QString programEn = QStringLiteral("Program");
    const ProgramItem programItems[] = {
        {image, "Handlinger1", program, programEn},
        {text, "TilfjHandling1", QStringLiteral("Programmer tekstfelt"), QStringLiteral("Program text box")},
        {hotspot, "TilfjHandling2", program, programEn},
        {gif, "TilfjHandling3", program, programEn},
        {button, "TilfjHandling4", QStringLiteral("Programmer knap"), QStringLiteral("Program button")}};
    for (const ProgramItem &p : programItems)
        connectItem(form, menuItem(p.menu, p.name, p.danish, p.english), [f, selected] { Handlinger1Click(*f, selected()); });
    // The loop keeps no pointer to the actions it connects, so this one is found again by name to
    // get its F8 key.
    if (QAction *programButton = button ? button->findChild<QAction *>(QStringLiteral("TilfjHandling4")) : nullptr)
        programButton->setShortcut(QKeySequence(Qt::Key_F8));
    // The page's own menu passes the page, which Handlinger1Click treats as no object and selects
    // under the empty name.
    connectItem(form, menuItem(form.findChild<QMenu *>(QStringLiteral("PopUpSide")), "ProgrammerSide1", program, programEn),
                [f] { Handlinger1Click(*f, f->Siden()); });
    const std::pair<QMenu *, const char *> animateItems[] = {
        {image, "Animerobjekt0"}, {text, "Animerobjekt1"},  {hotspot, "Animerobjekt2"}, {gif, "Animerobjekt3"},
        {button, "Animerobjekt4"}, {flash, "Animerobjekt5"}, {video, "Animerobjekt6"}};
    for (const auto &[menu, name] : animateItems)
        connectItem(form, menuItem(menu, name, QStringLiteral("Animer objekt"), QStringLiteral("Animate object")),
                    [f] { Animerobjekt0Click(*f); });
    connectItem(form, menuItem(text, "VisZuzeravaSymbol1", QStringLiteral("Vis Zuzerava-Symbol"), QStringLiteral("Show Zuzerava symbol")),
                [f] { VisZuzeravaSymbol1Click(*f); });
    connectItem(form, menuItem(text, "Slettekstvedluk1", QStringLiteral("Slet tekst ved luk"), QStringLiteral("Delete text on close")),
                [f] { Slettekstvedluk1Click(*f); });
    connectItem(form, menuItem(text, "RedigerEtikette2", QStringLiteral("Indsæt som tekstboks"), QStringLiteral("Insert as text box")),
                [f] { RedigerEtikette2Click(*f); });
    auto *useAs = SubMenuByName(image, "Anvendsom1", QStringLiteral("Anvend som"), QStringLiteral("Use as"));
    connectItem(form, menuItem(useAs, "Indstsombaggrund1", QStringLiteral("Baggrund"), QStringLiteral("Background")),
                [f] { Indstsombaggrund1Click(*f); });
    connectItem(form, menuItem(useAs, "Benytsomsideskiftpile1", QStringLiteral("Sideskiftpile"), QStringLiteral("Page-turn arrows")),
                [f, selected] { Benytsomsideskiftpile1Click(*f, selected()); });
    connectItem(form, menuItem(gif, "Convert2Png", QStringLiteral("Indsæt som png"), QStringLiteral("Insert as png")),
                [f] { Convert2PngClick(*f); });
    connectItem(form, menuItem(gif, "Strk2", QStringLiteral("Stræk"), QStringLiteral("Stretch")),
                [f] { Strk2Click(*f, QStringLiteral("straek")); });
    connectItem(form, menuItem(gif, "Tilpastilside3", QStringLiteral("Tilpas til side"), QStringLiteral("Fit to page")),
                [f] { Strk2Click(*f, QStringLiteral("tilpas")); });
    connectItem(form,
                menuItem(hotspot, "Sthotspotsbagerst1", QStringLiteral("Skjul hotspots midlertidig"),
                         QStringLiteral("Hide hotspots temporarily")),
                [] { SendHotspotsToBack(); });
    // Qt flips the tick by itself before it sends triggered, so the handler sets it again from the
    // player's real state; with no Flash object selected that clears it. setChecked does not send
    // triggered, so this does not loop.
    if (QAction *mute = menuItem(flash, "Mute1", QStringLiteral("Mute"), QStringLiteral("Mute"))) {
        mute->setCheckable(true);
        mute->setChecked(true);
        connectItem(form, mute, [f, mute] { mute->setChecked(Mute1Click(*f)); });
    }
    // Uses toggled, which brings the new state along and is also sent when code changes the tick,
    // not just when the user does.
    if (QAction *menuShown = menuItem(flash, "Visstandardmenu1", QStringLiteral("Vis standardmenu"), QStringLiteral("Show standard menu"))) {
        menuShown->setCheckable(true);
        QObject::connect(menuShown, &QAction::toggled, f, [f](bool on) { Visstandardmenu1Click(*f, on); });
    }
    connectItem(form,
                menuItem(flash, "Udtrkbilledefraflash1", QStringLiteral("Udtræk billede fra flash"),
                         QStringLiteral("Extract picture from flash")),
                [f] { Udtrkbilledefraflash1Click(*f); });
    // The picture window's size commands, from the picture and GIF menus and the hidden menu.
    auto pictureCommand = [](const char *command, bool notAtStart) {
        // The command is captured as a bare pointer, which holds because the callers pass string
        // literals; text from a temporary would be gone by the time the item is chosen. With
        // notAtStart the command is ignored while the start window is visible: NatSize1 and
        // TilPas1 are held back then, NatSize and tilpasTilSide1 are not.
        return [command, notAtStart] {
            if (!(notAtStart && startDialogShown()))
                objectCommandNeighbours().PictureWindowCommand(QLatin1String(command));
        };
    };
    const QString natural = QStringLiteral("Giv \"Naturlig\" størrelse");
    const QString naturalEn = QStringLiteral("Give \"natural\" size");
    connectItem(form, menuItem(gif, "GivNaturligstrrelse1", natural, naturalEn), pictureCommand("natsize", false));
    connectItem(form, menuItem(image, "Naturligstrrelse1", natural, naturalEn), pictureCommand("natsize", false));
    connectItem(form, MainMenuItem(f, "NatSize"), pictureCommand("natsize", false));
    connectItem(form, MainMenuItem(f, "NatSize1"), pictureCommand("natsize", true));
    connectItem(form, menuItem(image, "Strk1", QStringLiteral("'Stræk'"), QStringLiteral("'Stretch'")), pictureCommand("straek", false));
    connectItem(form, MainMenuItem(f, "Straek1"), pictureCommand("straek", false));
    connectItem(form, menuItem(image, "TilpasTilSide2", QStringLiteral("Tilpas Til Side"), QStringLiteral("Fit To Page")),
                pictureCommand("tilpas", false));
    connectItem(form, MainMenuItem(f, "tilpasTilSide1"), pictureCommand("tilpas", false));
    connectItem(form, MainMenuItem(f, "TilPas1"), pictureCommand("tilpas", true));
    connectItem(form,
                menuItem(image, "ResizeBilledet1", QStringLiteral("\"Resize\" valgte billeder"), QStringLiteral("\"Resize\" selected pictures")),
                pictureCommand("resize", false));
    connectItem(form, MainMenuItem(f, "EksporterviaClipboard1"), [f] { EksporterviaClipboard1Click(*f); });
    if (QAction *copy = menuItem(image, "EksporterviaClipboard2", QStringLiteral("Kopier til klipbordet"), QStringLiteral("Copy to clipboard"))) {
        copy->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K));
        connectItem(form, copy, [f] { EksporterviaClipboard1Click(*f); });
    }
    connectItem(form, formAction(form, "acBringToFront", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_PageUp)),
                [f] { acBringToFrontExecute(*f); });
    connectItem(form, formAction(form, "acSendToBack", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_PageDown)),
                [f] { acSendToBackExecute(*f); });
    connectItem(form, menuItem(image, "Visistifinder1", QStringLiteral("Vis i stifinder"), QStringLiteral("Show in file manager")),
                [f] { Visistifinder1Click(*f); });
    connectItem(form, menuItem(button, "benBilledlink1", QStringLiteral("Åben Billedlink"), QStringLiteral("Open picture link")),
                [f, selected] { benBilledlink1Click(*f, selected()); });
    connectItem(form, menuItem(button, "Indkopierbillede1", QStringLiteral("Indkopier billede"), QStringLiteral("Paste picture")),
                [f, selected] { Indkopierbillede1Click(*f, selected()); });
    if (QAction *recButtons = menuItem(button, "ShowRecAtButton", QStringLiteral("Vis optageknapper ved knap"),
                                       QStringLiteral("Show record buttons at button"))) {
        recButtons->setCheckable(true);
        // Connected through toggled for the new state, like the standard-menu item; the object is
        // looked up at the moment of the change.
        QObject::connect(recButtons, &QAction::toggled, f, [f, selected](bool on) { ShowRecAtButtonClick(*f, selected(), on); });
    }
    const std::pair<QMenu *, const char *> frontItems[] = {{text, "BringToFrontText"}, {video, "BringToFrontVideo"}};
    for (const auto &[menu, name] : frontItems)
        connectItem(form, menuItem(menu, name, QStringLiteral("Sæt forrest"), QStringLiteral("Bring to front")),
                    [f] { acBringToFrontExecute(*f); });
    if (QAction *remove = menuItem(video, "Slet4", QStringLiteral("Slet"), QStringLiteral("Delete"))) {
        remove->setShortcut(QKeySequence(Qt::Key_Delete));
        connectItem(form, remove, [f] { Slet4Click(*f); });
    }
    connectItem(form,
                menuItem(form.findChild<QMenu *>(QStringLiteral("PopupMenuSPoints")), "Skjul1", QStringLiteral("Skjul"), QStringLiteral("Hide")),
                [f] { Skjul1Click(*f); });
    // Connected only if the form has this widget and it really is a button.
    if (QWidget *deleteSound = form.btnSletLyd())
        if (auto *push = qobject_cast<QAbstractButton *>(deleteSound))
            QObject::connect(push, &QAbstractButton::clicked, f, [f] { btnSletLydClick(*f); });
}

} // namespace quorelle::editor
