#pragma once

#include <QtGlobal>

#include <vector>

namespace quorelle::core::gaze {

/// Edges of a rectangle in screen pixels; Right and Bottom are Left + width and Top + height.
struct RegionBounds
{
    qint32 Left = 0;
    qint32 Top = 0;
    qint32 Right = 0;
    qint32 Bottom = 0;
};

/// A part of the screen a look can press: `id` names the control (its tag).
struct ActivatableRegion
{
    qint32 id = 0;
    RegionBounds bounds;
};

/// The regions of the window under gaze control, in the order they were added.
using TActivatableRegions = std::vector<ActivatableRegion>;

/// Whether a region answers a query: edges that only touch count.
inline bool RegionAnswersQuery(const RegionBounds &region, const RegionBounds &query)
{
    return region.Left <= query.Right && region.Top <= query.Bottom && region.Right >= query.Left
        && region.Bottom >= query.Top;
}

/// The regions answering a query rectangle, in list order.
TActivatableRegions RegionsAnsweringQuery(const TActivatableRegions &regions, const RegionBounds &query);

/// The index of the first region in list order that a gaze point answers (the point is a
/// query of its own pixel, so a point on an edge is in the region); -1 when none does.
int FirstRegionAtPoint(const TActivatableRegions &regions, qint32 x, qint32 y);

} // namespace quorelle::core::gaze
