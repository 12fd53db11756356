#include "editor/mainwindow/move_size_neighbours.h"

namespace quorelle::editor {

namespace {
MoveSizeNeighbourServices standIns;
MoveSizeNeighbourServices *installed = nullptr;
} // namespace

MoveSizeNeighbourServices::~MoveSizeNeighbourServices() = default;

MoveSizeNeighbourServices &moveSizeNeighbours()
{
    return installed ? *installed : standIns;
}

void setMoveSizeNeighbours(MoveSizeNeighbourServices *services)
{
    installed = services;
}

} // namespace quorelle::editor
