// The one-switch press and pause: phases, automatic scanning, the row pick and the
// activation of the framed control, against a recording host.

#include "core/access/scan_switch.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace quorelle::core;

namespace {

/// A scanning run-time in miniature: the two timers as flags, rows of named objects, and a
/// log of what the machine asked for.
struct Runtime
{
    // Either of these two flags makes the host ignore a press.
    bool clickRunning = false;
    bool debounce = false;
    bool frameTimer = false;
    bool blinkTimer = false;
    int holdInterval = 500;
    // Kept apart from the number of rows below, so that a test can give a stored last row that
    // fits no real row.
    int lastRow = 2;
    QList<QStringList> rows{{QStringLiteral("K1S1"), QStringLiteral("K2S1")}, {QStringLiteral("Frem")}};
    QStringList order;
    QString framed = QStringLiteral("B1S1");
    /// Whether the framed control takes a click through its mouse road.
    bool framedHasMouseRoad = true;
    QString bottom;
    QStringList log;
    // A copy of the state as last announced, which lets a test tell what the host was told from
    // what the machine holds.
    ScanSwitchState published;

    // The hooks capture this, so the Runtime must outlive the host. Timers are flags that are
    // flipped without a log entry, while requests for visible actions are logged in order. The
    // start dialog and the pause text keep the host's defaults unless a test sets them.
    ScanSwitchHost host()
    {
        ScanSwitchHost h;
        h.pressIgnored = [this] { return clickRunning || debounce; };
        h.publish = [this](const ScanSwitchState &s) { published = s; };
        h.setHoldInterval = [this](int ms) { holdInterval = ms; };
        h.storedHoldInterval = [] { return 500; };
        h.lastRow = [this] { return lastRow; };
        h.buildRowOrder = [this](int row) {
            log << QStringLiteral("row %1").arg(row);
            // Rows are numbered from 1. A number outside the list gives an empty order and a count
            // of 0, just like a row without objects.
            order = row >= 1 && row <= rows.size() ? rows[row - 1] : QStringList();
            return int(order.size());
        };
        h.emptyRowWarning = [this] { log << QStringLiteral("old rows"); };
        h.startPageScanning = [this] { log << QStringLiteral("scan from start"); };
        h.frameTimerRunning = [this] { return frameTimer; };
        h.startFrameTimer = [this] { frameTimer = true; };
        h.startBlinkTimer = [this] { blinkTimer = true; };
        h.stopScanTimers = [this] { frameTimer = blinkTimer = false; };
        h.resetFramePosition = [this] { log << QStringLiteral("frame reset"); };
        h.showScanFrame = [this](bool shown) { log << (shown ? QStringLiteral("frame shown") : QStringLiteral("frame hidden")); };
        h.setBottomPause = [this](bool paused) { bottom = paused ? QStringLiteral("pause") : QString(); };
        h.scannedName = [this] { return framed; };
        h.selectScanned = [this] { log << QStringLiteral("select ") + framed; };
        h.startAgain = [this] { log << QStringLiteral("start again"); };
        h.stop = [this] { log << QStringLiteral("stop"); };
        h.pageBack = [this] { log << QStringLiteral("page back"); };
        h.pageForward = [this] { log << QStringLiteral("page forward"); };
        h.clickScanned = [this] {
            if (framedHasMouseRoad)
                log << QStringLiteral("click");
            // The result decides what follows: false means that no mouse click was possible, and
            // the machine then asks for startClick.
            return framedHasMouseRoad;
        };
        h.startClick = [this] { log << QStringLiteral("click execution"); };
        return h;
    }
};

// Page scanning is set active here because without it a press activates nothing.
ScanSwitchState running(int phase, bool autoScan)
{
    ScanSwitchState s;
    s.phase = phase;
    s.autoScan = autoScan;
    s.pageScanningActive = true;
    return s;
}

} // namespace

TEST(ScanSwitch, WithAutoScanAPressOnSingleObjectsPausesAndActivatesAndTheNextResumes)
{
    Runtime rt;
    // Both timers start as running so that stopping them can be seen.
    rt.frameTimer = rt.blinkTimer = true;
    ScanSwitchState state = running(ScanObjects, true);
    state.inactivityRounds = 7;

    ASSERT_TRUE(ScanSwitchPress(state, rt.host()));
    EXPECT_TRUE(state.paused);
    EXPECT_FALSE(rt.frameTimer);
    EXPECT_FALSE(rt.blinkTimer);
    EXPECT_TRUE(state.switchUsed);
    EXPECT_EQ(state.inactivityRounds, 0);
    // The frame is shown first, because the press may come in the hidden half of a blink;
    // selecting comes before the click.
    EXPECT_EQ(rt.log, (QStringList{QStringLiteral("frame shown"), QStringLiteral("select B1S1"), QStringLiteral("click")}));
    EXPECT_EQ(rt.holdInterval, 500) << "the project's hold delay comes back after an activation";
    EXPECT_TRUE(rt.published.paused) << "the run-time learns the state";

    rt.log.clear();
    // The same state goes in again, now paused. The second press so takes the resume branch and
    // restarts both timers.
    ASSERT_TRUE(ScanSwitchPress(state, rt.host()));
    EXPECT_FALSE(state.paused);
    EXPECT_TRUE(rt.frameTimer);
    EXPECT_TRUE(rt.blinkTimer);
    EXPECT_EQ(rt.log, QStringList{QStringLiteral("frame reset")}) << "a resume activates nothing";
    EXPECT_EQ(rt.holdInterval, 500) << "a resuming press puts the hold delay back too";
}

TEST(ScanSwitch, WithoutAutoScanPressesOnRowsAlternateBetweenARowAndAnObject)
{
    Runtime rt;
    ScanSwitchState state = running(ScanRows, false);
    // The counter names the row to be framed next, so the framed one is the row before it. From 1
    // that wraps round to the last row, 2.
    state.rowCounter = 1; // the frame has moved on past the last row

    ScanSwitchPress(state, rt.host());
    EXPECT_EQ(state.phase, ScanRowObjects);
    EXPECT_EQ(state.objectIndex, 0);
    EXPECT_EQ(rt.log, (QStringList{QStringLiteral("row 2"), QStringLiteral("scan from start")}));
    EXPECT_FALSE(rt.frameTimer) << "without automatic scanning each press steps the frame";
    EXPECT_EQ(rt.published.phase, ScanRowObjects) << "published before scanning restarts";

    rt.log.clear();
    rt.framed = QStringLiteral("K1S1");
    // The press on an object activates it and returns to the rows, starting again at row 1 without
    // a pause.
    ScanSwitchPress(state, rt.host());
    EXPECT_EQ(state.phase, ScanRows);
    EXPECT_EQ(state.rowCounter, 1);
    EXPECT_FALSE(state.paused);
    EXPECT_EQ(rt.log, (QStringList{QStringLiteral("select K1S1"), QStringLiteral("click")}));

    rt.log.clear();
    state.rowCounter = 2; // the frame stands on the second row: the first was framed
    // Counter 2 gives 2 - 1 = row 1, this time without wrapping.
    ScanSwitchPress(state, rt.host());
    EXPECT_EQ(state.phase, ScanRowObjects);
    EXPECT_EQ(rt.log.first(), QStringLiteral("row 1"));
}

TEST(ScanSwitch, PausedRowsAndRowObjectsResumeWithoutActivating)
{
    const struct {
        const char *what;
        int phase;
        bool autoScan;
        // The pause text needs three things together: this flag, the row phase and automatic
        // scanning. In the other cases the text is cleared.
        bool pauseText;
        QString bottom;
    } cases[] = {
        {"rows, editor", ScanRows, true, true, QStringLiteral("pause")},
        {"rows, Viewer", ScanRows, true, false, QString()},
        {"rows, no automatic scanning", ScanRows, false, true, QString()},
        {"objects of a row", ScanRowObjects, true, true, QString()},
    };
    for (const auto &c : cases) {
        Runtime rt;
        // Some old text, so that clearing it differs from leaving it alone.
        rt.bottom = QStringLiteral("old");
        ScanSwitchState state = running(c.phase, c.autoScan);
        state.paused = true;
        // Any value but 1 will do: resuming must begin at the first row, not where the pause came.
        state.rowCounter = 3;
        ScanSwitchHost host = rt.host();
        host.pauseTextOnRowResume = c.pauseText;
        ScanSwitchPress(state, host);
        EXPECT_EQ(state.phase, ScanRows) << c.what;
        EXPECT_EQ(state.rowCounter, 1) << c.what;
        EXPECT_FALSE(state.paused) << c.what;
        EXPECT_EQ(rt.frameTimer, c.autoScan) << c.what;
        EXPECT_EQ(rt.bottom, c.bottom) << c.what;
        EXPECT_EQ(rt.log, QStringList{QStringLiteral("scan from start")}) << c.what;
    }
}

TEST(ScanSwitch, IgnoredPressesChangeNothing)
{
    // One reason at a time: a running click, the wait between presses, then the visible start
    // dialog.
    for (int which = 0; which < 3; ++which) {
        Runtime rt;
        rt.clickRunning = which == 0;
        rt.debounce = which == 1;
        ScanSwitchHost host = rt.host();
        // The hook is replaced on this copy of the host, since Runtime has no flag for the dialog.
        if (which == 2)
            host.startDialogVisible = [] { return true; };
        rt.frameTimer = true;
        ScanSwitchState state = running(ScanObjects, true);
        EXPECT_FALSE(ScanSwitchPress(state, host)) << which;
        EXPECT_FALSE(state.paused) << which;
        EXPECT_FALSE(state.switchUsed) << which;
        EXPECT_TRUE(rt.log.isEmpty()) << which;
        EXPECT_EQ(rt.holdInterval, 500) << which;
    }
}

TEST(ScanSwitch, TheFramedControlDecidesTheActivation)
{
    // A page object takes the whole click through its mouse road; a control without one
    // gets the click execution alone.
    const struct {
        // The name is compared before the mouse road counts: the four navigation names lead to
        // their own actions although a click would also be possible.
        const char *framed;
        bool mouseRoad;
        const char *action;
    } cases[] = {
        {"Frem", true, "page forward"}, {"Tilbage", true, "page back"}, {"btnForfra", true, "start again"},
        {"btnStop2", true, "stop"},     {"T1S1", true, "click"},        {"L1S1", false, "click execution"},
    };
    for (const auto &c : cases) {
        Runtime rt;
        rt.framed = QLatin1String(c.framed);
        rt.framedHasMouseRoad = c.mouseRoad;
        // Without automatic scanning there is no pause, so no frame entry comes ahead of the
        // selection in the log.
        ScanSwitchState state = running(ScanObjects, false);
        ScanSwitchPress(state, rt.host());
        EXPECT_EQ(rt.log, (QStringList{QStringLiteral("select ") + rt.framed, QLatin1String(c.action)})) << c.framed;
    }
    // Without active page scanning (phase 0 too) nothing is activated.
    Runtime rt;
    ScanSwitchState idle;
    ScanSwitchPress(idle, rt.host());
    EXPECT_TRUE(rt.log.isEmpty());
    EXPECT_EQ(rt.holdInterval, 500);
}

TEST(ScanSwitch, AnEmptyRowWarnsAndLeavesTheRowsAlone)
{
    Runtime rt;
    // Both rows exist but hold nothing, so the count of 0 leads to the warning. The phase stays on
    // the rows and no restart is logged.
    rt.rows = {{}, {}};
    ScanSwitchState state = running(ScanRows, true);
    state.rowCounter = 2;
    ScanSwitchPress(state, rt.host());
    EXPECT_EQ(state.phase, ScanRows);
    EXPECT_EQ(rt.log, (QStringList{QStringLiteral("row 1"), QStringLiteral("old rows")}));

    // A page whose stored last row is 0 or negative still picks a real row.
    rt.log.clear();
    // Counter 1 wraps to the last row, here -4, which is raised to 1 before the row is built.
    rt.lastRow = -4;
    state.rowCounter = 1;
    ScanSwitchPress(state, rt.host());
    EXPECT_EQ(rt.log.first(), QStringLiteral("row 1"));
}

TEST(ScanSwitch, PauseActsOnlyWhileAPhaseRunsWithTheFrameTimer)
{
    Runtime rt;
    // The first two states share one Runtime with the third and must leave its log empty, which
    // the single entry checked at the end confirms.
    ScanSwitchState none = running(ScanNone, true);
    rt.frameTimer = true;
    ScanSwitchPause(none, rt.host());
    EXPECT_FALSE(none.paused);

    ScanSwitchState stopped = running(ScanRows, true);
    // A phase alone is not enough: with the step timer stopped nothing is moving, and the state
    // stays unpaused.
    rt.frameTimer = false;
    ScanSwitchPause(stopped, rt.host());
    EXPECT_FALSE(stopped.paused);

    ScanSwitchState rows = running(ScanRows, true);
    // Set to false to show that pausing turns page scanning on, which a later press needs in order
    // to activate something.
    rows.pageScanningActive = false;
    rows.inactivityRounds = 4;
    rt.frameTimer = rt.blinkTimer = true;
    ScanSwitchPause(rows, rt.host());
    EXPECT_TRUE(rows.paused);
    EXPECT_TRUE(rows.pageScanningActive);
    EXPECT_EQ(rows.inactivityRounds, 0);
    EXPECT_FALSE(rt.frameTimer || rt.blinkTimer);
    EXPECT_EQ(rt.log, QStringList{QStringLiteral("frame shown")});

    // Under the start dialog the pause is only noted.
    Runtime under;
    under.frameTimer = true;
    ScanSwitchHost host = under.host();
    // With the dialog up the flag is set but the host is left alone: the timer keeps running and
    // no frame is shown.
    host.startDialogVisible = [] { return true; };
    ScanSwitchState state = running(ScanObjects, true);
    ScanSwitchPause(state, host);
    EXPECT_TRUE(state.paused);
    EXPECT_TRUE(under.frameTimer);
    EXPECT_TRUE(under.log.isEmpty());
}
