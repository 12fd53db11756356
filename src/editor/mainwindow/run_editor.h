#pragma once

namespace quorelle::editor {

/// The editor program: the single-instance guard, the title, the windows in their order,
/// the main window shown, then the message loop until the shutdown ends it. Needs the
/// application object; returns the exit code.
int RunEditor();

/// Makes the editor's windows after the main window, in the program's order (each once).
void CreateEditorWindows();

} // namespace quorelle::editor
