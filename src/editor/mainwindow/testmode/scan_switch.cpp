/*
 * Carries a press of the scan switch, or its pause command, from the menu to the state machine in
 * core and the outcome back to the scanning run-time. Each command reads the run-time's state into
 * a ScanSwitchState and passes it on with a ScanSwitchHost, whose callbacks are the machine's way
 * to the timers, the project settings, the page turns and the scanned object. Changed state
 * returns through the publish callback, which compares it with the state last written.
 */
#include "editor/mainwindow/testmode/scan_switch.h"

#include "core/access/scan_switch.h"
#include "controls/page/object_click.h"
#include "core/base/dialog_service.h"
#include "core/project/ini_document.h"
#include "core/text/translate.h"
#include "core/text/ui_language.h"
#include "editor/common/scanning_services.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/base/main_form_timers.h"
#include "editor/mainwindow/base/main_menu.h"
#include "editor/mainwindow/testmode/editor_page_player.h"
#include "editor/mainwindow/testmode/page_arrows.h"
#include "editor/project/start_form.h"
#include "media/page/pending_click.h"
#include "platform/timer.h"

#include <QAction>
#include <QCoreApplication>
#include <QPointer>

namespace quorelle::editor {

namespace {

core::ScanSwitchState readState(const ScanningServices &s)
{
    // switchUsed is not read either: it keeps its default in both copies a command makes, so it is
    // written only once the machine changes it.
    core::ScanSwitchState state;
    state.phase = s.ScanMode();
    state.paused = s.ScanPaused();
    state.autoScan = s.AutoScanOn();
    state.pageScanningActive = s.PageScanningActive();
    state.rowCounter = s.ScanRow();
    // The run-time does not report these: -1 (unknown) until the machine sets them, so
    // whatever it sets is written.
    state.objectIndex = -1;
    state.inactivityRounds = -1;
    return state;
}

/// Writes what changed since the last write: a page shown by an activation sets the
/// scanning of the new page, which an older value must not overwrite.
void writeChanges(ScanningServices &s, const core::ScanSwitchState &state, core::ScanSwitchState &written)
{
    // If only rowCounter went from 2 to 3, setScanRow(3) is the single call made.
    if (state.phase != written.phase)
        s.setScanMode(state.phase);
    if (state.paused != written.paused)
        s.setScanPaused(state.paused);
    if (state.pageScanningActive != written.pageScanningActive)
        s.setPageScanningActive(state.pageScanningActive);
    if (state.rowCounter != written.rowCounter)
        s.setScanRow(state.rowCounter);
    if (state.objectIndex != written.objectIndex)
        s.setScanObjectIndex(state.objectIndex);
    if (state.inactivityRounds != written.inactivityRounds)
        s.setInactivityRounds(state.inactivityRounds);
    if (state.switchUsed != written.switchUsed)
        s.setSwitchUsed(state.switchUsed);
    // The next publish compares with this one. Without the line, a value already written would be
    // written again over what a new page has set since.
    written = state;
}

// The run-time may have no such timer yet; then nothing starts.
void scanSwitchStartTimer(platform::Timer *timer)
{
    if (timer)
        timer->start();
}

// The callbacks hold references to the form, the run-time and `written`, so the host must not
// outlive the command that made it.
core::ScanSwitchHost hostFor(TMainForm &form, ScanningServices &s, core::ScanSwitchState &written)
{
    const MainFormTimers &timers = form.timers();
    core::ScanSwitchHost host;
    host.publish = [&s, &written](const core::ScanSwitchState &state) { writeChanges(s, state, written); };
    // While an earlier click is still waiting on its timer, a further press is dropped.
    host.pressIgnored = [&s, &timers] { return timers.tiExecuteAFile->isActive() || s.ScanClickWaitSet(); };
    host.startDialogVisible = [] { return StartFormVisible(); };
    host.setHoldInterval = [&timers](int ms) { timers.tiHoldMouseDelay->setInterval(ms); };
    host.storedHoldInterval = [&form] {
        return form.ProjectIni().readInteger(QStringLiteral("Projekt"), QStringLiteral("HoldMouseDelay"), 1);
    };
    // The page is read at the time of the call, so after a page turn the new page's section
    // counts: page 3 reads ScRows from Side3, or 1 if it is missing.
    host.lastRow = [&form] {
        return form.ProjectIni().readInteger(QStringLiteral("Side") + QString::number(form.CurrentPage()),
                                             QStringLiteral("ScRows"), 1);
    };
    // The order has to be built before the list is counted; the result is the number of objects in
    // this row.
    host.buildRowOrder = [&s](int row) {
        s.BuildScanOrder(4, row);
        return int(s.lbScanObject().size());
    };
    host.emptyRowWarning = [] {
        // The warning exists in Danish only; an English-speaking author is not shown it.
        if (core::UILanguage() == core::Language::Danish)
            core::dialogs().information(OldRowScanningMessage());
    };
    host.startPageScanning = [&s] { s.StartPageScanning(); };
    // A missing timer counts as not running.
    host.frameTimerRunning = [&s] { return s.tiSkanTilObjekt() && s.tiSkanTilObjekt()->isActive(); };
    host.startFrameTimer = [&s] { scanSwitchStartTimer(s.tiSkanTilObjekt()); };
    host.startBlinkTimer = [&s] { scanSwitchStartTimer(s.tiBlink()); };
    host.stopScanTimers = [&s] {
        for (platform::Timer *timer : {s.tiSkanTilObjekt(), s.tiBlink()})
            if (timer)
                timer->stop();
    };
    host.resetFramePosition = [&s] { s.ResetScanFramePosition(); };
    host.showScanFrame = [&s](bool visible) { s.ShowScanFrame(visible); };
    host.setBottomPause = [&s](bool paused) {
        s.setScanBottomText(paused ? core::TranslateText(QStringLiteral("pause")) : QString());
    };
    host.scannedName = [&s] { return s.ScannedControl() ? s.ScannedControl()->objectName() : QString(); };
    // The old tag is cleared along with the change of control, so the selection does not pair the
    // new object with the tag of the one before.
    host.selectScanned = [&form, &s] {
        form.SelectObject().Ctrl = s.ScannedControl();
        form.SelectObject().sTag.clear();
    };
    // Starting again and turning use the form's own commands, so a scanned turn takes the same way
    // through the page player's host as one from the menu. The stop goes through arrowNeighbours()
    // and so reaches whichever object is installed there.
    host.startAgain = [&form] { form.btnForfraClick(); };
    host.stop = [] { arrowNeighbours().btnStop2Click(); };
    host.pageBack = [&form] { form.acTilbageExecute(); };
    host.pageForward = [&form] { form.acFremExecute(); };
    host.clickScanned = [&s] { return controls::ClickPageObject(s.ScannedControl()); };
    host.startClick = [&form, &s, &timers] {
        // The click belongs to the scanned object, as a press belongs to the pressed one.
        EditorPendingClick(form)->setControl(s.ScannedControl());
        // Started only after the control is set, so the click has its object when the timer fires.
        // While it runs, pressIgnored above answers true.
        timers.tiExecuteAFile->start();
    };
    return host;
}

} // namespace

QString OldRowScanningMessage()
{
    return core::OldRowScanningMessage(QStringLiteral("Quorelle"));
}

// The items are found by name; one the menu does not have is passed over.
void ConnectScanSwitch(TMainForm &form)
{
    if (QAction *item = MainMenuItem(&form, "ScanClick1"))
        QObject::connect(item, &QAction::triggered, &form, &TMainForm::ScanClick1Click);
    if (QAction *item = MainMenuItem(&form, "PauseSkan"))
        QObject::connect(item, &QAction::triggered, &form, &TMainForm::PauseSkanClick);
}

// ---- TMainForm: the scan switch ----

void TMainForm::ScanClick1Click()
{
    // Nothing scans before the scanning run-time exists.
    ScanningServices *s = scanning();
    if (!s)
        return;
    // Two equal copies: the machine changes `state`, while `written` stays the base for the
    // comparison. If they differed at the start, the first publish would write values that nobody
    // changed.
    core::ScanSwitchState written = readState(*s);
    core::ScanSwitchState state = readState(*s);
    core::ScanSwitchPress(state, hostFor(*this, *s, written));
}

void TMainForm::PauseSkanClick()
{
    ScanningServices *s = scanning();
    if (!s)
        return;
    // The same pair of copies as for a press. `written` must live until the call returns, because
    // the host refers to it.
    core::ScanSwitchState written = readState(*s);
    core::ScanSwitchState state = readState(*s);
    core::ScanSwitchPause(state, hostFor(*this, *s, written));
}

} // namespace quorelle::editor
