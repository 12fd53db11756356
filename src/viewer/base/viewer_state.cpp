/*
 * Owns the single state object, built on first use; a reset assigns over it, so references stay
 * valid.
 */
#include "viewer/base/viewer_state.h"

namespace quorelle::viewer {

ViewerState &viewerState()
{
    static ViewerState state;
    return state;
}

void resetViewerState()
{
    viewerState() = ViewerState();
}

} // namespace quorelle::viewer
