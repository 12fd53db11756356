#include "editor/events/timelines.h"

namespace quorelle::editor {

void StartTimeline(const QString &) {}
void StopTimeline(const QString &) {}
void FreeTimelineTimers() {}

} // namespace quorelle::editor
