#pragma once

#include "viewer/app/viewer_startup.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/page_engine.h"
#include "viewer/base/viewer_state.h"
#include "viewer/interaction/viewer_mouse.h"
#include "viewer/pages/page_display.h"

namespace quorelle::test {

/// Ends a Viewer a test started beside the editor on the same project, and puts back every
/// global of the Viewer it set, so that the next test starts from the Viewer's own defaults.
inline void EndViewerBesideEditor()
{
    viewer::viewerMouseHooks() = viewer::ViewerMouseHooks();
    viewer::FreeViewerWindows();
    viewer::pageBehaviours() = viewer::PageBehaviours();
    viewer::PageDisplayTiming() = {};
    viewer::RemoteProject().clear();
    viewer::resetViewerState();
}

} // namespace quorelle::test
