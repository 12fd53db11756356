#include "core/access/scan_switch.h"

#include "core/help/context_help.h"

#include <algorithm>

namespace quorelle::core {

namespace {

template <typename F, typename... A>
void call(const F &f, A &&...args)
{
    if (f)
        f(std::forward<A>(args)...);
}

template <typename R, typename F>
R scanSwitchAsk(const F &f, R fallback)
{
    return f ? f() : fallback;
}

void publish(const ScanSwitchState &state, const ScanSwitchHost &host)
{
    call(host.publish, state);
}

void resumeRowsWith(ScanSwitchState &state, const ScanSwitchHost &host)
{
    publish(state, host);
    call(host.startPageScanning);
    if (state.autoScan)
        call(host.startFrameTimer);
    state.paused = false;
}

void activate(const ScanSwitchState &state, const ScanSwitchHost &host)
{
    if (!state.pageScanningActive)
        return;
    publish(state, host);
    call(host.selectScanned);
    const QString name = scanSwitchAsk(host.scannedName, QString());
    if (name == QLatin1String("btnForfra"))
        call(host.startAgain);
    else if (name == QLatin1String("btnStop2"))
        call(host.stop);
    else if (name == QLatin1String("Tilbage"))
        call(host.pageBack);
    else if (name == QLatin1String("Frem"))
        call(host.pageForward);
    else if (!scanSwitchAsk(host.clickScanned, false))
        call(host.startClick);
}

} // namespace

QString OldRowScanningMessage(const QString &programName)
{
    // Only Danish rows were ever written for this warning; it is shown as it stands.
    const QString address = helpPageAddress(QStringLiteral("scanning"));
    return QStringLiteral("Rækkeskanningen på den side er sandsynligvis lavet med en version af ") + programName
           + QStringLiteral(",\nder er ældre end 23/11 - 04.\nDen må sættes op på ny for at fungere korrekt.\nLæs evt. \"")
           + address + QStringLiteral("\" for instruktion");
}

void ScanSwitchPause(ScanSwitchState &state, const ScanSwitchHost &host)
{
    if (state.phase == ScanNone || !scanSwitchAsk(host.frameTimerRunning, false))
        return;
    state.paused = true;
    if (!scanSwitchAsk(host.startDialogVisible, false)) {
        state.pageScanningActive = true;
        state.inactivityRounds = 0;
        publish(state, host);
        call(host.showScanFrame, true);
        call(host.stopScanTimers);
    }
    publish(state, host);
}

namespace {

void press(ScanSwitchState &state, const ScanSwitchHost &host)
{
    // The press that activates an object below must not wait for the hold delay.
    call(host.setHoldInterval, 1);
    state.inactivityRounds = 0;
    state.switchUsed = true;

    // A press that resumes scanning or picks a row ends there.
    switch (state.phase) {
    case ScanRows:
        if (state.paused) {
            state.rowCounter = 1;
            resumeRowsWith(state, host);
            call(host.setBottomPause, state.autoScan && host.pauseTextOnRowResume);
            return;
        }
        {
            // The frame has already moved on to the next row: the row picked is the one before.
            const int row = state.rowCounter == 1 ? std::max(1, scanSwitchAsk(host.lastRow, 1)) : state.rowCounter - 1;
            const int objects = host.buildRowOrder ? host.buildRowOrder(row) : 0;
            if (objects == 0) {
                call(host.emptyRowWarning);
                return;
            }
            state.objectIndex = 0;
            state.phase = ScanRowObjects;
            resumeRowsWith(state, host);
        }
        return;
    case ScanRowObjects:
        state.rowCounter = 1;
        state.phase = ScanRows;
        if (state.paused) {
            resumeRowsWith(state, host);
            call(host.setBottomPause, false);
            return;
        }
        call(host.setBottomPause, false);
        if (state.autoScan)
            ScanSwitchPause(state, host);
        break;
    case ScanObjects:
        if (state.paused) {
            call(host.resetFramePosition);
            state.paused = false;
            publish(state, host);
            if (state.autoScan) {
                call(host.startBlinkTimer);
                call(host.startFrameTimer);
            }
            call(host.setBottomPause, false);
            return;
        }
        if (state.autoScan)
            ScanSwitchPause(state, host);
        break;
    default:
        break;
    }
    activate(state, host);
}

} // namespace

bool ScanSwitchPress(ScanSwitchState &state, const ScanSwitchHost &host)
{
    if (scanSwitchAsk(host.pressIgnored, false) || scanSwitchAsk(host.startDialogVisible, false))
        return false;
    press(state, host);
    // Every press ends with the stored hold delay again, also one that only resumed scanning
    // or picked a row: the short interval is only for the press itself.
    call(host.setHoldInterval, scanSwitchAsk(host.storedHoldInterval, 1));
    publish(state, host);
    return true;
}

} // namespace quorelle::core
