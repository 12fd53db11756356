/*
 * Checks saving and loading pictures by file extension, on real files in a temporary folder.
 * Pictures start as PngPicture, Bitmap or hand-made bytes; the tests save or write them, then
 * compare what a reload, Qt's own reader or the raw bytes show. The extension picks the format and
 * can change the result: JPEG reduces tall pictures, icons gain a mask and .tif receives BMP data.
 * A failing load must leave the caller's picture as it was, and a failing save must leave the old
 * file.
 */
#include "core/pictures/image_dimensions.h"
#include "core/pictures/picture_files.h"
#include "core/write_faults.h"
#include "picture_fixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorelle::core::pictures;
using namespace quorelle::test;

namespace {

class PictureFiles : public testing::Test
{
protected:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Returns the full path so that a call can be nested directly inside the load under test.
    QString write(const QString &name, const QByteArray &bytes) const
    {
        // EXPECT is required here: the ASSERT macros return without a value, which does not
        // compile in a function that returns a QString.
        EXPECT_TRUE(writeBytes(path(name), bytes));
        return path(name);
    }
    // GoogleTest builds a new fixture object for each test, so every test starts with an empty
    // folder, and the folder is deleted with the object. File names can therefore repeat between
    // tests.
    QTemporaryDir m_dir;
};

// Must hold exactly four entries, because gifBytes declares a 4-entry table in the header and
// appends whatever it is given. The GIF tests refer to these by index: 0 red, 1 green, 2 blue, 3
// magenta.
const std::vector<QRgb> fourColours = { qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 0, 255) };

PngPicture uniformPicture(int width, int height, ColorRef color)
{
    PngPicture png(PngColorType::RGB, width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Scanlines store three bytes a pixel in the order blue, green, red. Pixel x = 2 thus
            // starts at byte 6, with its red at byte 8.
            png.scanline(y)[3 * x] = uchar(colorRefBlue(color));
            png.scanline(y)[3 * x + 1] = uchar(colorRefGreen(color));
            png.scanline(y)[3 * x + 2] = uchar(colorRefRed(color));
        }
    return png;
}

} // namespace

TEST(JpegSaveSize, ReducesTallPicturesTo2000High)
{
    struct Case
    {
        QSize in, out;
    } cases[] = {
        { { 1000, 3000 }, { 667, 2000 } },  // 2000 / 3 rounded
        { { 1000, 2000 }, { 1000, 2000 } }, // exactly 2,000,000 pixels: unchanged
        { { 4000, 3000 }, { 2667, 2000 } },
        // The original rule would enlarge these (3000 × 1000 to 6000 × 2000); kept as they are.
        { { 3000, 1000 }, { 3000, 1000 } },
        { { 1500, 1500 }, { 1500, 1500 } },
    };
    // Case 1 traced: 3000 high goes to 2000, so the width becomes 1000 × 2000 / 3000 = 666.7,
    // rounded to 667. The 1500 × 1500 case has 2,250,000 pixels, yet is less than 2000 high and so
    // stays as it is.
    for (const Case &c : cases)
        EXPECT_EQ(jpegSaveSize(c.in.width(), c.in.height()), c.out) << c.in.width() << "x" << c.in.height();
}

TEST_F(PictureFiles, TallPictureSavedAsJpegIsReduced)
{
    ASSERT_TRUE(SavePngByExtension(uniformPicture(1000, 3000, colorRef(10, 200, 30)), path(QStringLiteral("tall.jpg"))));
    // Naming the format makes the reader accept JPEG data only, so this checks the encoding as
    // well as the size.
    EXPECT_EQ(QImageReader(path(QStringLiteral("tall.jpg")), "jpeg").size(), QSize(667, 2000));

    Bitmap bitmap{ uniformPicture(1000, 3000, 0).toImage() };
    ASSERT_TRUE(SaveBitmapByExtension(bitmap, path(QStringLiteral("tall2.jpg"))));
    EXPECT_EQ(bitmap.image.size(), QSize(667, 2000)); // the caller's bitmap is reduced too
}

TEST_F(PictureFiles, JpegNameIsWrittenAsJpg)
{
    // The existing p.jpeg acts as a witness: the save must go to p.jpg beside it and leave these
    // three bytes alone.
    const QString old = write(QStringLiteral("p.jpeg"), "old");
    ASSERT_TRUE(SavePngByExtension(randomPicture(PngColorType::RGB, 8, 8), path(QStringLiteral("p.jpeg"))));
    EXPECT_EQ(readBytes(old), QByteArray("old"));
    EXPECT_EQ(QImageReader(path(QStringLiteral("p.jpg")), "jpeg").size(), QSize(8, 8));
}

TEST_F(PictureFiles, UnwritableExtensionsWriteNothing)
{
    for (const char *name : { "p.gif", "p.wmf", "p.xyz" }) {
        const QString file = path(QString::fromLatin1(name));
        EXPECT_FALSE(SavePngByExtension(randomPicture(PngColorType::RGB, 4, 4), file)) << name;
        EXPECT_FALSE(QFileInfo::exists(file)) << name;
    }
    // The loop looks only for the requested names; this also catches output written under some
    // other name.
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(PictureFiles, EmptyPictureWritesNothing)
{
    // A picture without pixels counts as a successful save, so a true result does not prove that a
    // file exists.
    EXPECT_TRUE(SavePngByExtension(PngPicture(PngColorType::RGB, 0, 5), path(QStringLiteral("e.png"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("e.png"))));
}

// PNGs are loaded as they are stored when RGB or RGBA; the other colour types become RGB.
TEST_F(PictureFiles, PngColourTypesOnLoad)
{
    QImage palette(3, 2, QImage::Format_Indexed8);
    // Entry 1 is fully transparent but has a real colour. Loading must drop the transparency and
    // still give 200, 100, 50 rather than black or a blend.
    palette.setColorTable({ qRgb(1, 2, 3), qRgba(200, 100, 50, 0) });
    palette.fill(1);
    QImage greyImage(3, 2, QImage::Format_Grayscale8);
    greyImage.fill(77);
    const PngPicture rgba = randomPicture(PngColorType::RGBAlpha, 5, 4);

    // One object takes all three loads, so each load has to replace the type and pixels left by
    // the one before, the last going from RGB to RGBAlpha.
    PngPicture png;
    ASSERT_TRUE(LoadPictureAsPng(write(QStringLiteral("pal.png"), encoded(palette, "png")), png));
    EXPECT_EQ(png.colorType(), PngColorType::RGB);
    EXPECT_EQ(png.pixel(2, 1), colorRef(200, 100, 50));

    ASSERT_TRUE(LoadPictureAsPng(write(QStringLiteral("grey.png"), encoded(greyImage, "png")), png));
    EXPECT_EQ(png.colorType(), PngColorType::RGB);
    EXPECT_EQ(png.pixel(0, 0), colorRef(77, 77, 77));

    ASSERT_TRUE(SavePngByExtension(rgba, path(QStringLiteral("rgba.png"))));
    ASSERT_TRUE(LoadPictureAsPng(path(QStringLiteral("rgba.png")), png));
    EXPECT_EQ(png, rgba); // alpha plane and the colours under transparent pixels kept
}

TEST_F(PictureFiles, RgbTransparentColourSurvivesSaveAndLoad)
{
    PngPicture keyed = randomPicture(PngColorType::RGB, 6, 3);
    keyed.setTransparentColor(colorRef(255, 0, 255));
    ASSERT_TRUE(SavePngByExtension(keyed, path(QStringLiteral("keyed.png"))));
    PngPicture loaded;
    ASSERT_TRUE(LoadPictureAsPng(path(QStringLiteral("keyed.png")), loaded));
    EXPECT_EQ(loaded, keyed);
    // Other readers see the key too.
    EXPECT_TRUE(QImage(path(QStringLiteral("keyed.png"))).hasAlphaChannel());
}

// A 2 × 1 GIF whose first frame marks palette entry 3 (magenta) transparent.
TEST_F(PictureFiles, GifFirstFrameWithAndWithoutItsTransparency)
{
    GifFrame frame;
    frame.width = 2;
    // Pixel 0 is green and pixel 1 is the transparent magenta, so one row shows both the drawn and
    // the skipped case.
    frame.indexes = { 1, 3 };
    frame.transparentIndex = 3;
    const QString gif = write(QStringLiteral("a.gif"), gifBytes(2, 1, fourColours, { frame }));

    PngPicture png;
    ASSERT_TRUE(LoadPictureAsPng(gif, png));
    EXPECT_EQ(png.colorType(), PngColorType::RGB);
    EXPECT_EQ(png.pixel(0, 0), colorRef(0, 255, 0));
    EXPECT_EQ(png.pixel(1, 0), 0u); // drawn on a blank picture: no transparency carried over

    Bitmap bitmap;
    // Unlike the PNG route, this one keeps magenta in the pixels and reports it as the transparent
    // colour, leaving the caller to apply it.
    ASSERT_TRUE(LoadPictureAsBitmap(gif, bitmap));
    EXPECT_TRUE(bitmap.transparent);
    EXPECT_EQ(bitmap.transparentColor, MagentaColorRef);
    EXPECT_EQ(PngPicture::fromBitmap(bitmap.image).pixel(1, 0), MagentaColorRef);
}

TEST_F(PictureFiles, GifTransparentColourOfTheLastControlledFrame)
{
    GifFrame first;
    first.indexes = { 0 };
    first.transparentIndex = 0;
    // The variants are copies of the first frame, so each differs from it only in the fields set
    // below.
    GifFrame second = first;
    second.transparentIndex = 2;
    second.transparentFlag = false; // taken whether or not the flag is set
    GifFrame local = first;
    local.transparentIndex = 1;
    // Index 1 is green in the global palette but 1, 2, 3 here, which shows that a frame's own
    // palette goes before the global one.
    local.localPalette = { qRgb(9, 9, 9), qRgb(1, 2, 3), qRgb(0, 0, 0), qRgb(0, 0, 0) };
    GifFrame uncontrolled = first;
    uncontrolled.control = false;

    struct Case
    {
        const char *name;
        std::vector<GifFrame> frames;
        ColorRef expected;
    } cases[] = {
        { "two", { first, second }, colorRef(0, 0, 255) },
        { "local", { first, local }, colorRef(1, 2, 3) },
        { "ends at a frame without control", { first, uncontrolled, second }, colorRef(255, 0, 0) },
        { "none", { uncontrolled }, 0 },
    };
    // In the third case the scan stops at the frame without control, so blue from the last frame
    // is never reached and red from the first stands.
    for (const Case &c : cases)
        EXPECT_EQ(GetGifTransparentColor(write(QStringLiteral("t.gif"), gifBytes(1, 1, fourColours, c.frames))), c.expected)
            << c.name;
    EXPECT_EQ(GetGifTransparentColor(path(QStringLiteral("missing.gif"))), 0u);
    // The header takes 13 bytes and the palette 12, so a cut at 20 ends inside the palette. The
    // result 0 is also the value of black, so callers cannot tell a failure from a black key.
    EXPECT_EQ(GetGifTransparentColor(write(QStringLiteral("cut.gif"), gifBytes(1, 1, fourColours, { first }).left(20))), 0u);
}

TEST_F(PictureFiles, TifIsWrittenAsBmpDataAndReadBack)
{
    // A row of 7 pixels takes 21 bytes at 24 bits a pixel, which BMP pads to 24, so the comparison
    // also covers row padding.
    const PngPicture picture = randomPicture(PngColorType::RGB, 7, 5);
    ASSERT_TRUE(SavePngByExtension(picture, path(QStringLiteral("p.tif"))));
    EXPECT_TRUE(readBytes(path(QStringLiteral("p.tif"))).startsWith("BM"));
    PngPicture loaded;
    ASSERT_TRUE(LoadPictureAsPng(path(QStringLiteral("p.tif")), loaded));
    EXPECT_EQ(loaded, picture);
    EXPECT_EQ(GetImageDimensions(path(QStringLiteral("p.tif"))), QSize(7, 5));

    QImage tiff(9, 4, QImage::Format_RGB32);
    tiff.fill(Qt::red);
    // A real TIFF under the same extension must load too, so the reader cannot assume BMP data.
    // Encoding it needs Qt's TIFF plugin.
    ASSERT_TRUE(LoadPictureAsPng(write(QStringLiteral("real.tif"), encoded(tiff, "tiff")), loaded));
    EXPECT_EQ(loaded.pixel(8, 3), colorRef(255, 0, 0));
}

TEST_F(PictureFiles, BmpRoundTripAndCaseInsensitiveNames)
{
    const PngPicture picture = randomPicture(PngColorType::RGB, 5, 3);
    ASSERT_TRUE(SavePngByExtension(picture, path(QStringLiteral("B1S1.BMP"))));
    PngPicture loaded;
    // The file on disk is B1S1.BMP; on a case-sensitive file system this load works only if the
    // name is looked up without regard to case.
    ASSERT_TRUE(LoadPictureAsPng(path(QStringLiteral("b1s1.bmp")), loaded));
    EXPECT_EQ(loaded, picture);
    // Saving under another case replaces that file instead of making a twin.
    ASSERT_TRUE(SavePngByExtension(randomPicture(PngColorType::RGB, 2, 2), path(QStringLiteral("b1s1.bmp"))));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{ QStringLiteral("B1S1.BMP") });
}

// The icon is masked by its bottom-left colour; reading it back draws it over a white box
// with a black outline, so masked pixels on the border come back black and inside white.
TEST_F(PictureFiles, IconMaskAndDrawing)
{
    PngPicture png = uniformPicture(16, 16, colorRef(0, 0, 200));
    for (int x = 0; x < 16; ++x)
        for (int y : { 7, 8 }) {
            // Turns rows 7 and 8 from 0, 0, 200 into 90, 0, 0. The bottom-left pixel keeps the
            // background colour, so the background is masked and this band stays opaque.
            png.scanline(y)[3 * x] = 0;
            png.scanline(y)[3 * x + 2] = 90;
        }
    ASSERT_TRUE(SavePngByExtension(png, path(QStringLiteral("i.ico"))));
    const QImage icon(path(QStringLiteral("i.ico")), "ico");
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(qAlpha(icon.pixel(3, 3)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(3, 7)), 255);

    PngPicture loaded;
    ASSERT_TRUE(LoadPictureAsPng(path(QStringLiteral("i.ico")), loaded));
    // The same masked background gives two results: column 0 lies on the black outline, column 3
    // on the white inside.
    EXPECT_EQ(loaded.pixel(0, 3), 0u);
    EXPECT_EQ(loaded.pixel(3, 3), colorRef(255, 255, 255));
    EXPECT_EQ(loaded.pixel(3, 7), colorRef(90, 0, 0));
}

TEST_F(PictureFiles, UnreadableFilesFailAndLeaveThePicture)
{
    const QByteArray png = encoded(randomPicture(PngColorType::RGB, 30, 30).toImage(), "png");
    const QByteArray jpeg = encoded(randomBitmap(30, 30), "jpeg");
    struct Case
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        { "missing.png", QByteArray() },
        { "empty.png", QByteArray("") },
        { "cut.png", png.left(40) },
        { "huge.png", pngHeader(100000, 100000) + png.mid(33) },
        { "cut.jpg", jpeg.left(2) },
        { "text.bmp", QByteArray("not a bitmap at all") },
        { "picture.wmf", QByteArray("\xd7\xcd\xc6\x9a", 4) },
        { "picture.xyz", png },
        { "gif.png", gifBytes(2, 2, fourColours, { GifFrame{ 2, 2, { 0, 1, 2, 3 } } }) }, // never sniffed
        { "png.jpg", png },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The missing file is picked out by name, as writing even empty bytes would create it.
        const QString file = QString::fromLatin1(c.name) == QLatin1String("missing.png")
            ? path(QStringLiteral("missing.png"))
            : write(QString::fromLatin1(c.name), c.bytes);
        // Starts from known pixels, so that a load which clears or partly fills its output before
        // failing is noticed.
        PngPicture picture = randomPicture(PngColorType::RGB, 2, 2);
        const PngPicture before = picture;
        const quorelle::core::Status status = LoadPictureAsPng(file, picture);
        EXPECT_FALSE(status);
        EXPECT_FALSE(status.message().isEmpty());
        EXPECT_EQ(picture, before);
        Bitmap bitmap;
        EXPECT_FALSE(LoadPictureAsBitmap(file, bitmap));
        EXPECT_TRUE(bitmap.image.isNull());
    }
}

// A save that cannot be finished keeps the old file whole and says so.
TEST_F(PictureFiles, FailedSaveKeepsTheOldFile)
{
    const QString file = path(QStringLiteral("keep.bmp"));
    ASSERT_TRUE(SavePngByExtension(randomPicture(PngColorType::RGB, 4, 4), file));
    const QByteArray before = readBytes(file);
    {
        // A 200 × 200 picture needs 120,000 bytes of pixels at 24 bits, far above 1000, so both
        // saves break off while writing. The inner block ends the limit object's life before the
        // results are checked.
        FileSizeLimit limit(1000);
        ASSERT_TRUE(limit.active());
        EXPECT_FALSE(SavePngByExtension(randomPicture(PngColorType::RGB, 200, 200), file));
        Bitmap bitmap{ randomBitmap(200, 200) };
        EXPECT_FALSE(SaveBitmapByExtension(bitmap, file));
    }
    EXPECT_EQ(readBytes(file), before);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{ QStringLiteral("keep.bmp") });
}

TEST_F(PictureFiles, BitmapLoadKeepsAlphaOfPngs)
{
    const QString file = path(QStringLiteral("a.png"));
    ASSERT_TRUE(SavePngByExtension(randomPicture(PngColorType::RGBAlpha, 3, 3), file));
    Bitmap bitmap;
    ASSERT_TRUE(LoadPictureAsBitmap(file, bitmap));
    EXPECT_TRUE(bitmap.image.hasAlphaChannel());
    // An alpha channel and a transparent colour are separate: a PNG with alpha must not also
    // report a colour key.
    EXPECT_FALSE(bitmap.transparent);

    ASSERT_TRUE(SavePngByExtension(randomPicture(PngColorType::RGB, 3, 3), path(QStringLiteral("b.jpg"))));
    ASSERT_TRUE(LoadPictureAsBitmap(path(QStringLiteral("b.jpg")), bitmap));
    // The bitmap still held the PNG with alpha, so the load must replace the format too, here with
    // 24-bit blue, green, red.
    EXPECT_EQ(bitmap.image.format(), QImage::Format_BGR888);
}
