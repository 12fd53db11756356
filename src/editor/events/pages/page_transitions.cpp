/*
 * Connects the editor to the shared page transitions and owns the backdrop window behind the
 * editor. A page change calls PrepareTransition while the old page is still on screen and
 * RunTransition once the new one is built; both work on the same controller, which carries the
 * state between them.
 */
#include "editor/events/pages/page_transitions.h"

#include "controls/page/transition_controller.h"
#include "core/play/transitions/transition_choice.h"
#include "editor/common/main_window_services.h"
#include "editor/common/tool_window_registry.h"
#include "editor/project/project_load.h"
#include "media/windows/backdrop_frame.h"

#include <QApplication>
#include <QPointer>

namespace quorelle::editor {

void PrepareTransition()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    // The transition keys are handed over as a function, so the controller can read them for the
    // current page when it needs them.
    controls::pageTransitions().prepare(
        w->Form(), w->epTransition(), [w] { return core::readTransitionKeys(w->ProjectIni(), w->CurrentPage()); },
        w->EditMode());
}

void RunTransition()
{
    controls::pageTransitions().run();
}

void setSkipNextTransition(bool skip)
{
    controls::pageTransitions().setSkipNextTransition(skip);
}

media::TfmFrame *fmFrame()
{
    // The pointer turns null if the frame is destroyed, and the next call then makes a new one.
    static QPointer<media::TfmFrame> frame;
    if (frame) {
        keepToolWindowRegistered(QStringLiteral("TfmFrame"), frame);
        return frame;
    }
    // Widgets cannot be made without a QApplication, so callers get null here.
    if (!QApplication::instance())
        return frame;
    frame = new media::TfmFrame;
    frame->coverScreen();
    // The handlers look up the main window at each event, as the backdrop may still be there when
    // the main window is not.
    frame->setMainWindowHandlers(
        [] {
            if (MainWindowServices *w = mainWindow()) {
                // Activating brings the window to the front of input, and the focus then sends the
                // keys to the form itself.
                w->Form()->activateWindow();
                w->Form()->setFocus(Qt::OtherFocusReason);
            }
        },
        [](QKeyEvent *event) {
            if (MainWindowServices *w = mainWindow())
                w->FormKeyDown(event);
        },
        [](QKeyEvent *event) {
            if (MainWindowServices *w = mainWindow())
                w->FormKeyUp(event);
        });
    registerToolWindow(QStringLiteral("TfmFrame"), frame);
    // An opened project shows in its own window size; the backdrop of the size dialog goes.
    registerProjectPriming(ProjectPriming::Backdrop, QStringLiteral("TfmFrame"), [] {
        // The static pointer needs no capture and is null after the frame is destroyed, hence the
        // test.
        if (frame)
            frame->close();
    });
    return frame;
}

} // namespace quorelle::editor
