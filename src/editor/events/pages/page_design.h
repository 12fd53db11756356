#pragma once

namespace quorelle::editor {

/// Paints the current page's background from its design keys (page over `StandardSiden`)
/// and sets the cursor mode; reads only. While the end panel shows, its colours stay.
void ApplyPageDesign();

} // namespace quorelle::editor
