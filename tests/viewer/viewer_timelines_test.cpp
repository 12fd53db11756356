// The Viewer's timelines: installed as the page display's behaviours, run by the shared
// runner, with the page change that ends every timeline.

#include "viewer_fixture.h"

#include "controls/windows_media_player2.h"
#include "core/settings_store.h"
#include "media/event_sound_player.h"
#include "media/wav_file.h"
#include "platform/timer.h"
#include "support/manual_clock_scope.h"
#include "viewer/main_form.h"
#include "viewer/page_behaviours.h"
#include "viewer/page_change.h"
#include "viewer/viewer_timelines.h"
#include "viewer/viewer_windows.h"

#include <QFileInfo>

#include <memory>

using namespace quorelle;
using namespace quorelle::viewer;

namespace {

// Runs timelines against a main window on a test clock. pass() moves the time, and page changes
// are collected in `changes` instead of being carried out, so a test can compare the pages asked
// for in order.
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
        // The hook may be empty, hence the check. Timelines are stopped while the form still
        // exists; the behaviours, RemoteProject() and the window pointer are reset because they
        // are program-wide and would reach the next test.
        if (pageBehaviours().StopAllTimelines)
            pageBehaviours().StopAllTimelines();
        pageBehaviours() = PageBehaviours();
        RemoteProject().clear();
        viewerWindows().Mainform = nullptr;
        form.reset();
        ViewerTest::TearDown();
    }

    /// Lets `ms` pass; a page change that falls due is noted and held back.
    void pass(int ms)
    {
        // Steps of 10 ms keep events apart that fall due at different times, where one big jump
        // would make them due together. A length that is no multiple of 10 is rounded up.
        for (int passed = 0; passed < ms; passed += 10) {
            clock.clock.advance(10);
            platform::fireDueTimers();
            if (pageChange()->isActive()) {
                // The event has already put its target in CurrentPage when this timer runs.
                // Stopping the timer also keeps the next step from noting the same change twice.
                changes << viewerState().CurrentPage;
                pageChange()->stop();
            }
        }
    }
    platform::Timer *pageChange() const { return form->timer(QStringLiteral("tiSoundUndSideskift")); }

    // Made with the fixture, before SetUp builds the form, so the form is created with the test
    // clock in place.
    quorelle::test::ManualClockScope clock{1000};
    std::unique_ptr<TMainform> form;
    QList<int> changes;
};

// Left sets an event's time: 30 comes about 1000 ms after the start and 3 about 100 ms. Left
// alone, either timeline would fire within the 2000 ms the tests let pass.
const char *kTwoTimelines = "[Go_1]\nEventstr=E1 \n[Go_1_E1]\nEType=etPageChange\nTimelineInfo=3\nLeft=3\n"
                            "[Later_1]\nEventstr=E1 \n[Later_1_E1]\nEType=etPageChange\nTimelineInfo=2\n"
                            "TimelineInfo_2P=other.qtp\nLeft=30\n";

TEST_F(ViewerTimelines, APageChangeEventEndsEveryTimeline)
{
    viewerState().ProjectIni = viewer::test::iniFromText(kTwoTimelines);
    pageBehaviours().StartTimeline(QStringLiteral("Later_1"));
    pageBehaviours().StartTimeline(QStringLiteral("Go_1"));
    pass(2000);
    // Go_1 comes first and asks for page 3. Later_1 would have been due well inside the 2000 ms,
    // so the single entry and the empty RemoteProject() show that the change ended it.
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

    // Started afresh and stopped at once: the list keeps only the earlier entry for page 2.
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
    // Left=3 falls inside the first 110 ms and Left=6, at about 200 ms, inside the second. The
    // first event carries no name and shows the player called Video; the second shows the one its
    // TimelineInfo names.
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
    // The file is found by the event's section name, Say_1_E1, not by the hej.wav in its
    // TimelineInfo.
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
    // Brings the time to 2010 ms, just past E2 at Left=60.
    pass(1000);
    EXPECT_EQ(QFileInfo(player->fileName()).canonicalFilePath(), QFileInfo(sound).canonicalFilePath());
    EXPECT_TRUE(player->isActive());

    // The end of the sound is the main player's end of a sound: every sound-done flag is set.
    viewerState().EventSoundDone = false;
    player->stop();
    EXPECT_TRUE(viewerState().EventSoundDone);
}

} // namespace
