/*
 * Drives the viewer's mouse handling with synthetic presses, releases and crossings on a small
 * project page, and checks which of them become clicks, sounds, score points, drags or redraws.
 * The fixture builds the page on the real clock and then switches to a manual one, so that delays
 * pass only when a test calls advance(). Hooks replace the link runner, the page sounds and the
 * scoring with counters and an event log, which the tests read back. Much of the state is shared
 * between tests, so the hooks are put back at the end of each one.
 */
#include "viewer_windows_fixture.h"

#include "core/scripted_dialog_service.h"
#include "platform/timer.h"
#include "support/manual_clock_scope.h"
#include "viewer/main_form.h"
#include "viewer/page_behaviours.h"
#include "viewer/page_display.h"
#include "viewer/viewer_links.h"
#include "viewer/viewer_mouse.h"
#include "viewer/viewer_objects.h"
#include "viewer/viewer_show_hide.h"
#include "viewer/viewer_translation.h"
#include "viewer/window_layout.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <optional>

using namespace quorelle;
using namespace quorelle::viewer;
using quorelle::test::TestProject;

namespace {

// K1S1 shows K2S1 when the mouse enters it and hides it when the mouse leaves, and K2S1 starts
// hidden through VisObjekt=0. B1S1 can be dragged, with Q1S1, covering x 300 to 400 and y 100 to
// 200, as its only target. The tests' coordinates depend on these positions.
const char *const kViewerMouseProject = R"([Side1]
Objstr=K1S1 K2S1 B1S1 Q1S1
[K1S1]
left=10
top=10
width=80
height=30
Caption=En
MusIndVis=K2S1
MusUdSkjul=K2S1
[K2S1]
left=200
top=10
width=80
height=30
VisObjekt=0
[B1S1]
left=10
top=100
width=40
height=30
fileext=.png
Dragable=1
DDTargets=Q1S1
[Q1S1]
AShape=1
left=300
top=100
width=100
height=100
)";

class ViewerMouse : public viewer::test::ViewerWindowsTest
{
protected:
    void SetUp() override
    {
        ViewerWindowsTest::SetUp();
        installPageEngine();
        InstallViewerShowHide();
        openProject(project);
        writePictures(project, {"B1S1"});
        // The page is built on the real clock; the mouse road runs on the test clock.
        ASSERT_NO_FATAL_FAILURE(showPageOneThenTestClock());
        pageBehaviours().PlayPageSound = [this](const QString &event) { events << QStringLiteral("sound ") + event; };
        ViewerMouseHooks &hooks = viewerMouseHooks();
        pageBehaviours().RunObjectLink = [this] { ++clicks; };
        hooks.ScoreViewerEvent = [this](const QString &id) { events << QStringLiteral("point ") + id; };
        // A wait inside the mouse code moves the test clock instead of blocking, so advance() can
        // be entered again from within a press or release.
        hooks.wait = [this](int ms) { advance(ms); };
        // A hold delay of 1 ms is below the 10 ms limit under which a press is not gated, so an
        // ordinary click() counts without being held.
        timer("tiHoldMouseDelay")->setInterval(1);
        timer("tiClickDelay")->setInterval(300);
    }

    void TearDown() override
    {
        // The hooks capture this fixture, so they are dropped before anything else is taken down.
        viewerMouseHooks() = ViewerMouseHooks();
        clock.reset();
        form->hide();
        ViewerWindowsTest::TearDown();
    }

    platform::Timer *timer(const char *name) { return form->timer(QLatin1String(name)); }

    /// Moves the test clock on; a scripted release falls due on the way.
    void advance(int ms)
    {
        // Steps of 1 ms let each timer fire at its own moment and in order, instead of all at the
        // end of one jump. Timers due in the same millisecond as the scripted release fire before
        // it.
        for (int step = 0; step < ms; ++step) {
            clock->clock.advance(1);
            platform::fireDueTimers();
            if (releaseDue && clock->clock.milliseconds() >= *releaseDue) {
                // Cleared before the release is sent: handling it may wait, which comes back into
                // advance(), and the release would then be delivered a second time.
                releaseDue.reset();
                QTest::mouseRelease(object(pressed), Qt::LeftButton, {}, QPoint(5, 5));
            }
        }
    }

    // Press and release with no time between them; the caller advances the clock afterwards to let
    // the delays run out.
    void click(const char *name)
    {
        QTest::mousePress(object(name), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(object(name), Qt::LeftButton, {}, QPoint(5, 5));
    }

    // The offscreen platform reports no crossings of its own: the window system's events.
    static void enter(QWidget *object)
    {
        QEnterEvent event(QPointF(10, 10), QPointF(10, 10), object->mapToGlobal(QPointF(10, 10)));
        QApplication::sendEvent(object, &event);
    }
    static void leave(QWidget *object)
    {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(object, &event);
    }

    int count(const QString &event) const { return int(events.count(event)); }

    TestProject project{QString::fromLatin1(kViewerMouseProject)};
    // Log of sounds and score points in the order they came, such as "sound MusInd" or "point
    // K1S1_MI".
    QStringList events;
    int clicks = 0;
    // The object that a release falling due in advance() is sent to.
    const char *pressed = "K1S1";
    // Test-clock time at which the left button comes up again; empty when no release is planned.
    std::optional<quint64> releaseDue;
};

} // namespace

TEST_F(ViewerMouse, HoldMouseDelayCountsOnlyAPressHeldPastIt)
{
    struct Case
    {
        int heldMs;
        int clicks;
    };
    // 500 ms delay: a 300 ms press is dropped, a 600 ms one counts once the delay has run out.
    for (const Case c : {Case{300, 0}, Case{600, 1}}) {
        SCOPED_TRACE(c.heldMs);
        // Takes the clock well past the click delay and the double-click guard left by the
        // previous case.
        advance(2000);
        clicks = 0;
        timer("tiHoldMouseDelay")->setInterval(500);
        // Planned before the press, because handling the press may already move the clock. Held
        // for 300 ms the button comes up before the 500 ms delay ends; held for 600 ms it is still
        // down when the timer fires.
        releaseDue = clock->clock.milliseconds() + quint64(c.heldMs);
        QTest::mousePress(object("K1S1"), Qt::LeftButton, {}, QPoint(5, 5));
        advance(1000);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_FALSE(timer("tiHoldMouseDelay")->isActive());
    }

    // 10 ms or less: no gate at all.
    advance(2000);
    clicks = 0;
    timer("tiHoldMouseDelay")->setInterval(10);
    click("K1S1");
    advance(100);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ViewerMouse, ASecondPressWithin600MsCountsButStartsNoSecondClick)
{
    click("K1S1");
    // 400 ms is past the 300 ms click delay, so the next press is accepted, but still inside the
    // 600 ms guard, so it must not run the link again.
    advance(400);
    EXPECT_EQ(clicks, 1);

    // Pressed at another point than click() uses, so the recorded position can only come from this
    // second press.
    QTest::mousePress(object("K1S1"), Qt::LeftButton, {}, QPoint(7, 9));
    EXPECT_TRUE(viewerState().MouseDownFlag) << "the press itself counts";
    EXPECT_EQ(viewerState().MouseDownX, 7);
    EXPECT_EQ(viewerState().MouseDownY, 9);
    QTest::mouseRelease(object("K1S1"), Qt::LeftButton, {}, QPoint(7, 9));
    advance(400);
    EXPECT_EQ(clicks, 1) << "no second click execution inside the double-click guard";

    // The last press is now 1400 ms back, outside the guard, and a new click counts in full.
    advance(1000);
    click("K1S1");
    advance(100);
    EXPECT_EQ(clicks, 2);

    // The click delay: a press right after a counted release is dropped.
    advance(200);
    click("K1S1");
    advance(1000);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ViewerMouse, MouseInAndOutActionsRunOncePerCrossing)
{
    QWidget *entered = object("K1S1");
    QWidget *shown = object("K2S1");
    ASSERT_TRUE(entered && shown);
    ASSERT_TRUE(shown->isHidden());

    // The second round shows that each crossing adds exactly one sound and one point, and that
    // leaving has readied the object for the next entry.
    for (int crossing = 1; crossing <= 2; ++crossing) {
        SCOPED_TRACE(crossing);
        enter(entered);
        EXPECT_FALSE(shown->isHidden()) << "MusIndVis";
        EXPECT_EQ(viewerState().HoverControl, entered);
        EXPECT_EQ(count(QStringLiteral("sound MusInd")), crossing);
        EXPECT_EQ(count(QStringLiteral("point K1S1_MI")), crossing);

        leave(entered);
        EXPECT_TRUE(shown->isHidden()) << "MusUdSkjul";
        EXPECT_EQ(viewerState().HoverControl, nullptr);
        EXPECT_EQ(count(QStringLiteral("sound MusUd")), crossing);
        EXPECT_EQ(count(QStringLiteral("point K1S1_MU")), crossing);
    }
}

TEST_F(ViewerMouse, ADragOntoItsTargetNamesTheDraggedObjectAndTheTarget)
{
    // A QPointer turns null if handling the press destroys the widget, so the check after the
    // press fails instead of the test using a dead object.
    QPointer<QWidget> dragged = object("B1S1");
    ASSERT_NE(dragged, nullptr);
    pressed = "B1S1";
    QTest::mousePress(dragged, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(dragged);
    // B1S1 starts at (10, 100) and is held at (5, 5). Moving to (305, 25) is a shift of (300, 20),
    // which puts it at (310, 120) with its 40 x 30 area inside Q1S1. The left button is listed as
    // held, while no button changes during a move.
    QMouseEvent move(QEvent::MouseMove, QPointF(305, 25), dragged->mapToGlobal(QPointF(305, 25)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dragged, &move);
    EXPECT_EQ(dragged->pos(), QPoint(310, 120)) << "the object follows the mouse from the press point";
    QTest::mouseRelease(dragged, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(DraggedObjectName(), QStringLiteral("B1S1"));
    EXPECT_EQ(DropTargetName(), QStringLiteral("Q1S1"));
}

TEST_F(ViewerMouse, NothingReactsInAProjectThatChangesPagesByItself)
{
    // Set after the page was built, so the handlers have to look at the key when the event
    // arrives.
    viewerState().ProjectIni.writeBool(QStringLiteral("Projekt"), QStringLiteral("Autoskift"), true);
    enter(object("K1S1"));
    click("K1S1");
    advance(1000);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(object("K2S1")->isHidden());
}

TEST_F(ViewerMouse, PressesThatDoNotReachTheClick)
{
    struct Case
    {
        const char *what;
        const char *section;
        const char *key;
        bool pageSoundPlaying;
    };
    // The page answers only after its sound.
    for (const Case c : {Case{"AOS while the page sound plays", "Side1", "AOS", true}}) {
        SCOPED_TRACE(c.what);
        advance(2000);
        clicks = 0;
        // The key is on only for this case and is deleted below, so the closing click runs on the
        // same page without it.
        viewerState().ProjectIni.writeString(QLatin1String(c.section), QLatin1String(c.key), QStringLiteral("1"));
        viewerState().PageSoundDone = !c.pageSoundPlaying;
        click("K1S1");
        advance(1000);
        EXPECT_EQ(clicks, 0);
        EXPECT_FALSE(viewerState().ClickArmed && !c.pageSoundPlaying);
        viewerState().ProjectIni.deleteKey(QLatin1String(c.section), QLatin1String(c.key));
        viewerState().PageSoundDone = true;
    }
    advance(2000);
    click("K1S1");
    advance(100);
    EXPECT_EQ(clicks, 1) << "the same press counts once the conditions are gone";
}

TEST_F(ViewerMouse, TheSwitchSelectsTheFramedObjectAndStartsItsClick)
{
    ViewerScanSwitch &scan = viewerScanSwitch();
    // The switch state is one shared object, so the test starts from a blank one and sets just
    // what the selection needs.
    scan = ViewerScanSwitch();
    scan.state.phase = core::ScanObjects;
    scan.state.autoScan = false;
    scan.state.pageScanningActive = true;
    scan.scannedControl = object("K1S1");
    form->menuAction(QStringLiteral("scanClick1"))->trigger();
    EXPECT_EQ(viewerSelection().Ctrl, object("K1S1"));
    advance(100);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(timer("tiHoldMouseDelay")->interval(), 1) << "the project's own delay again";

    // Row scanning on a page whose rows hold nothing: Danish mode says so, English does not.
    scan.state.phase = core::ScanRows;
    scan.state.paused = false;
    for (const Language language : {Language::Danish, Language::English}) {
        // A new dialog script for each language, so the count starts from zero and Danish's
        // message is not seen again under English.
        core::ScopedScriptedDialogs dialogs;
        setViewerUILanguage(language);
        form->menuAction(QStringLiteral("scanClick1"))->trigger();
        const QStringList shown = dialogs.texts(core::ScriptedDialogService::Kind::Information);
        ASSERT_EQ(shown.size(), language == Language::Danish ? 1 : 0);
        if (!shown.isEmpty()) {
            EXPECT_TRUE(shown.first().startsWith(QStringLiteral(
                "Rækkeskanningen på den side er sandsynligvis lavet med en version af MQuorelle,\nder er ældre end 23/11 - 04.\n"
                "Den må sættes op på ny for at fungere korrekt.\nLæs evt. \"")));
            EXPECT_TRUE(shown.first().endsWith(QStringLiteral("\" for instruktion")));
        }
    }
    // Leaves Danish and a blank switch behind; the switch would otherwise keep pointing at a
    // control of this test's window.
    setViewerUILanguage(Language::Danish);
    scan = ViewerScanSwitch();
}

TEST_F(ViewerMouse, ACountedClickRunsTheObjectsClickActions)
{
    // The main window's own click actions, not the counting stand-in of the fixture.
    InstallViewerLinks();
    viewerState().ProjectIni.writeString(QStringLiteral("K1S1"), QStringLiteral("MusKlikVis"), QStringLiteral("K2S1"));
    QWidget *shown = object("K2S1");
    ASSERT_TRUE(shown && shown->isHidden());

    click("K1S1");
    advance(400);
    EXPECT_FALSE(shown->isHidden()) << "the click's show list ran";
}

TEST_F(ViewerMouse, AButtonTakesNoPressWhileTheMemoryGamesCardsTurn)
{
    bool turning = true;
    // The hook refers to a local variable, so it must not be called once the test body has ended;
    // TearDown() replaces the hooks as its first step.
    viewerMouseHooks().MemoryTimerRunning = [&turning] { return turning; };
    click("K1S1");
    advance(400);
    EXPECT_EQ(clicks, 0);
    // A refused press leaves nothing armed, so it cannot turn into a click when the cards have
    // stopped; the count below stays at 1.
    EXPECT_FALSE(viewerState().ClickArmed);

    turning = false;
    click("K1S1");
    advance(400);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ViewerMouse, ReleasingASpeechBubbleDrawsItAgain)
{
    QStringList drawn;
    pageBehaviours().LoadTextLabelBox = [&drawn](const QString &name, bool keepBackground) {
        drawn << name;
        EXPECT_FALSE(keepBackground) << "a released bubble copies the page beneath it again";
    };
    const QString text = project.dataFolder() + QStringLiteral("tekster/B1S1.txt");
    ASSERT_TRUE(QDir().mkpath(project.dataFolder() + QStringLiteral("tekster")));
    core::IniDocument &ini = viewerState().ProjectIni;
    // The release redraws only when the object has a text file and its Dragable key is absent; a
    // key of "0" is not the same as no key. The project text gives B1S1 Dragable=1, so the absent
    // cases have to delete it.
    const struct
    {
        bool textFile;
        const char *dragable; // nullptr: the key is absent
        int drawnOnRelease;
    } cases[] = {{true, nullptr, 1}, {true, "0", 0}, {false, nullptr, 0}};
    for (const auto &c : cases) {
        QFile::remove(text);
        if (c.textFile) {
            // The inner scope closes the file, which puts its text on disk before the press.
            QFile file(text);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("Hej");
        }
        if (c.dragable)
            ini.writeString(QStringLiteral("B1S1"), QStringLiteral("Dragable"), QLatin1String(c.dragable));
        else
            ini.deleteKey(QStringLiteral("B1S1"), QStringLiteral("Dragable"));
        drawn.clear();
        QTest::mousePress(object("B1S1"), Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_TRUE(drawn.isEmpty()) << "a press draws only a dragable bubble";
        QTest::mouseRelease(object("B1S1"), Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(drawn.size(), c.drawnOnRelease) << c.textFile << (c.dragable ? c.dragable : "absent");
        // Gets past both the 300 ms click delay and the 600 ms guard before the next case presses
        // the same object.
        advance(700);
    }
}

TEST_F(ViewerMouse, LeavingAVideoRunsItsMouseOutEventsUnlessInputIsBlocked)
{
    core::IniDocument &ini = viewerState().ProjectIni;
    // The video joins the page's object list after the page was built, so it has no widget until
    // Sideskift() builds the page again.
    ini.writeString(QStringLiteral("Side1"), QStringLiteral("Objstr"), QStringLiteral("K1S1 K2S1 B1S1 Q1S1 V1S1"));
    // Only the first entry names std::pair; the braced ones after it take their type from that.
    for (const auto &[key, value] : {std::pair{"left", "400"}, {"top", "300"}, {"width", "160"}, {"height", "120"},
                                     {"Autostart", "0"}, {"ShowControls", "0"}})
        ini.writeString(QStringLiteral("V1S1"), QLatin1String(key), QLatin1String(value));
    // An empty file is enough here: the test needs the player's widget, not a picture, and
    // Autostart is off.
    QFile video(project.dataFolder() + QStringLiteral("billeder/V1S1.wmv"));
    ASSERT_TRUE(video.open(QIODevice::WriteOnly));
    video.close();
    // The page is built on the real clock, as in the set-up.
    clock.reset();
    Sideskift();
    clock.emplace(1000);
    // Fetched after the rebuild, since the page did not hold the object before it.
    QWidget *player = object("V1S1");
    ASSERT_TRUE(player);

    enter(player);
    leave(player);
    EXPECT_EQ(count(QStringLiteral("point V1S1_MU")), 1);

    enter(player);
    // Set only around the leave, so the entry is handled normally and the block falls on the
    // mouse-out alone.
    viewerState().PageChanging = true;
    leave(player);
    viewerState().PageChanging = false;
    EXPECT_EQ(count(QStringLiteral("point V1S1_MU")), 1) << "a blocked leave runs no mouse-out events";
}
