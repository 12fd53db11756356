/*
 * Checks the arithmetic that turns a control's rectangle in a window into screen bounds for gaze.
 * The position adds up the window origin, frame, caption, panel offsets and control, and is then
 * scaled. Further tests cover the summing of nested panel offsets and the check that a region has
 * an area.
 */
#include "core/access/gaze/gaze_region_rect.h"

#include <gtest/gtest.h>

#include <limits>

using namespace quorelle::core::gaze;

namespace {

// A framed window at (100, 50), 816 x 639, whose client area is 800 x 600: the frame is
// 8 pixels wide and the caption 31 high.
const GazeWindowGeometry kFramedWindow{QRect(100, 50, 816, 639), QSize(800, 600)};

bool sameBounds(const RegionBounds &a, const RegionBounds &b)
{
    return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

} // namespace

TEST(GazeRegionRect, PlacesTheControlOnTheScreenThroughFrameCaptionPanelsAndScale)
{
    const struct
    {
        const char *what;
        GazeWindowGeometry window;
        QRect control;
        QPoint parentOffset;
        // Zero and not-a-number both fall back to 1. The second needs its own case because it
        // fails every ordered comparison, so a check for scale <= 0 would let it through.
        double scale;
        // In the first case left is 100 + 8 + 10 = 118 and top is 50 + 31 + 20 = 101. Position and
        // size are rounded apart: at 1.25 the top 126.25 gives 126 and the height 51.25 gives 51,
        // so the bottom is 177, although 142 x 1.25 is 177.5.
        RegionBounds expected;
    } cases[] = {
        {"a control on the window", kFramedWindow, QRect(10, 20, 100, 40), QPoint(), 1.0, {118, 101, 218, 141}},
        {"scale 2 doubles every number", kFramedWindow, QRect(10, 20, 100, 40), QPoint(), 2.0, {236, 202, 436, 282}},
        {"a control on a panel at (30, 40)", kFramedWindow, QRect(10, 20, 100, 40), QPoint(30, 40), 1.0,
         {148, 141, 248, 181}},
        {"scale 1.25 rounds each number", kFramedWindow, QRect(10, 20, 101, 41), QPoint(), 1.25, {148, 126, 274, 177}},
        // An odd frame difference halves toward zero: B = 3, the caption 17 - 3.
        {"an odd frame", {QRect(0, 0, 807, 617), QSize(800, 600)}, QRect(0, 0, 10, 10), QPoint(), 1.0, {3, 14, 13, 24}},
        {"a frameless window", {QRect(5, 6, 800, 600), QSize(800, 600)}, QRect(1, 2, 3, 4), QPoint(), 1.0, {6, 8, 9, 12}},
        {"an unknown scale counts as 1", kFramedWindow, QRect(10, 20, 100, 40), QPoint(), 0.0, {118, 101, 218, 141}},
        {"a scale that is not a number counts as 1", kFramedWindow, QRect(10, 20, 100, 40), QPoint(),
         std::numeric_limits<double>::quiet_NaN(), {118, 101, 218, 141}},
        {"a window partly off the screen", {QRect(-300, -200, 816, 639), QSize(800, 600)}, QRect(10, 20, 100, 40),
         QPoint(), 1.0, {-282, -149, -182, -109}},
    };
    for (const auto &c : cases) {
        const RegionBounds got = GazeRegionRect(c.window, c.control, c.parentOffset, c.scale);
        EXPECT_TRUE(sameBounds(got, c.expected))
            << c.what << ": " << got.Left << "," << got.Top << "," << got.Right << "," << got.Bottom;
    }
}

TEST(GazeRegionRect, TheKeyboardsColourButtonsCountBothPanelsBetweenThemAndTheWindow)
{
    // A colour button at (5, 6) in its colour panel at (200, 10), which lies in the keyboard
    // panel at (0, 400).
    const QPoint offset = GazeParentOffset({QPoint(200, 10), QPoint(0, 400)});
    // Offsets are summed per axis: 200 + 0 and 10 + 400. An empty list, for a control directly on
    // the window, gives (0, 0).
    EXPECT_EQ(offset, QPoint(200, 410));
    const RegionBounds got = GazeRegionRect(kFramedWindow, QRect(5, 6, 50, 50), offset, 1.0);
    EXPECT_TRUE(sameBounds(got, {100 + 8 + 200 + 5, 50 + 31 + 410 + 6, 313 + 50, 497 + 50}));
    EXPECT_EQ(GazeParentOffset({}), QPoint());
}

TEST(GazeRegionRect, ARegionWithoutWidthOrHeightCannotBeLookedAt)
{
    const struct
    {
        QRect control;
        // Both sides must be above zero. One pixel by one is enough, while a width of -5 puts the
        // right edge left of the left one.
        bool hasArea;
    } cases[] = {{QRect(0, 0, 1, 1), true}, {QRect(0, 0, 0, 40), false}, {QRect(0, 0, 40, 0), false},
                 {QRect(10, 10, -5, 20), false}};
    for (const auto &c : cases) {
        EXPECT_EQ(GazeRegionHasArea(GazeRegionRect(kFramedWindow, c.control, QPoint(), 1.0)), c.hasArea)
            << c.control.width() << "x" << c.control.height();
    }
}
