// The page-turn arrows and the scan switch of the real main window: presses through the
// hold and click delays, the memory turn, the arrow drag and its stored place, the arrows'
// menu, and the switch driven through its hidden-menu items with a fake scanning run-time
// and, once, through its key on the window's own run-time.

#include "controls/objects/zel_button.h"
#include "core/base/scripted_dialog_service.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/text/ui_language.h"
#include "editor/common/scanning_services.h"
#include "editor/events/click_neighbour_services.h"
#include "editor/fake_scanning.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/base/main_form_timers.h"
#include "editor/mainwindow/base/main_menu.h"
#include "editor/mainwindow/editing/object_mouse.h"
#include "editor/mainwindow/main_commands.h"
#include "editor/mainwindow/testmode/editor_page_player.h"
#include "editor/mainwindow/testmode/page_arrows.h"
#include "editor/open_main_form.h"
#include "editor/project/open_project.h"
#include "editor/project/project_neighbours.h"
#include "editor/project/start_form.h"
#include "media/page/pending_click.h"
#include "media/play/page_scanner.h"
#include "platform/timer.h"
#include "support/manual_clock_scope.h"
#include "support/status_check.h"
#include "support/test_project.h"
#include "support/waiting_clock_driver.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace quorelle;

namespace {

// HoldMouseDelay=500 is the value the scan tests expect back after a press of the switch, and
// ScRows=2 makes row 2 the last one. Three pages leave room for an unwanted second turn from page
// 1 to show up as page 3.
const char *kPageArrowsProject = R"([ScreenRes]
Height=600
Width=800
[Siden]
MaxSidetal=3
[Projekt]
HoldMouseDelay=500
[Side1]
Objstr=B1S1 K1S1
ScRows=2
[Side2]
[Side3]
[B1S1]
left=100
top=100
width=100
height=100
[K1S1]
left=300
top=100
width=100
height=40
Caption=Ja
)";

/// The memory turn, running for a number of looks; the recorder; the scan set-up.
struct Road : editor::MouseNeighbourServices
{
    // Each question counts as one look. With runningLooks = 5 the first five answer true and the
    // sixth false, so a test can tell how often the turn was asked about.
    bool MemoryTurnRunning() const override { return ++looks <= runningLooks; }
    bool RecorderRecording() const override { return recording; }
    bool ScanListEditing() const override { return scanSetup; }
    void EditFreeStyleScanList(QWidget *control) override { edited << control->objectName(); }
    // Mutable because the const question above has to count.
    mutable int looks = 0;
    int runningLooks = 0;
    bool recording = false;
    bool scanSetup = false;
    QStringList edited;
};

// Stands in for the page design's move switch, which starts an arrow drag without Ctrl while it is
// 1.
struct PageArrowsArrows : editor::ArrowNeighbours
{
    int MoveArrowsSwitch() override { return moveSwitch; }
    void setMoveArrowsSwitch(int value) override { moveSwitch = value; }
    void btnStop2Click() override { calls << QStringLiteral("stop"); }
    int moveSwitch = 0;
    QStringList calls;
};

struct PageArrowsPageDesign : editor::MainCommandNeighbours
{
    void ShowPageDesignTab(const QString &tab) override { tabs << tab; }
    QStringList tabs;
};

// The fake services are members whose addresses are handed out in SetUp, so TearDown has to take
// them back before the fixture is gone.
class PageArrows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Settings left behind by an earlier run would change how the window starts, so the file
        // is removed before the form is made.
        QFile::remove(core::SettingsIni().filePath());
        // The messages are compared in Danish, so the language is fixed here; one test switches to
        // English and relies on the next SetUp to switch back.
        core::setUILanguage(core::Language::Danish);
        editor::setMouseNeighbours(&road);
        editor::setArrowNeighbours(&arrows);
        project = std::make_unique<test::TestProject>(QString::fromUtf8(kPageArrowsProject));
        project->writeDataFile(QStringLiteral("tekster/sn.qtt"), "En\r\nTo\r\nTre\r\nSlut\r\n");
        project->writeDataFile(QStringLiteral("tekster/st.qtt"), "1\r\n2\r\n3\r\n1000000\r\n");
        form = test::StartMainFormOn(project->projectFile());
        ASSERT_TRUE(form->ProjectIniOpen());
        // The manual clock starts after the form, and the driver for blocking waits comes after
        // the clock it belongs with; TearDown releases them in the opposite order.
        clock = std::make_unique<test::ManualClockScope>(1000000);
        waits = std::make_unique<test::WaitingClockDriver>(10);
        form->setEditMode(true);
        form->setCurrentPage(1);
        editor::projectNeighbours().ShowPage(1);
        form->resize(800, 600);
        form->Frem()->show();
        form->Tilbage()->show();
    }
    void TearDown() override
    {
        // The form goes first, while the services and the clock that its shutdown may use are
        // still there.
        form.reset();
        waits.reset();
        clock.reset();
        editor::FreeStartForm();
        editor::setMouseNeighbours(nullptr);
        editor::setArrowNeighbours(nullptr);
        // SetUp never sets this one; a test registers a local object for it, whose address must
        // not outlive that test.
        editor::setMainCommandNeighbours(nullptr);
    }

    /// Test mode with the project's delays: hold `holdMs`, at least `clickMs` between turns.
    void testMode(int holdMs, int clickMs = 1000)
    {
        // The mode is changed first and the intervals are set afterwards, so that the change
        // cannot put the project's delays back over the test's own.
        form->setEditMode(false);
        form->timers().tiHoldMouseDelay->setInterval(holdMs);
        form->timers().tiClickDelay->setInterval(clickMs);
        // A click delay still running from before would make the first press of a test count as
        // too early.
        form->timers().tiClickDelay->stop();
    }
    QPoint centre(QWidget *w) const { return QPoint(w->width() / 2, w->height() / 2); }
    // The drag reads the real pointer position, so the cursor is moved as well as an event sent.
    // The event holds the left button down, as in a drag, and is delivered before the call
    // returns.
    void moveMouseTo(QWidget *arrow, const QPoint &global)
    {
        QCursor::setPos(global);
        QMouseEvent move(QEvent::MouseMove, arrow->mapFromGlobal(QPointF(global)), QPointF(global), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(arrow, &move);
    }
    QAction *item(const char *name) const { return editor::MainMenuItem(form.get(), name); }

    Road road;
    PageArrowsArrows arrows;
    std::unique_ptr<test::TestProject> project;
    std::unique_ptr<editor::TMainForm> form;
    std::unique_ptr<test::ManualClockScope> clock;
    std::unique_ptr<test::WaitingClockDriver> waits;
};

} // namespace

// A press released before the hold delay turns no page; one held through it does, and the
// arrow is painted released again by the turn itself. The press handler returns at once: the
// turn comes from the event loop.
TEST_F(PageArrows, APressTurnsThePageOnlyWhenHeldThroughTheHoldDelay)
{
    testMode(500);
    QWidget *frem = form->Frem();
    QTest::mousePress(frem, Qt::LeftButton, {}, centre(frem));
    // 300 ms is short of the 500 ms hold, so the release has to cancel the turn; the 600 ms that
    // follow would expose one merely postponed.
    clock->pass(300);
    QTest::mouseRelease(frem, Qt::LeftButton, {}, centre(frem));
    clock->pass(600);
    EXPECT_EQ(form->CurrentPage(), 1) << "released before the delay";
    EXPECT_FALSE(form->timers().tiClickDelay->isActive());

    QTest::mousePress(frem, Qt::LeftButton, {}, centre(frem));
    EXPECT_EQ(form->CurrentPage(), 1) << "the press does not wait inside its handler";
    // 490 ms is just short of the hold delay, and the 30 ms below bring it to 520, so the turn is
    // pinned to a narrow span around 500.
    clock->pass(490);
    EXPECT_EQ(form->CurrentPage(), 1);
    clock->pass(30);
    EXPECT_EQ(form->CurrentPage(), 2);
    EXPECT_TRUE(form->timers().tiClickDelay->isActive());
    QTest::mouseRelease(frem, Qt::LeftButton, {}, centre(frem));
}

TEST_F(PageArrows, TwoPressesWithinTheClickDelayTurnOnce)
{
    // A hold of 1 ms lets both presses through the hold delay, so only the click delay of 1000 ms
    // can stop the second.
    testMode(1, 1000);
    for (int press = 0; press < 2; ++press) {
        QTest::mousePress(form->Frem(), Qt::LeftButton, {}, centre(form->Frem()));
        QTest::mouseRelease(form->Frem(), Qt::LeftButton, {}, centre(form->Frem()));
    }
    EXPECT_EQ(form->CurrentPage(), 2);

    // Once the delay has run out the back arrow turns back.
    clock->clock.advance(1000);
    // Firing the click delay timer ends the lock; without it the back arrow would be refused just
    // like the second press.
    platform::fireDueTimers();
    QTest::mousePress(form->Tilbage(), Qt::LeftButton, {}, centre(form->Tilbage()));
    QTest::mouseRelease(form->Tilbage(), Qt::LeftButton, {}, centre(form->Tilbage()));
    EXPECT_EQ(form->CurrentPage(), 1);
}

TEST_F(PageArrows, APressWaitsForTheMemoryTurnBeforeThePageTurns)
{
    testMode(1);
    road.runningLooks = 5;
    QTest::mousePress(form->Frem(), Qt::LeftButton, {}, centre(form->Frem()));
    EXPECT_EQ(road.looks, 1) << "the press looks once and returns";
    EXPECT_EQ(form->CurrentPage(), 1);
    clock->pass(100);
    // One look at the press and five from the event loop: the first five find the turn running,
    // the sixth finds it over and the page turns.
    EXPECT_EQ(road.looks, 6);
    EXPECT_EQ(form->CurrentPage(), 2);
    QTest::mouseRelease(form->Frem(), Qt::LeftButton, {}, centre(form->Frem()));
}

TEST_F(PageArrows, PressesThatNeverTurnThePage)
{
    core::ScopedScriptedDialogs messages;
    const struct {
        const char *what;
        Qt::MouseButton button;
        bool recording;
        bool colourPick;
        bool scanSetup;
    } cases[] = {
        {"right button", Qt::RightButton, false, false, false},
        {"recording", Qt::LeftButton, true, false, false},
        {"colour pick", Qt::LeftButton, false, true, false},
        {"scan set-up", Qt::LeftButton, false, false, true},
    };
    for (const auto &c : cases) {
        // Each round starts from a stopped click delay and sets all the flags anew, so no case is
        // refused because of the one before it.
        testMode(1);
        road.recording = c.recording;
        road.scanSetup = c.scanSetup;
        form->ColorPickMode = c.colourPick;
        QTest::mousePress(form->Frem(), c.button, {}, centre(form->Frem()));
        EXPECT_EQ(form->CurrentPage(), 1) << c.what;
        QTest::mouseRelease(form->Frem(), c.button, {}, centre(form->Frem()));
        // Checked after the release as well, because a turn could be started by either half of the
        // click.
        EXPECT_EQ(form->CurrentPage(), 1) << c.what;
    }
    // Four cases but one message: recording is the only refusal that tells the user why.
    EXPECT_EQ(messages.texts(core::ScriptedDialogService::Kind::Information), QStringList{QStringLiteral("Stop lydoptageren")});
    EXPECT_EQ(road.edited, QStringList{QStringLiteral("Frem")}) << "a release in the scan set-up edits the list";
}

TEST_F(PageArrows, AWindowClosingDuringTheHoldEndsTheWaitWithoutATurn)
{
    testMode(500);
    // Large enough that the memory turn never ends on its own within the test, so the closing is
    // the only thing that can stop the wait.
    road.runningLooks = 1000000;
    core::ScopedScriptedDialogs messages;
    messages.answerQuestion(true);
    QTest::mousePress(form->Frem(), Qt::LeftButton, {}, centre(form->Frem()));
    form->close();
    ASSERT_TRUE(form->Closing());
    clock->pass(1000);
    // Counted after a first second has passed, so a look already due when the window closed does
    // not disturb the comparison.
    const int looks = road.looks;
    clock->pass(1000);
    EXPECT_EQ(road.looks, looks) << "the wait ended with the window";
    EXPECT_EQ(form->CurrentPage(), 1);
}

// Dragging keeps the arrows mirror images on their own halves and inside the window; the
// drag reads the pointer and leaves it where it is; the release stores the back arrow's place.
TEST_F(PageArrows, DraggingStopsAtTheMiddleAndTheOtherArrowMirrorsIt)
{
    QWidget *back = form->Tilbage();
    QWidget *forward = form->Frem();
    // The expected places are worked out from the real sizes of window and arrow, since neither is
    // fixed by the project.
    const int w = form->width();
    const int h = form->height();
    const int arrowWidth = forward->width();
    ASSERT_GT(arrowWidth, 0);

    const QPoint start = back->mapToGlobal(centre(back));
    QCursor::setPos(start);
    QTest::mousePress(back, Qt::LeftButton, Qt::ControlModifier, centre(back));
    ASSERT_TRUE(form->canMoveArrow);
    EXPECT_EQ(QWidget::mouseGrabber(), back);

    // Far beyond the window, so both limits are met at once: the back arrow stops with its right
    // edge at the middle, and the top stops at 0.
    moveMouseTo(back, start + QPoint(5000, -5000));
    EXPECT_EQ(QCursor::pos(), start + QPoint(5000, -5000)) << "the drag never moves the pointer";
    EXPECT_EQ(back->x(), w / 2 - back->width());
    // The mirror rule: the two left edges and one arrow width add up to the window's width. In a
    // window of 800 with arrows of 40, a back arrow at 360 puts the forward arrow at 400.
    EXPECT_EQ(forward->x(), w - back->x() - arrowWidth);
    EXPECT_EQ(back->y(), 0);
    EXPECT_EQ(forward->y(), 0);
    // The arrows follow the pointer's movement since the last move, from where they stopped.
    moveMouseTo(back, start + QPoint(4990, -4970));
    // The pointer went from 5000 to 4990 and from -5000 to -4970, so the arrow moves 10 left and
    // 30 down from where it had stopped. The distance the pointer travelled beyond the limit is
    // not made up first.
    EXPECT_EQ(back->x(), w / 2 - back->width() - 10);
    EXPECT_EQ(forward->x(), w - back->x() - arrowWidth);
    EXPECT_EQ(back->y(), 30);

    QTest::mouseRelease(back, Qt::LeftButton, Qt::ControlModifier, centre(back));
    EXPECT_FALSE(form->canMoveArrow);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(form->CurrentPage(), 1) << "a drag turns no page";
    // Read from the project file and not from the open document, so the test shows that the
    // release saved the place to disk.
    core::IniDocument stored;
    ASSERT_TRUE(test::Succeeded(stored.load(project->projectFile())));
    EXPECT_EQ(stored.readInteger(QStringLiteral("Arrows"), QStringLiteral("Left"), -1), back->x());
    EXPECT_EQ(stored.readInteger(QStringLiteral("Arrows"), QStringLiteral("Top"), -1), 30);

    // The page design's move switch starts a drag of the forward arrow without Ctrl; the
    // release turns the switch off.
    arrows.moveSwitch = 1;
    const QPoint from = forward->mapToGlobal(centre(forward));
    QCursor::setPos(from);
    QTest::mousePress(forward, Qt::LeftButton, {}, centre(forward));
    moveMouseTo(forward, from + QPoint(-5000, 5000));
    // The forward arrow has its own half: its left edge stops at the middle, and the back arrow
    // ends up directly beside it.
    EXPECT_EQ(forward->x(), w / 2);
    EXPECT_EQ(back->x(), w - w / 2 - arrowWidth);
    EXPECT_EQ(forward->y(), h - forward->height());
    // From one extreme to the other in a single drag; the right edge of the window now sets the
    // limit and pushes the back arrow to 0.
    moveMouseTo(forward, from + QPoint(5000, 5000));
    EXPECT_EQ(forward->x(), w - arrowWidth);
    EXPECT_EQ(back->x(), 0);
    QTest::mouseRelease(forward, Qt::LeftButton, {}, centre(forward));
    EXPECT_EQ(arrows.moveSwitch, 0);
    EXPECT_FALSE(form->canMoveArrow);
}

TEST_F(PageArrows, TheArrowsMenuOpensThePageDesignOnItsArrowsTabInEditModeOnly)
{
    PageArrowsPageDesign design;
    editor::setMainCommandNeighbours(&design);
    core::ScopedScriptedDialogs messages;
    auto *menu = form->findChild<QMenu *>(QStringLiteral("PopupMenuPile"));
    ASSERT_TRUE(menu);
    QStringList captions;
    for (QAction *action : menu->actions())
        captions << action->text();
    // Qt reads a single ampersand in an action's text as a shortcut mark, so the visible one is
    // written twice.
    EXPECT_TRUE(captions.contains(QStringLiteral("Farve && størrelse")));
    EXPECT_TRUE(captions.contains(QStringLiteral("Skjul/Vis pile")));
    for (const char *name : {"Egenskaber", "SkjulVispile2"})
        menu->findChild<QAction *>(QLatin1String(name))->trigger();
    EXPECT_EQ(design.tabs, (QStringList{QStringLiteral("Sideskiftpile"), QStringLiteral("Sideskiftpile")}));

    form->setEditMode(false);
    menu->findChild<QAction *>(QStringLiteral("Egenskaber"))->trigger();
    // Still the two openings from edit mode; the third trigger gives only the message.
    EXPECT_EQ(design.tabs.size(), 2);
    EXPECT_EQ(messages.texts(core::ScriptedDialogService::Kind::Information),
              QStringList{QStringLiteral("Projektet er ikke i \"Redigeringstilstand\"")});
}

// ---- The scan switch through its hidden-menu items ----

TEST_F(PageArrows, AFramedForwardArrowTurnsThePage)
{
    testMode(1);
    // Replaces the window's scanning run-time with one whose mode, frame and row the test sets
    // directly and whose calls it can read.
    test::FakeScanning scan;
    scan.mode = 1;
    scan.pageActive = true;
    scan.scanned = form->Frem();
    item("ScanClick1")->trigger();
    EXPECT_EQ(form->CurrentPage(), 2);
    EXPECT_EQ(form->SelectObject().Ctrl, form->Frem());
    EXPECT_TRUE(scan.switchUsed);
    EXPECT_EQ(scan.inactivityRounds, 0);
    EXPECT_FALSE(form->timers().tiExecuteAFile->isActive()) << "the arrow is no object click";
    // testMode set the hold delay to 1, so finding 500 shows that the press restored the project's
    // value.
    EXPECT_EQ(form->timers().tiHoldMouseDelay->interval(), 500) << "the project's hold delay is back";
}

TEST_F(PageArrows, WithAutoScanAPressPausesAndActivatesAndTheNextResumes)
{
    testMode(1);
    test::FakeScanning scan;
    scan.mode = 1;
    scan.autoScan = true;
    scan.pageActive = true;
    // A button: its press leaves the click's actions to the execute timer (a picture's waits
    // for them).
    scan.scanned = form->findChild<QWidget *>(QStringLiteral("K1S1"));
    ASSERT_TRUE(scan.scanned);
    // Both timers run before the press, so the test can see the pause stop them and the resume
    // start them again.
    scan.toObject.setInterval(1000);
    scan.toObject.start();
    scan.blink.setInterval(200);
    scan.blink.start();

    item("ScanClick1")->trigger();
    EXPECT_TRUE(scan.paused);
    EXPECT_FALSE(scan.toObject.isActive());
    EXPECT_FALSE(scan.blink.isActive());
    EXPECT_TRUE(scan.calls.contains(QStringLiteral("ShowScanFrame 1")));
    EXPECT_TRUE(form->timers().tiExecuteAFile->isActive()) << "the framed object is clicked";

    // A press while that click still runs is ignored.
    scan.calls.clear();
    item("ScanClick1")->trigger();
    EXPECT_TRUE(scan.paused);
    // An empty list shows that the press did nothing at all, neither a resume nor a second click.
    EXPECT_TRUE(scan.calls.isEmpty());

    // Stopping the execute timer stands for the click having finished, which frees the switch for
    // the next press.
    form->timers().tiExecuteAFile->stop();
    item("ScanClick1")->trigger();
    EXPECT_FALSE(scan.paused);
    EXPECT_TRUE(scan.toObject.isActive());
    EXPECT_TRUE(scan.blink.isActive());
    // Resuming puts the frame back to its start and clicks nothing, so this press leaves the
    // execute timer idle.
    EXPECT_EQ(scan.calls, QStringList{QStringLiteral("ResetScanFramePosition")});
    EXPECT_FALSE(form->timers().tiExecuteAFile->isActive());

    // Esc pauses the running frame again.
    item("PauseSkan")->trigger();
    EXPECT_TRUE(scan.paused);
    EXPECT_FALSE(scan.toObject.isActive());
}

TEST_F(PageArrows, WithoutAutoScanPressesOnRowsAlternateBetweenARowAndAnObject)
{
    testMode(1);
    test::FakeScanning scan;
    scan.mode = 3;
    scan.pageActive = true;
    // The press takes the row before the stored one and wraps round: with row 1 and ScRows=2 that
    // is row 2, the only row given an object here. In the next test row 2 leads to row 1.
    scan.row = 1;
    scan.rowOrder = [](int, int row) { return row == 2 ? QStringList{QStringLiteral("K1S1")} : QStringList(); };
    scan.scanned = form->findChild<QWidget *>(QStringLiteral("K1S1"));

    item("ScanClick1")->trigger();
    // Mode 3 scans rows and mode 4 the objects of the chosen row; the press changes the phase and
    // starts at the first object.
    EXPECT_EQ(scan.mode, 4);
    EXPECT_EQ(scan.objectIndex, 0);
    EXPECT_EQ(scan.calls, (QStringList{QStringLiteral("BuildScanOrder 4 2"), QStringLiteral("StartPageScanning mode 4")}))
        << "the last row (ScRows) is taken, and scanning restarts knowing the new phase";
    EXPECT_FALSE(scan.toObject.isActive());
    EXPECT_FALSE(form->timers().tiExecuteAFile->isActive());

    // The second press clicks the framed object and returns to rows, beginning again from row 1.
    item("ScanClick1")->trigger();
    EXPECT_EQ(scan.mode, 3);
    EXPECT_EQ(scan.row, 1);
    EXPECT_TRUE(form->timers().tiExecuteAFile->isActive());
    // Without this the next press would be ignored, as one made while a click is still running.
    form->timers().tiExecuteAFile->stop();

    scan.calls.clear();
    item("ScanClick1")->trigger();
    EXPECT_EQ(scan.mode, 4);
}

TEST_F(PageArrows, AnEmptyRowWarnsInDanishOnlyAndChangesNothing)
{
    testMode(1);
    test::FakeScanning scan;
    scan.mode = 3;
    scan.pageActive = true;
    scan.row = 2;
    // No row has objects, so whichever row the press picks is empty.
    scan.rowOrder = [](int, int) { return QStringList(); };
    core::ScopedScriptedDialogs messages;

    item("ScanClick1")->trigger();
    // The second press is made in English and must add no text, so a single message is expected
    // from two presses.
    core::setUILanguage(core::Language::English);
    item("ScanClick1")->trigger();
    const QStringList texts = messages.texts(core::ScriptedDialogService::Kind::Information);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith(
        QStringLiteral("Rækkeskanningen på den side er sandsynligvis lavet med en version af Quorelle,\n"
                       "der er ældre end 23/11 - 04.\nDen må sættes op på ny for at fungere korrekt.\nLæs evt. \"")))
        << texts[0].toStdString();
    EXPECT_TRUE(texts[0].endsWith(QStringLiteral("\" for instruktion")));
    EXPECT_EQ(scan.mode, 3);
    // Both presses asked for the same row, which shows that the first one did not move the row on
    // or restart the scanning.
    EXPECT_EQ(scan.calls, (QStringList{QStringLiteral("BuildScanOrder 4 1"), QStringLiteral("BuildScanOrder 4 1")}));
}

// The switch key pressed on the window reaches the window's own scanning run-time: on a page
// without scanning it activates nothing (the press still ends with the project's hold
// delay); on a page whose scan list frames a button it clicks that button.
TEST_F(PageArrows, TheSwitchKeyOnTheWindowActivatesTheFramedButtonAndNothingOnAPageWithoutScanning)
{
    // The scanner is told that the application is active, so the result does not depend on which
    // window has the desktop's attention.
    media::PageScanner::overrideApplicationActive(true);
    // Undone in a destructor, because a failed ASSERT returns from the test at once and would skip
    // a plain call at the end.
    struct ActiveAgain
    {
        ~ActiveAgain() { media::PageScanner::overrideApplicationActive(std::nullopt); }
    } activeAgain;
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    testMode(1);
    item("ScanClick1")->trigger();
    item("PauseSkan")->trigger();
    EXPECT_EQ(form->CurrentPage(), 1);
    EXPECT_FALSE(form->timers().tiExecuteAFile->isActive());
    EXPECT_EQ(form->timers().tiHoldMouseDelay->interval(), 500);

    // Page 2: one button in the scan list, stepped by the move key.
    core::IniDocument &ini = form->ProjectIni();
    ini.writeString(QStringLiteral("Side2"), QStringLiteral("Objstr"), QStringLiteral("K1S2"));
    ini.writeString(QStringLiteral("Side2"), QStringLiteral("SkanObjstr"), QStringLiteral("K1S2"));
    for (const auto &[key, value] : {std::pair{"left", 300}, {"top", 200}, {"width", 120}, {"height", 40}})
        ini.writeInteger(QStringLiteral("K1S2"), QLatin1String(key), value);
    ini.writeString(QStringLiteral("K1S2"), QStringLiteral("Caption"), QStringLiteral("Ja"));
    ini.writeBool(QStringLiteral("Project"), QStringLiteral("AutoScan"), false);
    form->setCurrentPage(2);
    editor::projectNeighbours().ShowPage(2);
    QWidget *button = form->findChild<QWidget *>(QStringLiteral("K1S2"));
    ASSERT_NE(button, nullptr);
    // The frame must already be on the button before the key is pressed, since the key acts on
    // whatever is framed.
    ASSERT_EQ(editor::scanning()->ScannedControl(), button);
    EXPECT_EQ(item("ScanClick1")->shortcut(), QKeySequence(Qt::Key_Down));

    // Attached before the key press, as a spy counts only signals sent after it was made.
    QSignalSpy clicks(qobject_cast<controls::TZelbutton *>(button), &controls::TZelbutton::click);
    QTest::keyClick(form.get(), Qt::Key_Down);
    EXPECT_EQ(form->SelectObject().Ctrl, button);
    // The pending click has to hold the framed button, because the execute timer carries out its
    // actions later.
    EXPECT_EQ(editor::EditorPendingClick(*form)->control(), button);
    EXPECT_TRUE(form->timers().tiExecuteAFile->isActive()) << "the framed object is clicked";
    EXPECT_EQ(clicks.count(), 1) << "the button's own click, as under the mouse";
    EXPECT_EQ(form->timers().tiHoldMouseDelay->interval(), 500);
}

// A link that opens a media window pauses automatic scanning, and the message of a missing
// folder hands the switch back once scanning has started.
TEST_F(PageArrows, ClickActionsPauseAndResumeAutomaticScanningThroughTheSwitch)
{
    testMode(1);
    test::FakeScanning scan;
    scan.mode = 1;
    scan.pageActive = true;
    scan.toObject.setInterval(1000);
    // Running from the start, so that the first request can be seen to leave it running without
    // automatic scanning and the second to stop it.
    scan.toObject.start();

    editor::clickNeighbours().PauseScanning();
    EXPECT_FALSE(scan.paused) << "without automatic scanning nothing pauses";
    scan.autoScan = true;
    editor::clickNeighbours().PauseScanning();
    EXPECT_TRUE(scan.paused);
    EXPECT_FALSE(scan.toObject.isActive());

    // The switch is handed back only when scanning has started; until then the call must leave the
    // pause alone.
    editor::clickNeighbours().ScanClickAfterMessage();
    EXPECT_TRUE(scan.paused) << "scanning had not started";
    scan.started = true;
    editor::clickNeighbours().ScanClickAfterMessage();
    EXPECT_FALSE(scan.paused);
    EXPECT_TRUE(scan.toObject.isActive());
}

// Stored places outside the window (a smaller screen, a hand-edited file) come back inside
// at the first move of a drag, still mirrored.
TEST(ArrowDrag, PlacesOutsideTheWindowComeBackInside)
{
    // The expected places are back arrow, forward arrow and top. In the second case 2000 is cut to
    // 800 / 2 - 40 = 360, and the mirror gives 800 - 360 - 40 = 400. In the third the forward
    // arrow stops at 800 - 40 = 760 and the top at 600 - 40 = 560.
    const struct {
        const char *what;
        bool forward;
        int left, top;
        editor::ArrowPlaces expected;
    } cases[] = {
        {"back arrow far left and above", false, -500, -300, {0, 760, 0}},
        {"back arrow past the right edge", false, 2000, 100, {360, 400, 100}},
        {"forward arrow far right and below", true, 5000, 9000, {0, 760, 560}},
        {"forward arrow on the left half", true, -20, 50, {360, 400, 50}},
    };
    for (const auto &c : cases) {
        // The movement is 0, 0, so any change of place comes from the limits alone; the arrow is
        // 40 x 40 in a window of 800 x 600.
        const editor::ArrowPlaces places = editor::DragArrows(c.forward, c.left, c.top, 0, 0, 40, 40, 800, 600);
        EXPECT_EQ(places.backLeft, c.expected.backLeft) << c.what;
        EXPECT_EQ(places.forwardLeft, c.expected.forwardLeft) << c.what;
        EXPECT_EQ(places.top, c.expected.top) << c.what;
    }
}
