#pragma once

class QLabel;

namespace quorelle::editor {

// The editor's page-turn arrows: the back arrow `Tilbage` in the lower left corner and the
// forward arrow `Frem` in the lower right corner of the main window.

/// Paints the back arrow into the control and places it: the project's billeder/left.png
/// (when [Project] SArrows is false) scaled to the control's width with its proportions,
/// else a drawn triangle in [AB] LColor, bevelled as pressed or not. The control's height
/// follows the picture. Placed at [Arrows] Left (default 20) and Top (default the client
/// height - its height - 20).
void DrawBackArrow(QLabel *arrow, bool pressed);
/// The same for the forward arrow: billeder/right.png, [AB] RColor, placed `Left` from the
/// right edge on the back arrow's line.
void DrawForwardArrow(QLabel *arrow, bool pressed);

/// Shows or hides both arrows of the main window for the current page; nothing while
/// `BatchUpdate` is set. Older projects (with [SideskiftPile] HideAll or ShowAll) go
/// through ApplyOldArrowSettings.
void UpdatePageArrows();

/// The visibility rule of older projects; also ticks or clears the page design's
/// "show all arrows" box.
void ApplyOldArrowSettings();

} // namespace quorelle::editor
