/*
 * Checks how the next page is decided: from the visit history, by stepping through the page list,
 * by a random draw, and through a link to another project. A page list is two parallel string
 * lists, names and numbers, with the closing page last; steps take line indexes and give back both
 * an index and a page number. The history tests carry state between calls in a string list and a
 * mark in the settings, so the order of their calls matters. The random tests replace the shared
 * number generator with fixed numbers.
 */
#include "core/play/page_targets.h"

#include "core/base/random_source.h"
#include "core/play/event_keys.h"
#include "core/project/ini_document.h"
#include "core/project/page_list.h"
#include "core/project/settings_store.h"
#include "support/test_project.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quorelle::core;
using quorelle::test::TestProject;

namespace {

// Pages A (1), B (5), C (3), D (8), then the closing page.
PageListFiles fourPages()
{
    PageListFiles lists;
    lists.names = QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                              QStringLiteral("Slut")};
    lists.numbers = QStringList{QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("8"),
                                QStringLiteral("1000000")};
    return lists;
}

const QString kProject = QStringLiteral("/home/u/Projekter/Bog.qtb");

class VisitHistory : public ::testing::Test
{
protected:
    // Has to stay above settings, whose initialiser uses its path; members are built in the order
    // they are declared.
    QTemporaryDir dir;
    SettingsStore settings{dir.path() + QStringLiteral("/settings.ini")};
    QStringList history;

    void visit(int page, const QString &project = kProject)
    {
        RecordVisitedPage(history, page, project, settings);
    }
    // StartJumpBack() sets this key and the next recorded visit removes it; its presence is tested
    // here, not its value.
    bool goingBack() const { return settings.valueExists(QStringLiteral("QTB"), QStringLiteral("GoBackPage")); }
};

TEST_F(VisitHistory, EntryReadersTakeThePageAndTheProjectApart)
{
    struct Case
    {
        const char *entry;
        int page;
        const char *project;
    };
    const Case cases[] = {
        {"4#/home/u/Projekter/Bog.qtb", 4, "/home/u/Projekter/Bog.qtb"},
        {"12", 12, ""},                  // no "#": a page without a project
        {"Side3#/p/Bog.qtb", 77, "/p/Bog.qtb"}, // no number: the current page
        {"#/p/Bog.qtb", 77, "/p/Bog.qtb"},
        {"4#/p/a.qtb#junk", 4, "/p/a.qtb"}, // the project ends at a further "#"
        {"", 77, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry);
        // The 77 comes back when the text before the first "#" is not a number, which covers
        // Side3, an empty front and an empty entry.
        EXPECT_EQ(HistoryEntryPage(QString::fromUtf8(c.entry), 77), c.page);
        EXPECT_EQ(HistoryEntryProject(QString::fromUtf8(c.entry)), QString::fromUtf8(c.project));
    }
}

TEST_F(VisitHistory, OneEntryPerShownPageAndNoneForTheSamePageAgain)
{
    visit(1);
    visit(5);
    visit(5);
    visit(5, QStringLiteral("/home/u/Projekter/Andet.qtb")); // the same page of another project counts
    EXPECT_EQ(history, (QStringList{QStringLiteral("1#") + kProject, QStringLiteral("5#") + kProject,
                                    QStringLiteral("5#/home/u/Projekter/Andet.qtb")}));
}

TEST_F(VisitHistory, JumpingBackTwiceAfterThreePagesLeadsToTheSecondThenTheFirst)
{
    visit(1);
    visit(5);
    visit(3);
    for (int expected : {5, 1}) {
        // With 1, 5, 3 in the history, the jump names the entry before the newest, 5, and sets the
        // mark. The visit that follows finds the mark, drops 3 instead of adding another 5, and
        // clears the mark. That leaves 1, 5, so the second round leads to 1.
        const std::optional<VisitedTarget> back = StartJumpBack(history, settings);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->page, expected);
        // The full path: the pending change opens it even for the open project.
        EXPECT_EQ(back->project, kProject);
        EXPECT_TRUE(goingBack());
        visit(back->page); // the page shown after the jump drops the page left
        EXPECT_FALSE(goingBack());
    }
    EXPECT_EQ(history, QStringList{QStringLiteral("1#") + kProject});
    // One entry: nothing to go back to, and no mark left behind.
    EXPECT_FALSE(StartJumpBack(history, settings));
    EXPECT_FALSE(goingBack());
    // After a jump back the only entry stays.
    settings.writeBool(QStringLiteral("QTB"), QStringLiteral("GoBackPage"), true);
    // The mark was set by hand with one entry left; dropping the newest here would empty the
    // history.
    visit(1);
    EXPECT_EQ(history.size(), 1);
}

// An entry that names no page leads nowhere: no jump, and no mark that would drop the next
// page shown from the history.
TEST_F(VisitHistory, AnEntryWithoutAPageIsNoJumpBack)
{
    for (const char *entry : {"Side3#/p/Bog.qtb", "#/p/Bog.qtb", "-4#/p/Bog.qtb"}) {
        SCOPED_TRACE(entry);
        // The entry under test sits second to last, the place a jump back leads to. A negative
        // number such as -4 counts as no page.
        history = QStringList{QLatin1String(entry), QStringLiteral("3#") + kProject};
        EXPECT_FALSE(StartJumpBack(history, settings));
        EXPECT_FALSE(goingBack());
    }
}

TEST_F(VisitHistory, ALimitDropsTheOldestEntries)
{
    for (int page = 1; page <= 5; ++page)
        RecordVisitedPage(history, page, kProject, settings, 3);
    EXPECT_EQ(history, (QStringList{QStringLiteral("3#") + kProject, QStringLiteral("4#") + kProject,
                                    QStringLiteral("5#") + kProject}));
}

TEST(PageSteps, ForwardBackAndEnd)
{
    const PageListFiles lists = fourPages();
    struct Case
    {
        const char *what;
        int from;
        int index;
        int page;
        bool endPanel;
    };
    const Case forward[] = {
        {"first to second", 0, 1, 5, false},
        {"last ordinary page to the closing page", 3, 4, 1000000, true},
        {"the closing page stays", 4, 4, 1000000, true},
    };
    for (const Case &c : forward) {
        SCOPED_TRACE(c.what);
        const PageStep step = ForwardStep(lists, c.from);
        EXPECT_EQ(step.pageIndex, c.index);
        EXPECT_EQ(step.page, c.page);
        EXPECT_EQ(step.endPanel, c.endPanel);
    }
    EXPECT_FALSE(BackStep(lists, 0));
    const std::optional<PageStep> fromClosing = BackStep(lists, 4);
    ASSERT_TRUE(fromClosing);
    EXPECT_EQ(fromClosing->pageIndex, 3);
    EXPECT_EQ(fromClosing->page, 8);
    EXPECT_FALSE(fromClosing->endPanel);
    const PageStep end = EndStep(lists);
    EXPECT_EQ(end.pageIndex, 4);
    EXPECT_EQ(end.page, 1000000);
    EXPECT_TRUE(end.endPanel);
}

TEST(PageSteps, ALineWithoutANumberGivesNoPage)
{
    PageListFiles lists = fourPages();
    lists.numbers[1] = QStringLiteral("fem");
    const PageStep step = ForwardStep(lists, 0);
    EXPECT_EQ(step.pageIndex, 1);
    EXPECT_FALSE(step.page);
}

TEST(PageSteps, NextPastTheLastOrdinaryPage)
{
    const PageListFiles lists = fourPages();
    struct Case
    {
        const char *what;
        bool autoTerminate;
        bool replay;
        bool terminate;
        int index;
        int page;
        bool endPanel;
    };
    // Index 3 is D, the last ordinary page. Terminating leaves the index at 3, and the page 0 in
    // those rows is a filler that the guarded check below skips.
    const Case cases[] = {
        {"both unset: the end panel", false, false, false, 4, 1000000, true},
        {"Replay: the first page", false, true, false, 0, 1, false},
        {"AutoTerminate: the test ends", true, false, true, 3, 0, false},
        {"AutoTerminate wins over Replay", true, true, true, 3, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const NextPageTurn turn = NextPage(lists, 3, c.autoTerminate, c.replay);
        EXPECT_EQ(turn.terminate, c.terminate);
        EXPECT_EQ(turn.step.pageIndex, c.index);
        if (!c.terminate)
            EXPECT_EQ(turn.step.page, c.page);
        EXPECT_EQ(turn.step.endPanel, c.endPanel);
    }
    const NextPageTurn ordinary = NextPage(lists, 1, true, true);
    EXPECT_FALSE(ordinary.terminate);
    EXPECT_EQ(ordinary.step.page, 3);
}

TEST(PageSteps, AfterTheLastVisitedPage)
{
    const PageListFiles lists = fourPages();
    // The newest entry, 99, is the current page, so the visited page is the entry before it.
    const auto history = [](int visited) {
        return QStringList{QString::number(visited) + QStringLiteral("#/p/Bog.qtb"), QStringLiteral("99#/p/Bog.qtb")};
    };
    struct Case
    {
        const char *what;
        int visited;
        // Empty in two cases that endPage tells apart: the target is the closing page, or the
        // visited page is not in the list and is itself the target.
        std::optional<int> page;
        bool endPage;
    };
    const Case cases[] = {
        {"A (line 0) leads to the page at line 1", 1, 5, false},
        {"the last ordinary page leads to the closing page", 8, std::nullopt, true},
        {"a page missing from the list is itself the target", 42, std::nullopt, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<AfterVisitedTarget> target = AfterLastVisited(lists, history(c.visited), 99);
        ASSERT_TRUE(target);
        EXPECT_EQ(target->visited, c.visited);
        EXPECT_EQ(target->page, c.page);
        EXPECT_EQ(target->endPage, c.endPage);
    }
    EXPECT_FALSE(AfterLastVisited(lists, QStringList{QStringLiteral("1#/p/Bog.qtb")}, 1));
}

class RandomDraw : public ::testing::Test
{
protected:
    // The generator set by feed() captures this test object and is not owned by it, so it must be
    // taken out before the object is destroyed.
    void TearDown() override { RandomSource::setGenerator({}); }
    /// Feeds these numbers to the draws, one per draw; counts the draws.
    void feed(QList<int> numbers)
    {
        RandomSource::setGenerator([this, numbers](int bound) {
            // Goes through the numbers in a circle, so the list must not be empty; the remainder
            // by bound keeps each result below bound.
            const int n = numbers.value(draws++ % numbers.size());
            return n % bound;
        });
    }
    int draws = 0;
    // Index into the names, not a page number, of the entry drawn last; it is handed to each draw
    // and carries over to the next.
    int previous = 0;
};

TEST_F(RandomDraw, TwoEntriesAlternate)
{
    // The first 0 would repeat previous, which starts at 0, so the 1 counts and D gives 8; the
    // next 0 gives B, page 5. The numbers then start over and the same pair follows.
    feed({0, 1, 0});
    const QStringList names{QStringLiteral("B"), QStringLiteral("D")};
    QList<int> pages;
    for (int i = 0; i < 4; ++i)
        pages << DrawRandomPage(fourPages(), names, kPageRandom, previous).value_or(-1);
    EXPECT_EQ(pages, (QList<int>{8, 5, 8, 5}));
}

// A single entry may repeat, since there is no other to switch to, but the page to avoid is
// absolute: C is page 3, so avoiding 3 leaves nothing.
TEST_F(RandomDraw, OneEntryAlwaysLeadsToItsPage)
{
    feed({0});
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(DrawRandomPage(fourPages(), QStringList{QStringLiteral("C")}, kPageRandom, previous), 3);
    // ... and the page on screen, when that is the page to avoid, changes nothing.
    EXPECT_FALSE(DrawRandomPage(fourPages(), QStringList{QStringLiteral("C")}, 3, previous));
}

TEST_F(RandomDraw, TheLastLineOfANameWinsAndTheClosingPageIsNeverDrawn)
{
    PageListFiles lists = fourPages();
    lists.names[2] = QStringLiteral("B"); // two pages named B: 5 and 3
    feed({0});
    EXPECT_EQ(DrawRandomPage(lists, QStringList{QStringLiteral("B")}, kPageRandom, previous), 3);
    EXPECT_FALSE(DrawRandomPage(lists, QStringList{QStringLiteral("Slut")}, kPageRandom, previous));
}

TEST_F(RandomDraw, EveryDrawEnds)
{
    feed({0, 1, 2, 3});
    struct Case
    {
        const char *what;
        QStringList names;
        std::optional<int> page;
    };
    const Case cases[] = {
        // Formerly names matching no page all led to the first page, and the draws never ended.
        {"names matching no page take no part", {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("D")}, 8},
        {"no name matches: nothing", {QStringLiteral("X"), QStringLiteral("Y")}, std::nullopt},
        {"two entries for one page: that page", {QStringLiteral("B"), QStringLiteral("B")}, 5},
        {"an empty list: nothing", {}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A draw can change previous, so it is reset to start each case from the same index.
        previous = 0;
        EXPECT_EQ(DrawRandomPage(fourPages(), c.names, kPageRandom, previous), c.page);
    }
}

TEST_F(RandomDraw, OnlyThePreviousEntryLeadsAwayFromThePageToAvoid)
{
    // Entry 1 (D) was drawn last and entry 0 (B) is on screen: drawing D again ends it.
    feed({0});
    // The generator gives only 0, so the result cannot depend on a luckier number coming up. Page
    // 5 is ruled out, and D may repeat because nothing else is left.
    previous = 1;
    EXPECT_EQ(DrawRandomPage(fourPages(), QStringList{QStringLiteral("B"), QStringLiteral("D")}, 5, previous), 8);
}

TEST(LinkedProject, PacketFileFirstThenTheProjectFile)
{
    TestProject project;
    const QString folder = QDir(project.folder()).absolutePath() + QLatin1Char('/');
    QDir().mkpath(folder + QStringLiteral("sub"));
    const auto touch = [&](const QString &name) {
        QFile f(folder + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    touch(QStringLiteral("sub/Bog.qtp"));
    // Only the .qtp exists at this point, so a link to the .qtb leads to it; the backslash is
    // turned into a slash on the way.
    EXPECT_EQ(ResolveLinkedProject(folder, QStringLiteral("sub\\Bog.qtb")), folder + QStringLiteral("sub/Bog.qtp"));
    touch(QStringLiteral("sub/Bog.qtb"));
    // Now both files exist and a link to the .qtp gives the .qtb, so the order in which the files
    // are created matters.
    EXPECT_EQ(ResolveLinkedProject(folder, QStringLiteral("sub\\Bog.qtp")), folder + QStringLiteral("sub/Bog.qtb"));
    // A full path (a visit-history entry) is taken as it stands.
    EXPECT_EQ(ResolveLinkedProject(QStringLiteral("/elsewhere/"), folder + QStringLiteral("sub/Bog.qtb")),
              folder + QStringLiteral("sub/Bog.qtb"));
    EXPECT_TRUE(ResolveLinkedProject(folder, QStringLiteral("Mangler.qtb")).isEmpty());
}

TEST(RandomPageList, MarkedPagesButNeverTheClosingPage)
{
    // Sections are named by page number, not by line, so Side5 marks B. The closing page carries
    // the mark too and is still left out.
    TestProject project(QStringLiteral("[Side5]\nInRandomList=1\n[Side8]\nInRandomList=1\n[Side1000000]\nInRandomList=1\n"));
    const IniDocument ini(project.projectFile());
    EXPECT_EQ(RandomPageNames(ini, fourPages()), (QStringList{QStringLiteral("B"), QStringLiteral("D")}));
}

// The random-page window lists the same lines the draw reads, so what the author sees
// checked is what a random page change can reach.
TEST(RandomPageList, ChoicesAreEveryOrdinaryLineWithItsMark)
{
    TestProject project(QStringLiteral("[Side5]\nInRandomList=1\n[Side3]\nInRandomList=ja\n[Side8]\nInRandomList=0\n"));
    const IniDocument ini(project.projectFile());
    const QList<RandomPageChoice> choices = RandomPageChoices(ini, fourPages());
    ASSERT_EQ(choices.size(), 4);
    const struct
    {
        const char *name;
        int page;
        bool taking;
    } expected[] = {{"A", 1, false}, {"B", 5, true}, {"C", 3, false}, {"D", 8, false}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(choices.at(i).name, QLatin1String(expected[i].name));
        EXPECT_EQ(choices.at(i).page, expected[i].page);
        // A mark holding text is no mark.
        EXPECT_EQ(choices.at(i).taking, expected[i].taking);
    }
}

// Page-list files of different lengths: only the lines both files reach are offered, the
// numbers file's last line is the closing page, and a line without a number takes no part.
TEST(RandomPageList, ListsOfDifferentLengthsOfferTheLinesBothReach)
{
    TestProject project(QStringLiteral("[Side1]\nInRandomList=1\n[Side5]\nInRandomList=1\n"));
    const IniDocument ini(project.projectFile());
    struct Case
    {
        const char *what;
        QStringList names;
        QStringList numbers;
        QStringList offered;
        QStringList taking;
    };
    // In the second row the numbers end at 5, which makes 5 the closing page and leaves only A. In
    // the third, A is offered although its number cannot be read, but without a number it has no
    // section to be marked in, so only B is taking part.
    const Case cases[] = {
        {"fewer names", {"A", "B"}, {"1", "5", "3", "1000000"}, {"A", "B"}, {"A", "B"}},
        {"fewer numbers", {"A", "B", "C", "Slut"}, {"1", "5"}, {"A"}, {"A"}},
        {"a line that is no number", {"A", "B", "Slut"}, {"x", "5", "1000000"}, {"A", "B"}, {"B"}},
        {"only the closing page", {"Slut"}, {"1000000"}, {}, {}},
        {"nothing", {}, {}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PageListFiles lists;
        lists.names = c.names;
        lists.numbers = c.numbers;
        QStringList offered;
        for (const RandomPageChoice &choice : RandomPageChoices(ini, lists))
            offered << choice.name;
        EXPECT_EQ(offered, c.offered);
        EXPECT_EQ(RandomPageNames(ini, lists), c.taking);
    }
}

} // namespace
