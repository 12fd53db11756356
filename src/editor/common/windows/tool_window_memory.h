#pragma once

class QWidget;

namespace quorelle::editor {

// The editor's memory of its open tool windows around everything that takes over the
// screen (test mode, an outside picture editor, the language switch, packing, sound
// recording, a choice box). The flags live in section `QTB/Temp` of the settings store,
// so they also survive a restart. Only windows that have been made (registered with
// registerToolWindow) take part.

/// With true: writes each window's `WasOpen…` flag from its visibility and `ToolsSmall`
/// from the main tool window's second tool bar, then closes the windows (the page list and
/// the shape properties keep their state). With false: shows exactly the windows whose
/// flags are true and hides the others, then forgets the templates and objects flags and
/// shows the second tool bar unless `ToolsSmall` is set.
void HideOrRestoreToolWindows(bool hide);

/// Forgets the flags of the eighteen windows made at start and `ToolsSmall` (a project was
/// opened); the flags of the multi-paste, effects, objects, templates and task-template
/// windows stay.
void ForgetOpenToolWindows();

/// Brings the visible tool windows to the front in a fixed order, and last `form` when it
/// is given and visible.
void BringToolWindowsToFront(QWidget *form = nullptr);

} // namespace quorelle::editor
