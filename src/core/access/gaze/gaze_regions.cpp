/*
 * Searches the region list from front to back with one edge-inclusive test: where two regions
 * share an edge, a query there returns both, while the point lookup takes the one that stands
 * earlier in the list.
 */
#include "core/access/gaze/gaze_regions.h"

namespace quorelle::core::gaze {

TActivatableRegions RegionsAnsweringQuery(const TActivatableRegions &regions, const RegionBounds &query)
{
    TActivatableRegions answering;
    for (const ActivatableRegion &region : regions) {
        if (RegionAnswersQuery(region.bounds, query))
            answering.push_back(region);
    }
    return answering;
}

int FirstRegionAtPoint(const TActivatableRegions &regions, qint32 x, qint32 y)
{
    const RegionBounds point{x, y, x, y};
    const int count = int(regions.size());
    for (int i = 0; i < count; ++i) {
        if (RegionAnswersQuery(regions[size_t(i)].bounds, point))
            return i;
    }
    return -1;
}

} // namespace quorelle::core::gaze
