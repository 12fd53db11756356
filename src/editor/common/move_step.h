#pragma once

namespace quorelle::editor {

/// The step in pixels of the move commands and of the size commands of buttons, text
/// fields, shapes and hotspots: 1 at start, 10 or 30 as the align and tool windows set it.
int MoveStep();
void setMoveStep(int step);

} // namespace quorelle::editor
