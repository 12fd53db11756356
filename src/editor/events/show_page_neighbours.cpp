#include "editor/events/show_page_neighbours.h"

namespace quorelle::editor {

namespace {
ShowPageNeighbours standIns;
ShowPageNeighbours *installed = nullptr;
} // namespace

ShowPageNeighbours::~ShowPageNeighbours() = default;

ShowPageNeighbours &showPageNeighbours()
{
    return installed ? *installed : standIns;
}

void setShowPageNeighbours(ShowPageNeighbours *neighbours)
{
    installed = neighbours;
}

} // namespace quorelle::editor
