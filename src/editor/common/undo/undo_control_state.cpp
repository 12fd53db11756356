#include "editor/common/undo/undo_control_state.h"

namespace quorelle::editor {

namespace {
UndoToolWindowState standIn;
UndoToolWindowState *installed = nullptr;
} // namespace

UndoToolWindowState::~UndoToolWindowState() = default;

UndoToolWindowState &undoToolWindowState()
{
    return installed ? *installed : standIn;
}

void setUndoToolWindowState(UndoToolWindowState *state)
{
    installed = state;
}

// GAP: the page object controls have not landed yet; until they do, no control state is read.
std::optional<UndoButtonState> undoButtonState(QWidget *)
{
    return std::nullopt;
}

std::optional<UndoShapeState> undoShapeState(QWidget *)
{
    return std::nullopt;
}

std::optional<int> undoTextFieldBackColor(QWidget *)
{
    return std::nullopt;
}

std::optional<UndoPageColors> undoPageColors(QWidget *)
{
    return std::nullopt;
}

} // namespace quorelle::editor
