#include "editor/objects/page_neighbour_services.h"

#include "editor/objects/fm_objects.h"

namespace quorelle::editor {

namespace {
PageNeighbourServices standIns;
PageNeighbourServices *installed = nullptr;
} // namespace

PageNeighbourServices::~PageNeighbourServices() = default;

void PageNeighbourServices::RefreshObjectList()
{
    editor::RefreshObjectList();
}

PageNeighbourServices &pageNeighbours()
{
    return installed ? *installed : standIns;
}

void setPageNeighbours(PageNeighbourServices *services)
{
    installed = services;
}

} // namespace quorelle::editor
