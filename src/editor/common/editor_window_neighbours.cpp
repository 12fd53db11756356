#include "editor/common/editor_window_neighbours.h"

namespace quorelle::editor {

namespace {

EditorWindowNeighbours *&installed()
{
    static EditorWindowNeighbours *neighbours = nullptr;
    return neighbours;
}

} // namespace

VideoWindowAccess::~VideoWindowAccess() = default;
EditorWindowNeighbours::~EditorWindowNeighbours() = default;

EditorWindowNeighbours &editorWindowNeighbours()
{
    static EditorWindowNeighbours standIns;
    return installed() ? *installed() : standIns;
}

void setEditorWindowNeighbours(EditorWindowNeighbours *neighbours)
{
    installed() = neighbours;
}

} // namespace quorelle::editor
