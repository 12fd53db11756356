#include "core/pictures/image_dimensions.h"
#include "picture_fixtures.h"

#include <QBuffer>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorelle::core::pictures;
using namespace quorelle::test;

namespace {

QImage plain(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image;
}

// Writes other sides into the first SOF0 segment of a JPEG, leaving its data alone.
QByteArray withFrameSize(QByteArray jpeg, int width, int height)
{
    const qsizetype sof = jpeg.indexOf("\xFF\xC0");
    qToBigEndian<quint16>(quint16(height), jpeg.data() + sof + 5);
    qToBigEndian<quint16>(quint16(width), jpeg.data() + sof + 7);
    return jpeg;
}

class ImageDimensions : public testing::Test
{
protected:
    QSize sizeOf(const QString &name, const QByteArray &bytes)
    {
        const QString file = m_dir.filePath(name);
        EXPECT_TRUE(writeBytes(file, bytes));
        return GetImageDimensions(file);
    }
    QTemporaryDir m_dir;
};

} // namespace

// The header is believed when plausible: a 100 × 100 JPEG whose frame header says 640 × 480
// is reported as 640 × 480, which no decoder would give.
TEST_F(ImageDimensions, JpegSizeComesFromTheHeader)
{
    EXPECT_EQ(sizeOf(QStringLiteral("a.jpg"), encoded(plain(640, 480), "jpeg")), QSize(640, 480));
    const QByteArray lying = withFrameSize(encoded(plain(100, 100), "jpeg"), 640, 480);
    EXPECT_EQ(sizeOf(QStringLiteral("b.jpg"), lying), QSize(640, 480));
    EXPECT_EQ(sizeOf(QStringLiteral("C.JPEG"), lying), QSize(640, 480)); // extension in capitals
    // Segments before the frame header (here a comment of 60 kB) are jumped over.
    QByteArray commented = encoded(plain(640, 480), "jpeg");
    QByteArray comment("\xFF\xFE", 2);
    comment.append(char(0xEA)).append(char(0x62)); // length 60002
    comment.append(QByteArray(60000, 'c'));
    commented.insert(2, comment);
    EXPECT_EQ(sizeOf(QStringLiteral("d.jpg"), commented), QSize(640, 480));
}

// Sides above 5000, or sides that differ by more than 4000, are checked by decoding the
// picture. The decode is the one the reader does here, so each case first shows that it
// really gives the picture (its size and its colour); else a decoder that failed would
// leave the header's claim unchecked and the case would prove nothing.
TEST_F(ImageDimensions, ImplausibleJpegHeadersAreCheckedByDecoding)
{
    struct Case
    {
        const char *name;
        QSize size;
    } cases[] = { { "wide.jpg", QSize(5000, 800) }, { "big.jpg", QSize(6000, 4000) } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = encoded(plain(c.size.width(), c.size.height()), "jpeg", 10);
        QBuffer buffer;
        buffer.setData(bytes);
        QImageReader reader(&buffer, "jpeg");
        const QImage decoded = reader.read();
        ASSERT_EQ(decoded.size(), c.size) << qPrintable(reader.errorString());
        for (QPoint at : { QPoint(0, 0), QPoint(c.size.width() / 2, c.size.height() / 2),
                           QPoint(c.size.width() - 1, c.size.height() - 1) }) {
            const QColor pixel = decoded.pixelColor(at);
            const QColor expected(Qt::darkCyan);
            EXPECT_LE(std::abs(pixel.red() - expected.red()), 8);
            EXPECT_LE(std::abs(pixel.green() - expected.green()), 8);
            EXPECT_LE(std::abs(pixel.blue() - expected.blue()), 8);
        }
        EXPECT_EQ(sizeOf(QString::fromLatin1(c.name), bytes), c.size);
    }

    // The header alone cannot tell this file from a good one: a first frame header claiming
    // 6000 × 4000 before the real one. Only a decode finds that the file has two frames
    // and is no picture, so the answer is no size rather than the claim.
    QByteArray twoFrames = encoded(plain(64, 48), "jpeg");
    const qsizetype sof = twoFrames.indexOf("\xFF\xC0");
    const int length = (uchar(twoFrames[sof + 2]) << 8) | uchar(twoFrames[sof + 3]);
    twoFrames.insert(sof, withFrameSize(twoFrames.mid(sof, length + 2), 6000, 4000));
    EXPECT_TRUE(QImage::fromData(twoFrames, "jpeg").isNull());
    EXPECT_EQ(sizeOf(QStringLiteral("twoframes.jpg"), twoFrames), QSize(0, 0));

    // A header claiming 60000 × 60000 over the data of a small picture: the decode is refused
    // before it allocates, and there is no size.
    const QByteArray huge = withFrameSize(encoded(plain(16, 16), "jpeg"), 60000, 60000);
    EXPECT_EQ(sizeOf(QStringLiteral("huge.jpg"), huge), QSize(0, 0));
}

TEST_F(ImageDimensions, ProgressiveJpegIsSizedByTheReader)
{
    EXPECT_EQ(sizeOf(QStringLiteral("p.jpg"), encoded(plain(320, 200), "jpeg", 80, true)), QSize(320, 200));
}

TEST_F(ImageDimensions, PngGifAndBmpHeaders)
{
    EXPECT_EQ(sizeOf(QStringLiteral("a.png"), encoded(plain(33, 17), "png")), QSize(33, 17));
    // The full 32-bit fields: 70000, not its low 16 bits (4464).
    EXPECT_EQ(sizeOf(QStringLiteral("wide.png"), pngHeader(70000, 3)), QSize(70000, 3));
    EXPECT_EQ(sizeOf(QStringLiteral("a.gif"), gifBytes(300, 20, { qRgb(0, 0, 0), 0, 0, 0 }, {})), QSize(300, 20));
    EXPECT_EQ(sizeOf(QStringLiteral("up.bmp"), bmpHeader(100, 50)), QSize(100, 50));
    EXPECT_EQ(sizeOf(QStringLiteral("down.bmp"), bmpHeader(100, -50)), QSize(100, 50));
    EXPECT_EQ(sizeOf(QStringLiteral("wide.bmp"), bmpHeader(70000, 2)), QSize(70000, 2));
    EXPECT_EQ(sizeOf(QStringLiteral("real.bmp"), encoded(plain(7, 9), "bmp")), QSize(7, 9));
    EXPECT_EQ(sizeOf(QStringLiteral("a.tif"), encoded(plain(12, 5), "tiff")), QSize(12, 5));
}

TEST_F(ImageDimensions, NoSizeIsZeroByZero)
{
    const QByteArray png = encoded(plain(10, 10), "png");
    const QByteArray jpeg = encoded(plain(10, 10), "jpeg");
    struct Case
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        { "empty.jpg", QByteArray("") },      { "cut.jpg", jpeg.left(30) },
        { "notjpeg.jpg", png },               { "empty.png", QByteArray("") },
        { "cut.png", png.left(20) },          { "jpeg.png", jpeg },
        { "cut.gif", QByteArray("GIF89a\x01") }, { "png.gif", png },
        { "cut.bmp", bmpHeader(5, 5).left(20) }, { "badwidth.bmp", bmpHeader(-5, 5) },
        { "big.bmp", bmpHeader(5, INT_MIN) }, { "cut.tif", QByteArray("II*\0", 4) },
        { "a.wmf", QByteArray("\xd7\xcd\xc6\x9a", 4) }, { "a.xyz", png },
        { "loop.jpg", QByteArray("\xFF\xD8\xFF\xFF\xFF\xFF\xFF", 7) },
    };
    for (const Case &c : cases)
        EXPECT_EQ(sizeOf(QString::fromLatin1(c.name), c.bytes), QSize(0, 0)) << c.name;
    EXPECT_EQ(GetImageDimensions(m_dir.filePath(QStringLiteral("missing.png"))), QSize(0, 0));
}
