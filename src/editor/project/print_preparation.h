#pragma once

namespace quorelle::editor {

/// Makes the main window show the page alone, as a print or a screen copy takes it: the
/// tool windows, the tool button, the answer buttons, the grips, the arrows and the
/// hotspots go (true), and come back (false). With `whiteBackground` the page background
/// is hidden and the window white while prepared.
void PreparePageForPrint(bool prepare, bool whiteBackground = false);

/// While prepared, after another page was shown: hides again what that page brought back
/// (tool button, answer buttons, grips, arrows, hotspots and, with `whiteBackground`, the
/// page background). The answer buttons come back as the new page shows them.
void KeepPagePreparedForPrint(bool whiteBackground);

/// Hides (true) or shows (false) every hotspot of the page: outlines that belong to the
/// editor and not on paper. Shapes stay.
void HideHotspots(bool hide);

} // namespace quorelle::editor
