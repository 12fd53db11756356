#pragma once

class QLabel;

namespace quorelle::editor {

// The editor's page-turn arrows: the back arrow `Tilbage` in the lower left corner and the
// forward arrow `Frem` in the lower right corner of the main window, painted, placed and
// shown by the page player's arrows over the main window's answers to them.

/// Paint and place the back and forward arrow (see media::DrawArrow).
void DrawBackArrow(QLabel *arrow, bool pressed);
void DrawForwardArrow(QLabel *arrow, bool pressed);

/// Shows or hides both arrows of the main window for the current page.
void UpdatePageArrows();

} // namespace quorelle::editor
