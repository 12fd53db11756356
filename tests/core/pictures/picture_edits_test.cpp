// The picture window's pixel work: the similar-colour region fill (its recolour formula,
// its reach and its stops), brightness, the default transparent colour, the fill of a
// surface of one colour, the click mapping, the gradient lines and the shadow.

#include "core/pictures/picture_edits.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace quorelle::core::pictures;

namespace {

QImage plainPicture(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_BGR888);
    image.fill(colour);
    return image;
}

ColorRef refOf(QColor c)
{
    return ColorRef(c.red()) | (ColorRef(c.green()) << 8) | (ColorRef(c.blue()) << 16);
}

/// Every pixel of the picture has this colour.
bool allOf(const QImage &image, QColor colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != colour)
                return false;
    return true;
}

TEST(ColorRegion, AWholePictureInToleranceIsRecolouredOnceSeedCornerIncluded)
{
    // Wide enough that the frontier passes the old fixed queue's 80,000 points.
    QImage image = plainPicture(2000, 1500, QColor(128, 128, 128));
    AdjustColorRegion(image, 0, 0, 1.0, 0.1, refOf(QColor(128, 128, 128)));
    // 115 once; a second recolouring would give 101.
    EXPECT_TRUE(allOf(image, QColor(115, 115, 115)));
}

TEST(ColorRegion, TheFormulaClampsAtBothEnds)
{
    struct Case
    {
        int value;
        int expected;
    };
    // Within 150 of the reference 128 all three pass; 0 goes below zero and stays 0.
    for (const Case c : {Case{255, 255}, Case{0, 0}, Case{128, 115}, Case{205, 200}}) {
        QImage image = plainPicture(4, 4, QColor(c.value, c.value, c.value));
        AdjustColorRegion(image, 0, 0, 1.0, 0.1, refOf(QColor(128, 128, 128)));
        EXPECT_TRUE(allOf(image, QColor(c.expected, c.expected, c.expected))) << c.value;
    }
}

TEST(ColorRegion, ALineOfAnotherColourStopsTheFill)
{
    QImage image = plainPicture(20, 10, Qt::white);
    for (int y = 0; y < 10; ++y)
        image.setPixelColor(10, y, Qt::black);
    AdjustColorRegion(image, 0, 0, 1.0, 0.1, refOf(Qt::white));
    EXPECT_EQ(image.pixelColor(9, 5), QColor(Qt::white)); // 255 stays 255 anyway
    QImage grey = plainPicture(20, 10, QColor(205, 205, 205));
    for (int y = 0; y < 10; ++y)
        grey.setPixelColor(10, y, QColor(0, 0, 0));
    AdjustColorRegion(grey, 0, 0, 1.0, 0.1, refOf(QColor(205, 205, 205)));
    EXPECT_EQ(grey.pixelColor(9, 5), QColor(200, 200, 200));
    EXPECT_EQ(grey.pixelColor(10, 5), QColor(0, 0, 0));
    EXPECT_EQ(grey.pixelColor(11, 5), QColor(205, 205, 205));
}

TEST(ColorRegion, EachChannelIsComparedOnItsOwn)
{
    // Red is 200 away from the reference's red: the pixel is outside although green and blue match.
    QImage image = plainPicture(3, 3, QColor(0, 105, 105));
    image.setPixelColor(1, 0, QColor(255, 105, 105));
    AdjustColorRegion(image, 0, 0, 1.0, 0.1, refOf(QColor(0, 105, 105)));
    EXPECT_EQ(image.pixelColor(1, 0), QColor(255, 105, 105));
    EXPECT_EQ(image.pixelColor(0, 1), QColor(0, 90, 90));
}

TEST(ColorRegion, PicturesWithoutAReferencePixelStayAsTheyAre)
{
    for (const QSize size : {QSize(1, 1), QSize(1, 5), QSize(5, 1)}) {
        QImage image = plainPicture(size.width(), size.height(), QColor(128, 128, 128));
        ApplyContrast(image);
        EXPECT_TRUE(allOf(image, QColor(128, 128, 128))) << size.width() << "x" << size.height();
    }
}

TEST(ColorRegion, ContrastSeedsAtTheCornerWithTheReferenceAtOneOne)
{
    QImage image = plainPicture(6, 6, Qt::white);
    image.setPixelColor(1, 1, QColor(128, 128, 128));
    image.setPixelColor(5, 5, QColor(128, 128, 128));
    ApplyContrast(image);
    // White is within 150 of 128 per channel and stays white; 128 becomes 115.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(1, 1), QColor(115, 115, 115));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(115, 115, 115));
}

TEST(Brightness, StepsAddToEveryChannelWithinTheByte)
{
    QImage image = plainPicture(3, 2, QColor(0, 100, 250));
    QList<int> progress;
    AdjustBitmapBrightness(image, 20, [&](int p) { progress << p; });
    AdjustBitmapBrightness(image, 20);
    EXPECT_TRUE(allOf(image, QColor(40, 140, 255)));
    EXPECT_EQ(progress, (QList<int>{-1, 49}));
    AdjustBitmapBrightness(image, -20);
    EXPECT_TRUE(allOf(image, QColor(20, 120, 235)));
}

TEST(TransparentColour, ColumnOneOfTheLastRowColumnZeroWhenNarrowWhiteWhenNone)
{
    QImage image = plainPicture(3, 3, Qt::black);
    image.setPixelColor(1, 2, QColor(10, 20, 30));
    EXPECT_EQ(GetPngTransparentColor(PngPicture::fromBitmap(image)), 0x1E140Au);
    QImage narrow = plainPicture(1, 3, Qt::black);
    narrow.setPixelColor(0, 2, QColor(1, 2, 3));
    EXPECT_EQ(GetPngTransparentColor(PngPicture::fromBitmap(narrow)), 0x030201u);
    EXPECT_EQ(GetPngTransparentColor(PngPicture()), 0xFFFFFFu);
}

TEST(SurfaceFill, FillsTheFourConnectedAreaOfExactlyTheColour)
{
    QImage image(5, 5, QImage::Format_RGB32);
    image.fill(Qt::white);
    // A diagonal does not join the corner to the rest.
    image.setPixelColor(1, 0, Qt::black);
    image.setPixelColor(0, 1, Qt::black);
    image.setPixelColor(3, 3, QColor(254, 255, 255));
    FloodFillSurface(image, {4, 4}, qRgb(255, 255, 255), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixelColor(4, 4), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(3, 3), QColor(254, 255, 255));
    // Outside the picture, or a point of another colour: nothing.
    const QImage before = image;
    FloodFillSurface(image, {7, 1}, qRgb(255, 0, 0), qRgb(0, 0, 255));
    FloodFillSurface(image, {1, 0}, qRgb(255, 0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(image, before);
}

TEST(ClickMapping, XByTheWidthRatioAndYByTheHeightRatio)
{
    EXPECT_EQ(MapClickToFile({10, 20}, {100, 50}, {200, 100}), QPoint(20, 40)); // shown at half size
    EXPECT_EQ(MapClickToFile({10, 20}, {100, 50}, {200, 200}), QPoint(20, 80)); // 2× wide, 4× high
    EXPECT_EQ(MapClickToFile({3, 3}, {4, 4}, {2, 2}), QPoint(2, 2));             // rounded
}

TEST(Gradient, LinesRunFromTheFirstColourToTheLastAndNeedTwoColours)
{
    QImage strip(1, 11, QImage::Format_RGB32);
    QPainter painter(&strip);
    EXPECT_FALSE(DrawGradientLines(painter, strip.rect(), Qt::Horizontal, {Qt::black}));
    ASSERT_TRUE(DrawGradientLines(painter, strip.rect(), Qt::Horizontal, {QColor(0, 0, 0), QColor(100, 200, 50)}));
    painter.end();
    EXPECT_EQ(strip.pixelColor(0, 0), QColor(0, 0, 0));
    EXPECT_EQ(strip.pixelColor(0, 5), QColor(50, 100, 25));
    EXPECT_EQ(strip.pixelColor(0, 10), QColor(100, 200, 50));

    QImage single(1, 1, QImage::Format_RGB32);
    QPainter one(&single);
    EXPECT_TRUE(DrawGradientLines(one, single.rect(), Qt::Horizontal, {QColor(9, 8, 7), Qt::white}));
    one.end();
    EXPECT_EQ(single.pixelColor(0, 0), QColor(9, 8, 7));

    const QList<QColor> table = BuildGradientTable(Qt::black, QColor(30, 30, 30), 4);
    EXPECT_EQ(table, (QList<QColor>{QColor(0, 0, 0), QColor(10, 10, 10), QColor(20, 20, 20), QColor(30, 30, 30)}));
}

TEST(Shadow, TheSizeGrowsThePictureAndRunsIntoTheBackground)
{
    EXPECT_EQ(ShadowSize(0), 0);
    EXPECT_EQ(ShadowSize(1), 2);
    EXPECT_EQ(ShadowSize(14), 14);
    const QImage picture = plainPicture(20, 10, Qt::red);
    EXPECT_TRUE(MakeShadow(picture, 20, 10, 0, Qt::white, Qt::black).isNull());
    const QImage shadowed = MakeShadow(picture, 20, 10, 1, Qt::white, Qt::black);
    ASSERT_EQ(shadowed.size(), QSize(22, 12));
    EXPECT_EQ(shadowed.pixelColor(5, 5), QColor(Qt::red));
    // The shadow starts dark below the picture and ends in the background at the far corner.
    EXPECT_EQ(shadowed.pixelColor(21, 11), QColor(Qt::white));
    EXPECT_EQ(shadowed.pixelColor(0, 11), QColor(Qt::white));
    EXPECT_LT(shadowed.pixelColor(10, 10).lightness(), 128);
}

} // namespace
