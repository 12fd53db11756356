#pragma once

#include <functional>

class QAction;
class QMenu;
class QVariant;

namespace quorelle::controls {
class TWindowsMediaPlayer2;
}
namespace quorelle::core {
class IniDocument;
}

namespace quorelle::media {

struct VideoBookmarkMenuItems;
struct VideoJumpOrder;

/// Rebuilds the bookmark menu `menu` for a video of the page shown, with the program's own
/// items and looks in `items`. Every item names its video, and the program's BookmarkVideoOf
/// looks the name up on the page shown when the item is chosen: a menu left open over a
/// page change reaches no freed player. No menu or no video does nothing.
void BuildPageVideoBookmarks(QMenu *menu, controls::TWindowsMediaPlayer2 *video, const core::IniDocument &project,
                             VideoBookmarkMenuItems items);

/// The video a bookmark item belongs to (the item's data), made the selection by the
/// program; none when it is gone or cannot be selected.
using BookmarkVideoOf = std::function<controls::TWindowsMediaPlayer2 *(const QVariant &owner)>;

/// A start-position or bookmark item chosen: its video jumps, by the program's order, to
/// the position the item's name holds after its two letters ("sp75", "wb30", "wb12_50").
void JumpToBookmarkItem(QAction *item, const BookmarkVideoOf &videoOf, const VideoJumpOrder &order);

} // namespace quorelle::media
