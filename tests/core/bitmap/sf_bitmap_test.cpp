/*
 * Checks the pixel store behind a bitmap: how its size changes, how coordinates map to memory, and
 * what happens at the edges and after a failed allocation. Pixels can be reached through the
 * buffer, through coordinates, as an image and through a painter, and the tests compare these
 * views because they share the same memory. The painter is also a key for finding its bitmap, so
 * that link has to follow resizing and destruction.
 */
#include "bitmap_test_support.h"
#include "core/bitmap/sf_bitmap.h"
#include "support/status_check.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <vector>

using namespace quorelle::core;
using namespace quorelle::test;

namespace {
// Gives each pixel its own opaque value, its index in the buffer, so that moved or lost pixels are
// noticed.
void fillCounting(TsfBitmap &b)
{
    for (int i = 0; i < b.Width() * b.Height(); ++i)
        b.Bits()[i] = 0xFF000000u + TsfColor(i);
}
} // namespace

TEST(TsfBitmap, SetSizeTakesAbsoluteValuesAndIgnoresZero)
{
    struct Case { int w, h, expectW, expectH; };
    // A zero in either direction leaves the 3 x 3 bitmap alone but still counts as success; a
    // negative value only loses its sign.
    const Case cases[] = {{-10, 5, 10, 5}, {0, 5, 3, 3}, {10, 0, 3, 3}, {3, -3, 3, 3}};
    for (const Case &c : cases) {
        TsfBitmap b;
        ASSERT_TRUE(b.SetSize(3, 3));
        b.Clear(0xFF123456u);
        EXPECT_TRUE(b.SetSize(c.w, c.h));
        EXPECT_EQ(b.Width(), c.expectW) << c.w << "x" << c.h;
        EXPECT_EQ(b.Height(), c.expectH) << c.w << "x" << c.h;
    }
}

TEST(TsfBitmap, SameSizeKeepsPixelsNewSizeStartsTransparentBlack)
{
    TsfBitmap b;
    ASSERT_TRUE(Succeeded(b.SetSize(4, 3)));
    fillCounting(b);
    const auto before = pixelsOf(b);
    // After the sign is dropped this is the size the bitmap already has, so the pixels must not be
    // allocated anew.
    EXPECT_TRUE(Succeeded(b.SetSize(4, -3)));
    EXPECT_EQ(pixelsOf(b), before);
    EXPECT_TRUE(Succeeded(b.SetSize(5, 3)));
    EXPECT_EQ(pixelsOf(b), std::vector<TsfColor>(15, 0u));
}

// A failed allocation must not leave sizes that describe pixels which are gone.
TEST(TsfBitmap, FailedSetSizeLeavesAnEmptyZeroSizedBitmap)
{
    // 100000 x 100000 pixels need 40,000,000,000 bytes, INT_MIN has no positive counterpart in an
    // int, and INT_MAX x 2 overflows a 32-bit count.
    const QSize tooLarge[] = {{100000, 100000}, {INT_MIN, INT_MIN}, {INT_MAX, 2}};
    for (const QSize &size : tooLarge) {
        TsfBitmap b;
        ASSERT_TRUE(Succeeded(b.SetSize(4, 4)));
        const Status s = b.SetSize(size.width(), size.height());
        EXPECT_FALSE(s.ok());
        EXPECT_EQ(s.message(), QStringLiteral("Can't allocate the DIB handle"));
        EXPECT_TRUE(b.Empty());
        EXPECT_EQ(b.Width(), 0);
        EXPECT_EQ(b.Height(), 0);
        b.Clear(0xFFFFFFFFu); // must not write anywhere
        b.SetAlpha(7);
        b.FillRect(TRect(0, 0, 4, 4), 1);
        EXPECT_EQ(b.GetPixel(0, 0), 0u);
        // The failure is not lasting: the same bitmap can be sized again.
        EXPECT_TRUE(b.SetSize(4, 4));
        EXPECT_EQ(b.Width(), 4);
    }
}

TEST(TsfBitmap, RowsAreTopDownForPixelsAndPainter)
{
    TsfBitmap b;
    ASSERT_TRUE(Succeeded(b.SetSize(2, 2)));
    b.SetPixel(1, 1, 0xFF112233u);
    // Rows follow each other without gaps, so pixel (1, 1) of a bitmap 2 wide is at 1 * 2 + 1 = 3.
    EXPECT_EQ(b.Bits()[3], 0xFF112233u);
    EXPECT_EQ(b.PixelPtr(1, 1), b.Bits() + 3);
    EXPECT_EQ(b.ScanLine(1), b.Bits() + 2);
    EXPECT_EQ(b.Image().pixel(1, 1), 0xFF112233u);
    // What the painter paints at (0, 1) is the third pixel of the buffer.
    b.DC()->fillRect(QRect(0, 1, 1, 1), QColor(0x44, 0x55, 0x66));
    EXPECT_EQ(b.Bits()[2], 0xFF445566u);
}

TEST(TsfBitmap, PixelsOutsideReadZeroAndIgnoreWrites)
{
    TsfBitmap b;
    ASSERT_TRUE(Succeeded(b.SetSize(3, 2)));
    b.Clear(0xFFABCDEFu);
    const auto before = pixelsOf(b);
    // Each side is passed by one. Without a check on x, (3, 0) would quietly hit the first pixel
    // of the next row.
    const QPoint outside[] = {{3, 0}, {-1, 0}, {0, 2}, {0, -1}};
    for (const QPoint &p : outside) {
        EXPECT_EQ(b.Pixels(p.x(), p.y()), 0u);
        b.SetPixel(p.x(), p.y(), 1);
    }
    EXPECT_EQ(pixelsOf(b), before);
    TsfBitmap empty;
    EXPECT_EQ(empty.GetPixel(0, 0), 0u);
}

TEST(TsfBitmap, ClearAndSetAlpha)
{
    TsfBitmap b;
    ASSERT_TRUE(Succeeded(b.SetSize(5, 4)));
    b.Clear(0x80FF0000u);
    EXPECT_EQ(pixelsOf(b), std::vector<TsfColor>(20, 0x80FF0000u));
    b.SetAlpha(0x11);
    EXPECT_EQ(pixelsOf(b), std::vector<TsfColor>(20, 0x11FF0000u));
    // Clipped to the bitmap: only columns 3..4 of rows 2..3 change.
    b.SetAlpha(0xFF, TRect(3, 2, 9, 9));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(b.GetPixel(x, y) >> 24, (x >= 3 && y >= 2) ? 0xFFu : 0x11u) << x << "," << y;
    b.SetAlpha(0x22, TRect(1, 1, 1, 3)); // zero width
    EXPECT_EQ(b.GetPixel(1, 1) >> 24, 0x11u);
}

TEST(TsfBitmap, ColourConversions)
{
    EXPECT_EQ(ColorToSfColor(0x0000FF, 255), 0xFFFF0000u);
    // Windows numbers have red lowest, so 0x332211 is red 11, green 22 and blue 33; bitmap colours
    // have blue lowest.
    EXPECT_EQ(ColorToSfColor(0x332211, 0x40), 0x40112233u);
    EXPECT_EQ(RGBToSfColor(0x00FF8001u), 0xFF0180FFu);
    // System colours come from the palette, with the given alpha.
    EXPECT_EQ(ColorToSfColor(qint32(0x8000000F), 0x12) >> 24, 0x12u);
}

TEST(TsfBitmap, AssignCopiesSizePixelsNameAndFlags)
{
    TsfBitmap source;
    ASSERT_TRUE(Succeeded(source.SetSize(3, 2)));
    fillCounting(source);
    source.SetName(QStringLiteral("frame"));
    source.SetAlphaBlend(true);
    source.SetTransparent(true);

    TsfBitmap copy;
    copy.Assign(source);
    EXPECT_EQ(copy.Width(), 3);
    EXPECT_EQ(copy.Height(), 2);
    EXPECT_EQ(pixelsOf(copy), pixelsOf(source));
    EXPECT_EQ(copy.Name(), QStringLiteral("frame"));
    EXPECT_TRUE(copy.AlphaBlend());
    EXPECT_TRUE(copy.Transparent());

    // Assigning a bitmap to itself must not free the pixels before they are copied.
    copy.Assign(copy);
    EXPECT_EQ(pixelsOf(copy), pixelsOf(source));

    TsfBitmap empty;
    // An empty source is ignored and does not empty the target.
    copy.Assign(empty);
    EXPECT_EQ(copy.Width(), 3);
    EXPECT_EQ(pixelsOf(copy), pixelsOf(source));
}

TEST(TsfBitmap, DestroyedOrResizedBitmapLeavesTheListByPainter)
{
    auto b = std::make_unique<TsfBitmap>();
    ASSERT_TRUE(Succeeded(b->SetSize(2, 2)));
    QPainter *dc = b->DC();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(FindBitmapByDC(dc), b.get());
    b.reset();
    // After the reset the old pointer serves only as an address to look up and must not be used as
    // a painter.
    EXPECT_EQ(FindBitmapByDC(dc), nullptr);

    TsfBitmap empty;
    EXPECT_EQ(empty.DC(), nullptr);
}

TEST(TsfBitmap, PainterTakenBeforeAResizePaintsIntoTheNewPixels)
{
    TsfBitmap b;
    ASSERT_TRUE(Succeeded(b.SetSize(2, 2)));
    QPainter *canvas = b.Canvas();
    canvas->translate(1, 1); // state of the old pixels does not carry over
    EXPECT_TRUE(Succeeded(b.SetSize(6, 5)));
    EXPECT_EQ(FindBitmapByDC(canvas), &b);
    // If the translation by (1, 1) had carried over, this would paint at (6, 5), outside the 6 x 5
    // bitmap, and the pixel would stay 0.
    canvas->fillRect(QRect(5, 4, 1, 1), Qt::red);
    EXPECT_EQ(b.GetPixel(5, 4), 0xFFFF0000u);
}
