#pragma once

#include <QString>

namespace quorelle::editor {

/// Starts the page's timeline `name`: its events fire at their times from now on.
void StartTimeline(const QString &name);
/// Cancels the pending events of the timeline `name`.
void StopTimeline(const QString &name);
/// Cancels the pending events of every timeline (a page is shown, the page changes).
void FreeTimelineTimers();

} // namespace quorelle::editor
