#pragma once

#include <QString>

namespace quorelle::editor {

/// Starts the page's timeline `name`: its events fire at their times from now on.
void StartTimeline(const QString &name);
/// Cancels the pending events of the timeline `name`.
void StopTimeline(const QString &name);
/// Cancels the pending events of every timeline (a page is shown, the page changes).
void FreeTimelineTimers();

/// Carries out the event of the section "<timeline>_<event>" whose time has come, as the
/// run timers of the timeline window do: in edit mode, or when the event was made on
/// another page, every timeline ends instead.
void tiExecuteTimelineTimer(const QString &section);

/// The timeline the timeline window shows (the last one started or chosen); empty for none.
QString CurrentTimeline();
/// The timeline window's timeline becomes `name` (empty: none).
void setCurrentTimeline(const QString &name);
/// The timeline window forgets its timeline and the events it listed of it.
void ForgetCurrentTimeline();
/// The clock milliseconds of the latest start, time 0 of the window's play line.
quint64 TimelinePlayStart();

} // namespace quorelle::editor
