/*
 * Checks the operations that turn, crop, mirror and colour-key a PngPicture, each against a kept
 * copy, QImage's own transform or values worked out by hand. RotatePng, MirrorPng and
 * SetPngTransparentColor change the picture they are given, so tests that need the earlier bytes
 * copy it first; CropPng writes to a separate result. Colours and alpha are stored in separate
 * rows, which is why many checks look at both scanline and alphaScanline. RotatePng and CropPng
 * can refuse, and then the picture they would have written must be unchanged.
 */
#include "core/pictures/png_operations.h"
#include "picture_fixtures.h"
#include "support/status_check.h"

#include <gtest/gtest.h>

using namespace quorelle::core::pictures;
using quorelle::test::randomPicture;

// At 45 degrees each side is (100 + 50) × 0.7071 = 106.07, rounded up to 107; at 30 degrees a 1 ×
// 1 picture needs 0.866 + 0.5 = 1.366, so 2. Right angles must still give exactly 100 and 50: a
// cosine slightly off zero, rounded up, would add a pixel.
TEST(GetRotatedSize, BoxOfTheTurnedPicture)
{
    struct Case
    {
        int width, height;
        long double angle;
        QSize expected;
    } cases[] = {
        { 100, 50, 0, { 100, 50 } },    { 100, 50, 90, { 50, 100 } },  { 100, 50, 180, { 100, 50 } },
        { 100, 50, 270, { 50, 100 } },  { 100, 50, -90, { 50, 100 } }, { 100, 50, 45, { 107, 107 } },
        { 100, 50, 360, { 100, 50 } },  { 1, 1, 30, { 2, 2 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(double(c.angle));
        EXPECT_EQ(GetRotatedSize(c.width, c.height, c.angle), c.expected);
    }
}

TEST(CeilInt, FractionsGoUpAndNegativesTowardZero)
{
    EXPECT_EQ(CeilInt(106.07L), 107);
    EXPECT_EQ(CeilInt(5.0L), 5);
    // The ceiling of a negative fraction lies nearer zero, so adding one to the truncated value
    // would wrongly give 0 here.
    EXPECT_EQ(CeilInt(-1.5L), -1);
    EXPECT_EQ(CeilInt(0.0L), 0);
}

TEST(RotatePng, ZeroDegreesReproducesEveryByte)
{
    for (PngColorType type : { PngColorType::RGB, PngColorType::RGBAlpha }) {
        // Thirteen RGB pixels take 39 bytes, not a multiple of four, and the sides differ, so row
        // padding or swapped sides would show.
        const PngPicture original = randomPicture(type, 13, 7);
        PngPicture turned = original;
        ASSERT_TRUE(RotatePng(turned, 0));
        EXPECT_EQ(turned, original);
    }
}

// Right angles must move whole pixels: clockwise on the screen, top-left going to top-right.
TEST(RotatePng, RightAnglesMoveWholePixelsClockwise)
{
    const PngPicture original = randomPicture(PngColorType::RGBAlpha, 100, 50);
    const QImage reference = original.toImage();
    for (int angle : { 90, 180, 270 }) {
        SCOPED_TRACE(angle);
        PngPicture turned = original;
        ASSERT_TRUE(RotatePng(turned, angle));
        // QTransform turns clockwise for positive angles because y grows downwards, the same
        // direction RotatePng must take.
        const QImage expected = reference.transformed(QTransform().rotate(angle));
        ASSERT_EQ(turned.toImage().size(), expected.size());
        // QImage equality also compares the format, and transformed() may return another one, so
        // the reference is brought to the ARGB32 that toImage gives for RGBAlpha.
        EXPECT_EQ(turned.toImage(), expected.convertToFormat(QImage::Format_ARGB32));
    }
    PngPicture turned = original;
    ASSERT_TRUE(quorelle::test::Succeeded(RotatePng(turned, 90)));
    // The turned picture is 50 wide, so the old top-left pixel lands in the last column, 50 − 1 =
    // 49, of row 0.
    EXPECT_EQ(turned.pixel(49, 0), original.pixel(0, 0));
    EXPECT_EQ(turned.alphaScanline(0)[49], original.alphaScanline(0)[0]);
}

TEST(RotatePng, FortyFiveDegreesLeavesBlankCorners)
{
    PngPicture rgb(PngColorType::RGB, 100, 50);
    PngPicture rgba(PngColorType::RGBAlpha, 100, 50);
    for (PngPicture *png : { &rgb, &rgba }) {
        // One flat colour with full alpha means that blending neighbours inside the picture gives
        // the same colour again, while anything outside it stands out as zero.
        for (int y = 0; y < 50; ++y) {
            std::fill(png->scanline(y), png->scanline(y) + png->rowBytes(), uchar(200));
            if (png->hasAlpha())
                std::fill(png->alphaScanline(y), png->alphaScanline(y) + 100, uchar(255));
        }
        ASSERT_TRUE(RotatePng(*png, 45));
        EXPECT_EQ(png->width(), 107);
        EXPECT_EQ(png->height(), 107);
        EXPECT_EQ(png->colorType(), png == &rgb ? PngColorType::RGB : PngColorType::RGBAlpha);
        // The last index of a side of 107 is 106. The turned rectangle does not reach these four
        // corners, so they must hold zero colour and, where there is alpha, zero alpha.
        for (QPoint corner : { QPoint(0, 0), QPoint(106, 0), QPoint(0, 106), QPoint(106, 106) }) {
            EXPECT_EQ(png->pixel(corner.x(), corner.y()), 0u);
            if (png->hasAlpha())
                EXPECT_EQ(png->alphaScanline(corner.y())[corner.x()], 0);
        }
        // Index 53 is the exact middle of 107, with 53 pixels on either side, well inside the
        // turned picture.
        EXPECT_EQ(png->pixel(53, 53), colorRef(200, 200, 200));
        if (png->hasAlpha())
            EXPECT_EQ(png->alphaScanline(53)[53], 255);
    }
}

TEST(RotatePng, OtherColourTypesAreRefusedUnchanged)
{
    for (PngColorType type : { PngColorType::Grey, PngColorType::Palette, PngColorType::GreyAlpha }) {
        PngPicture png = randomPicture(type, 5, 4);
        const PngPicture before = png;
        const quorelle::core::Status status = RotatePng(png, 30);
        EXPECT_FALSE(status);
        EXPECT_EQ(status.message(), QStringLiteral("Only COLOR_RGBALPHA and COLOR_RGB formats are supported"));
        EXPECT_EQ(png, before);
    }
}

TEST(CropPng, RectangleMustLieInside)
{
    const PngPicture source = randomPicture(PngColorType::RGBAlpha, 100, 100);
    struct Case
    {
        // The far edge is exclusive: 50 + 50 = 100 just fits a side of 100, while 50 + 51 = 101
        // does not. Negative origins are refused even when the far edge would fit.
        int x, y, width, height;
        bool ok;
    } cases[] = {
        { 50, 50, 50, 50, true }, { 0, 0, 100, 100, true }, { 50, 50, 51, 50, false },
        { 50, 50, 50, 51, false }, { -1, 0, 10, 10, false }, { 0, -1, 10, 10, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.width << "x" << c.height);
        // A size and colour type unlike any requested crop, so a write to the result before the
        // refusal would be noticed.
        PngPicture result(PngColorType::RGB, 3, 3);
        const quorelle::core::Status status = CropPng(source, c.x, c.y, c.width, c.height, result);
        EXPECT_EQ(bool(status), c.ok);
        if (!c.ok) {
            EXPECT_EQ(status.message(), QStringLiteral("Invalid position/size"));
            EXPECT_EQ(result.width(), 3);
        }
    }
}

TEST(CropPng, CopiesColoursAndAlphaOfTheRectangle)
{
    const PngPicture source = randomPicture(PngColorType::RGBAlpha, 20, 10);
    const PngPicture before = source;
    PngPicture crop;
    // Unequal offsets and sides, 5 + 7 = 12 of 20 columns and 3 + 4 = 7 of 10 rows, expose swapped
    // axes.
    ASSERT_TRUE(CropPng(source, 5, 3, 7, 4, crop));
    ASSERT_EQ(crop.width(), 7);
    ASSERT_EQ(crop.height(), 4);
    EXPECT_EQ(crop.colorType(), PngColorType::RGBAlpha);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 7; ++x) {
            EXPECT_EQ(crop.pixel(x, y), source.pixel(x + 5, y + 3));
            EXPECT_EQ(crop.alphaScanline(y)[x], source.alphaScanline(y + 3)[x + 5]);
        }
    }
    EXPECT_EQ(source, before);
}

TEST(MirrorPng, TwiceGivesBackEveryByteForEachColourType)
{
    for (PngColorType type : { PngColorType::RGB, PngColorType::RGBAlpha, PngColorType::Grey,
                               PngColorType::Palette, PngColorType::GreyAlpha }) {
        const PngPicture original = randomPicture(type, 9, 4);
        PngPicture png = original;
        MirrorPng(png);
        // Without this check a mirror that did nothing would pass, since doing nothing twice also
        // restores the original.
        EXPECT_NE(png, original);
        for (int y = 0; y < 4; ++y) {
            // Whole pixels move, not single bytes: for RGB the last pixel starts at 27 − 3 = 24,
            // and its first byte must be the first byte of the old first pixel.
            EXPECT_EQ(png.scanline(y)[png.rowBytes() - png.bytesPerPixel()], original.scanline(y)[0]);
            if (png.hasAlpha())
                EXPECT_EQ(png.alphaScanline(y)[8], original.alphaScanline(y)[0]);
        }
        MirrorPng(png);
        EXPECT_EQ(png, original);
    }
}

TEST(SetPngTransparentColor, KeyColourBecomesTransparentAndTheRestTakesTheOpacity)
{
    PngPicture png(PngColorType::RGB, 3, 1);
    png.scanline(0)[0] = 0xFF; // magenta: blue 255, green 0, red 255
    png.scanline(0)[2] = 0xFF;
    // Blue 254 instead of 255 is one step from the key, so the comparison must be exact. The third
    // pixel is never written and counts as black.
    png.scanline(0)[3] = 0xFE; // almost magenta
    png.scanline(0)[5] = 0xFF;
    // A transparent colour set earlier must not survive beside the new alpha channel.
    png.setTransparentColor(colorRef(1, 2, 3));
    SetPngTransparentColor(png, true, MagentaColorRef, 255);
    ASSERT_EQ(png.colorType(), PngColorType::RGBAlpha);
    EXPECT_FALSE(png.transparentColor());
    // Only the alpha of a key pixel changes; its colour stays stored underneath.
    EXPECT_EQ(png.pixel(0, 0), MagentaColorRef);
    EXPECT_EQ(png.alphaScanline(0)[0], 0);
    EXPECT_EQ(png.alphaScanline(0)[1], 255);
    EXPECT_EQ(png.alphaScanline(0)[2], 255);

    // Earlier alpha is dropped: a picture without the key colour comes out fully opaque.
    PngPicture noKey = randomPicture(PngColorType::RGBAlpha, 6, 6);
    for (int y = 0; y < 6; ++y)
        noKey.scanline(y)[0] = 0; // no pixel is magenta
    SetPngTransparentColor(noKey, true, MagentaColorRef, 255);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(noKey.alphaScanline(y)[x], 255);
}

TEST(SetPngTransparentColor, PalettePicturesGoThroughTheirColours)
{
    PngPicture png(PngColorType::Palette, 2, 1);
    // Pixel 0 holds index 0, which is magenta, and pixel 1 holds index 1. The key is matched
    // against these colours, not the index bytes, so pixel 0 gets alpha 0 and pixel 1 the opacity
    // 128.
    png.setPalette({ qRgb(255, 0, 255), qRgb(10, 20, 30) });
    png.scanline(0)[1] = 1;
    SetPngTransparentColor(png, true, MagentaColorRef, 128);
    EXPECT_EQ(png.alphaScanline(0)[0], 0);
    EXPECT_EQ(png.alphaScanline(0)[1], 128);
    EXPECT_EQ(png.pixel(1, 0), colorRef(10, 20, 30));
}
