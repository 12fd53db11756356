// Where a page picture and its objects land on a landscape sheet.

#include "core/print_layout.h"

#include <gtest/gtest.h>

#include <limits>

using namespace quorelle::core;

// 26 cm at 300 dpi is 26 / 2.54 x 300 = 3070.9, so 3071 dots. The rest of the sheet's 3508 is
// halved to a left edge of 219, and 219 + 3071 gives the right edge. The height follows the
// picture's 4:3: 2303 dots below a top of 100. The scales divide these rounded dots by the
// client's pixels.
TEST(PagePrintLayout, A4LandscapeAt300DpiCentresA26CentimetrePicture)
{
    const PrintPageLayout layout = PagePrintLayout(3508, 300, 300, QSize(1024, 768), QSize(1024, 768));
    EXPECT_EQ(layout.left, 219);
    EXPECT_EQ(layout.top, 100);
    EXPECT_EQ(layout.right, 3290);
    EXPECT_EQ(layout.bottom, 2403);
    EXPECT_DOUBLE_EQ(layout.sx, 3071.0 / 1024);
    EXPECT_DOUBLE_EQ(layout.sy, 2303.0 / 768);
}

TEST(PagePrintLayout, TheAspectComesFromThePictureAndTheScaleFromTheClientArea)
{
    // A screen that scales by 2 gives a picture of twice the client's pixels.
    const PrintPageLayout scaled = PagePrintLayout(3508, 300, 300, QSize(2048, 1536), QSize(1024, 768));
    const PrintPageLayout plain = PagePrintLayout(3508, 300, 300, QSize(1024, 768), QSize(1024, 768));
    EXPECT_EQ(scaled.rect(), plain.rect());
    EXPECT_DOUBLE_EQ(scaled.sx, plain.sx);
    // A wide page is less high on paper; different resolutions across and down are kept apart.
    const PrintPageLayout wide = PagePrintLayout(4961, 600, 300, QSize(1920, 1080), QSize(1920, 1080));
    // 26 cm at 600 dpi is 6142 dots, more than the 4961 given as the sheet's width: the picture is
    // not shrunk to fit. Its height is 26 x 1080 / 1920 = 14.625 cm, which at 300 dpi is 1727.
    EXPECT_EQ(wide.right - wide.left, 6142);
    EXPECT_EQ(wide.bottom - wide.top, 1727);
    EXPECT_EQ(wide.top, 100);
}

// Each case spoils one value and leaves the others good, so each needs its own check before
// anything is divided by it.
TEST(PagePrintLayout, NothingCanBePrintedWithoutSizes)
{
    const struct
    {
        int width, dpiX, dpiY;
        QSize picture, client;
    } cases[] = {
        {0, 300, 300, {1024, 768}, {1024, 768}},  {3508, 0, 300, {1024, 768}, {1024, 768}},
        {3508, 300, -1, {1024, 768}, {1024, 768}}, {3508, 300, 300, {0, 768}, {1024, 768}},
        {3508, 300, 300, {1024, 768}, {1024, 0}},
    };
    for (const auto &c : cases)
        EXPECT_TRUE(PagePrintLayout(c.width, c.dpiX, c.dpiY, c.picture, c.client).isEmpty());
}

TEST(ObjectPrintRect, EachEdgeIsScaledAndRoundedOnItsOwn)
{
    const PrintPageLayout layout = PagePrintLayout(3508, 300, 300, QSize(1024, 768), QSize(1024, 768));
    const QRect r = ObjectPrintRect(layout, 100, 50, 200, 100);
    // 219 + 100 x 2.999 = 518.9, so 519; the right edge is 219 + 300 x 2.999 = 1118.7, so 1119.
    EXPECT_EQ(r.left(), 519);
    EXPECT_EQ(r.top(), 250);
    // Left plus width is used because QRect::right() is one less than that.
    EXPECT_EQ(r.left() + r.width(), 1119);
    EXPECT_EQ(r.top() + r.height(), 550);
    // Two objects side by side meet on paper too.
    const QRect next = ObjectPrintRect(layout, 300, 50, 37, 100);
    // Both objects round the same edge, 300, so they meet. Rounding a width instead could leave a
    // gap or an overlap of one dot.
    EXPECT_EQ(next.left(), r.left() + r.width());
}

TEST(ObjectPrintRect, StoredNonsenseGivesNoRectangleOrOneThatCannotOverflow)
{
    const PrintPageLayout layout = PagePrintLayout(3508, 300, 300, QSize(1024, 768), QSize(1024, 768));
    const qint64 big = std::numeric_limits<int>::max();
    EXPECT_TRUE(ObjectPrintRect(layout, 100, 100, 0, 50).isEmpty());
    EXPECT_TRUE(ObjectPrintRect(layout, 100, 100, 50, -5).isEmpty());
    EXPECT_TRUE(ObjectPrintRect(PrintPageLayout{}, 100, 100, 50, 50).isEmpty());
    const QRect huge = ObjectPrintRect(layout, 0, 0, 1000000, 1000000);
    EXPECT_EQ(huge.left(), 219);
    EXPECT_GT(huge.width(), 0);
    // The highest int times 2.999 is about 6.4 thousand million, far outside a QRect's int
    // coordinates. The edges must be worked out in a wider type and limited; a width of 0 is
    // accepted here, a negative one is not.
    const QRect far = ObjectPrintRect(layout, big, -big, big, big);
    EXPECT_GE(far.width(), 0);
    EXPECT_GE(far.height(), 0);
}
