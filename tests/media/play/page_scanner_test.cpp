/*
 * Drives the page scanner, which moves a blinking frame from target to target, through a window
 * with arrows, buttons and a closing panel. The scanner reaches its surroundings by callbacks that
 * the fixture answers from its own members, so a test can change a flag or the project in mid-run.
 * A test makes the scanner, loads project text and a scan list, starts scanning, and then steps a
 * manual clock or moves by hand while it checks which object is framed. The order make, load,
 * start matters, because load already writes into the scanner.
 */
#include "media/play/page_scanner.h"

#include "controls/page/page_key_filter.h"
#include "controls/page/scan_frame.h"
#include "core/access/scan_runner.h"
#include "core/project/ini_document.h"
#include "platform/timer.h"
#include "support/manual_clock_scope.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace quorelle;
using media::PageScanner;

namespace {

/// A page window as both programs make it: arrows, the tools button, the closing panel
/// with its two buttons, the frame panels and a few page objects, with the sounds played
/// and the commands' keys recorded.
class PageScannerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A test run may not own the active window, and scanning stands still while the
        // application is inactive. The override is static, so TearDown has to lift it for the
        // tests that follow.
        PageScanner::overrideApplicationActive(true);
        window.resize(1024, 768);
        for (const char *name : {"Frem", "Tilbage", "btnTools"}) {
            auto *w = new QLabel(&window);
            w->setObjectName(QLatin1String(name));
        }
        window.findChild<QWidget *>(QStringLiteral("Frem"))->setGeometry(950, 700, 60, 60);
        auto *closing = new QWidget(&window);
        closing->setObjectName(QStringLiteral("pnlSlut"));
        // Hiding the panel hides both closing buttons with it, so they are no targets until a test
        // shows the panel.
        closing->hide();
        for (const char *name : {"btnForfra", "btnStop2"})
            (new QPushButton(closing))->setObjectName(QLatin1String(name));
        controls::ScanFrame::createPanels(&window);
        // obj0, obj1 and obj2 stand at x 100, 300 and 500, each 50 by 40.
        for (int i = 0; i < 3; ++i)
            addObject(QStringLiteral("obj%1").arg(i), QRect(100 + i * 200, 200, 50, 40));
        project.loadFromBytes(QByteArray());
        // Shown last, because children made before their window is shown become visible along with
        // it.
        window.show();
    }

    void TearDown() override { PageScanner::overrideApplicationActive(std::nullopt); }

    // The window owns the widget; `objects` keeps the order in which the host reports the names.
    QWidget *addObject(const QString &name, const QRect &bounds)
    {
        auto *w = new QPushButton(&window);
        w->setObjectName(name);
        w->setGeometry(bounds);
        objects << w;
        return w;
    }

    // The callbacks capture the fixture and read its members at each call, so a later change to
    // `closing`, `soundDone` or the project takes effect without a new scanner.
    media::PageScannerHost makeHost()
    {
        media::PageScannerHost host;
        host.project = [this] { return &project; };
        host.currentPage = [] { return 1; };
        host.window = [this]() -> QWidget * { return &window; };
        host.pageObjectNames = [this] {
            QStringList names;
            for (QWidget *o : objects)
                names << o->objectName();
            return names;
        };
        // Knows the page objects alone and gives null for other names. The arrows and closing
        // buttons are not in this list, so the scanner has to find them some other way.
        host.pageObject = [this](const QString &name) -> QWidget * {
            for (QWidget *o : objects)
                if (o->objectName() == name)
                    return o;
            return nullptr;
        };
        host.select = [this](QWidget *control) { selected = control; };
        host.playEventSound = [this](const QString &event, const QString &name) {
            // Notes the row counter at the moment of the sound, which shows whether the counter
            // moved before or after it. With an empty name two spaces stand before "row". The
            // scanner must exist by the time this runs.
            sounds << event + QLatin1Char(' ') + name + QStringLiteral(" row %1").arg(scanner->state().rowCounter);
        };
        host.clickCaption = [](int key) { return QStringLiteral("Klik: %1").arg(key); };
        host.pauseCaption = [] { return QStringLiteral("pause"); };
        host.closing = [this] { return closing; };
        host.startSoundDone = [this] { return soundDone; };
        host.setClickKey = [this](int key) { clickKey = key; };
        return host;
    }

    void make(media::PageScannerHost host)
    {
        // A second call in the same test replaces the scanner, and with it all state kept from
        // earlier pages.
        scanner = std::make_unique<PageScanner>(std::move(host));
    }
    void make() { make(makeHost()); }

    // The project must be loaded before the frame settings, which are read from it. Automatic
    // scanning is not touched here; tests set it on the state themselves.
    void load(const QString &projectText, const QStringList &list, int mode = core::ScanObjects)
    {
        project.loadFromBytes(projectText.toUtf8());
        scanner->setScanList(list);
        scanner->state().phase = mode;
        scanner->LoadScanFrameSettings();
    }

    /// The object the frame is shown round, "-" when it is hidden.
    QString framed() const
    {
        controls::ScanFrame frame = scanner->frame();
        // While the frame is dark between two blinks this gives "-" even though a target is
        // chosen. Tests that care about the target alone ask FramedControl.
        if (!frame.isVisible() || !scanner->FramedControl())
            return QStringLiteral("-");
        return scanner->FramedControl()->objectName();
    }

    // Moves to a time counted from the start of the test, not by an amount: passTo(795) and then
    // passTo(800) lets 5 ms pass. Times must not go backwards, because the unsigned subtraction
    // would wrap to a huge number.
    void passTo(quint64 ms) { clock.pass(ms - (clock.clock.milliseconds() - start)); }

    test::ManualClockScope clock{1000};
    // Must equal the clock's starting value above, or all times given to passTo are shifted.
    const quint64 start = 1000;
    QWidget window;
    QList<QWidget *> objects;
    core::IniDocument project;
    std::unique_ptr<PageScanner> scanner;
    QWidget *selected = nullptr;
    QStringList sounds;
    bool closing = false;
    bool soundDone = true;
    // -1 means that the scanner has not set a key yet.
    int clickKey = -1;
};

// The frame changes every 800 ms. Four blinks are four lit and three dark stretches, 7 x 800 =
// 5600 ms, and 100 ms later the next target comes: 5700. The moments at 795, 5595 and 5695 lie one
// 5 ms step before a change and catch one that comes too early.
TEST_F(PageScannerFixture, FourBlinksAt800MsThenTheNextTarget)
{
    make();
    load(QString(), {"obj0", "obj1"});
    scanner->RestartScanning(true);
    struct Moment
    {
        quint64 at;
        const char *framed;
    } moments[] = {{0, "obj0"}, {795, "obj0"}, {800, "-"}, {1600, "obj0"}, {2400, "-"}, {4800, "obj0"},
                   {5595, "obj0"}, {5600, "-"}, {5695, "-"}, {5700, "obj1"}};
    for (const Moment &m : moments) {
        passTo(m.at);
        EXPECT_EQ(framed(), QLatin1String(m.framed)) << "at " << m.at << " ms";
    }
    EXPECT_EQ(scanner->tiSkanTilObjekt()->interval(), 5700);
    EXPECT_EQ(selected, objects[1]);
    EXPECT_EQ(clickKey, 40);
}

// The same sum with one blink at 200 ms: one lit stretch of 200 and then 100 more, so obj1 is
// framed at 300.
TEST_F(PageScannerFixture, OneBlinkAt200Ms)
{
    make();
    load(QStringLiteral("[Skanner]\nScanSpeed=200\nSkanObjAntalBlink=1\n"), {"obj0", "obj1"});
    scanner->RestartScanning(true);
    passTo(195);
    EXPECT_EQ(framed(), QStringLiteral("obj0"));
    passTo(200);
    EXPECT_EQ(framed(), QStringLiteral("-"));
    passTo(300);
    EXPECT_EQ(framed(), QStringLiteral("obj1"));
}

TEST_F(PageScannerFixture, ManualScanningKeepsTheFrameUntilTheMoveKey)
{
    make();
    // Set before scanning starts, so that no automatic move is ever timed.
    scanner->state().autoScan = false;
    load(QString(), {"obj0", "obj1"});
    scanner->RestartScanning(true);
    passTo(60000);
    EXPECT_EQ(framed(), QStringLiteral("obj0"));
    scanner->manualStep();
    EXPECT_EQ(framed(), QStringLiteral("obj1"));
    passTo(120000);
    EXPECT_EQ(framed(), QStringLiteral("obj1"));
}

// Visibility is looked at on each step, not when the list is made. Hiding all objects must hide
// the frame without ending the scan, so that an object shown later can be framed.
TEST_F(PageScannerFixture, HiddenTargetsAreSkippedAndAShownOneIsFramedNext)
{
    make();
    scanner->state().autoScan = false;
    load(QString(), {"obj0", "obj1", "obj2"});
    objects[1]->hide();
    scanner->RestartScanning(true);
    QStringList seen{framed()};
    for (int i = 0; i < 2; ++i) {
        scanner->manualStep();
        seen << framed();
    }
    EXPECT_EQ(seen, QStringList({"obj0", "obj2", "obj0"}));

    for (QWidget *o : objects)
        o->hide();
    scanner->manualStep();
    EXPECT_EQ(framed(), QStringLiteral("-"));
    objects[2]->show();
    scanner->manualStep();
    EXPECT_EQ(framed(), QStringLiteral("obj2"));
}

TEST_F(PageScannerFixture, BadEntriesAreSkippedWithoutAHang)
{
    make();
    scanner->state().autoScan = false;
    QStringList list;
    for (int i = 0; i < 10000; ++i)
        list << QStringLiteral("missing%1").arg(i);
    // Names must match exactly: "../obj1" does not lead to obj1. The second obj1 is an entry of
    // its own, so the step after the first lands on the same object again.
    list << ".." << "../obj1" << "obj1" << "obj1";
    load(QString(), list);
    scanner->RestartScanning(true);
    EXPECT_EQ(framed(), QStringLiteral("obj1"));
    scanner->manualStep();
    EXPECT_EQ(framed(), QStringLiteral("obj1"));
    // The sound log holds the object names, so this shows that no sound was asked for on behalf of
    // a skipped entry.
    EXPECT_FALSE(sounds.join(QLatin1Char('|')).contains(QStringLiteral("..")));
}

// With two targets of 5700 ms each, the tenth target, the last of round five, begins at 9 x 5700 =
// 51300. The pause comes at its first blink change 800 ms later, at 52100, and 52095 is the step
// before.
TEST_F(PageScannerFixture, FiveRoundsWithoutAPressPauseWithThePauseCaption)
{
    make();
    load(QString(), {"obj0", "obj1"});
    scanner->RestartScanning(true);
    passTo(52095);
    EXPECT_FALSE(scanner->state().paused);
    passTo(52100);
    EXPECT_TRUE(scanner->state().paused);
    EXPECT_FALSE(scanner->tiSkanTilObjekt()->isActive());
    // The pause falls where the blink would turn the frame dark, so the frame has to be shown
    // again to carry the caption.
    EXPECT_TRUE(scanner->frame().isVisible());
    EXPECT_EQ(scanner->frame().bottomCaption(), QStringLiteral("pause"));
    EXPECT_EQ(scanner->frame().topCaption(), QStringLiteral("Klik: 40"));
    // The count starts over, so a resumed scan gets its full number of rounds.
    EXPECT_EQ(scanner->state().inactivityRounds, 0);
    passTo(100000);
    EXPECT_TRUE(scanner->frame().isVisible()) << "a paused frame stands still";
}

TEST_F(PageScannerFixture, NoStopOnInactivityScansOn)
{
    make();
    load(QStringLiteral("[Skanner]\nStopOnNoAction=0\n"), {"obj0", "obj1"});
    scanner->RestartScanning(true);
    // A round takes 11.4 s, so two minutes are more than ten rounds, twice the number that pauses
    // the scan by default.
    passTo(120000);
    EXPECT_FALSE(scanner->state().paused);
    EXPECT_TRUE(scanner->tiSkanTilObjekt()->isActive());
}

// ScanClickWaitSet answers true when a press is to be ignored. The press at 600 is taken although
// the ignored one at 300 is less than 500 ms old, so the wait runs from the last press taken and
// an ignored press does not prolong it.
TEST_F(PageScannerFixture, DebounceIgnoresPressesWithinTheDelay)
{
    make();
    load(QStringLiteral("[Project]\nScanClickDelay=500\n"), {"obj0"});
    QList<int> taken;
    for (quint64 at : {0, 300, 600}) {
        passTo(at);
        if (!scanner->ScanClickWaitSet())
            taken << int(at);
    }
    EXPECT_EQ(taken, QList<int>({0, 600}));

    scanner->state().autoScan = false;
    passTo(1200);
    // This first call is 600 ms after the last press taken and would pass in any case; the second,
    // with no time between them, proves the point.
    EXPECT_FALSE(scanner->ScanClickWaitSet());
    EXPECT_FALSE(scanner->ScanClickWaitSet()) << "without automatic scanning there is no debounce";
}

TEST_F(PageScannerFixture, AHeldSwitchGivesOnePress)
{
    make();
    load(QString(), {"obj0"});
    scanner->setScanKey();
    // Called twice on purpose: the hook must be found once below, or each key event would be
    // filtered twice.
    scanner->setScanKey();
    EXPECT_EQ(window.window()->findChildren<controls::PageKeyFilter *>().size(), 0)
        << "the hook is the scanner's, not the window's";
    auto *hook = scanner->findChild<controls::PageKeyFilter *>(QStringLiteral("KeyHookScan"));
    ASSERT_NE(hook, nullptr);
    EXPECT_EQ(scanner->findChildren<controls::PageKeyFilter *>().size(), 1);

    int presses = 0;
    struct SwitchReceiver : QWidget
    {
        // A local class cannot use the function's own variables, so the counter is passed in as a
        // pointer.
        int *presses;
        explicit SwitchReceiver(int *p) : presses(p) {}
        void keyPressEvent(QKeyEvent *) override { ++*presses; }
    } receiver(&presses);
    // Sends the event straight to a widget that is neither the page window nor part of it, so the
    // hook must act on keys for the whole application.
    auto press = [&receiver](bool repeat, int key = Qt::Key_Down) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, QString(), repeat);
        QApplication::sendEvent(&receiver, &event);
    };
    press(false);
    for (int i = 0; i < 20; ++i)
        press(true);
    EXPECT_EQ(presses, 1);
    for (int i = 0; i < 20; ++i)
        press(true, Qt::Key_Up);
    EXPECT_EQ(presses, 1) << "the move key is held too";
    press(true, Qt::Key_Left);
    EXPECT_EQ(presses, 2) << "other keys repeat";

    scanner->removeScanKey();
    EXPECT_FALSE(scanner->scanKeyInstalled());
    press(true);
    EXPECT_EQ(presses, 3) << "without the hook a repeat is a press";
}

// Without sizes in the project a cell is 100 wide with gaps of 15: three columns give 3 x 100 + 2
// x 15 = 330, and the second row starts at 100 + 100 + 15 = 215.
TEST_F(PageScannerFixture, RowsAreFramedOneAfterTheOtherWithTheirSounds)
{
    make();
    scanner->state().autoScan = false;
    load(QStringLiteral("[Side1]\nScRows=3\nScCols=3\n"), {}, core::ScanRows);
    scanner->RestartScanning(true);
    const QRect first = scanner->frame().framedRect();
    EXPECT_EQ(first, QRect(100, 100, 330, 100));
    scanner->manualStep();
    EXPECT_EQ(scanner->frame().framedRect(), QRect(100, 215, 330, 100));
    scanner->manualStep();
    // The last sound was logged with row 3 while the counter already reads 1, so the counter moves
    // on after the row's sound has been played.
    EXPECT_EQ(scanner->state().rowCounter, 1) << "after the last row the counter is 1 again";
    EXPECT_EQ(sounds, QStringList({"RowSound  row 1", "RowSound  row 2", "RowSound  row 3"}));
}

TEST_F(PageScannerFixture, BuildScanOrderReadsTheBoardFromTheProject)
{
    make();
    project.loadFromBytes(QByteArrayLiteral("[Side1]\nScRows=1\nScCols=3\n[obj0]\nRowNumber=1\nColNumber=3\n"
                                            "[obj1]\nRowNumber=1\nColNumber=1\n[obj2]\nRowNumber=x\nColNumber=2\n"));
    // The order follows the column numbers, so obj1 in column 1 comes before obj0 in column 3.
    // obj2 has a row that is no number and is left out.
    scanner->BuildScanOrder(2, 0);
    EXPECT_EQ(scanner->scanList(), QStringList({"obj1", "obj0"}));
    scanner->BuildScanOrder(4, 1);
    EXPECT_EQ(scanner->scanList(), QStringList({"obj1", "obj0"}));
    // A million rows and columns make 10^12 cells, far beyond a 32-bit number. The scan list must
    // come out empty instead of being built cell by cell.
    project.loadFromBytes(QByteArrayLiteral("[Side1]\nScRows=1000000\nScCols=1000000\n"));
    scanner->BuildScanOrder(5, 0);
    EXPECT_TRUE(scanner->scanList().isEmpty());
}

TEST_F(PageScannerFixture, ArrowsAndClosingButtonsAreTargets)
{
    make();
    scanner->state().autoScan = false;
    load(QString(), {"Frem", "btnForfra", "btnStop2", "obj0"});
    scanner->RestartScanning(true);
    EXPECT_EQ(framed(), QStringLiteral("Frem"));
    EXPECT_TRUE(sounds.contains(QStringLiteral("FremMusInd  row 1")));
    scanner->manualStep();
    EXPECT_EQ(framed(), QStringLiteral("obj0")) << "the closing panel is hidden";
    // The list is not loaded again: the buttons were passed over while the panel was hidden and
    // become targets on the next way round.
    window.findChild<QWidget *>(QStringLiteral("pnlSlut"))->show();
    scanner->manualStep();
    EXPECT_EQ(framed(), QStringLiteral("Frem"));
    scanner->manualStep();
    EXPECT_EQ(framed(), QStringLiteral("btnForfra"));
    EXPECT_EQ(selected->objectName(), QStringLiteral("btnForfra"));
    scanner->manualStep();
    EXPECT_EQ(framed(), QStringLiteral("btnStop2"));
    // The frame moves to btnStop2 without the select callback being called, so the earlier
    // selection stands.
    EXPECT_EQ(selected->objectName(), QStringLiteral("btnForfra")) << "the stop button is not selected";
}

TEST_F(PageScannerFixture, TheFrameRingsTheTargetInItsWidthAndColour)
{
    make();
    scanner->state().autoScan = false;
    load(QStringLiteral("[Side1]\nSkanObjRammeBredde=10\n[Skanner]\nBlinkColor=65280\n"), {"obj0"});
    objects[0]->setGeometry(100, 200, 50, 40);
    scanner->RestartScanning(true);
    controls::ScanFrame frame = scanner->frame();
    // The frame lies outside the object: 10 is taken off the left and top, and 20 is added to the
    // size, so 50 by 40 at (100, 200) becomes 70 by 60 at (90, 190).
    EXPECT_EQ(frame.panel(core::ScanFrameTop)->geometry(), QRect(90, 190, 70, 10));
    EXPECT_EQ(frame.panel(core::ScanFrameRight)->geometry(), QRect(150, 190, 10, 60));
    // 65280 is 00FF00 in hexadecimal, full green in the middle byte, which reads the same with red
    // first or blue first.
    EXPECT_EQ(frame.panel(core::ScanFrameLeft)->palette().color(QPalette::Window), QColor(0, 255, 0));
}

TEST_F(PageScannerFixture, TheViewerWidthIsThePagesOrFifteenScaled)
{
    media::PageScannerHost host = makeHost();
    // With this default set, a page without a width of its own falls back to it, scaled: 15 x 0.5
    // = 7.5, rounded to 8. A page's own 10 and 30 become 5 and 15.
    host.pageFrameWidthDefault = 15;
    host.scale = [] { return 0.5; };
    make(std::move(host));
    load(QStringLiteral("[Side1]\nSkanObjRammeBredde=10\n"), {"obj0"});
    EXPECT_EQ(scanner->state().frameWidth, 5);
    project.loadFromBytes(QByteArrayLiteral("[Side1]\nSkanObjRammeBredde=30\n"));
    scanner->LoadScanFrameSettings();
    EXPECT_EQ(scanner->state().frameWidth, 15);
    project.loadFromBytes(QByteArray());
    scanner->LoadScanFrameSettings();
    EXPECT_EQ(scanner->state().frameWidth, 8) << "15 scaled, not the previous page's";

    // A fresh scanner from the plain host, without scale or default width, so nothing carries over
    // from the first half.
    make();
    load(QStringLiteral("[Side1]\nSkanObjRammeBredde=30\n"), {"obj0"});
    project.loadFromBytes(QByteArray());
    scanner->LoadScanFrameSettings();
    EXPECT_EQ(scanner->state().frameWidth, 30) << "the editor keeps the width used before";
}

// The extra 500 ms have long passed at 2900, yet nothing is framed while the sound plays. Once the
// sound is done the frame comes within 110 ms, so the extra wait is not counted again from its
// end.
TEST_F(PageScannerFixture, TheStartWaitsForThePageSound)
{
    media::PageScannerHost host = makeHost();
    host.startExtraWaitMs = 500;
    make(std::move(host));
    load(QString(), {"obj0"});
    soundDone = false;
    scanner->startPage();
    passTo(2900);
    EXPECT_EQ(framed(), QStringLiteral("-"));
    soundDone = true;
    passTo(3010);
    EXPECT_EQ(framed(), QStringLiteral("obj0"));
    EXPECT_TRUE(scanner->scanKeyInstalled());
}

TEST_F(PageScannerFixture, NothingMovesWhileClosingOrInactive)
{
    make();
    load(QString(), {"obj0", "obj1"});
    scanner->RestartScanning(true);
    closing = true;
    // obj1 would have been framed at 5700. The target is checked through FramedControl, because
    // the blinking frame may be dark at this moment.
    passTo(6000);
    EXPECT_EQ(scanner->FramedControl(), objects[0]);
    closing = false;
    PageScanner::overrideApplicationActive(false);
    passTo(12000);
    EXPECT_EQ(scanner->FramedControl(), objects[0]);
}

TEST_F(PageScannerFixture, TheFramedObjectsOwnSoundResumesScanning)
{
    make();
    load(QString(), {"obj0", "obj1"});
    scanner->RestartScanning(true);
    // RestartScanning alone does not make the scanner wait for a sound; the empty name means there
    // is no object whose sound matters.
    EXPECT_EQ(scanner->ScanWaitsForSoundOf(), QString()) << "not armed yet";
    scanner->state().pageScanningActive = true;
    EXPECT_EQ(scanner->ScanWaitsForSoundOf(), QStringLiteral("obj0"));
    // Stopping the timer and setting the flag by hand puts the scanner in a paused state, from
    // which both the move timer and the blink timer have to start again.
    scanner->tiSkanTilObjekt()->stop();
    scanner->state().paused = true;
    scanner->ResumeScanningAfterSound();
    EXPECT_FALSE(scanner->state().paused);
    EXPECT_TRUE(scanner->tiSkanTilObjekt()->isActive());
    EXPECT_TRUE(scanner->tiBlink()->isActive());
}

// Ten seconds are well past the start seen with a scan type, so the missing frame is no matter of
// waiting. The key hook stays away too, which leaves key repeats to the page.
TEST_F(PageScannerFixture, NoScanTypeNoListNoScanning)
{
    make();
    load(QString(), {}, core::ScanNone);
    scanner->startPage();
    passTo(10000);
    EXPECT_EQ(framed(), QStringLiteral("-"));
    EXPECT_FALSE(scanner->scanKeyInstalled());
}

} // namespace
