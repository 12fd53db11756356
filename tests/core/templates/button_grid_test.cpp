// The button grid's cell geometry and the puzzle's cut lists and pieces.

#include "core/templates/button_grid.h"
#include "core/templates/puzzle_cuts.h"

#include <gtest/gtest.h>

using namespace quorelle::core;

TEST(ButtonGridGeometry, CellsOfTheWorkedExample)
{
    const GridMeasures m{4, 5, 10, 5};
    EXPECT_EQ(GridButtonSize(1000, 700, m), QSize(186, 160));
    EXPECT_EQ(GridCellRect(1000, 700, m, 2, 3).topLeft(), QPoint(211, 355));
    const QRect last = GridCellRect(1000, 700, m, 5, 4);
    EXPECT_EQ(last.x() + last.width(), 985); // W − E − S
    EXPECT_EQ(last.y() + last.height(), 685); // H − E − S
    EXPECT_EQ(GridCellRect(1000, 700, m, 1, 1).topLeft(), QPoint(15, 15));
}

TEST(ButtonGridGeometry, StoredMeasuresAreHeldToWhatALayoutCanUse)
{
    // Counts of 0 would divide by zero; a margin of a million would leave no button.
    const struct
    {
        GridMeasures stored, held;
    } cases[] = {
        {{0, 0, 0, -1}, {1, 1, 1, 0}},
        {{-3, 1000, 1000000, 1000000}, {1, 10, 25, 200}},
        {{4, 5, 10, 0}, {4, 5, 10, 0}},
    };
    for (const auto &c : cases) {
        const GridMeasures held = ClampGridMeasures(c.stored);
        EXPECT_EQ(held.rows, c.held.rows);
        EXPECT_EQ(held.cols, c.held.cols);
        EXPECT_EQ(held.spacing, c.held.spacing);
        EXPECT_EQ(held.edge, c.held.edge);
    }
    // A page too small for the grid still gives buttons of at least one pixel.
    EXPECT_EQ(GridButtonSize(30, 20, {10, 10, 25, 200}), QSize(1, 1));
}

TEST(PuzzleCutsTest, ClicksAddEachInnerColumnOnce)
{
    PuzzleCuts cuts(100, 50);
    EXPECT_EQ(cuts.cutsX(), (QList<int>{0, 99}));
    EXPECT_TRUE(cuts.addVertical(40));
    EXPECT_FALSE(cuts.addVertical(40)); // the same column twice
    EXPECT_FALSE(cuts.addVertical(0));
    EXPECT_FALSE(cuts.addVertical(99));
    EXPECT_FALSE(cuts.addVertical(-5)); // released beside the picture
    EXPECT_FALSE(cuts.addVertical(100));
    EXPECT_TRUE(cuts.addVertical(20));
    EXPECT_EQ(cuts.cutsX(), (QList<int>{0, 40, 20, 99}));
    EXPECT_FALSE(cuts.addHorizontal(50));
    EXPECT_TRUE(cuts.addHorizontal(10));
    EXPECT_EQ(cuts.cutsY(), (QList<int>{0, 10, 49}));
    cuts.reset(100, 50);
    EXPECT_EQ(cuts.cutsX(), (QList<int>{0, 99}));
    EXPECT_EQ(cuts.cutsY(), (QList<int>{0, 49}));
}

TEST(PuzzleCutsTest, PiecesTileThePictureExactly)
{
    // No cut: one piece the size of the picture.
    EXPECT_EQ(PuzzlePieces({0, 99}, {0, 59}), (QList<QRect>{QRect(0, 0, 100, 60)}));
    // A cut at 40 of a picture 100 wide: 40 and 60 wide.
    EXPECT_EQ(PuzzlePieces({0, 40, 99}, {0, 59}), (QList<QRect>{QRect(0, 0, 40, 60), QRect(40, 0, 60, 60)}));
    // Clicked right to left gives the same pieces as left to right.
    EXPECT_EQ(PuzzlePieces({0, 70, 30, 99}, {0, 59}), PuzzlePieces({0, 30, 70, 99}, {0, 59}));
    // Column by column, and within a column row by row.
    EXPECT_EQ(PuzzlePieces({0, 50, 99}, {0, 20, 59}),
              (QList<QRect>{QRect(0, 0, 50, 20), QRect(0, 20, 50, 40), QRect(50, 0, 50, 20), QRect(50, 20, 50, 40)}));
    // A picture of one pixel is one piece of one pixel.
    EXPECT_EQ(PuzzlePieces({0, 0}, {0, 0}), (QList<QRect>{QRect(0, 0, 1, 1)}));
}

TEST(PuzzleCutsTest, TwoHundredCutsOneWayCoverEveryColumnOnce)
{
    PuzzleCuts cuts(1000, 10);
    for (int x = 995; x > 0; x -= 5)
        cuts.addVertical(x);
    const QList<QRect> pieces = PuzzlePieces(cuts.cutsX(), cuts.cutsY());
    ASSERT_EQ(pieces.size(), 200);
    int covered = 0;
    for (int i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i].x(), covered);
        covered += pieces[i].width();
    }
    EXPECT_EQ(covered, 1000);
}
