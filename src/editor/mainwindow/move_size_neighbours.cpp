#include "editor/mainwindow/move_size_neighbours.h"

#include "editor/mainwindow/object_mouse.h"

namespace quorelle::editor {

namespace {
MoveSizeNeighbourServices standIns;
MoveSizeNeighbourServices *installed = nullptr;
} // namespace

MoveSizeNeighbourServices::~MoveSizeNeighbourServices() = default;

bool MoveSizeNeighbourServices::TargetPickerVisible()
{
    return mouseNeighbours().TargetPickerVisible();
}

void MoveSizeNeighbourServices::CloseTargetPicker()
{
    mouseNeighbours().CloseTargetPicker();
}

MoveSizeNeighbourServices &moveSizeNeighbours()
{
    return installed ? *installed : standIns;
}

void setMoveSizeNeighbours(MoveSizeNeighbourServices *services)
{
    installed = services;
}

} // namespace quorelle::editor
