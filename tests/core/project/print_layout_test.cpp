// Where a page picture and its objects land on a landscape sheet.

#include "core/project/print_layout.h"

#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPageSize>

#include <cmath>
#include <limits>

using namespace quorelle::core;

// 26 cm at 300 dpi is 300 × 26 / 2.54 = 3070.9, so 3071 pixels. Half of the remaining 437 gives
// the left edge 219. The top margin is a third of an inch, 100 pixels, and the height 3071 × 768 /
// 1024 is 2303. The factors sx and sy turn client pixels into paper pixels.
TEST(PagePrintLayout, A4LandscapeAt300DpiCentresA26CentimetrePicture)
{
    const PrintPageLayout layout = PagePrintLayout(3508, 2480, 300, 300, QSize(1024, 768), QSize(1024, 768));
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
    const PrintPageLayout scaled = PagePrintLayout(3508, 2480, 300, 300, QSize(2048, 1536), QSize(1024, 768));
    const PrintPageLayout plain = PagePrintLayout(3508, 2480, 300, 300, QSize(1024, 768), QSize(1024, 768));
    EXPECT_EQ(scaled.rect(), plain.rect());
    // Objects are placed in client pixels, so the factor must not change with the picture's size.
    // Taken from the picture of 2048 pixels it would be half as large.
    EXPECT_DOUBLE_EQ(scaled.sx, plain.sx);
    // A wide page is less high on paper; different resolutions across and down are kept apart.
    const PrintPageLayout wide = PagePrintLayout(7016, 2480, 600, 300, QSize(1920, 1080), QSize(1920, 1080));
    // Across, 26 cm at 600 dpi is 6142 pixels. Down, 26 × 1080 / 1920 = 14.625 cm at 300 dpi is
    // 1727. The top margin follows the vertical resolution; the horizontal one would give 200.
    EXPECT_EQ(wide.right - wide.left, 6142);
    EXPECT_EQ(wide.bottom - wide.top, 1727);
    EXPECT_EQ(wide.top, 100);
}

TEST(PagePrintLayout, EveryNewProjectPageSizeStaysOnTheSheet)
{
    // The page sizes the new-project dialog offers, and the 5:4 of many screens.
    const QSize pages[] = {{640, 480},   {800, 600},   {1024, 768}, {1400, 1050}, {1600, 1200},
                           {1680, 1050}, {1440, 900},  {1280, 800}, {1360, 768},  {1280, 720},
                           {1280, 768},  {1280, 1024}};
    const struct
    {
        const char *sheet;
        QPageSize::PageSizeId id;
        QMarginsF margins; // millimetres
    } sheets[] = {{"A4", QPageSize::A4, {0, 0, 0, 0}},
                  {"A4 with margins", QPageSize::A4, {6.35, 6.35, 6.35, 6.35}},
                  {"Letter", QPageSize::Letter, {0, 0, 0, 0}},
                  {"Letter with margins", QPageSize::Letter, {6.35, 6.35, 6.35, 6.35}}};
    for (const int dpi : {300, 600}) {
        for (const auto &sheet : sheets) {
            const QPageLayout pageLayout(QPageSize(sheet.id), QPageLayout::Landscape, sheet.margins,
                                         QPageLayout::Millimeter);
            // The printable area in pixels, with the margins taken off, is what the layout is
            // given as its sheet.
            const QRect printable = pageLayout.paintRectPixels(dpi);
            const double cm26 = dpi * 26.0 / 2.54;
            for (const QSize &page : pages) {
                const PrintPageLayout layout =
                    PagePrintLayout(printable.width(), printable.height(), dpi, dpi, page, page);
                const QString where = QStringLiteral("%1 at %2 dpi, %3x%4")
                                          .arg(QLatin1String(sheet.sheet))
                                          .arg(dpi)
                                          .arg(page.width())
                                          .arg(page.height());
                // An ASSERT, because the checks below divide by the width, which has no use in an
                // empty layout.
                ASSERT_FALSE(layout.isEmpty()) << where.toStdString();
                EXPECT_GE(layout.left, 0) << where.toStdString();
                EXPECT_LE(layout.right, printable.width()) << where.toStdString();
                EXPECT_LE(layout.bottom, printable.height()) << where.toStdString();
                EXPECT_EQ(layout.top, dpi / 3) << where.toStdString();
                const double width = layout.right - layout.left;
                const double height = layout.bottom - layout.top;
                // The edges are whole pixels, so the ratio may be off by a pixel or two of the
                // width.
                EXPECT_NEAR(height / width, double(page.height()) / page.width(), 2.0 / width) << where.toStdString();
                // 26 cm wide whenever 26 cm fits; otherwise the sheet's height is used up.
                const bool fits = cm26 <= printable.width()
                                  && dpi / 3 + cm26 * page.height() / page.width() <= printable.height();
                if (fits)
                    EXPECT_EQ(width, qRound(cm26)) << where.toStdString();
                else
                    EXPECT_NEAR(layout.bottom, printable.height(), 1) << where.toStdString();
                // Left and right margins match: the picture stays centred.
                EXPECT_LE(std::abs((printable.width() - layout.right) - layout.left), 1) << where.toStdString();
            }
        }
    }
    // On A4 at 300 dpi a 1280x1024 page used to end 1.36 cm below the printable area.
    const PrintPageLayout high = PagePrintLayout(3508, 2480, 300, 300, QSize(1280, 1024), QSize(1280, 1024));
    EXPECT_EQ(high.bottom, 2480);
    EXPECT_EQ(high.top, 100);
    // The 2380 pixels below the top margin now set the width: 2380 × 1280 / 1024 = 2975 instead of
    // 3071.
    EXPECT_EQ(high.right - high.left, 2975);
}

TEST(PagePrintLayout, NothingCanBePrintedWithoutSizes)
{
    // Each row spoils one input, with a zero or a negative number. In the last the sheet is
    // exactly as high as the top margin of 300 / 3 = 100, which leaves no height for the picture.
    const struct
    {
        int width, height, dpiX, dpiY;
        QSize picture, client;
    } cases[] = {
        {0, 2480, 300, 300, {1024, 768}, {1024, 768}},   {3508, 0, 300, 300, {1024, 768}, {1024, 768}},
        {3508, 2480, 0, 300, {1024, 768}, {1024, 768}},  {3508, 2480, 300, -1, {1024, 768}, {1024, 768}},
        {3508, 2480, 300, 300, {0, 768}, {1024, 768}},   {3508, 2480, 300, 300, {1024, 768}, {1024, 0}},
        {3508, 100, 300, 300, {1024, 768}, {1024, 768}}, // no room below the top margin
    };
    for (const auto &c : cases)
        EXPECT_TRUE(PagePrintLayout(c.width, c.height, c.dpiX, c.dpiY, c.picture, c.client).isEmpty());
}

// The left edge is 219 + 100 × 2.999 = 518.9, so 519, and the right edge 219 + 300 × 2.999 =
// 1118.7, so 1119.
TEST(ObjectPrintRect, EachEdgeIsScaledAndRoundedOnItsOwn)
{
    const PrintPageLayout layout = PagePrintLayout(3508, 2480, 300, 300, QSize(1024, 768), QSize(1024, 768));
    const QRect r = ObjectPrintRect(layout, 100, 50, 200, 100);
    EXPECT_EQ(r.left(), 519);
    EXPECT_EQ(r.top(), 250);
    // Left plus width is used because QRect::right() lies one pixel less.
    EXPECT_EQ(r.left() + r.width(), 1119);
    EXPECT_EQ(r.top() + r.height(), 550);
    // Two objects side by side meet on paper too.
    const QRect next = ObjectPrintRect(layout, 300, 50, 37, 100);
    // Both objects work out this edge from the same coordinate, 300, so rounding can leave neither
    // a gap nor an overlap.
    EXPECT_EQ(next.left(), r.left() + r.width());
}

TEST(ObjectPrintRect, StoredNonsenseGivesNoRectangleOrOneThatCannotOverflow)
{
    const PrintPageLayout layout = PagePrintLayout(3508, 2480, 300, 300, QSize(1024, 768), QSize(1024, 768));
    const qint64 big = std::numeric_limits<int>::max();
    EXPECT_TRUE(ObjectPrintRect(layout, 100, 100, 0, 50).isEmpty());
    EXPECT_TRUE(ObjectPrintRect(layout, 100, 100, 50, -5).isEmpty());
    EXPECT_TRUE(ObjectPrintRect(PrintPageLayout{}, 100, 100, 50, 50).isEmpty());
    // A million client pixels become about three million on paper, which still fits an int, so the
    // rectangle is kept.
    const QRect huge = ObjectPrintRect(layout, 0, 0, 1000000, 1000000);
    EXPECT_EQ(huge.left(), 219);
    EXPECT_GT(huge.width(), 0);
    // Here x plus width is 4294967294, more than an int holds, so the sum has to be made in a
    // wider type and brought into range. A width that wrapped round would show as negative.
    const QRect far = ObjectPrintRect(layout, big, -big, big, big);
    EXPECT_GE(far.width(), 0);
    EXPECT_GE(far.height(), 0);
}
