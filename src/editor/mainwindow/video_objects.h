#pragma once

class QAction;
class QMenu;
class QWidget;

namespace quorelle::controls {
class TWindowsMediaPlayer2;
}

namespace quorelle::editor {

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

} // namespace quorelle::editor
