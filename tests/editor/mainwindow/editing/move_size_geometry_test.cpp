/*
 * Checks the arithmetic behind moving, resizing, selecting and fitting objects on a page, without
 * opening a window. Pointer positions and rectangles go in as plain numbers, and the tables hold
 * the frames that must come out, mostly snapped to tens. A frame is two corners, with the second
 * at place plus size, unlike `QRect::right()`, which is one less. The tests share no state and can
 * run in any order.
 */
#include "editor/mainwindow/editing/move_size_geometry.h"

#include <gtest/gtest.h>

#include <limits>

using namespace quorelle::editor::movesize;

namespace {

std::ostream &operator<<(std::ostream &out, const Frame &f)
{
    return out << '(' << f.x1 << ',' << f.y1 << ")-(" << f.x2 << ',' << f.y2 << ')';
}

} // namespace

TEST(MoveSizeGeometry, SnapTruncatesTowardZero)
{
    // Dropping the last digit pulls both signs toward zero: -15 becomes -10, and everything from
    // -9 to 9 becomes 0.
    const struct { int in, out; } cases[] = {{-15, -10}, {17, 10}, {-9, 0}, {0, 0}, {30, 30}, {-30, -30}, {1000000009, 1000000000}};
    for (const auto &c : cases)
        EXPECT_EQ(snap(c.in), c.out) << c.in;
}

TEST(MoveSizeGeometry, DragSnapsOnlyTheAxesMovedMoreThanThreePixels)
{
    // The size stays 50 × 40, as the second corner is counted from the snapped first one. A
    // pointer at 13, 35 pressed at 10, 10 gives 125 down, snapped to 120, so the bottom is 160.
    const QRect object(100, 100, 50, 40);
    // 3 right and 20 down from the press point: the left stays exact, the top snaps.
    EXPECT_EQ(dragFrame(object, {10, 10}, 13, 35), (Frame{103, 120, 153, 160}));
    // 4 right: now the left snaps too (104 -> 100).
    EXPECT_EQ(dragFrame(object, {10, 10}, 14, 12), (Frame{100, 102, 150, 142}));
    // Dragged off to the left: -15 truncates to -10, not -20.
    EXPECT_EQ(dragFrame(QRect(0, 0, 50, 40), {20, 20}, 5, 20), (Frame{-10, 0, 40, 40}));
    // Stored places far off the page still come out exact.
    EXPECT_EQ(dragFrame(QRect(1000000000, -1000000000, 50, 40), {10, 10}, 13, 35),
              (Frame{1000000003, -999999970, 1000000053, -999999930}));
}

TEST(MoveSizeGeometry, EveryGripMovesItsEdgesWithItsOffset)
{
    // The pointer is 3,1 inside a grip at 155,255: 158,256 on the window; -7 gives 249 and
    // +7 gives 165 and 263, so the offsets show in the snapped result.
    const Frame start{100, 100, 300, 200};
    // The ratio is height over width and matters in the first four rows. In the fourth, 158 + 7
    // snaps to 160, a width of 60, so the bottom is 130 instead of 260. The last four give the
    // same frame either way.
    const struct { Grip grip; Frame free; Frame aspect; } rows[] = {
        {Grip::A, {150, 250, 300, 200}, {150, 125, 300, 200}},
        {Grip::B, {100, 250, 150, 200}, {100, 175, 150, 200}},
        {Grip::C, {150, 100, 300, 240}, {150, 100, 300, 175}},
        {Grip::D, {100, 100, 160, 260}, {100, 100, 160, 130}},
        {Grip::AB, {100, 250, 300, 200}, {100, 250, 300, 200}},
        {Grip::CD, {100, 100, 300, 240}, {100, 100, 300, 240}},
        {Grip::BD, {100, 100, 160, 200}, {100, 100, 160, 200}},
        {Grip::CA, {150, 100, 300, 200}, {150, 100, 300, 200}},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(gripFrame(row.grip, start, 3, 1, {155, 255}, false, 0.5), row.free) << int(row.grip);
        EXPECT_EQ(gripFrame(row.grip, start, 3, 1, {155, 255}, true, 0.5), row.aspect) << int(row.grip);
    }
}

// The height follows from the snapped width, so the pointer's own height has no effect: 194 + 100
// + 7 is 301, snapped to 300, and half of that is 150.
TEST(MoveSizeGeometry, CornerGripKeepsAPicturesProportionsRoundingHalvesToEven)
{
    // A 200 x 100 picture made 300 wide is 150 high.
    EXPECT_EQ(gripFrame(Grip::D, {0, 0, 200, 100}, 100, 40, {194, 94}, true, 0.5), (Frame{0, 0, 300, 150}));
    // Width 5 at ratio 0.5 is 2.5 high: rounded to 2, not 3.
    EXPECT_EQ(gripFrame(Grip::D, {5, 0, 100, 100}, 0, 0, {3, 0}, true, 0.5), (Frame{5, 0, 10, 2}));
}

TEST(MoveSizeGeometry, GripsSitAroundTheObject)
{
    // The array needs room for eight places, indexed by the grip. The odd size shows the halving:
    // 201 / 2 is 100, less half a grip of 6 gives 197, while the right edge is 301 - 6.
    QPoint p[8];
    gripPlaces(QRect(100, 50, 201, 101), 6, p);
    EXPECT_EQ(p[int(Grip::A)], QPoint(100, 50));
    EXPECT_EQ(p[int(Grip::AB)], QPoint(100 + 100 - 3, 50));
    EXPECT_EQ(p[int(Grip::B)], QPoint(295, 50));
    EXPECT_EQ(p[int(Grip::BD)], QPoint(295, 50 + 50 - 3));
    EXPECT_EQ(p[int(Grip::D)], QPoint(295, 145));
    EXPECT_EQ(p[int(Grip::CD)], QPoint(197, 145));
    EXPECT_EQ(p[int(Grip::C)], QPoint(100, 145));
    EXPECT_EQ(p[int(Grip::CA)], QPoint(100, 97));
}

TEST(MoveSizeGeometry, RubberBandPicksByTopLeftOrBottomRightCornerEitherWay)
{
    // The same band is drawn in three directions, and its corners must be put in order before
    // anything is compared.
    const Frame down{50, 50, 250, 250};
    const Frame up{250, 250, 50, 50};
    const Frame sideways{250, 50, 50, 250};
    const struct { QRect object; bool picked; const char *why; } cases[] = {
        {QRect(100, 100, 50, 50), true, "wholly inside"},
        {QRect(200, 200, 100, 100), true, "top-left inside"},
        {QRect(0, 0, 100, 100), true, "bottom-right inside"},
        {QRect(0, 200, 100, 100), false, "only the top-right corner inside"},
        {QRect(200, 0, 100, 100), false, "only the bottom-left corner inside"},
        {QRect(50, 100, 10, 200), false, "on the band's edge is not strictly inside"},
        {QRect(0, 0, 500, 500), false, "covers the band with no corner in it"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(pickedByBand(c.object, down), c.picked) << c.why;
        EXPECT_EQ(pickedByBand(c.object, up), c.picked) << c.why;
        EXPECT_EQ(pickedByBand(c.object, sideways), c.picked) << c.why;
    }
}

TEST(MoveSizeGeometry, FitInsideKeepsProportionsWithinTheMargin)
{
    // The margin counts on both sides, leaving 790 × 590. Full width would need a height of 592.5,
    // so the height decides, and 590 / 0.75 rounds to 787.
    EXPECT_EQ(fitInside(300.0 / 400, {800, 600}, 5), QSize(787, 590));
    EXPECT_EQ(fitInside(200.0 / 400, {800, 600}, 5), QSize(790, 395));
    EXPECT_EQ(fitInside(0, {800, 600}, 5), QSize()) << "an unreadable picture has no proportions";
    EXPECT_EQ(fitInside(1, {0, 600}, 5), QSize());
}

// The move commands added their step to a stored place and wrapped round near either end.
TEST(MoveSizeShift, APlaceIsHeldInsideTheRangeOfInt)
{
    // A sum past either end stops at that end: `top - 5` plus 190 gives `top`. A step back from
    // the end is not held and gives its exact result.
    const int top = std::numeric_limits<int>::max();
    const int bottom = std::numeric_limits<int>::min();
    const struct
    {
        int value;
        qint64 by;
        int expected;
    } cases[] = {{100, 10, 110}, {100, -190, -90}, {top - 5, 190, top}, {bottom + 5, -190, bottom}, {top, -10, top - 10}};
    for (const auto &c : cases)
        EXPECT_EQ(quorelle::editor::movesize::shifted(c.value, c.by), c.expected) << c.value << " by " << c.by;
}
