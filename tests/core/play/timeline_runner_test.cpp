// The stored form of timelines and the runner both programs share: names, defaults,
// intervals on the test clock, stopping, the run counter and its collisions.

#include "core/play/event_keys.h"
#include "core/play/timeline_runner.h"
#include "core/project/ini_document.h"
#include "core/project/timeline_store.h"
#include "platform/timer.h"
#include "support/manual_clock_scope.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <limits>

using namespace quorelle;
using namespace quorelle::core;

namespace {

// Builds a fresh document from the literal on each call, so no keys pass from one test to another.
// The text goes through the same byte loader the store tests use.
IniDocument timelineRunnerDocument(const char *text)
{
    IniDocument ini;
    ini.loadFromBytes(QByteArray(text));
    return ini;
}

// Runs a TimelineRunner on a clock that moves only when a test calls pass(), and collects in "ran"
// the section of each event whose timer fires. An event is thus checked by its section name and by
// its place in the list.
class Runner : public ::testing::Test
{
protected:
    // Members are built in this order and destroyed in reverse: the manual clock is in place
    // before the runner exists and outlives it, and so does the list the runner's handler appends
    // to.
    test::ManualClockScope clock{5000};
    QStringList ran;
    TimelineRunner runner{[this](const QString &section) { ran << section; }};

    // Advances one millisecond at a time and serves the timers after each step. One jump of the
    // whole span would let timers with different due times come due together, and a test could no
    // longer tell 32 ms from 33.
    void pass(int ms)
    {
        for (int passed = 0; passed < ms; ++passed) {
            clock.clock.advance(1);
            platform::fireDueTimers();
        }
    }
};

TEST(TimelineStore, EventReadsItsKeysWithTheStoredDefaults)
{
    const IniDocument ini = timelineRunnerDocument("[Intro_3]\nEventstr=E1 E2 E3 \n"
                                     "[Intro_3_E1]\nEType=etShow\nTimelineInfo=K1S3 K2S3\nActivePage=3\nLeft=46\n"
                                     "Width=30\nTop=20\nEffect=4\nEffectTime=700\n"
                                     "[Intro_3_E2]\nEType=etWhatever\n");
    // The stored list ends in a blank, which must not give a fourth, empty name.
    EXPECT_EQ(TimelineEventNames(ini, QStringLiteral("Intro_3")),
              (QStringList{QStringLiteral("E1"), QStringLiteral("E2"), QStringLiteral("E3")}));
    const TimelineEvent shown = ReadTimelineEventSection(ini, TimelineEventSection(QStringLiteral("Intro_3"), QStringLiteral("E1")));
    EXPECT_EQ(shown.section, QStringLiteral("Intro_3_E1"));
    EXPECT_EQ(shown.type, TimelineEventType::Show);
    EXPECT_EQ(shown.info, QStringLiteral("K1S3 K2S3"));
    EXPECT_EQ(shown.activePage, 3);
    EXPECT_EQ(shown.left, 46);
    EXPECT_EQ(shown.effect, 4);
    EXPECT_EQ(shown.effectTime, 700);
    // An unknown type does nothing; a missing section is an "etNone" event at Left 1.
    EXPECT_EQ(ReadTimelineEventSection(ini, TimelineEventSection(QStringLiteral("Intro_3"), QStringLiteral("E2"))).type, TimelineEventType::None);
    const TimelineEvent missing = ReadTimelineEventSection(ini, TimelineEventSection(QStringLiteral("Intro_3"), QStringLiteral("E3")));
    EXPECT_EQ(missing.typeWord, QStringLiteral("etNone"));
    EXPECT_EQ(missing.left, 1);
    EXPECT_EQ(timelineEventType(QStringLiteral("etStopTimeline")), TimelineEventType::StopTimeline);
    EXPECT_EQ(timelineEventTypeWord(TimelineEventType::StartNewVideo), QStringLiteral("etStartNewVideo"));
}

// The two lists are stored differently: event names have a blank after each one, the last
// included, while a page's timeline names have blanks between them only. The page number goes into
// the section name, so page 3 is stored under Side3.
TEST(TimelineStore, WrittenNamesReadBack)
{
    IniDocument ini;
    WriteTimelineEventNames(ini, QStringLiteral("Intro_3"), {QStringLiteral("E1"), QStringLiteral("E2")});
    EXPECT_EQ(ini.readString(QStringLiteral("Intro_3"), QStringLiteral("Eventstr"), QString()), QStringLiteral("E1 E2 "));
    WritePageTimelineNames(ini, 3, {QStringLiteral("Intro_3"), QStringLiteral("Outro_3")});
    EXPECT_EQ(ini.readString(QStringLiteral("Side3"), QStringLiteral("TimelineStr"), QString()),
              QStringLiteral("Intro_3 Outro_3"));
    EXPECT_EQ(PageTimelineNames(ini, 3).size(), 2);
}

TEST(TimelineStore, AHugeEventListIsReadWhole)
{
    // One line of nearly 689,000 bytes, which a reader with a fixed line or value buffer would cut
    // short.
    QByteArray text = "[Big_1]\nEventstr=";
    for (int i = 1; i <= 100000; ++i)
        text += "E" + QByteArray::number(i) + ' ';
    IniDocument ini;
    ini.loadFromBytes(text + '\n');
    const QStringList names = TimelineEventNames(ini, QStringLiteral("Big_1"));
    // Stops the test on a short list, since last() may not be called on an empty one.
    ASSERT_EQ(names.size(), 100000);
    EXPECT_EQ(names.last(), QStringLiteral("E100000"));
}

// A character other than an unaccented letter, digit or underscore becomes one underscore, a
// leading digit gets an underscore put before it, and a leading small letter is made a capital. In
// "a/../b" the four characters between the letters give four underscores: A____b. An empty name
// stays empty, which the storable check then refuses.
TEST(TimelineStore, NamesAreCleanedCharacterByCharacter)
{
    const struct
    {
        const char *typed;
        const char *clean;
    } cases[] = {
        {"intro", "Intro"},
        {"3 små grise", "_3_sm__grise"},
        {"a/../b", "A____b"},
        {"Ærø", "_r_"},
        {"_x", "_x"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CleanTimelineName(QString::fromUtf8(c.typed)), QString::fromUtf8(c.clean)) << c.typed;
    EXPECT_TRUE(IsStorableTimelineName(QStringLiteral("Intro_3_E1")));
    for (const char *bad : {"../x", "a/b", "..", "a\\b", ""})
        EXPECT_FALSE(IsStorableTimelineName(QLatin1String(bad))) << bad;
}

// The interval is Left x 1000 / 30, rounded to the nearest millisecond: 2 gives 66.67, so 67, and
// 46 gives 1533.33, so 1533. Zero and below give 0. A Left of 1000000000 would need about 33
// thousand million milliseconds and is held at the highest int instead of wrapping round.
TEST(TimelineStore, IntervalIsLeftInThirtiethsOfASecond)
{
    const struct
    {
        int left;
        int ms;
    } cases[] = {{-5, 0}, {0, 0}, {1, 33}, {2, 67}, {30, 1000}, {46, 1533},
                 {1000000000, std::numeric_limits<int>::max()}};
    for (const auto &c : cases)
        EXPECT_EQ(TimelineInterval(c.left), c.ms) << c.left;
}

// Page numbers and commands share one number range. The cases stand on both sides of its borders:
// 999993 is still a page, 999994 to 999999 are the six special steps, and from 1000000 on the page
// stays.
TEST(TimelineStore, PageChangeTargets)
{
    const struct
    {
        int target;
        TimelinePageStep step;
    } cases[] = {
        {7, TimelinePageStep::Page},           {999993, TimelinePageStep::Page},
        {999994, TimelinePageStep::Random},    {999995, TimelinePageStep::AfterLastVisit},
        {999996, TimelinePageStep::Closing},   {999997, TimelinePageStep::Previous},
        {999998, TimelinePageStep::Forward},   {999999, TimelinePageStep::Back},
        {1000000, TimelinePageStep::Stay},     {1234567, TimelinePageStep::Stay},
    };
    for (const auto &c : cases)
        EXPECT_EQ(timelinePageStep(c.target), c.step) << c.target;
}

// E2 has no section and so gets Left 1, due at 33 ms; E3 and E4 have Left 3, due at 100 ms, and
// run in list order. E1 and E5 have intervals of 0, which here means that they do not run at all,
// yet their timers are still made and counted as pending.
TEST_F(Runner, EventsRunOnceAtTheirOwnTimeFromTheStart)
{
    const IniDocument ini = timelineRunnerDocument("[T_1]\nEventstr=E1 E2 E3 E4 E5 \n"
                                     "[T_1_E1]\nLeft=0\n"  // never runs
                                     "[T_1_E3]\nLeft=3\n"
                                     "[T_1_E4]\nLeft=3\n"
                                     "[T_1_E5]\nLeft=-5\n");
    runner.start(ini, QStringLiteral("T_1"));
    EXPECT_EQ(runner.pendingCount(), 5);
    // A timer's name is a letter, the two-digit run counter and the event's section. Here the
    // first event of the list has the letter A and the last one L.
    EXPECT_TRUE(runner.isPending(QStringLiteral("A11T_1_E1")));
    EXPECT_TRUE(runner.isPending(QStringLiteral("L11T_1_E5")));
    pass(32);
    EXPECT_TRUE(ran.isEmpty());
    pass(1);
    EXPECT_EQ(ran, QStringList{QStringLiteral("T_1_E2")}) << "a missing Left runs after 33 ms";
    // 33 + 67 = 100 ms, the exact due time of Left 3.
    pass(67);
    EXPECT_EQ(ran, (QStringList{QStringLiteral("T_1_E2"), QStringLiteral("T_1_E3"), QStringLiteral("T_1_E4")}));
    pass(100000);
    EXPECT_EQ(ran.size(), 3) << "Left 0 and below never run";
    // The two left are E1 and E5: a timer that does not run keeps its name taken until it is
    // stopped.
    EXPECT_EQ(runner.pendingCount(), 2);
}

TEST_F(Runner, StoppingATimelineLeavesTimelinesWithALongerName)
{
    const IniDocument ini = timelineRunnerDocument("[Intro_3]\nEventstr=E1 \n[Intro_31]\nEventstr=E1 \n[Intro_3_E1]\nLeft=3\n"
                                     "[Intro_31_E1]\nLeft=3\n");
    runner.start(ini, QStringLiteral("Intro_3"));
    // A second run of the same timeline gets its own counter, so its timers stand beside the first
    // run's. The one stop() below must remove both runs.
    runner.start(ini, QStringLiteral("Intro_3"));
    runner.start(ini, QStringLiteral("Intro_31"));
    // Intro_31 begins with the same letters, so matching timers by the bare name as a prefix would
    // stop it too.
    runner.stop(QStringLiteral("Intro_3"));
    pass(200);
    EXPECT_EQ(ran, QStringList{QStringLiteral("Intro_31_E1")});
    runner.start(ini, QStringLiteral("Intro_3"));
    runner.start(ini, QStringLiteral("Intro_31"));
    runner.stopAll();
    pass(200);
    // Still the one event from before: stopAll() removed both new runs before their 100 ms were
    // up.
    EXPECT_EQ(ran.size(), 1);
}

TEST_F(Runner, HandlerMayStopEverythingAlsoItsOwnTimer)
{
    const IniDocument ini = timelineRunnerDocument("[T_1]\nEventstr=E1 E2 \n[T_1_E1]\nLeft=3\n[T_1_E2]\nLeft=6\n");
    // At 100 ms the handler removes the timer that is just calling it, as well as E2's, due at 200
    // ms. The runner must therefore not rely on its timer entry once the handler has been called.
    runner.setHandler([this](const QString &section) {
        ran << section;
        runner.stopAll();
    });
    runner.start(ini, QStringLiteral("T_1"));
    pass(500);
    EXPECT_EQ(ran, QStringList{QStringLiteral("T_1_E1")});
    EXPECT_EQ(runner.pendingCount(), 0);
}

// The counter runs 11..99, then 10. The 91st start after one of a timeline that still
// pends takes that start's counter, collides and starts again with the next one, and the
// timers it had made for the colliding try are gone: each event runs once per start.
TEST_F(Runner, ACollidingStartRestartsWithTheNextCounter)
{
    const IniDocument ini = timelineRunnerDocument("[T_1]\nEventstr=E1 E2 \n[T_1_E1]\nLeft=3\n[T_1_E2]\nLeft=3000\n"
                                     "[U_1]\nEventstr=E1 \n[U_1_E1]\nLeft=0\n");
    runner.start(ini, QStringLiteral("T_1"));
    EXPECT_EQ(runner.runCounter(), 11);
    // E1 runs at 100 ms and frees the name A11T_1_E1, while E2, due at 100000 ms, keeps L11T_1_E2
    // taken.
    pass(150);
    EXPECT_EQ(ran, QStringList{QStringLiteral("T_1_E1")});
    // The 89 starts use up 12 to 99, which is 88 values, and then 10. Their own timers have Left 0
    // and keep pending, but their names contain U_1 and so do not collide with T_1's.
    for (int i = 0; i < 89; ++i)
        runner.start(ini, QStringLiteral("U_1"));
    EXPECT_EQ(runner.runCounter(), 10);
    // With counter 11, E1's name is free and E2's is taken, so the try is dropped together with
    // its new E1 timer. With 12 both names are free.
    runner.start(ini, QStringLiteral("T_1"));
    EXPECT_EQ(runner.runCounter(), 12);
    EXPECT_FALSE(runner.isPending(QStringLiteral("A11T_1_E1")));
    EXPECT_TRUE(runner.isPending(QStringLiteral("A12T_1_E1")));
    EXPECT_TRUE(runner.isPending(QStringLiteral("L11T_1_E2")));
    EXPECT_TRUE(runner.isPending(QStringLiteral("L12T_1_E2")));
    // The second run began at 150 ms, so its E2 is due at 100150, exactly where this pass ends.
    pass(100000);
    EXPECT_EQ(ran.count(QStringLiteral("T_1_E1")), 2);
    EXPECT_EQ(ran.count(QStringLiteral("T_1_E2")), 2);
    EXPECT_EQ(ran.count(QStringLiteral("U_1_E1")), 0);
}

// Ninety starts of a timeline whose one event does not run fill all ninety counter values, 11 to
// 99 and 10. The next start finds its timer name taken under each of them and must give up instead
// of trying round the circle for ever, leaving the pending timers as they are.
TEST_F(Runner, AStartWhenEveryCounterIsTakenStartsNothing)
{
    const IniDocument ini = timelineRunnerDocument("[T_1]\nEventstr=E1 \n[T_1_E1]\nLeft=0\n");
    for (int i = 0; i < 90; ++i)
        runner.start(ini, QStringLiteral("T_1"));
    EXPECT_EQ(runner.pendingCount(), 90);
    runner.start(ini, QStringLiteral("T_1"));
    EXPECT_EQ(runner.pendingCount(), 90);
}

TEST_F(Runner, AMissingEventListStartsNothing)
{
    const IniDocument ini = timelineRunnerDocument("[Other]\nx=1\n");
    runner.start(ini, QStringLiteral("T_1"));
    EXPECT_EQ(runner.pendingCount(), 0);
    // The counter still has its first value, 10: a start without events does not use up a number,
    // and the first real start gets 11.
    EXPECT_EQ(runner.runCounter(), 10);
}

} // namespace
