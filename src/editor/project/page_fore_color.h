#pragma once

#include "core/base/windows_color.h"

namespace quorelle::editor {

/// The editor's page colour where neither the page nor the standard page has one.
constexpr core::WinColor kEditorPageColor = 0xC08000;

/// The current page's colour as the page design paints it (a Windows RGB value).
int PageForeColor();

} // namespace quorelle::editor
