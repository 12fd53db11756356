// The key sets of the hide-and-show and drag-and-drop templates, compared without widgets.

#include "core/templates/task_templates.h"

#include "core/project/ini_document.h"
#include "core/project/settings_store.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace quorelle::core;

namespace {

// Checks the plans that the hide-and-show and drag-and-drop commands build: a TaskPlan holding
// keys to write or erase, placements for new objects, and the feedback timelines asked for. The
// plan functions take object names, rectangles and earlier scores as plain values, so most tests
// need no document and simply look up a section and a key in the result. Where stored data
// matters, an IniDocument supplies the rectangles or the page score, and ApplyTaskKeys carries a
// plan back into it. The last test takes a button's look through the shared settings store and
// back.
const QStringList kThreePictures{QStringLiteral("B1S3"), QStringLiteral("B2S3"), QStringLiteral("B3S3")};
const QStringList kThreeHotspots{QStringLiteral("Q1S3"), QStringLiteral("Q2S3"), QStringLiteral("Q3S3")};

// Selection, rects and generated belong together by index: Q1S3 is made for B1S3 at the first
// rectangle, and so on. The third rectangle is left at its default to stand for an object with no
// stored size.
HideShowInput threeOnPage3(bool response, bool frames = false)
{
    HideShowInput in;
    in.page = 3;
    in.selection = kThreePictures;
    in.rects = {{10, 20, 30, 40}, {50, 60, 70, 80}, {}};
    in.generated = kThreeHotspots;
    in.response = response;
    in.frames = frames;
    return in;
}

// The result is empty when the plan does not name the key, so comparing it with a string also
// proves that the key is there.
std::optional<QString> val(const TaskPlan &plan, const QString &section, const char *key)
{
    return plan.value(section, QLatin1String(key));
}

/// Every section of the plan that names the key.
QStringList sectionsWith(const TaskPlan &plan, const char *key)
{
    QStringList sections;
    // Entries that erase the key are skipped, since they leave no value behind, and a section is
    // listed once however often it sets the key.
    for (const TaskKey &k : plan.keys)
        if (k.key == QLatin1String(key) && !k.erase && !sections.contains(k.section))
            sections << k.section;
    return sections;
}

} // namespace

TEST(HideShowKeys, ShowOnRightClickWithoutResponseScoresEachHotspotAndStillAsksForAllTimelines)
{
    const TaskPlan plan = HideShowPlan(HideShowCommand::ShowOnRightClick, threeOnPage3(false));
    // The placements are indexed below, so a wrong number has to stop the test here.
    ASSERT_EQ(plan.placements.size(), 3);
    EXPECT_EQ(plan.placements[0].rect, (TaskRect{10, 20, 30, 40}));
    EXPECT_EQ(plan.placements[2].rect, TaskRect()) << "missing sizes read 100";
    EXPECT_FALSE(plan.placements[0].toBack) << "a hotspot stays in front";
    // Each hotspot gives one event, its name followed by "_MK", and the page's maximum is their
    // number: three events, three points.
    EXPECT_EQ(val(plan, QStringLiteral("Side3"), "PEvents"), QStringLiteral("Q1S3_MK Q2S3_MK Q3S3_MK"));
    EXPECT_EQ(val(plan, QStringLiteral("Side3"), "MaxPoint"), QStringLiteral("3"));
    EXPECT_EQ(val(plan, QStringLiteral("Side3"), "StartTimelineOnScore"), QStringLiteral("Point_3"));
    // Without response no click starts a timeline, yet StartTimelineOnScore above is still set to
    // Point_3.
    EXPECT_TRUE(sectionsWith(plan, "StartTimelineMusKlik").isEmpty());
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        // One click takes the hotspot away and shows the picture that was hidden behind it.
        // Checking all three indexes proves that each hotspot is paired with its own picture and
        // not with the first.
        EXPECT_EQ(val(plan, kThreeHotspots[k], "MusKlikSkjul"), kThreeHotspots[k]);
        EXPECT_EQ(val(plan, kThreeHotspots[k], "MusKlikVis"), kThreePictures[k]);
        EXPECT_EQ(val(plan, kThreePictures[k], "VisObjekt"), QStringLiteral("0"));
        EXPECT_EQ(val(plan, kThreePictures[k], "Locked"), QStringLiteral("1"));
        EXPECT_EQ(val(plan, kThreeHotspots[k], "Locked"), QStringLiteral("1"));
    }
    ASSERT_TRUE(plan.feedback.has_value());
    EXPECT_TRUE(plan.feedback->right && plan.feedback->wrong && plan.feedback->point);
    EXPECT_FALSE(plan.wait);
}

TEST(HideShowKeys, EachCommandWritesItsOwnClickAndPageKeys)
{
    // The scores column covers two things that go together: the hotspot hides itself when clicked,
    // and the page gets a PEvents list. The toBack column follows frames, as a frame goes behind
    // its object while a hotspot stays in front.
    const struct
    {
        const char *what;
        HideShowCommand command;
        bool frames;
        const char *clickTimeline;
        bool scores;
        bool toBack;
        bool wait;
    } cases[] = {
        {"right frame", HideShowCommand::ShowOnRightClick, true, "Right_3", true, true, false},
        {"wrong hotspot", HideShowCommand::ShowOnWrongClick, false, "Wrong_3", false, false, true},
        {"wrong frame", HideShowCommand::ShowOnWrongClick, true, "Wrong_3", false, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const TaskPlan plan = HideShowPlan(c.command, threeOnPage3(true, c.frames));
        // The middle object is used, so a plan that handled only the first or the last of the
        // selection would fail.
        EXPECT_EQ(val(plan, kThreeHotspots[1], "StartTimelineMusKlik"), QLatin1String(c.clickTimeline));
        EXPECT_EQ(val(plan, kThreeHotspots[1], "MusKlikVis"), kThreePictures[1]);
        EXPECT_EQ(val(plan, kThreeHotspots[1], "MusKlikSkjul").has_value(), c.scores)
            << "only a right click takes its hotspot away";
        EXPECT_EQ(val(plan, QStringLiteral("Side3"), "PEvents").has_value(), c.scores);
        EXPECT_EQ(plan.placements[0].toBack, c.toBack);
        EXPECT_EQ(plan.wait, c.wait);
        EXPECT_TRUE(plan.feedback && plan.feedback->wrong);
    }
}

TEST(HideShowKeys, HideOnClickDeletesTheHiddenFlagAndScoresTheObjectItself)
{
    HideShowInput in;
    in.page = 3;
    in.selection = {QStringLiteral("T1S3")};
    // Nothing is generated for this command: the selected object is itself what the user clicks,
    // so it takes the place a hotspot has in the other commands.
    EXPECT_EQ(HideShowGeneratedCount(HideShowCommand::HideOnClickRight, 1), 0);
    const TaskPlan right = HideShowPlan(HideShowCommand::HideOnClickRight, in);
    // The object must be visible to be clicked, so a VisObjekt left by an earlier command is
    // erased from the section.
    EXPECT_TRUE(right.erases(QStringLiteral("T1S3"), QStringLiteral("VisObjekt")));
    EXPECT_EQ(val(right, QStringLiteral("T1S3"), "MusKlikSkjul"), QStringLiteral("T1S3"));
    EXPECT_EQ(val(right, QStringLiteral("T1S3"), "StartTimelineMusKlik"), QStringLiteral("Right_3"));
    EXPECT_EQ(val(right, QStringLiteral("Side3"), "PEvents"), QStringLiteral("T1S3_MK"));
    EXPECT_EQ(val(right, QStringLiteral("Side3"), "MaxPoint"), QStringLiteral("1"));
    EXPECT_TRUE(right.placements.isEmpty());
    EXPECT_TRUE(right.wait);

    const TaskPlan wrong = HideShowPlan(HideShowCommand::HideOnClickWrong, in);
    EXPECT_EQ(val(wrong, QStringLiteral("T1S3"), "StartTimelineMusKlik"), QStringLiteral("Wrong_3"));
    // A wrong click earns no points, so the plan does not touch the page's PEvents, and a list
    // already stored there stays.
    EXPECT_FALSE(val(wrong, QStringLiteral("Side3"), "PEvents").has_value());

    // With nothing selected the right command still empties the page's points.
    in.selection.clear();
    const TaskPlan none = HideShowPlan(HideShowCommand::HideOnClickRight, in);
    // The key is present with an empty value, which is not the same as the missing key of the
    // wrong command: applying this plan overwrites an old list, while the other leaves it
    // standing.
    EXPECT_EQ(val(none, QStringLiteral("Side3"), "PEvents"), QString());
    EXPECT_EQ(val(none, QStringLiteral("Side3"), "MaxPoint"), QStringLiteral("0"));
    EXPECT_TRUE(none.feedback.has_value());
}

TEST(HideShowKeys, AToggleHotspotBehindTheObjectTakesTurnsWithIt)
{
    HideShowInput in = threeOnPage3(true);
    in.selection = {QStringLiteral("B1S3")};
    in.generated = {QStringLiteral("Q1S3")};
    // Each of the two hides itself and shows the other when clicked. The hotspot starts visible
    // and the object hidden, so the first click brings up B1S3 and the next one brings back Q1S3.
    const TaskPlan plan = HideShowPlan(HideShowCommand::Toggle, in);
    ASSERT_EQ(plan.placements.size(), 1);
    EXPECT_TRUE(plan.placements[0].toBack);
    EXPECT_EQ(val(plan, QStringLiteral("Q1S3"), "MusKlikSkjul"), QStringLiteral("Q1S3"));
    EXPECT_EQ(val(plan, QStringLiteral("Q1S3"), "MusKlikVis"), QStringLiteral("B1S3"));
    EXPECT_EQ(val(plan, QStringLiteral("Q1S3"), "VisObjekt"), QStringLiteral("1"));
    EXPECT_EQ(val(plan, QStringLiteral("B1S3"), "MusKlikSkjul"), QStringLiteral("B1S3"));
    EXPECT_EQ(val(plan, QStringLiteral("B1S3"), "MusKlikVis"), QStringLiteral("Q1S3"));
    EXPECT_EQ(val(plan, QStringLiteral("B1S3"), "VisObjekt"), QStringLiteral("0"));
    // Toggling is neither right nor wrong, so the plan asks for no timelines and gives the page no
    // points.
    EXPECT_FALSE(plan.feedback.has_value());
    EXPECT_FALSE(val(plan, QStringLiteral("Side3"), "PEvents").has_value());
}

TEST(HideShowKeys, ASeriesRevealsOneObjectAtATime)
{
    // Clicking Q1S3 shows B1S3 and the next hotspot, Q2S3. Clicking Q2S3 then hides itself and
    // B1S3, and so on along the row. The last hotspot has no successor, so it shows only B3S3 and
    // starts Point_3 where the earlier ones start Right_3.
    const TaskPlan hide = HideShowPlan(HideShowCommand::SeriesHidePrevious, threeOnPage3(true));
    EXPECT_FALSE(val(hide, QStringLiteral("Q1S3"), "VisObjekt").has_value()) << "only H1 is there at the start";
    EXPECT_EQ(val(hide, QStringLiteral("Q2S3"), "VisObjekt"), QStringLiteral("0"));
    EXPECT_EQ(val(hide, QStringLiteral("B1S3"), "VisObjekt"), QStringLiteral("0"));
    EXPECT_EQ(val(hide, QStringLiteral("Q1S3"), "MusKlikVis"), QStringLiteral("B1S3 Q2S3"));
    EXPECT_EQ(val(hide, QStringLiteral("Q1S3"), "MusKlikSkjul"), QStringLiteral("Q1S3"));
    EXPECT_EQ(val(hide, QStringLiteral("Q2S3"), "MusKlikSkjul"), QStringLiteral("Q2S3 B1S3"));
    EXPECT_EQ(val(hide, QStringLiteral("Q3S3"), "MusKlikSkjul"), QStringLiteral("Q3S3 B2S3"));
    EXPECT_EQ(val(hide, QStringLiteral("Q3S3"), "MusKlikVis"), QStringLiteral("B3S3"));
    EXPECT_EQ(val(hide, QStringLiteral("Q2S3"), "StartTimelineMusKlik"), QStringLiteral("Right_3"));
    EXPECT_EQ(val(hide, QStringLiteral("Q3S3"), "StartTimelineMusKlik"), QStringLiteral("Point_3"));
    ASSERT_TRUE(hide.feedback.has_value());
    // A series has no wrong answers, so only the right and the point timelines are asked for.
    EXPECT_TRUE(hide.feedback->right && !hide.feedback->wrong && hide.feedback->point);
    EXPECT_TRUE(hide.rightSoundObjects.isEmpty());

    // Here the earlier objects stay in view, so each hotspot hides nothing but itself.
    const TaskPlan keep = HideShowPlan(HideShowCommand::SeriesKeepPrevious, threeOnPage3(true));
    for (const QString &hotspot : kThreeHotspots)
        EXPECT_EQ(val(keep, hotspot, "MusKlikSkjul"), hotspot);

    const TaskPlan quiet = HideShowPlan(HideShowCommand::SeriesKeepPrevious, threeOnPage3(false));
    EXPECT_FALSE(quiet.feedback.has_value());
    EXPECT_TRUE(sectionsWith(quiet, "StartTimelineMusKlik").isEmpty())
        << "no response: no timeline at all, not even on the last hotspot";
    // With no timeline to play a sound, the plan lists the hotspots in rightSoundObjects instead;
    // with response that list was empty.
    EXPECT_EQ(quiet.rightSoundObjects, kThreeHotspots);
    EXPECT_TRUE(quiet.wait);

    // A single object is both the first and the last of its series: there is no earlier object to
    // hide, no next hotspot to show, and its click goes straight to Point_3.
    HideShowInput one = threeOnPage3(true);
    one.selection = {QStringLiteral("B1S3")};
    one.generated = {QStringLiteral("Q1S3")};
    const TaskPlan single = HideShowPlan(HideShowCommand::SeriesHidePrevious, one);
    EXPECT_EQ(val(single, QStringLiteral("Q1S3"), "MusKlikVis"), QStringLiteral("B1S3"));
    EXPECT_EQ(val(single, QStringLiteral("Q1S3"), "MusKlikSkjul"), QStringLiteral("Q1S3"));
    EXPECT_EQ(val(single, QStringLiteral("Q1S3"), "StartTimelineMusKlik"), QStringLiteral("Point_3"));
}

TEST(TaskRects, MissingOrTextSizesReadAsAHundred)
{
    // The width is text and the height is not stored at all, and both read as 100. The negative
    // top is a valid number and is kept.
    IniDocument doc;
    doc.writeString(QStringLiteral("B1S3"), QStringLiteral("left"), QStringLiteral("12"));
    doc.writeString(QStringLiteral("B1S3"), QStringLiteral("width"), QStringLiteral("wide"));
    doc.writeString(QStringLiteral("B1S3"), QStringLiteral("top"), QStringLiteral("-5"));
    EXPECT_EQ(StoredTaskRect(doc, QStringLiteral("B1S3")), (TaskRect{12, -5, 100, 100}));
    // A section that does not exist gives the default rectangle.
    EXPECT_EQ(StoredTaskRect(doc, QStringLiteral("gone")), TaskRect());
}

TEST(DragDropKeys, SameTargetAddsToThePagesPointsOnlyOnce)
{
    const TaskPageScore before{{QStringLiteral("X_Y"), QStringLiteral("Z_Y")}, 2};
    // The last name in the selection is the target, and the ones before it are the objects to
    // drag.
    const QStringList abt{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("T")};
    const TaskPlan plan = SameTargetPlan(3, abt, before);
    EXPECT_EQ(val(plan, QStringLiteral("A"), "DDTargets"), QStringLiteral("T"));
    EXPECT_EQ(val(plan, QStringLiteral("B"), "DDTargets"), QStringLiteral("T"));
    EXPECT_EQ(val(plan, QStringLiteral("A"), "DD_T_Skjul"), QStringLiteral("A"));
    EXPECT_EQ(val(plan, QStringLiteral("B"), "DD_T_Skjul"), QStringLiteral("B"));
    EXPECT_EQ(val(plan, QStringLiteral("A"), "DD_T_StartTimeline"), QStringLiteral("Right_3"));
    EXPECT_EQ(val(plan, QStringLiteral("A"), "Dragable"), QStringLiteral("1"));
    // The target must stay where it is, so it gets no Dragable key.
    EXPECT_FALSE(val(plan, QStringLiteral("T"), "Dragable").has_value());
    // The old events come first and the new ones, object and target joined by "_", are added after
    // them. The maximum grows by the number added: 2 + 2 = 4.
    EXPECT_EQ(val(plan, QStringLiteral("Side3"), "PEvents"), QStringLiteral("X_Y Z_Y A_T B_T"));
    EXPECT_EQ(val(plan, QStringLiteral("Side3"), "MaxPoint"), QStringLiteral("4"));
    EXPECT_EQ(val(plan, QStringLiteral("Side3"), "StartTimelineOnScore"), QStringLiteral("Point_3"));
    EXPECT_EQ(val(plan, QStringLiteral("Project"), "LockOnDrop"), QStringLiteral("1"));
    EXPECT_EQ(val(plan, QStringLiteral("Project"), "DDCenter"), QStringLiteral("1"));
    EXPECT_TRUE(plan.feedback && plan.feedback->right && !plan.feedback->wrong && plan.feedback->point);

    // The same command again on the same objects lists nothing twice.
    const TaskPageScore after{SplitPointEvents(*val(plan, QStringLiteral("Side3"), "PEvents")), 4};
    const TaskPlan again = SameTargetPlan(3, abt, after);
    EXPECT_EQ(val(again, QStringLiteral("Side3"), "PEvents"), QStringLiteral("X_Y Z_Y A_T B_T"));
    // Only events that are really added count towards the maximum, so it stays at 4.
    EXPECT_EQ(val(again, QStringLiteral("Side3"), "MaxPoint"), QStringLiteral("4"));

    // Fewer than two objects: it only waits.
    const TaskPlan alone = SameTargetPlan(3, {QStringLiteral("A")}, before);
    // One object cannot be both dragged and target, so the plan has no keys at all and leaves the
    // page's points as they were.
    EXPECT_TRUE(alone.keys.isEmpty());
    EXPECT_TRUE(alone.wait);
    EXPECT_FALSE(alone.feedback.has_value());
}

TEST(DragDropKeys, OwnAndAnyTargetPutAHotspotOnEveryObjectsPlace)
{
    const QStringList ab{QStringLiteral("A"), QStringLiteral("B")};
    const QStringList hs{QStringLiteral("Q1S3"), QStringLiteral("Q2S3")};
    const QList<TaskRect> rects{{1, 2, 3, 4}, {}};

    // Objects and hotspots are paired by index: A belongs on Q1S3 and B on Q2S3. B therefore has
    // no timeline key for Q1S3.
    const TaskPlan own = OwnTargetPlan(3, ab, rects, hs);
    ASSERT_EQ(own.placements.size(), 2);
    EXPECT_EQ(own.placements[0].rect, (TaskRect{1, 2, 3, 4}));
    EXPECT_EQ(val(own, QStringLiteral("A"), "DDTargets"), QStringLiteral("Q1S3"));
    EXPECT_EQ(val(own, QStringLiteral("B"), "DDTargets"), QStringLiteral("Q2S3"));
    EXPECT_EQ(val(own, QStringLiteral("B"), "DD_Q2S3_StartTimeline"), QStringLiteral("Right_3"));
    EXPECT_FALSE(val(own, QStringLiteral("B"), "DD_Q1S3_StartTimeline").has_value());
    EXPECT_EQ(val(own, QStringLiteral("Side3"), "PEvents"), QStringLiteral("A_Q1S3 B_Q2S3"));
    EXPECT_EQ(val(own, QStringLiteral("Side3"), "MaxPoint"), QStringLiteral("2"));
    EXPECT_EQ(val(own, QStringLiteral("Project"), "LockOnDrop"), QStringLiteral("1"));
    EXPECT_EQ(val(own, QStringLiteral("Project"), "DDCenter"), QStringLiteral("1"));

    // Every object may go to every hotspot, so two objects and two hotspots give four events after
    // the old one.
    const TaskPlan any = AnyTargetPlan(3, ab, rects, hs, {{QStringLiteral("old_1")}, 7});
    EXPECT_EQ(val(any, QStringLiteral("Side3"), "PEvents"),
              QStringLiteral("old_1 A_Q1S3 A_Q2S3 B_Q1S3 B_Q2S3"));
    // The maximum is the number of objects, as each can be placed only once, although four events
    // are listed. The earlier 7 is not carried over.
    EXPECT_EQ(val(any, QStringLiteral("Side3"), "MaxPoint"), QStringLiteral("2")) << "replaced, not added";
    for (const QString &object : ab) {
        EXPECT_EQ(val(any, object, "DDTargets"), QStringLiteral("Q1S3 Q2S3"));
        // Set for each dragged object under this command.
        EXPECT_EQ(val(any, object, "JumpBack"), QStringLiteral("1"));
        EXPECT_EQ(val(any, object, "DD_Q1S3_StartTimeline"), QStringLiteral("Right_3"));
        EXPECT_EQ(val(any, object, "DD_Q2S3_StartTimeline"), QStringLiteral("Right_3"));
    }
}

TEST(DragDropKeys, ALongPointListIsKeptWhole)
{
    QStringList old;
    for (int k = 0; k < 1200; ++k)
        old << QStringLiteral("O%1_T").arg(k);
    // The stored list has blanks at both ends and three between the names, so splitting must not
    // produce empty entries.
    const QString stored = QStringLiteral("  ") + old.join(QStringLiteral("   ")) + QStringLiteral(" ");
    // Makes sure that the list really is longer than 10 KB; otherwise the test would not show that
    // long values come through uncut.
    ASSERT_GT(stored.size(), 10 * 1024);
    IniDocument doc;
    doc.writeString(QStringLiteral("Side3"), QStringLiteral("PEvents"), stored);
    doc.writeString(QStringLiteral("Side3"), QStringLiteral("MaxPoint"), QStringLiteral("many"));
    const TaskPageScore before = StoredPageScore(doc, 3);
    EXPECT_EQ(before.events, old);
    EXPECT_EQ(before.maxPoint, 0) << "a maximum of text reads as none";
    const TaskPlan plan = SameTargetPlan(3, {QStringLiteral("O5"), QStringLiteral("T")}, before);
    // The list is written back with single blanks and in the same order. As O5_T adds nothing, the
    // maximum also stays at the 0 read from the text "many".
    EXPECT_EQ(val(plan, QStringLiteral("Side3"), "PEvents"), old.join(QLatin1Char(' '))) << "O5_T is listed already";
    EXPECT_EQ(val(plan, QStringLiteral("Side3"), "MaxPoint"), QStringLiteral("0"));
    ApplyTaskKeys(doc, plan.keys);
    // Reads the list again after the plan has been applied, so the full way through the document
    // is covered.
    EXPECT_EQ(StoredPageScore(doc, 3).events.size(), 1200);
}

TEST(DragSeriesKeys, TheDefaultSeriesIsCentredUnderItsTargets)
{
    const DragSeriesSize defaults;
    // Four buttons of 100 with gaps of 10 take 430, and (1024 - 430) / 2 = 297 is the first left
    // edge. The following ones are 110 apart.
    EXPECT_EQ(DragSeriesLefts(defaults, 1024), (QList<int>{297, 407, 517, 627}));
    EXPECT_EQ(CheckDragSeries(defaults, 1024, 768), DragSeriesProblem::None);

    // Twelve buttons need 12 * 100 + 11 * 10 = 1310, more than the page's 1024, while nine need
    // 980. The targets lie 120 above the buttons, so a top of 119 puts them at -1 and 120 just
    // fits. At the bottom, 668 + 100 = 768 reaches the page edge exactly, and 669 goes past it.
    const struct
    {
        DragSeriesSize size;
        DragSeriesProblem problem;
    } cases[] = {
        {{12, 100, 100, 200}, DragSeriesProblem::TooWide},
        {{1000, 100, 100, 200}, DragSeriesProblem::TooWide},
        {{9, 100, 100, 200}, DragSeriesProblem::None},
        {{4, 100, 100, 119}, DragSeriesProblem::OffThePage},
        {{4, 100, 100, 120}, DragSeriesProblem::None},
        {{4, 100, 100, 669}, DragSeriesProblem::OffThePage},
        {{4, 100, 100, 668}, DragSeriesProblem::None},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.count << " x " << c.size.width << " at " << c.size.top);
        EXPECT_EQ(CheckDragSeries(c.size, 1024, 768), c.problem);
    }

    // The size is left at its default, so the positions are those worked out above. Four names are
    // given in each list, one for every target and every button.
    DragSeriesInput in;
    in.page = 3;
    in.pageWidth = 1024;
    in.hotspots = {QStringLiteral("Q1S3"), QStringLiteral("Q2S3"), QStringLiteral("Q3S3"), QStringLiteral("Q4S3")};
    in.buttons = {QStringLiteral("K1S3"), QStringLiteral("K2S3"), QStringLiteral("K3S3"), QStringLiteral("K4S3")};
    in.look.caption = QStringLiteral("Træk");
    in.look.color = 255;
    in.look.mouseOverColor = 65535;
    in.look.showBorder = false;
    const TaskPlan plan = DragSeriesPlan(in);
    // The four hotspots come first and the four buttons after them, so index 0 is the first target
    // and index 7 the last button. Each target has the left edge of the button below it, with its
    // top at 200 - 120 = 80.
    ASSERT_EQ(plan.placements.size(), 8);
    EXPECT_EQ(plan.placements[0].rect, (TaskRect{297, 80, 100, 100}));
    EXPECT_EQ(plan.placements[7].rect, (TaskRect{627, 200, 100, 100}));
    EXPECT_EQ(val(plan, QStringLiteral("Q3S3"), "top"), QStringLiteral("80"));
    EXPECT_EQ(val(plan, QStringLiteral("K2S3"), "left"), QStringLiteral("407"));
    // Every button accepts all four targets, not only the one above it.
    EXPECT_EQ(val(plan, QStringLiteral("K2S3"), "DDTargets"), QStringLiteral("Q1S3 Q2S3 Q3S3 Q4S3"));
    // A drop on a target hides that target, so it is no longer there for the next button.
    EXPECT_EQ(val(plan, QStringLiteral("K2S3"), "DD_Q4S3_Skjul"), QStringLiteral("Q4S3"));
    EXPECT_EQ(val(plan, QStringLiteral("K2S3"), "DD_Q4S3_StartTimeline"), QStringLiteral("Right_3"));
    EXPECT_EQ(val(plan, QStringLiteral("K2S3"), "Caption"), QStringLiteral("Træk"));
    EXPECT_EQ(val(plan, QStringLiteral("K2S3"), "Color"), QStringLiteral("255"));
    // The colour under the mouse is written under two keys, ColorOver and MouseOverColor, which
    // must hold the same value.
    EXPECT_EQ(val(plan, QStringLiteral("K2S3"), "ColorOver"), QStringLiteral("65535"));
    EXPECT_EQ(val(plan, QStringLiteral("K2S3"), "MouseOverColor"), QStringLiteral("65535"));
    EXPECT_EQ(val(plan, QStringLiteral("K2S3"), "SHBorder"), QStringLiteral("0"));
    EXPECT_EQ(val(plan, QStringLiteral("K2S3"), "Locked"), QStringLiteral("1"));
    EXPECT_EQ(val(plan, QStringLiteral("Side3"), "MaxPoint"), QStringLiteral("4"));
    // Four buttons on four targets give 16 possible events, but the maximum is 4, one point for
    // each button.
    EXPECT_EQ(SplitPointEvents(*val(plan, QStringLiteral("Side3"), "PEvents")).size(), 16);
    EXPECT_FALSE(val(plan, QStringLiteral("B0S3"), "Locked").has_value()) << "no first picture, no section made";
    // The flag tells the plan whether B0S3 is on the page; only then may it lock that object,
    // because writing the key would otherwise create the section.
    in.firstPictureExists = true;
    EXPECT_EQ(val(DragSeriesPlan(in), QStringLiteral("B0S3"), "Locked"), QStringLiteral("1"));
}

TEST(TemplateButtonLooks, TheSampleLookRoundTripsAndTextReadsAsTheDefault)
{
    // This is a reference to a store that outlives the test, so what is written here must be
    // erased again at the end.
    SettingsStore &settings = SettingsIni();
    const QString section = QStringLiteral("QTB/AutButton");
    TemplateButtonLook defaults;
    defaults.caption = QStringLiteral("Knap");
    defaults.color = 123;
    // With nothing stored in the section every field must come from the defaults. This has to run
    // before the write below, or it would read the written look instead.
    EXPECT_EQ(ReadTemplateButtonLook(settings, defaults), defaults);

    // Sets fields to values other than the ones in defaults, so a field that is not stored or not
    // read shows up when the two looks are compared.
    TemplateButtonLook look;
    look.fontColor = 255;
    look.fontSize = 20;
    look.fontName = QStringLiteral("Comic Sans MS");
    look.fontStyle = 3;
    look.caption = QStringLiteral("Flyt mig");
    look.color = 0xFF;
    look.showBorder = false;
    look.mouseOverColor = 0xFFFF;
    ASSERT_TRUE(WriteTemplateButtonLook(settings, look));
    // Reads one key straight from the store, which pins the section and the key name as well as
    // the round trip.
    EXPECT_EQ(settings.readString(section, QStringLiteral("Caption"), QString()), QStringLiteral("Flyt mig"));
    EXPECT_EQ(ReadTemplateButtonLook(settings, defaults), look);

    // Spoils the stored look: the numbers become text and the font name becomes empty. Each of
    // these fields must then fall back to its default on its own, while the caption, which is left
    // alone, keeps its stored value.
    for (const char *key : {"FontColor", "FontSize", "Color", "MouseOverColor", "FontName"})
        settings.writeString(section, QLatin1String(key), QLatin1String(key) == QLatin1String("FontName") ? QString() : QStringLiteral("red"));
    const TemplateButtonLook read = ReadTemplateButtonLook(settings, defaults);
    EXPECT_EQ(read.fontColor, defaults.fontColor);
    EXPECT_EQ(read.fontSize, defaults.fontSize);
    EXPECT_EQ(read.color, defaults.color);
    EXPECT_EQ(read.mouseOverColor, defaults.mouseOverColor);
    EXPECT_EQ(read.fontName, defaults.fontName);
    EXPECT_EQ(read.caption, QStringLiteral("Flyt mig"));
    // Takes the section out of the shared store, so that a later read finds it empty, as the first
    // check of this test needs.
    settings.eraseSection(section);
}
