#include "editor/events/pages/page_targets.h"

#include "core/play/page_targets.h"
#include "editor/events/pages/page_change.h"

#include "core/base/random_source.h"
#include "core/play/event_keys.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/text/ui_language.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/fake_main_window.h"
#include "editor/mainwindow/testmode/editor_page_player.h"
#include "editor/project/page_lists.h"
#include "editor/project/project_neighbours.h"
#include "media/sound/event_sound_rule.h"
#include "platform/timer.h"
#include "support/manual_clock_scope.h"
#include "support/page_run_timer.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace quorelle;
using namespace quorelle::editor;

namespace {

const char *kProject = R"([Siden]
MaxSidetal=8
[Side5]
InRandomList=1
[Side8]
InRandomList=1
)";

/// A test under way on pages A (1), B (5), C (3), D (8) and the closing page, with the
/// main window's end panel and page-change timers.
class PageTargets : public ::testing::Test
{
protected:
    PageTargets()
        : main(QString::fromUtf8(kProject))
    {
        panel = main.addComponent(QStringLiteral("pnlSlut"));
        panel->resize(200, 60);
        panel->hide();
        main.widget().resize(800, 600);
        main.addComponent(QStringLiteral("edSetOutOfFocus"));
        pageSound = test::pageRunTimer(EditorPagePlayer(), "tiSidelydSideskift");
        atOnce = test::pageRunTimer(EditorPagePlayer(), "tiSoundUndSideskift");
        pageList().lists.names = QStringList{"A", "B", "C", "D", "Slut"};
        pageList().lists.numbers = QStringList{"1", "5", "3", "8", "1000000"};
        main.setEditMode(false);
        ClearVisitedPages();
        SoundFree().freeAll();
        core::SettingsIni().eraseSection(QStringLiteral("QTB"));
    }
    ~PageTargets() override
    {
        pageList() = EditorPageList();
        ClearVisitedPages();
        SoundFree().freeAll();
        core::RandomSource::setGenerator({});
        core::setUILanguage(core::Language::Danish);
    }

    /// The page shown at a line, as the page display leaves it.
    void showLine(int line)
    {
        main.setCurrentPageIndex(line);
        main.setCurrentPage(*pageList().lists.numberAt(line));
        RecordVisitedPage();
    }
    /// A page event whose stored target is `code`: the memory game's end, which changes
    /// at once, or the score's, which waits for the page sound.
    void fire(int code, const char *trigger = "GoToMemoryPage", const char *key = "GoToMemoryPage")
    {
        main.ProjectIni().writeInteger(core::pageSection(main.CurrentPage()), QLatin1String(key), code);
        ChangePageOnEvent(QLatin1String(trigger));
    }
    void fireOnScore(int code) { fire(code, "OnScore", "OnScorePage"); }
    bool panelShown() const { return !panel->isHidden(); }
    void setProject(const char *key, bool on) { main.ProjectIni().writeBool(QStringLiteral("Projekt"), QLatin1String(key), on); }
    QString entry(int page) const
    {
        return QString::number(page) + QLatin1Char('#') + main.project().projectFile();
    }

    test::ManualClockScope clock;
    test::FakeMainWindow main;
    QWidget *panel = nullptr;
    platform::Timer *pageSound = nullptr;
    platform::Timer *atOnce = nullptr;
};

TEST_F(PageTargets, ForwardFromTheLastOrdinaryPageShowsTheClosingPageAndStaysThere)
{
    showLine(3);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        fire(core::kPageNextInList);
        EXPECT_EQ(main.CurrentPage(), 1000000);
        EXPECT_EQ(main.CurrentPageIndex(), 4);
        EXPECT_TRUE(panelShown());
        EXPECT_TRUE(main.Frem()->isHidden());
        EXPECT_TRUE(main.Tilbage()->isHidden());
        EXPECT_TRUE(atOnce->isActive());
        atOnce->stop();
    }
    // An ordinary step leaves the panel alone.
    panel->hide();
    showLine(0);
    fire(core::kPageNextInList);
    EXPECT_EQ(main.CurrentPage(), 5);
    EXPECT_FALSE(panelShown());
}

TEST_F(PageTargets, BackDoesNothingOnTheFirstPageAndLeavesTheClosingPage)
{
    showLine(0);
    fire(core::kPagePreviousInList);
    // Unresolved: the page on screen stays the current one, and no change starts.
    EXPECT_EQ(main.CurrentPage(), 1);
    EXPECT_FALSE(atOnce->isActive());

    showLine(3);
    fire(core::kPageClosing);
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(main.CurrentPage(), 1000000);
    atOnce->stop();

    fire(core::kPagePreviousInList);
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(main.CurrentPage(), 8);
    EXPECT_EQ(main.CurrentPageIndex(), 3);
    EXPECT_TRUE(atOnce->isActive());
}

// While editing, a link is followed to the next page, never back or to the end.
TEST_F(PageTargets, BackAndEndDoNothingInEditMode)
{
    main.setEditMode(true);
    main.setFollowLinkMode(true);
    showLine(2);
    for (const int code : {core::kPagePreviousInList, core::kPageClosing}) {
        SCOPED_TRACE(code);
        fire(code);
        EXPECT_EQ(main.CurrentPage(), 3);
        EXPECT_EQ(main.CurrentPageIndex(), 2);
        EXPECT_FALSE(panelShown());
        EXPECT_FALSE(atOnce->isActive());
    }
    fire(core::kPageNextInList);
    EXPECT_EQ(main.CurrentPage(), 8);
    EXPECT_TRUE(atOnce->isActive());
}

TEST_F(PageTargets, TheHistoryLeadsBackTwiceAfterThreePages)
{
    showLine(0); // A
    showLine(1); // B
    showLine(2); // C
    EXPECT_EQ(VisitedPageEntries(), (QStringList{entry(1), entry(5), entry(3)}));
    for (int expected : {5, 1}) {
        const QStringList history = VisitedPageEntries();
        const QString before = history.at(history.size() - 2);
        // The project part is the open project's full path, so the change opens it again.
        EXPECT_EQ(core::HistoryEntryProject(before), main.project().projectFile());
        EXPECT_EQ(core::HistoryEntryPage(before, main.CurrentPage()), expected);
        // The jump back as the page change starts it, then the page shown.
        core::SettingsIni().writeBool(QStringLiteral("QTB"), QStringLiteral("GoBackPage"), true);
        main.setCurrentPage(expected);
        RecordVisitedPage();
        EXPECT_EQ(VisitedPageEntries().last(), entry(expected));
        EXPECT_FALSE(core::SettingsIni().valueExists(QStringLiteral("QTB"), QStringLiteral("GoBackPage")));
    }
    EXPECT_EQ(VisitedPageEntries(), QStringList{entry(1)});
    // A test starts with an empty history.
    main.setEditMode(true);
    main.designmode1Click();
    EXPECT_FALSE(main.EditMode());
    EXPECT_TRUE(VisitedPageEntries().isEmpty());
}

TEST_F(PageTargets, HistoryEntriesWithoutAProjectOrANumber)
{
    main.setCurrentPage(4);
    EXPECT_EQ(core::HistoryEntryPage(QStringLiteral("12"), main.CurrentPage()), 12);
    EXPECT_TRUE(core::HistoryEntryProject(QStringLiteral("12")).isEmpty());
    EXPECT_EQ(core::HistoryEntryPage(QStringLiteral("Side#/p/Bog.qtb"), main.CurrentPage()), 4);
}

TEST_F(PageTargets, AfterTheLastVisitedPage)
{
    showLine(0); // A at line 0
    fireOnScore(core::kPageAfterLastVisit);
    // One entry: nothing.
    EXPECT_EQ(main.CurrentPage(), 1);
    EXPECT_FALSE(pageSound->isActive());

    showLine(1); // then B
    fireOnScore(core::kPageAfterLastVisit);
    EXPECT_EQ(main.CurrentPage(), 5); // the page at line 1
    EXPECT_TRUE(pageSound->isActive());
    pageSound->stop();

    // The visited page is the last ordinary one: the closing page with the end panel.
    showLine(3);
    showLine(0);
    fireOnScore(core::kPageAfterLastVisit);
    EXPECT_EQ(main.CurrentPage(), 1000000);
    EXPECT_TRUE(panelShown());
    pageSound->stop();

    // A visited page missing from the page list is itself the target.
    main.setCurrentPage(42);
    RecordVisitedPage();
    showLine(2);
    fireOnScore(core::kPageAfterLastVisit);
    EXPECT_EQ(main.CurrentPage(), 42);
    EXPECT_TRUE(pageSound->isActive());
}

TEST_F(PageTargets, RandomPagesFromTheMarkedPages)
{
    // Two marked pages (B and D) alternate whatever the draws.
    core::RandomSource::setGenerator([](int) { return 0; });
    QList<int> drawn;
    for (int i = 0; i < 4; ++i) {
        fire(core::kPageRandom);
        drawn << main.CurrentPage();
    }
    EXPECT_TRUE(drawn == (QList<int>{5, 8, 5, 8}) || drawn == (QList<int>{8, 5, 8, 5}));
    EXPECT_TRUE(atOnce->isActive());
    atOnce->stop();

    // One marked page: always that page.
    main.ProjectIni().writeBool(QStringLiteral("Side8"), QStringLiteral("InRandomList"), false);
    for (int i = 0; i < 2; ++i) {
        fire(core::kPageRandom);
        EXPECT_EQ(main.CurrentPage(), 5);
        EXPECT_TRUE(atOnce->isActive());
        atOnce->stop();
    }

    // None: nothing.
    main.ProjectIni().writeBool(QStringLiteral("Side5"), QStringLiteral("InRandomList"), false);
    fire(core::kPageRandom);
    EXPECT_EQ(main.CurrentPage(), 5);
    EXPECT_FALSE(atOnce->isActive());
}

TEST_F(PageTargets, NextPastTheLastOrdinaryPageInATest)
{
    struct Case
    {
        const char *what;
        bool autoTerminate;
        bool replay;
        bool testEnds;
        int page;
        bool panel;
    };
    const Case cases[] = {
        {"both unset: the end panel", false, false, false, 1000000, true},
        {"Replay: the first page", false, true, false, 1, false},
        {"AutoTerminate: the test ends", true, false, true, 8, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        main.setEditMode(false);
        panel->hide();
        setProject("AutoTerminate", c.autoTerminate);
        setProject("Replay", c.replay);
        showLine(3);
        GoToNextPage();
        EXPECT_EQ(main.EditMode(), c.testEnds);
        EXPECT_EQ(main.CurrentPage(), c.page);
        EXPECT_EQ(panelShown(), c.panel);
        EXPECT_EQ(pageSound->isActive(), !c.testEnds);
        pageSound->stop();
    }
}

TEST_F(PageTargets, PageTurningWaitsForThePageSoundUnlessAllowed)
{
    showLine(1);
    SoundFree().PageSoundFree = false;
    GoToNextPage();
    GoToPreviousPage();
    EXPECT_EQ(main.CurrentPage(), 5);
    EXPECT_FALSE(pageSound->isActive());

    setProject("AllowPConPS", true);
    GoToNextPage();
    EXPECT_EQ(main.CurrentPage(), 3);
    EXPECT_EQ(main.CurrentPageIndex(), 2);
    EXPECT_TRUE(pageSound->isActive());
}

TEST_F(PageTargets, PreviousDoesNothingOnTheFirstPageAndLeavesTheClosingPageInBothModes)
{
    for (bool editMode : {false, true}) {
        SCOPED_TRACE(editMode);
        main.setEditMode(editMode);
        showLine(0);
        projectNeighbours().GoToPreviousPage();
        EXPECT_EQ(main.CurrentPage(), 1);
        EXPECT_FALSE(pageSound->isActive());

        ShowEndPanel();
        main.setCurrentPage(1000000);
        projectNeighbours().GoToPreviousPage();
        EXPECT_FALSE(panelShown());
        EXPECT_EQ(main.CurrentPage(), 8);
        EXPECT_TRUE(pageSound->isActive());
        EXPECT_EQ(main.pagesShown, 0); // the timer shows it
        pageSound->stop();
    }
}

TEST_F(PageTargets, NextInEditModeShowsAtOnceAndAppendsAPageBeforeTheClosingPage)
{
    main.setEditMode(true);
    showLine(2);
    projectNeighbours().GoToNextPage();
    EXPECT_EQ(main.CurrentPage(), 8);
    EXPECT_EQ(main.pagesShown, 1);
    EXPECT_FALSE(pageSound->isActive());

    for (const auto language : {core::Language::Danish, core::Language::English}) {
        core::setUILanguage(language);
        const int number = main.ProjectIni().readInteger(QStringLiteral("Siden"), QStringLiteral("MaxSidetal"), 1) + 1;
        const QString name = (language == core::Language::Danish ? QStringLiteral("Side") : QStringLiteral("Page"))
            + QString::number(number);
        main.setCurrentPageIndex(int(pageList().lists.numbers.size()) - 2);
        const int shown = main.pagesShown;
        projectNeighbours().GoToNextPage();
        EXPECT_EQ(pageList().lists.names.last(), QStringLiteral("Slut"));
        EXPECT_EQ(pageList().lists.names.at(pageList().lists.names.size() - 2), name);
        EXPECT_EQ(main.CurrentPage(), number);
        EXPECT_EQ(main.pagesShown, shown + 1);
        EXPECT_FALSE(panelShown());
        EXPECT_EQ(main.ProjectIni().readInteger(QStringLiteral("Siden"), QStringLiteral("MaxSidetal"), 0), number);
    }
    QFile names(main.project().dataFolder() + QStringLiteral("tekster/sn.qtt"));
    ASSERT_TRUE(names.open(QIODevice::ReadOnly));
    EXPECT_EQ(names.readAll(), QByteArray("A\r\nB\r\nC\r\nD\r\nSide9\r\nPage10\r\nSlut\r\n"));
    QFile numbers(main.project().dataFolder() + QStringLiteral("tekster/st.qtt"));
    ASSERT_TRUE(numbers.open(QIODevice::ReadOnly));
    EXPECT_EQ(numbers.readAll(), QByteArray("1\r\n5\r\n3\r\n8\r\n9\r\n10\r\n1000000\r\n"));
}

// Standing on the closing page in edit mode, "next" used to insert an empty page before it
// and stay on the closing page, silently, once for every click.
TEST_F(PageTargets, NextInEditModeFromTheClosingPageShowsThePageItAppends)
{
    main.setEditMode(true);
    showLine(4);
    ASSERT_EQ(main.CurrentPage(), 1000000);
    for (const int number : {9, 10}) {
        const int shown = main.pagesShown;
        projectNeighbours().GoToNextPage();
        EXPECT_EQ(main.CurrentPage(), number);
        EXPECT_EQ(main.CurrentPageIndex(), int(pageList().lists.numbers.size()) - 2);
        EXPECT_EQ(main.pagesShown, shown + 1);
    }
    EXPECT_EQ(pageList().lists.names, (QStringList{"A", "B", "C", "D", "Side9", "Side10", "Slut"}));
}

TEST_F(PageTargets, ATargetMissingFromThePageListLeavesTheLineAlone)
{
    // Page 42 has no line; the next target walks on from the line last known.
    main.setCurrentPage(42);
    main.setCurrentPageIndex(1);
    fire(core::kPageNextInList);
    EXPECT_EQ(main.CurrentPage(), 3);
    // A line whose number cannot be read names no page: no change starts.
    pageList().lists.numbers[3] = QStringLiteral("otte");
    atOnce->stop();
    fire(core::kPageNextInList);
    EXPECT_EQ(main.CurrentPage(), 3);
    EXPECT_FALSE(atOnce->isActive());
}

} // namespace
