/*
 * Ties the main window's arrows, end panel, logo, page and menu actions to the commands they run.
 * InstallViewerCommands sets up one event filter and the signal connections. A press on an arrow
 * goes through the filter to arrowMouseDown, which waits at the hold gate and then runs
 * acFremExecute or acTilbageExecute; both end in turnPage. The two timers tiHoldMouseDelay and
 * tiClickDelay keep presses and page turns from overlapping.
 */
#include "viewer/viewer_commands.h"

#include "controls/many_shape.h"
#include "controls/mouse_road.h"
#include "core/ini_document.h"
#include "platform/timer.h"
#include "platform/wait.h"
#include "viewer/main_form.h"
#include "viewer/page_behaviours.h"
#include "viewer/page_change.h"
#include "viewer/page_list_form.h"
#include "viewer/viewer_mouse.h"
#include "viewer/viewer_objects.h"
#include "viewer/viewer_state.h"
#include "viewer/viewer_utilities.h"
#include "viewer/viewer_windows.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

namespace quorelle::viewer {

namespace {

TMainform *mainform()
{
    return viewerWindows().Mainform;
}

// Gives null when there is no main window, so callers test the result before they use it.
platform::Timer *timer(const char *name)
{
    TMainform *w = mainform();
    return w ? w->timer(QLatin1String(name)) : nullptr;
}

bool running(const char *name)
{
    platform::Timer *t = timer(name);
    return t && t->isActive();
}

/// The mouse road's wait: a test steps its clock through it.
void waitWithEvents(int ms)
{
    if (viewerMouseHooks().wait)
        viewerMouseHooks().wait(ms);
    else
        platform::WaitWithMessages(quint32(ms));
}

// The hook is optional; without it the cards count as still, and the waits in arrowMouseDown end
// at once.
bool memoryCardsTurning()
{
    const ViewerMouseHooks &h = viewerMouseHooks();
    return h.MemoryTimerRunning && h.MemoryTimerRunning();
}

void turnPage(bool forward)
{
    platform::Timer *delay = timer("tiClickDelay");
    // While tiClickDelay runs, further turns are dropped. The check sits here, not just in
    // arrowMouseDown, because btnBackClick comes straight to the turn.
    if (!delay || delay->isActive())
        return;
    // Started before the step, so that a second turn asked for while the page is changing already
    // finds the timer active.
    delay->start();
    if (forward)
        StepForward();
    else
        StepBack();
    // Takes off one override cursor, and only if the top one is the "What's this" shape; an
    // override of another shape stays in place.
    const QCursor *screen = QGuiApplication::overrideCursor();
    if (screen && screen->shape() == Qt::WhatsThisCursor)
        QGuiApplication::restoreOverrideCursor();
}

void arrowMouseDown(bool forward)
{
    ViewerState &state = viewerState();
    platform::Timer *hold = timer("tiHoldMouseDelay");
    // The waits below handle events, so another press can arrive while this one is still in
    // progress. The two running timers are what turn it away.
    if (!hold || state.Closing || running("tiHoldMouseDelay") || running("tiClickDelay"))
        return;
    // The window can be destroyed while a wait handles events; the guarded pointer then reads
    // null, which a plain pointer would not show.
    QPointer<TMainform> alive(mainform());
    // Every wait ends when the window closes: the hold timer is stopped, which counts as a
    // release.
    auto memoryWait = [&state] {
        while (memoryCardsTurning() && !state.Closing)
            waitWithEvents(10);
    };
    // The gate spends its waiting time through this callback, which first lets turning memory
    // cards finish. Closing is tested again after that, because the flag may have been set while
    // events were handled.
    const bool held = controls::PassHoldGate(*hold, state.HoldDelayPassed, [&](int ms) {
        memoryWait();
        if (state.Closing)
            hold->stop();
        else
            waitWithEvents(ms);
    });
    // Tested before the second memory wait and once more after it, since each wait can end with
    // the window gone or closing.
    if (!alive || state.Closing)
        return;
    memoryWait();
    // A press let go too early leaves held false and turns no page.
    if (!held || !alive || state.Closing)
        return;
    if (forward)
        acFremExecute();
    else
        acTilbageExecute();
}

void arrowMouseUp()
{
    // Stopping the timer is the signal of a release: arrowMouseDown may still be waiting further
    // down the call stack, and its gate looks at this timer.
    if (platform::Timer *hold = timer("tiHoldMouseDelay"))
        hold->stop();
}

/// The window system's events of the arrows, the end panel's buttons and the closing logo.
class CommandEvents : public QObject
{
public:
    // The form is also the QObject parent and so deletes the filter; no one else has to.
    explicit CommandEvents(TMainform &form)
        : QObject(&form)
        , m_form(form)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool forward = watched == m_form.Frem();
        const bool arrow = forward || watched == m_form.Tilbage();
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // Any mouse button works on the arrows, as the button is not looked at here. Returning
            // true keeps the press from the arrow's own handling.
            if (arrow) {
                if (forward)
                    FremMouseDown();
                else
                    TilbageMouseDown();
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (arrow) {
                if (forward)
                    FremMouseUp();
                else
                    TilbageMouseUp();
                return true;
            }
            // The logo reacts when the left button is released, and other buttons go on to the
            // normal handling.
            if (isLogo(watched) && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
                imgLogoClick();
                return true;
            }
            break;
        // Entering is only observed: the event still reaches the widget through the base class, so
        // its own hover behaviour is kept.
        case QEvent::Enter:
            if (arrow)
                FremMouseEnter(static_cast<QWidget *>(watched));
            else if (isEndPanelButton(watched))
                EndPanelButtonMouseEnter();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static bool isLogo(const QObject *watched)
    {
        return watched->objectName() == QLatin1String("imgLogo") || watched->objectName() == QLatin1String("lbVersion");
    }
    static bool isEndPanelButton(const QObject *watched)
    {
        return watched->objectName() == QLatin1String("btnStop2") || watched->objectName() == QLatin1String("btnForfra");
    }

    TMainform &m_form;
};

// Uses the form's menu action of that name if there is one, and otherwise makes one. The form is
// the connection's context, so the handler is no longer called once the form is gone.
void connectAction(TMainform &form, const char *name, void (*handler)())
{
    QAction *action = form.menuAction(QLatin1String(name));
    if (!action) {
        // Commands whose keys the page display gives: made here, with no key until then.
        action = new QAction(&form);
        action->setObjectName(QLatin1String(name));
        action->setShortcutContext(Qt::WindowShortcut);
        form.addAction(action);
    }
    QObject::connect(action, &QAction::triggered, &form, [handler] { handler(); });
}

} // namespace

// Call it once for each form: a second call would add a second filter and second connections, and
// one click would then run its command twice.
void InstallViewerCommands(TMainform &form)
{
    auto *events = new CommandEvents(form);
    for (QWidget *watched : {static_cast<QWidget *>(form.Frem()), static_cast<QWidget *>(form.Tilbage())})
        watched->installEventFilter(events);
    for (const char *name : {"imgLogo", "lbVersion"}) {
        if (QWidget *logo = form.epLogo()->findChild<QWidget *>(QLatin1String(name)))
            logo->installEventFilter(events);
    }
    // A null click means that only the event filter is attached here, as for btnForfra, which gets
    // the hover handling but no command.
    const struct
    {
        const char *name;
        void (*click)();
    } endButtons[] = {{"btnBack", btnBackClick}, {"btnForfra", nullptr}, {"btnStop2", btnStop2Click}};
    for (const auto &b : endButtons) {
        auto *button = form.pnlSlut()->findChild<QPushButton *>(QLatin1String(b.name));
        if (!button)
            continue;
        button->installEventFilter(events);
        // The function pointer is copied into the lambda because the table is a local that is gone
        // when the button is clicked.
        if (b.click)
            QObject::connect(button, &QPushButton::clicked, &form, [click = b.click] { click(); });
    }
    QObject::connect(form.btnStopTest(), &QPushButton::clicked, &form, [] { btnStopTestClick(); });
    // If the page widget is of another class, the cast gives null and no click is connected.
    if (auto *page = qobject_cast<controls::TManyShape *>(form.Siden()))
        QObject::connect(page, &controls::TManyShape::click, &form, [] { SidenClick(); });
    connectAction(form, "QuickExit", QuickExitClick);
    connectAction(form, "Sideliste1", Sideliste1Click);
    connectAction(form, "MusTast1", MusTast1Click);
    connectAction(form, "PauseSkan", PauseSkanClick);
    connectAction(form, "ManuelScan1", ManuelScan1Click);
}

void acFremExecute()
{
    turnPage(true);
}

void acTilbageExecute()
{
    turnPage(false);
}

void FremMouseDown()
{
    arrowMouseDown(true);
}

void TilbageMouseDown()
{
    arrowMouseDown(false);
}

void FremMouseUp()
{
    arrowMouseUp();
}

void TilbageMouseUp()
{
    arrowMouseUp();
}

void FremMouseEnter(QWidget *arrow)
{
    TMainform *w = mainform();
    if (!w || !arrow || !viewerState().ProjectIni.readBool(QStringLiteral("Project"), QStringLiteral("CMouse"), false))
        return;
    // The pointer goes to mid-height, a third of the way across the forward arrow or two thirds
    // across the other: for a width of 90 that is 30 or 60.
    const int across = arrow == w->Frem() ? arrow->width() / 3 : arrow->width() * 2 / 3;
    controls::MovePointerTo(arrow, QPoint(across, arrow->height() / 2));
}

void btnBackClick()
{
    if (TMainform *w = mainform())
        w->pnlSlut()->hide();
    acTilbageExecute();
}

void btnStop2Click()
{
    ClearViewerSelection();
    if (TMainform *w = mainform())
        w->QuitViewer(false, false);
}

void EndPanelButtonMouseEnter()
{
    // The program's own beep switch: the desktop's setting belongs to the user.
    setWarningBeepOn(false);
}

void SidenClick()
{
    SetViewerCursor(QStringLiteral("Default"));
    // Only the value 1 makes a click step forward; a missing key reads as 0. The cursor has been
    // set back by then in either case.
    if (viewerState().ProjectIni.readInteger(QStringLiteral("Project"), QStringLiteral("ExecuteOnMC"), 0) != 1)
        return;
    if (TMainform *w = mainform())
        w->frem1Click();
}

void QuickExitClick()
{
    TMainform *w = mainform();
    // isVisibleTo asks whether the button would show along with the window, so a hidden stop
    // button makes the quick exit do nothing.
    if (w && w->btnStopTest()->isVisibleTo(w))
        btnStopTestClick();
}

void btnStopTestClick()
{
    if (TMainform *w = mainform())
        w->QuitViewer(false, true);
}

void Sideliste1Click()
{
    TfmSideliste *pageList = viewerWindows().fmSideliste;
    if (!pageList)
        return;
    // The command is a toggle: an open list is closed, a closed one is shown and brought to the
    // front.
    if (pageList->isVisible()) {
        pageList->close();
        return;
    }
    pageList->show();
    pageList->raise();
}

void MusTast1Click()
{
    if (pageBehaviours().ShowUserSettings)
        pageBehaviours().ShowUserSettings();
}

void PauseSkanClick()
{
    ViewerScanSwitch &scan = viewerScanSwitch();
    if (!scan.state.pageScanningActive)
        return;
    // The shared scan state is changed before the hook is called, so the hook already sees the
    // pause and no scanned control.
    scan.state.paused = true;
    scan.scannedControl = nullptr;
    if (pageBehaviours().PauseScanning)
        pageBehaviours().PauseScanning();
}

void ManuelScan1Click()
{
    // A manual step is ignored while automatic scanning is on, so the two do not both move the
    // scan.
    if (viewerScanSwitch().state.autoScan)
        return;
    if (pageBehaviours().ManualScanStep)
        pageBehaviours().ManualScanStep();
}

void imgLogoClick()
{
    // Only notes the wish in the shared state; nothing is opened at the click.
    viewerState().OpenWebOnExit = true;
}

} // namespace quorelle::viewer
