#pragma once

class QAction;
class QIcon;
class QMenu;
class QWidget;

namespace quorelle::controls {
class TWindowsMediaPlayer2;
}

namespace quorelle::viewer {

// The main window's handling of page videos: their command pictures, the bookmark menu,
// full screen in the video window, the background sound while a video plays and the
// closing of a page's videos.

/// The main window's bookmark menu, made on first use; none without a main window.
QMenu *PopupMenuVideoBookmarks();

/// The Viewer's menu pictures by number: 17 a bookmark, 19 the start position.
QIcon viewerMenuPicture(int number);

/// The page loader's last steps for a video on the page: the play-state handler and, unless
/// the Viewer closes, the command pictures at its bottom-right corner, 20 px up: play in
/// the user's player 60 px from the right, bookmarks 40 px, and full screen 20 px only for
/// a video that stays on the main window (`onMainWindow`, not loaded full screen).
void AttachVideoCommands(controls::TWindowsMediaPlayer2 *video, bool onMainWindow);
/// The command pictures alone, laid afresh (a video given back by the video window).
void LayVideoCommandPictures(controls::TWindowsMediaPlayer2 *video, bool onMainWindow);

// The command pictures' handlers. `sender` is the picture (or the video itself); its video
// becomes the selection, and nothing happens unless that is a video object ("V...") and
// the Viewer is not closing.

/// Full screen in the video window, or, for a video already there, back to the page.
void btnWindowsVideoFullscreenClick(QWidget *sender);
/// Builds the video's bookmark menu and, when it has items, pauses the video and opens the
/// menu at the mouse.
void btnWindowsVideoBookmarksPopupClick(QWidget *sender);
/// Opens the video's file in the user's own video player.
void btnPlayInWMPClick(QWidget *sender);

/// Rebuilds the bookmark menu for a video ("sp" + the start position, then "wb" + each
/// bookmark); nothing without a video.
void CreateWindowsVideoBooksmarks(controls::TWindowsMediaPlayer2 *video);
/// A bookmark-menu item: its video becomes the selection and jumps to the item's position
/// (its name less the first two characters), muted for `VideoJumpWaitMs()`, and stands
/// paused there.
void btnWindowsVideoBookmarkItemClick(QAction *item);
/// The wait of a jump before the sound comes back.
unsigned VideoJumpWaitMs();

/// A page video changed its play state: playing lowers the background sound; stopped,
/// paused or ready brings it back once no video of the page plays and the main window's
/// player is silent.
void MyWMPVideoplayerPlayStateChange(int newState);

/// The height kept for a video's control bar: 64 while its interface mode is "full", else 0.
int GetControlbarHeight(const controls::TWindowsMediaPlayer2 *video);

/// Closes the player of every video object of the page, a video the video window still
/// borrows included; also the page videos a closing Viewer keeps on its window.
void CloseAllVideoObjects();

} // namespace quorelle::viewer
