/*
 * Turns a control's logical place within a window into edges in physical pixels, the form the
 * region queries work on. GazeParentOffset supplies the offset that GazeRegionRect adds in, and
 * GazeRegionHasArea tests the bounds that come out.
 */
#include "core/access/gaze/gaze_region_rect.h"

#include <cmath>

namespace quorelle::core::gaze {

namespace {

qint32 gazeRounded(double value)
{
    return qint32(std::lround(value));
}

} // namespace

RegionBounds GazeRegionRect(const GazeWindowGeometry &window, const QRect &control, const QPoint &parentOffset,
                            double scale)
{
    const double s = std::isfinite(scale) && scale > 0 ? scale : 1.0;
    // Integer division truncates toward zero, as the frame width is meant to.
    const int b = (window.frame.width() - window.client.width()) / 2;
    const int caption = window.frame.height() - window.client.height() - b;
    // A frame of 816 × 639 around a client area of 800 × 600 gives b = 8 and caption = 31.
    const qint32 x = gazeRounded(s * (window.frame.left() + control.left() + b + parentOffset.x()));
    const qint32 y = gazeRounded(s * (window.frame.top() + control.top() + caption + parentOffset.y()));
    // Sizes are rounded apart from the place, so equal controls get equal sizes wherever they lie.
    const qint32 w = gazeRounded(s * control.width());
    const qint32 h = gazeRounded(s * control.height());
    return RegionBounds{x, y, x + w, y + h};
}

QPoint GazeParentOffset(const QList<QPoint> &panelPlaces)
{
    QPoint offset;
    for (const QPoint &place : panelPlaces)
        offset += place;
    return offset;
}

bool GazeRegionHasArea(const RegionBounds &bounds)
{
    return bounds.Right > bounds.Left && bounds.Bottom > bounds.Top;
}

} // namespace quorelle::core::gaze
