#pragma once

namespace quorelle::editor {

/// Makes the main window show the page alone, as a print or a screen copy takes it: the
/// tool windows, the tool button, the answer buttons, the grips, the arrows and the
/// hotspots go (true), and come back (false). With `whiteBackground` the page background
/// is hidden and the window white while prepared.
void PreparePageForPrint(bool prepare, bool whiteBackground = false);

} // namespace quorelle::editor
