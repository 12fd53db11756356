#pragma once

#include <QString>

namespace quorelle::viewer {

/// Gives the page display the Viewer's timelines (`StartTimeline`, `StopTimeline`,
/// `StopAllTimelines`), run by the runner the editor shares.
void InstallViewerTimelines();

/// Carries out the event of the section "<timeline>_<event>" whose time has come.
void ExecuteViewerTimelineEvent(const QString &section);

} // namespace quorelle::viewer
