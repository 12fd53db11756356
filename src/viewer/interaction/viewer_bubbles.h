#pragma once

#include <QString>

namespace quorelle::viewer {

/// Gives the page display the Viewer's speech bubbles and text labels
/// (`LoadTextLabelBox`, `DrawCopyBackgroundBubbles`).
void InstallViewerBubbles();

/// Draws the bubble or label of the picture object `name` from tekster/NAME.txt and its
/// label keys, and gives the control the picture at its size. A background-copying label
/// copies the page beneath it, or stays transparent with `keepBackground` (while it is
/// dragged). Nothing without the text file. False when the object is not on the page or
/// the program closes.
bool LoadTextLabelBox(const QString &name, bool keepBackground);

/// Draws again every background-copying label of the page, since the page behind it may
/// have changed; a label that cannot be drawn ends the pass.
void RedrawCopiedBubbles();

} // namespace quorelle::viewer
