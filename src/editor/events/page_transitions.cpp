/*
 * Keeps one flag, shared by the whole program, that is set ahead of a transition and cleared by
 * RunTransition.
 */
#include "editor/events/page_transitions.h"

namespace quorelle::editor {

namespace {
bool skipNext = false;
}

void PrepareTransition()
{
}

void RunTransition()
{
    skipNext = false;
}

bool SkipNextTransition()
{
    return skipNext;
}

void setSkipNextTransition(bool skip)
{
    skipNext = skip;
}

} // namespace quorelle::editor
