#include "editor/objects/page_neighbour_services.h"

namespace quorelle::editor {

namespace {
PageNeighbourServices standIns;
PageNeighbourServices *installed = nullptr;
} // namespace

PageNeighbourServices::~PageNeighbourServices() = default;

PageNeighbourServices &pageNeighbours()
{
    return installed ? *installed : standIns;
}

void setPageNeighbours(PageNeighbourServices *services)
{
    installed = services;
}

} // namespace quorelle::editor
