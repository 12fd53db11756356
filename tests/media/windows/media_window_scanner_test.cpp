/*
 * Runs the scanner of a media window without the real program around it. The fixture builds a
 * window with three toolbar buttons and three tiles, and answers the scanner's questions through a
 * host of lambdas that read or record fixture members. Key clicks go to the window, which offers
 * its key presses to the scanner, and the results come back as the framed element, the list of
 * pressed names and the calls meant for the main window. Tests of automatic scanning move a manual
 * clock and fire the timers themselves, so no real time has to pass.
 */
#include "media/windows/media_window_scanner.h"

#include "core/project/ini_document.h"
#include "media/windows/media_window_host.h"
#include "platform/timer.h"
#include "support/manual_clock_scope.h"

#include <QAction>
#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace quorelle;
using media::MediaWindowScanner;

namespace {

/// A media window's key handling: its keys go to its scanner first.
class ScannedWindow : public QWidget
{
public:
    MediaWindowScanner *scanner = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // An unaccepted key falls through to QWidget, so a key the scanner turns down is still
        // handled as in a plain window. The null check covers keys that come before SetUp has set
        // the scanner.
        if (scanner && scanner->handleKey(event->key(), event->modifiers()))
            event->accept();
        else
            QWidget::keyPressEvent(event);
    }
};

/// A media window with a toolbar of buttons and a row of tiles, scanned while the page is,
/// with the main window's side recorded.
class MediaScanner : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(800, 600);
        toolbar = new QWidget(&window);
        // Button positions are relative to the toolbar while tile positions are relative to the
        // window, which is why the frame tests check the frame's parent as well as its geometry.
        toolbar->setGeometry(0, 500, 800, 100);
        for (int i = 0; i < 3; ++i) {
            auto *button = new QPushButton(toolbar);
            button->setObjectName(QStringLiteral("btn%1").arg(i));
            button->setGeometry(10 + i * 110, 10, 100, 80);
            buttons << button;
        }
        for (int i = 0; i < 3; ++i) {
            auto *tile = new QPushButton(&window);
            tile->setObjectName(QStringLiteral("tile%1").arg(i));
            tile->setGeometry(20 + i * 200, 50, 180, 180);
            tiles << tile;
        }
        // The lambdas return the members' present values, so a test can flip scanning, autoScan or
        // debounce, or write to the project, after the scanner has been built.
        host.project = [this] { return &project; };
        host.scanningRuns = [this] { return scanning; };
        host.autoScan = [this] { return autoScan; };
        host.pageHasScanMode = [] { return true; };
        host.scanStepInterval = [] { return 800; };
        host.scanBlinkInterval = [] { return 200; };
        host.scanClickWait = [this] { return debounce; };
        host.pauseMainScanning = [this] { calls << QStringLiteral("pause"); };
        host.resumeMainScanning = [this] { calls << QStringLiteral("resume"); };
        host.setMainScanKeys = [this](int click, int move) { calls << QStringLiteral("keys %1 %2").arg(click).arg(move); };
        scanner = new MediaWindowScanner(&window, &host);
        window.scanner = scanner;
        // The null entry at index 3 is a deliberate gap between buttons and tiles. That leaves six
        // elements to frame, and restart(3) in a later test depends on this position.
        scanner->setScanList({buttons[0], buttons[1], buttons[2], nullptr, tiles[0], tiles[1], tiles[2]});
        scanner->setRoundElements({buttons[0]});
        scanner->onPress = [this](QWidget *element) { pressed << element->objectName(); };
        // Child widgets report isVisible() as false until their window is shown, so framed() would
        // give "-" for every element without this.
        window.show();
    }

    QString framed() const
    {
        // A dash stands for both a hidden frame and a missing element, so one string comparison
        // covers the two cases.
        return scanner->pnlScan()->isVisible() && scanner->scObject() ? scanner->scObject()->objectName()
                                                                      : QStringLiteral("-");
    }

    QStringList stepThrough(int steps)
    {
        QStringList seen;
        for (int i = 0; i < steps; ++i) {
            QTest::keyClick(&window, Qt::Key_Up); // [Project] ScanMoveKey 38
            seen << framed();
        }
        return seen;
    }

    ScannedWindow window;
    QWidget *toolbar = nullptr;
    QList<QPushButton *> buttons;
    QList<QPushButton *> tiles;
    core::IniDocument project;
    media::MediaWindowHost host;
    MediaWindowScanner *scanner = nullptr;
    bool scanning = true;
    bool autoScan = false;
    bool debounce = false;
    QStringList calls;
    QStringList pressed;
};

TEST_F(MediaScanner, AStepPassesOverGapsMissingHiddenAndTaggedElements)
{
    scanner->start(-1);
    EXPECT_EQ(framed(), QStringLiteral("btn0"));
    // The comparison is of the whole list, so the order counts too: main scanning is paused first,
    // then its two keys are set to 0.
    EXPECT_EQ(calls, (QStringList{QStringLiteral("pause"), QStringLiteral("keys 0 0")}));

    buttons[1]->hide();           // invisible
    // The scanner is not told of the deletion and has to notice it by itself. The pointer in tiles
    // dangles from here on, so the rest of the test must not use tiles[0].
    delete tiles[0];              // missing
    tiles[1]->setProperty("Tag", -1); // a tile with nothing on it
    // From btn0 the steps pass btn1 (hidden), the gap, tile0 (deleted) and tile1 (tagged -1), then
    // wrap round to the start, which leaves btn2, tile2 and btn0.
    EXPECT_EQ(stepThrough(3), (QStringList{QStringLiteral("btn2"), QStringLiteral("tile2"), QStringLiteral("btn0")}));

    toolbar->hide(); // elements on a hidden panel
    // Hiding the toolbar makes its buttons invisible without hiding them one by one. Only tile2 is
    // left, so the second step goes all the way round and lands on it again.
    EXPECT_EQ(stepThrough(2), (QStringList{QStringLiteral("tile2"), QStringLiteral("tile2")}));

    tiles[2]->hide();
    QTest::keyClick(&window, Qt::Key_Up);
    // Asks for the element directly instead of through framed(), so the result does not depend on
    // whether the frame itself is showing.
    EXPECT_EQ(scanner->scObject(), tiles[2]) << "nothing to frame: the frame stays where it was";
}

TEST_F(MediaScanner, TheFrameFollowsTheElementsRule)
{
    scanner->setFrameRule(tiles[0], 10, MediaWindowScanner::FramePlace::Window);
    scanner->setFrameRule(buttons[1], -20);
    scanner->start(-1);
    EXPECT_EQ(scanner->pnlScan()->parentWidget(), toolbar) << "a toolbar button is framed on the toolbar";
    EXPECT_EQ(scanner->pnlScan()->geometry(), buttons[0]->geometry());

    QTest::keyClick(&window, Qt::Key_Up);
    // A negative margin shrinks the frame: btn1 at (120, 10) sized 100 by 80 gives a frame at
    // (140, 30) sized 60 by 40.
    EXPECT_EQ(scanner->pnlScan()->geometry(), buttons[1]->geometry().adjusted(20, 20, -20, -20));

    scanner->restart(3); // to the gap, so the next step frames the first tile
    EXPECT_EQ(framed(), QStringLiteral("tile0"));
    EXPECT_EQ(scanner->pnlScan()->parentWidget(), &window);
    // A positive margin grows it: tile0 at (20, 50) sized 180 by 180 gains 10 on each side.
    EXPECT_EQ(scanner->pnlScan()->geometry(), QRect(10, 40, 200, 200));
}

TEST_F(MediaScanner, AutomaticScanningRestsAfterIdleRoundsAndAPressOnlyWakesIt)
{
    test::ManualClockScope clock;
    autoScan = true;
    scanner->start(-1);
    ASSERT_TRUE(scanner->tiScan()->isActive());
    EXPECT_EQ(scanner->tiScan()->interval(), 800);
    EXPECT_EQ(scanner->tiBlink()->interval(), 200);
    EXPECT_TRUE(scanner->tiBlink()->isActive());
    // Six elements a round; the first frame counted round 1, rounds 2..6 follow.
    int steps = 0;
    // Advancing one interval at a time lets the loop count single steps. The limit of 100 ends the
    // loop if scanning fails to rest, and the count below then fails the test.
    while (scanner->tiScan()->isActive() && steps < 100) {
        clock.clock.advance(800);
        platform::fireDueTimers();
        ++steps;
    }
    EXPECT_EQ(steps, 5 * 6) << "the default five idle rounds";
    EXPECT_EQ(framed(), QStringLiteral("btn0"));
    EXPECT_FALSE(scanner->tiBlink()->isActive());
    EXPECT_EQ(scanner->scRounds(), 1);

    // The project is empty here, so Down and Up work as the default click and step keys.
    QTest::keyClick(&window, Qt::Key_Down); // [Project] ScanClick 40
    EXPECT_TRUE(pressed.isEmpty()) << "the first press only restarts scanning";
    EXPECT_TRUE(scanner->tiScan()->isActive());
    QTest::keyClick(&window, Qt::Key_Down);
    EXPECT_EQ(pressed, QStringList{QStringLiteral("btn0")});

    // Drops the entries recorded by start(), so that the next check sees just what handBack()
    // does: the main window gets its keys first and is then resumed.
    calls.clear();
    scanner->handBack();
    EXPECT_EQ(calls, (QStringList{QStringLiteral("keys %1 %2").arg(int(Qt::Key_Down)).arg(int(Qt::Key_Up)),
                                  QStringLiteral("resume")}));
    EXPECT_FALSE(scanner->tiScan()->isActive());
    EXPECT_FALSE(scanner->pnlScan()->isVisible());
    EXPECT_TRUE(scanner->ScanClick1()->shortcut().isEmpty()) << "the keys are handed back";
    QTest::keyClick(&window, Qt::Key_Down);
    EXPECT_EQ(pressed.size(), 1);
}

TEST_F(MediaScanner, TheProjectsRoundsAndKeysCount)
{
    test::ManualClockScope clock;
    autoScan = true;
    project.writeInteger(QStringLiteral("Skanner"), QStringLiteral("RoundsOfInactivity"), 1);
    project.writeInteger(QStringLiteral("Project"), QStringLiteral("ScanClick"), 13);
    project.writeInteger(QStringLiteral("Project"), QStringLiteral("ScanMoveKey"), 32);
    scanner->setRoundElements({buttons[0], tiles[0]});
    scanner->start(-1, 0);
    // One jump of 2400 ms is three intervals, and a single firing has to make up all three steps:
    // btn1, btn2, tile0. With one idle round allowed, reaching the second named element ends the
    // scanning.
    clock.clock.advance(800 * 3);
    platform::fireDueTimers();
    EXPECT_EQ(framed(), QStringLiteral("tile0")) << "rounds count at each named element";
    EXPECT_FALSE(scanner->tiScan()->isActive());

    // Stepping by key still moves the frame while automatic scanning rests.
    QTest::keyClick(&window, Qt::Key_Space);
    EXPECT_EQ(framed(), QStringLiteral("tile1")) << "the project's step key";
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_TRUE(scanner->tiScan()->isActive()) << "the project's click key wakes scanning";

    project.writeBool(QStringLiteral("Skanner"), QStringLiteral("StopOnNoAction"), false);
    // Twenty steps from tile1 land on btn0 or tile0 seven times, far past the one idle round
    // allowed, so it must be the switched-off setting that keeps the timer going.
    clock.clock.advance(800 * 20);
    platform::fireDueTimers();
    EXPECT_TRUE(scanner->tiScan()->isActive()) << "without StopOnNoAction scanning never rests";
}

TEST_F(MediaScanner, NothingRunsWhileThePageIsNotScannedOrTheSwitchIsHeld)
{
    scanning = false;
    scanner->start(-1);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_FALSE(scanner->pnlScan()->isVisible());
    // The key is given to the scanner directly because its return value is what matters: false
    // leaves the key to the window.
    EXPECT_FALSE(scanner->handleKey(Qt::Key_Down, Qt::NoModifier)) << "the window takes no key";

    scanning = true;
    scanner->start(-1);
    debounce = true;
    QTest::keyClick(&window, Qt::Key_Down);
    EXPECT_TRUE(pressed.isEmpty()) << "the debounce holds the press";
    debounce = false;
    QTest::keyClick(&window, Qt::Key_Down);
    EXPECT_EQ(pressed, QStringList{QStringLiteral("btn0")});
}

TEST(MediaWindowHostSizes, BigButtonSizeIs140UntilTheProgramGivesOne)
{
    // The host and the size set by hand outlive a single call, so the test starts from an empty
    // host and puts both back before it ends.
    media::setMediaWindowHost({});
    EXPECT_EQ(media::BigButtonSize(), 140);
    media::MediaWindowHost host;
    host.buttonSize = [] { return 96; };
    media::setMediaWindowHost(host);
    EXPECT_EQ(media::BigButtonSize(), 96);
    media::SetBigButtonSize(137);
    EXPECT_EQ(media::BigButtonSize(), 137) << "the simple video-service window's larger buttons";
    // Zero withdraws the size set by hand, and the host's 96 applies again.
    media::SetBigButtonSize(0);
    EXPECT_EQ(media::BigButtonSize(), 96);
    media::setMediaWindowHost({});
    EXPECT_GE(media::GetTaskbarHeight(), 0);
}

} // namespace
