/*
 * Checks the icon writer at two levels: the in-memory icon's colour and mask planes, and the bytes
 * or files made from it. The tests build small solid pictures, change a few pixels, and pass them
 * through CreateIcon and then IconFileBytes, or straight to the save functions. Byte positions
 * follow the ICO layout: a 22-byte directory, a 40-byte bitmap header, the palette, the colour
 * rows, then the one-bit mask.
 */
#include "core/pictures/icon_writer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace quorelle::core;
using namespace quorelle::core::pictures;

namespace {

// Reads from a raw pointer, so the offset needs no alignment, but nothing checks it against the
// array's length. Callers must establish the size first.
quint16 u16(const QByteArray &b, int at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

quint32 u32(const QByteArray &b, int at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

QImage filled(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

TEST(IconWriter, FileLayoutOfA32By32Icon)
{
    struct Case
    {
        int bits;
        int fileSize;
        int imageSize;
        int paletteEntries;
    };
    // 8 bits: 1064 + 1024 + 128; 4 bits: 104 + 512 + 128.
    const Case cases[] = {{8, 2238, 2216, 256}, {4, 766, 744, 16}};
    for (const Case &c : cases) {
        const QByteArray b = IconFileBytes(CreateIcon(filled(32, 32, qRgb(200, 10, 10))), c.bits);
        // Stops the test on a wrong size, because the fixed offsets read below would otherwise run
        // past a short array.
        ASSERT_EQ(b.size(), c.fileSize) << c.bits;
        EXPECT_EQ(u16(b, 0), 0);
        EXPECT_EQ(u16(b, 2), 1);
        EXPECT_EQ(u16(b, 4), 1);
        EXPECT_EQ(quint8(b[6]), 32);
        EXPECT_EQ(quint8(b[7]), 32);
        EXPECT_EQ(u16(b, 8), c.bits);
        EXPECT_EQ(u32(b, 14), quint32(c.imageSize));
        EXPECT_EQ(u32(b, 18), 22u);
        EXPECT_EQ(u32(b, 22), 40u);
        EXPECT_EQ(u32(b, 26), 32u);
        EXPECT_EQ(u32(b, 30), 64u) << "the header counts colour and mask rows";
        EXPECT_EQ(u16(b, 36), c.bits);
        // Ties the table's own numbers together: for 4 bits, 22 + 40 + 64 + 512 + 128 = 766. The
        // mask is 32 rows of 4 bytes.
        EXPECT_EQ(22 + 40 + 4 * c.paletteEntries + 32 * 32 * c.bits / 8 + 128, c.fileSize);
    }
}

TEST(IconWriter, TransparentColourAndTrueBlack)
{
    // Red square on white: white (the corner's colour) is transparent, red is not.
    QImage picture = filled(32, 32, qRgb(255, 255, 255));
    for (int y = 8; y < 24; ++y)
        for (int x = 8; x < 24; ++x)
            picture.setPixel(x, y, qRgb(255, 0, 0));
    picture.setPixel(2, 2, qRgb(0, 0, 0)); // true black inside the picture
    TIcon icon = CreateIcon(picture);
    EXPECT_EQ(icon.mask.pixelIndex(0, 0), 1);
    EXPECT_EQ(icon.mask.pixelIndex(10, 10), 0);
    EXPECT_EQ(icon.mask.pixelIndex(2, 2), 0) << "black that is not the transparent colour stays visible";
    // The alpha bits are forced on so that only red, green and blue are compared.
    EXPECT_EQ(icon.color.pixel(2, 2) | 0xFF000000, 0xFF000000u);
    // Transparent pixels must be black in the colour plane as well as set in the mask, so here
    // only the mask tells them from the true black at (2, 2).
    EXPECT_EQ(icon.color.pixel(0, 0) | 0xFF000000, 0xFF000000u);
    EXPECT_EQ(icon.toImage().pixel(10, 10), qRgba(255, 0, 0, 255));
    EXPECT_EQ(qAlpha(icon.toImage().pixel(0, 0)), 0);

    // Black bottom-left: black is transparent and no near-white appears.
    picture = filled(32, 32, qRgb(0, 0, 0));
    picture.setPixel(5, 5, qRgb(0, 0, 255));
    icon = CreateIcon(picture);
    EXPECT_EQ(icon.mask.pixelIndex(0, 31), 1);
    EXPECT_EQ(icon.mask.pixelIndex(20, 20), 1);
    EXPECT_EQ(icon.mask.pixelIndex(5, 5), 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_NE(icon.color.pixel(x, y) | 0xFF000000, 0xFFF8F9FAu);
}

TEST(IconWriter, MaskAndColourRowsAreBottomUp)
{
    // Top half blue, bottom half white (transparent).
    QImage picture = filled(32, 32, qRgb(255, 255, 255));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            picture.setPixel(x, y, qRgb(0, 0, 255));
    const QByteArray b = IconFileBytes(CreateIcon(picture), 8);
    // The colour rows start at 1086 and the mask at 2110, since 256 palette entries take 1024
    // bytes.
    const int colour = 22 + 40 + 1024;
    const int mask = colour + 1024;
    EXPECT_EQ(quint8(b[mask]), 0xFF) << "first mask row is the bottom, transparent";
    EXPECT_EQ(quint8(b[mask + 4 * 31]), 0x00) << "last mask row is the top, opaque";
    // Row 31 in the file is the picture's top row, which is blue. The cast keeps an index above
    // 127 from turning negative where char is signed.
    const int blueIndex = quint8(b[colour + 32 * 31]);
    EXPECT_EQ(quint8(b[62 + 4 * blueIndex + 0]), 255); // palette entries are blue, green, red
    EXPECT_EQ(quint8(b[62 + 4 * blueIndex + 2]), 0);
}

TEST(IconWriter, SavesAtomicallyAndRefusesANullPicture)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("pack.ico"));
    // The source is deliberately not square, yet the icon must still come out as 32 × 32.
    ASSERT_TRUE(SaveAsIcon256(filled(64, 16, qRgb(0, 128, 0)), file));
    QImage read(file);
    ASSERT_FALSE(read.isNull()) << "Qt's own icon reader reads the file";
    EXPECT_EQ(read.size(), QSize(32, 32));
    EXPECT_EQ(QFile(file).size(), 2238);

    // Targets the file just saved, so the size check afterwards shows that a refused save leaves
    // it in place.
    const Status refused = SaveAsIcon256(QImage(), file);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.message(), QStringLiteral("Bitmap image is not valid"));
    EXPECT_EQ(QFile(file).size(), 2238) << "the old icon stays";
    ASSERT_TRUE(SaveAsIcon16(filled(32, 32, qRgb(0, 128, 0)), dir.filePath(QStringLiteral("p16.ico"))));
    EXPECT_FALSE(QImage(dir.filePath(QStringLiteral("p16.ico"))).isNull());
}

} // namespace
