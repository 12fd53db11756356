#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace quorelle::editor {

/// One event of the timeline being edited, with the place of its picture on the time axis
/// (30 pixels a second).
struct TMyEvent
{
    QString Name;        ///< "E" + number, also the name of its picture
    int RealLength = -1; ///< what it plays, in pixels; -1 when it has no length
    QString EventType;   ///< the stored `EType`
    int Left = 31;
    int Width = 29;
    int Top = 30;
    /// Set by DrawEventLabels: the picture's hint and its marks.
    QString Hint;
    bool WarningMark = false;
    bool BlueCross = false;
    /// The part of a sound's picture, from this many pixels on, that another event cuts off;
    /// -1 when nothing does.
    int CutFrom = -1;
};

/// The timeline window's event list, in the order of the events' start.
const QList<TMyEvent> &TimelineEvents();
/// The end of the timeline and the width of the ruler picture, in pixels.
int TimelineEnd();
int TimelineRulerWidth();

/// Adds an event of a type to the timeline, with its section; false (after a message) when
/// there is no timeline or its sound cannot be copied into the project. `otherProject` is a
/// page-change target's other project (empty: this project). A new-video event stores the
/// video's present media length as the object's `TrackLength`.
bool AddTimelineEvent(const QString &eventType, const QString &info, const QString &timeline,
                      const QString &otherProject = QString());
/// Loads every event of the timeline (with `listOnly` only their names).
void LoadTimelineEvents(const QString &timeline, bool listOnly = false);
void LoadTimelineEvent(const QString &event, const QString &timeline, bool listOnly = false);
/// Stores the event's picture place: `Width`, `Left` (plus the time axis' scroll position)
/// and `Top`.
void SaveTimelineEventPlace(const QString &event, const QString &timeline, int scrollLeft = 0);
/// Moves an event's picture to `left` and, when given, `top` (as a drag leaves it).
void MoveTimelineEvent(const QString &event, int left, int top = -1);
/// Puts the event in its place by its `Left` and writes `Eventstr`.
void SortTimelineEvent(const QString &event, const QString &timeline);
/// Writes `[timeline] Eventstr` from the list.
void WriteTimelineEventList(const QString &timeline);
/// Removes one event; with `erase` also its section and its sound files.
void RemoveTimelineEvent(const QString &event, bool erase, const QString &timeline);
/// Removes every event; with `erase` also their sections, sounds and the timeline section.
void ClearTimelineEvents(bool erase = false, const QString &timeline = QString());
/// Works out every event's hint, warning mark, blue cross and cut-off sound; the page's
/// object and timeline names tell which targets no longer exist.
void DrawEventLabels(const QString &timeline, const QStringList &pageObjects, const QStringList &pageTimelines);
/// Raises the end of the timeline to the events' right edges and widens the ruler (at least
/// `clientWidth`).
void SizeTimelineRuler(int clientWidth = 0);

/// The row on the time axis of an event type (the `Top` of a new event's picture).
int TimelineEventRow(const QString &eventType);

} // namespace quorelle::editor
