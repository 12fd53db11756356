/*
 * Fills a video's bookmark menu from the project's stored positions, jumps the player to a chosen
 * one and adjusts the background sound to the video's play state. A listed position becomes an
 * action that carries its video and calls the caller's jump function. Positions are read as whole
 * seconds or, on request, as decimal text, and the two ways differ in how they match the start
 * position and in whether the current one is ticked. A window's menu is kept and found again by
 * its object name, so changed bookmarks show only after a rebuild.
 */
#include "media/video/video_bookmark_menu.h"

#include "controls/objects/windows_media_player2.h"
#include "core/play/video_bookmarks.h"
#include "core/project/ini_document.h"
#include "core/text/translate.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QPointer>

#include "platform/wait.h"

namespace quorelle::media {

namespace {

// The jump function is copied into the connection, so the action works after `items` is gone; with
// the action as context the connection ends with it.
QAction *addJumpItem(QMenu &menu, const QString &name, const QString &caption, const VideoBookmarkMenuItems &items,
                     const QIcon &icon)
{
    auto *item = new QAction(icon, caption, &menu);
    item->setObjectName(name);
    item->setData(items.owner);
    if (items.jump) {
        const auto jump = items.jump;
        QObject::connect(item, &QAction::triggered, item, [jump, item] { jump(item); });
    }
    menu.addAction(item);
    return item;
}

QString bookmarkTitle(const core::IniDocument &project, const QString &video, const QString &key)
{
    return project.readString(video, key, core::TranslateText(QStringLiteral("Bogmærke")));
}

// Matching is by text, not value: a start of 12.5 hides the bookmark 12.5 but not 12,5.
void addDecimalItems(QMenu &menu, const core::IniDocument &project, const QString &video,
                     const VideoBookmarkMenuItems &items, const QIcon &startIcon)
{
    const QString startText = project.readString(video, QStringLiteral("wStartPos"), QStringLiteral("n/a")).trimmed();
    if (const std::optional<double> start = core::ReadVideoPosition(startText)) {
        addJumpItem(menu, QStringLiteral("sp") + startText,
                    QStringLiteral("Startpos:  ") + core::FormatVideoPosition(core::RoundVideoPosition(*start)), items,
                    startIcon);
    }
    const QString stored = project.readString(video, QStringLiteral("wBookmarks"), QString());
    for (const core::VideoBookmark &entry : core::ParseDecimalVideoBookmarks(stored)) {
        if (entry.text == startText)
            continue;
        addJumpItem(menu, QStringLiteral("wb") + entry.text,
                    bookmarkTitle(project, video, entry.text) + QStringLiteral(":  ")
                        + core::FormatVideoPosition(core::RoundVideoPosition(entry.seconds)),
                    items, items.itemIcon);
    }
}

} // namespace

QMenu *VideoBookmarkMenuOf(QWidget *window)
{
    if (!window)
        return nullptr;
    const QString name = QStringLiteral("PopupMenuVideoBookmarks");
    // Only direct children are searched, so a menu of the same name deeper in the window is not
    // taken for this one.
    if (auto *menu = window->findChild<QMenu *>(name, Qt::FindDirectChildrenOnly))
        return menu;
    auto *menu = new QMenu(window);
    menu->setObjectName(name);
    return menu;
}

void PopUpVideoBookmarkMenu(QMenu *menu, controls::TWindowsMediaPlayer2 *video)
{
    if (!menu || !video || menu->actions().isEmpty())
        return;
    video->pause();
    menu->popup(QCursor::pos());
}

// The default n/a fails toInt() just as 12.5 does, so a missing entry and a decimal one both give
// none; so does a negative number.
std::optional<int> videoStartPosition(const core::IniDocument &project, const QString &video)
{
    bool ok = false;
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
    // QMenu::clear() deletes the actions the menu owns, so a `leading` action kept from the last
    // build needs another owner.
    menu.clear();
    for (QAction *item : items.leading)
        menu.addAction(item);

    const QIcon startIcon = items.startIcon.isNull() ? items.itemIcon : items.startIcon;
    if (items.decimalPositions) {
        addDecimalItems(menu, project, video, items, startIcon);
        return;
    }

    const std::optional<int> start = videoStartPosition(project, video);
    if (start) {
        addJumpItem(menu, QStringLiteral("sp") + QString::number(*start),
                    QStringLiteral("Startpos:  ") + core::FormatVideoPosition(*start), items, startIcon);
    }

    const int current = core::RoundVideoPosition(currentPosition);
    for (int seconds : videoBookmarkPositions(project, video)) {
        // The start position has its own item, which is never ticked: when the video stands there,
        // no position is marked.
        if (start && seconds == *start)
            continue;
        const QString key = QString::number(seconds);
        QString caption = bookmarkTitle(project, video, key) + QStringLiteral(":  ") + core::FormatVideoPosition(seconds);
        const bool ticked = items.tickCurrent && seconds == current;
        if (ticked)
            caption += core::TranslateText(QStringLiteral(" (nuværende position)"));
        QAction *item = addJumpItem(menu, QStringLiteral("wb") + key, caption, items, items.itemIcon);
        item->setCheckable(ticked);
        item->setChecked(ticked);
    }
}

void JumpToVideoBookmark(controls::TWindowsMediaPlayer2 *video, double seconds, const VideoJumpOrder &order)
{
    if (!video)
        return;
    if (order.onlyFromElsewhere && video->currentPosition() == seconds)
        return;
    QPointer<controls::TWindowsMediaPlayer2> guard(video);
    // Read before the mute below, or the wait would end by restoring that mute.
    const bool wasMuted = video->mute();
    video->setMute(true);
    video->setCurrentPosition(seconds);
    const int state = video->playState();
    // A playing video ends up paused on this road; on the other it plays on.
    if (!order.playOnlyWhenStoppedOrPaused) {
        video->play();
        video->pause();
    } else if (state == controls::wmppsStopped || state == controls::wmppsPaused) {
        video->play();
        video->pause();
        // Playing may have moved on before the pause, so the position is set again.
        video->setCurrentPosition(seconds);
    }
    platform::WaitWithMessages(order.waitMs);
    // The page may have changed during the wait and taken the video with it.
    if (guard)
        guard->setMute(wasMuted);
}

VideoPlayStateHost::~VideoPlayStateHost() = default;

// With two videos, pausing one while the other plays leaves the sound lowered, as
// IsNoVideoPlaying() is then false. States outside the four named ones change nothing.
void VideoPlayStateChanged(VideoPlayStateHost &host, int newState)
{
    if (newState == kVideoPlaying) {
        if (host.BackgroundPlayerCreated())
            host.LowerBackgroundVolume();
        return;
    }
    if (newState == kVideoStopped || newState == kVideoPaused || newState == kVideoReady) {
        if (host.IsNoVideoPlaying() && host.BackgroundPlayerCreated() && !host.MainPlayerPlaying())
            host.RestoreBackgroundVolume();
    }
}

} // namespace quorelle::media
