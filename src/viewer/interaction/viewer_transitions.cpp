/*
 * Connects the page display's two transition hooks to one shared controller, which carries the
 * prepared effect from the first call to the second.
 */
#include "viewer/interaction/viewer_transitions.h"

#include "controls/page/transition_controller.h"
#include "core/play/transitions/transition_choice.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_windows.h"

namespace quorelle::viewer {

void PreparePageTransition()
{
    TMainform *w = viewerWindows().Mainform;
    if (!w)
        return;
    // Only a direct child of the window counts, so a widget of the same name deeper in a page is
    // passed over. A null result goes on to the controller as it is.
    QWidget *panel = w->findChild<QWidget *>(QStringLiteral("epTransition"), Qt::FindDirectChildrenOnly);
    // The Viewer has no edit mode, so the fade runs over the page.
    controls::pageTransitions().prepare(
        w, panel, [] { return core::readTransitionKeys(viewerState().ProjectIni, viewerState().CurrentPage); }, false);
}

void RunPageTransition()
{
    controls::pageTransitions().run();
}

void InstallViewerTransitions()
{
    pageBehaviours().PrepareTransition = [] { PreparePageTransition(); };
    pageBehaviours().RunTransition = [] { RunPageTransition(); };
}

void SkipFirstPageTransition()
{
    controls::pageTransitions().setSkipNextTransition(true);
}

} // namespace quorelle::viewer
