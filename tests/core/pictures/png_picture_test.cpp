#include "core/pictures/png_picture.h"

#include <gtest/gtest.h>

using namespace quorelle::core::pictures;

// One picture of each colour type, two pixels wide and two high, with distinct bytes in every
// row and pixel so that a swapped channel, a wrong row or a lost alpha shows.
TEST(PngPicture, ToImageGivesEachColourTypeItsFormatColoursAndAlpha)
{
    const struct
    {
        PngColorType type;
        QImage::Format format;
    } cases[] = {
        {PngColorType::RGB, QImage::Format_BGR888},
        {PngColorType::RGBAlpha, QImage::Format_ARGB32},
        {PngColorType::Grey, QImage::Format_Grayscale8},
        {PngColorType::GreyAlpha, QImage::Format_ARGB32},
        {PngColorType::Palette, QImage::Format_Indexed8},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.type));
        PngPicture png(c.type, 2, 2);
        for (int y = 0; y < 2; ++y) {
            for (qsizetype i = 0; i < png.rowBytes(); ++i)
                png.scanline(y)[i] = uchar(10 + 40 * y + 7 * i);
            if (png.hasAlpha()) {
                png.alphaScanline(y)[0] = uchar(0x11 + y);
                png.alphaScanline(y)[1] = uchar(0xF0 - y);
            }
        }
        // Index 50 (the second row's first pixel) has a colour of its own; index 57 lies
        // beyond the palette and draws black.
        if (c.type == PngColorType::Palette)
            png.setPalette(QVector<QRgb>(50, qRgb(1, 2, 3)) << qRgb(9, 8, 7));

        const QImage image = png.toImage();
        ASSERT_EQ(image.format(), c.format);
        ASSERT_EQ(image.size(), QSize(2, 2));
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 2; ++x) {
                const ColorRef colour = png.pixel(x, y);
                QRgb expected = qRgb(colorRefRed(colour), colorRefGreen(colour), colorRefBlue(colour));
                if (c.type == PngColorType::Palette && png.scanline(y)[x] > 50)
                    expected = qRgb(0, 0, 0);
                if (png.hasAlpha())
                    expected = qRgba(qRed(expected), qGreen(expected), qBlue(expected), png.alphaScanline(y)[x]);
                EXPECT_EQ(image.pixel(x, y), expected) << x << "," << y;
            }
        }
    }
}

TEST(PngPicture, FromBitmapAndFromImageWithAlphaKeepTheStoredColours)
{
    QImage argb(2, 1, QImage::Format_ARGB32);
    argb.setPixel(0, 0, qRgba(200, 100, 50, 0)); // a colour under a fully transparent pixel
    argb.setPixel(1, 0, qRgba(1, 2, 3, 128));

    const PngPicture rgb = PngPicture::fromBitmap(argb);
    EXPECT_EQ(rgb.colorType(), PngColorType::RGB);
    EXPECT_EQ(rgb.pixel(0, 0), colorRef(200, 100, 50));
    EXPECT_EQ(rgb.pixel(1, 0), colorRef(1, 2, 3));
    EXPECT_EQ(PngPicture::fromBitmap(argb.convertToFormat(QImage::Format_BGR888)), rgb);

    const PngPicture rgba = PngPicture::fromImageWithAlpha(argb);
    EXPECT_EQ(rgba.colorType(), PngColorType::RGBAlpha);
    EXPECT_EQ(rgba.pixel(0, 0), colorRef(200, 100, 50));
    EXPECT_EQ(rgba.alphaScanline(0)[0], 0);
    EXPECT_EQ(rgba.alphaScanline(0)[1], 128);
    EXPECT_EQ(rgba.toImage(), argb);
}
