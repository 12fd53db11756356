/*
 * Turns a video's stored start position and bookmarks into menu entries, carries out a jump on the
 * player, and lowers or restores the background sound as videos start and stop. The positions come
 * from the project section named after the video. A chosen entry merely calls the supplied
 * callback with its own action, so that callback has to start the jump. No state is kept here
 * between calls.
 */
#include "media/video_bookmark_menu.h"

#include "controls/windows_media_player2.h"
#include "core/ini_document.h"
#include "core/translate.h"
#include "core/video_bookmarks.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

#include "platform/wait.h"

namespace quorelle::media {

namespace {

QAction *addJumpItem(QMenu &menu, const QString &name, const QString &caption, const VideoBookmarkMenuItems &items)
{
    // Being a child of the menu, the item is deleted by the next `clear()`.
    auto *item = new QAction(items.itemIcon, caption, &menu);
    item->setObjectName(name);
    item->setData(items.owner);
    if (items.jump) {
        // Copied, since `items` may be gone when the entry is chosen.
        const auto jump = items.jump;
        QObject::connect(item, &QAction::triggered, item, [jump, item] { jump(item); });
    }
    menu.addAction(item);
    return item;
}

} // namespace

std::optional<int> videoStartPosition(const core::IniDocument &project, const QString &video)
{
    bool ok = false;
    // A missing key reads as "n/a" and fails the conversion, so it gives no start, while " 12 "
    // gives 12 and "0" is a real start.
    const int seconds = project.readString(video, QStringLiteral("wStartPos"), QStringLiteral("n/a")).trimmed().toInt(&ok);
    if (!ok || seconds < 0)
        return std::nullopt;
    return seconds;
}

QList<int> videoBookmarkPositions(const core::IniDocument &project, const QString &video)
{
    return core::ParseVideoBookmarks(project.readString(video, QStringLiteral("wBookmarks"), QString()));
}

void BuildVideoBookmarkMenu(QMenu &menu, const core::IniDocument &project, const QString &video,
                            double currentPosition, const VideoBookmarkMenuItems &items)
{
    menu.clear();
    for (QAction *item : items.leading)
        menu.addAction(item);

    const std::optional<int> start = videoStartPosition(project, video);
    if (start) {
        addJumpItem(menu, QStringLiteral("sp") + QString::number(*start),
                    QStringLiteral("Startpos:  ") + core::FormatVideoPosition(*start), items);
    }

    const int current = core::RoundVideoPosition(currentPosition);
    for (int seconds : videoBookmarkPositions(project, video)) {
        // A bookmark on the start position is already in the menu.
        if (start && seconds == *start)
            continue;
        // The bookmark's name is stored under its seconds: key "95" for 95 seconds.
        const QString key = QString::number(seconds);
        QString caption = project.readString(video, key, core::TranslateText(QStringLiteral("Bogmærke")))
            + QStringLiteral(":  ") + core::FormatVideoPosition(seconds);
        const bool ticked = seconds == current;
        if (ticked)
            caption += core::TranslateText(QStringLiteral(" (nuværende position)"));
        QAction *item = addJumpItem(menu, QStringLiteral("wb") + key, caption, items);
        item->setCheckable(ticked);
        item->setChecked(ticked);
    }
}

void JumpToVideoBookmark(controls::TWindowsMediaPlayer2 *video, int seconds, const VideoJumpOrder &order)
{
    if (!video)
        return;
    // The comparison is exact: from 95.4 a jump to 95 still happens.
    if (order.onlyFromElsewhere && video->currentPosition() == double(seconds))
        return;
    QPointer<controls::TWindowsMediaPlayer2> guard(video);
    const bool wasMuted = video->mute();
    video->setMute(true);
    video->setCurrentPosition(seconds);
    const int state = video->playState();
    // This order leaves the video paused whatever it did before. The other lets a playing video
    // run on from the new place.
    if (!order.playOnlyWhenStoppedOrPaused) {
        video->play();
        video->pause();
    } else if (state == controls::wmppsStopped || state == controls::wmppsPaused) {
        video->play();
        video->pause();
        // Set again, as the short play may have moved the position.
        video->setCurrentPosition(seconds);
    }
    platform::WaitWithMessages(order.waitMs);
    // The page may have changed during the wait and taken the video with it.
    if (guard)
        guard->setMute(wasMuted);
}

VideoPlayStateHost::~VideoPlayStateHost() = default;

void VideoPlayStateChanged(VideoPlayStateHost &host, int newState)
{
    if (newState == kVideoPlaying) {
        if (host.BackgroundPlayerCreated())
            host.LowerBackgroundVolume();
        return;
    }
    if (newState == kVideoStopped || newState == kVideoPaused || newState == kVideoReady) {
        // Pausing one of two playing videos keeps the background low.
        if (host.IsNoVideoPlaying() && host.BackgroundPlayerCreated() && !host.MainPlayerPlaying())
            host.RestoreBackgroundVolume();
    }
}

} // namespace quorelle::media
