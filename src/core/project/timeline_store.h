#pragma once

#include <QString>
#include <QStringList>

namespace quorelle::core {

class IniDocument;

/// The timeline window's time axis: 30 pixels are one second.
constexpr int kTimelinePixelsPerSecond = 30;

/// The page's timeline names ([Side<n>] `TimelineStr`, separated by blanks), in order.
QStringList PageTimelineNames(const IniDocument &project, int page);

/// A timeline's event names ([<timeline>] `Eventstr`) in the order of their start.
QStringList TimelineEventNames(const IniDocument &project, const QString &timeline);

/// The section of one event of a timeline: "<timeline>_<event>".
QString TimelineEventSection(const QString &timeline, const QString &event);

/// What an event does when it runs ([section] `EType`).
enum class TimelineEventType {
    None,
    Show,
    Hide,
    PageChange,
    Sound,
    Link,
    Close,
    Timeline,
    StopTimeline,
    StartNewVideo,
    StartVideo,
};

/// The stored word ("etShow", ...) read as a type; a missing or unknown word is `None`.
TimelineEventType timelineEventType(const QString &word);
/// The stored word of a type.
QString timelineEventTypeWord(TimelineEventType type);

/// One event as stored in its section "<timeline>_<event>".
struct TimelineEvent
{
    QString section;
    TimelineEventType type = TimelineEventType::None;
    QString typeWord;     ///< `EType` as stored ("etNone" when missing)
    QString info;         ///< `TimelineInfo`
    QString otherProject; ///< `TimelineInfo_2P`
    int activePage = -1;  ///< `ActivePage`; -1 when missing
    int left = 1;         ///< `Left` (default 1)
    int width = 0;        ///< `Width`
    int top = 0;          ///< `Top`
    int effect = 0;       ///< `Effect` (0: none)
    int effectTime = 0;   ///< `EffectTime` in milliseconds
};

/// Reads the event of a section "<timeline>_<event>"; a missing section gives an "etNone" event.
TimelineEvent ReadTimelineEventSection(const IniDocument &project, const QString &section);

/// Writes `Eventstr`: each name followed by one blank.
void WriteTimelineEventNames(IniDocument &project, const QString &timeline, const QStringList &events);
/// Writes `TimelineStr` of the page: the names separated by single blanks.
void WritePageTimelineNames(IniDocument &project, int page, const QStringList &timelines);

/// A video object's length in whole seconds ([object] `TrackLength`, 0 when missing).
int VideoTrackLength(const IniDocument &project, const QString &object);

/// A timeline name typed by the author made storable: a first letter a-z becomes upper case,
/// every character other than 0-9, A-Z, a-z and "_" becomes "_", and a leading digit gets a
/// "_" before it.
QString CleanTimelineName(const QString &name);

/// True when a timeline or event name read from a file is safe to name a file with (no
/// path separators, no "..", only the characters a cleaned name has).
bool IsStorableTimelineName(const QString &name);

/// The run interval of an event at `left` pixels: round(left × 1000 / 30) milliseconds,
/// 0 for 0 or less (never runs), bounded to what a timer can hold.
int TimelineInterval(int left);

} // namespace quorelle::core
