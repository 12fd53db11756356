#pragma once

class QAction;
class QImage;
class QMenu;
class QWidget;

namespace quorelle::controls {
class TWindowsMediaPlayer2;
}

namespace quorelle::editor {

class TMainForm;

// The main window's handling of page videos: the bookmark menu and its edit-mode commands,
// and the background sound while a video plays.

/// The main window's bookmark menu (`PopupMenuVideoBookmarks`), made on first use.
QMenu *PopupMenuVideoBookmarks();

/// Rebuilds the bookmark menu for a video; nothing without one. In edit mode the bookmark
/// commands come first.
void CreateWindowsVideoBooksmarks(controls::TWindowsMediaPlayer2 *video);

/// The overlay button of a video: that video becomes the selection, its bookmark menu is
/// built and, when it has items, the video pauses and the menu opens at the mouse.
void btnWindowsVideoBookmarksPopupClick(QWidget *sender);

/// A bookmark-menu item: its video becomes the selection and jumps to the item's position
/// (the name less its first two characters), muted for a second.
void btnWindowsVideoBookmarkItemClick(QAction *item);

/// Edit-mode bookmark commands on the selected video.
void Definerstartpunkt1Click();
void DefineBookmarkClick();
void DeleteBookmarkClick();

/// A page video changed its play state; nothing in edit mode.
void MyWMPVideoplayerPlayStateChange(QWidget *sender, int newState);

/// The video's current picture as a still: the rectangle of the window where the object
/// shows it (`ScreenShot`), the object's width, and its height less the control bar unless
/// the player shows none. A null image while the player has no picture (no media, nothing
/// decoded yet). Every still of a page video is made here.
QImage VideoStill(const controls::TWindowsMediaPlayer2 *video);

/// The overlay buttons of a video. Each first makes that video the selection and does
/// nothing unless a video is then selected.
/// Pauses the video and opens `PopupMenuVideo` at the mouse.
void btnWindowsVideoPopupClick(QWidget *sender);
/// Makes a picture object of the video's still, 40 pixels left of and above the video; the
/// selection goes back to the video.
void btnWindowsVideoExtractImageClick(QWidget *sender);
/// Shows the video full screen in the video window, or gives it back to its page when it
/// is shown there already. Also used by the page loader for videos loaded full screen.
void btnWindowsVideoFullscreenClick(QWidget *sender);

/// Edit mode: one button per bookmark of the selected video, all at one spot, captioned
/// with the bookmark's title (or its seconds) and jumping to it in test mode.
void AddBookmarkButtonsClick();

/// The video menu is about to open on `openedOn` (or on no video): that video becomes the
/// selection and the menu's ticks follow the selected video's keys.
void PopupMenuVideoPopup(QWidget *openedOn);
/// Toggles whether the selected video starts with its page.
void Autostart1Click();
/// Opens the selected video's file in the user's own video player.
void AfspiliWindowsMediaplayer1Click();

/// Renders the rectangle at screen position (x, y) of our own main window into `bitmap`, the
/// page videos with the pictures their players show; nothing when the width or height is
/// 0. Other programs' windows are never read.
void ScreenShot(int x, int y, QImage &bitmap, int height, int width);

/// Finds or makes the video menu's items and connects them; called once by the main window.
void ConnectVideoObjects(TMainForm &form);

} // namespace quorelle::editor
