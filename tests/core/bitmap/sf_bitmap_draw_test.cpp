/*
 * Checks how a bitmap's pixels reach another bitmap, a painter, an image or a pixmap, and how
 * FillRect changes the bitmap itself. Sources hold known values, often from makeNumbered, so that
 * a target pixel tells which source column and row it came from. The AlphaBlend and Transparent
 * flags of the source choose between blending, keying and plain copying, and a painter that
 * belongs to a bitmap takes the bitmap route instead of Qt's. Stretching uses one column map,
 * whose rounding is tested on its own.
 */
#include "bitmap_test_support.h"
#include "core/bitmap/sf_bitmap.h"
#include "core/bitmap/sf_bitmap_draw.h"
#include "support/status_check.h"

#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include <vector>

using namespace quorelle::core;
using namespace quorelle::test;

// The first and last target pixels map to the first and last source columns, so the factor is
// (srcW - 1) / (dstW - 1) and the product is truncated. For 3 -> 5 the factor is 0.5, giving 0,
// 0.5, 1, 1.5, 2 and so columns 0, 0, 1, 1, 2. A single target pixel has no such factor and takes
// the middle column.
TEST(StretchColumnMap, EndPixelsAlignedAndTruncated)
{
    struct Case { int srcW, dstW; std::vector<int> columns; };
    const Case cases[] = {
        {2, 3, {0, 0, 1}},        // factor 0.5: 0, 0.5, 1
        {2, 1, {0}},              // one pixel: (0 + 2 − 1) div 2
        {4, 3, {0, 1, 3}},        // factor 1.5 truncates 1.5 to 1
        {3, 5, {0, 0, 1, 1, 2}},
        {5, 2, {0, 4}},
    };
    for (const Case &c : cases) {
        TsfBitmap src, dst;
        makeNumbered(src, c.srcW, 1);
        ASSERT_TRUE(Succeeded(dst.SetSize(c.dstW, 1)));
        src.Draw(dst, TRect(0, 0, c.dstW, 1));
        for (int i = 0; i < c.dstW; ++i)
            EXPECT_EQ(columnOf(dst.GetPixel(i, 0)), c.columns[size_t(i)]) << c.srcW << "->" << c.dstW << " at " << i;
    }
}

TEST(StretchOpaque, RowsRepeatAndClipKeepsTheMapOfTheWholeRectangle)
{
    TsfBitmap src, dst;
    makeNumbered(src, 2, 2);
    ASSERT_TRUE(Succeeded(dst.SetSize(3, 3)));
    // This fill reads as column 17 and row 17, so a pixel the stretch failed to write cannot pass
    // for a source pixel.
    dst.Clear(0x11111111u);
    // The destination reaches past the target on the left and top; what lands is still
    // computed from the whole destination rectangle.
    src.Draw(dst, TRect(-1, -1, 3, 3));
    // 2 -> 4: factor 1/3, map 0, 0, 0, 1 for positions -1..2.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(columnOf(dst.GetPixel(x, y)), x == 2 ? 1 : 0);
            EXPECT_EQ(rowOf(dst.GetPixel(x, y)), y == 2 ? 1 : 0);
        }
}

TEST(DrawOntoBitmap, NegativePositionCopiesTheLowerRightPart)
{
    TsfBitmap src, dst;
    makeNumbered(src, 4, 4);
    ASSERT_TRUE(Succeeded(dst.SetSize(4, 4)));
    src.Draw(dst, -2, -2);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const TsfColor p = dst.GetPixel(x, y);
            // Source pixel (2, 2) lands on (0, 0), so only a 2 x 2 corner is covered; the rest
            // keeps the zero of a freshly sized bitmap.
            if (x < 2 && y < 2) {
                EXPECT_EQ(columnOf(p), x + 2);
                EXPECT_EQ(rowOf(p), y + 2);
            } else {
                EXPECT_EQ(p, 0u);
            }
        }
}

TEST(DrawOntoBitmap, SourceRectangleOutsideTheSourceDrawsNothing)
{
    TsfBitmap src, dst;
    makeNumbered(src, 4, 4);
    ASSERT_TRUE(Succeeded(dst.SetSize(8, 8)));
    // One rectangle ends past the right edge, one starts left of column 0 and one has no width. A
    // source rectangle that does not fit is refused whole, not clipped, in both the stretching and
    // the plain form.
    const TRect outside[] = {TRect(0, 0, 5, 4), TRect(-1, 0, 3, 3), TRect(1, 1, 1, 3)};
    for (const TRect &r : outside) {
        src.Draw(dst, TRect(0, 0, 8, 8), r);
        src.Draw(dst, 0, 0, r);
    }
    EXPECT_EQ(pixelsOf(dst), std::vector<TsfColor>(64, 0u));
}

// A painter that belongs to a bitmap is drawn on as that bitmap, shifted by the painter's
// origin (here the window of logical coordinates starts at (-5, -7)).
TEST(DrawOntoPainter, PainterOfAnotherBitmapBecomesAPixelCopyAtItsOrigin)
{
    TsfBitmap src, dst;
    makeNumbered(src, 2, 2);
    src.SetPixel(0, 0, 0x10203040u); // alpha would matter if this went through Qt
    ASSERT_TRUE(Succeeded(dst.SetSize(10, 10)));
    QPainter *dc = dst.DC();
    // The window is as large as the bitmap, so there is no scaling, only a shift: logical (1, 1)
    // becomes device pixel (1 + 5, 1 + 7) = (6, 8).
    dc->setWindow(-5, -7, 10, 10);
    src.Draw(dc, 1, 1);
    EXPECT_EQ(dst.GetPixel(6, 8), 0x10203040u);
    EXPECT_EQ(dst.GetPixel(7, 9), src.GetPixel(1, 1));
    EXPECT_EQ(dst.GetPixel(1, 1), 0u);

    // The window has to go back to (0, 0) first, or its shift would add to the translation.
    // Logical (0, 0) then lands on (2, 3).
    dc->setWindow(0, 0, 10, 10);
    dc->translate(2, 3);
    src.Draw(dc, TRect(0, 0, 1, 1), TRect(1, 0, 2, 1));
    EXPECT_EQ(dst.GetPixel(2, 3), src.GetPixel(1, 0));
}

TEST(DrawOntoPainter, ForeignImageGetsOpaqueBlendedOrKeyedPixels)
{
    TsfBitmap src;
    ASSERT_TRUE(Succeeded(src.SetSize(2, 1)));
    src.SetPixel(0, 0, 0x80FF0000u);
    src.SetPixel(1, 0, 0x007F007Fu);

    QImage image(4, 1, QImage::Format_ARGB32);
    image.fill(0xFF0000FFu);
    {
        // The inner block ends the painter before the image's pixels are read.
        QPainter p(&image);
        src.Draw(&p, 0, 0); // neither flag: alpha bytes are not looked at
        src.SetAlphaBlend(true);
        // The expected numbers follow (source * alpha + target * (255 - alpha)) / 256, rounded
        // down. For alpha 0x80, red is 255 * 128 / 256 = 127 (7F) and blue is 255 * 127 / 256 =
        // 126 (7E). A pixel with alpha 0 leaves the target as it was, without that rounding loss.
        src.Draw(&p, 2, 0);
    }
    EXPECT_EQ(image.pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(image.pixel(1, 0), 0xFF7F007Fu);
    EXPECT_EQ(image.pixel(2, 0), 0xFF7F007Eu); // the kit's own blend, as onto a bitmap
    EXPECT_EQ(image.pixel(3, 0), 0xFF0000FFu);

    image.fill(0xFF0000FFu);
    src.SetAlphaBlend(false);
    src.SetTransparent(true);
    {
        QPainter p(&image);
        src.Draw(&p, TRect(0, 0, 4, 1)); // stretched 2 -> 4: columns 0, 0, 0, 1
    }
    EXPECT_EQ(image.pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(image.pixel(1, 0), 0xFFFF0000u);
    EXPECT_EQ(image.pixel(2, 0), 0xFFFF0000u);
    EXPECT_EQ(image.pixel(3, 0), 0xFF0000FFu);
}

TEST(DrawOntoBitmap, FlagsChooseBlendKeyOrCopy)
{
    TsfBitmap src, dst;
    ASSERT_TRUE(Succeeded(src.SetSize(4, 1)));
    const TsfColor pixels[4] = {0x00123456u, 0xFF654321u, 0x807F007Fu, 0x80FF0000u};
    std::copy(pixels, pixels + 4, src.Bits());
    struct Case { bool alpha, transparent; TsfColor expected[4]; };
    // The third pixel shows the difference best: copied it keeps its alpha byte, blended it mixes
    // to 3F00BE, and keyed it vanishes, because the key colour is recognised whatever its alpha.
    // Keying also makes the surviving pixels opaque, so 0x00123456 becomes 0xFF123456.
    const Case cases[] = {
        {false, false, {0x00123456u, 0xFF654321u, 0x807F007Fu, 0x80FF0000u}},
        {true, false, {0xFF0000FFu, 0xFF654321u, 0xFF3F00BEu, 0xFF7F007Eu}},
        {true, true, {0xFF0000FFu, 0xFF654321u, 0xFF3F00BEu, 0xFF7F007Eu}}, // alpha wins
        {false, true, {0xFF123456u, 0xFF654321u, 0xFF0000FFu, 0xFFFF0000u}},
    };
    for (const Case &c : cases) {
        // From the second case on the size is already right and SetSize keeps the old pixels, so
        // it is Clear that resets the target.
        ASSERT_TRUE(Succeeded(dst.SetSize(4, 1)));
        dst.Clear(0xFF0000FFu);
        src.SetAlphaBlend(c.alpha);
        src.SetTransparent(c.transparent);
        src.Draw(dst, 0, 0);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(dst.GetPixel(i, 0), c.expected[i]) << "alpha " << c.alpha << " transparent " << c.transparent << " at " << i;
    }
}

TEST(FillRect, ClipsAndFillsExactlyOrBlendsByTheColoursAlpha)
{
    TsfBitmap b;
    ASSERT_TRUE(Succeeded(b.SetSize(4, 3)));
    b.Clear(0xFF0000FFu);
    // The rectangle is cut to columns 2..3 and rows 1..2. Without the blend flag the colour is
    // stored as given, alpha byte included.
    b.FillRect(TRect(2, 1, 9, 9), 0x12345678u);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(b.GetPixel(x, y), (x >= 2 && y >= 1) ? 0x12345678u : 0xFF0000FFu);

    b.Clear(0xFF0000FFu);
    // Right and bottom edges are exclusive, so a rectangle starting at x = 4 lies just outside a
    // bitmap four pixels wide.
    b.FillRect(TRect(4, 0, 8, 3), 0x12345678u);
    b.FillRect(TRect(-5, -5, -1, -1), 0x12345678u);
    b.SetAlphaBlend(true);
    // With blending on, a colour of alpha 0 must leave the pixels exactly as they are.
    b.FillRect(TRect(0, 0, 4, 3), 0x00FFFFFFu);
    EXPECT_EQ(pixelsOf(b), std::vector<TsfColor>(12, 0xFF0000FFu));
    b.FillRect(TRect(0, 0, 1, 1), 0x80FF0000u);
    EXPECT_EQ(b.GetPixel(0, 0), 0xFF7F007Eu);
}

TEST(AssignToImage, ThirtyTwoBitImageOfTheSameSizeDrawnByTheFlags)
{
    TsfBitmap b;
    ASSERT_TRUE(Succeeded(b.SetSize(3, 2)));
    b.Clear(0xFF102030u);
    b.SetPixel(2, 1, 0x80FF0000u);
    QImage image;
    b.AssignTo(image);
    ASSERT_EQ(image.size(), QSize(3, 2));
    EXPECT_EQ(image.format(), QImage::Format_ARGB32);
    EXPECT_EQ(image.pixel(0, 0), 0xFF102030u);
    // The alpha byte survives here, unlike drawing through a painter onto a foreign image, which
    // makes the pixel opaque.
    EXPECT_EQ(image.pixel(2, 1), 0x80FF0000u);

    b.SetAlphaBlend(true); // blended over a fresh, all-zero image
    b.AssignTo(image);
    EXPECT_EQ(image.pixel(2, 1), 0xFF7F0000u);
}

// These calls are accepted but paint nothing, and the text calls report a size of 0. The colours
// passed differ from the fill, so any pixel painted would show up.
TEST(InertPrimitives, ChangeNothing)
{
    TsfBitmap b;
    ASSERT_TRUE(Succeeded(b.SetSize(3, 3)));
    b.Clear(0xFF445566u);
    const TRect r(0, 0, 3, 3);
    b.MoveTo(1, 1);
    b.LineTo(2, 2, 0);
    b.DrawRect(r, 0);
    b.FillEllipse(r, 0);
    b.FillGradientRect(r, 0, 1, true);
    b.FillPolygon(QPolygon({QPoint(0, 0), QPoint(2, 0), QPoint(0, 2)}), 0);
    EXPECT_EQ(b.DrawText(QStringLiteral("x"), r, 0), 0);
    EXPECT_EQ(b.TextWidth(QStringLiteral("wide"), 0), 0);
    EXPECT_EQ(pixelsOf(b), std::vector<TsfColor>(9, 0xFF445566u));
}

// A device that cannot be read back (a pixmap) still shows key pixels as holes and every
// other pixel opaque.
TEST(DrawOntoPainter, TransparentOntoAPixmapKeysOutTheKeyColour)
{
    TsfBitmap src;
    ASSERT_TRUE(Succeeded(src.SetSize(2, 1)));
    src.SetPixel(0, 0, 0x10FF0000u);
    src.SetPixel(1, 0, 0xFF7F007Fu);
    src.SetTransparent(true);
    QPixmap pixmap(2, 1);
    pixmap.fill(Qt::blue);
    {
        QPainter p(&pixmap);
        src.Draw(&p, 0, 0);
    }
    const QImage image = pixmap.toImage();
    // The source alpha of 0x10 plays no part: without blending, a pixel that is not the key is
    // shown at full strength.
    EXPECT_EQ(image.pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(image.pixel(1, 0), 0xFF0000FFu);
}

// With a source this wide the single-precision factor rounds up past the last column;
// the map must still stay inside the source.
TEST(StretchColumnMap, VeryWideSourceNeverMapsPastItsLastColumn)
{
    // The true factor for two target pixels is 16777219, but floats this large are 2 apart and the
    // tie goes to 16777220. Unclamped, target pixel 1 would read one pixel past the row.
    const int width = 16777220; // width - 1 rounds up to 16777220 as a float
    TsfBitmap src, dst;
    ASSERT_TRUE(src.SetSize(width, 1));
    src.SetPixel(width - 1, 0, 0xFF00BEEFu);
    ASSERT_TRUE(Succeeded(dst.SetSize(2, 1)));
    src.Draw(dst, TRect(0, 0, 2, 1));
    EXPECT_EQ(dst.GetPixel(1, 0), 0xFF00BEEFu);
}
