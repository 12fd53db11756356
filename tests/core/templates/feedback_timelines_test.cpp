// The feedback timelines the task templates write: names, the events of each template's
// choice as the timeline player reads them, the page's list and the timelines' own sounds.

#include "core/templates/feedback_timelines.h"

#include "core/project/ini_document.h"
#include "core/project/timeline_store.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace quorelle;
using core::FeedbackTimeline;
using core::FeedbackVariant;

namespace {

// Checks what WriteFeedbackTimelines puts into an ini document for page 5, driven by a table with
// one row for each calling template. A row gives the choice flags, the expected list of timeline
// names, the event list of each timeline and the field values of each event section. Every row
// writes into a fresh document that is read back through ReadTimelineEventSection, so writer and
// reader must agree. The other tests cover how the feedback names join the timelines a page
// already lists, and which file names count as the timelines' own sounds.
struct ExpectedFeedbackEvent
{
    const char *section;
    const char *type;
    const char *info;
    int left;
    int width;
    int top;
};

// The flags and the variant go in; the other fields are what must come out. A null event list
// means the timeline is not written, which the test sees as the fallback "none".
struct FeedbackCaller
{
    const char *caller;
    bool right, wrong, point;
    FeedbackVariant variant;
    const char *timelineStr;
    const char *rightEvents;
    const char *wrongEvents;
    const char *pointEvents;
    // The order is free here, because the section names are sorted before they are compared.
    QList<ExpectedFeedbackEvent> events;
};

// Page 5, right symbol B1S5, wrong symbol B2S5, sounds plop.wav and piano.wav.
const ExpectedFeedbackEvent kR0{"Right_5_E0", "etShow", "B1S5", 1, 29, 21};
const ExpectedFeedbackEvent kR1{"Right_5_E1", "etHide", "B1S5", 40, 29, 21};
const ExpectedFeedbackEvent kR2{"Right_5_E2", "etSound", "plop.wav - 0 sec", 1, 15, 40};
const ExpectedFeedbackEvent kR3{"Right_5_E3", "etHide", "B2S5", 1, 29, 50};
const ExpectedFeedbackEvent kW0{"Wrong_5_E0", "etShow", "B2S5", 1, 29, 21};
const ExpectedFeedbackEvent kW1{"Wrong_5_E1", "etHide", "B1S5", 1, 29, 21};
const ExpectedFeedbackEvent kW2{"Wrong_5_E2", "etSound", "piano.wav - 0 sec", 1, 15, 40};
const ExpectedFeedbackEvent kW3{"Wrong_5_E3", "etHide", "B2S5", 40, 29, 50};
const ExpectedFeedbackEvent kP0{"Point_5_E0", "etPageChange", "999998", 40, 30, 60};
// Differs from kP0 only in left: the memory variant has its page change at 1 instead of 40.
const ExpectedFeedbackEvent kP0Memory{"Point_5_E0", "etPageChange", "999998", 1, 30, 60};
const ExpectedFeedbackEvent kP1{"Point_5_E1", "etSound", "plop.wav - 0 sec", 1, 30, 60};
const ExpectedFeedbackEvent kP2{"Point_5_E2", "etHide", "B2S5", 1, 29, 21};
const ExpectedFeedbackEvent kP3{"Point_5_E3", "etShow", "B1S5", 1, 29, 40};

// Event numbers belong to a role and are not closed up when one is left out. Without a wrong
// timeline nothing touches B2S5, so Right loses E3 and Point loses E2 but keeps E3. The memory row
// has no sound events, so E2 is missing from Right and Wrong and E1 from Point. Each list ends in
// a space, which is part of the stored value.
const FeedbackCaller kFeedbackCallers[] = {
    {"show or hide by clicking", true, true, true, FeedbackVariant::Normal, "Right_5 Wrong_5 Point_5",
     "E0 E1 E2 E3 ", "E0 E1 E2 E3 ", "E0 E1 E2 E3 ", {kR0, kR1, kR2, kR3, kW0, kW1, kW2, kW3, kP0, kP1, kP2, kP3}},
    {"show in series with response", true, false, true, FeedbackVariant::Normal, "Right_5 Point_5", "E0 E1 E2 ",
     nullptr, "E0 E1 E3 ", {kR0, kR1, kR2, kP0, kP1, kP3}},
    {"drag and drop", true, false, true, FeedbackVariant::Normal, "Right_5 Point_5", "E0 E1 E2 ", nullptr,
     "E0 E1 E3 ", {kR0, kR1, kR2, kP0, kP1, kP3}},
    {"click and spell", false, false, true, FeedbackVariant::Normal, "Point_5", nullptr, nullptr, "E0 E1 ",
     {kP0, kP1}},
    {"memory values", true, true, true, FeedbackVariant::Memory, "Right_5 Wrong_5 Point_5", "E0 E1 E3 ",
     "E0 E1 E3 ", "E0 E2 E3 ", {kR0, kR1, kR3, kW0, kW1, kW3, kP0Memory, kP2, kP3}},
};

core::FeedbackMaterial feedbackMaterial()
{
    return {QStringLiteral("B1S5"), QStringLiteral("B2S5"), QStringLiteral("plop.wav"), QStringLiteral("piano.wav")};
}

} // namespace

TEST(FeedbackTimelines, EachTemplatesChoiceWritesTheTimelinesTheTemplatesPlay)
{
    for (const FeedbackCaller &c : kFeedbackCallers) {
        SCOPED_TRACE(c.caller);
        core::IniDocument ini;
        core::FeedbackChoice choice{c.right, c.wrong, c.point, c.variant};
        core::WriteFeedbackTimelines(ini, 5, choice, feedbackMaterial());

        EXPECT_EQ(ini.readString(QStringLiteral("Side5"), QStringLiteral("TimelineStr"), QString()),
                  QLatin1String(c.timelineStr));
        const struct
        {
            const char *timeline;
            const char *events;
        } lists[] = {{"Right_5", c.rightEvents}, {"Wrong_5", c.wrongEvents}, {"Point_5", c.pointEvents}};
        // The fallback "none" tells a timeline without an Eventstr from one whose list is empty.
        for (const auto &l : lists)
            EXPECT_EQ(ini.readString(QLatin1String(l.timeline), QStringLiteral("Eventstr"), QStringLiteral("none")),
                      l.events ? QLatin1String(l.events) : QLatin1String("none"))
                << l.timeline;

        QStringList expectedSections;
        for (const ExpectedFeedbackEvent &e : c.events) {
            const QString s = QLatin1String(e.section);
            expectedSections << s;
            const core::TimelineEvent read = core::ReadTimelineEventSection(ini, s);
            EXPECT_EQ(read.typeWord, QLatin1String(e.type)) << e.section;
            EXPECT_EQ(read.info, QLatin1String(e.info)) << e.section;
            EXPECT_EQ(read.left, e.left) << e.section;
            EXPECT_EQ(read.width, e.width) << e.section;
            EXPECT_EQ(read.top, e.top) << e.section;
            EXPECT_EQ(read.activePage, 5) << e.section;
        }
        // Collecting the sections from the document itself catches events the table does not name.
        // The "_5_E" filter leaves out Side5 and the timelines' own sections, such as Right_5.
        QStringList written;
        for (const QString &section : ini.readSections())
            if (section.contains(QLatin1String("_5_E")))
                written << section;
        written.sort();
        expectedSections.sort();
        EXPECT_EQ(written, expectedSections) << "only the events of the table are written";
    }
}

TEST(FeedbackTimelines, ThePagesOwnTimelinesStayListed)
{
    core::IniDocument ini;
    // Mine_5 is listed twice and the feedback names stand among the page's own, so the merge has
    // to drop the repeat and move Right_5 and Point_5 behind Intro_5.
    ini.writeString(QStringLiteral("Side5"), QStringLiteral("TimelineStr"),
                    QStringLiteral("Mine_5 Right_5 Intro_5 Mine_5 Point_5 Wrong_5"));
    core::WriteFeedbackTimelines(ini, 5, {true, false, true, FeedbackVariant::Normal}, feedbackMaterial());
    EXPECT_EQ(core::PageTimelineNames(ini, 5),
              (QStringList{QStringLiteral("Mine_5"), QStringLiteral("Intro_5"), QStringLiteral("Right_5"),
                           QStringLiteral("Point_5")}))
        << "the author's timelines keep their order, once each; a feedback timeline not asked for goes";

    QStringList many;
    // The 1000 entries hold only 600 different names, T0_5 to T599_5; with Point_5 added the
    // result is 601.
    for (int i = 0; i < 1000; ++i)
        many << QStringLiteral("T%1_5").arg(i % 600);
    const QStringList result = core::FeedbackTimelineList(many, 5, {false, false, true, FeedbackVariant::Normal});
    EXPECT_EQ(result.size(), 601);
    EXPECT_EQ(result.first(), QStringLiteral("T0_5"));
    EXPECT_EQ(result.last(), QStringLiteral("Point_5"));
}

TEST(FeedbackTimelines, OnlyTheTimelinesOwnSoundsCountAsFeedbackSounds)
{
    const QList<FeedbackTimeline> right{FeedbackTimeline::Right, FeedbackTimeline::Point};
    const QList<FeedbackTimeline> wrong{FeedbackTimeline::Wrong};
    // A sound counts only under the event number its timeline gives to sound: E2 for Right and
    // Wrong, E1 for Point, as in kR2, kW2 and kP1. Letter case is ignored, the page must be a
    // number, and the extension must end the name, so ".wav.bak" is refused.
    const struct
    {
        const char *file;
        bool right;
        bool wrong;
    } cases[] = {
        {"Right_5_E2.wav", true, false},
        {"right_12_e2.MP3", true, false},
        {"Point_5_E1.wma", true, false},
        {"Wrong_5_E2.wav", false, true},
        {"rightside.wav", false, false},
        {"Right_5_E1.wav", false, false},
        {"Point_5_E2.wav", false, false},
        {"Right_5_E2.mid", false, false},
        {"Right_x_E2.wav", false, false},
        {"Wrong_5_E2.wav.bak", false, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(core::IsFeedbackSoundFile(QLatin1String(c.file), right), c.right) << c.file;
        EXPECT_EQ(core::IsFeedbackSoundFile(QLatin1String(c.file), wrong), c.wrong) << c.file;
    }
    EXPECT_EQ(core::FeedbackSoundStem(FeedbackTimeline::Point, 7), QStringLiteral("Point_7_E1"));
}
