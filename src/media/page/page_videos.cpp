#include "media/page/page_videos.h"

#include "core/play/video_bookmarks.h"
#include "media/video/video_bookmark_menu.h"

#include <QAction>

#include <optional>

namespace quorelle::media {

void JumpToBookmarkItem(QAction *item, const BookmarkVideoOf &videoOf, const VideoJumpOrder &order)
{
    controls::TWindowsMediaPlayer2 *video = item && videoOf ? videoOf(item->data()) : nullptr;
    if (!video)
        return;
    const std::optional<double> seconds = core::ReadVideoPosition(item->objectName().mid(2));
    if (seconds)
        JumpToVideoBookmark(video, *seconds, order);
}

} // namespace quorelle::media
