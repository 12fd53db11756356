#include "editor/events/action_editor.h"

namespace quorelle::editor {

void UpdateActionEditor(const QString &) {}

} // namespace quorelle::editor
