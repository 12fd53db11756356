#pragma once

#include "core/play/page_arrows.h"

class QLabel;
class QWidget;

namespace quorelle::viewer {

using core::DrawArrowPicture;
using core::ReadABSize;
using core::ReadLColor;
using core::ReadRColor;

/// Paint and place the arrows Tilbage and Frem (their size is set by SizeViewerArrows):
/// billeder/left.png and right.png when they exist and [Project] SArrows is false, else the
/// drawn triangle in the project's colour or, once, in the colours a starting project left
/// in the per-user mp.ini (the forward arrow deletes that file).
void DrawViewerBackArrow(QLabel *image, bool pressed);
void DrawViewerForwardArrow(QLabel *image, bool pressed);

/// Both arrows square, as wide as mp.ini's [AB] size or the project's arrow size scaled to
/// the window, at least 30 px; then drawn and placed.
void SizeViewerArrows();

using core::ArrowVisibility;
using core::DecidePageArrows;

/// Shows or hides the two arrows of the main window for CurrentPage.
void UpdatePageArrows();

} // namespace quorelle::viewer
