/*
 * Encodes generated pictures with EncodePngQuickly, reads the bytes back through Qt's PNG reader
 * and compares pixels, alpha, resolution and colour profile. Qt's own writer serves as the
 * reference for the format in which a picture is stored. Inputs the encoder declines must give
 * false and leave the output bytes alone.
 */
#include "core/pictures/quick_png_writer.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace quorelle::core::pictures;

namespace {

// A photo-like picture: gradients with noise, and a transparent corner where asked.
QImage quickPngPicture(QImage::Format format, int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    // The fixed seed gives the same noise on every run, so a failure can be repeated.
    QRandomGenerator random(11);
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int n = int(random.bounded(30));
            // At width 64 alpha climbs from 0 at x = 0 through 127 at x = 8 to 239 at x = 15, so
            // partly transparent pixels are covered too. The lower bound of 1 keeps the divisor
            // from being zero for narrow pictures.
            const int alpha = x < width / 4 && y < height / 4 ? (x * 255) / std::max(1, width / 4) : 255;
            row[x] = qRgba((x + n) & 255, (y * 3 + n) & 255, (x ^ y) & 255, alpha);
        }
    }
    return image.convertToFormat(format);
}

QImage readQuickPng(const QByteArray &bytes, QByteArray *format = nullptr)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The format has to be asked for before read(), because once the image is consumed the reader
    // may no longer report one.
    if (format)
        *format = reader.format();
    return reader.read();
}

} // namespace

// Every format it takes comes back from a standard PNG reader with the very pixels given,
// as Qt's own writer stores them (alpha not premultiplied, grey as grey).
TEST(QuickPngWriter, StandardPngWithTheSamePixels)
{
    struct Case
    {
        QImage::Format format;
        // Both pictures are converted to this before comparing, since the reader may return
        // another layout than the one encoded: RGB888 is compared as RGB32, premultiplied colours
        // as plain ARGB32.
        QImage::Format comparedAs;
        int width, height;
    };
    const Case cases[] = {
        {QImage::Format_RGB32, QImage::Format_RGB32, 321, 200},
        {QImage::Format_ARGB32, QImage::Format_ARGB32, 64, 48},
        {QImage::Format_ARGB32_Premultiplied, QImage::Format_ARGB32, 64, 48},
        {QImage::Format_RGB888, QImage::Format_RGB32, 33, 7},
        {QImage::Format_Grayscale8, QImage::Format_Grayscale8, 50, 50},
        {QImage::Format_RGB32, QImage::Format_RGB32, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.format));
        const QImage image = quickPngPicture(c.format, c.width, c.height);
        QByteArray bytes;
        ASSERT_TRUE(EncodePngQuickly(image, bytes));
        ASSERT_TRUE(bytes.startsWith("\x89PNG\r\n\x1a\n"));
        QByteArray format;
        const QImage back = readQuickPng(bytes, &format);
        EXPECT_EQ(format, QByteArray("png"));
        ASSERT_EQ(back.size(), image.size());
        EXPECT_EQ(back.hasAlphaChannel(), image.hasAlphaChannel());
        EXPECT_EQ(back.convertToFormat(c.comparedAs), image.convertToFormat(c.comparedAs));

        QBuffer qtBuffer;
        qtBuffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image.save(&qtBuffer, "PNG"));
        EXPECT_EQ(readQuickPng(qtBuffer.data()).format(), back.format()) << "stored as Qt stores it";
    }
}

// The resolution and the colour profile travel; a palette picture is left to Qt's writer.
TEST(QuickPngWriter, KeepsResolutionAndProfileAndRefusesPalettes)
{
    QImage image = quickPngPicture(QImage::Format_RGB32, 20, 10);
    // The two resolutions differ so that swapped axes would show.
    image.setDotsPerMeterX(5906);
    image.setDotsPerMeterY(2953);
    image.setColorSpace(QColorSpace(QColorSpace::AdobeRgb));
    QByteArray bytes;
    ASSERT_TRUE(EncodePngQuickly(image, bytes));
    const QImage back = readQuickPng(bytes);
    EXPECT_EQ(back.dotsPerMeterX(), 5906);
    EXPECT_EQ(back.dotsPerMeterY(), 2953);
    EXPECT_EQ(back.colorSpace(), QColorSpace(QColorSpace::AdobeRgb));

    // Content set beforehand proves that neither the palette picture nor the null image clears or
    // partly fills the output.
    QByteArray untouched("kept");
    EXPECT_FALSE(EncodePngQuickly(image.convertToFormat(QImage::Format_Indexed8), untouched));
    EXPECT_FALSE(EncodePngQuickly(QImage(), untouched));
    EXPECT_EQ(untouched, QByteArray("kept"));
}
