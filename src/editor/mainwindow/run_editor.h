#pragma once

namespace quorelle::editor {

/// The editor program: the single-instance guard, the title, the windows in their order,
/// the main window shown, then the message loop until the shutdown ends it. Needs the
/// application object; returns the exit code.
int RunEditor();

} // namespace quorelle::editor
