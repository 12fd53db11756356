#pragma once

#include <QString>

namespace quorelle::editor {

/// Shows the actions of the object `name` (or "Siden" for the page, or a link section) in
/// the action editor, when it is open.
void UpdateActionEditor(const QString &name);

} // namespace quorelle::editor
