/*
 * Keeps the one shared window record, constructed on the first call.
 */
#include "viewer/base/viewer_windows.h"

namespace quorelle::viewer {

ViewerWindows &viewerWindows()
{
    static ViewerWindows windows;
    return windows;
}

} // namespace quorelle::viewer
