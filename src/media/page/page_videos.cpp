/*
 * Fills a video's bookmark menu and, when one of its items is chosen, finds the video again and
 * makes it jump.
 */
#include "media/page/page_videos.h"

#include "controls/objects/windows_media_player2.h"
#include "core/play/video_bookmarks.h"
#include "media/video/video_bookmark_menu.h"

#include <QAction>
#include <QMenu>

#include <optional>

namespace quorelle::media {

void BuildPageVideoBookmarks(QMenu *menu, controls::TWindowsMediaPlayer2 *video, const core::IniDocument &project,
                             VideoBookmarkMenuItems items)
{
    if (!menu || !video)
        return;
    // `items` is this call's own copy, so setting the owner leaves the caller's items unchanged.
    items.owner = video->objectName();
    BuildVideoBookmarkMenu(*menu, project, video->objectName(), video->currentPosition(), items);
}

void JumpToBookmarkItem(QAction *item, const BookmarkVideoOf &videoOf, const VideoJumpOrder &order)
{
    // A null item or an empty `videoOf` ends here as well, before either is used.
    controls::TWindowsMediaPlayer2 *video = item && videoOf ? videoOf(item->data()) : nullptr;
    if (!video)
        return;
    // A name with no readable position after its two letters gives no value, and the video stays
    // where it is.
    const std::optional<double> seconds = core::ReadVideoPosition(item->objectName().mid(2));
    if (seconds)
        JumpToVideoBookmark(video, *seconds, order);
}

} // namespace quorelle::media
