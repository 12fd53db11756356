/*
 * Runs RescaleImageFile and ExtractShellThumbnail on real files in temporary directories and
 * checks the container, size and pixels that result. Sources are generated on the spot, including
 * damaged, misnamed and rotated ones. Failures must leave the earlier target file or bitmap as it
 * was. The tests for GIF output and video frames need ffmpeg and skip themselves where it is not
 * installed.
 */
#include "core/pictures/rescale_image_file.h"
#include "core/pictures/shell_thumbnail.h"
#include "picture_fixtures.h"
#include "support/test_environment.h"

#include <QImageReader>
#include <QImageWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <utility>

using namespace quorelle::core::pictures;
using namespace quorelle::test;

namespace {

// Gives each test its own temporary directory and a known state of the bitmap-resize switch. The
// switch outlives a single call: a source that cannot be decoded turns it on, so it is cleared
// before a test and again afterwards, or later tests in the same process would inherit it.
class Rescale : public testing::Test
{
protected:
    void SetUp() override { setUseBitmapResize(false); }
    void TearDown() override { setUseBitmapResize(false); }
    QString source(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const QString file = m_dir.filePath(QStringLiteral("source.png"));
        // EXPECT rather than ASSERT, because ASSERT can only be used in functions that return
        // void. The name is fixed, so a second call in one test overwrites the first source.
        EXPECT_TRUE(image.save(file, "PNG"));
        return file;
    }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(Rescale, ContainerComesFromTheTargetExtension)
{
    const QString from = source(40, 30);
    struct Case
    {
        // Case does not matter, as a.JPG gives a JPEG, but the spelling does: a.jpeg and a.tif
        // both end up as bitmaps.
        const char *name;
        QByteArray format;
    } cases[] = { { "a.png", "png" }, { "a.JPG", "jpeg" }, { "a.bmp", "bmp" }, { "a.jpeg", "bmp" }, { "a.tif", "bmp" } };
    for (const Case &c : cases) {
        const QString target = path(QString::fromLatin1(c.name));
        ASSERT_TRUE(RescaleImageFile(from, target, 20, 15)) << c.name;
        QImageReader reader(target);
        // The reader reports the kind it finds in the content, so a bitmap stored as a.tif still
        // shows as bmp.
        EXPECT_EQ(reader.format(), c.format) << c.name;
        EXPECT_EQ(reader.size(), QSize(20, 15)) << c.name;
    }
    // Successful rescales must leave the switch off.
    EXPECT_FALSE(UseBitmapResize());
}

TEST_F(Rescale, UpDownAnyAspectAndOntoItself)
{
    const QString from = source(40, 30);
    // Ten times as wide but less than a quarter as high: the requested size is taken literally,
    // without keeping the aspect.
    ASSERT_TRUE(RescaleImageFile(from, path(QStringLiteral("up.png")), 400, 7));
    EXPECT_EQ(QImageReader(path(QStringLiteral("up.png"))).size(), QSize(400, 7));
    // The same file as source and target: read whole first, then replaced.
    ASSERT_TRUE(RescaleImageFile(from, from, 10, 10));
    EXPECT_EQ(QImageReader(from).size(), QSize(10, 10));
}

namespace {

/// A photo-like picture: smooth gradients with a little grain, as a camera gives.
QImage photoLike(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // The grain runs from 0 to 8. Near the right edge of a 1200 pixel row red can reach
            // 254 + 8 = 262, which the mask wraps to 6, so a few pixels contrast sharply with
            // their neighbours.
            const int grain = (x * 7 + y * 13) % 9;
            row[x] = qRgb((x * 255 / width + grain) & 255, (y * 255 / height + grain) & 255, ((x + y) / 6 + grain) & 255);
        }
    }
    return image;
}

/// The mean and largest difference of two pictures' colour samples.
std::pair<double, int> difference(const QImage &a, const QImage &b)
{
    // Both pictures must have the same size, since b is read at a's coordinates, and must not be
    // empty, since the mean divides by the number of samples. Reading through pixel() lets their
    // formats differ.
    qint64 sum = 0;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            for (const int d : {qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q))}) {
                sum += d;
                largest = qMax(largest, d);
            }
        }
    }
    return {double(sum) / (qint64(a.width()) * a.height() * 3), largest};
}

} // namespace

// A photo scaled down is decoded at a reduced size: the stored picture has the size asked
// for and differs from a whole decode scaled smoothly only by the decoder's rounding.
TEST_F(Rescale, AReducedPhotoDecodeGivesThePicturesOfAWholeOne)
{
    const QString photo = path(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(photoLike(1200, 900).save(photo, "JPEG", 90));
    // The exact size is forced because the true aspect gives 900 × 450 / 1200 = 337.5 rows, which
    // is no whole number.
    const QImage whole = QImage(photo).scaled(450, 338, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // PNG and BMP both store pixels without loss, so the file can be held to exact equality with
    // the returned picture and adds no error of its own to the comparison with the whole decode.
    for (const QString &target : {path(QStringLiteral("small.png")), path(QStringLiteral("small.bmp"))}) {
        QImage written;
        ASSERT_TRUE(RescaleImageFile(photo, target, 450, 338, &written)) << qPrintable(target);
        const QImage stored(target);
        // Must stop the test on a mismatch, as difference() relies on equal sizes.
        ASSERT_EQ(stored.size(), QSize(450, 338));
        // What the caller gets is what the file holds.
        EXPECT_EQ(difference(stored, written).second, 0) << qPrintable(target);
        const auto [mean, largest] = difference(stored, whole);
        // The mean limits a general shift in colour, while the looser limit on the largest
        // difference allows for single grainy pixels.
        EXPECT_LT(mean, 1.5) << qPrintable(target);
        EXPECT_LT(largest, 64) << qPrintable(target); // the grain, a pixel wide, is where they part most
    }
    EXPECT_FALSE(UseBitmapResize());
}

TEST_F(Rescale, GifTargetIsAGif)
{
    // Qt can read GIF files but has no writer for them, so this target depends on the external
    // program.
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    ASSERT_TRUE(RescaleImageFile(source(40, 30), path(QStringLiteral("a.gif")), 8, 6));
    QImageReader reader(path(QStringLiteral("a.gif")));
    EXPECT_EQ(reader.format(), QByteArray("gif"));
    EXPECT_EQ(reader.size(), QSize(8, 6));
}

TEST_F(Rescale, UndecodableSourceFailsAndSwitchesToBitmaps)
{
    ASSERT_TRUE(writeBytes(path(QStringLiteral("bad.png")), "nothing"));
    ASSERT_TRUE(writeBytes(path(QStringLiteral("old.png")), "old"));
    // The source is text under a .png name. The target already exists, and its old bytes must
    // survive the failed decode.
    EXPECT_FALSE(RescaleImageFile(path(QStringLiteral("bad.png")), path(QStringLiteral("old.png")), 10, 10));
    EXPECT_TRUE(UseBitmapResize());
    EXPECT_EQ(readBytes(path(QStringLiteral("old.png"))), QByteArray("old"));
}

TEST(ExtractShellThumbnail, PictureFitsTheBoxKeepingItsAspect)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("photo.jpg"));
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(file, "JPEG"));
    Bitmap bitmap;
    ASSERT_TRUE(ExtractShellThumbnail(bitmap, file, 100, 100));
    // The width sets the scale: 800 to 100 is one eighth, and 600 / 8 = 75.
    EXPECT_EQ(bitmap.image.size(), QSize(100, 75));

    const QString small = dir.filePath(QStringLiteral("small.png"));
    ASSERT_TRUE(image.copy(0, 0, 20, 10).save(small, "PNG"));
    ASSERT_TRUE(ExtractShellThumbnail(bitmap, small, 100, 100));
    EXPECT_EQ(bitmap.image.size(), QSize(20, 10)); // never enlarged
}

TEST(ExtractShellThumbnail, FailuresLeaveTheBitmapAndCheckPictureFileAccepts)
{
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("broken.png"));
    ASSERT_TRUE(writeBytes(broken, "no picture"));
    for (const QString &file : { broken, dir.filePath(QStringLiteral("missing.png")) }) {
        // A small random picture stands in the bitmap beforehand, so clearing or replacing it on
        // failure would be seen.
        Bitmap bitmap{ randomBitmap(3, 3) };
        const QImage before = bitmap.image;
        EXPECT_FALSE(ExtractShellThumbnail(bitmap, file, 100, 100));
        EXPECT_EQ(bitmap.image, before);
        // Acceptance here says nothing about whether a thumbnail can be made: the same damaged and
        // missing files have just failed above.
        EXPECT_TRUE(CheckPictureFile(file));
    }
}

// A JPEG is decoded from its bytes in memory: the picture must still come out turned as the
// camera's orientation mark says, a picture of another kind named .jpg must still be read by
// its content, and a file that is no picture must still fail.
TEST(ExtractShellThumbnail, AJpegReadFromMemoryKeepsItsTurnItsKindAndItsFailure)
{
    QTemporaryDir dir;
    QImage wide(800, 400, QImage::Format_RGB32);
    wide.fill(Qt::red);
    const QString turned = dir.filePath(QStringLiteral("turned.jpg"));
    QImageWriter writer(turned);
    // The pixels are still stored 800 × 400; only the orientation mark asks for a quarter turn.
    // Shown upright the picture is 400 × 800, which fits the box as 50 × 100, whereas ignoring the
    // mark would give 100 × 50.
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    ASSERT_TRUE(writer.write(wide));
    const QString drawing = dir.filePath(QStringLiteral("drawing.JPEG"));
    // PNG content under a JPEG name, with the extension in capitals.
    ASSERT_TRUE(wide.save(drawing, "PNG"));
    const QString broken = dir.filePath(QStringLiteral("broken.jpg"));
    ASSERT_TRUE(writeBytes(broken, "no picture"));
    const struct {
        QString file;
        QSize size; // empty: fails
    } cases[] = {
        {turned, QSize(50, 100)},
        {drawing, QSize(100, 50)},
        {broken, QSize()},
    };
    for (const auto &c : cases) {
        Bitmap bitmap{ randomBitmap(3, 3) };
        const QImage before = bitmap.image;
        const bool made = bool(ExtractShellThumbnail(bitmap, c.file, 100, 100));
        EXPECT_EQ(made, !c.size.isEmpty()) << qPrintable(c.file);
        EXPECT_EQ(bitmap.image.size(), made ? c.size : before.size()) << qPrintable(c.file);
        if (!made)
            EXPECT_EQ(bitmap.image, before) << qPrintable(c.file);
    }
}

TEST(ExtractShellThumbnail, VideoGivesAFrame)
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    QTemporaryDir dir;
    const QString video = dir.filePath(QStringLiteral("-clip.mp4"));
    QProcess make;
    // Generates a short, plain red clip of 320 × 240. The file: prefix makes ffmpeg take the rest
    // as a path, so a colon in it is not read as a protocol, and -nostdin keeps it from waiting on
    // input.
    make.start(ffmpeg, { QStringLiteral("-nostdin"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                         QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                         QStringLiteral("color=c=red:s=320x240:d=0.2"), QStringLiteral("-pix_fmt"),
                         QStringLiteral("yuv420p"), QStringLiteral("file:") + video });
    ASSERT_TRUE(make.waitForFinished(quorelle::test::untilHangMs()));
    ASSERT_EQ(make.exitCode(), 0) << make.readAllStandardError().toStdString();
    Bitmap bitmap;
    ASSERT_TRUE(ExtractShellThumbnail(bitmap, video, 100, 100));
    EXPECT_EQ(bitmap.image.size(), QSize(100, 75));
    // The middle pixel is only required to be strongly red, because video coding and the
    // conversion from YUV can shift the colour from a full 255.
    EXPECT_GT(qRed(bitmap.image.pixel(50, 37)), 200);
}
