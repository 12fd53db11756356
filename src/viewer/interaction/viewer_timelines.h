#pragma once

#include <QString>

namespace quorelle::core {
class TimelineRunner;
}

namespace quorelle::viewer {

/// Gives the page display the Viewer's timelines (`StartTimeline`, `StopTimeline`,
/// `StopAllTimelines`), run by the runner the editor shares.
void InstallViewerTimelines();

/// Starts the timeline `name` of the open project with the next run counter. A name that
/// could not have been stored by the editor starts nothing.
void StartViewerTimeline(const QString &name);
/// Cancels every pending event of every run of the timeline `name`.
void StopTimeline(const QString &name);
/// Cancels every pending event (a page change).
void StopAllTimelines();

/// What the hidden timeline window does when the time of the event in the section
/// "<timeline>_<event>" has come: the handler of every event timer.
void tiExecuteTimelineTimer(const QString &section);

/// The Viewer's one timeline runner: its pending timers are those of the timeline window.
core::TimelineRunner &ViewerTimelineRunner();

} // namespace quorelle::viewer
