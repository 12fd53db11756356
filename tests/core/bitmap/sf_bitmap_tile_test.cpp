/*
 * Checks the pixels that tiling, stretching, merging and colour changes leave in a bitmap, a
 * painter's device or a raw buffer. Where position matters, the source comes from makeNumbered, so
 * a wrong pixel tells which column and row it was taken from. Targets start as zeros, and pixels
 * outside the drawn area must still be 0 afterwards, which shows that a routine kept to its edges.
 * Rectangles are left, top, right, bottom, with the right column and bottom row already outside.
 */
#include "bitmap_test_support.h"
#include "core/bitmap/sf_bitmap.h"
#include "core/bitmap/sf_bitmap_draw.h"
#include "core/bitmap/sf_colour.h"
#include "support/status_check.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <vector>

using namespace quorelle::core;
using namespace quorelle::test;

// Cut tiles show the top-left part of the source: every pixel of the area is the source
// pixel at (x mod 10, y mod 10).
TEST(Tile, RepeatsTheSourceAndCutsTheLastColumnAndRow)
{
    TsfBitmap src, dst;
    makeNumbered(src, 10, 10);
    ASSERT_TRUE(Succeeded(dst.SetSize(30, 20)));
    // The area takes two whole tiles and 5 columns across, one whole tile and 5 rows down, so (24,
    // 14) is source pixel (4, 4) while (25, 0) stays 0.
    src.Tile(dst, TRect(0, 0, 25, 15), TRect(0, 0, 10, 10));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) {
            const TsfColor expected = (x < 25 && y < 15) ? src.GetPixel(x % 10, y % 10) : 0u;
            ASSERT_EQ(dst.GetPixel(x, y), expected) << x << "," << y;
        }
}

TEST(Tile, PartOfTheSourceFromAnOffsetArea)
{
    TsfBitmap src, dst;
    makeNumbered(src, 6, 6);
    ASSERT_TRUE(Succeeded(dst.SetSize(12, 12)));
    // The pattern starts at the corner of the area, not at the target's origin: (2, 3) gets source
    // (1, 2), and so does (8, 7), since 6 % 3 and 4 % 2 are both 0.
    src.Tile(dst, TRect(2, 3, 9, 8), TRect(1, 2, 4, 4)); // 3 x 2 tiles
    for (int y = 3; y < 8; ++y)
        for (int x = 2; x < 9; ++x)
            ASSERT_EQ(dst.GetPixel(x, y), src.GetPixel(1 + (x - 2) % 3, 2 + (y - 3) % 2)) << x << "," << y;
    EXPECT_EQ(dst.GetPixel(9, 3), 0u);
}

TEST(TileClip, DrawsWholeTilesThatMeetTheClip)
{
    TsfBitmap src, dst;
    makeNumbered(src, 10, 10);
    ASSERT_TRUE(Succeeded(dst.SetSize(25, 15)));
    // The clip selects tiles but does not cut them: its single pixel touches the first tile, and
    // that tile still arrives with all its 10 x 10 pixels.
    src.TileClip(dst, TRect(0, 0, 25, 15), TRect(0, 0, 1, 1), TRect(0, 0, 10, 10));
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 25; ++x)
            ASSERT_EQ(dst.GetPixel(x, y), (x < 10 && y < 10) ? src.GetPixel(x, y) : 0u) << x << "," << y;

    TsfBitmap all;
    ASSERT_TRUE(Succeeded(all.SetSize(25, 15)));
    src.TileClip(all, TRect(0, 0, 25, 15), TRect(), TRect(0, 0, 10, 10)); // empty clip: every tile
    // The far corner lies in the third tile across and the second down: 24 - 20 = 4 and 14 - 10 =
    // 4.
    EXPECT_EQ(all.GetPixel(24, 14), src.GetPixel(4, 4));
}

TEST(Tile, OntoAPainterOfABitmapAndOntoAForeignImage)
{
    TsfBitmap src, dst;
    makeNumbered(src, 2, 2);
    ASSERT_TRUE(Succeeded(dst.SetSize(8, 8)));
    QPainter *dc = dst.DC();
    dc->translate(3, 1);
    // The area is in the painter's coordinates, so the translation puts its corner at (3, 1).
    // Target (5, 3) is area pixel (2, 2), where the 2 x 2 pattern starts again, and (6, 1) is just
    // past the area.
    src.Tile(dc, TRect(0, 0, 3, 3), TRect(0, 0, 2, 2));
    EXPECT_EQ(dst.GetPixel(3, 1), src.GetPixel(0, 0));
    EXPECT_EQ(dst.GetPixel(5, 3), src.GetPixel(0, 0));
    EXPECT_EQ(dst.GetPixel(4, 2), src.GetPixel(1, 1));
    EXPECT_EQ(dst.GetPixel(6, 1), 0u);

    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(0);
    {
        // The inner block ends the painter before the image is read.
        QPainter p(&image);
        src.Tile(&p, TRect(0, 0, 4, 4), TRect(0, 0, 2, 2));
    }
    EXPECT_EQ(image.pixel(3, 2), src.GetPixel(1, 0));
}

// A bottom-up buffer keeps row 0 of the picture in its last stored row; its map rounds to
// the nearest pixel (ties to even) where the bitmap routines truncate.
TEST(DrawToDIB, BottomUpRowsAndNearestColumns)
{
    TsfBitmap src;
    makeNumbered(src, 4, 2);
    std::vector<TsfColor> dib(3 * 2, 0u);
    DrawToDIBOpaque(dib.data(), TRect(0, 0, 3, 2), TRect(0, 0, 3, 2), TRect(0, 0, 4, 2), src, 2, 3);
    // The factor is (4 - 1) / (3 - 1), which maps first column to first and last to last.
    // Truncating would give column 1 in the middle, so the 2 tells the two roundings apart.
    const int columns[3] = {0, 2, 3}; // 4 -> 3, factor 1.5: 1.5 rounds to 2
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            // Picture row y is stored at row 1 - y, so pixel (2, 0) is element 5. The green byte
            // of a numbered pixel is its column and the blue byte its row.
            const TsfColor p = dib[size_t((1 - y) * 3 + x)];
            EXPECT_EQ(int((p >> 8) & 0xFF), columns[x]);
            EXPECT_EQ(int(p & 0xFF), y);
        }

    std::vector<TsfColor> same(4 * 2, 0u);
    DrawToDIBOpaque(same.data(), TRect(0, 0, 4, 2), TRect(0, 0, 4, 2), TRect(0, 0, 4, 2), src, 2, 4);
    EXPECT_EQ(same[4], src.GetPixel(0, 0)); // first stored row is the picture's last
    EXPECT_EQ(same[0], src.GetPixel(0, 1));
}

TEST(DCBitmapInfo, ImagesAreTopDownSoTileDrawsThroughThePainter)
{
    QImage image(5, 3, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    int w = 0, h = 0, bits = 0;
    // The pointer must be the image's own memory, not a copy. The image is left unfilled because
    // no pixel is read.
    EXPECT_EQ(DCBitmapInfo(&p, w, h, bits), reinterpret_cast<TsfColor *>(image.bits()));
    EXPECT_EQ(w, 5);
    // The negative height marks rows stored from the top down.
    EXPECT_EQ(h, -3);
    EXPECT_EQ(bits, 32);
}

TEST(MergeDraw, FillsTransparentBlendsHalfAndKeepsOpaquePixels)
{
    TsfBitmap src, dst;
    ASSERT_TRUE(Succeeded(src.SetSize(3, 1)));
    src.Clear(0xFF0000FFu);
    ASSERT_TRUE(Succeeded(dst.SetSize(3, 1)));
    dst.SetPixel(0, 0, 0x00123456u);
    dst.SetPixel(1, 0, 0x80FF0000u);
    dst.SetPixel(2, 0, 0xFF00FF00u);
    // The source goes beneath what the target already holds. The half-transparent red weighs 128
    // and the blue below it 127: (255·128) >> 8 = 0x7F and (255·127) >> 8 = 0x7E, with alpha
    // forced to 255.
    dst.MergeDraw(src, 0, 0, TRect(0, 0, 3, 1));
    EXPECT_EQ(dst.GetPixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(dst.GetPixel(1, 0), 0xFF7F007Eu);
    EXPECT_EQ(dst.GetPixel(2, 0), 0xFF00FF00u);
}

TEST(MergeDraw, NegativePositionSkipsColumnsLeftOfTheBitmap)
{
    TsfBitmap src, dst;
    makeNumbered(src, 5, 1);
    ASSERT_TRUE(Succeeded(dst.SetSize(5, 1)));
    // Source columns 0 to 2 would land at -3 to -1 and are dropped. Column 3 lands at 0 and column
    // 4 at 1, after which the source is used up.
    dst.MergeDraw(src, -3, 0, TRect(0, 0, 5, 1));
    EXPECT_EQ(dst.GetPixel(0, 0), src.GetPixel(3, 0));
    EXPECT_EQ(dst.GetPixel(1, 0), src.GetPixel(4, 0));
    EXPECT_EQ(dst.GetPixel(2, 0), 0u);

    TsfBitmap shifted;
    ASSERT_TRUE(Succeeded(shifted.SetSize(5, 1)));
    shifted.MergeDraw(src, 0, 0, TRect(-2, 0, 9, 1)); // a negative left moves the target instead
    EXPECT_EQ(shifted.GetPixel(2, 0), src.GetPixel(0, 0));
    EXPECT_EQ(shifted.GetPixel(1, 0), 0u);
}

TEST(ColourAdjust, BrightnessClampsAndKeepsAlphaHiddenPixelsStay)
{
    TsfBitmap b;
    ASSERT_TRUE(Succeeded(b.SetSize(3, 1)));
    b.SetPixel(0, 0, 0x80102030u);
    b.SetPixel(1, 0, 0x00102030u);
    b.SetPixel(2, 0, 0xFFF0F0F0u);
    // An alpha of 0 marks a hidden pixel, whose colour must survive unchanged although it would
    // otherwise become white.
    b.ChangeBitmapBrightness(300);
    EXPECT_EQ(b.GetPixel(0, 0), 0x80FFFFFFu);
    EXPECT_EQ(b.GetPixel(1, 0), 0x00102030u);
    EXPECT_EQ(b.GetPixel(2, 0), 0xFFFFFFFFu);
    // Works on the result of the call before: 255 - 40 = 215 = 0xD7.
    b.ChangeBitmapBrightness(-40);
    EXPECT_EQ(b.GetPixel(2, 0), 0xFFD7D7D7u);
}

TEST(ColourAdjust, HslOfPureRedAndBack)
{
    // Values outside the valid range show that RGBToHSL really sets all three.
    float h = -1, s = -1, l = -1;
    RGBToHSL(0xFFFF0000u, h, s, l);
    EXPECT_FLOAT_EQ(h, 0.0f);
    EXPECT_FLOAT_EQ(s, 1.0f);
    EXPECT_FLOAT_EQ(l, 0.5f);
    EXPECT_EQ(HSLToRGB(h, s, l), 0xFFFF0000u);
    EXPECT_EQ(HSLToRGB(0, 0, 0.5f), 0xFF808080u); // 127.5 rounds to even 128
    // Channels are cut to 0..255 before packing: 300 becomes 0xFF and -5 becomes 0.
    EXPECT_EQ(MakeSfColor(300, -5, 7, 0x12), 0x12FF0007u);
}

TEST(ColourAdjust, SaturationPastFullWrapsToTheBottom)
{
    TsfBitmap b;
    ASSERT_TRUE(Succeeded(b.SetSize(1, 1)));
    b.SetPixel(0, 0, 0x7FFF0000u); // saturation 1.0
    b.ChangeBitmapSat(10);         // 255 + 10 = 265 wraps to 10
    // HSLToRGB returns an opaque colour, so its alpha is masked off and the pixel's own 0x7F put
    // back.
    EXPECT_EQ(b.GetPixel(0, 0), (HSLToRGB(0, 10.0f / 255.0f, 0.5f) & 0x00FFFFFFu) | 0x7F000000u);
    float h, s, l;
    RGBToHSL(b.GetPixel(0, 0), h, s, l);
    // Rounding to whole channel values loses a little saturation, hence the tolerance.
    EXPECT_NEAR(s, 10.0 / 255.0, 0.01);
}

TEST(ColourAdjust, HueIsCutToItsRangeAndChangesWrap)
{
    TsfBitmap b;
    ASSERT_TRUE(Succeeded(b.SetSize(2, 1)));
    b.SetPixel(0, 0, 0xFF00FF00u);
    b.SetPixel(1, 0, 0x4000FF00u);
    b.SetBitmapHue(300); // acts as 255: hue 1.0, red
    EXPECT_EQ(b.GetPixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(b.GetPixel(1, 0), 0x40FF0000u);

    // Green is hue 85/255; +200 gives 285, wrapped to 30.
    TsfBitmap c;
    ASSERT_TRUE(Succeeded(c.SetSize(1, 1)));
    c.SetPixel(0, 0, 0xFF00FF00u);
    c.ChangeBitmapHue(200);
    EXPECT_EQ(c.GetPixel(0, 0), HSLToRGB(30.0f / 255.0f, 1.0f, 0.5f));
}
