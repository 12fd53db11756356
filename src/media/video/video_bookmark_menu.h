#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class QAction;
class QMenu;
class QWidget;

namespace quorelle::controls {
class TWindowsMediaPlayer2;
}

namespace quorelle::core {
class IniDocument;
}

namespace quorelle::media {

// The bookmark menu of a page video and the play-state rule for the background sound,
// shared by the editor and the Viewer.

/// The stored start position of a video (`wStartPos`), or none when it is missing or no
/// whole number.
std::optional<int> videoStartPosition(const core::IniDocument &project, const QString &video);

/// The bookmark positions of a video (`wBookmarks`) in stored order.
QList<int> videoBookmarkPositions(const core::IniDocument &project, const QString &video);

/// What the caller adds to the bookmark menu of a video.
struct VideoBookmarkMenuItems
{
    /// Items put first, after the old ones are freed (the editor's edit-mode commands).
    QList<QAction *> leading;
    /// The picture of the start-position and bookmark items.
    QIcon itemIcon;
    /// Put on every item as its data: the video the item belongs to.
    QVariant owner;
    /// Run when a start-position or bookmark item is clicked, with that item.
    std::function<void(QAction *)> jump;
    /// The picture of the start-position item; `itemIcon` when null.
    QIcon startIcon;
    /// Whether the bookmark at the current position is ticked and marked.
    bool tickCurrent = true;
    /// Positions may hold decimals with "," or "." (as the video window stores them): items
    /// are named and titled by the stored text of the entry, m:ss shows the position rounded,
    /// and an entry is left out when its text equals the stored start position's.
    bool decimalPositions = false;
};

/// Rebuilds `menu` for a video: frees its items, adds `items.leading`, then `sp<seconds>`
/// ("Startpos:  m:ss") when a start position is stored, then `wb<seconds>` for every
/// bookmark except one at the start position (its title, or "Bogmærke", then ":  m:ss"); the
/// bookmark at `currentPosition` rounded is ticked and marked " (nuværende position)".
void BuildVideoBookmarkMenu(QMenu &menu, const core::IniDocument &project, const QString &video,
                            double currentPosition, const VideoBookmarkMenuItems &items);

/// The bookmark menu of a window (`PopupMenuVideoBookmarks`), made on first use.
QMenu *VideoBookmarkMenuOf(QWidget *window);

/// A built bookmark menu opens at the mouse, with its video paused; an empty one is not
/// shown and the video plays on.
void PopUpVideoBookmarkMenu(QMenu *menu, controls::TWindowsMediaPlayer2 *video);

/// How a program jumps to a bookmark.
struct VideoJumpOrder
{
    /// Nothing when the video already stands at the position.
    bool onlyFromElsewhere = false;
    /// Play and pause (to show the frame) only a stopped or paused video, then set the
    /// position again; otherwise always play and pause.
    bool playOnlyWhenStoppedOrPaused = false;
    /// The wait, with events flowing, before the sound comes back.
    unsigned waitMs = 300;
};

/// Jumps a video to a position in seconds, muted until the wait is over; the mute setting
/// is restored only while the video still exists.
void JumpToVideoBookmark(controls::TWindowsMediaPlayer2 *video, double seconds, const VideoJumpOrder &order);

/// What the play-state rule needs of the program.
class VideoPlayStateHost
{
public:
    virtual ~VideoPlayStateHost();
    /// True while a background player exists.
    virtual bool BackgroundPlayerCreated() const = 0;
    /// True when no video of the page plays.
    virtual bool IsNoVideoPlaying() const = 0;
    /// True while the window's own media player plays; false when its mode cannot be read.
    virtual bool MainPlayerPlaying() const = 0;
    virtual void LowerBackgroundVolume() = 0;
    virtual void RestoreBackgroundVolume() = 0;
};

/// Player states the rule reacts to.
enum VideoPlayState { kVideoStopped = 1, kVideoPaused = 2, kVideoPlaying = 3, kVideoReady = 10 };

/// A page video changed its play state: playing lowers the background sound; stopped,
/// paused or ready brings it back once no video plays and the window's player is silent.
void VideoPlayStateChanged(VideoPlayStateHost &host, int newState);

} // namespace quorelle::media
