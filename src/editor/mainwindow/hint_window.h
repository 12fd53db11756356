#pragma once

namespace quorelle::editor {

/// Gives the program's hints (tool tips) their look: a flat, etched frame. The shadow
/// under a hint is the desktop's to draw. Installed once at start, before any window.
void InstallHintWindow();

} // namespace quorelle::editor
