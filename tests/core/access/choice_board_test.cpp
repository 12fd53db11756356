// The choice board's layout arithmetic: the template's side, the size refusals, the cell,
// the centred first cell and the walk over the cells, and the unlocking of page objects.

#include "core/access/choice_board.h"
#include "core/project/ini_document.h"

#include <gtest/gtest.h>

namespace quorelle::core {
namespace {

// The starting side comes from mainHeight and the shape, while area only caps it, so a row can let
// either of the two decide. A shape is written as rows, columns and gap.
struct TemplateCase
{
    const char *what;
    ChoiceBoardShape shape;
    int mainHeight;
    QSize area;
    int side;
};

TEST(ChoiceBoardTemplate, SideFitsTheColumnsAndRowsOrIsBelowOne)
{
    // The first row gives (0.9 * 700 - 2 * 15) / 2 = 300, and three such cells with their gaps
    // take 945 of 1000 px. At 600 px wide, side 185 would give 3 * (185 + 15) = 600, an exact fit
    // and so refused, which leaves 184. The height is just as strict: 3 * (90 + 10) = 300 on 300
    // px, hence 89. The two rounding rows need each other: rounding halves up would give 5 for the
    // first, and cutting them off would give 13 for the second.
    const TemplateCase cases[] = {
        {"0.9 x 700 shared by 2 rows less the gaps", {2, 3, 15}, 700, {1000, 700}, 300},
        {"lowered until 3 columns fit 600 px", {2, 3, 15}, 700, {600, 700}, 184},
        {"an exact fit counts as too wide", {1, 2, 0}, 1000, {400, 1000}, 199},
        {"lowered for the height", {3, 1, 10}, 1000, {1000, 300}, 89},
        {"a half rounds to the even side (4.5 -> 4)", {1, 1, 0}, 5, {1000, 1000}, 4},
        {"a half rounds to the even side (13.5 -> 14)", {1, 1, 0}, 15, {1000, 1000}, 14},
        // The gaps alone fill the width: no side fits, and the walk must end.
        {"gap 400 on 1000 px with 3 columns", {1, 3, 400}, 1000, {1000, 1000}, 0},
    };
    for (const TemplateCase &c : cases)
        EXPECT_EQ(ChoiceBoardTemplateSide(c.shape, c.mainHeight, c.area), c.side) << c.what;
}

// A 6 x 8 memory game on 800 x 600 filled the corners where the page-turn arrows sit
// (57 px, 20 px in from the edges): a click on a corner card turned the page.
TEST(ChoiceBoardTemplate, TheSideIsLoweredUntilTheArrowCornersAreFree)
{
    const ChoiceBoardShape shape{6, 8, 10};
    const QSize area(800, 600);
    const QList<QRect> arrows = {QRect(20, 523, 57, 57), QRect(723, 523, 57, 57)};
    // At side 84 the board is 8 * 84 + 7 * 10 = 742 px wide and starts at x = 29, over the back
    // arrow, which covers x 20 to 76. Side 73 would still start at 73. Side 72 makes 646 px, which
    // start at 77 and end at 722, one pixel before the other arrow.
    const int side = ChoiceBoardSideClearOf(shape, area, 84, arrows);
    EXPECT_EQ(side, 72) << "the board narrows until it ends right of the back arrow";
    const QPoint first = ChoiceBoardFirstCell(shape, area, QSize(side, side));
    for (const ChoiceBoardPlace &place : ChoiceBoardPlaces(48, shape, first, QSize(side, side)))
        for (const QRect &arrow : arrows)
            EXPECT_FALSE(QRect(place.topLeft, QSize(side, side)).intersects(arrow));
    EXPECT_EQ(ChoiceBoardSideClearOf(shape, area, 84, {}), 84) << "without arrows nothing changes";
    EXPECT_EQ(ChoiceBoardSideClearOf(shape, area, 60, arrows), 60) << "a board already clear keeps its side";
}

TEST(ChoiceBoardTemplate, TheRefusalNamesTheSideThatCannotFit)
{
    // The gaps alone decide here, whatever the side: three of 400 px make 1200 on a 1000 px page,
    // while a single one leaves room. Swapping rows and columns therefore swaps the answer.
    EXPECT_EQ(ChoiceBoardTemplateMisfit({1, 3, 400}, {1000, 1000}), ChoiceBoardMisfit::TooWide);
    EXPECT_EQ(ChoiceBoardTemplateMisfit({3, 1, 400}, {1000, 1000}), ChoiceBoardMisfit::TooHigh);
    EXPECT_EQ(ChoiceBoardTemplateMisfit({3, 3, 400}, {1000, 1000}), ChoiceBoardMisfit::Both);
}

TEST(ChoiceBoardFitTest, WidthHeightOrBoth)
{
    const struct
    {
        QSize object;
        ChoiceBoardMisfit misfit;
    } cases[] = {
        {{100, 100}, ChoiceBoardMisfit::None},
        {{400, 100}, ChoiceBoardMisfit::TooWide},
        {{100, 400}, ChoiceBoardMisfit::TooHigh},
        {{400, 400}, ChoiceBoardMisfit::Both},
        // 3 x (318 + 15) = 999 and 2 x (335 + 15) = 700: still on the page.
        {{318, 335}, ChoiceBoardMisfit::None},
        {{319, 336}, ChoiceBoardMisfit::Both},
    };
    // A gap is counted for the last column and row too, and a total equal to the page still fits,
    // unlike for the template's side, where an exact fit is lowered. One pixel more each way gives
    // 3 * 334 = 1002 and 2 * 351 = 702, both over.
    for (const auto &c : cases)
        EXPECT_EQ(ChoiceBoardFit({2, 3, 15}, {1000, 700}, c.object), c.misfit)
            << c.object.width() << "x" << c.object.height();
}

TEST(ChoiceBoardLayout, CellIsTheLargestWidthAndHeightAndTheBoardIsCentred)
{
    // Width and height may come from different objects: the second is 120 wide and the first 120
    // high, though none is 120 x 120.
    EXPECT_EQ(ChoiceBoardCellSize({{80, 120}, {120, 80}, {100, 100}}), QSize(120, 120));
    EXPECT_EQ(ChoiceBoardCellSize({}), QSize(0, 0));
    // 3 x 120 + 2 x 15 = 390 wide: (1000 - 390) / 2; 2 x 120 + 15 = 255 high: 445 / 2 -> 222.
    EXPECT_EQ(ChoiceBoardFirstCell({2, 3, 15}, {1000, 700}, {120, 120}), QPoint(305, 222));
    // Larger than the area: the half goes towards zero, not down.
    EXPECT_EQ(ChoiceBoardFirstCell({1, 1, 0}, {100, 100}, {391, 391}), QPoint(-145, -145));
}

TEST(ChoiceBoardLayout, PlacesRunRowByRowAndWrapToTheFirstCell)
{
    // One step is the cell plus the gap, 120 + 15 = 135, which gives x 305, 440, 575 and y 222,
    // 357. Rows and columns count from 1. A seventh object has no cell of its own on a 2 x 3 board
    // and shares the first.
    const QList<ChoiceBoardPlace> places = ChoiceBoardPlaces(7, {2, 3, 15}, {305, 222}, {120, 120});
    ASSERT_EQ(places.size(), 7);
    const int expected[7][4] = {{1, 1, 305, 222}, {1, 2, 440, 222}, {1, 3, 575, 222}, {2, 1, 305, 357},
                                {2, 2, 440, 357}, {2, 3, 575, 357}, {1, 1, 305, 222}};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(places[i].row, expected[i][0]) << i;
        EXPECT_EQ(places[i].col, expected[i][1]) << i;
        EXPECT_EQ(places[i].topLeft, QPoint(expected[i][2], expected[i][3])) << i;
    }
}

TEST(ChoiceBoardLayout, UnlockDeletesOnlyTheLockAndMouseOverKeysOfTheNamedObjects)
{
    IniDocument ini;
    for (const char *name : {"K1S1", "K2S1"}) {
        for (const QString &key : ChoiceBoardLockKeys())
            ini.writeString(QLatin1String(name), key, QStringLiteral("1"));
        ini.writeInteger(QLatin1String(name), QStringLiteral("left"), 5);
    }
    UnlockPageObjects(ini, {QStringLiteral("K1S1"), QStringLiteral("Missing")});
    // The names are spelled out instead of taken from ChoiceBoardLockKeys(): one dropped from that
    // list would never be written to K2S1, and the EXPECT_TRUE would fail.
    for (const char *key : {"MusIndVis", "MusIndSkjul", "MusUdSkjul", "MusUdVis", "VisObjekt", "LockedToObjekt", "Locked"}) {
        EXPECT_FALSE(ini.valueExists(QStringLiteral("K1S1"), QLatin1String(key))) << key;
        EXPECT_TRUE(ini.valueExists(QStringLiteral("K2S1"), QLatin1String(key))) << key;
    }
    EXPECT_EQ(ini.readInteger(QStringLiteral("K1S1"), QStringLiteral("left"), 0), 5);
    EXPECT_FALSE(ini.sectionExists(QStringLiteral("Missing")));
}

TEST(ChoiceBoardLayout, StoredCountsOfTextZeroOrBelowReadAsTheDefault)
{
    IniDocument ini;
    const struct
    {
        const char *stored;
        int read;
    } cases[] = {{"4", 4}, {" 2 ", 2}, {"0", 3}, {"-2", 3}, {"abc", 3}, {"", 3}};
    for (const auto &c : cases) {
        // Each round overwrites the same key, so one document serves all cases. The default passed
        // is 3, which no row stores, so it cannot be mistaken for a stored count.
        ini.writeString(QStringLiteral("Side1"), QStringLiteral("ScRows"), QLatin1String(c.stored));
        EXPECT_EQ(ReadChoiceBoardCount(ini, QStringLiteral("Side1"), QStringLiteral("ScRows"), 3), c.read) << c.stored;
    }
    EXPECT_EQ(ReadChoiceBoardCount(ini, QStringLiteral("Side9"), QStringLiteral("ScCols"), 3), 3);
}

} // namespace
} // namespace quorelle::core
