/*
 * Checks the rules for a project's list of pages, held as two parallel lists of names and numbers
 * in which line i of one belongs to line i of the other. The lists are written to and read from
 * tekster/sn.qtt and tekster/st.qtt, and edited in memory by functions that must keep both in step
 * and the closing page last. Deleting a page's data and giving out new numbers work on the
 * project's ini file instead. The last tests cover the geometry of the page tiles. Expected names
 * are Danish, so the UI language, which is shared state, has to be Danish when a test starts.
 */
#include "core/project/ini_document.h"
#include "core/project/page_list.h"
#include "core/text/translate.h"
#include "core/text/ui_language.h"

#include "support/test_project.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

#include <gtest/gtest.h>

using namespace quorelle::core;
using quorelle::test::fileBytes;
using quorelle::test::TestProject;

namespace {

// Takes the two lists as they are, without comparing their lengths, so that tests can also build
// lists that disagree.
PageListFiles lists(const QStringList &names, const QStringList &numbers)
{
    PageListFiles l;
    l.names = names;
    l.numbers = numbers;
    return l;
}

// Splits at blanks and drops empty parts, so a name that itself contains a blank cannot be written
// this way; such names are given as literals.
QStringList words(const char *text)
{
    return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

TEST(PageListRules, NewProjectListsInEitherLanguage)
{
    EXPECT_EQ(InitialPageList().names, words("Side1 Slut"));
    EXPECT_EQ(InitialPageList().numbers, words("1 1000000"));
    setUILanguage(Language::English);
    EXPECT_EQ(InitialPageList().names, words("Page1 End"));
    // The language outlives this test. Left at English, later tests would meet Page and End where
    // they expect Side and Slut. The checks above are EXPECTs, so this line is reached even when
    // one of them fails.
    setUILanguage(Language::Danish);
}

TEST(PageListRules, WritesCrLfLinesInWindows1252AndReadsThemBack)
{
    TestProject project;
    const PageListFiles written = lists({QString::fromUtf8("Æble"), QStringLiteral("Slut")}, words("3 1000000"));
    ASSERT_TRUE(WritePageListFiles(project.dataFolder(), written));
    // Æ is the single byte C6 in Windows-1252. The literal is split after \xC6 because the b of
    // ble is a hex digit and would be taken into the escape.
    EXPECT_EQ(fileBytes(project.dataFolder() + QStringLiteral("tekster/sn.qtt")), QByteArray("\xC6""ble\r\nSlut\r\n"));
    EXPECT_EQ(fileBytes(project.dataFolder() + QStringLiteral("tekster/st.qtt")), QByteArray("3\r\n1000000\r\n"));
    const auto read = ReadEditorPageLists(project.dataFolder());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->names, written.names);
    EXPECT_EQ(read->numbers, written.numbers);
}

TEST(PageListRules, NameThatWouldBreakTheLinesIsWrittenOnOneLine)
{
    // A line break in a name would shift every later name onto the wrong page, and a leading
    // blank would read back as nesting.
    TestProject project;
    ASSERT_TRUE(WritePageListFiles(project.dataFolder(),
                                   lists({QStringLiteral("\t En\r\nto"), QStringLiteral("Slut")}, words("1 1000000"))));
    // The leading tab and blank are gone, and the CR LF pair has become one blank, not two.
    EXPECT_EQ(fileBytes(project.dataFolder() + QStringLiteral("tekster/sn.qtt")), QByteArray("En to\r\nSlut\r\n"));
}

TEST(PageListRules, TwoNamesAndFourNumbersGetSide5AndTheClosingName)
{
    TestProject project;
    project.writeDataFile(QStringLiteral("tekster/sn.qtt"), "Forside\r\nAnden\r\n");
    project.writeDataFile(QStringLiteral("tekster/st.qtt"), "1\r\n2\r\n5\r\n1000000\r\n");
    bool completed = false;
    const auto read = ReadEditorPageLists(project.dataFolder(), &completed);
    ASSERT_TRUE(read);
    EXPECT_TRUE(completed);
    EXPECT_EQ(read->names, words("Forside Anden Side5 Slut"));
}

// Both readers see the same files. The tab and blank before B express nesting, which the viewer's
// reader must hand on, while the editor's reader returns bare names.
TEST(PageListRules, EditorDropsLeadingTabsAndBlanksTheViewerKeeps)
{
    TestProject project;
    project.writeDataFile(QStringLiteral("tekster/sn.qtt"), "A\r\n\t B\r\nSlut\r\n");
    project.writeDataFile(QStringLiteral("tekster/st.qtt"), "1\r\n2\r\n1000000\r\n");
    EXPECT_EQ(ReadEditorPageLists(project.dataFolder())->names, words("A B Slut"));
    EXPECT_EQ(ReadPageListFiles(project.dataFolder())->names.at(1), QStringLiteral("\t B"));
}

TEST(PageListRules, DuplicateNumbersAreReducedToTheLaterLine)
{
    // For each number the last line carrying it survives, at its own place. With 4 3 4 3 the first
    // two lines go, which leaves C D with 4 3. A name must disappear together with its number, or
    // the names below it would move to other pages.
    const struct
    {
        const char *names;
        const char *numbers;
        const char *keptNames;
        const char *keptNumbers;
    } cases[] = {
        {"A B C Slut", "4 2 4 1000000", "B C Slut", "2 4 1000000"},
        {"A B C D Slut", "4 4 4 3 1000000", "C D Slut", "4 3 1000000"},
        {"A B C D Slut", "4 3 4 3 1000000", "C D Slut", "4 3 1000000"},
        {"A B Slut", "1 2 1000000", "A B Slut", "1 2 1000000"},
    };
    for (const auto &c : cases) {
        PageListFiles l = lists(words(c.names), words(c.numbers));
        // The return value tells whether anything was removed; here that is the same as the names
        // having changed.
        EXPECT_EQ(RemoveDuplicatePageNumberLines(l), QString::fromUtf8(c.names) != QString::fromUtf8(c.keptNames));
        EXPECT_EQ(l.names, words(c.keptNames)) << c.numbers;
        EXPECT_EQ(l.numbers, words(c.keptNumbers)) << c.numbers;
    }
}

// The new names count positions, not page numbers: page 7 stands first and becomes Side1. The
// numbers stay, since a page's sections and files are found by its number.
TEST(PageListRules, RenamingGivesSidePositionAndLeavesTheClosingPage)
{
    PageListFiles l = lists(words("Forside Midte Bagside Slut"), words("7 3 9 1000000"));
    RenumberPageNameLines(l);
    EXPECT_EQ(l.names, words("Side1 Side2 Side3 Slut"));
    EXPECT_EQ(l.numbers, words("7 3 9 1000000"));
}

// The closing page is known by "Slut"/"End" and by being last: a name typed over it would
// leave the author with a page that looks like theirs and that no learner ever sees.
TEST(PageListRules, APageTakesANewNameButTheClosingPageKeepsItsOwn)
{
    // Pages are looked up by number, not by position: 3 is the second line and 7 the first. An
    // unknown number such as 12 changes nothing and returns false, as does the closing page.
    const struct
    {
        int page;
        const char *name;
        bool renamed;
        const char *names;
    } cases[] = {
        {3, "Krydsord", true, "Forside Krydsord Slut"},
        {7, "Kat", true, "Kat Midte Slut"},
        {1000000, "Krydsord", false, "Forside Midte Slut"},
        {12, "Krydsord", false, "Forside Midte Slut"},
    };
    for (const auto &c : cases) {
        PageListFiles l = lists(words("Forside Midte Slut"), words("7 3 1000000"));
        EXPECT_EQ(RenamePageLine(l, c.page, QString::fromUtf8(c.name)), c.renamed) << c.page;
        EXPECT_EQ(l.names, words(c.names)) << c.page;
        EXPECT_EQ(l.numbers, words("7 3 1000000")) << c.page;
    }
    // A name that would break the lines is made fit for the files.
    PageListFiles l = lists(words("Forside Slut"), words("7 1000000"));
    EXPECT_TRUE(RenamePageLine(l, 7, QStringLiteral("\tTo\nlinjer")));
    // The expected name comes from PageNameForList itself, so this line only shows that renaming
    // uses it; the next check tests the result independently.
    EXPECT_EQ(l.names.first(), PageNameForList(QStringLiteral("\tTo\nlinjer")));
    EXPECT_FALSE(l.names.first().contains(QLatin1Char('\n')));
    // A closing line carrying an ordinary number is the closing page all the same.
    PageListFiles odd = lists(words("A B"), words("1 5"));
    EXPECT_FALSE(RenamePageLine(odd, 5, QStringLiteral("C")));
    EXPECT_EQ(odd.names, words("A B"));
}

TEST(PageListRules, CaptionOfAPageWithoutALineIsSidePlusNumber)
{
    const PageListFiles l = lists(words("Forside Slut"), words("7 1000000"));
    EXPECT_EQ(GetPageCaption(l, 7), QStringLiteral("Forside"));
    EXPECT_EQ(GetPageCaption(l, 1000000), QStringLiteral("Slut"));
    EXPECT_EQ(GetPageCaption(l, 12), QStringLiteral("Side12"));
}

// InsertPageLine takes a position, a name and a page number, and returns the position actually
// used. Position 99 in the list Ny A Slut is brought back to 2, the closing page's line, which
// pushes Slut down to 3.
TEST(PageListRules, NothingIsPlacedAfterOrDeletesTheClosingPage)
{
    PageListFiles l = lists(words("A Slut"), words("1 1000000"));
    EXPECT_EQ(InsertPageLine(l, 0, QStringLiteral("Ny"), 2), 0);
    EXPECT_EQ(InsertPageLine(l, 99, QStringLiteral("Sidst"), 3), 2);
    EXPECT_EQ(l.names, words("Ny A Sidst Slut"));
    EXPECT_EQ(l.numbers, words("2 1 3 1000000"));
    EXPECT_FALSE(DeletePageLine(l, 1000000));
    EXPECT_TRUE(DeletePageLine(l, 1));
    // Page 1 has just been removed, so a second attempt finds no line and reports false.
    EXPECT_FALSE(DeletePageLine(l, 1));
    EXPECT_EQ(l.numbers, words("2 3 1000000"));
    // Even a closing line carrying an ordinary number stays.
    PageListFiles odd = lists(words("A B"), words("1 5"));
    EXPECT_FALSE(DeletePageLine(odd, 5));
}

TEST(PageListRules, NumbersOfDeletedPagesAreNotGivenOutAgain)
{
    TestProject project(QStringLiteral("[Siden]\nMaxSidetal=4\n3=Side3\n4=Side4\n[Side3]\n[Side4]\n"));
    IniDocument ini(project.projectFile());
    // The highest number is read before the deletions, as a caller that keeps it in memory would
    // hold it.
    int maxPageNumber = ini.readInteger(QStringLiteral("Siden"), QStringLiteral("MaxSidetal"), 1);
    DeletePageData(ini, project.dataFolder(), 3, {});
    DeletePageData(ini, project.dataFolder(), 4, {});
    // Pages 3 and 4 are gone, but the next number is 5 and not 3. The ini must hold the 5 as well,
    // or the following number would be counted from the old 4.
    EXPECT_EQ(GiveOutPageNumber(ini, maxPageNumber), 5);
    EXPECT_EQ(ini.readInteger(QStringLiteral("Siden"), QStringLiteral("MaxSidetal"), 0), 5);
}

// From [Side7] the deletion follows TimelineStr to [tl1], and its Eventstr to [tl1_e1] and the
// sound lyd/tl1_e1.wav. The names in Objstr are handed to the callback one by one, here only to be
// recorded. Page 8 and its files must come through untouched.
TEST(PageListRules, DeletingAPageRemovesItsFilesSectionsTimelinesAndObjectsOnly)
{
    TestProject project(QStringLiteral("[Siden]\nMaxSidetal=8\n7=Side7\n8=Side8\n"
                                       "[Side7]\nObjstr= B0S7 T1S7\nTimelineStr=tl1\n"
                                       "[tl1]\nEventstr=e1\n[tl1_e1]\nx=1\n[Video7]\na=1\n[Side8]\nObjstr=B0S8\n"));
    const QStringList gone = {QStringLiteral("lyd/7BG.mp3"), QStringLiteral("lyd/7.wav"),
                              QStringLiteral("billeder/video7.mp4"), QStringLiteral("billeder/pgt/7.jpg"),
                              QStringLiteral("billeder/backImage7.bmp"), QStringLiteral("billeder/backImage7.png"),
                              QStringLiteral("lyd/tl1_e1.wav"),
                              QStringLiteral("lyd/7MD.wma"), QStringLiteral("lyd/7MR.wav"), QStringLiteral("lyd/7MW.mp3")};
    // Of the page's sounds only its own, memory-game and background sounds go.
    const QStringList kept = {QStringLiteral("lyd/8BG.mp3"), QStringLiteral("billeder/video8.mp4"),
                              QStringLiteral("billeder/pgt/8.jpg"), QStringLiteral("lyd/77.wav"),
                              QStringLiteral("lyd/7PO.wav"), QStringLiteral("lyd/Frem7.wav"),
                              QStringLiteral("lyd/27RS.wav"), QStringLiteral("lyd/7SLD1.wav"),
                              QStringLiteral("billeder/backImage8.png"), QStringLiteral("billeder/backImage77.png")};
    for (const QString &file : gone + kept)
        project.writeDataFile(file, "x");
    QFile::setPermissions(project.dataFolder() + QStringLiteral("lyd/7.wav"), QFileDevice::ReadOwner);

    IniDocument ini(project.projectFile());
    QStringList objects;
    DeletePageData(ini, project.dataFolder(), 7, [&](const QString &name) { objects << name; });

    // Objstr begins with a blank, which must not produce an empty object name.
    EXPECT_EQ(objects, words("B0S7 T1S7"));
    for (const QString &file : gone)
        EXPECT_FALSE(QFileInfo::exists(project.dataFolder() + file)) << qPrintable(file);
    for (const QString &file : kept)
        EXPECT_TRUE(QFileInfo::exists(project.dataFolder() + file)) << qPrintable(file);
    // A second document reads the file afresh, which shows that the removals were written to disk
    // and not just made in memory.
    const IniDocument onDisk(project.projectFile());
    for (const char *section : {"Side7", "Video7", "tl1", "tl1_e1"})
        EXPECT_FALSE(onDisk.sectionExists(QLatin1String(section))) << section;
    EXPECT_FALSE(onDisk.valueExists(QStringLiteral("Siden"), QStringLiteral("7")));
    EXPECT_TRUE(onDisk.sectionExists(QStringLiteral("Side8")));
    EXPECT_TRUE(onDisk.valueExists(QStringLiteral("Siden"), QStringLiteral("8")));
}

TEST(PageListRules, TimelineNamesFromTheFileNeverLeadOutOfTheDataFolder)
{
    // Joined in the pattern of lyd/tl1_e1.wav, these names give lyd/.._/../../../victim.wav. With
    // the dots resolved, that is a file one folder above the data folder.
    TestProject project(QStringLiteral("[Side2]\nTimelineStr=..\n[..]\nEventstr=/../../../victim\n"));
    const QString outside = project.folder() + QStringLiteral("victim.wav");
    QFile f(outside);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    IniDocument ini(project.projectFile());
    DeletePageData(ini, project.dataFolder(), 2, {});
    EXPECT_TRUE(QFileInfo::exists(outside));
}

} // namespace

TEST(PageListRules, MovingAPagePutsItBeforeThePageItIsDroppedOn)
{
    struct Case
    {
        qsizetype from, onto;
        const char *names;
        // Empty when the move is refused, which differs from the page staying on its own line.
        std::optional<qsizetype> line;
    };
    const Case cases[] = {
        {2, 0, "C A B D Slut", 0}, // the third page onto the first becomes the first
        {0, 4, "B C D A Slut", 3}, // the first onto the closing page: last before it
        {0, 2, "B A C D Slut", 1}, // downwards: directly before the page dropped on
        {1, 1, "A B C D Slut", 1}, // onto itself: nothing changes
        {1, 90, "A C D B Slut", 3}, // far below the last line counts as the closing page
        {4, 0, "A B C D Slut", std::nullopt}, // the closing page never moves
        {-1, 0, "A B C D Slut", std::nullopt},
    };
    for (const Case &c : cases) {
        PageListFiles l = lists(words("A B C D Slut"), words("1 2 3 4 1000000"));
        EXPECT_EQ(MovePageLine(l, c.from, c.onto), c.line) << c.from << " onto " << c.onto;
        EXPECT_EQ(l.names, words(c.names)) << c.from << " onto " << c.onto;
        // The numbers travel with their names.
        QStringList expectedNumbers;
        // The letter gives the number the page started with, so C must still be followed by 3
        // wherever it has gone.
        for (const QString &name : words(c.names))
            expectedNumbers << (name == QLatin1String("Slut") ? QStringLiteral("1000000")
                                                              : QString::number(name.at(0).unicode() - 'A' + 1));
        EXPECT_EQ(l.numbers, expectedNumbers) << c.from << " onto " << c.onto;
    }
}

// B is the last name but not the closing page, because the numbers go on to 1000000. The move is
// therefore allowed, and both lists swap their first two lines.
TEST(PageListRules, MovingWithFewerNamesThanNumbersKeepsTheNamesAligned)
{
    PageListFiles l = lists(words("A B"), words("1 2 3 1000000"));
    EXPECT_EQ(MovePageLine(l, 1, 0), 0);
    EXPECT_EQ(l.numbers, words("2 1 3 1000000"));
    EXPECT_EQ(l.names, words("B A"));
}

TEST(PageListRules, TilesFillRowsAsWideAsThePanelHolds)
{
    // A 334-wide panel holds two tiles a row: the next row begins when the panel is
    // narrower than the previous column + 310.
    const PageTileLayout two = LayoutPageTiles(5, 334);
    EXPECT_EQ(two.places, (QList<QPoint>{{8, 3}, {163, 3}, {8, 158}, {163, 158}, {8, 313}}));
    // The height is the last row's top plus one row step of 155. Tiles are placed at the same step
    // across and down, and the width decides the columns: one at 312, two at 334, three at 468.
    EXPECT_EQ(two.panelHeight, 313 + 155);
    EXPECT_EQ(LayoutPageTiles(3, 312).places, (QList<QPoint>{{8, 3}, {8, 158}, {8, 313}}));
    EXPECT_EQ(LayoutPageTiles(4, 468).places.at(2), QPoint(318, 3));
    EXPECT_EQ(LayoutPageTiles(0, 334).panelHeight, 0);
}

// The picture is centred in 155 pixels with the half dropped, and reduced to at most 150. For 100
// × 50 that gives (155 - 100) / 2 = 27 and (155 - 50) / 2 = 52. A reduced picture starts at 3
// along its longer side. The square one is treated as portrait: 3 from the top, but (155 - 150) /
// 2 = 2 from the left. A picture without width gives an empty rectangle.
TEST(PageListRules, ThumbnailRectangleKeepsTheAspectAndTruncatesTheCentring)
{
    struct Case
    {
        QSize picture;
        QRect drawn;
    };
    const Case cases[] = {
        {{100, 50}, {27, 52, 100, 50}},   // smaller than the tile: its own size, centred
        {{600, 300}, {3, 40, 150, 75}},   // wider: 150 wide from 3
        {{300, 225}, {3, 21, 150, 112}},  // 150 × 0.75 = 112.5 rounds to the even 112
        {{50, 100}, {52, 27, 50, 100}},   // portrait smaller than the tile
        {{300, 600}, {40, 3, 75, 150}},   // portrait higher than the tile
        {{155, 155}, {2, 3, 150, 150}},   // square at the tile's size is reduced
        {{0, 10}, {}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(PageThumbPictureRect(c.picture), c.drawn) << c.picture.width() << "x" << c.picture.height();
    }
}
