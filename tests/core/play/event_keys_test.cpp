/*
 * Holds the tables of event keys, page-change triggers and page-change writers against copies
 * written out here, then reads values through them from small project texts. A key template
 * becomes a stored name through eventKeyName, and findEventKey looks that name up together with a
 * section kind. The trigger and writer tables name such templates, so their results are checked
 * against the key table too. The later tests cover the readers, which turn missing, empty and
 * special values into "nothing" or a default. A change to a stored name, section or default has to
 * be made in both the table and this copy.
 */
#include "core/play/event_keys.h"
#include "core/project/ini_document.h"
#include "support/ini_text.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace quorelle::core;

namespace {

using S = EventSection;
using V = EventValue;

// One row of the expected table. Key and section together identify it, as "ExeFile" and some
// others occur both for an object and for a page.
struct Expected
{
    // May be a template: "<t>" stands for the drop target and "<tag>" for a link section, and
    // eventKeyName puts the real name in.
    const char *key;
    // Empty for keys that belong to no trigger, such as "VisObjekt" and the effect settings.
    const char *trigger;
    S section;
    V value;
    // The default in its stored text form. For a page target "1234567" is the number of kNoTarget,
    // and for a timeline or video name "0" means none.
    const char *defaultValue;
};

// Every key of the event-key tables, written out from the tables of stored keys.
const std::vector<Expected> kStoredKeys = {
    {"MusKlikVis", "MusKlik", S::Object, V::ObjectList, ""},
    {"MusKlikSkjul", "MusKlik", S::Object, V::ObjectList, ""},
    {"SkiftTil", "MusKlik", S::Object, V::PageTarget, "1234567"},
    {"MK_2P", "MusKlik", S::Object, V::OtherProject, ""},
    {"AfslutMusKlik", "MusKlik", S::Object, V::Boolean, "0"},
    {"StartTimelineMusKlik", "MusKlik", S::Object, V::TimelineName, "0"},
    {"StopTimelineMusKlik", "MusKlik", S::Object, V::TimelineName, "0"},
    {"StartVideoMusKlik", "MusKlik", S::Object, V::VideoName, "0"},
    {"ExeFile", "MusKlik", S::Object, V::LinkSetting, "xyz"},
    {"ExecuteFromDest", "MusKlik", S::Object, V::LinkSetting, ""},
    {"ExVideoIV", "MusKlik", S::Object, V::LinkSetting, ""},
    {"DisplayOrder", "MusKlik", S::Object, V::LinkSetting, ""},
    {"ShowThumbs", "MusKlik", S::Object, V::LinkSetting, ""},
    {"KIS", "MusKlik", S::Object, V::LinkSetting, ""},
    {"KISFav", "MusKlik", S::Object, V::LinkSetting, ""},
    {"KISLayout", "MusKlik", S::Object, V::LinkSetting, ""},
    {"HideYTSearch", "MusKlik", S::Object, V::LinkSetting, ""},

    {"LinkKlikVis", "LinkKlik", S::Link, V::ObjectList, ""},
    {"LinkKlikSkjul", "LinkKlik", S::Link, V::ObjectList, ""},
    {"LinkKlikSkiftTil", "LinkKlik", S::Link, V::PageTarget, "1234567"},
    {"LinkKlik_2P", "LinkKlik", S::Link, V::OtherProject, ""},
    {"AfslutLinkKlik", "LinkKlik", S::Object, V::Boolean, "0"},
    {"StartTimelineLinkKlik", "LinkKlik", S::Object, V::TimelineName, "0"},
    {"StopTimelineLinkKlik", "LinkKlik", S::Object, V::TimelineName, "0"},
    {"StartVideoLinkKlik", "LinkKlik", S::Object, V::VideoName, "0"},

    {"MusIndVis", "MusInd", S::Object, V::ObjectList, ""},
    {"MusUdVis", "MusUd", S::Object, V::ObjectList, ""},
    {"MusIndSkjul", "MusInd", S::Object, V::ObjectList, ""},
    {"MusUdSkjul", "MusUd", S::Object, V::ObjectList, ""},
    {"MusIndSkiftTil", "MusInd", S::Object, V::PageTarget, "1234567"},
    {"MusUdSkiftTil", "MusUd", S::Object, V::PageTarget, "1234567"},
    {"MusInd_2P", "MusInd", S::Object, V::OtherProject, ""},
    {"MusUd_2P", "MusUd", S::Object, V::OtherProject, ""},
    {"AfslutMusInd", "MusInd", S::Object, V::Boolean, "0"},
    {"AfslutMusUd", "MusUd", S::Object, V::Boolean, "0"},
    {"StartTimelineMusInd", "MusInd", S::Object, V::TimelineName, "0"},
    {"StartTimelineMusUd", "MusUd", S::Object, V::TimelineName, "0"},
    {"StopTimelineMusInd", "MusInd", S::Object, V::TimelineName, "0"},
    {"StopTimelineMusUd", "MusUd", S::Object, V::TimelineName, "0"},
    {"StartVideoMusInd", "MusInd", S::Object, V::VideoName, "0"},
    {"StartVideoMusUd", "MusUd", S::Object, V::VideoName, "0"},

    {"SideVisVisObjekt", "SideVis", S::Page, V::ObjectList, ""},
    {"SideVisSkjulObjekt", "SideVis", S::Page, V::ObjectList, ""},
    {"SideVisSkiftTil", "SideVis", S::Page, V::PageTarget, "1234567"},
    {"SideVis_2P", "SideVis", S::Page, V::OtherProject, ""},
    {"AfslutSideVis", "SideVis", S::Page, V::Boolean, "0"},
    {"StartTimelineSideVis", "SideVis", S::Page, V::TimelineName, "0"},
    {"StopTimelineSideVis", "SideVis", S::Page, V::TimelineName, "0"},
    {"ExeFile", "SideVis", S::Page, V::LinkSetting, "xyz"},
    {"ExecuteFromDest", "SideVis", S::Page, V::LinkSetting, ""},
    {"ExVideoIV", "SideVis", S::Page, V::LinkSetting, ""},
    {"DisplayOrder", "SideVis", S::Page, V::LinkSetting, ""},
    {"ShowThumbs", "SideVis", S::Page, V::LinkSetting, ""},
    {"KIS", "SideVis", S::Page, V::LinkSetting, ""},
    {"KISFav", "SideVis", S::Page, V::LinkSetting, ""},
    {"KISLayout", "SideVis", S::Page, V::LinkSetting, ""},
    {"HideYTSearch", "SideVis", S::Page, V::LinkSetting, ""},
    {"AOS", "SideVis", S::Page, V::Boolean, "0"},

    {"DDTargets", "DragDrop", S::Object, V::ObjectList, ""},
    {"Dragable", "DragDrop", S::Object, V::Boolean, "0"},
    {"JumpBack", "DragDrop", S::Object, V::Boolean, "0"},
    {"DD_<t>_Vis", "DragDrop", S::Object, V::ObjectList, ""},
    {"DD_<t>_Skjul", "DragDrop", S::Object, V::ObjectList, ""},
    {"DD_<t>_Sideskift", "DragDrop", S::Object, V::PageTarget, "1234567"},
    {"DD_<t>_2P", "DragDrop", S::Object, V::OtherProject, ""},
    {"DD_<t>_Afslut", "DragDrop", S::Object, V::Boolean, "0"},
    {"DD_<t>_StartTimeline", "DragDrop", S::Object, V::TimelineName, "0"},
    {"DD_<t>_StopTimeline", "DragDrop", S::Object, V::TimelineName, "0"},
    {"DD_<t>_StartVideo", "DragDrop", S::Object, V::VideoName, "0"},
    {"DDCenter", "DragDrop", S::Project, V::Boolean, "0"},
    {"LockOnDrop", "DragDrop", S::Project, V::Boolean, "0"},

    {"MaxPoint", "OnScore", S::Page, V::Integer, "0"},
    {"ScoreOnlyOnce", "OnScore", S::Page, V::Boolean, "1"},
    {"PEvents", "OnScore", S::Page, V::PointEvents, ""},
    {"OnScoreVis", "OnScore", S::Page, V::ObjectList, ""},
    {"OnScoreSkjul", "OnScore", S::Page, V::ObjectList, ""},
    {"OnScorePage", "OnScore", S::Page, V::PageTarget, "1234567"},
    {"OnScore_2P", "OnScore", S::Page, V::OtherProject, ""},
    {"AfslutOnScore", "OnScore", S::Page, V::Boolean, "0"},
    {"StartTimelineOnScore", "OnScore", S::Page, V::TimelineName, "0"},
    {"StopTimelineOnScore", "OnScore", S::Page, V::TimelineName, "0"},
    {"StartVideoOnScore", "OnScore", S::Video, V::VideoName, "0"},

    {"PageVisitMax", "PageVisited", S::Project, V::Integer, "0"},
    {"PageVisitedPage", "PageVisited", S::Project, V::PageTarget, "1234567"},
    {"PageVisited_2P", "PageVisited", S::Project, V::OtherProject, ""},
    {"AfslutPageVisited", "PageVisited", S::Project, V::Boolean, "0"},

    {"RightText", "Succes", S::Object, V::Text, "xyzv"},
    {"SuccesVis", "Succes", S::Object, V::ObjectList, ""},
    {"SuccesSkjul", "Succes", S::Object, V::ObjectList, ""},
    {"ErrorVis", "Error", S::Object, V::ObjectList, ""},
    {"ErrorSkjul", "Error", S::Object, V::ObjectList, ""},
    {"GoToRigthTextPage", "Succes", S::Object, V::PageTarget, "1234567"},
    {"GoToWrongTextPage", "Error", S::Object, V::PageTarget, "1234567"},
    {"GoToRigthTextPage_2P", "Succes", S::Object, V::OtherProject, ""},
    {"GoToWrongTextPage_2P", "Error", S::Object, V::OtherProject, ""},
    {"StartTimelineSucces", "Succes", S::Object, V::TimelineName, "0"},
    {"StopTimelineSucces", "Succes", S::Object, V::TimelineName, "0"},
    {"StartTimelineError", "Error", S::Object, V::TimelineName, "0"},
    {"StopTimelineError", "Error", S::Object, V::TimelineName, "0"},

    {"MemoryVis", "Memory", S::Page, V::ObjectList, ""},
    {"MemorySkjul", "Memory", S::Page, V::ObjectList, ""},
    {"GoToMemoryPage", "Memory", S::Page, V::PageTarget, "1234567"},
    {"GoToMemoryPageMR", "Memory", S::Page, V::PageTarget, "1234567"},
    {"GoToMemoryPageMW", "Memory", S::Page, V::PageTarget, "1234567"},
    {"GoToMemoryPage_2P", "Memory", S::Page, V::OtherProject, ""},
    {"GoToMemoryPageMR_2P", "Memory", S::Page, V::OtherProject, ""},
    {"GoToMemoryPageMW_2P", "Memory", S::Page, V::OtherProject, ""},
    {"StartTimelineMemory", "Memory", S::Page, V::TimelineName, "0"},
    {"StartTimelineMemoryR", "Memory", S::Page, V::TimelineName, "0"},
    {"StartTimelineMemoryW", "Memory", S::Page, V::TimelineName, "0"},
    {"StopTimelineMemory", "Memory", S::Page, V::TimelineName, "0"},
    {"StopTimelineMemoryR", "Memory", S::Page, V::TimelineName, "0"},
    {"StopTimelineMemoryW", "Memory", S::Page, V::TimelineName, "0"},

    {"<tag>GoTo", "OnVideoPos", S::Object, V::PageTarget, "1234567"},
    {"<tag>_2P", "OnVideoPos", S::Object, V::OtherProject, ""},

    {"VisObjekt", "", S::Object, V::Boolean, "1"},
    {"ShowEffect", "", S::Object, V::Integer, "0"},
    {"HideEffect", "", S::Object, V::Integer, "0"},
    {"ShowEffectTime", "", S::Object, V::Integer, "1000"},
    {"HideEffectTime", "", S::Object, V::Integer, "1000"},
};

// Turns a row into one text, so that rows can be sorted and compared without operators of their
// own, and so that a failure prints them readably. The bars keep neighbouring fields apart. The
// section and value kinds appear as their numbers.
std::string rowText(const char *key, const char *trigger, S section, V value, const char *def)
{
    return std::string(key) + "|" + trigger + "|" + std::to_string(int(section)) + "|"
        + std::to_string(int(value)) + "|" + def;
}

} // namespace

// The comparison works both ways: a key missing from the table fails, and so does one that was
// added there but not here. The order of the rows does not matter.
TEST(EventKeys, TableHoldsExactlyTheStoredKeys)
{
    // A multiset and not a set, because a row entered twice in the table would vanish in a set and
    // go unnoticed.
    std::multiset<std::string> expected;
    for (const Expected &e : kStoredKeys)
        expected.insert(rowText(e.key, e.trigger, e.section, e.value, e.defaultValue));
    std::multiset<std::string> actual;
    for (const EventKeyRow &row : eventKeyTable())
        actual.insert(rowText(row.key, row.trigger, row.section, row.value, row.defaultValue));
    EXPECT_EQ(actual, expected);
}

TEST(EventKeys, FindsKeysOnlyUnderTheirStoredNameAndSection)
{
    for (const Expected &e : kStoredKeys) {
        // A drop key names its target; a video-position key the clicked link's section.
        const bool tag = std::string(e.key).rfind("<tag>", 0) == 0;
        // "DD_<t>_Vis" becomes "DD_Q2S1_Vis" and "<tag>GoTo" becomes "LT1S1_2GoTo". A key without
        // a placeholder comes back unchanged, so the same call serves the whole table.
        const QString name = eventKeyName(e.key, tag ? QStringLiteral("LT1S1_2") : QStringLiteral("Q2S1"));
        const EventKeyRow *row = findEventKey(name, e.section);
        // Stops the test here because the next line reads through the pointer. Keys further down
        // are then not tried in that run.
        ASSERT_NE(row, nullptr) << e.key;
        EXPECT_EQ(row->value, e.value) << e.key;
        // The project document ignores letter case, so the table does too.
        EXPECT_NE(findEventKey(name.toUpper(), e.section), nullptr) << e.key;
    }
    // Near misses of real keys. Each is wrong in its spelling, its section or the name filled into
    // the template, so a lookup that ignored one of these would find a row and fail.
    const struct { const char *key; S section; } absent[] = {
        {"GoToRightTextPage", S::Object},     // the stored spelling is "Rigth"
        {"GoToRightTextPage_2P", S::Object},
        {"MK_2P", S::Link},                   // a link's other project is LinkKlik_2P
        {"SkiftTil", S::Link},
        {"LinkKlikVis", S::Object},           // a link's lists live in the link section
        {"SideVisVis", S::Page},              // an action id, not a key
        {"MusKlikVis", S::Page},
        {"StartVideoOnScore", S::Page},       // kept in Video<n>
        {"PageVisitedPage", S::Page},         // kept in Project
        {"DD__Vis", S::Object},               // a drop key names its target
        {"DD_Q2S1_Vis", S::Page},
        {"Q2S1GoTo", S::Object},              // a video-position key names a link section
    };
    for (const auto &a : absent)
        EXPECT_EQ(findEventKey(QLatin1String(a.key), a.section), nullptr) << a.key;
}

// The expected names are written as literals and not built from the tables, so a constant and its
// table row cannot both be changed by mistake without a failure here.
TEST(EventKeys, ConstantsAndBuildersSpellTheStoredNames)
{
    EXPECT_EQ(QString(keys::GoToRigthTextPage), QStringLiteral("GoToRigthTextPage"));
    EXPECT_EQ(QString(keys::GoToRigthTextPage_2P), QStringLiteral("GoToRigthTextPage_2P"));
    EXPECT_EQ(QString(keys::SideVisVisObjekt), QStringLiteral("SideVisVisObjekt"));
    EXPECT_EQ(QString(keys::MK_2P), QStringLiteral("MK_2P"));
    EXPECT_EQ(QString(keys::Dragable), QStringLiteral("Dragable"));
    EXPECT_EQ(keys::DD_Vis(QStringLiteral("Q2S1")), QStringLiteral("DD_Q2S1_Vis"));
    EXPECT_EQ(keys::DD_Skjul(QStringLiteral("Q2S1")), QStringLiteral("DD_Q2S1_Skjul"));
    EXPECT_EQ(keys::DD_Sideskift(QStringLiteral("Q2S1")), QStringLiteral("DD_Q2S1_Sideskift"));
    EXPECT_EQ(keys::DD_2P(QStringLiteral("Q2S1")), QStringLiteral("DD_Q2S1_2P"));
    EXPECT_EQ(keys::DD_Afslut(QStringLiteral("Q2S1")), QStringLiteral("DD_Q2S1_Afslut"));
    EXPECT_EQ(keys::DD_StartTimeline(QStringLiteral("Q2S1")), QStringLiteral("DD_Q2S1_StartTimeline"));
    EXPECT_EQ(keys::DD_StopTimeline(QStringLiteral("Q2S1")), QStringLiteral("DD_Q2S1_StopTimeline"));
    EXPECT_EQ(keys::DD_StartVideo(QStringLiteral("Q2S1")), QStringLiteral("DD_Q2S1_StartVideo"));
    EXPECT_EQ(keys::VideoPosGoTo(QStringLiteral("LT1S1_2")), QStringLiteral("LT1S1_2GoTo"));
    // The first "_2" belongs to the link section and "_2P" is the suffix, so the doubled look is
    // right.
    EXPECT_EQ(keys::VideoPos_2P(QStringLiteral("LT1S1_2")), QStringLiteral("LT1S1_2_2P"));
    // A "<t>" inside the given name stays as it is. The builder fills in its own placeholder and
    // does not search the result again.
    EXPECT_EQ(keys::VideoPosGoTo(QStringLiteral("L<t>_1")), QStringLiteral("L<t>_1GoTo"));
    EXPECT_EQ(pageSection(7), QStringLiteral("Side7"));
    EXPECT_EQ(videoSection(7), QStringLiteral("Video7"));
    // A link section is "L", the object's name, "_" and the link's number. The "LT1S1_2" used for
    // video positions has the same form.
    EXPECT_EQ(linkSection(QStringLiteral("T1S7"), QStringLiteral("3")), QStringLiteral("LT1S7_3"));
}

// Page targets share one number range with these codes, so the values are fixed as plain numbers.
// kNoTarget has to agree with the "1234567" that the key table gives as the default of its page
// targets.
TEST(EventKeys, SpecialPageCodes)
{
    const struct { int constant; int code; } codes[] = {
        {kPageBack, 999999}, {kPageNextInList, 999998}, {kPagePreviousInList, 999997},
        {kPageClosing, 999996}, {kPageAfterLastVisit, 999995}, {kPageRandom, 999994},
        {kClosingListPage, 1000000}, {kNoTarget, 1234567}, {kSubProjectTarget, -1},
    };
    for (const auto &c : codes)
        EXPECT_EQ(c.constant, c.code);
}

// A trigger word leads to two key templates, the section kind that holds them and the subject
// whose section is meant. The word need not resemble the key: "GoToSuccesPage" reads
// "GoToRigthTextPage", while "SideVisSkiftTil" is word and key at once.
TEST(EventKeys, TriggerWordsOfThePageChange)
{
    using P = PageChangeSubject;
    const struct {
        const char *word, *targetKey, *projectKey;
        S section;
        P subject;
    } rows[] = {
        {"ObjektKlikSideskift", "SkiftTil", "MK_2P", S::Object, P::ClickedObject},
        {"LinkKlikSideskift", "LinkKlikSkiftTil", "LinkKlik_2P", S::Link, P::Link},
        {"MusIndSideskift", "MusIndSkiftTil", "MusInd_2P", S::Object, P::ClickedObject},
        {"MusUdSideskift", "MusUdSkiftTil", "MusUd_2P", S::Object, P::ClickedObject},
        {"SideVisSkiftTil", "SideVisSkiftTil", "SideVis_2P", S::Page, P::Page},
        {"OnScore", "OnScorePage", "OnScore_2P", S::Page, P::Page},
        {"PageVisited", "PageVisitedPage", "PageVisited_2P", S::Project, P::Project},
        {"GoToSuccesPage", "GoToRigthTextPage", "GoToRigthTextPage_2P", S::Object, P::AnsweredField},
        {"GoToErrorPage", "GoToWrongTextPage", "GoToWrongTextPage_2P", S::Object, P::AnsweredField},
        {"GoToMemoryPage", "GoToMemoryPage", "GoToMemoryPage_2P", S::Page, P::Page},
        {"GoToMemoryPageMR", "GoToMemoryPageMR", "GoToMemoryPageMR_2P", S::Page, P::Page},
        {"GoToMemoryPageMW", "GoToMemoryPageMW", "GoToMemoryPageMW_2P", S::Page, P::Page},
        {"DragDrop", "DD_Q2S1_Sideskift", "DD_Q2S1_2P", S::Object, P::DraggedObject},
        {"OnVideoPos", "LT1S1_2GoTo", "LT1S1_2_2P", S::Object, P::VideoObject},
    };
    for (const auto &r : rows) {
        const PageChangeTrigger *t = findPageChangeTrigger(QLatin1String(r.word));
        ASSERT_NE(t, nullptr) << r.word;
        // A video-position template takes a link section, the drop template an object name. The
        // other rows have no placeholder and ignore the part.
        const QString part = r.subject == P::VideoObject ? QStringLiteral("LT1S1_2") : QStringLiteral("Q2S1");
        EXPECT_EQ(eventKeyName(t->targetKey, part), QLatin1String(r.targetKey)) << r.word;
        EXPECT_EQ(eventKeyName(t->otherProjectKey, part), QLatin1String(r.projectKey)) << r.word;
        EXPECT_EQ(t->section, r.section) << r.word;
        EXPECT_EQ(t->subject, r.subject) << r.word;
        // Zero means that the page comes from the target key. A trigger with a fixed target has no
        // keys to read, as "GoBackPage" shows below.
        EXPECT_EQ(t->fixedTarget, 0) << r.word;
        // What the routine reads is a page target and an other-project key of that section.
        const EventKeyRow *target = findEventKey(eventKeyName(t->targetKey, part), r.section);
        const EventKeyRow *project = findEventKey(eventKeyName(t->otherProjectKey, part), r.section);
        // Both pointers are read in the next lines, so a missing key has to end the test here.
        ASSERT_TRUE(target && project) << r.word;
        EXPECT_EQ(target->value, V::PageTarget) << r.word;
        EXPECT_EQ(project->value, V::OtherProject) << r.word;
    }
    // Going back has no stored target. Its fixed target is the code of kPageBack, it has no
    // subject, and both key names are empty texts rather than null, which the string comparisons
    // below would report as a failure.
    const PageChangeTrigger *back = findPageChangeTrigger(QStringLiteral("GoBackPage"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->fixedTarget, 999999);
    EXPECT_EQ(back->subject, P::None);
    EXPECT_STREQ(back->targetKey, "");
    EXPECT_STREQ(back->otherProjectKey, "");
    // The 14 rows plus "GoBackPage" make 15. A trigger added to the table without a row here fails
    // on this count.
    EXPECT_EQ(pageChangeTriggers().count, std::size(rows) + 1);
    // Words are matched whole and in their exact letter case. "MusKlik" is a word of the writer
    // table and must not be found among the triggers, and "ObjektKlik" is just the start of a real
    // word.
    for (const char *unknown : {"MusKlik", "ObjektKlik", "objektkliksideskift", ""})
        EXPECT_EQ(findPageChangeTrigger(QLatin1String(unknown)), nullptr) << unknown;
}

// The writer has its own, shorter words for the same keys. "MusKlik" here and
// "ObjektKlikSideskift" in the trigger table both lead to "SkiftTil" and "MK_2P", so a target that
// is written under one word is read under the other.
TEST(EventKeys, TriggerWordsOfThePageChangeWriter)
{
    const struct {
        const char *word, *targetKey, *projectKey;
        S section;
        // True for "DragDrop" alone.
        bool dragable;
    } rows[] = {
        {"MusKlik", "SkiftTil", "MK_2P", S::Object, false},
        {"LinkKlik", "LinkKlikSkiftTil", "LinkKlik_2P", S::Link, false},
        {"MusInd", "MusIndSkiftTil", "MusInd_2P", S::Object, false},
        {"MusUd", "MusUdSkiftTil", "MusUd_2P", S::Object, false},
        {"SideVis", "SideVisSkiftTil", "SideVis_2P", S::Page, false},
        {"DragDrop", "DD_Q2S1_Sideskift", "DD_Q2S1_2P", S::Object, true},
        {"OnScore", "OnScorePage", "OnScore_2P", S::Page, false},
        {"PageVisited", "PageVisitedPage", "PageVisited_2P", S::Project, false},
    };
    for (const auto &r : rows) {
        const PageChangeWriter *w = findPageChangeWriter(QLatin1String(r.word));
        ASSERT_NE(w, nullptr) << r.word;
        // No writer word uses a link section, so one object name serves as the part for every row.
        // It changes the two drop keys and leaves the others alone.
        EXPECT_EQ(eventKeyName(w->targetKey, QStringLiteral("Q2S1")), QLatin1String(r.targetKey)) << r.word;
        EXPECT_EQ(eventKeyName(w->otherProjectKey, QStringLiteral("Q2S1")), QLatin1String(r.projectKey)) << r.word;
        EXPECT_EQ(w->section, r.section) << r.word;
        EXPECT_EQ(w->setsDragable, r.dragable) << r.word;
        // The written target must be a known key of the same section kind, or the readers would
        // not find it.
        EXPECT_NE(findEventKey(QLatin1String(r.targetKey), r.section), nullptr) << r.word;
    }
    // Catches a writer that was added to the table without a row here. The line after it shows
    // that a trigger word is not accepted in place of a writer word.
    EXPECT_EQ(pageChangeWriters().count, std::size(rows));
    EXPECT_EQ(findPageChangeWriter(QStringLiteral("ObjektKlikSideskift")), nullptr);
}

// An action id is often the key itself, but not for the page and the drop. "SideVisVis" gains the
// ending "Objekt", and "DragDropVis" needs the target's name and becomes "DD_Q2S1_Vis". The second
// argument has no effect on the other rows.
TEST(EventKeys, ShowHideActionIds)
{
    const struct { const char *id, *key; } rows[] = {
        {"SideVisVis", "SideVisVisObjekt"}, {"SideVisSkjul", "SideVisSkjulObjekt"},
        {"DragDropVis", "DD_Q2S1_Vis"},     {"DragDropSkjul", "DD_Q2S1_Skjul"},
        {"MusKlikVis", "MusKlikVis"},       {"LinkKlikSkjul", "LinkKlikSkjul"},
        {"OnScoreVis", "OnScoreVis"},       {"MemorySkjul", "MemorySkjul"},
        {"SuccesVis", "SuccesVis"},
    };
    for (const auto &r : rows)
        EXPECT_EQ(showHideActionKey(QLatin1String(r.id), QStringLiteral("Q2S1")), QLatin1String(r.key)) << r.id;
}

TEST(EventKeys, ObjectListsNameNothingForMissingEmptyAndZero)
{
    // MusIndSkjul is left out on purpose as the missing key. MusUdVis has blanks before, between
    // and after its names, and splitting it must not yield empty names.
    const IniDocument ini = quorelle::test::iniFromText("[B1S1]\nMusKlikVis=0\nMusKlikSkjul=\nMusIndVis=T2S1 B3S1\nMusUdVis=  Q4S1   K5S1 \n");
    const QString s = QStringLiteral("B1S1");
    EXPECT_TRUE(readObjectList(ini, s, keys::MusKlikVis).isEmpty());
    EXPECT_TRUE(readObjectList(ini, s, keys::MusKlikSkjul).isEmpty());
    EXPECT_TRUE(readObjectList(ini, s, keys::MusIndSkjul).isEmpty());
    EXPECT_EQ(readObjectList(ini, s, keys::MusIndVis), QStringList({QStringLiteral("T2S1"), QStringLiteral("B3S1")}));
    EXPECT_EQ(readObjectList(ini, s, keys::MusUdVis), QStringList({QStringLiteral("Q4S1"), QStringLiteral("K5S1")}));
}

// The last argument of both readers is what comes back when the key is missing. T1S1 holds the
// keys under the spelling "Right" and T2S1 under "Rigth", so the same calls give the fallback for
// the first and the stored values for the second.
TEST(EventKeys, PageTargetsAndTheRigthSpelling)
{
    const IniDocument ini = quorelle::test::iniFromText("[T1S1]\nGoToRightTextPage=5\nGoToRightTextPage_2P=a.qtb\n"
                                     "GoToWrongTextPage=1234567\n"
                                     "[T2S1]\nGoToRigthTextPage=6\nGoToRigthTextPage_2P=b.qtb\n");
    const QString t1 = QStringLiteral("T1S1");
    const QString t2 = QStringLiteral("T2S1");
    // A key spelt "Right" is not the answer's page target.
    EXPECT_EQ(readPageTarget(ini, t1, keys::GoToRigthTextPage, kNoTarget), kNoTarget);
    EXPECT_EQ(readOtherProject(ini, t1, keys::GoToRigthTextPage_2P, QString()), QString());
    EXPECT_EQ(readPageTarget(ini, t2, keys::GoToRigthTextPage, kNoTarget), 6);
    EXPECT_EQ(readOtherProject(ini, t2, keys::GoToRigthTextPage_2P, QString()), QStringLiteral("b.qtb"));
    // A stored 1234567 is the same as no target.
    EXPECT_EQ(readPageTarget(ini, t1, keys::GoToWrongTextPage, 3), kNoTarget);
    // Here the key is missing, so the fallback 3 is returned. In the line before it was stored as
    // 1234567, and that value wins over the same fallback.
    EXPECT_EQ(readPageTarget(ini, t2, keys::GoToWrongTextPage, 3), 3);
}

// For a timeline, "0" and a missing key both give an empty name. A video name has one more special
// value: "1" stands for the name "Video". Other texts, such as "Tid_1" and "V2S1", are returned as
// stored.
TEST(EventKeys, TimelineAndVideoNames)
{
    const IniDocument ini = quorelle::test::iniFromText("[B1S1]\nStartTimelineMusKlik=0\nStopTimelineMusKlik=Tid_1\n"
                                     "StartVideoMusKlik=1\nStartVideoMusInd=0\nStartVideoMusUd=\n"
                                     "StartVideoLinkKlik=V2S1\n");
    const QString s = QStringLiteral("B1S1");
    EXPECT_EQ(readTimelineName(ini, s, keys::StartTimelineMusKlik), QString());
    EXPECT_EQ(readTimelineName(ini, s, keys::StartTimelineMusInd), QString());
    EXPECT_EQ(readTimelineName(ini, s, keys::StopTimelineMusKlik), QStringLiteral("Tid_1"));
    EXPECT_EQ(readVideoName(ini, s, keys::StartVideoMusKlik), QStringLiteral("Video"));
    EXPECT_EQ(readVideoName(ini, s, keys::StartVideoMusInd), QString());
    EXPECT_EQ(readVideoName(ini, s, keys::StartVideoMusUd), QString());
    // This key is absent from the section, which makes it the missing case for the video reader.
    // That it is a timeline key plays no part.
    EXPECT_EQ(readVideoName(ini, s, keys::StopTimelineMusUd), QString());
    EXPECT_EQ(readVideoName(ini, s, keys::StartVideoLinkKlik), QStringLiteral("V2S1"));
}

// Unlike the page-target reader, the flag reader takes no fallback argument. A missing key takes
// the default of its row in the key table, so Dragable is off while VisObjekt and ScoreOnlyOnce
// are on.
TEST(EventKeys, FlagsReadTheirRowsDefault)
{
    const IniDocument ini = quorelle::test::iniFromText("[B1S1]\nAfslutMusKlik=1\nJumpBack=0\n[Side1]\nScoreOnlyOnce=0\n");
    EXPECT_TRUE(readEventFlag(ini, QStringLiteral("B1S1"), keys::AfslutMusKlik));
    EXPECT_FALSE(readEventFlag(ini, QStringLiteral("B1S1"), keys::JumpBack));
    EXPECT_FALSE(readEventFlag(ini, QStringLiteral("B1S1"), keys::Dragable));
    EXPECT_TRUE(readEventFlag(ini, QStringLiteral("B1S1"), keys::VisObjekt));
    // There is no Side2 section at all, and the row's default of 1 still applies. In Side1 the
    // stored 0 overrides it.
    EXPECT_TRUE(readEventFlag(ini, QStringLiteral("Side2"), keys::ScoreOnlyOnce));
    EXPECT_FALSE(readEventFlag(ini, QStringLiteral("Side1"), keys::ScoreOnlyOnce));
}
