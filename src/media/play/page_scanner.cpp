/*
 * Moves a frame over a page's objects or rows so that they can be chosen with a switch, either by
 * timer or one step per call. For automatic scanning startPage leads through startTick,
 * startWaitTick and finishStart to RestartScanning, while manual scanning goes there directly;
 * StartPageScanning then takes one step according to the phase. Between steps blinkTick toggles
 * the frame and pauses the scan when too many rounds pass without action. Phase, counters and
 * pause flags sit in a ScanSwitchState that may be shared with the caller, and the host's
 * callbacks supply the window, project and sounds. BuildScanOrder must have filled the target list
 * before object scanning can frame anything.
 */
#include "media/play/page_scanner.h"

#include "controls/page/page_key_filter.h"
#include "core/access/scan_runner.h"
#include "core/access/scan_settings_rules.h"
#include "core/base/project_scale.h"
#include "core/project/ini_document.h"
#include "platform/timer.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>

#include <algorithm>

namespace quorelle::media {

namespace {

// One value for all scanners in the process; while it is empty, applicationActive asks Qt.
std::optional<bool> &pageScannerActiveOverride()
{
    static std::optional<bool> active;
    return active;
}

// Host callbacks are optional, and an unset one yields the fallback. R is deduced from the
// fallback, which is why null pointers are cast to their type at the calls.
template <typename R, typename F>
R pageScannerAsk(const F &f, R fallback)
{
    return f ? f() : fallback;
}

/// `control`'s bounds in the coordinates of `window`.
QRect pageScannerBoundsIn(const QWidget *control, const QWidget *window)
{
    // geometry() is relative to the direct parent: a control at (10, 20) in a panel at (100, 50)
    // of the window gives (110, 70). mapTo needs an ancestor, so for a control outside the window
    // the bounds stay relative to its parent.
    QRect bounds = control->geometry();
    const QWidget *parent = control->parentWidget();
    if (parent && parent != window && window && window->isAncestorOf(control))
        bounds.moveTopLeft(parent->mapTo(window, bounds.topLeft()));
    return bounds;
}

} // namespace

// The state and the framed pointer may belong to the caller, who must keep them alive as long as
// the scanner. With null the scanner uses its own members.
PageScanner::PageScanner(PageScannerHost host, core::ScanSwitchState *state, QPointer<QWidget> *framed, QObject *parent)
    : QObject(parent)
    , m_host(std::move(host))
    , m_state(state ? state : &m_ownState)
    , m_framed(framed ? framed : &m_ownFramed)
{
    auto makeTimer = [this](const char *name) {
        auto *timer = new platform::Timer(this);
        timer->setObjectName(QLatin1String(name));
        return timer;
    };
    m_tiSkanTilObjekt = makeTimer("tiSkanTilObjekt");
    m_tiBlink = makeTimer("tiBlink");
    m_tiStartSkanning = makeTimer("tiStartSkanning");
    m_tiStartSkanning->setInterval(1000);
    m_tiStartSkanning->setSingleShot(true);
    // Nothing happens when this timer runs out; ScanClickWaitSet only asks whether it is still
    // active.
    m_tiScanClickWait = makeTimer("tiScanClickWait");
    m_tiScanClickWait->setSingleShot(true);
    m_tiStartWait = makeTimer("tiStartWait");
    m_tiStartWait->setSingleShot(true);
    // The intervals of the defaults until a page loads its own.
    m_tiSkanTilObjekt->setInterval(core::ScanStepInterval(m_state->blinkCount, 800));
    m_tiBlink->setInterval(800);
    connect(m_tiSkanTilObjekt, &platform::Timer::timeout, this, [this] { StartPageScanning(); });
    connect(m_tiBlink, &platform::Timer::timeout, this, [this] { blinkTick(); });
    connect(m_tiStartSkanning, &platform::Timer::timeout, this, [this] { startTick(); });
    connect(m_tiScanClickWait, &platform::Timer::timeout, m_tiScanClickWait, &platform::Timer::stop);
    connect(m_tiStartWait, &platform::Timer::timeout, this, [this] { startWaitTick(); });
}

PageScanner::~PageScanner()
{
    // The filter's callbacks read m_host. As a child object it would be deleted only after the
    // members are gone, so it is removed here first.
    removeScanKey();
}

void PageScanner::overrideApplicationActive(std::optional<bool> active)
{
    pageScannerActiveOverride() = active;
}

bool PageScanner::applicationActive() const
{
    if (const std::optional<bool> &active = pageScannerActiveOverride())
        return *active;
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

core::IniDocument *PageScanner::project() const
{
    return pageScannerAsk(m_host.project, static_cast<core::IniDocument *>(nullptr));
}

int PageScanner::page() const
{
    return pageScannerAsk(m_host.currentPage, 0);
}

// Null when nothing has been framed yet or the framed control has been destroyed.
QWidget *PageScanner::FramedControl() const
{
    return m_framed->data();
}

// Looked up afresh at each call, so no pointer to the frame is kept across a change of window
// content.
controls::ScanFrame PageScanner::frame() const
{
    return controls::ScanFrame::find(pageScannerAsk(m_host.window, static_cast<QWidget *>(nullptr)));
}

QWidget *PageScanner::namedControl(const char *name) const
{
    QWidget *window = pageScannerAsk(m_host.window, static_cast<QWidget *>(nullptr));
    return window ? window->findChild<QWidget *>(QLatin1String(name)) : nullptr;
}

void PageScanner::play(const QString &event, const QString &name)
{
    if (m_host.playEventSound)
        m_host.playEventSound(event, name);
}

// Stops stepping and blinking, hides the frame and reads the page's timing and look. Without a
// project the timers stay stopped and the former values are kept.
void PageScanner::LoadScanFrameSettings()
{
    core::ScanSwitchState &s = *m_state;
    m_tiSkanTilObjekt->stop();
    // Until a switch has been used the click key is cleared. The rebinding below comes after it
    // and therefore wins where the host asks for both.
    if (!s.switchUsed && m_host.setClickKey)
        m_host.setClickKey(0);
    if (m_host.rebindClickKeyOnLoad && m_host.setClickKey && project())
        m_host.setClickKey(core::ReadScanClickKey(*project()));
    m_tiBlink->stop();
    frame().setVisible(false);
    const core::IniDocument *ini = project();
    if (!ini)
        return;
    // A host with a default width gets the stored width scaled to the project, never under 1.
    // Otherwise the width in use is the fallback, so it carries over from the page before.
    if (m_host.pageFrameWidthDefault > 0) {
        const int stored = core::ReadScanFrameWidth(*ini, page(), m_host.pageFrameWidthDefault);
        s.frameWidth = std::max(1, core::scaleToProject(pageScannerAsk(m_host.scale, 1.0), stored, false));
    } else {
        s.frameWidth = core::ReadScanFrameWidth(*ini, page(), s.frameWidth);
    }
    s.blinkCount = core::ReadScanBlinkCount(*ini, s.blinkCount);
    const int speed = core::ReadScanSpeed(*ini);
    // The step time depends on both the blink count and the speed, so it has to be set again
    // whenever either changes.
    m_tiSkanTilObjekt->setInterval(core::ScanStepInterval(s.blinkCount, speed));
    m_tiBlink->setInterval(speed);
    s.inactivityRounds = 0;
    frame().setColor(core::ReadScanBlinkColor(*ini));
}

void PageScanner::ShowScanFrame(bool visible)
{
    if (!m_host.captionsWhileClosing && pageScannerAsk(m_host.closing, false))
        return;
    controls::ScanFrame f = frame();
    const core::ScanSwitchState &s = *m_state;
    // The lower caption appears only while automatic scanning is paused.
    const QString bottom = s.paused && s.autoScan ? pageScannerAsk(m_host.pauseCaption, QStringLiteral("pause")) : QString();
    const int key = project() ? core::ReadScanClickKey(*project()) : 40;
    f.setCaptions(m_host.clickCaption ? m_host.clickCaption(key) : QString(), bottom);
    // A panel that is gone is passed over.
    f.setVisible(visible && m_framePlaced);
}

void PageScanner::BuildScanOrder(int order, int row)
{
    // Cleared first, so that without a project no targets of an earlier page remain.
    m_list.clear();
    const core::IniDocument *ini = project();
    if (!ini)
        return;
    // Page 3 reads its grid from section "Side3"; missing sizes count as 0.
    const QString section = QStringLiteral("Side") + QString::number(page());
    const int rows = ini->readInteger(section, QStringLiteral("ScRows"), 0);
    const int cols = ini->readInteger(section, QStringLiteral("ScCols"), 0);
    const QStringList names = pageScannerAsk(m_host.pageObjectNames, QStringList());
    m_list = core::BuildScanOrder(order, row, rows, cols, core::ReadScanCells(*ini, names));
}

void PageScanner::StartPageScanning()
{
    // The step timer is left running, so automatic scanning goes on by itself at the first tick
    // after the application is active again. A manual step made meanwhile is lost.
    if (!applicationActive() || pageScannerAsk(m_host.closing, false))
        return;
    // The old blinking ends before the move, or its next tick could bring the frame back at the
    // former target.
    m_tiBlink->stop();
    frame().setVisible(false);
    switch (m_state->phase) {
    case core::ScanObjects:
    case core::ScanRowObjects:
        ObjectScanStep();
        break;
    case core::ScanRows:
        RowScanStep();
        break;
    default:
        break;
    }
}

void PageScanner::ObjectScanStep()
{
    core::ScanSwitchState &s = *m_state;
    const int count = int(m_list.size());
    // With every target hidden the step only moves on by one: nothing to frame, and no
    // walk round a list that cannot end on anything.
    const bool noneVisible = s.objectIndex >= 0 && s.objectIndex < count
                             && !IsScanTargetVisible(m_list.at(s.objectIndex)) && NoScanTargetVisible();
    const core::ScanWalk walk = core::WalkScanList(s.objectIndex, count, [this, noneVisible](int i) {
        return !noneVisible && IsScanTargetVisible(m_list.at(i));
    });
    // Kept even when nothing is framed, so the next step starts from the new place.
    s.objectIndex = walk.nextIndex;
    // Full rounds add up here and in RowScanStep; blinkTick passes them on to decide about the
    // pause.
    s.inactivityRounds += walk.roundsAdded;
    if (walk.framed < 0)
        return;
    const QString name = m_list.at(walk.framed);
    FrameScanObject(name);
    play(QStringLiteral("MusInd"), name);
}

QWidget *PageScanner::targetControl(const QString &name) const
{
    if (!core::IsScanTargetName(name))
        return nullptr;
    // These four belong to the window and are found by object name; every other target is looked
    // up by the host.
    if (name == QLatin1String("Frem") || name == QLatin1String("Tilbage") || name == QLatin1String("btnForfra")
        || name == QLatin1String("btnStop2"))
        return namedControl(name.toLatin1().constData());
    return m_host.pageObject ? m_host.pageObject(name) : nullptr;
}

bool PageScanner::IsScanTargetVisible(const QString &name) const
{
    QWidget *window = pageScannerAsk(m_host.window, static_cast<QWidget *>(nullptr));
    // isVisibleTo takes hidden parents below the window into account but not whether the window
    // itself is shown. Without a window only the control's own hidden flag counts.
    auto shown = [window](const QWidget *w) { return w && (window ? w->isVisibleTo(window) : !w->isHidden()); };
    // The two end buttons count as visible when their panel is shown and the button exists; the
    // button's own hidden flag is not asked.
    if (name == QLatin1String("btnForfra") || name == QLatin1String("btnStop2"))
        return shown(namedControl("pnlSlut")) && targetControl(name);
    return shown(targetControl(name));
}

// Also true for an empty list.
bool PageScanner::NoScanTargetVisible() const
{
    for (const QString &name : m_list)
        if (IsScanTargetVisible(name))
            return false;
    return true;
}

void PageScanner::frameRect(const QRect &target)
{
    controls::ScanFrame f = frame();
    f.placeAround(target, m_state->frameWidth);
    // From now on ShowScanFrame may show the frame, until resetForPageChange takes this back.
    m_framePlaced = true;
}

// Lifts the controls above their siblings, the frame included if it shares their parent. btnTools
// comes last and so ends on top of its own siblings.
void PageScanner::raiseArrowsAndTools()
{
    for (const char *name : {"Tilbage", "Frem", "btnTools"})
        if (QWidget *control = namedControl(name))
            control->raise();
}

void PageScanner::FrameScanObject(const QString &name)
{
    // The selection and sound callbacks run inside this method; a call that comes back from them
    // is ignored, so the frame is not moved halfway through.
    if (m_framing)
        return;
    m_framing = true;
    frame().setVisible(false);
    QWidget *window = pageScannerAsk(m_host.window, static_cast<QWidget *>(nullptr));
    QWidget *control = targetControl(name);
    if (control) {
        frameRect(window ? pageScannerBoundsIn(control, window) : control->geometry());
        ShowScanFrame(true);
        m_tiBlink->start();
        *m_framed = control;
        // An arrow has a sound event of its own, "Frem" giving "FremMusInd" with an empty name.
        // btnForfra is selected without a sound here, and btnStop2 is framed but not selected.
        const bool arrow = name == QLatin1String("Frem") || name == QLatin1String("Tilbage");
        if (arrow) {
            if (m_host.select)
                m_host.select(control);
            play(name + QStringLiteral("MusInd"), QString());
        } else if (name == QLatin1String("btnForfra")) {
            if (m_host.select)
                m_host.select(control);
        } else if (name != QLatin1String("btnStop2")) {
            if (m_host.select)
                m_host.select(control);
            if (m_state->phase != core::ScanRows)
                play(QStringLiteral("Skanne"), name);
            raiseArrowsAndTools();
        }
    }
    // The new target begins its blink count from zero. This happens even if no control was found
    // for the name.
    m_state->halfBlinks = 0;
    m_framing = false;
}

void PageScanner::RowScanStep()
{
    core::ScanSwitchState &s = *m_state;
    const core::IniDocument *ini = project();
    if (!ini)
        return;
    // Read at every step, so a changed grid or scale applies from the next row on.
    const core::ScanGrid grid = core::ReadScanGrid(*ini, page(), pageScannerAsk(m_host.scale, 1.0));
    frameRect(core::ScanRowRect(grid, s.rowCounter));
    ShowScanFrame(true);
    m_tiBlink->start();
    s.halfBlinks = 0;
    raiseArrowsAndTools();
    // The row sound names the row now framed.
    play(QStringLiteral("RowSound"), QString());
    // The counter starts at 1 and from here on names the next row, not the framed one. With 3
    // rows, framing row 3 raises it to 4, which wraps to 1 and counts one round of inactivity.
    s.rowCounter += 1;
    if (s.rowCounter > grid.rows) {
        s.rowCounter = 1;
        s.inactivityRounds += 1;
    }
}

void PageScanner::blinkTick()
{
    if (!applicationActive() || pageScannerAsk(m_host.closing, false))
        return;
    const core::IniDocument *ini = project();
    const QWidget *framed = FramedControl();
    // ScanBlinkTick decides and the lines below carry it out. Without a project the scan may stop
    // for inactivity, with 5 as the number of rounds.
    const core::ScanBlinkOutcome outcome =
        core::ScanBlinkTick(*m_state, framed && framed->isHidden(), m_tiSkanTilObjekt->isActive(),
                            ini ? core::ReadScanStopOnNoAction(*ini) : true,
                            ini ? core::ReadScanRoundsOfInactivity(*ini) : 5);
    if (outcome.toggleFrame) {
        // Toggled directly, not through ShowScanFrame, so the captions stay as they are.
        controls::ScanFrame f = frame();
        f.setVisible(!f.isVisible());
    }
    if (outcome.stopBlink)
        m_tiBlink->stop();
    if (outcome.pauseForInactivity)
        pauseForInactivity();
}

void PageScanner::pauseForInactivity()
{
    // A host with its own pause takes over completely, and none of the state below is touched.
    if (m_host.pauseScanning) {
        m_host.pauseScanning();
        return;
    }
    core::ScanSwitchState &s = *m_state;
    // Only a running automatic scan can be paused; in manual scanning the step timer is off.
    if (s.phase == core::ScanNone || !m_tiSkanTilObjekt->isActive())
        return;
    // Set before ShowScanFrame, which reads it for the pause caption. While the start dialog is
    // open this flag is all that changes, and the timers go on.
    s.paused = true;
    if (pageScannerAsk(m_host.startDialogVisible, false))
        return;
    ShowScanFrame(true);
    s.pageScanningActive = true;
    m_tiSkanTilObjekt->stop();
    m_tiBlink->stop();
    ShowScanFrame(true);
    // The count starts over, or the scan could pause again right after it is resumed.
    s.inactivityRounds = 0;
}

void PageScanner::setScanKey()
{
    // At most one filter per scanner, as a second one would handle each key twice.
    if (m_keyHook || !QCoreApplication::instance())
        return;
    // The filter receives functions instead of fixed codes, so each call gives the key now stored
    // in the project.
    auto key = [this](bool click) {
        return [this, click] {
            const core::IniDocument *ini = project();
            if (!ini)
                return click ? 40 : 38;
            return click ? core::ReadScanClickKey(*ini) : core::ReadScanMoveKey(*ini);
        };
    };
    auto active = [this] { return m_host.hookInEditMode || !pageScannerAsk(m_host.editMode, false); };
    // Owned by the scanner: the main window's page-key hook finds its own filter by class
    // among the window's children.
    m_keyHook = new controls::PageKeyFilter(key(true), key(false), active, this);
    m_keyHook->setObjectName(QStringLiteral("KeyHookScan"));
    // Installed on the application, it sees the keys whichever widget has the focus.
    QCoreApplication::instance()->installEventFilter(m_keyHook);
}

void PageScanner::removeScanKey()
{
    // Deleting the filter also takes it off the application. The guarded pointer becomes null, so
    // setScanKey can install a new one, and a repeated call does nothing.
    delete m_keyHook.data();
}

bool PageScanner::scanKeyInstalled() const
{
    return m_keyHook;
}

// True means that the press is to be ignored. Otherwise the press counts and, if the rule gives a
// positive time, the wait for the next one begins.
bool PageScanner::ScanClickWaitSet()
{
    const core::IniDocument *ini = project();
    const core::ScanClickWait wait = core::ScanClickWaitRule(m_tiScanClickWait->isActive(), m_state->autoScan,
                                                             ini ? core::ReadScanClickDelay(*ini) : 0);
    if (wait.ignore)
        return true;
    m_tiScanClickWait->setInterval(wait.startWaitMs);
    if (wait.startWaitMs > 0)
        m_tiScanClickWait->start();
    return false;
}

void PageScanner::RestartScanning(bool resetIndex)
{
    core::ScanSwitchState &s = *m_state;
    s.halfBlinks = 0;
    frame().raise();
    // Without the reset, object scanning goes on from the stored index; the rows start from the
    // first in both cases.
    if (resetIndex)
        s.objectIndex = 0;
    s.rowCounter = 1;
    // The first step is taken at once; the timer alone would leave the page unframed for a whole
    // interval.
    StartPageScanning();
    if (s.autoScan)
        m_tiSkanTilObjekt->start();
    if (m_host.setClickKey && project())
        m_host.setClickKey(core::ReadScanClickKey(*project()));
}

// The phase must be set beforehand, since resetForPageChange leaves it at ScanNone and then
// nothing starts. Automatic scanning begins after the one-second start timer, manual scanning
// frames its first target immediately.
void PageScanner::startPage()
{
    if (m_state->phase == core::ScanNone)
        return;
    setScanKey();
    if (m_state->autoScan) {
        m_tiStartSkanning->start();
    } else {
        m_state->pageScanningActive = true;
        RestartScanning(true);
    }
}

void PageScanner::startTick()
{
    m_tiStartSkanning->stop();
    if (m_host.startExtraWaitMs > 0) {
        m_tiStartWait->start(m_host.startExtraWaitMs);
        return;
    }
    startWaitTick();
}

// Looks every 10 ms whether the page's start sound is done, unless WaitForPS is off. A host that
// does not report the sound counts as done.
void PageScanner::startWaitTick()
{
    const core::IniDocument *ini = project();
    const bool waitForSound =
        ini && ini->readBool(QStringLiteral("Side") + QString::number(page()), QStringLiteral("WaitForPS"), true);
    if (waitForSound && !pageScannerAsk(m_host.startSoundDone, true)) {
        // The timer is single-shot, so each unsuccessful look has to start it again.
        m_tiStartWait->start(10);
        return;
    }
    finishStart();
}

void PageScanner::finishStart()
{
    // Edit mode may have been entered during the wait; the start is then dropped.
    if (pageScannerAsk(m_host.editMode, false))
        return;
    core::ScanSwitchState &s = *m_state;
    s.paused = false;
    s.pageScanningActive = false;
    // The phase is asked again because it may have changed since startPage.
    if (s.phase != core::ScanNone) {
        s.pageScanningActive = true;
        RestartScanning(true);
    }
}

void PageScanner::stopTimers()
{
    // The click wait is left out, so a press delay already running still holds after the stop.
    for (platform::Timer *timer : {m_tiSkanTilObjekt, m_tiStartSkanning, m_tiBlink, m_tiStartWait})
        timer->stop();
    frame().setVisible(false);
}

// The object index is left alone here, as startPage leads to a restart that sets it to 0.
void PageScanner::resetForPageChange()
{
    stopTimers();
    m_framePlaced = false;
    core::ScanSwitchState &s = *m_state;
    s.inactivityRounds = 0;
    s.rowCounter = 1;
    s.pageScanningActive = false;
    s.phase = core::ScanNone;
    s.paused = false;
}

// Ends the stepping only: the blink timer and the visible frame are not touched, unlike in
// stopTimers.
void PageScanner::stop()
{
    m_tiSkanTilObjekt->stop();
    m_state->pageScanningActive = false;
}

void PageScanner::manualStep()
{
    if (m_state->autoScan)
        return;
    m_state->pageScanningActive = true;
    StartPageScanning();
}

void PageScanner::bindSwitchKeys()
{
    const core::IniDocument *ini = project();
    // Key 0 is handed over when the page does not scan or no project is open.
    const bool scans = m_state->phase != core::ScanNone && ini;
    if (m_host.setClickKey)
        m_host.setClickKey(scans ? core::ReadScanClickKey(*ini) : 0);
    if (m_host.setMoveKey)
        m_host.setMoveKey(scans ? core::ReadScanMoveKey(*ini) : 0);
}

// Gives the framed control's name while automatic scanning is active, and an empty string in all
// other cases.
QString PageScanner::ScanWaitsForSoundOf() const
{
    const core::ScanSwitchState &s = *m_state;
    const QWidget *framed = FramedControl();
    if (!s.pageScanningActive || !framed || !s.autoScan || s.phase == core::ScanNone)
        return {};
    return framed->objectName();
}

bool PageScanner::PausedForPress() const
{
    const core::ScanSwitchState &s = *m_state;
    return s.paused && s.autoScan && s.pageScanningActive && s.phase != core::ScanNone;
}

void PageScanner::ResumeScanningAfterSound()
{
    core::ScanSwitchState &s = *m_state;
    s.pageScanningActive = true;
    s.paused = false;
    frame().setBottomCaption(QString());
    // After a choice inside a row, scanning returns to the rows and frames the first one at once.
    // In the other phases the present target keeps its frame until the next step.
    if (s.phase == core::ScanRowObjects) {
        s.phase = core::ScanRows;
        s.rowCounter = 1;
        StartPageScanning();
    }
    m_tiSkanTilObjekt->start();
    // The framed target gets its full number of blinks again after the pause.
    s.halfBlinks = 0;
    m_tiBlink->start();
}

// Applies new timing without restarting the scan. The blink count goes into the shared state, and
// the next LoadScanFrameSettings with a project sets both intervals from the stored values again.
void ApplyScanTiming(PageScanner *scanner, const core::ScanTiming &timing)
{
    if (!scanner)
        return;
    scanner->state().blinkCount = timing.blinkCount;
    scanner->tiSkanTilObjekt()->setInterval(timing.stepMs);
    scanner->tiBlink()->setInterval(timing.blinkMs);
}

} // namespace quorelle::media
