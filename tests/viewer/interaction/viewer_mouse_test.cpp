/*
 * Sends Qt mouse events to a small page built from ini text and checks what comes of them: clicks,
 * sounds, points, drags and project saves. The fixture puts recorders in place of the link step,
 * the scoring hook and the sound player, so a test reads its outcome from `clicks`, `clicked`,
 * `events` and the player's file list. Time stands still until `advance` moves the test clock and
 * fires the due timers, so a test sends its events, advances, and then looks. The page has to be
 * built on the real clock first, and the delays are set after that. Several tests change the ini
 * after the page is built, some of them building it again and some relying on the key being read
 * when the event comes.
 */
#include "media/sound/event_sound_rule.h"
#include "viewer/editor_saves_meanwhile.h"
#include "viewer/viewer_windows_fixture.h"

#include "core/base/scripted_dialog_service.h"
#include "core/project/media_listing.h"
#include "core/text/speech/speech_voice.h"
#include "media/fake_sound_players.h"
#include "media/page/page_player.h"
#include "media/page/pending_click.h"
#include "media/sound/text_to_speech.h"
#include "media/wav_file.h"
#include "platform/timer.h"
#include "support/manual_clock_scope.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/page_engine.h"
#include "viewer/base/viewer_translation.h"
#include "viewer/interaction/viewer_links.h"
#include "viewer/interaction/viewer_mouse.h"
#include "viewer/interaction/viewer_show_hide.h"
#include "viewer/interaction/viewer_sounds.h"
#include "viewer/objects/viewer_objects.h"
#include "viewer/pages/page_display.h"
#include "viewer/pages/window_layout.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <optional>

using namespace quorelle;
using namespace quorelle::viewer;
using quorelle::test::TestProject;

namespace {

// The tests count on these places. K2S1 starts hidden, so its showing proves that a list of K1S1
// ran. B1S1 is 40 by 30 at (10, 100), and its target Q1S1 covers x 300 to 400 and y 100 to 200.
// Nothing lies at (600, 400), which the page press test uses as empty page.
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

// Each test gets a new instance, so the counters and lists start empty. The hooks hold `this` and
// must not outlive it, which is why TearDown replaces them.
class ViewerMouse : public viewer::test::ViewerWindowsTest
{
protected:
    void SetUp() override
    {
        ViewerWindowsTest::SetUp();
        installPageEngine();
        InstallViewerShowHide();
        openProject(project);
        // B1S1 is a .png object, so its file is put in place before the page is built.
        writePictures(project, {"B1S1"});
        // The page is built on the real clock; the mouse road runs on the test clock.
        ASSERT_NO_FATAL_FAILURE(showPageOneThenTestClock());
        // The sounds are the program's own, played on a silent player that keeps the files;
        // each event is noted with the object it belongs to.
        player = new quorelle::test::FakeEventSoundPlayer;
        // The form is handed a plain pointer. The fixture keeps its own copy to read the played
        // files and closes the player in TearDown, but never deletes it.
        form->setMediaPlayer1(player);
        InstallViewerSounds();
        // A test that adds sound files of its own later has to call this again before it plays
        // them.
        core::forgetMediaListing();
        // The event is noted first and then passed on to the real sound step, so one event can be
        // checked both by its note and by the file it played. `trimmed` drops the trailing space
        // when the object name is empty; MusInd on K1S1 gives "sound MusInd K1S1".
        pageBehaviours().PlayPageSound = [this](const QString &event, const QString &object) {
            events << (QStringLiteral("sound ") + event + QLatin1Char(' ') + object).trimmed();
            PlayViewerEventSound(event, object);
        };
        ViewerMouseHooks &hooks = viewerMouseHooks();
        // Which object's click actions ran: the selection the link step acts on.
        pageBehaviours().RunObjectLink = [this] {
            ++clicks;
            // A click with no selection is kept as an empty name, so `clicked` grows by one entry
            // for each step of `clicks`.
            clicked << (viewerSelection().Ctrl ? viewerSelection().Ctrl->objectName() : QString());
        };
        hooks.ScoreViewerEvent = [this](const QString &id) { events << QStringLiteral("point ") + id; };
        // Code that waits through this hook moves the test clock instead of blocking. It can
        // therefore enter `advance` from inside a timer or a mouse event.
        hooks.wait = [this](int ms) { advance(ms); };
        // At 1 ms the hold gate is out of the way, since a value of 10 or less asks for no hold.
        // The hold test sets its own 500 ms.
        timer("tiHoldMouseDelay")->setInterval(1);
        timer("tiClickDelay")->setInterval(300);
    }

    // The player is closed and the hooks are emptied while the form still exists; the test clock
    // goes before the form is hidden and the base class clears up.
    void TearDown() override
    {
        player->close();
        viewerMouseHooks() = ViewerMouseHooks();
        clock.reset();
        form->hide();
        ViewerWindowsTest::TearDown();
    }

    platform::Timer *timer(const char *name) { return form->timer(QLatin1String(name)); }

    /// Moves the test clock on; a scripted release falls due on the way.
    void advance(int ms)
    {
        // Steps of 1 ms keep timers and the scripted release in their true order. With a 500 ms
        // delay, a release due at 300 comes before the timer and one due at 600 comes after it; in
        // the same millisecond the timers go first.
        for (int step = 0; step < ms; ++step) {
            clock->clock.advance(1);
            platform::fireDueTimers();
            if (releaseDue && clock->clock.milliseconds() >= *releaseDue) {
                // Cleared before the release is sent, because the release may wait through the
                // hook and come back into `advance`, which would otherwise send it a second time.
                releaseDue.reset();
                QTest::mouseRelease(object(pressed), Qt::LeftButton, {}, QPoint(5, 5));
            }
        }
    }

    // No time is let pass between press and release. The click's actions come from timers, so a
    // caller must `advance` before it counts them.
    void click(const char *name)
    {
        QTest::mousePress(object(name), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(object(name), Qt::LeftButton, {}, QPoint(5, 5));
    }

    // The offscreen platform reports no crossings of its own: the window system's events.
    /// The enter or leave, and the event loop run once Qt has dispatched it: the mouse-in and
    /// mouse-out events come from there.
    static void enter(QWidget *object)
    {
        QEnterEvent event(QPointF(10, 10), QPointF(10, 10), object->mapToGlobal(QPointF(10, 10)));
        QApplication::sendEvent(object, &event);
        QCoreApplication::processEvents();
    }
    static void leave(QWidget *object)
    {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(object, &event);
        QCoreApplication::processEvents();
    }

    // Matches the whole note, so "point K1S1_MI" is not counted for another object or another
    // event.
    int count(const QString &event) const { return int(events.count(event)); }

    /// The files the player was given, by their names in `lyd`.
    QStringList playedFiles() const
    {
        // In playing order and since the start of the test: a later check has to list the earlier
        // files too.
        QStringList names;
        for (const QString &file : player->played)
            names << QFileInfo(file).fileName();
        return names;
    }

    TestProject project{QString::fromLatin1(kViewerMouseProject)};
    quorelle::test::FakeEventSoundPlayer *player = nullptr;
    QStringList events;
    int clicks = 0;
    QStringList clicked;
    // The object that gets the scripted release; it must be the one that was pressed.
    const char *pressed = "K1S1";
    // A time on the test clock, not a duration; empty when no release is planned.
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
        // Takes the clock past the 600 ms double-click guard, so the case before cannot swallow
        // this press.
        advance(2000);
        clicks = 0;
        timer("tiHoldMouseDelay")->setInterval(500);
        // Set before the press, since the press itself may wait and run the clock past the moment
        // of release.
        releaseDue = clock->clock.milliseconds() + quint64(c.heldMs);
        QTest::mousePress(object("K1S1"), Qt::LeftButton, {}, QPoint(5, 5));
        advance(1000);
        EXPECT_EQ(clicks, c.clicks);
        // Holds for both cases: a dropped press must stop the timer just as a counted one does.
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
    advance(400);
    EXPECT_EQ(clicks, 1);

    // The point (7, 9) differs from the (5, 5) of the first click, so the coordinates below can
    // only come from this press. It falls 400 ms after the first one, inside the 600 ms guard.
    QTest::mousePress(object("K1S1"), Qt::LeftButton, {}, QPoint(7, 9));
    EXPECT_TRUE(viewerState().MouseDownFlag) << "the press itself counts";
    EXPECT_EQ(viewerState().MouseDownX, 7);
    EXPECT_EQ(viewerState().MouseDownY, 9);
    QTest::mouseRelease(object("K1S1"), Qt::LeftButton, {}, QPoint(7, 9));
    advance(400);
    EXPECT_EQ(clicks, 1) << "no second click execution inside the double-click guard";

    advance(1000);
    click("K1S1");
    advance(100);
    EXPECT_EQ(clicks, 2);

    // The click delay: a press right after a counted release is dropped.
    advance(200);
    // Comes 100 + 200 = 300 ms after the press before it. The 1000 ms that follow would bring out
    // a click that was merely late.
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

    // The second round shows that a crossing leaves nothing behind that stops the next one.
    // Comparing the counts with `crossing` also fails if one crossing raises its event twice.
    for (int crossing = 1; crossing <= 2; ++crossing) {
        SCOPED_TRACE(crossing);
        enter(entered);
        EXPECT_FALSE(shown->isHidden()) << "MusIndVis";
        EXPECT_EQ(viewerState().HoverControl, entered);
        EXPECT_EQ(count(QStringLiteral("sound MusInd K1S1")), crossing);
        EXPECT_EQ(count(QStringLiteral("point K1S1_MI")), crossing);

        leave(entered);
        EXPECT_TRUE(shown->isHidden()) << "MusUdSkjul";
        EXPECT_EQ(viewerState().HoverControl, nullptr);
        EXPECT_EQ(count(QStringLiteral("sound MusUd K1S1")), crossing);
        EXPECT_EQ(count(QStringLiteral("point K1S1_MU")), crossing);
    }
}

TEST_F(ViewerMouse, ADragOntoItsTargetNamesTheDraggedObjectAndTheTarget)
{
    // A QPointer turns null if the press destroys or rebuilds the object, and the check after the
    // press then stops the test before a dead widget is used.
    QPointer<QWidget> dragged = object("B1S1");
    ASSERT_NE(dragged, nullptr);
    pressed = "B1S1";
    QTest::mousePress(dragged, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(dragged);
    // The move is in the object's own coordinates: 305 - 5 = 300 right and 25 - 5 = 20 down from
    // the press point. From (10, 100) that gives (310, 120), where the 40 by 30 picture lies
    // wholly inside Q1S1.
    QMouseEvent move(QEvent::MouseMove, QPointF(305, 25), dragged->mapToGlobal(QPointF(305, 25)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dragged, &move);
    EXPECT_EQ(dragged->pos(), QPoint(310, 120)) << "the object follows the mouse from the press point";
    // The object has moved along, so (5, 5) is again the point under the mouse and the release
    // shifts nothing.
    QTest::mouseRelease(dragged, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(DraggedObjectName(), QStringLiteral("B1S1"));
    EXPECT_EQ(DropTargetName(), QStringLiteral("Q1S1"));
}

// The drag templates put a drop target on the place of each object to be dragged, and the
// Viewer raises hotspots above every object: a press on a hotspot that only takes drops must
// reach the object below it, while a hotspot with a click of its own still takes its press.
TEST_F(ViewerMouse, APressOnADropTargetReachesTheObjectBelowIt)
{
    core::IniDocument &ini = viewerState().ProjectIni;
    ini.writeString(QStringLiteral("Side1"), QStringLiteral("Objstr"), QStringLiteral("K1S1 K2S1 B1S1 Q1S1 Q2S1 Q3S1"));
    // Q1S1 covers the place of Q3S1 as well, but it is no longer in the list, so the drop must
    // name Q3S1 although it lands on both.
    ini.writeString(QStringLiteral("B1S1"), QStringLiteral("DDTargets"), QStringLiteral("Q3S1"));
    // Name and left edge. With top 100 and size 40 by 30, Q2S1 lies exactly on B1S1, and Q3S1
    // starts at (300, 100).
    const char *hotspots[][2] = {{"Q2S1", "10"}, {"Q3S1", "300"}};
    for (const auto &h : hotspots) {
        const QString name = QLatin1String(h[0]);
        ini.writeBool(name, QStringLiteral("AShape"), false);
        ini.writeString(name, QStringLiteral("left"), QLatin1String(h[1]));
        ini.writeInteger(name, QStringLiteral("top"), 100);
        ini.writeInteger(name, QStringLiteral("width"), 40);
        ini.writeInteger(name, QStringLiteral("height"), 30);
    }
    withoutTransitions();
    goToPage(1);
    // Used again after the second `goToPage`, so the test counts on the page widget staying the
    // same while its objects are built anew.
    QWidget *page = object("B1S1")->parentWidget();
    ASSERT_EQ(object("Q2S1")->geometry(), object("B1S1")->geometry()) << "the target lies on the picture";

    // `childAt` gives the topmost child that takes the mouse at that point; Qt passes over hidden
    // widgets and those transparent to mouse events. QTest sends a press straight to the widget it
    // is given, so that alone would say nothing about what lies on top.
    QWidget *pressed = page->childAt(object("B1S1")->geometry().center());
    ASSERT_NE(pressed, nullptr);
    EXPECT_EQ(pressed->objectName(), QStringLiteral("B1S1")) << "the press goes through the drop target";
    this->pressed = "B1S1";
    QTest::mousePress(pressed, Qt::LeftButton, {}, QPoint(5, 5));
    // Here 295 - 5 = 290 right and nothing down: from (10, 100) to (300, 100), exactly onto Q3S1.
    QMouseEvent move(QEvent::MouseMove, QPointF(295, 5), pressed->mapToGlobal(QPointF(295, 5)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pressed, &move);
    QTest::mouseRelease(pressed, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(DraggedObjectName(), QStringLiteral("B1S1"));
    EXPECT_EQ(DropTargetName(), QStringLiteral("Q3S1"));

    // Given a click of its own, the hotspot takes the press again.
    ini.writeString(QStringLiteral("Q2S1"), QStringLiteral("MusKlikVis"), QStringLiteral("K2S1"));
    // The page is built again with the new key, so `pressed` is looked up afresh rather than used
    // from the old page.
    goToPage(1);
    pressed = page->childAt(object("B1S1")->geometry().center());
    ASSERT_NE(pressed, nullptr);
    EXPECT_EQ(pressed->objectName(), QStringLiteral("Q2S1"));
}

TEST_F(ViewerMouse, NothingReactsInAProjectThatChangesPagesByItself)
{
    // Written after the page was built and without building it again, so the setting has to be
    // read when the mouse event comes.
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
        viewerState().ProjectIni.writeString(QLatin1String(c.section), QLatin1String(c.key), QStringLiteral("1"));
        // The flag stands in for a playing sound; no file is played.
        ViewerSoundFlags().PageSoundFree = !c.pageSoundPlaying;
        click("K1S1");
        advance(1000);
        EXPECT_EQ(clicks, 0);
        EXPECT_FALSE(ViewerPagePlayer()->pendingClick().pending() && !c.pageSoundPlaying);
        // Key and flag are both put back, so the press after the loop differs from the refused one
        // in these conditions alone.
        viewerState().ProjectIni.deleteKey(QLatin1String(c.section), QLatin1String(c.key));
        ViewerSoundFlags().PageSoundFree = true;
    }
    advance(2000);
    click("K1S1");
    advance(100);
    EXPECT_EQ(clicks, 1) << "the same press counts once the conditions are gone";
}

TEST_F(ViewerMouse, TheSwitchSelectsTheFramedObjectAndStartsItsClick)
{
    ViewerScanSwitch &scan = viewerScanSwitch();
    // The switch state is shared and not part of the fixture, so the test starts from a fresh one
    // and leaves a fresh one behind.
    scan = ViewerScanSwitch();
    scan.state.phase = core::ScanObjects;
    scan.state.autoScan = false;
    scan.state.pageScanningActive = true;
    scan.scannedControl = object("K1S1");
    form->menuAction(QStringLiteral("scanClick1"))->trigger();
    // The selection is made at once, while the click's actions run only after the clock has moved.
    EXPECT_EQ(viewerSelection().Ctrl, object("K1S1"));
    advance(100);
    EXPECT_EQ(clicked, QStringList{QStringLiteral("K1S1")}) << "the framed object's actions run";
    // SetUp chose 1 ms. A switch click must not leave another hold delay behind for the mouse
    // presses that follow.
    EXPECT_EQ(timer("tiHoldMouseDelay")->interval(), 1) << "the project's own delay again";

    // Row scanning on a page whose rows hold nothing: Danish mode says so, English does not.
    scan.state.phase = core::ScanRows;
    scan.state.paused = false;
    for (const Language language : {Language::Danish, Language::English}) {
        // Made anew in each round, so the Danish message is not counted again for English.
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
    // The language is set for the whole Viewer, so it goes back to Danish for the tests that
    // follow.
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

    // No enter event is sent, so it is the click's own list and not MusIndVis that brings K2S1
    // out.
    click("K1S1");
    advance(400);
    EXPECT_FALSE(shown->isHidden()) << "the click's show list ran";
}

TEST_F(ViewerMouse, AButtonTakesNoPressWhileTheMemoryGamesCardsTurn)
{
    bool turning = true;
    // The hook reads the local variable at each call, so changing `turning` below is enough to let
    // presses through.
    viewerMouseHooks().MemoryTimerRunning = [&turning] { return turning; };
    click("K1S1");
    advance(400);
    EXPECT_EQ(clicks, 0);
    // The refused press is not kept for later either; otherwise it could run once the cards lie
    // still.
    EXPECT_FALSE(ViewerPagePlayer()->pendingClick().pending());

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
    // A bubble is drawn again only when there is a text file and the Dragable key is absent. A key
    // of "0" is not the same as no key: it gives no drawing.
    const struct
    {
        bool textFile;
        const char *dragable; // nullptr: the key is absent
        int drawnOnRelease;
    } cases[] = {{true, nullptr, 1}, {true, "0", 0}, {false, nullptr, 0}};
    for (const auto &c : cases) {
        QFile::remove(text);
        if (c.textFile) {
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
        // Goes past the 600 ms guard, so the next case's press is not taken for a double click.
        advance(700);
    }
}

TEST_F(ViewerMouse, LeavingAVideoRunsItsMouseOutEventsUnlessInputIsBlocked)
{
    core::IniDocument &ini = viewerState().ProjectIni;
    ini.writeString(QStringLiteral("Side1"), QStringLiteral("Objstr"), QStringLiteral("K1S1 K2S1 B1S1 Q1S1 V1S1"));
    for (const auto &[key, value] : {std::pair{"left", "400"}, {"top", "300"}, {"width", "160"}, {"height", "120"},
                                     {"Autostart", "0"}, {"ShowControls", "0"}})
        ini.writeString(QStringLiteral("V1S1"), QLatin1String(key), QLatin1String(value));
    // An empty file is enough: the test needs the object on the page, not a picture that moves.
    QFile video(project.dataFolder() + QStringLiteral("billeder/V1S1.wmv"));
    ASSERT_TRUE(video.open(QIODevice::WriteOnly));
    video.close();
    // The page is built on the real clock, as in the set-up.
    clock.reset();
    Sideskift();
    clock.emplace(1000);
    // This is the video's widget; inside this test it hides the fixture's sound player of the same
    // name.
    QWidget *player = object("V1S1");
    ASSERT_TRUE(player);

    enter(player);
    leave(player);
    EXPECT_EQ(count(QStringLiteral("point V1S1_MU")), 1);

    enter(player);
    // Set only after the enter, so the leave is the one event that is blocked. The count stays at
    // the 1 from the first crossing.
    viewerState().PageChanging = true;
    leave(player);
    viewerState().PageChanging = false;
    EXPECT_EQ(count(QStringLiteral("point V1S1_MU")), 1) << "a blocked leave runs no mouse-out events";
}

TEST_F(ViewerMouse, CrossingAndDropSoundsAreTheObjectsOwnFiles)
{
    // Each object file has a decoy: the name the sound would have without its object.
    for (const char *file : {"K1S1MI.wav", "K1S1MU.wav", "B1S1_DD_Q1S1.wav", "MI.wav", "MU.wav", "_DD_Q1S1.wav"})
        project.writeDataFile(QStringLiteral("lyd/") + QLatin1String(file), quorelle::test::wavBytes(50));
    // The files were written after SetUp, so the listing must be forgotten again for them to be
    // found.
    core::forgetMediaListing();

    enter(object("K1S1"));
    // The sound is ended before the next event, so the second file does not meet one still
    // playing.
    player->playOut();
    leave(object("K1S1"));
    player->playOut();
    EXPECT_EQ(playedFiles(), (QStringList{QStringLiteral("K1S1MI.wav"), QStringLiteral("K1S1MU.wav")}));

    QPointer<QWidget> dragged = object("B1S1");
    pressed = "B1S1";
    QTest::mousePress(dragged, Qt::LeftButton, {}, QPoint(5, 5));
    QMouseEvent move(QEvent::MouseMove, QPointF(305, 25), dragged->mapToGlobal(QPointF(305, 25)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dragged, &move);
    QTest::mouseRelease(dragged, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(DropTargetName(), QStringLiteral("Q1S1"));
    EXPECT_TRUE(events.contains(QStringLiteral("sound DragDrop B1S1"))) << events.join(QLatin1Char('|')).toStdString();
    // The list runs on from the crossings above. The drop adds one file, named from the dragged
    // object, "_DD_" and the target.
    EXPECT_EQ(playedFiles(), (QStringList{QStringLiteral("K1S1MI.wav"), QStringLiteral("K1S1MU.wav"),
                                          QStringLiteral("B1S1_DD_Q1S1.wav")}));
}

TEST_F(ViewerMouse, AClickRunsThePressedObjectsActionsWhenThePointerMovesOn)
{
    QTest::mousePress(object("K1S1"), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(object("K1S1"), Qt::LeftButton, {}, QPoint(5, 5));
    advance(30);
    // The pointer reaches B1S1 30 ms after the release, while the click of K1S1 still waits. The
    // click must keep the object that was pressed and not take the one now under the mouse.
    enter(object("B1S1"));
    advance(200);
    EXPECT_EQ(clicked, QStringList{QStringLiteral("K1S1")});
    EXPECT_TRUE(events.contains(QStringLiteral("point K1S1_MK")));
    EXPECT_FALSE(events.contains(QStringLiteral("point B1S1_MK")));
}

namespace {

/// A voice that keeps what it is asked to say.
struct HeardVoice : core::SpeechVoice
{
    explicit HeardVoice(QStringList *out) : heard(out) {}
    void speak(const QString &text, core::SpeechLanguage) override
    {
        if (!text.isEmpty())
            *heard << text;
    }
    void stop() override {}
    QStringList *heard;
};

} // namespace

TEST_F(ViewerMouse, ASpeakingPictureSaysItsTextAsItsBubbleShowsIt)
{
    QStringList heard;
    media::setSpeechVoice(std::make_unique<HeardVoice>(&heard));
    viewerState().ProjectIni.writeBool(QStringLiteral("B1S1"), QStringLiteral("ZuzeRavaShowHide"), true);
    viewerState().ProjectIni.writeBool(QStringLiteral("B1S1"), QStringLiteral("Dragable"), false);
    const struct
    {
        const char *what;
        QByteArray bytes;
        const char *said; ///< nothing when empty
    } cases[] = {
        {"Windows-1252", QByteArray("\xC6" "ble og p\xE6re"), "Æble og pære"},
        {"RTF", QByteArray("{\\rtf1\\ansi Hej med dig\\par}"), "Hej med dig"},
        {"empty", QByteArray(), ""},
        {"10 MB", QByteArray(10 << 20, 'a'), ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        project.writeDataFile(QStringLiteral("tekster/B1S1.txt"), c.bytes);
        heard.clear();
        pressed = "B1S1";
        click("B1S1");
        advance(1000);
        const QString said = QString::fromUtf8(c.said);
        if (said.isEmpty()) {
            EXPECT_TRUE(heard.isEmpty()) << heard.join(QLatin1Char('|')).toStdString();
        } else {
            ASSERT_EQ(heard.size(), 1);
            // Outer white space and letter case are left out of the comparison; the decoded
            // letters and the stripped RTF codes are what counts.
            EXPECT_EQ(heard.first().trimmed().toLower(), said.toLower());
        }
    }
    // Takes the voice out before `heard`, to which it points, goes out of scope.
    media::setSpeechVoice(nullptr);
}

TEST_F(ViewerMouse, APressOnThePageWritesTheProjectOnlyWhenItChanged)
{
    // Meanwhile the editor saved the project: an unchanged press must not put the old copy back.
    const QByteArray editorCopy = project.projectFileBytes() + "[Side9]\nObjstr=\n";
    {
        QFile file(project.projectFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(editorCopy);
    }
    // Loading and showing the page may have marked the project as changed; the first press must
    // start from an unchanged one.
    viewerState().ProjectIni.setModified(false);
    QWidget *page = form->findChild<QWidget *>(QStringLiteral("Siden"));
    ASSERT_TRUE(page);
    QTest::mousePress(page, Qt::LeftButton, {}, QPoint(600, 400));
    QTest::mouseRelease(page, Qt::LeftButton, {}, QPoint(600, 400));
    EXPECT_EQ(project.projectFileBytes(), editorCopy);

    advance(1000);
    viewerState().ProjectIni.writeString(QStringLiteral("K1S1"), QStringLiteral("Caption"), QStringLiteral("Ny"));
    // The file now differs from the Viewer's copy on both sides: a new caption in memory and the
    // editor's save on disk. Both have to be in the file after the press.
    quorelle::test::editorSavesMeanwhile(project.projectFile());
    QTest::mousePress(page, Qt::LeftButton, {}, QPoint(600, 400));
    QTest::mouseRelease(page, Qt::LeftButton, {}, QPoint(600, 400));
    EXPECT_TRUE(project.projectFileBytes().contains("Caption=Ny"));
    EXPECT_TRUE(quorelle::test::editorsSaveKept(project.projectFile())) << "only the Viewer's own change is written";
}
