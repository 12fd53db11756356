#pragma once

#include "core/access/gaze/gaze_regions.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <QList>

namespace quorelle::core::gaze {

/// Where a window lies and how large it is with and without its frame, in the window
/// system's own (logical) pixels.
struct GazeWindowGeometry
{
    /// The window's outer place and size, frame included.
    QRect frame;
    /// The size of its client area.
    QSize client;
};

/// The screen rectangle of a control, in physical pixels, for the gaze engine.
///
/// `control` is the control's place and size within its parent; `parentOffset` is where that
/// parent lies within the window's client area ((0, 0) when the parent is the window).
/// B = half of what the window is wider than its client area, toward zero; the caption is
/// what the frame adds in height beyond the bottom border B. Every number is multiplied by
/// the window screen's device pixel ratio `scale` and taken to the nearest integer; a scale
/// that is not a positive finite number counts as 1.
RegionBounds GazeRegionRect(const GazeWindowGeometry &window, const QRect &control, const QPoint &parentOffset,
                            double scale);

/// The offset of a control's parent within the window: the sum of the places of the panels
/// that lie between the control and the window, innermost first (none: the parent is the
/// window). The video-service window's keyboard keys and colour buttons lie two panels deep,
/// and both panels' places count.
QPoint GazeParentOffset(const QList<QPoint> &panelPlaces);

/// True when a region of these bounds can be looked at: it has a width and a height.
bool GazeRegionHasArea(const RegionBounds &bounds);

} // namespace quorelle::core::gaze
