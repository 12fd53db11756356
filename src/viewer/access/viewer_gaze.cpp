/*
 * Connects gaze input to the main window along two routes. On the first, the engine takes samples
 * from the source named in the settings, and TEyeXHost turns its reports into GazeMessage events
 * for the bound window. On the second, a gaze-control library gets a list of controls and answers
 * through a callback whose work is queued to the GUI thread. StartViewerGazeControl() sets up both
 * routes and ReleaseViewerGazeControl() takes them down. MpaciReady tells whether the library
 * route is in use, and the record in viewerGaze() holds the state they share.
 */
#include "viewer/access/viewer_gaze.h"

#include "controls/objects/rich_edit_with_links.h"
#include "controls/page/gaze_press.h"
#include "core/access/gaze/control_entries.h"
#include "core/access/gaze/gaze_engine.h"
#include "core/project/settings_store.h"
#include "media/windows/backdrop_frame.h"
#include "platform/crash_handler.h"
#include "viewer/access/pointer_gaze_source.h"
#include "viewer/access/viewer_gaze_targets.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_windows.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QScreen>

#include <mutex>

namespace quorelle::viewer {

namespace {

const QString kSection = QStringLiteral("QTB");

// The GUI-thread object through which the library's callback reaches the main window. The
// callback may come on any thread at any time, also while the gaze control is released, so
// the pointer is read and changed under a lock.
std::mutex g_callbackMutex;
// Set from StartViewerGazeControl() until ReleaseViewerGazeControl(); deleting it also drops the
// calls still queued on it.
QObject *g_callbackContext = nullptr;

// Work that comes while there is no context is dropped. It is queued and not run here, so the lock
// is held only for the posting, and the work may itself release the gaze control, which takes the
// same lock.
void onGuiThread(std::function<void()> work)
{
    std::lock_guard<std::mutex> lock(g_callbackMutex);
    if (g_callbackContext)
        QMetaObject::invokeMethod(g_callbackContext, std::move(work), Qt::QueuedConnection);
}

void postToMainWindow(quint32 message, qint32 wParam)
{
    onGuiThread([message, wParam] {
        // Read when the queued call runs, so viewerWindows() is not touched from the callback's
        // thread. The event queue then owns the message.
        if (TMainform *main = viewerWindows().Mainform)
            QCoreApplication::postEvent(main, new GazeMessage(message, wParam));
    });
}

/// The main window's own gaze messages: the library's activation and its focus requests.
class MainWindowGazeFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != GazeMessage::eventType())
            return false;
        auto *window = qobject_cast<QWidget *>(watched);
        const auto *message = static_cast<GazeMessage *>(event);
        switch (message->message()) {
        case kGazeStatusMessage:
            // Here wParam is the index of the activated control in the list sent to the library.
            MpaciActivationMessage(message->wParam());
            return true;
        case kGazeSetFocusMessage:
            if (window) {
                window->activateWindow();
                window->setFocus();
            }
            return true;
        case kGazeKillFocusMessage:
            if (window)
                window->clearFocus();
            return true;
        // Gaze messages with other numbers go on to the watched window.
        default:
            return false;
        }
    }
};

std::unique_ptr<core::gaze::GazeSource> sourceFromSettings()
{
    const core::SettingsStore &settings = core::SettingsIni();
    const QString kind = settings.readString(kSection, QStringLiteral("GazeSource"), QStringLiteral("none"));
    // When pointerPosition holds no function, the source falls back to the real pointer.
    if (kind == QLatin1String("pointer"))
        return std::make_unique<PointerGazeSource>(viewerGaze().pointerPosition);
    if (kind == QLatin1String("library")) {
        const QString path = settings.readString(kSection, QStringLiteral("GazeSourceLibrary"), QString());
        return std::make_unique<core::gaze::LibraryGazeSource>(path);
    }
    // "none" and any other text: no samples.
    return nullptr;
}

} // namespace

// ---- GazeMessage ----

QEvent::Type GazeMessage::eventType()
{
    // Registered once and kept, because each registerEventType() call hands out a new number,
    // while sender and receiver must agree on one.
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

// ---- TEyeXHost ----

namespace {

/// Watches the program's windows for what changes the places where they cover each other.
class CoveringWindowWatcher : public QObject
{
public:
    explicit CoveringWindowWatcher(std::function<void()> changed) : m_changed(std::move(changed)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            // Child widgets send the same events, but only a top-level window can newly cover
            // another.
            if (watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
                m_changed();
            break;
        default:
            break;
        }
        // The event is only observed and goes on to its receiver.
        return false;
    }

private:
    std::function<void()> m_changed;
};

/// Whether the top-level `window` lies over `bound`, where a look at it must not reach
/// `bound`'s regions.
bool coversBoundWindow(QWidget *window, const QWidget *bound)
{
    // A window that holds the bound one inside it does not cover it, and neither does one that is
    // hidden or minimised.
    if (window == bound || !window->isVisible() || window->isMinimized() || window->isAncestorOf(bound))
        return false;
    // The page lies under every other window of the Viewer, and the backdrop under the page.
    if (window == viewerWindows().Mainform || qobject_cast<media::TfmFrame *>(window))
        return false;
    // Tooltips and windows that let the mouse through do not block the regions beneath them.
    const Qt::WindowFlags flags = window->windowFlags();
    if (flags.testFlag(Qt::WindowTransparentForInput) || window->windowType() == Qt::ToolTip
        || window->testAttribute(Qt::WA_TransparentForMouseEvents))
        return false;
    return true;
}

/// A window's frame on the screen in the physical pixels of the gaze samples.
core::gaze::RegionBounds physicalFrame(const QWidget *window)
{
    const QScreen *screen = window->screen();
    const double scale = screen ? screen->devicePixelRatio() : 1.0;
    const QRect frame = window->frameGeometry();
    // The far edges are computed from left + width and top + height, since QRect::right() lies one
    // short of that. A frame at 100 that is 200 wide gives 150 and 450 at scale 1.5.
    return {qint32(qRound(frame.left() * scale)), qint32(qRound(frame.top() * scale)),
            qint32(qRound((frame.left() + frame.width()) * scale)),
            qint32(qRound((frame.top() + frame.height()) * scale))};
}

} // namespace

TEyeXHost::TEyeXHost()
    : m_guiContext(std::make_unique<QObject>())
    , m_engine(std::make_unique<core::gaze::GazeEngine>())
{
    // The engine has a thread of its own, so its handlers touch no window: each ends in post(),
    // which moves the report to the GUI thread.
    core::gaze::GazeEngine::Handlers handlers;
    handlers.connectionStateChanged = [this](int state) { ConnectionStateHandler(state); };
    handlers.focusChanged = [this](qint32 id) { FocusHandler(id); };
    handlers.activated = [this](qint32 id) { ActivationHandler(id); };
    handlers.dwellProgress = [this](int permille) { DwellHandler(permille); };
    m_engine->setHandlers(std::move(handlers));
    if (QCoreApplication *app = QCoreApplication::instance()) {
        // One refresh for a burst of window changes, made once they are over.
        m_windowWatcher = std::make_unique<CoveringWindowWatcher>([this] {
            if (m_coverRefreshQueued)
                return;
            m_coverRefreshQueued = true;
            QMetaObject::invokeMethod(
                m_guiContext.get(),
                [this] {
                    // Cleared before the refresh, so a window change during it can queue another.
                    m_coverRefreshQueued = false;
                    RefreshCoveredAreas();
                },
                Qt::QueuedConnection);
        });
        // A filter on the application object also sees the events of windows created later.
        app->installEventFilter(m_windowWatcher.get());
    }
}

TEyeXHost::~TEyeXHost()
{
    // The watcher goes first, because its callback queues calls on m_guiContext; its deletion also
    // takes it off the application.
    m_windowWatcher.reset();
    // The engine's thread ends first, so no handler posts through a context that is gone.
    m_engine.reset();
    // Calls still queued on the context go with it, so none runs on a host that no longer exists.
    m_guiContext.reset();
}

void TEyeXHost::RefreshCoveredAreas()
{
    std::vector<core::gaze::RegionBounds> areas;
    // With no window bound the list stays empty, which clears the areas set before.
    if (m_wnd) {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (coversBoundWindow(window, m_wnd))
                areas.push_back(physicalFrame(window));
        }
    }
    m_engine->setCoveredAreas(areas);
}

void TEyeXHost::Init(QWidget *Wnd, quint32 statusChangedMessage, quint32 focusedRegionChangedMessage,
                     quint32 regionActivatedMessage)
{
    // The window and the message numbers must be in place before a state is reported, because
    // post() and the handlers read them.
    m_wnd = Wnd;
    m_statusMessage = statusChangedMessage;
    m_focusMessage = focusedRegionChangedMessage;
    m_activationMessage = regionActivatedMessage;
    // The window learns the present state at once and need not wait for a change; without a source
    // it is told 0, the same as for a lost connection.
    if (m_engine->hasSource())
        m_engine->reportConnectionState();
    else
        post(m_statusMessage, 0);
}

void TEyeXHost::SetActivatableRegions(const core::gaze::TActivatableRegions &newregions)
{
    // Covers are measured before the new regions go in, so a window opened since the last refresh
    // already counts.
    RefreshCoveredAreas();
    m_engine->setRegions(newregions);
}

core::gaze::TActivatableRegions TEyeXHost::RegionQuery(const QWidget *window, const core::gaze::RegionBounds &query) const
{
    // The engine holds regions for the bound window only, so a query for another window gets an
    // empty answer.
    if (!window || window != m_wnd)
        return {};
    return m_engine->answerQuery(query);
}

void TEyeXHost::ConnectionStateHandler(int state)
{
    // The window sees only 1 or 0. A state outside GazeConnected and 2 to 5 posts nothing, so the
    // last status stands.
    if (state == core::gaze::GazeConnected)
        post(m_statusMessage, 1);
    else if (state >= 2 && state <= 5)
        post(m_statusMessage, 0);
}

void TEyeXHost::FocusHandler(qint32 regionId)
{
    post(m_focusMessage, regionId);
}

void TEyeXHost::ActivationHandler(qint32 regionId)
{
    post(m_activationMessage, regionId);
}

void TEyeXHost::DwellHandler(int permille)
{
    // Uses a fixed message number, unlike the other three reports, whose numbers come from Init().
    post(kGazeDwellMessage, permille);
}

// The number and value are fixed when the report is made, but the window is read only when the
// queued call runs. A report still waiting while Init() binds another window therefore goes to the
// new one, and with no window bound it is dropped.
void TEyeXHost::post(quint32 message, qint32 wParam)
{
    // Any thread: the window is looked up on the GUI thread, where it lives.
    QMetaObject::invokeMethod(
        m_guiContext.get(),
        [this, message, wParam] {
            if (m_wnd)
                QCoreApplication::postEvent(m_wnd, new GazeMessage(message, wParam));
        },
        Qt::QueuedConnection);
}

// ---- The main window's gaze ----

ViewerGaze &viewerGaze()
{
    static ViewerGaze gaze;
    return gaze;
}

quint32 GazeWindowHandle(QWidget *window)
{
    // Wayland has no window ids that are valid outside the program, so 0 is given there, as for a
    // null window.
    if (!window || QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return 0;
    // winId() gives the widget a native window if it had none yet.
    return quint32(window->winId());
}

int GazeDwellSetting()
{
    // The result stays within 200 to 5000 ms: a setting of 50 gives 200, and 9000 gives 5000.
    return qBound(200, core::SettingsIni().readInteger(kSection, QStringLiteral("GazeDwellMs"), 1000), 5000);
}

void ApplyGazeSettings()
{
    ViewerGaze &gaze = viewerGaze();
    // Before a host exists there is nothing to set; StartViewerGazeControl() calls this again once
    // it has made one.
    if (!gaze.EyeXHost)
        return;
    core::gaze::GazeEngine &engine = gaze.EyeXHost->engine();
    engine.setDwellMs(GazeDwellSetting());
    // Asked before start(), which puts the new source, or none, in place of the old.
    const bool looked = engine.hasSource();
    engine.start(sourceFromSettings());
    // The look of the source before is gone, and with it what it showed.
    if (looked) {
        // These go through the same queue as the engine's reports, so they arrive after those
        // already waiting and have the last word on the old look.
        gaze.EyeXHost->FocusHandler(-1);
        gaze.EyeXHost->DwellHandler(-1);
    }
}

namespace {

/// The library of the settings loaded and initialised; `MpaciReady` when it answered ready.
void loadGazeControlLibrary()
{
    ViewerState &state = viewerState();
    const QString library = core::SettingsIni().readString(kSection, QStringLiteral("GazeControlLibrary"), QString());
    // MPACI_Initialize() is reached only when the library has loaded. With no library, or one that
    // does not load, MpaciReady is left untouched, so the callers set it to false beforehand.
    if (!library.isEmpty() && platform::LoadMpaciLibrary(library))
        state.MpaciReady = platform::MPACI_Initialize() == 1;
    // A gaze user cannot answer a crash report; it is passed over as during the closing.
    if (state.MpaciReady)
        platform::setCrashReportsClosing(true);
}

} // namespace

void ApplyGazeControlLibrary()
{
    ViewerGaze &gaze = viewerGaze();
    if (!gaze.EyeXHost)
        return;
    ViewerState &state = viewerState();
    // The library must be ended while it is still loaded, and only if it answered ready before.
    if (state.MpaciReady)
        platform::MPACI_Terminate();
    platform::FreeMpaciLibrary();
    state.MpaciReady = false;
    // The control list was made for the old library and is dropped, but the handle belongs to the
    // window, which stays, so it is carried over.
    const quint32 handle = gaze.RecOfTobiiControls.Handle;
    gaze.RecOfTobiiControls = TTobiiControlRecord();
    gaze.RecOfTobiiControls.Handle = handle;
    gaze.ActivatableRegions.clear();
    gaze.EyeXHost->SetActivatableRegions({});
    loadGazeControlLibrary();
    // Both the control list and the regions were emptied above, so the page has to register its
    // controls again for whichever route is now in use.
    if (pageBehaviours().RegisterGazeRegions && !GazeControlDisabled())
        pageBehaviours().RegisterGazeRegions();
}

void StartViewerGazeControl(TMainform &window)
{
    // One engine for the whole run: a window made again takes it over afresh.
    ReleaseViewerGazeControl();
    ViewerGaze &gaze = viewerGaze();
    gaze.EyeXHost = std::make_unique<TEyeXHost>();
    {
        std::lock_guard<std::mutex> lock(g_callbackMutex);
        delete g_callbackContext;
        // Made before the library is loaded, so that its callbacks find a context to post through.
        g_callbackContext = new QObject;
    }
    // Needs the host created above; without one the call would return at once and no source would
    // start.
    ApplyGazeSettings();

    viewerState().MpaciReady = false;
    loadGazeControlLibrary();
    gaze.RecOfTobiiControls = TTobiiControlRecord();
    gaze.RecOfTobiiControls.Handle = GazeWindowHandle(&window);

    const QString filterName = QStringLiteral("gazeMessages");
    // The object name marks a filter already installed, so a window started again does not collect
    // a second one. The filter is a child of the window and is deleted with it.
    if (!window.findChild<QObject *>(filterName, Qt::FindDirectChildrenOnly)) {
        auto *filter = new MainWindowGazeFilter(&window);
        filter->setObjectName(filterName);
        window.installEventFilter(filter);
    }
    pageBehaviours().ReleaseGazeControl = &ReleaseViewerGazeControl;
    InstallViewerGazeTargets(window);
}

void ReleaseViewerGazeControl()
{
    ViewerState &state = viewerState();
    // MPACI_Terminate() has to come before the library is freed, and is called only after a
    // successful start.
    if (state.MpaciReady)
        platform::MPACI_Terminate();
    platform::FreeMpaciLibrary();
    state.MpaciReady = false;
    ViewerGaze &gaze = viewerGaze();
    gaze.RecOfTobiiControls = TTobiiControlRecord();
    gaze.ActivatableRegions.clear();
    // Ends the engine's thread and drops the reports it still had queued.
    gaze.EyeXHost.reset();
    // A callback on another thread either posts before the deletion, and its work goes with the
    // context, or it finds null and posts nothing.
    std::lock_guard<std::mutex> lock(g_callbackMutex);
    delete g_callbackContext;
    g_callbackContext = nullptr;
}

// ---- The gaze-control library's side ----

namespace {

// Until the library is ready nothing is listed, so the record stays empty while only the engine is
// in use. Rich edits with links are left out in either case.
bool listable(QWidget *control)
{
    return control && viewerState().MpaciReady && !qobject_cast<controls::TRichEditWithLinks *>(control);
}

// Both vectors must grow together: the library reports an index into the list it was sent, and
// MpaciActivationMessage() looks that index up in ControlObj.
void append(TTobiiControlRecord &record, QWidget *control, const platform::TMPACI_ControlData &entry)
{
    record.ControlData.push_back(entry);
    record.ControlObj.emplace_back(control);
}

bool isEndPanelButton(const QWidget *control, const TMainform *main)
{
    // Only direct children of the panel qualify; a control of the same name placed elsewhere does
    // not.
    if (!main || control->parentWidget() != main->pnlSlut())
        return false;
    const QString name = control->objectName();
    return name == QLatin1String("btnBack") || name == QLatin1String("btnForfra") || name == QLatin1String("btnStop2");
}

} // namespace

void AddControlToTobiiRecord(QWidget *control, TTobiiControlRecord &record)
{
    if (!listable(control))
        return;
    TMainform *main = viewerWindows().Mainform;
    const QSize window = main ? main->frameGeometry().size() : QSize();
    const QSize client = main ? main->size() : QSize();
    // The end panel's buttons are listed under the panel's own window handle, other controls under
    // the handle kept in the record.
    const quint32 handle = isEndPanelButton(control, main) ? GazeWindowHandle(main->pnlSlut()) : record.Handle;
    append(record, control, core::gaze::MainWindowControlEntry(control->geometry(), window, client, handle));
}

void AddFormControlToTobiiRecord(QWidget *control, TTobiiControlRecord &record, QWidget *form, const QRect &part)
{
    if (!listable(control) || !form)
        return;
    // A part is given in the control's own coordinates and moved into those of its parent: a part
    // at (5, 5) in a control at (100, 40) is listed at (105, 45). An empty part means the whole
    // control.
    const QRect geometry = part.isEmpty() ? control->geometry() : part.translated(control->pos());
    append(record, control,
           core::gaze::FormControlEntry(geometry, form->frameGeometry().size(), form->size(),
                                        GazeWindowHandle(control->parentWidget())));
}

qint32 SendTobiiControls(const TTobiiControlRecord &record)
{
    if (!viewerState().MpaciReady)
        return 0;
    // Only the entries are sent. The widgets and press handlers stay in the record and are found
    // again by index.
    return platform::SendControlList(record.ControlData);
}

void RemoveAllTobiiControls()
{
    ViewerGaze &gaze = viewerGaze();
    if (viewerState().MpaciReady) {
        // The vectors are cleared one by one, not by a fresh record, so that Handle survives for
        // the next list.
        gaze.RecOfTobiiControls.ControlData.clear();
        gaze.RecOfTobiiControls.ControlObj.clear();
        gaze.RecOfTobiiControls.ControlPress.clear();
        // Sending the emptied list keeps the library in step with ControlObj, whose indexes no
        // longer lead to a control.
        SendTobiiControls(gaze.RecOfTobiiControls);
        // Set with each clearing, so a library loaded anew gets the callback the first time the
        // page clears its controls.
        platform::MPACI_SetMessageCallback(&MpaciMessageCallback);
        return;
    }
    // Without a ready library the engine's regions are the ones to empty.
    gaze.ActivatableRegions.clear();
    if (gaze.EyeXHost)
        gaze.EyeXHost->SetActivatableRegions(gaze.ActivatableRegions);
}

void TobiiDummyMouseDown()
{
}

// Only queues work, since it may run on a thread other than the GUI's. Code 1 passes param on as a
// control index; the other codes do not use it, and unknown codes are ignored.
void MpaciMessageCallback(qint32 code, qint32 param, qint32)
{
    switch (code) {
    case 1:
        postToMainWindow(kGazeStatusMessage, param);
        return;
    case 3:
        postToMainWindow(kGazeSetFocusMessage, 0);
        return;
    case 4:
        postToMainWindow(kGazeKillFocusMessage, 0);
        return;
    case 2:
        // The end asked for: the main window closes through its closing sequence.
        onGuiThread([] {
            if (TMainform *main = viewerWindows().Mainform)
                main->close();
        });
        return;
    case 5:
        onGuiThread([] {
            if (TMainform *main = viewerWindows().Mainform)
                main->showMinimized();
        });
        return;
    case 6:
        onGuiThread([] {
            if (TMainform *main = viewerWindows().Mainform) {
                // showNormal() ends the minimised state but need not bring the window to the
                // front, so it is raised and activated as well.
                main->showNormal();
                main->raise();
                main->activateWindow();
            }
        });
        return;
    default:
        return;
    }
}

void MpaciActivationMessage(qint32 index)
{
    if (!viewerState().MpaciReady)
        return;
    const std::vector<QPointer<QWidget>> &controls = viewerGaze().RecOfTobiiControls.ControlObj;
    // The index comes from outside and may belong to a longer list sent earlier: with three
    // controls only 0 to 2 pass. Negative values are tested before the cast, which would turn them
    // into huge numbers.
    if (index < 0 || size_t(index) >= controls.size())
        return;
    // A control that left the page since the list was sent is gone: nothing is pressed.
    if (!controls[size_t(index)])
        return;
    const std::vector<std::function<void()>> &presses = viewerGaze().RecOfTobiiControls.ControlPress;
    // ControlPress may be shorter than ControlObj or hold empty entries; such controls are pressed
    // by their class further down.
    if (size_t(index) < presses.size() && presses[size_t(index)]) {
        // The handler may list the controls anew; it runs from a copy.
        const std::function<void()> press = presses[size_t(index)];
        press();
        return;
    }
    controls::PressControlByClass(controls[size_t(index)]);
}

} // namespace quorelle::viewer
