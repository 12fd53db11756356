#pragma once

#include <functional>

class QAction;
class QVariant;

namespace quorelle::controls {
class TWindowsMediaPlayer2;
}

namespace quorelle::media {

struct VideoJumpOrder;

/// The video a bookmark item belongs to (the item's data), made the selection by the
/// program; none when it is gone or cannot be selected.
using BookmarkVideoOf = std::function<controls::TWindowsMediaPlayer2 *(const QVariant &owner)>;

/// A start-position or bookmark item chosen: its video jumps, by the program's order, to
/// the position the item's name holds after its two letters ("sp75", "wb30", "wb12_50").
void JumpToBookmarkItem(QAction *item, const BookmarkVideoOf &videoOf, const VideoJumpOrder &order);

} // namespace quorelle::media
