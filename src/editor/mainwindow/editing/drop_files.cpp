/*
 * Turns a dropped file into page content, a link, a sound or an opened project, choosing by the
 * lower-cased extension. Both entry points end in executeDropFileAt, which keeps the target in the
 * form's HoveredControl and the drop point in pendingDropPoint while the drop runs. From there
 * executeDropFile resolves shortcuts first and then hands over to the branch or helper for the
 * kind of file. A new object is created, moved to its place and only then written to the project,
 * so the stored keys hold its final position. Files copied into the project first get a temporary
 * name in the destination folder, so a failed copy leaves the old file alone.
 */
#include "editor/mainwindow/editing/drop_files.h"

#include "controls/objects/gif.h"
#include "controls/objects/image2.h"
#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/windows_media_player2.h"
#include "controls/objects/zel_button.h"
#include "controls/page/transition_controller.h"
#include "controls/page/transition_effect.h"
#include "core/base/dialog_service.h"
#include "core/files/shell_link.h"
#include "core/files/write_report.h"
#include "core/play/event_keys.h"
#include "core/play/event_sound_files.h"
#include "core/play/event_sounds.h"
#include "core/project/media_listing.h"
#include "core/project/url_shortcut.h"
#include "core/text/rtf/rich_text_file.h"
#include "core/text/translate.h"
#include "editor/common/main_window_routines.h"
#include "editor/events/action_editor.h"
#include "editor/events/action_writers.h"
#include "editor/events/link_panel.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/events/sounds/sound_recorder_form.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/editing/move_size_commands.h"
#include "editor/mainwindow/editing/picture_tools.h"
#include "editor/objects/factory_neighbour_services.h"
#include "editor/objects/object_factory.h"
#include "editor/objects/object_writers.h"
#include "editor/objects/picture_objects.h"
#include "editor/objects/undo/undo_store.h"
#include "editor/project/open_project.h"
#include "platform/process.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QScopeGuard>
#include <QTemporaryFile>

#include <optional>

namespace quorelle::editor {

namespace k = core::keys;

namespace {

// Lower case with the dot, as the lists are compared with a lowered extension. GIF is left out
// because it has a branch of its own that makes another type of object.
const QStringList kPictures = {QStringLiteral(".jpg"), QStringLiteral(".jpeg"), QStringLiteral(".bmp"),
                               QStringLiteral(".wmf"), QStringLiteral(".png"),  QStringLiteral(".tif"),
                               QStringLiteral(".ico")};
const QStringList kVideos = {QStringLiteral(".avi"), QStringLiteral(".mpg"),  QStringLiteral(".mov"),
                             QStringLiteral(".mp4"), QStringLiteral(".webm"), QStringLiteral(".mts"),
                             QStringLiteral(".ogv"), QStringLiteral(".mpeg"), QStringLiteral(".wmv")};
const QStringList kSounds = {QStringLiteral(".wav"), QStringLiteral(".mp3"), QStringLiteral(".wma")};
const QStringList kDocuments = {QStringLiteral(".xlsx"), QStringLiteral(".xls"), QStringLiteral(".docx"),
                                QStringLiteral(".doc"), QStringLiteral(".pdf")};

/// The drop point of the drop being handled; a drop from elsewhere (the picture board)
/// reads the mouse pointer instead.
std::optional<QPoint> pendingDropPoint;

/// The extension with its dot, as the file name has it ("" when there is none).
QString extensionOf(const QString &path)
{
    // The search runs on the file name alone, so a dot in a folder name does not count:
    // "/a.b/readme" gives "", while "/a.b/x.tar.gz" gives ".gz".
    const QString name = QFileInfo(path).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

/// A name that could smuggle a line into the project file or climb out of a folder.
bool unusableName(const QString &path)
{
    // QChar() is the null character, refused together with the two line breaks.
    if (path.contains(QLatin1Char('\n')) || path.contains(QLatin1Char('\r')) || path.contains(QChar()))
        return true;
    // Whole path parts are compared, so "a..b.png" passes while "../b.png" is refused.
    const QStringList parts = QDir::fromNativeSeparators(path).split(QLatin1Char('/'));
    return parts.contains(QStringLiteral(".."));
}

void refuseName()
{
    core::dialogs().warning(core::TranslateText(QStringLiteral("Filen kan ikke bruges: navnet er ugyldigt")));
}

/// The hourglass for the length of a command; every way out leaves the normal cursor.
struct BusyCursor
{
    // Qt keeps override cursors on a stack, so one set needs exactly one restore. The flag keeps
    // the two paired however often show and normal are called.
    bool shown = false;
    void show()
    {
        if (!shown)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        shown = true;
    }
    void normal()
    {
        if (shown)
            QApplication::restoreOverrideCursor();
        shown = false;
    }
    ~BusyCursor() { normal(); }
};

// A null pointer gives false here and in isPicture, since dynamic_cast passes null through.
bool isButton(const QWidget *c) { return dynamic_cast<const controls::TZelbutton *>(c) != nullptr; }

/// Exactly a picture object: a GIF is an image control too, yet gets a new object.
bool isPicture(const QWidget *c)
{
    return dynamic_cast<const controls::TImage2 *>(c) && !dynamic_cast<const controls::TGif *>(c);
}

// Makes `c` the only selection, in the selected object, the list of names and the selection points
// alike. The button commands that follow it in a drop are given just a path, so the selection must
// be right before they run. `c` must not be null.
void selectControl(TMainForm &form, QWidget *c)
{
    form.DeselectAllObjects();
    form.SelectObject().Ctrl = c;
    form.SelectObject().sTag.clear();
    form.setMeSelectList({c->objectName()});
    form.CreateSelectionPoints(c);
}

/// The three last steps of every link a drop makes.
void finishLink(const QString &name)
{
    UpdateActionEditor(name);
    WriteProjectFile();
    ShowDropFeedback(QStringLiteral("url"));
}

/// The object stores `target` as a link it runs where it lies (a program or an address).
void linkInPlace(TMainForm &form, QWidget *target, const QString &address)
{
    const QString name = target->objectName();
    // Comes before the two writes, while the keys still have their old values.
    AddUndoEntry(QStringLiteral("SkiftExecuteFile"), name);
    form.ProjectIni().writeBool(name, k::ExecuteFromDest, true);
    form.ProjectIni().writeString(name, k::ExeFile, address);
    finishLink(name);
}

/// Copies `source` to a new file in `folder`; the name of the copy, empty on failure.
QString copyBeside(const QString &source, const QString &folder)
{
    QDir().mkpath(folder);
    QString copy;
    {
        // The temporary file serves to find an unused name. It lies in the destination folder so
        // that the caller's later rename stays within one folder instead of moving data between
        // drives.
        QTemporaryFile file(QDir(folder).filePath(QStringLiteral("drop-XXXXXX.tmp")));
        file.setAutoRemove(false);
        if (!file.open())
            return {};
        copy = file.fileName();
    }
    // QFile::copy refuses to overwrite, so the empty file that reserved the name has to go first.
    QFile::remove(copy);
    if (!QFile::copy(source, copy)) {
        // A copy that broke off halfway may have left a part of the file behind.
        QFile::remove(copy);
        return {};
    }
    return copy;
}

/// `target`: the file the copy was to become.
void warnNotCopied(const QString &target)
{
    core::dialogs().warning(
        core::WithWriteFailureReason(core::TranslateText(QStringLiteral("Filen kunne ikke kopieres til projektmappen")), target));
}

void place(QWidget *c, const QPoint &mouse)
{
    // Null is allowed, and nothing moves then. The point becomes the top-left corner of the
    // object.
    if (c)
        c->move(mouse);
}

QPixmap feedbackPicture(const QString &kind)
{
    // The two 30-pixel pictures of the feedback panel: a chain link and a loudspeaker.
    QPixmap picture(30, 30);
    // A new QPixmap has undefined contents until it is filled.
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 90, 200), 3));
    // Any kind other than "sound" gets the chain link.
    if (kind == QLatin1String("sound")) {
        p.setBrush(QColor(0, 90, 200));
        p.drawPolygon(QPolygon({QPoint(5, 11), QPoint(11, 11), QPoint(18, 5), QPoint(18, 25), QPoint(11, 19), QPoint(5, 19)}));
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree: from -60 degrees over a span of 120, so
        // the wave is centred on the right-hand side of the loudspeaker.
        p.drawArc(QRect(16, 9, 8, 12), -60 * 16, 120 * 16);
        p.drawArc(QRect(16, 5, 12, 20), -60 * 16, 120 * 16);
    } else {
        p.setBrush(Qt::NoBrush);
        // The two links are 14 pixels wide and start at 3 and 13, so they overlap by 4 pixels,
        // from 13 to 17.
        p.drawRoundedRect(QRect(3, 10, 14, 10), 5, 5);
        p.drawRoundedRect(QRect(13, 10, 14, 10), 5, 5);
    }
    return picture;
}

QLabel *feedbackPanel(TMainForm &form)
{
    // Made at first use and found again by its name later. The form is its parent and deletes it.
    auto *panel = form.findChild<QLabel *>(QStringLiteral("epExp"), Qt::FindDirectChildrenOnly);
    if (!panel) {
        panel = new QLabel(&form);
        panel->setObjectName(QStringLiteral("epExp"));
        panel->resize(30, 30);
        panel->hide();
    }
    return panel;
}

QPoint mousePosition(TMainForm &form)
{
    return pendingDropPoint ? *pendingDropPoint : form.mapFromGlobal(QCursor::pos());
}

void dropSound(TMainForm &form, QWidget *target, const QString &path, const QString &extension)
{
    const QString lyd = form.DataFolder() + QStringLiteral("lyd/");
    // An event's sound is found by its file name: the object's name, or the page number when the
    // drop hit the page itself. An ".mp3" dropped on page 3 becomes "lyd/3.mp3".
    const QString name = target ? target->objectName() : QString::number(form.CurrentPage());
    const QString stem = lyd + name;
    // The ending given here only supplies the four characters that SoundFileExists replaces, so an
    // ".mp3" or ".wma" of the same stem also brings up the question. Answering no leaves
    // everything as it was.
    if (SoundFileExists(stem + QStringLiteral(".wav"))
        && !core::dialogs().question(core::TranslateText(QStringLiteral("Der eksisterer en lyd i forvejen!! Slet??")),
                                     core::TranslateText(QStringLiteral("Bekræft sletning!!"))))
        return;
    // Player, recorder and background sound are stopped before files are deleted or renamed, since
    // a file still held open can refuse both.
    form.CloseMediaPlayer1();
    StopSoundRecorder();
    if (form.BackgroundSoundOn())
        FreeBackgroundPlayer();
    // The copy is made before the old sound goes, so that a copy that fails leaves the event
    // its sound.
    const QString copy = copyBeside(path, lyd);
    if (copy.isEmpty()) {
        warnNotCopied(stem + extension);
        return;
    }
    // The old sound may have another extension than the new one, so deletion goes by the stem. If
    // it fails, the fresh copy is removed again and the event keeps its name free of a second
    // sound.
    if (!core::DeleteEventSoundFiles(stem)) {
        QFile::remove(copy);
        warnNotCopied(stem + extension);
        return;
    }
    ShowDropFeedback(QStringLiteral("sound"));
    QApplication::processEvents();
    if (!QFile::rename(copy, stem + extension)) {
        QFile::remove(copy);
        warnNotCopied(stem + extension);
    }
    // The folder's contents have changed even when the rename failed, because the old sound is
    // gone by then. The listing is therefore forgotten on both paths.
    core::forgetMediaListing();
}

// Stores the document in the data folder under its own name and links `target` to it. `target`
// must not be null; the dispatcher calls this only when there is one.
void dropDocument(TMainForm &form, QWidget *target, const QString &path)
{
    const QString fileName = QFileInfo(path).fileName();
    const QString destination = form.DataFolder() + fileName;
    // A document that already lies in the data folder is linked as it is, without being copied
    // over itself.
    if (QFileInfo(path).absoluteFilePath() != QFileInfo(destination).absoluteFilePath()) {
        const QString copy = copyBeside(path, form.DataFolder());
        if (copy.isEmpty()) {
            warnNotCopied(destination);
            return;
        }
        // QFile::rename does not overwrite, so an older document of the same name is removed
        // first, and only once the new copy is complete.
        QFile::remove(destination);
        if (!QFile::rename(copy, destination)) {
            QFile::remove(copy);
            warnNotCopied(destination);
            return;
        }
    }
    const QString name = target->objectName();
    // False goes with a bare file name, as the document now lies in the data folder. linkInPlace
    // writes true together with the full address.
    form.ProjectIni().writeBool(name, k::ExecuteFromDest, false);
    form.ProjectIni().writeString(name, k::ExeFile, fileName);
    finishLink(name);
}

// A button takes the file as its image and a picture object has its file replaced. Anything else
// under the drop, such as the page, a text field or a GIF, gets a new picture object.
void dropPicture(TMainForm &form, QWidget *target, const QString &path, const QPoint &mouse, BusyCursor &cursor)
{
    if (target && isButton(target)) {
        linkPanelNeighbours().AddButtonImageFromFile(target, path);
        cursor.normal();
        return;
    }
    if (target && isPicture(target)) {
        ReplaceImageObjectFile(target, path);
        cursor.normal();
        return;
    }
    // The new picture is read back from the selection below, so an older selection must not be
    // left there to be mistaken for it.
    ClearSelection();
    if (!CreateImageObject(path, false, false))
        return;
    QWidget *image = form.SelectObject().Ctrl;
    if (!image)
        return;
    // With fit to page the drop point is ignored and the picture is centred. The selection points
    // are made again because the object has moved since it was created.
    if (factoryNeighbours().pictureBoardSettings().fitToPage) {
        MoveSizeSelectedObject(QStringLiteral("centrer"), nullptr);
        form.CreateSelectionPoints(image);
    } else {
        place(image, mouse);
    }
    // Written last, so that the keys hold the position after centring or placing.
    WriteImageObjectKeys(image);
}

void dropVideo(TMainForm &form, QWidget *target, const QString &path, const QPoint &mouse)
{
    // On a button the video goes to the button's own command, which works on the selection. On
    // anything else a new player object is made.
    if (target && isButton(target)) {
        selectControl(form, target);
        btnVideoClick(path);
        return;
    }
    CreateVideoObject(path);
    // The new player is fetched through the selection. The cast gives null when nothing is
    // selected or the selection is another type of object, and then nothing is moved or written.
    auto *player = dynamic_cast<controls::TWindowsMediaPlayer2 *>(form.SelectObject().Ctrl);
    if (!player)
        return;
    place(player, mouse);
    WriteVideoObjectKeys(player);
}

// Handles one drop from start to end. `path` is taken by value because a shortcut replaces it with
// what it points to, after which the rest works on that.
void executeDropFile(TMainForm &form, QString path)
{
    if (path.isEmpty())
        return;
    if (unusableName(path)) {
        refuseName();
        return;
    }
    // Null stands for the page itself throughout the branches below.
    QWidget *target = form.HoveredControl;
    // Made here but not shown before the real work starts, so the warnings and shortcut steps
    // above that point keep the normal cursor.
    BusyCursor cursor;
    // Brings the window to the front on every way out from here on, including the early returns.
    const auto toFront = qScopeGuard([&form] {
        form.raise();
        form.activateWindow();
    });

    QString extension = extensionOf(path).toLower();
    if (extension == QLatin1String(".lnk") || extension == QLatin1String(".desktop")) {
        // The launcher is only read: its target is what was meant.
        path = core::ResolveShellLink(path);
        if (path.isEmpty())
            return;
        // The first check saw only the name of the launcher, so the name it leads to is checked on
        // its own.
        if (unusableName(path)) {
            refuseName();
            return;
        }
        // A target that is no program goes on below as if it had been dropped itself: a launcher
        // for a ".png" file ends as that picture.
        extension = extensionOf(path).toLower();
        if (extensionOf(path) == QLatin1String(".exe") || platform::IsProgramFile(path)) {
            // A program is linked, never started: running a link asks first.
            if (target)
                linkInPlace(form, target, path);
            return;
        }
    }
    if (extensionOf(path) == QLatin1String(".url")) {
        path = core::ReadUrlShortcut(path);
        if (path.trimmed().isEmpty()) {
            core::dialogs().warning(core::TranslateText(QStringLiteral("Genvejen indeholder ingen adresse")));
            return;
        }
        // The address is written into the project file, so it has to pass the same check as a file
        // name.
        if (unusableName(path)) {
            refuseName();
            return;
        }
        if (target)
            linkInPlace(form, target, path);
        return;
    }

    const QPoint mouse = mousePosition(form);

    // Opens the project wherever it was dropped, even on an object.
    if (extension == QLatin1String(".qtb")) {
        OpenProject(path, -1);
        return;
    }
    // On the page this kind is opened, on a button it becomes the button's link, and on any other
    // object nothing happens.
    if (extension == QLatin1String(".qtp")) {
        if (!target) {
            OpenProject(path, -1);
        } else if (isButton(target)) {
            selectControl(form, target);
            // The action key is set before the command runs, and after the button has been
            // selected.
            actionEditorState().ActionKey = QStringLiteral("LinkMK");
            btnFindFileClick(path);
        }
        return;
    }

    const bool picture = extension == QLatin1String(".gif") || kPictures.contains(extension);
    // Only an existing file of zero bytes is stopped here. A path that is not a file has no size
    // to judge and goes on to the picture code.
    if (picture && QFileInfo(path).isFile() && QFileInfo(path).size() == 0) {
        core::dialogs().warning(core::TranslateText(QStringLiteral("Billedfilen er tom")));
        return;
    }

    // Shown from here on. The returns below need no clean-up, as the destructor of `cursor`
    // restores the pointer.
    cursor.show();
    if (extension == QLatin1String(".gif")) {
        // Only a button takes the GIF as its image. Dropped on a picture object it makes a new GIF
        // and leaves the picture alone.
        if (target && isButton(target)) {
            linkPanelNeighbours().AddButtonImageFromFile(target, path);
            return;
        }
        ClearSelection();
        QWidget *gif = CreateGifObject(path);
        if (!gif)
            return;
        place(gif, mouse);
        WriteGifObjectKeys(gif);
    } else if (kPictures.contains(extension)) {
        dropPicture(form, target, path, mouse, cursor);
    } else if (extension == QLatin1String(".txt") || extension == QLatin1String(".rtf")) {
        // Checked before the field is made: a file that cannot fill it leaves no empty field.
        if (!core::isLoadableTextFile(path)) {
            SayTextFileNotLoaded();
            return;
        }
        auto *field = dynamic_cast<controls::TRichEditWithLinks *>(CreateTextFieldObject());
        if (!field)
            return;
        // A text that could not be read after all leaves the field marked so, and no save
        // writes its emptiness anywhere; the author is told.
        if (const core::Status loaded = core::loadRichTextFile(path, field->document()); !loaded) {
            qWarning("The dropped text %s was not read: %s", qPrintable(path), qPrintable(loaded.details()));
            SayTextFileNotLoaded();
        }
        // Reached also when the reading failed: the field then stays on the page, placed and
        // written like any other.
        place(field, mouse);
        WriteTextFieldObjectKeys(field);
    } else if (extension == QLatin1String(".swf") || extension == QLatin1String(".flv")) {
        // The target is not looked at for Flash, so a drop on an object makes a new object too.
        QWidget *flash = CreateFlashObject(path);
        if (!flash)
            return;
        place(flash, mouse);
        WriteFlashObjectKeys(flash);
    } else if (kVideos.contains(extension)) {
        dropVideo(form, target, path, mouse);
    } else if (kSounds.contains(extension)) {
        // Here a null target is meaningful: the file becomes the sound of the current page. The
        // extension passed on is the lowered one, so the stored file ends in lower case.
        dropSound(form, target, path, extension);
    } else if (kDocuments.contains(extension) && target) {
        // Documents need an object to hang the link on. Dropped on the bare page they are passed
        // over, as is an unknown extension.
        dropDocument(form, target, path);
    }
}

} // namespace

namespace {

/// Runs the drop with `target` standing for the hovered object and `point` for the mouse;
/// both are forgotten afterwards, since a drag brings no mouse moves that would renew them.
void executeDropFileAt(TMainForm &form, const QString &path, QWidget *target, const QPoint &point)
{
    // The earlier hovered object is kept and put back afterwards, not just cleared.
    QWidget *const hovered = form.HoveredControl;
    form.HoveredControl = target;
    pendingDropPoint = point;
    // A guard is used because executeDropFile returns from many places. A drop point left behind
    // would make later feedback appear there instead of at the mouse.
    const auto forget = qScopeGuard([&form, hovered] {
        pendingDropPoint.reset();
        form.HoveredControl = hovered;
    });
    executeDropFile(form, path);
}

} // namespace

void PJFormDropFiles1DropFiles(QWidget *window, const QStringList &files, const QPoint &dropPoint)
{
    auto *form = dynamic_cast<TMainForm *>(window);
    if (!form || !form->EditMode() || files.isEmpty())
        return;
    // A hovered object wins over the geometry. Only without one is the page list searched at the
    // drop point.
    QWidget *target = form->HoveredControl ? form->HoveredControl : FindObjectAtPoint(dropPoint);
    executeDropFileAt(*form, files.first(), target, dropPoint);
}

void ExecuteDropFile(const QString &path, QWidget *target, const QPoint &windowPoint)
{
    TMainForm *form = MainForm();
    if (!form)
        return;
    // A drop on the page widget is turned into null, which the branches read as "no object".
    // Otherwise the page would be treated as a target that can hold links and sounds under its own
    // name.
    executeDropFileAt(*form, path, target == form->Siden() ? nullptr : target, windowPoint);
}

QWidget *FindObjectAtPoint(const QPoint &point)
{
    TMainForm *form = MainForm();
    if (!form)
        return nullptr;
    for (PMyObject node = form->FirstObject(); node; node = node->PNext) {
        QWidget *c = node->AObject;
        if (!c)
            continue;
        const QRect r = c->geometry();
        // The edges themselves do not count: an object at left 10 with width 20 is hit from x 11
        // to 29, but not at 10 or 30.
        if (r.left() < point.x() && point.x() < r.left() + r.width() && r.top() < point.y()
            && point.y() < r.top() + r.height())
            return c;
    }
    return nullptr;
}

bool SoundFileExists(const QString &path)
{
    return core::EventSoundExists(path);
}

void ShowDropFeedback(const QString &kind)
{
    TMainForm *form = MainForm();
    if (!form)
        return;
    QLabel *panel = feedbackPanel(*form);
    panel->setPixmap(feedbackPicture(kind));
    if (QWidget *hovered = form->HoveredControl) {
        const QRect r = hovered->geometry();
        // 15 is half the panel's 30 pixels. Over an object at left 100 with width 60 the panel
        // starts at 100 + 30 - 15 = 115.
        panel->move(r.left() + r.width() / 2 - 15, r.top() + r.height() / 2 - 15);
    } else {
        panel->move(mousePosition(*form));
    }
    panel->raise();
    // As for every shown object, the list's effect keeps the duration it was last given.
    controls::transitionList().effect(10).setDuration(250);
    controls::TransitionEffect effect(10);
    effect.setDuration(250);
    // prepare runs while the panel is still hidden and execute once it is shown, so these calls
    // must keep their order.
    effect.prepare(form, panel->geometry());
    panel->show();
    effect.execute();
    panel->hide();
}

} // namespace quorelle::editor
