/*
 * Keeps one program-wide step value; the setter stores any int unchanged.
 */
#include "editor/common/move_step.h"

namespace quorelle::editor {

namespace {

int moveStep = 1;

} // namespace

int MoveStep()
{
    return moveStep;
}

void setMoveStep(int step)
{
    moveStep = step;
}

} // namespace quorelle::editor
