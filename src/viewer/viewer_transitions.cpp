/*
 * Hands the Viewer's page changes to the shared transition controller. Preparing gives it the
 * window, the panel and a way to read the page's keys; running starts the effect. The page display
 * calls both through its hooks.
 */
#include "viewer/viewer_transitions.h"

#include "controls/transition_controller.h"
#include "core/transitions/transition_choice.h"
#include "viewer/main_form.h"
#include "viewer/page_behaviours.h"
#include "viewer/viewer_state.h"
#include "viewer/viewer_windows.h"

namespace quorelle::viewer {

void PreparePageTransition()
{
    TMainform *w = viewerWindows().Mainform;
    if (!w)
        return;
    // Only direct children are searched, so a widget of the same name deeper in a page is not
    // taken.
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
