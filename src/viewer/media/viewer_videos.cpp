/*
 * Handles the videos on a page: their command pictures, bookmark menu, play-state changes and
 * closing. A click on a picture passes through videoOf and selectVideo, which make the picture's
 * video the selection and decide whether the command may go on; the media layer then does the
 * work. Bookmark items take the same path, but find their video by name. Play-state changes are
 * judged by a small host that reads the Viewer's state, and CloseAllVideoObjects takes borrowed
 * videos out of the video window before it closes them.
 */
#include "viewer/media/viewer_videos.h"

#include "controls/objects/windows_media_player2.h"
#include "controls/page/video_overlay.h"
#include "core/files/picture_file_names.h"
#include "core/play/video_bookmarks.h"
#include "media/page/page_videos.h"
#include "media/sound/event_sound_player.h"
#include "media/video/video_bookmark_menu.h"
#include "media/video/video_start.h"
#include "media/video/video_window.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/page_engine.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/interaction/viewer_sounds.h"
#include "viewer/objects/viewer_objects.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QStyle>

#include <optional>

namespace quorelle::viewer {

namespace {

using controls::TWindowsMediaPlayer2;

/// The video of a command picture (its parent), or the video itself.
TWindowsMediaPlayer2 *videoOf(QWidget *sender)
{
    // The sender is tested before its parent, so a handler can be called with a picture or with
    // the video itself. A null sender gives null.
    if (auto *video = qobject_cast<TWindowsMediaPlayer2 *>(sender))
        return video;
    return sender ? qobject_cast<TWindowsMediaPlayer2 *>(sender->parentWidget()) : nullptr;
}

/// The commands' first step: the video becomes the selection; none unless the selection is
/// then a page video object and the Viewer is not closing.
TWindowsMediaPlayer2 *selectVideo(TWindowsMediaPlayer2 *video)
{
    // The old selection goes first, so a refused command does not leave an earlier object
    // selected.
    ClearViewerSelection();
    if (!video)
        return nullptr;
    const TMyObject *node = FindViewerObject(video->objectName());
    // The name alone is not enough: the page's object must be this very widget. Another player
    // that carries the same name is turned away.
    if (!node || node->AObject != video)
        return nullptr;
    // Set before the last test, so a video refused for its name or because the Viewer is closing
    // still becomes the selection.
    viewerSelection().Ctrl = video;
    if (!video->objectName().startsWith(QLatin1Char('V')) || viewerState().Closing)
        return nullptr;
    return video;
}

/// The item names its video, looked up on the page shown now: a menu left open over a page
/// change must not reach a freed player.
TWindowsMediaPlayer2 *selectBookmarkVideo(const QVariant &owner)
{
    const TMyObject *node = FindViewerObject(owner.toString());
    // A name not found on the page passes null on, which clears the selection and makes the jump
    // get no video.
    return selectVideo(node ? qobject_cast<TWindowsMediaPlayer2 *>(node->AObject.data()) : nullptr);
}

QString videoFile(const TWindowsMediaPlayer2 *video)
{
    return core::pictures::FindObjectVideoFile(viewerState().dataFolder(), video->objectName());
}

QWidget *shownVideoWindow()
{
    return media::fmWindowsVideoDisplay();
}

/// Exactly the page video class: other players (the background's, the video window's own)
/// are left alone.
bool isPageVideo(const QWidget *control)
{
    // qobject_cast would accept derived players too. The exact comparison excludes them, and it
    // also makes the static_cast in CloseAllVideoObjects valid.
    return control && control->metaObject() == &TWindowsMediaPlayer2::staticMetaObject;
}

QPixmap commandPicture(QStyle::StandardPixmap which)
{
    return QApplication::style()->standardIcon(which).pixmap(16, 16);
}

// Answers the questions of media::VideoPlayStateChanged. It holds no data, so a fresh one can be
// made for each state change.
class ViewerPlayStateHost : public media::VideoPlayStateHost
{
public:
    bool BackgroundPlayerCreated() const override { return viewerState().BackgroundSoundOn; }
    // The `viewer::` is needed: without it the name would mean this member and the call would
    // recurse forever.
    bool IsNoVideoPlaying() const override { return viewer::IsNoVideoPlaying(); }
    bool MainPlayerPlaying() const override
    {
        TMainform *w = viewerWindows().Mainform;
        // The player is asked for only when it exists, and a main window without one counts as
        // silent.
        const media::EventSoundPlayer *player = w && w->hasMediaPlayer1() ? w->MediaPlayer1() : nullptr;
        return player && player->isActive();
    }
    void LowerBackgroundVolume() override { FadeOutBackgroundVol(); }
    void RestoreBackgroundVolume() override { FadeInBackgroundVol(); }
};

} // namespace

QMenu *PopupMenuVideoBookmarks()
{
    return media::VideoBookmarkMenuOf(viewerWindows().Mainform);
}

QIcon viewerMenuPicture(int number)
{
    // The icons are made on the first call and kept, so that call must come after the application
    // object exists. Other numbers than 17 and 19 give an empty icon.
    static const QIcon bookmark = QApplication::style()->standardIcon(QStyle::SP_MediaSeekForward);
    static const QIcon start = QApplication::style()->standardIcon(QStyle::SP_MediaSkipBackward);
    switch (number) {
    case 17: return bookmark;
    case 19: return start;
    default: return QIcon();
    }
}

void AttachVideoCommands(TWindowsMediaPlayer2 *video, bool onMainWindow)
{
    if (!video || !viewerWindows().Mainform)
        return;
    // Each call adds another connection, so this belongs once to a video. To renew only the
    // pictures, call LayVideoCommandPictures, which does not connect again.
    QObject::connect(video, &TWindowsMediaPlayer2::playStateChange, video,
                     [](int state) { MyWMPVideoplayerPlayStateChange(state); });
    LayVideoCommandPictures(video, onMainWindow);
}

void LayVideoCommandPictures(TWindowsMediaPlayer2 *video, bool onMainWindow)
{
    TMainform *w = viewerWindows().Mainform;
    if (!video || !w || viewerState().Closing)
        return;
    // The old pictures are removed first, so laying them again for a returned video does not stack
    // a second set.
    controls::RemoveVideoOverlayPictures(video);
    controls::AddVideoOverlayPicture(video, commandPicture(QStyle::SP_MediaPlay), QPoint(60, 20), &btnPlayInWMPClick)
        ->setObjectName(QStringLiteral("btnPlayInWMP"));
    controls::AddVideoOverlayPicture(video, commandPicture(QStyle::SP_FileDialogDetailedView), QPoint(40, 20),
                                     &btnWindowsVideoBookmarksPopupClick)
        ->setObjectName(QStringLiteral("btnWindowsVideoBookmarksPopup"));
    // The parent is compared as well as the flag: a video inside a pop-up or panel gets two
    // pictures, at 60 and 40, and no full-screen one at 20.
    if (onMainWindow && video->parentWidget() == w) {
        controls::AddVideoOverlayPicture(video, commandPicture(QStyle::SP_TitleBarMaxButton), QPoint(20, 20),
                                         &btnWindowsVideoFullscreenClick)
            ->setObjectName(QStringLiteral("btnWindowsVideoFullscreen"));
    }
}

void btnWindowsVideoFullscreenClick(QWidget *sender)
{
    TWindowsMediaPlayer2 *video = selectVideo(videoOf(sender));
    if (!video)
        return;
    media::TogglePageVideoFullScreen(&media::videoWindowAccess(), video, videoFile(video));
}

void btnWindowsVideoBookmarksPopupClick(QWidget *sender)
{
    TWindowsMediaPlayer2 *video = selectVideo(videoOf(sender));
    if (!video)
        return;
    // One menu serves all the page's videos, so it is rebuilt at each click and cannot show the
    // bookmarks of the video used before.
    CreateWindowsVideoBooksmarks(video);
    media::PopUpVideoBookmarkMenu(PopupMenuVideoBookmarks(), video);
}

void btnPlayInWMPClick(QWidget *sender)
{
    if (TWindowsMediaPlayer2 *video = selectVideo(videoOf(sender)))
        media::OpenVideoInUsersPlayer(videoFile(video));
}

void CreateWindowsVideoBooksmarks(TWindowsMediaPlayer2 *video)
{
    media::VideoBookmarkMenuItems items;
    items.itemIcon = viewerMenuPicture(17);
    items.startIcon = viewerMenuPicture(19);
    items.tickCurrent = false;
    items.decimalPositions = true;
    // Items made here report back to btnWindowsVideoBookmarkItemClick, which closes the circle
    // from menu to jump.
    items.jump = &btnWindowsVideoBookmarkItemClick;
    media::BuildPageVideoBookmarks(PopupMenuVideoBookmarks(), video, viewerState().ProjectIni, items);
}

unsigned VideoJumpWaitMs()
{
    return 300;
}

void btnWindowsVideoBookmarkItemClick(QAction *item)
{
    media::VideoJumpOrder order;
    order.waitMs = VideoJumpWaitMs();
    // The look-up is passed as a function, so the item's video is searched for when the jump runs,
    // not when the menu was built.
    media::JumpToBookmarkItem(item, &selectBookmarkVideo, order);
}

void MyWMPVideoplayerPlayStateChange(int newState)
{
    ViewerPlayStateHost host;
    media::VideoPlayStateChanged(host, newState);
}

int GetControlbarHeight(const TWindowsMediaPlayer2 *video)
{
    // The mode is compared without regard to case, so "Full" keeps the bar's height too. A null
    // video needs none.
    if (!video || video->uiMode().compare(QLatin1String("full"), Qt::CaseInsensitive) != 0)
        return 0;
    return TWindowsMediaPlayer2::kControlBarHeight;
}

// Works in three passes: collect the videos, get borrowed ones back from the video window, then
// close. Closing starts only after the collecting is done, so it cannot disturb the walk through
// the page's objects.
void CloseAllVideoObjects()
{
    QList<TWindowsMediaPlayer2 *> videos;
    for (const TMyObject &node : viewerObjects()) {
        if (isPageVideo(node.AObject))
            videos << static_cast<TWindowsMediaPlayer2 *>(node.AObject.data());
    }
    // A closing Viewer takes the objects out of the page's list but leaves their controls.
    if (TMainform *w = viewerWindows().Mainform; w && viewerState().Closing) {
        // Looks at direct children of the main window only. The `contains` test keeps a video that
        // is still in the page's list from being added twice.
        for (auto *video : w->findChildren<TWindowsMediaPlayer2 *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (isPageVideo(video) && video->objectName().startsWith(QLatin1Char('V')) && !videos.contains(video))
                videos << video;
        }
    }
    // The video window must not keep a page video whose media is gone: it gives the video
    // back first.
    for (TWindowsMediaPlayer2 *video : videos) {
        // The window is asked for again for each video, because the exit command may have changed
        // it in the round before. Only a video that sits inside it triggers the exit.
        if (QWidget *window = shownVideoWindow(); window && window->isAncestorOf(video))
            media::videoWindowAccess().Exit2Click();
    }
    // Closed at once, playing or not: the player layer never waits for a film's threads, so no
    // page change waits for the films it leaves before the next page's begin to open.
    QList<QPointer<TWindowsMediaPlayer2>> guarded(videos.begin(), videos.end());
    // Should a player be destroyed while an earlier one closes, its QPointer turns null and the
    // player is skipped.
    for (const QPointer<TWindowsMediaPlayer2> &video : guarded) {
        if (video)
            video->close();
    }
}

} // namespace quorelle::viewer
