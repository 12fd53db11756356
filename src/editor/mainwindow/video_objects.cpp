/*
 * Runs the bookmark menu of the page videos, its edit-mode commands and the response of the
 * background sound to a video's play state. The overlay button selects its video, rebuilds the one
 * shared menu and opens it; a jump item finds its video through the data stored in the action. The
 * edit commands work on the selected video instead, and keep positions as whole seconds in the
 * project section with the video's name.
 */
#include "editor/mainwindow/video_objects.h"

#include "controls/windows_media_player2.h"
#include "core/dialog_service.h"
#include "core/ini_document.h"
#include "core/translate.h"
#include "core/video_bookmarks.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/my_object.h"
#include "editor/common/object_selection.h"
#include "editor/events/event_sounds.h"
#include "editor/mainwindow/page_mouse.h"
#include "editor/objects/page_runtime.h"
#include "media/event_sound_player.h"
#include "media/video_bookmark_menu.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

namespace quorelle::editor {

namespace {

// The list and the start position have keys of their own; a bookmark's title is stored beside
// them, with the seconds as its key.
const QString kBookmarks = QStringLiteral("wBookmarks");
const QString kStartPos = QStringLiteral("wStartPos");

// Null when there is no main window, no selected video, or a selected control of another type. A
// non-null result also tells the commands that mainWindow() can be used.
controls::TWindowsMediaPlayer2 *selectedVideo()
{
    MainWindowServices *form = mainWindow();
    if (!form || !IsVideoSelected())
        return nullptr;
    return qobject_cast<controls::TWindowsMediaPlayer2 *>(form->SelectObject().Ctrl);
}

/// Rewrites the bookmark list with the position added when it is missing, and flushes.
void addBookmarkPosition(core::IniDocument &project, const QString &video, int seconds)
{
    // A position already in the list is not added twice: 12 added to 5 and 12 leaves two entries.
    // The write stays in the ini object until the caller runs flush.
    QList<int> positions = media::videoBookmarkPositions(project, video);
    if (!positions.contains(seconds))
        positions.append(seconds);
    project.writeString(video, kBookmarks, core::WriteVideoBookmarks(positions));
}

void flush(core::IniDocument &project)
{
    // A failed write is taken up by the next one.
    (void)project.updateFile();
}

// True means refused, after the user has been told. It uses mainWindow() untested, so
// selectedVideo must have succeeded first.
bool refuseOutsideEditMode()
{
    if (mainWindow()->EditMode())
        return false;
    core::dialogs().information(core::TranslateText(QStringLiteral("Projektet er ikke i \"Redigeringstilstand\"")));
    return true;
}

// The menu owns the item, and the item is the context of its connection, so the two go together. A
// null command leaves the item without effect.
QAction *editItem(QMenu &menu, const char *name, const char *caption, void (*command)())
{
    auto *item = new QAction(core::TranslateText(QString::fromUtf8(caption)), &menu);
    item->setObjectName(QLatin1String(name));
    if (command)
        QObject::connect(item, &QAction::triggered, item, [command] { command(); });
    return item;
}

// Answers the shared play-state rule's questions from the main window. It does not test
// mainWindow(), so the caller must have done so.
class EditorPlayStateHost : public media::VideoPlayStateHost
{
public:
    bool BackgroundPlayerCreated() const override { return mainWindow()->BackgroundSoundOn(); }
    bool IsNoVideoPlaying() const override { return editor::IsNoVideoPlaying(); }
    bool MainPlayerPlaying() const override
    {
        const media::EventSoundPlayer *player = mainWindow()->MediaPlayer1();
        return player && player->isActive();
    }
    // The `editor::` prefix is needed in these members: without it the name would find the member
    // itself, which would call itself without end.
    void LowerBackgroundVolume() override { editor::LowerBackgroundVolume(); }
    void RestoreBackgroundVolume() override { editor::RestoreBackgroundVolume(); }
};

} // namespace

// Looked up by name among the window's direct children, so repeated calls return the same menu.
// The window owns it; callers must not delete it.
QMenu *PopupMenuVideoBookmarks()
{
    MainWindowServices *form = mainWindow();
    QWidget *window = form ? form->Form() : nullptr;
    if (!window)
        return nullptr;
    const QString name = QStringLiteral("PopupMenuVideoBookmarks");
    if (auto *menu = window->findChild<QMenu *>(name, Qt::FindDirectChildrenOnly))
        return menu;
    auto *menu = new QMenu(window);
    menu->setObjectName(name);
    return menu;
}

void CreateWindowsVideoBooksmarks(controls::TWindowsMediaPlayer2 *video)
{
    QMenu *menu = PopupMenuVideoBookmarks();
    if (!video || !menu)
        return;
    media::VideoBookmarkMenuItems items;
    if (mainWindow()->EditMode()) {
        // Bookmark buttons and the jump are still stand-ins here: their items do nothing yet.
        items.leading = {editItem(*menu, "miDefStartpoint", "Definer startpunkt", &Definerstartpunkt1Click),
                         editItem(*menu, "miAddBookmark", "Indsæt bogmærke", &DefineBookmarkClick),
                         editItem(*menu, "miDeleteBookmark", "Slet bogmærke", &DeleteBookmarkClick),
                         editItem(*menu, "miAddBookmarkButtons", "Indsæt bogmærkeknapper", nullptr)};
        QAction *separator = editItem(*menu, "miSeperator", "-", nullptr);
        separator->setSeparator(true);
        items.leading.append(separator);
    }
    // Each jump has to know its video later, so the pointer is passed along as a QObject pointer,
    // the type btnWindowsVideoBookmarkItemClick reads back.
    items.owner = QVariant::fromValue<QObject *>(video);
    items.jump = &btnWindowsVideoBookmarkItemClick;
    media::BuildVideoBookmarkMenu(*menu, mainWindow()->ProjectIni(), video->objectName(), video->currentPosition(), items);
}

void btnWindowsVideoBookmarksPopupClick(QWidget *sender)
{
    // The old selection is dropped before the sender is tested, so a click that fails leaves
    // nothing selected.
    ClearSelection();
    auto *video = qobject_cast<controls::TWindowsMediaPlayer2 *>(sender);
    if (!video || !SelectObjectByName(QString(), video))
        return;
    if (!IsVideoSelected())
        return;
    CreateWindowsVideoBooksmarks(video);
    QMenu *menu = PopupMenuVideoBookmarks();
    // An empty menu leaves the video playing; it is paused only when there is something to choose.
    if (!menu || menu->actions().isEmpty())
        return;
    video->pause();
    menu->popup(QCursor::pos());
}

void btnWindowsVideoBookmarkItemClick(QAction *item)
{
    auto *video = item ? qobject_cast<controls::TWindowsMediaPlayer2 *>(item->data().value<QObject *>()) : nullptr;
    if (!video)
        return;
    ClearSelection();
    if (!SelectObjectByName(QString(), video))
        return;
    // The jump leaves a video alone that is already at the position, and starts play only from
    // stopped or paused.
    media::VideoJumpOrder order;
    order.onlyFromElsewhere = true;
    order.playOnlyWhenStoppedOrPaused = true;
    order.waitMs = 1000;
    // The number begins at the third character: two characters followed by 75 give second 75. A
    // rest that is not a number gives 0.
    media::JumpToVideoBookmark(video, item->objectName().mid(2).toInt(), order);
}

// Does nothing, without a message, outside edit mode. The position is rounded once, so the start
// position and its bookmark always name the same second.
void Definerstartpunkt1Click()
{
    controls::TWindowsMediaPlayer2 *video = selectedVideo();
    if (!video || !mainWindow()->EditMode())
        return;
    core::IniDocument &project = mainWindow()->ProjectIni();
    const int seconds = core::RoundVideoPosition(video->currentPosition());
    project.writeInteger(video->objectName(), kStartPos, seconds);
    addBookmarkPosition(project, video->objectName(), seconds);
    flush(project);
}

void DefineBookmarkClick()
{
    controls::TWindowsMediaPlayer2 *video = selectedVideo();
    if (!video || refuseOutsideEditMode())
        return;
    core::IniDocument &project = mainWindow()->ProjectIni();
    const QString name = video->objectName();
    const std::optional<QString> title = core::dialogs().input(core::TranslateText(QStringLiteral("Bogmærke")),
                                                                core::TranslateText(QStringLiteral("Titel")), QString());
    // Read after the title dialog has closed, so the bookmark gets the position the video has
    // then.
    const int seconds = core::RoundVideoPosition(video->currentPosition());
    const QString key = QString::number(seconds);
    // Cancelling and an empty title do the same: an earlier title at this second is removed, but
    // the bookmark is still added below.
    if (title && !title->isEmpty())
        project.writeString(name, key, *title);
    else
        project.deleteKey(name, key);
    // The start position needs no adding, since Definerstartpunkt1Click puts it in the list
    // itself.
    if (media::videoStartPosition(project, name) != seconds)
        addBookmarkPosition(project, name, seconds);
    flush(project);
}

// Removes only the bookmark at the current rounded second: with the video at 12, one at 13 stays.
// The title goes too, and the start position if it is the same second.
void DeleteBookmarkClick()
{
    controls::TWindowsMediaPlayer2 *video = selectedVideo();
    if (!video || refuseOutsideEditMode())
        return;
    core::IniDocument &project = mainWindow()->ProjectIni();
    const QString name = video->objectName();
    const int seconds = core::RoundVideoPosition(video->currentPosition());
    project.deleteKey(name, QString::number(seconds));
    if (media::videoStartPosition(project, name) == seconds)
        project.deleteKey(name, kStartPos);
    QList<int> positions = media::videoBookmarkPositions(project, name);
    positions.removeAll(seconds);
    project.writeString(name, kBookmarks, core::WriteVideoBookmarks(positions));
    flush(project);
}

void MyWMPVideoplayerPlayStateChange(QWidget *, int newState)
{
    MainWindowServices *form = mainWindow();
    if (!form || form->EditMode())
        return;
    EditorPlayStateHost host;
    media::VideoPlayStateChanged(host, newState);
}

// `editor::` picks the free function; the bare name would mean this member.
void PageMouseHandlers::MyWMPVideoplayerPlayStateChange(QWidget *c, int state)
{
    editor::MyWMPVideoplayerPlayStateChange(c, state);
}

void PageMouseHandlers::btnWindowsVideoBookmarksPopupClick(QWidget *c)
{
    editor::btnWindowsVideoBookmarksPopupClick(c);
}

} // namespace quorelle::editor
