/*
 * Tests how the viewer counts points and page visits, and how a word is placed on a shape by
 * clicking. The fixture opens one small project on page 1, puts time on a clock moved by hand, and
 * swaps the sound, timeline and video behaviours for recorders that append to one list. Tests then
 * rewrite keys of the open project, send event ids or real mouse presses, move the clock on, and
 * compare counters, captions, colours and the recorded list. Keys rewritten after the opening
 * still take effect, because scoring reads them when an event arrives.
 */
#include "media/sound/event_sound_rule.h"
#include "viewer/base/page_engine.h"
#include "viewer/viewer_windows_fixture.h"

#include "controls/objects/crossword_widgets.h"
#include "controls/objects/many_shape.h"
#include "controls/objects/zel_button.h"
#include "core/base/windows_color.h"
#include "core/project/settings_store.h"
#include "platform/timer.h"
#include "support/manual_clock_scope.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/interaction/viewer_mouse.h"
#include "viewer/interaction/viewer_points.h"
#include "viewer/interaction/viewer_show_hide.h"
#include "viewer/objects/viewer_objects.h"
#include "viewer/pages/page_display.h"
#include "viewer/pages/window_layout.h"

#include <QTest>
#include <QTimer>


using namespace quorelle;
using namespace quorelle::viewer;
using quorelle::test::TestProject;

namespace {

// Page 1 counts points up to three and then goes to page 2; pages 1 and 2 count their
// visits; page 3 places words by clicking.
const char *const kViewerPointsProject = R"([Project]
PageVisitMax=2
PageVisitedPage=3
[Side1]
Objstr=K1S1 K2S1 K3S1
PEvents=K1S1_MI K2S1_MI K3S1_MI 1_SV
MaxPoint=3
ScoreOnlyOnce=0
OnScorePage=2
OnScoreVis=K3S1
StartTimelineOnScore=T1
[Video1]
StartVideoOnScore=V1
[Video2]
StartVideoOnScore=V2
[K1S1]
left=10
top=10
width=80
height=30
Caption=Point: #
PDisplay=1
[K2S1]
left=100
top=10
width=80
height=30
PgDisplay=1
[K3S1]
left=200
top=10
width=80
height=30
Caption=Solved
VisObjekt=0
[Side2]
Objstr=K1S2
PEvents=2_SV
[K1S2]
left=10
top=10
width=80
height=30
Caption=Visits #, again #
PgDisplay=1
[Side3]
Objstr=K1S3 Q1S3 Q2S3
CWStyle=1
PEvents=K1S3CWO
[K1S3]
left=10
top=10
width=60
height=30
Caption=kat
Color=16777215
[Q1S3]
AShape=1
CWV=KAT
left=200
top=100
width=80
height=40
[Q2S3]
AShape=1
CWV=hund
left=400
top=100
width=80
height=40
)";

// Starts each test on page 1 with no recorded events. What a score sets off is read from the
// recorded strings, so no sound, timeline or video has to run.
class ViewerPoints : public viewer::test::ViewerWindowsTest
{
protected:
    void SetUp() override
    {
        ViewerWindowsTest::SetUp();
        TMainform::closingLogoTiming() = {0, 0};
        installPageEngine();
        InstallViewerShowHide();
        InstallViewerPoints();
        openProject(project);
        // A fatal failure inside a helper returns only from that helper; the macro stops SetUp as
        // well, so the lines below never work on a page that failed to show.
        ASSERT_NO_FATAL_FAILURE(showPageOneThenTestClock());
        withoutTransitions();
        // A reference, so the assignments replace the installed behaviours themselves. They come
        // after the installs and after the first page is shown, so the list holds only what the
        // test itself causes.
        PageBehaviours &b = pageBehaviours();
        b.PlayPageSound = [this](const QString &event, const QString &) { events << QStringLiteral("sound ") + event; };
        b.StartTimeline = [this](const QString &name) { events << QStringLiteral("start ") + name; };
        b.StartVideoFromTimeline = [this](const QString &section, const QString &key) {
            events << QStringLiteral("video ") + section + QLatin1Char(' ') + key;
        };
        form->timer(QStringLiteral("tiHoldMouseDelay"))->setInterval(1);
    }

    void TearDown() override
    {
        // The hooks are reached through a global accessor and outlive the fixture; a fresh value
        // keeps this test's scoring hook out of the next one.
        viewerMouseHooks() = ViewerMouseHooks();
        clock.reset();
        form->hide();
        ViewerWindowsTest::TearDown();
    }

    // Answers null when the object is not a many-shape. The callers use the result unchecked, so
    // the name must be a shape on the page now shown.
    static controls::TManyShape *shape(const char *name) { return qobject_cast<controls::TManyShape *>(object(name)); }

    /// A press and release on the object through the mouse road, and the click's guard time.
    void click(const char *name)
    {
        QTest::mousePress(object(name), Qt::LeftButton, {}, QPoint(5, 5));
        // Looked up again, since what the press sets off may take the object off the page, and
        // then there is nothing to release.
        if (object(name))
            QTest::mouseRelease(object(name), Qt::LeftButton, {}, QPoint(5, 5));
        advance(1000);
    }

    /// The closing logo dissolves on the real clock: the quitting tests do without it.
    static void skipClosingLogo()
    {
        // The key contains the project's name, so this must run after the project is opened, as it
        // is in SetUp.
        core::SettingsIni().writeBool(QStringLiteral("QTB"), QStringLiteral("SFP") + viewerState().ProjectName, true);
    }

    // Compares whole strings, so the recorder's prefix belongs in the argument: "sound OnScore",
    // not "OnScore".
    int count(const QString &event) const { return int(events.count(event)); }

    TestProject project{QString::fromLatin1(kViewerPointsProject)};
    // Kept in call order, so comparing the whole list checks the order as well as the contents.
    QStringList events;
};

} // namespace

// The answer is true only for the point that reaches MaxPoint: with 3, the counted calls answer
// false, false, true, and the fourth false again.
TEST_F(ViewerPoints, TheThirdPointRunsTheScoreEventsOnceAndAFourthStillCounts)
{
    ASSERT_TRUE(viewerMouseHooks().ScoreViewerEvent) << "the mouse road scores through the points";
    EXPECT_EQ(button("K1S1")->caption(), QStringLiteral("Point: 0"));

    viewerMouseHooks().ScoreViewerEvent(QStringLiteral("K1S1_MI"));
    EXPECT_EQ(form->PointCounter, 1);
    EXPECT_FALSE(ScoreViewerEvent(QStringLiteral("K9S1_MI"))) << "not a point event of the page";
    EXPECT_FALSE(ScoreViewerEvent(QStringLiteral("k2s1_mi"))) << "point events keep their case";
    EXPECT_EQ(form->PointCounter, 1);
    EXPECT_EQ(button("K1S1")->caption(), QStringLiteral("Point: 1"));

    EXPECT_FALSE(ScoreViewerEvent(QStringLiteral("K2S1_MI")));
    EXPECT_EQ(button("K1S1")->caption(), QStringLiteral("Point: 2"));
    EXPECT_TRUE(events.isEmpty());
    EXPECT_TRUE(object("K3S1")->isHidden());

    EXPECT_TRUE(ScoreViewerEvent(QStringLiteral("K1S1_MI"))) << "ScoreOnlyOnce 0: the same event scores again";
    EXPECT_EQ(form->PointCounter, 3);
    EXPECT_EQ(button("K1S1")->caption(), QStringLiteral("Point: 3"));
    EXPECT_FALSE(object("K3S1")->isHidden()) << "OnScoreVis";
    // The videos and timelines are those of the page that scored, though the page change
    // has already named page 2.
    EXPECT_EQ(events, (QStringList{QStringLiteral("sound OnScore"), QStringLiteral("start T1"),
                                   QStringLiteral("video Video1 StartVideoOnScore")}));
    // CurrentPage already names the page to come, while LastSidetal keeps the page still on show
    // until the timer has run.
    EXPECT_EQ(viewerState().CurrentPage, 2);
    EXPECT_EQ(form->LastSidetal, 1) << "the new page comes on its timer";

    // Page 1's event still counts here, although CurrentPage is 2 and Side2 lists only 2_SV.
    EXPECT_FALSE(ScoreViewerEvent(QStringLiteral("K2S1_MI")));
    EXPECT_EQ(form->PointCounter, 4);
    EXPECT_EQ(button("K1S1")->caption(), QStringLiteral("Point: 4"));
    EXPECT_EQ(count(QStringLiteral("sound OnScore")), 1) << "the maximum is passed, not reached again";

    advance(100);
    EXPECT_EQ(form->LastSidetal, 2);
    EXPECT_EQ(form->PointCounter, 0);
}

TEST_F(ViewerPoints, OnlyAPositiveMaxPointEndsThePage)
{
    struct Case
    {
        const char *maxPoint;
        // The number of the point, counted from 1, whose call must answer true.
        int runsAt; // 0: never
    };
    for (const Case c : {Case{"x", 0}, Case{"-3", 0}, Case{"0", 0}, Case{"2", 2}}) {
        SCOPED_TRACE(c.maxPoint);
        viewerState().ProjectIni.writeString(QStringLiteral("Side1"), QStringLiteral("MaxPoint"), QLatin1String(c.maxPoint));
        // The score leads to the page already current, so Side1 stays the current section for the
        // remaining points.
        viewerState().ProjectIni.writeString(QStringLiteral("Side1"), QStringLiteral("OnScorePage"), QStringLiteral("1"));
        // The cases share one form, so the counter, the executed events and the recorded list must
        // all start empty each time.
        form->PointCounter = 0;
        form->ExecutedEventList.clear();
        events.clear();
        // With MaxPoint 2 the five answers are false, true, false, false, false; in the other
        // cases all are false, yet all five points count.
        for (int point = 1; point <= 5; ++point)
            EXPECT_EQ(ScoreViewerEvent(QStringLiteral("K1S1_MI")), point == c.runsAt) << point;
        EXPECT_EQ(form->PointCounter, 5);
        EXPECT_EQ(count(QStringLiteral("sound OnScore")), c.runsAt ? 1 : 0);
    }
}

// The first call enters the id in ExecutedEventList; the second finds it there and adds neither a
// point nor another entry.
TEST_F(ViewerPoints, ScoreOnlyOnceKeepsAnEventFromScoringTwice)
{
    viewerState().ProjectIni.writeString(QStringLiteral("Side1"), QStringLiteral("ScoreOnlyOnce"), QStringLiteral("1"));
    ScoreViewerEvent(QStringLiteral("K1S1_MI"));
    ScoreViewerEvent(QStringLiteral("K1S1_MI"));
    EXPECT_EQ(form->PointCounter, 1);
    EXPECT_EQ(form->ExecutedEventList, QStringList{QStringLiteral("K1S1_MI")});
}

// Both ids stand in Side1's PEvents and would count otherwise, so the zeros come from Closing
// alone.
TEST_F(ViewerPoints, AClosingProgramCountsNothing)
{
    viewerState().Closing = true;
    EXPECT_FALSE(ScoreViewerEvent(QStringLiteral("K1S1_MI")));
    EXPECT_FALSE(CountPageVisit(QStringLiteral("1_SV")));
    EXPECT_EQ(form->PointCounter, 0);
    EXPECT_EQ(form->PageVisitCounter, 0);
}

TEST_F(ViewerPoints, TheWaitForTheScoreSoundEndsWhenTheProgramCloses)
{
    viewerState().ProjectIni.writeString(QStringLiteral("Side1"), QStringLiteral("MaxPoint"), QStringLiteral("1"));
    // Makes the score sound count as still playing, so the scoring call has to wait before it goes
    // on to timeline, video and page change.
    ViewerSoundFlags().ScoreSoundFree = false;
    // The sound never ends; the program closes during the wait.
    QTimer::singleShot(0, [this] {
        viewerState().Closing = true;
        // The test clock stands still unless moved. This callback can run only if the wait lets Qt
        // handle events.
        clock->clock.advance(20);
    });
    // Still true: the maximum was reached, and only what follows the sound is dropped.
    EXPECT_TRUE(ScoreViewerEvent(QStringLiteral("K1S1_MI")));
    EXPECT_EQ(events, QStringList{QStringLiteral("sound OnScore")});
    EXPECT_EQ(viewerState().CurrentPage, 1) << "no page change after the wait was cut short";
}

TEST_F(ViewerPoints, AfslutOnScoreQuitsASecondLater)
{
    skipClosingLogo();
    viewerState().ProjectIni.writeString(QStringLiteral("Side1"), QStringLiteral("AfslutOnScore"), QStringLiteral("1"));
    viewerState().ProjectIni.writeString(QStringLiteral("Side1"), QStringLiteral("MaxPoint"), QStringLiteral("1"));
    EXPECT_TRUE(ScoreViewerEvent(QStringLiteral("K1S1_MI")));
    EXPECT_FALSE(events.contains(QStringLiteral("video Video1 StartVideoOnScore"))) << "quitting starts no video";
    // 999 ms and then 1 ms more pin the quitting to exactly 1000 ms after the score.
    advance(999);
    EXPECT_FALSE(viewerState().Closing);
    advance(1);
    EXPECT_TRUE(viewerState().Closing);
}

TEST_F(ViewerPoints, VisitsAreCountedAsPagesAreLeftAndTheMaximumRunsTheVisitEvents)
{
    // Page 1's own visit is counted when it is left, and its captions count it already.
    EXPECT_EQ(button("K2S1")->caption(), QStringLiteral("1"));
    goToPage(2);
    EXPECT_EQ(form->PageVisitCounter, 1);
    // One visit already counted plus page 2's own, not yet counted, gives 2, and each # in the
    // caption is replaced.
    EXPECT_EQ(button("K1S2")->caption(), QStringLiteral("Visits 2, again 2"));
    EXPECT_EQ(count(QStringLiteral("sound PageVisited")), 0);

    // Leaving page 2 counts 2_SV, the second visit. That meets PageVisitMax=2, so the counter
    // starts over and page 3 comes instead of the page asked for.
    goToPage(1);
    EXPECT_EQ(form->PageVisitCounter, 0) << "the second visit reached PageVisitMax";
    EXPECT_EQ(count(QStringLiteral("sound PageVisited")), 1);
    EXPECT_EQ(viewerState().CurrentPage, 3) << "PageVisitedPage";
    EXPECT_FALSE(viewerState().Closing);

    // Visit ids are exact: "1_sv" is not page 1's visit.
    viewerState().ProjectIni.writeString(QStringLiteral("Side1"), QStringLiteral("PEvents"), QStringLiteral("1_sv"));
    // Leaving page 3 counts nothing, since Side3 lists no visit id; the next step leaves page 1,
    // whose id now differs in case.
    goToPage(1);
    goToPage(2);
    EXPECT_EQ(form->PageVisitCounter, 0);
}

TEST_F(ViewerPoints, AfslutPageVisitedEndsTheProgramWithoutShowingThePage)
{
    skipClosingLogo();
    viewerState().ProjectIni.writeString(QStringLiteral("Project"), QStringLiteral("PageVisitMax"), QStringLiteral("1"));
    viewerState().ProjectIni.writeString(QStringLiteral("Project"), QStringLiteral("AfslutPageVisited"), QStringLiteral("1"));
    // Leaving page 1 is the one visit needed, so the program closes during the change and page 1
    // remains the last page shown.
    goToPage(2);
    EXPECT_TRUE(viewerState().Closing);
    EXPECT_EQ(form->LastSidetal, 1);
}

TEST_F(ViewerPoints, ClickToPlacePutsAWordOnTheShapeThatTakesIt)
{
    goToPage(3);
    controls::TZelbutton *kat = button("K1S3");
    const QRect authored = kat->geometry();

    // The word, then the wrong place: the place flashes red and nothing is placed.
    click("K1S3");
    EXPECT_EQ(kat->color(), core::WinColor(0xC0C0C0));
    // Press and release are sent separately, because click() would move the clock 1000 ms and the
    // 150 ms red flash would be over before it could be checked.
    QTest::mousePress(shape("Q2S3"), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(shape("Q2S3")->backColor(), core::clRed);
    EXPECT_EQ(kat->color(), core::clWhite);
    QTest::mouseRelease(shape("Q2S3"), Qt::LeftButton, {}, QPoint(5, 5));
    advance(149);
    EXPECT_EQ(shape("Q2S3")->backColor(), core::clRed);
    advance(1);
    EXPECT_EQ(shape("Q2S3")->backColor(), core::clWhite);
    EXPECT_EQ(kat->geometry(), authored);
    EXPECT_FALSE(shape("Q2S3")->isHidden());
    EXPECT_EQ(form->PointCounter, 0);
    // Lets the guard time of the hand-made click pass before the next one.
    advance(1000);

    // The place first, then the word: case is ignored, the word takes the place and scores.
    viewerState().ProjectIni.writeString(QStringLiteral("Project"), QStringLiteral("LockOnDrop"), QStringLiteral("1"));
    click("Q1S3");
    EXPECT_EQ(shape("Q1S3")->backColor(), core::WinColor(0xC0C0C0));
    click("K1S3");
    EXPECT_EQ(kat->geometry(), shape("Q1S3")->geometry());
    // The 80 is the width of the shape, whose height is 40; the font size follows the width the
    // word has taken over.
    EXPECT_EQ(kat->font().pointSize(), 56) << "round(80 x 0.7)";
    EXPECT_TRUE(shape("Q1S3")->isHidden());
    EXPECT_EQ(shape("Q1S3")->backColor(), core::clWhite);
    EXPECT_EQ(kat->color(), core::clWhite);
    EXPECT_EQ(kat->colorOver(), core::clWhite);
    EXPECT_EQ(kat->colorDown(), core::clWhite);
    EXPECT_EQ(form->PointCounter, 1) << "K1S3CWO";
    // LockOnDrop makes the placement leave a mark in the settings under the word's name.
    EXPECT_TRUE(core::SettingsIni().readBool(QStringLiteral("QTB/Dropped"), QStringLiteral("K1S3"), false));


    // A word lying on the hidden shape with its very caption starts no new placement (that
    // look-up keeps the case).
    EXPECT_FALSE(controls::IsButtonOnMatchingShape(viewerState().ProjectIni, kat, {object("Q1S3"), object("Q2S3")}));
    // The placement accepted "kat" for "KAT", but this look-up did not; with the same case it
    // answers true, and the click below leaves the word unmarked.
    viewerState().ProjectIni.writeString(QStringLiteral("Q1S3"), QStringLiteral("CWV"), QStringLiteral("kat"));
    EXPECT_TRUE(controls::IsButtonOnMatchingShape(viewerState().ProjectIni, kat, {object("Q1S3"), object("Q2S3")}));
    click("K1S3");
    EXPECT_EQ(kat->color(), core::clWhite);
    EXPECT_EQ(viewerState().PressedButton, nullptr);
    // Takes the mark out again, so nothing that reads these settings later finds K1S3 already
    // dropped.
    core::SettingsIni().eraseSection(QStringLiteral("QTB/Dropped"));
}
