/*
 * Checks the pure rules of switch scanning, with no timers or windows involved. Settings are read
 * from an in-memory project and turned into a step interval, and cells become an ordered list of
 * names. That list is walked index by index with hidden targets skipped, and the blink rule
 * decides per tick whether to toggle, stop or pause. The remaining tests cover the click wait, the
 * frame and row rectangles, and target names.
 */
#include "core/access/scan_runner.h"

#include "core/project/ini_document.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace quorelle;
using namespace quorelle::core;

namespace {

/// A 3 x 4 choice board with one object per cell, named "r<row>c<col>", listed column by
/// column so that the page order differs from every scan order.
QList<ScanCellObject> boardOfThreeByFour()
{
    QList<ScanCellObject> cells;
    for (int c = 1; c <= 4; ++c)
        for (int r = 1; r <= 3; ++r)
            cells << ScanCellObject{QStringLiteral("r%1c%2").arg(r).arg(c), r, c};
    return cells;
}

IniDocument scanRunnerProject(const QString &text)
{
    IniDocument ini;
    ini.loadFromBytes(text.toUtf8());
    return ini;
}

} // namespace

TEST(ScanRunnerTiming, StepAndBlinkIntervalsFollowTheBlinkCountAndSpeed)
{
    // The interval is (2 x blinks - 1) x speed + 100: 7 x 800 + 100 = 5700 and 1 x 200 + 100 =
    // 300. A step so lasts 100 ms longer than its blink ticks.
    EXPECT_EQ(ScanStepInterval(4, 800), 5700);
    EXPECT_EQ(ScanStepInterval(1, 200), 300);
}

TEST(ScanRunnerTiming, StoredValuesAreBoundedAsTheSettingsWindowsBoundThem)
{
    struct Case
    {
        const char *file;
        // Numbers that are too low are raised to the limit: speed 150 to 200, blinks 0 to 1, width
        // -3 to 1, delay -20 to 0. Text gives the default. The two keys are not clamped: -1 and
        // 300 fall back to 40 and 38.
        int speed, blinks, width, delay, click, move;
    } cases[] = {
        {"", 800, 4, 10, 0, 40, 38},
        {"[Skanner]\nScanSpeed=150\nSkanObjAntalBlink=0\n[Side1]\nSkanObjRammeBredde=-3\n[Project]\nScanClickDelay=-20\n",
         200, 1, 1, 0, 40, 38},
        {"[Skanner]\nScanSpeed=fast\nSkanObjAntalBlink=many\n[Side1]\nSkanObjRammeBredde=wide\n[Project]\n"
         "ScanClickDelay=soon\nScanClick=-1\nScanMoveKey=300\n",
         800, 4, 10, 0, 40, 38},
        {"[Skanner]\nScanSpeed=1000\nSkanObjAntalBlink=2\n[Side1]\nSkanObjRammeBredde=30\n[Project]\n"
         "ScanClickDelay=500\nScanClick=32\nScanMoveKey=13\n",
         1000, 2, 30, 500, 32, 13},
        {"[Project]\nScanClick=down\n", 800, 4, 10, 0, 40, 38},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const IniDocument ini = scanRunnerProject(QString::fromUtf8(c.file));
        EXPECT_EQ(ReadScanSpeed(ini), c.speed);
        // The 4 here and the 10 for the width are the caller's current values, returned when the
        // key is missing or holds text.
        EXPECT_EQ(ReadScanBlinkCount(ini, 4), c.blinks);
        EXPECT_EQ(ReadScanFrameWidth(ini, 1, 10), c.width);
        EXPECT_EQ(ReadScanClickDelay(ini), c.delay);
        EXPECT_EQ(ReadScanClickKey(ini), c.click);
        EXPECT_EQ(ReadScanMoveKey(ini), c.move);
        // The step timer never gets 0 ms, which would never fire and stop scanning.
        EXPECT_GT(ScanStepInterval(ReadScanBlinkCount(ini, 4), ReadScanSpeed(ini)), 0);
    }
}

TEST(ScanRunnerTiming, MissingWidthAndBlinksKeepTheCurrentValues)
{
    const IniDocument ini = scanRunnerProject(QStringLiteral("[Side2]\nSkanObjRammeBredde=25\n"));
    // The page number selects the section: page 1 has none and keeps 30, while page 2 reads 25.
    EXPECT_EQ(ReadScanFrameWidth(ini, 1, 30), 30);
    EXPECT_EQ(ReadScanFrameWidth(ini, 2, 30), 25);
    EXPECT_EQ(ReadScanBlinkCount(ini, 7), 7);
}

TEST(ScanRunnerTiming, BlinkColourIsRedByDefaultAndForText)
{
    EXPECT_EQ(ReadScanBlinkColor(scanRunnerProject(QString())), QColor(255, 0, 0));
    EXPECT_EQ(ReadScanBlinkColor(scanRunnerProject(QStringLiteral("[Skanner]\nBlinkColor=blue\n"))), QColor(255, 0, 0));
    // The stored number keeps blue in its high byte: 16711680 is 255 x 65536, so it reads as pure
    // blue rather than red.
    EXPECT_EQ(ReadScanBlinkColor(scanRunnerProject(QStringLiteral("[Skanner]\nBlinkColor=16711680\n"))), QColor(0, 0, 255));
}

TEST(ScanRunnerOrder, ReadingEdgeAndRowOrdersOfAThreeByFourBoard)
{
    const QList<ScanCellObject> board = boardOfThreeByFour();
    EXPECT_EQ(BuildScanOrder(2, 0, 3, 4, board),
              QStringList({"r1c1", "r1c2", "r1c3", "r1c4", "r2c1", "r2c2", "r2c3", "r2c4", "r3c1", "r3c2", "r3c3", "r3c4"}));
    // Order 5 goes clockwise round the edge: top row, right column down, bottom row leftwards,
    // left column up. That makes 2 x (3 + 4) - 4 = 10 cells with no corner repeated, and the inner
    // r2c2 and r2c3 are left out.
    EXPECT_EQ(BuildScanOrder(5, 0, 3, 4, board),
              QStringList({"r1c1", "r1c2", "r1c3", "r1c4", "r2c4", "r3c4", "r3c3", "r3c2", "r3c1", "r2c1"}));
    // The second argument is the row to list and matters for order 4; the other orders here pass
    // 0.
    EXPECT_EQ(BuildScanOrder(4, 2, 3, 4, board), QStringList({"r2c1", "r2c2", "r2c3", "r2c4"}));
}

TEST(ScanRunnerOrder, EveryObjectOfACellIsListedInPageOrder)
{
    // The list starts with b to show that cells decide the order first and page order only settles
    // ties within a cell. An object at row 0 or beyond the grid belongs to no cell.
    const QList<ScanCellObject> objects = {{"b", 1, 2}, {"a", 1, 1}, {"a2", 1, 1}, {"free", 0, 0}, {"outside", 4, 1}};
    EXPECT_EQ(BuildScanOrder(2, 0, 3, 4, objects), QStringList({"a", "a2", "b"}));
    EXPECT_EQ(BuildScanOrder(4, 1, 3, 4, objects), QStringList({"a", "a2", "b"}));
}

TEST(ScanRunnerOrder, ABoardOfOneRowOrOneColumnIsWalkedForthAndBack)
{
    const QList<ScanCellObject> row = {{"a", 1, 1}, {"b", 1, 2}, {"c", 1, 3}};
    // The bottom row is the top row again, walked back from b to a. In a single column it is the
    // left side that repeats, from row 2 upwards, so just b comes twice.
    EXPECT_EQ(BuildScanOrder(5, 0, 1, 3, row), QStringList({"a", "b", "c", "b", "a"}));
    const QList<ScanCellObject> column = {{"a", 1, 1}, {"b", 2, 1}, {"c", 3, 1}};
    EXPECT_EQ(BuildScanOrder(5, 0, 3, 1, column), QStringList({"a", "b", "c", "b"}));
}

TEST(ScanRunnerOrder, AHugeStoredGridCostsNothingAndNoGridListsNothing)
{
    const QList<ScanCellObject> objects = {{"a", 1, 1}, {"b", 999999, 1}, {"c", 2, 1}};
    // A walk over every cell of a million by a million would not end: the watchdog's.
    EXPECT_EQ(BuildScanOrder(2, 0, 1000000, 1, objects), QStringList({"a", "c", "b"}));
    // Here b precedes c because the left column is walked upwards, and row 999999 is met before
    // row 2.
    EXPECT_EQ(BuildScanOrder(5, 0, 1000000, 1000000, objects), QStringList({"a", "b", "c"}));
    EXPECT_TRUE(BuildScanOrder(2, 0, 0, 0, objects).isEmpty());
}

TEST(ScanRunnerOrder, CellsComeFromTheObjectSectionsAndTextIsNoCell)
{
    const IniDocument ini =
        scanRunnerProject(QStringLiteral("[a]\nRowNumber=1\nColNumber=2\n[b]\nRowNumber=two\nColNumber=1\n"));
    // The result has one entry per name, in the same order, even for a section that does not
    // exist. Text and missing numbers become 0, which no grid contains.
    const QList<ScanCellObject> cells = ReadScanCells(ini, {"a", "b", "missing"});
    ASSERT_EQ(cells.size(), 3);
    EXPECT_EQ(cells[0].row, 1);
    EXPECT_EQ(cells[0].col, 2);
    EXPECT_EQ(cells[1].row, 0);
    EXPECT_EQ(cells[2].col, 0);
}

TEST(ScanRunnerWalk, HiddenTargetsAreSkippedAndRoundsCounted)
{
    const auto middleHidden = [](int i) { return i != 1; };
    int index = 0, rounds = 0;
    QList<int> framed;
    // From index 0 target 0 is framed, then hidden 1 is passed over for 2, and the third step
    // wraps to 0. That single wrap is the one round counted.
    for (int step = 0; step < 3; ++step) {
        const ScanWalk walk = WalkScanList(index, 3, middleHidden);
        framed << walk.framed;
        index = walk.nextIndex;
        rounds += walk.roundsAdded;
    }
    EXPECT_EQ(framed, QList<int>({0, 2, 0}));
    EXPECT_EQ(rounds, 1);
}

TEST(ScanRunnerWalk, NothingVisibleOrAnIndexOutsideFramesNothing)
{
    const ScanWalk none = WalkScanList(1, 3, [](int) { return false; });
    EXPECT_EQ(none.framed, -1);
    // With nothing to frame the index still moves on, from 1 to 2, whereas an index beyond the
    // list is handed back unchanged.
    EXPECT_EQ(none.nextIndex, 2);
    const ScanWalk outside = WalkScanList(5, 3, [](int) { return true; });
    EXPECT_EQ(outside.framed, -1);
    EXPECT_EQ(outside.nextIndex, 5);
    EXPECT_EQ(WalkScanList(0, 0, [](int) { return true; }).framed, -1);
    // A search from -1 begins at the first target, and one from the end wraps round to it.
    EXPECT_EQ(NextVisibleScanIndex(-1, 3, [](int i) { return i == 2; }), 2);
    EXPECT_EQ(NextVisibleScanIndex(3, 3, [](int i) { return i == 0; }), 0);
}

TEST(ScanRunnerBlink, FourBlinksShowFourTimesAndEndHidden)
{
    ScanSwitchState state;
    state.blinkCount = 4;
    QList<bool> toggles;
    int ticks = 0;
    for (;;) {
        ++ticks;
        // After the state come: target hidden, step timer running, inactivity pause allowed, and
        // the limit of rounds.
        const ScanBlinkOutcome o = ScanBlinkTick(state, false, true, true, 5);
        toggles << o.toggleFrame;
        if (o.stopBlink)
            break;
        // Ends the loop with a failure if the stop never comes.
        ASSERT_LT(ticks, 20);
    }
    // Shown at the framing; hidden, shown, ... hidden on the seventh tick.
    EXPECT_EQ(ticks, 7);
    EXPECT_FALSE(state.paused);
}

TEST(ScanRunnerBlink, ManualScanningAndAHiddenTargetStopAtOnceWithoutToggling)
{
    ScanSwitchState manual;
    manual.autoScan = false;
    ScanBlinkOutcome o = ScanBlinkTick(manual, false, false, true, 5);
    EXPECT_TRUE(o.stopBlink);
    EXPECT_FALSE(o.toggleFrame);
    ScanSwitchState hidden;
    o = ScanBlinkTick(hidden, true, true, true, 5);
    EXPECT_TRUE(o.stopBlink);
    EXPECT_FALSE(o.toggleFrame);
}

TEST(ScanRunnerBlink, LastBlinkWithoutStepTimerPausesAndInactivityPausesOnEveryTick)
{
    ScanSwitchState state;
    // One blink means the first tick is already the last, and with the step timer off that tick
    // also pauses scanning.
    state.blinkCount = 1;
    ScanBlinkOutcome o = ScanBlinkTick(state, false, false, true, 5);
    EXPECT_TRUE(o.stopBlink);
    EXPECT_TRUE(state.paused);

    ScanSwitchState idle;
    // Reaching the limit is enough: 5 rounds of 5 pause, 4 do not.
    idle.inactivityRounds = 5;
    EXPECT_TRUE(ScanBlinkTick(idle, false, true, true, 5).pauseForInactivity);
    EXPECT_FALSE(ScanBlinkTick(idle, false, true, false, 5).pauseForInactivity);
    idle.inactivityRounds = 4;
    EXPECT_FALSE(ScanBlinkTick(idle, false, true, true, 5).pauseForInactivity);
}

TEST(ScanRunnerDebounce, WaitIgnoresAndOnlyAutomaticScanningStartsIt)
{
    // The arguments are whether a wait is running, whether scanning is automatic, and the delay. A
    // running wait swallows the click; otherwise the delay is started, if it is above 0.
    EXPECT_TRUE(ScanClickWaitRule(true, true, 500).ignore);
    EXPECT_EQ(ScanClickWaitRule(false, true, 500).startWaitMs, 500);
    EXPECT_FALSE(ScanClickWaitRule(false, true, 500).ignore);
    EXPECT_EQ(ScanClickWaitRule(false, false, 500).startWaitMs, 0);
    EXPECT_EQ(ScanClickWaitRule(false, true, 0).startWaitMs, 0);
}

TEST(ScanRunnerGeometry, TheFrameIsARingOutsideTheTarget)
{
    // The strips are 10 thick and meet at the corners: top and bottom are 50 + 2 x 10 = 70 wide,
    // left and right 40 + 2 x 10 = 60 high, so each corner square belongs to two strips.
    const std::array<QRect, 4> r = ScanFrameRects(QRect(100, 200, 50, 40), 10);
    EXPECT_EQ(r[ScanFrameTop], QRect(90, 190, 70, 10));
    EXPECT_EQ(r[ScanFrameBottom], QRect(90, 240, 70, 10));
    EXPECT_EQ(r[ScanFrameLeft], QRect(90, 190, 10, 60));
    EXPECT_EQ(r[ScanFrameRight], QRect(150, 190, 10, 60));
}

TEST(ScanRunnerGeometry, RowsAreFramedAtTheBoardsScale)
{
    ScanGrid grid;
    grid.cols = 3;
    // Three columns of 100 with gaps of 15 give 330, and rows are 100 + 15 = 115 apart.
    EXPECT_EQ(ScanRowRect(grid, 1), QRect(100, 100, 330, 100));
    EXPECT_EQ(ScanRowRect(grid, 2), QRect(100, 215, 330, 100));
    grid.scale = 0.5;
    // Added to the top after scaling: 50 + 4 = 54. The gap of 7.5 is rounded to 8, so rows are 58
    // apart; summing rounded columns and gaps would give 166 instead of 165.
    grid.hFactor = 4;
    // Width scaled as one length: 330 x 0.5; top, left and height from the scaled values.
    EXPECT_EQ(ScanRowRect(grid, 1), QRect(50, 54, 165, 50));
    EXPECT_EQ(ScanRowRect(grid, 3), QRect(50, 54 + 2 * (50 + 8), 165, 50));
}

TEST(ScanRunnerNames, OnlyOneSafeComponentNamesATarget)
{
    EXPECT_TRUE(IsScanTargetName(QStringLiteral("Billede1")));
    EXPECT_TRUE(IsScanTargetName(QStringLiteral("Frem")));
    for (const char *bad : {"", "..", ".", "a/b", "a\\b", "C:x"})
        EXPECT_FALSE(IsScanTargetName(QString::fromLatin1(bad))) << bad;
}
