// The Viewer's timelines: installed as the page display's behaviours, run by the shared
// runner, with the page change that ends every timeline.

#include "media/sound/event_sound_rule.h"
#include "viewer/base/page_engine.h"
#include "viewer/viewer_fixture.h"
#include "viewer/viewer_windows_fixture.h"

#include "controls/objects/windows_media_player2.h"
#include "controls/page/transition_controller.h"
#include "core/play/timeline_runner.h"
#include "core/project/settings_store.h"
#include "core/text/ui_language.h"
#include "media/sound/event_sound_player.h"
#include "media/wav_file.h"
#include "platform/crash_handler.h"
#include "platform/timer.h"
#include "support/manual_clock_scope.h"
#include "support/waiting_clock_driver.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/viewer_translation.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/interaction/viewer_links.h"
#include "viewer/interaction/viewer_show_hide.h"
#include "viewer/interaction/viewer_timelines.h"
#include "viewer/objects/viewer_objects.h"
#include "viewer/pages/page_change.h"
#include "viewer/pages/window_layout.h"

#include <QFileInfo>

#include "support/page_run_timer.h"
#include "viewer/pages/viewer_page_player.h"
#include <memory>

using namespace quorelle;
using namespace quorelle::viewer;

namespace {

class ViewerTimelines : public viewer::test::ViewerTest
{
protected:
    void SetUp() override
    {
        ViewerTest::SetUp();
        form = std::make_unique<TMainform>();
        viewerWindows().Mainform = form.get();
        InstallViewerTimelines();
        viewerState().CurrentPage = 1;
    }
    void TearDown() override
    {
        if (pageBehaviours().StopAllTimelines)
            pageBehaviours().StopAllTimelines();
        pageBehaviours() = PageBehaviours();
        viewerLinkServices().openExternally = nullptr;
        RemoteProject().clear();
        viewerWindows().Mainform = nullptr;
        form.reset();
        ViewerTest::TearDown();
    }

    /// Lets `ms` pass; a page change that falls due is noted and held back.
    void pass(int ms)
    {
        for (int passed = 0; passed < ms; passed += 10) {
            clock.clock.advance(10);
            platform::fireDueTimers();
            if (pageChange()->isActive()) {
                changes << viewerState().CurrentPage;
                pageChange()->stop();
            }
        }
    }
    /// Moves the clock on by `ms` at once and fires what has come due.
    void advance(int ms)
    {
        clock.clock.advance(quint64(ms));
        platform::fireDueTimers();
    }
    static QStringList pending()
    {
        QStringList names = ViewerTimelineRunner().pendingNames();
        names.sort();
        return names;
    }
    platform::Timer *pageChange() const { return quorelle::test::pageRunTimer(quorelle::viewer::ViewerPagePlayer(), "tiSoundUndSideskift"); }

    quorelle::test::ManualClockScope clock{1000};
    std::unique_ptr<TMainform> form;
    QList<int> changes;
};

const char *kTwoTimelines = "[Go_1]\nEventstr=E1 \n[Go_1_E1]\nEType=etPageChange\nTimelineInfo=3\nLeft=3\n"
                            "[Later_1]\nEventstr=E1 \n[Later_1_E1]\nEType=etPageChange\nTimelineInfo=2\n"
                            "TimelineInfo_2P=other.qtp\nLeft=30\n";

TEST_F(ViewerTimelines, APageChangeEventEndsEveryTimeline)
{
    viewerState().ProjectIni = viewer::test::iniFromText(kTwoTimelines);
    pageBehaviours().StartTimeline(QStringLiteral("Later_1"));
    pageBehaviours().StartTimeline(QStringLiteral("Go_1"));
    pass(2000);
    EXPECT_EQ(changes, QList<int>{3});
    EXPECT_TRUE(RemoteProject().isEmpty());
}

TEST_F(ViewerTimelines, StoppedTimelinesRunNothing)
{
    viewerState().ProjectIni = viewer::test::iniFromText(kTwoTimelines);
    pageBehaviours().StartTimeline(QStringLiteral("Later_1"));
    pageBehaviours().StartTimeline(QStringLiteral("Go_1"));
    pageBehaviours().StopTimeline(QStringLiteral("Go_1"));
    pass(2000);
    EXPECT_EQ(changes, QList<int>{2});
    EXPECT_EQ(RemoteProject(), QStringLiteral("other.qtp"));

    pageBehaviours().StartTimeline(QStringLiteral("Go_1"));
    pageBehaviours().StopAllTimelines();
    pass(2000);
    EXPECT_EQ(changes.size(), 1);
}

TEST_F(ViewerTimelines, ATargetAboveThePagesThatNamesNoSpecialTargetKeepsThePage)
{
    viewerState().ProjectIni = viewer::test::iniFromText(
        "[Go_1]\nEventstr=E1 \n[Go_1_E1]\nEType=etPageChange\nTimelineInfo=1234567\nLeft=3\n");
    pageBehaviours().StartTimeline(QStringLiteral("Go_1"));
    pass(200);
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_EQ(viewerState().CurrentPage, 1);
}

TEST_F(ViewerTimelines, VideoEventsStartTheirVideo)
{
    viewerState().ProjectIni = viewer::test::iniFromText(
        "[Film_1]\nEventstr=E1 E2 \n[Film_1_E1]\nEType=etStartVideo\nLeft=3\n"
        "[Film_1_E2]\nEType=etStartNewVideo\nTimelineInfo=V2S1\nLeft=6\n");
    auto *first = new controls::TWindowsMediaPlayer2(form.get());
    first->setObjectName(QStringLiteral("Video"));
    auto *second = new controls::TWindowsMediaPlayer2(form.get());
    second->setObjectName(QStringLiteral("V2S1"));
    first->hide();
    second->hide();
    pageBehaviours().StartTimeline(QStringLiteral("Film_1"));
    pass(110);
    EXPECT_FALSE(first->isHidden());
    EXPECT_TRUE(second->isHidden());
    pass(110);
    EXPECT_FALSE(second->isHidden());
}

TEST_F(ViewerTimelines, ASoundEventPlaysItsSoundOnTheMainPlayer)
{
    // E2's sound is missing: it plays nothing and leaves E1's sound going.
    const quorelle::test::TestProject project("[Say_1]\nEventstr=E1 E2 \n[Say_1_E1]\nEType=etSound\n"
                                              "TimelineInfo=hej.wav - 0 sec.\nLeft=30\n"
                                              "[Say_1_E2]\nEType=etSound\nTimelineInfo=nej.wav - 0 sec.\nLeft=60\n");
    openProject(project);
    const QString sound = project.writeDataFile(QStringLiteral("lyd/Say_1_E1.wav"), quorelle::test::wavBytes(300));
    media::EventSoundPlayer *player = form->MediaPlayer1();
    ASSERT_TRUE(player);
    EXPECT_EQ(player, form->MediaPlayer1()) << "one player for the whole window";
    pageBehaviours().StartTimeline(QStringLiteral("Say_1"));
    pass(990);
    EXPECT_TRUE(player->fileName().isEmpty()) << "not before the event's time";
    pass(20);
    EXPECT_EQ(QFileInfo(player->fileName()).canonicalFilePath(), QFileInfo(sound).canonicalFilePath());
    EXPECT_TRUE(player->isActive());
    pass(1000);
    EXPECT_EQ(QFileInfo(player->fileName()).canonicalFilePath(), QFileInfo(sound).canonicalFilePath());
    EXPECT_TRUE(player->isActive());

    // The end of the sound is the main player's end of a sound: every sound-done flag is set.
    ViewerSoundFlags().AnswerSoundFree = false;
    player->stop();
    EXPECT_TRUE(ViewerSoundFlags().AnswerSoundFree);
}

TEST_F(ViewerTimelines, ClosingStopsEveryTimelineAndAnEventThenDoesNothing)
{
    const quorelle::test::TestProject project("[Late_1]\nEventstr=E1 E2 E3 \n[Late_1_E1]\nEType=etLink\nLeft=15\n"
                                              "[Late_1_E2]\nEType=etStartNewVideo\nTimelineInfo=V2S1\nLeft=15\n"
                                              "[Late_1_E3]\nEType=etSound\nLeft=15\n");
    openProject(project);
    project.writeDataFile(QStringLiteral("lyd/Late_1_E3.wav"), quorelle::test::wavBytes(300));
    QList<QUrl> opened;
    viewerLinkServices().openExternally = [&opened](const QUrl &url) { opened << url; };
    auto *video = new controls::TWindowsMediaPlayer2(form.get());
    video->setObjectName(QStringLiteral("V2S1"));
    video->hide();
    media::EventSoundPlayer *player = form->MediaPlayer1();
    ASSERT_TRUE(player);

    pageBehaviours().StartTimeline(QStringLiteral("Late_1"));
    pass(100);
    form->ShutdownViewer(true);
    form->timer(QStringLiteral("tiTerminate"))->stop(); // the test ends the program itself
    EXPECT_TRUE(pending().isEmpty()) << "the closing stops every timeline first";
    // A timeline started during the closing runs its events into nothing.
    ViewerTimelineRunner().start(viewerState().ProjectIni, QStringLiteral("Late_1"));
    pass(1000);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(video->isHidden());
    EXPECT_TRUE(player->fileName().isEmpty());
}

struct LeftCase
{
    const char *left; ///< the event's `Left` line, empty for none
    int firesAt;      ///< milliseconds after the start; -1 for never
};

TEST_F(ViewerTimelines, AnEventFiresAtItsLeftInThirtiethsOfASecond)
{
    const LeftCase cases[] = {
        {"Left=45\n", 1500}, {"", 33}, {"Left=1\n", 33}, {"Left=0\n", -1}, {"Left=-5\n", -1},
        // 10^9 thirtieths are about a year: the timer waits as long as a timer can.
        {"Left=1000000000\n", -1},
    };
    for (const LeftCase &c : cases) {
        SCOPED_TRACE(c.left);
        viewerState().ProjectIni = viewer::test::iniFromText(
            (QByteArray("[T]\nEventstr=E1 \n[T_E1]\nEType=etShow\n") + c.left).constData());
        StartViewerTimeline(QStringLiteral("T"));
        const QString timer = QStringLiteral("L") + QString::number(ViewerTimelineRunner().runCounter())
            + QStringLiteral("T_E1");
        ASSERT_EQ(pending(), QStringList{timer});
        if (c.firesAt > 0) {
            advance(c.firesAt - 1);
            EXPECT_EQ(pending(), QStringList{timer}) << "not before its time";
            advance(1);
            EXPECT_TRUE(pending().isEmpty());
        } else {
            advance(24 * 3600 * 1000);
            EXPECT_EQ(pending(), QStringList{timer}) << "never fires, pends until stopped";
            StopAllTimelines();
        }
    }
}

TEST_F(ViewerTimelines, RunsOfTheSameTimelineRunSideBySideAndStopTogether)
{
    // Each run of "Twice" starts "Next" once: two starts, two runs of "Next", each with the
    // next counter at the moment it starts. "Next" pends (Left 0) so its runs can be seen.
    viewerState().ProjectIni = viewer::test::iniFromText(
        "[Twice]\nEventstr=E1 E2 \n[Twice_E1]\nEType=etShow\nLeft=3\n"
        "[Twice_E2]\nEType=etTimeline\nTimelineInfo=Next\nLeft=6\n"
        "[Next]\nEventstr=E1 \n[Next_E1]\nEType=etShow\nLeft=0\n"
        "[Intro_3]\nEventstr=E1 \n[Intro_3_E1]\nLeft=0\n"
        "[Intro_31]\nEventstr=E1 \n[Intro_31_E1]\nLeft=0\n");
    const int first = ViewerTimelineRunner().runCounter() + 1;
    auto name = [](const char *kind, int counter, const char *section) {
        return QLatin1String(kind) + QString::number(counter) + QLatin1String(section);
    };
    pageBehaviours().StartTimeline(QStringLiteral("Twice"));
    pageBehaviours().StartTimeline(QStringLiteral("Twice"));
    EXPECT_EQ(pending(), (QStringList{name("A", first, "Twice_E1"), name("A", first + 1, "Twice_E1"),
                                      name("L", first, "Twice_E2"), name("L", first + 1, "Twice_E2")}));
    advance(200);
    // The last event of a run started "Next" with the counter after the latest one.
    EXPECT_EQ(pending(), (QStringList{name("L", first + 2, "Next_E1"), name("L", first + 3, "Next_E1")}));

    pageBehaviours().StartTimeline(QStringLiteral("Intro_3"));
    pageBehaviours().StartTimeline(QStringLiteral("Intro_31"));
    pageBehaviours().StartTimeline(QStringLiteral("Twice"));
    pageBehaviours().StopTimeline(QStringLiteral("Next"));
    pageBehaviours().StopTimeline(QStringLiteral("Intro_3"));
    pageBehaviours().StopTimeline(QStringLiteral("Twice"));
    EXPECT_EQ(pending(), QStringList{name("L", first + 5, "Intro_31_E1")});
}

TEST_F(ViewerTimelines, AStopTimelineEventStopsItsTimeline)
{
    viewerState().ProjectIni = viewer::test::iniFromText(
        "[Go_1]\nEventstr=E1 \n[Go_1_E1]\nEType=etPageChange\nTimelineInfo=3\nLeft=60\n"
        "[Halt]\nEventstr=E1 \n[Halt_E1]\nEType=etStopTimeline\nTimelineInfo=Go_1\nLeft=30\n");
    pageBehaviours().StartTimeline(QStringLiteral("Go_1"));
    pageBehaviours().StartTimeline(QStringLiteral("Halt"));
    pass(3000);
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_TRUE(pending().isEmpty());
}

TEST_F(ViewerTimelines, APageChangeDropsTheRestOfItsOwnTimeline)
{
    viewerState().ProjectIni = viewer::test::iniFromText(
        "[Film_1]\nEventstr=E1 E2 \n[Film_1_E1]\nEType=etPageChange\nTimelineInfo=2\nLeft=3\n"
        "[Film_1_E2]\nEType=etStartNewVideo\nTimelineInfo=V\nLeft=6\n");
    auto *video = new controls::TWindowsMediaPlayer2(form.get());
    video->setObjectName(QStringLiteral("V"));
    video->hide();
    pageBehaviours().StartTimeline(QStringLiteral("Film_1"));
    pass(1000);
    EXPECT_EQ(changes, QList<int>{2});
    EXPECT_TRUE(video->isHidden());
}

TEST_F(ViewerTimelines, ACloseEventEndsTheProgramWithoutAsking)
{
    viewerState().ProjectIni = viewer::test::iniFromText("[Bye]\nEventstr=E1 \n[Bye_E1]\nEType=etClose\nLeft=3\n");
    // A docked window closes without the logo.
    viewerState().CustomPosition = 0;
    pageBehaviours().StartTimeline(QStringLiteral("Bye"));
    EXPECT_FALSE(viewerState().Closing);
    pass(200);
    EXPECT_TRUE(viewerState().Closing);
    // The program's end has run within those 200 ms: it frees the project.
    EXPECT_FALSE(form->timer(QStringLiteral("tiTerminate"))->isActive());
    EXPECT_FALSE(viewerState().ProjectIni.sectionExists(QStringLiteral("Bye")));
    platform::setCrashReportsClosing(false);
}

TEST_F(ViewerTimelines, ALinkEventOpensTheMakersSite)
{
    viewerState().ProjectIni = viewer::test::iniFromText("[Web]\nEventstr=E1 \n[Web_E1]\nEType=etLink\nLeft=3\n");
    QList<QUrl> opened;
    viewerLinkServices().openExternally = [&](const QUrl &address) { opened << address; };
    pageBehaviours().StartTimeline(QStringLiteral("Web"));
    pass(200);
    EXPECT_TRUE(opened.isEmpty()) << "no maker's address set: a warning only";

    // One setting names the site for both programs, in the project's language.
    core::SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("MakerWebAddress"),
                                    QStringLiteral("https://maker.invalid/"));
    pageBehaviours().StartTimeline(QStringLiteral("Web"));
    pass(200);
    core::setUILanguage(core::Language::English);
    pageBehaviours().StartTimeline(QStringLiteral("Web"));
    pass(200);
    core::setUILanguage(core::Language::Danish);
    core::SettingsIni().deleteKey(QStringLiteral("QTB"), QStringLiteral("MakerWebAddress"));
    EXPECT_EQ(opened, (QList<QUrl>{QUrl(QStringLiteral("https://maker.invalid/")),
                                   QUrl(QStringLiteral("https://maker.invalid/en/"))}));
}

TEST_F(ViewerTimelines, NamesTheEditorCouldNotHaveStoredRunNothing)
{
    // A timeline name or event name with path characters never becomes a section to act on
    // (a sound event would play lyd/<section>.wav).
    viewerState().ProjectIni = viewer::test::iniFromText(
        "[../up]\nEventstr=E1 \n[../up_E1]\nEType=etStartNewVideo\nTimelineInfo=V\nLeft=3\n"
        "[T]\nEventstr=../E1 E2 \n[T_../E1]\nEType=etStartNewVideo\nTimelineInfo=V\nLeft=3\n"
        "[T_E2]\nEType=etStartNewVideo\nTimelineInfo=W\nLeft=6\n");
    auto *v = new controls::TWindowsMediaPlayer2(form.get());
    v->setObjectName(QStringLiteral("V"));
    v->hide();
    auto *w = new controls::TWindowsMediaPlayer2(form.get());
    w->setObjectName(QStringLiteral("W"));
    w->hide();
    pageBehaviours().StartTimeline(QStringLiteral("../up"));
    EXPECT_TRUE(pending().isEmpty());
    pageBehaviours().StartTimeline(QStringLiteral("T"));
    pass(500);
    EXPECT_TRUE(v->isHidden());
    EXPECT_FALSE(w->isHidden()) << "the valid event of the same timeline still runs";
}

TEST_F(ViewerTimelines, AHundredThousandEventsAllRunOnce)
{
    QByteArray text("[Many]\nEventstr=");
    for (int i = 0; i < 100000; ++i)
        text += "E" + QByteArray::number(i) + ' ';
    text += "\n[Many_E99999]\nEType=etStartNewVideo\nTimelineInfo=V\nLeft=30\n";
    viewerState().ProjectIni = viewer::test::iniFromText(text.constData());
    auto *v = new controls::TWindowsMediaPlayer2(form.get());
    v->setObjectName(QStringLiteral("V"));
    v->hide();
    pageBehaviours().StartTimeline(QStringLiteral("Many"));
    EXPECT_EQ(ViewerTimelineRunner().pendingCount(), 100000);
    advance(33);
    EXPECT_EQ(ViewerTimelineRunner().pendingCount(), 1) << "all but the last, whose Left is 30";
    EXPECT_TRUE(v->isHidden());
    advance(1000 - 33);
    EXPECT_EQ(ViewerTimelineRunner().pendingCount(), 0);
    EXPECT_FALSE(v->isHidden());
}

// The whole road: a page shown starts its timeline, which hides, shows, sounds and turns
// the page, and the next page comes with its own effect.
class ViewerPageTimeline : public viewer::test::ViewerWindowsTest
{
protected:
    void TearDown() override
    {
        StopAllTimelines();
        ViewerWindowsTest::TearDown();
    }
};

TEST_F(ViewerPageTimeline, APagesTimelineHidesShowsSoundsAndTurnsThePage)
{
    const quorelle::test::TestProject project(
        "[Project]\n[Side1]\nObjstr=B1S1 B2S1\nStartTimelineSideVis=T1\n"
        "[T1]\nEventstr=E1 E2 E3 E4 \n"
        "[T1_E1]\nEType=etHide\nTimelineInfo=B1S1\nLeft=3\n"
        "[T1_E2]\nEType=etShow\nTimelineInfo=B2S1\nLeft=6\n"
        "[T1_E3]\nEType=etSound\nTimelineInfo=hej.wav - 0 sec.\nLeft=9\n"
        "[T1_E4]\nEType=etPageChange\nTimelineInfo=2\nLeft=30\n"
        "[B1S1]\nfileext=.png\nleft=10\ntop=10\nwidth=40\nheight=30\n"
        "[B2S1]\nVisObjekt=0\nfileext=.png\nleft=60\ntop=10\nwidth=40\nheight=30\n"
        "[Side2]\nObjstr=\nPStyle=7\n");
    form->resize(400, 300);
    InstallViewerPageEngine();
    InstallViewerShowHide();
    InstallViewerTimelines();
    PageDisplayTiming() = {0, 0, 0};
    openWithPageList(project, "Et\r\nTo\r\n", "1\r\n2\r\n");
    writePictures(project, {"B1S1", "B2S1"});
    const QString sound = project.writeDataFile(QStringLiteral("lyd/T1_E3.wav"), quorelle::test::wavBytes(300));
    {
        quorelle::test::ManualClockScope clock(1000);
        quorelle::test::WaitingClockDriver driver(20);
        // The first show, and the end of the start half a second later.
        form->show();
        clock.clock.advance(500);
        platform::fireDueTimers();
        ASSERT_TRUE(viewerState().StartupDone);
        ASSERT_EQ(form->LastSidetal, 1);
        QPointer<QWidget> first = FindViewerObject(QStringLiteral("B1S1"))->AObject;
        QPointer<QWidget> second = FindViewerObject(QStringLiteral("B2S1"))->AObject;
        ASSERT_FALSE(first->isHidden());
        ASSERT_TRUE(second->isHidden());
        auto pass = [&](int ms) {
            clock.clock.advance(quint64(ms));
            platform::fireDueTimers();
        };
        pass(100);
        EXPECT_TRUE(first->isHidden());
        pass(100);
        EXPECT_FALSE(second->isHidden());
        pass(100);
        EXPECT_EQ(QFileInfo(form->MediaPlayer1()->fileName()).canonicalFilePath(), QFileInfo(sound).canonicalFilePath());
        EXPECT_EQ(form->LastSidetal, 1);
        pass(700);
        pass(20);
        EXPECT_EQ(form->LastSidetal, 2);
        EXPECT_EQ(controls::pageTransitions().lastRunEffect(), 7);
        EXPECT_EQ(ViewerTimelineRunner().pendingCount(), 0);
        form->MediaPlayer1()->stop();
    }
}

} // namespace

