#include "core/pictures/resampling.h"
#include "picture_fixtures.h"

#include <gtest/gtest.h>

using namespace quorelle::core::pictures;
using quorelle::test::randomBitmap;
using quorelle::test::randomPicture;

namespace {

QImage uniformBitmap(int width, int height, int value)
{
    QImage image(width, height, QImage::Format_BGR888);
    image.fill(QColor(value, value, value));
    return image;
}

// A bitmap made of square blocks of `block` pixels, block (c, r) of grey value values[r][c].
QImage blockBitmap(const std::vector<std::vector<int>> &values, int block)
{
    QImage image(int(values[0].size()) * block, int(values.size()) * block, QImage::Format_BGR888);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int v = values[size_t(y / block)][size_t(x / block)];
            image.setPixel(x, y, qRgb(v, v, v));
        }
    return image;
}

int grey(const QImage &image, int x, int y)
{
    return image.constScanLine(y)[3 * x];
}

QImage bilinear(const QImage &source, int width, int height)
{
    QImage target(width, height, QImage::Format_BGR888);
    ResampleBitmapBilinear(source, target);
    return target;
}

} // namespace

// The weight is 65535 div n, not 65536 div n: uniform white averages to 254, and the
// sharpening of a uniform area keeps it.
TEST(DownsampleBitmapBox, WhiteAveragesTo254)
{
    for (QSize size : { QSize(4, 2), QSize(4, 4), QSize(3, 5) }) {
        QImage target(size, QImage::Format_RGB32);
        DownsampleBitmapBox(uniformBitmap(8, 10, 255), target);
        ASSERT_EQ(target.format(), QImage::Format_BGR888);
        for (int y = 0; y < target.height(); ++y)
            for (int x = 0; x < target.width(); ++x)
                EXPECT_EQ(grey(target, x, y), 254);
    }
}

TEST(DownsampleBitmapBox, TargetNotSmallerInBothDirectionsIsACopy)
{
    const QImage source = randomBitmap(10, 8);
    for (QSize size : { QSize(10, 8), QSize(20, 16), QSize(12, 4), QSize(5, 9) }) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        QImage target(size, QImage::Format_BGR888);
        DownsampleBitmapBox(source, target);
        EXPECT_EQ(target, source);
    }
}

// A side equal to the source's is no reason to copy: 100 × 200 to 100 × 100 averages each
// pair of rows (0 and 200 give 200 × 32767 >> 16 = 99), and the other way round each pair
// of columns.
TEST(DownsampleBitmapBox, OneEqualSideStillAverages)
{
    for (bool rows : {true, false}) {
        SCOPED_TRACE(rows ? "rows halved" : "columns halved");
        QImage source(rows ? QSize(100, 200) : QSize(200, 100), QImage::Format_BGR888);
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x) {
                const int v = ((rows ? y : x) % 2) ? 200 : 0;
                source.setPixel(x, y, qRgb(v, v, v));
            }
        QImage target(100, 100, QImage::Format_BGR888);
        DownsampleBitmapBox(source, target);
        ASSERT_EQ(target.size(), QSize(100, 100));
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                ASSERT_EQ(grey(target, x, y), 99) << x << "," << y;
    }
}

TEST(DownsampleBitmapBox, ZeroSidesChangeNothing)
{
    QImage target(0, 5, QImage::Format_BGR888);
    DownsampleBitmapBox(randomBitmap(10, 10), target);
    EXPECT_EQ(target.width(), 0);
}

// Blocks of 3 × 3: edges average 50 to 49 (450 × 7281 >> 16), the centre 100 to 99, then
// the centre is sharpened against its four diagonal neighbours: (12 × 99 − 4 × 49) / 8 = 124.
TEST(DownsampleBitmapBox, SharpensTheInsideAgainstTheDiagonals)
{
    QImage target(3, 3, QImage::Format_BGR888);
    DownsampleBitmapBox(blockBitmap({ { 50, 50, 50 }, { 50, 100, 50 }, { 50, 50, 50 } }, 3), target);
    EXPECT_EQ(grey(target, 1, 1), 124);
    for (QPoint p : { QPoint(0, 0), QPoint(1, 0), QPoint(2, 1), QPoint(1, 2), QPoint(2, 2) })
        EXPECT_EQ(grey(target, p.x(), p.y()), 49);

    // Two rows high: no sharpening.
    QImage low(3, 2, QImage::Format_BGR888);
    DownsampleBitmapBox(blockBitmap({ { 50, 100, 50 }, { 50, 50, 50 } }, 3), low);
    EXPECT_EQ(grey(low, 1, 0), 99);
}

// The pass works in place: a row sees the row above already sharpened. Blocks average 100 to
// 99 and 200 to 199; (1, 2) sharpens to 249, and (2, 1) below it then gives
// (12 × 99 − (99 + 249 + 99 + 99)) / 8 = 80 (86 if it saw 199).
TEST(DownsampleBitmapBox, RowAboveIsAlreadySharpened)
{
    QImage target(4, 4, QImage::Format_BGR888);
    DownsampleBitmapBox(blockBitmap({ { 100, 100, 100, 100 }, { 100, 100, 200, 100 }, { 100, 100, 100, 100 },
                                      { 100, 100, 100, 100 } },
                                    2),
                        target);
    EXPECT_EQ(grey(target, 2, 1), 249);
    EXPECT_EQ(grey(target, 1, 2), 80);
    EXPECT_EQ(grey(target, 0, 2), 99);
}

TEST(ResampleBitmapBilinear, EnlargingSamplesAtHalfSteps)
{
    QImage source(2, 1, QImage::Format_BGR888);
    source.setPixel(0, 0, qRgb(0, 0, 0));
    source.setPixel(1, 0, qRgb(100, 100, 100));
    const QImage target = bilinear(source, 4, 2);
    const int expected[] = { 0, 50, 100, 100 };
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(grey(target, x, y), expected[x]) << x << "," << y;
}

// Reducing by 0.75 samples at c / 0.75 + 0.75: 0.75, 2.083 and 3.417 (the last at the edge).
TEST(ResampleBitmapBilinear, ReducingSamplesShiftedByTheRatio)
{
    QImage source(4, 1, QImage::Format_BGR888);
    for (int x = 0; x < 4; ++x)
        source.setPixel(x, 0, qRgb(40 * x, 40 * x, 40 * x));
    const QImage target = bilinear(source, 3, 1);
    EXPECT_EQ(grey(target, 0, 0), 30);
    EXPECT_EQ(grey(target, 1, 0), 83);
    EXPECT_EQ(grey(target, 2, 0), 120);
}

TEST(ResampleBitmap, OnlyTheWidthsChooseTheMethod)
{
    const QImage source = randomBitmap(1000, 10);
    QImage half(500, 40, QImage::Format_BGR888);
    ResampleBitmap(source, half);
    EXPECT_EQ(half, bilinear(source, 500, 40));

    QImage below(499, 4, QImage::Format_BGR888);
    ResampleBitmap(source, below);
    QImage reduced(998, 8, QImage::Format_BGR888);
    DownsampleBitmapBox(source, reduced);
    EXPECT_EQ(below, bilinear(reduced, 499, 4));
    EXPECT_NE(below, bilinear(source, 499, 4));
}

// Large jobs run in bands on several threads; the bytes must not depend on the banding. A
// target two rows high is not sharpened, and each of its rows can be made alone from its
// own half of the source (a job too small to be split).
TEST(DownsampleBitmapBox, BandsGiveTheSameBytesAsOnePass)
{
    const QImage source = randomBitmap(1200, 900);
    QImage whole(200, 2, QImage::Format_BGR888);
    DownsampleBitmapBox(source, whole);
    for (int r = 0; r < 2; ++r) {
        QImage row(200, 1, QImage::Format_BGR888);
        DownsampleBitmapBox(source.copy(0, r * 450, 1200, 450), row);
        EXPECT_EQ(std::memcmp(whole.constScanLine(r), row.constScanLine(0), 600), 0) << r;
    }
}

TEST(ResizePng, AlphaIsInterpolatedLikeTheColours)
{
    PngPicture png(PngColorType::RGBAlpha, 2, 1);
    png.scanline(0)[3] = png.scanline(0)[4] = png.scanline(0)[5] = 255;
    png.alphaScanline(0)[1] = 255;
    ResizePng(png, 3, 1);
    ASSERT_EQ(png.colorType(), PngColorType::RGBAlpha);
    ASSERT_EQ(png.width(), 3);
    const int expected[] = { 0, 85, 170 }; // xs = 3 / (2 − 1): samples at 0, 1/3, 2/3
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(png.alphaScanline(0)[x], expected[x]);
        EXPECT_EQ(png.pixel(x, 0), colorRef(expected[x], expected[x], expected[x]));
    }
}

TEST(ResizePng, OneColumnLessCopiesColumns)
{
    const PngPicture source = randomPicture(PngColorType::RGB, 5, 3);
    PngPicture png = source;
    ResizePng(png, 4, 2); // xs = 1 and ys = 1: whole pixels
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(png.pixel(x, y), source.pixel(x, y));
}

TEST(ResizePng, PaletteAndGreyBecomeRgb)
{
    PngPicture palette(PngColorType::Palette, 2, 2);
    palette.setPalette({ qRgb(10, 20, 30) });
    ResizePng(palette, 4, 4);
    EXPECT_EQ(palette.colorType(), PngColorType::RGB);
    EXPECT_EQ(palette.pixel(3, 3), colorRef(10, 20, 30));

    PngPicture greyAlpha = randomPicture(PngColorType::GreyAlpha, 3, 3);
    ResizePng(greyAlpha, 2, 2);
    EXPECT_EQ(greyAlpha.colorType(), PngColorType::RGB);
}

// A source one pixel wide or high has nothing to divide by; every target pixel takes it.
TEST(ResizePng, OnePixelSourcesDoNotDivideByZero)
{
    struct Case
    {
        int width, height;
    } cases[] = { { 1, 1 }, { 1, 4 }, { 4, 1 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        const PngPicture source = randomPicture(PngColorType::RGBAlpha, c.width, c.height);
        PngPicture png = source;
        ResizePng(png, 6, 5);
        ASSERT_EQ(png.width(), 6);
        ASSERT_EQ(png.height(), 5);
        if (c.width == 1)
            for (int y = 0; y < 5; ++y)
                EXPECT_EQ(png.pixel(5, y), png.pixel(0, y));
        if (c.height == 1)
            for (int x = 0; x < 6; ++x)
                EXPECT_EQ(png.pixel(x, 4), png.pixel(x, 0));
        EXPECT_EQ(png.pixel(0, 0), source.pixel(0, 0));
    }
}

// An object size from a broken project file must not make the program allocate gigabytes.
TEST(ResizePng, AbsurdSizesLeaveThePictureAlone)
{
    const PngPicture source = randomPicture(PngColorType::RGB, 20, 20);
    for (QSize size : { QSize(1000000000, 10), QSize(100000, 100000), QSize(0, 10), QSize(10, -1) }) {
        PngPicture png = source;
        ResizePng(png, size.width(), size.height());
        EXPECT_EQ(png, source) << size.width() << "x" << size.height();
    }
}
