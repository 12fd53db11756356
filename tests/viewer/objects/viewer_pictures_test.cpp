/*
 * Checks how the viewer resizes bitmaps and how it turns picture files of a project into the
 * images shown on pages and buttons. The resampling tests rebuild the expected result from the
 * core picture routines and compare whole images, so a change in the order or size of the
 * intermediate steps shows up. The file tests write pictures into a temporary project, open it,
 * and then load by object name or place a file on a button, checking size, colour or transparency.
 */
#include "viewer/viewer_fixture.h"

#include "controls/objects/zel_button.h"
#include "core/pictures/resampling.h"
#include "viewer/objects/viewer_pictures.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

using namespace quorelle;
using namespace quorelle::viewer;
using quorelle::test::TestProject;

namespace {

// The fixed seed makes the same size give the same picture on every run, so results can be
// compared exactly. The top byte of the seed is taken because the low bits of such a generator
// repeat after few steps.
QImage noise(int width, int height)
{
    QImage image(width, height, QImage::Format_BGR888);
    quint32 seed = 12345;
    for (int y = 0; y < height; ++y) {
        uchar *row = image.scanLine(y);
        for (int x = 0; x < width * 3; ++x) {
            seed = seed * 1103515245 + 12345;
            row[x] = uchar(seed >> 24);
        }
    }
    return image;
}

// The pixels are left uninitialised: only the size matters, as it tells the resampler what to
// produce, and a comparison holds only if every pixel is then written.
QImage sized(int width, int height)
{
    return QImage(width, height, QImage::Format_BGR888);
}

TEST(ViewerPictures, ResampleTakesTheRoadBySizes)
{
    namespace pics = core::pictures;
    const QImage wide = noise(1000, 100);

    // A strong reduction goes through the box reduction at twice the target's size.
    QImage strong = sized(300, 30);
    // 1000 to 300 is a reduction of 3.3 times and takes the box step at 600 x 60 first. The 400 to
    // 300 case below, 1.3 times, must skip it. The exact threshold between the two is not pinned
    // here.
    ResampleBitmap(wide, strong);
    QImage box = sized(600, 60);
    pics::DownsampleBitmapBox(wide, box);
    QImage expected = sized(300, 30);
    pics::ResampleBitmapBilinear(box, expected);
    EXPECT_EQ(strong, expected);

    // A mild reduction is bilinear alone.
    const QImage mid = noise(400, 40);
    QImage mild = sized(300, 30);
    ResampleBitmap(mid, mild);
    QImage bilinear = sized(300, 30);
    pics::ResampleBitmapBilinear(mid, bilinear);
    EXPECT_EQ(mild, bilinear);

    // An enlargement passes a sharpened picture of 0.9 the target's size.
    const QImage small = noise(100, 50);
    QImage large = sized(200, 100);
    ResampleBitmap(small, large);
    QImage between = sized(180, 90);
    pics::ResampleBitmapBilinear(small, between);
    pics::SharpenBitmap(between);
    QImage enlarged = sized(200, 100);
    pics::ResampleBitmapBilinear(between, enlarged);
    EXPECT_EQ(large, enlarged);
    // Guards the comparison above: if sharpening had no effect, the plain enlargement would pass
    // as well.
    EXPECT_NE(large, [&] {
        QImage plain = sized(200, 100);
        pics::ResampleBitmapBilinear(small, plain);
        return plain;
    }());

    // The same width is a copy, whatever the height asked.
    QImage same = sized(100, 20);
    ResampleBitmap(small, same);
    // The target is replaced, not filled: it was made 100 x 20 and comes back 100 x 50, so callers
    // can't rely on the height they asked for.
    EXPECT_EQ(same, small);
}

TEST(ViewerPictures, ScaleOneKeepsTheSameBitmap)
{
    const QImage picture = noise(40, 30);
    // Equal cache keys mean that both images share the same pixel data, so scale 1 costs no copy.
    EXPECT_EQ(ScaleBitmapToProject(picture, 1.0).cacheKey(), picture.cacheKey());
    const QImage half = ScaleBitmapToProject(picture, 0.5);
    EXPECT_EQ(half.size(), QSize(20, 15));
}

TEST(ViewerPictures, SharpenLeavesTheBorderAndUsesTheRowAboveAsSharpened)
{
    // At three bytes a pixel, index 3 of a row is the first channel of the middle column. In a 3 x
    // 4 image only the middle pixels of rows 1 and 2 lie inside the border.
    QImage image(3, 4, QImage::Format_BGR888);
    image.fill(QColor(10, 10, 10));
    // Centre pixels of rows 1 and 2; everything else 10.
    image.scanLine(1)[3] = 100;
    core::pictures::SharpenBitmap(image);
    // Row 1: (12 x 100 - 40) / 8 = 145.
    EXPECT_EQ(image.scanLine(1)[3], 145);
    // Row 2: diagonals above are border pixels (10): (120 - 40) / 8 = 10.
    EXPECT_EQ(image.scanLine(2)[3], 10);
    EXPECT_EQ(image.scanLine(0)[3], 10);
}

class ViewerPictureFiles : public viewer::test::ViewerTest
{
};

TEST_F(ViewerPictureFiles, PictureObjectLoadsBmpByDefaultAndShrinksToItsBox)
{
    TestProject project(QStringLiteral("[B1S1]\nwidth=50\nheight=40\n[B2S1]\nfileext=.PNG\n"));
    openProject(project);
    noise(200, 100).save(project.dataFolder() + QStringLiteral("billeder/B1S1.bmp"));
    noise(30, 20).save(project.dataFolder() + QStringLiteral("billeder/B2S1.png"));
    viewerState().ProjectScale = 0.5;

    const QImage reduced = LoadViewerImagePicture(QStringLiteral("B1S1"));
    // The box of 50 x 40 at scale 0.5 gives 25 x 20. The 2:1 picture is stretched to it, so its
    // proportions are not kept.
    EXPECT_EQ(reduced.size(), QSize(25, 20));
    // Within its (scaled) box of 50 x 50 the picture stays as it is.
    const QImage kept = LoadViewerImagePicture(QStringLiteral("B2S1"));
    EXPECT_EQ(kept.size(), QSize(30, 20));
    EXPECT_TRUE(LoadViewerImagePicture(QStringLiteral("B9S1")).isNull());
}

TEST_F(ViewerPictureFiles, TextFileMakesMagentaTransparent)
{
    TestProject project(QStringLiteral("[B1S1]\nwidth=100\nheight=100\n"));
    openProject(project);
    // The 4 x 4 picture lies within its box and is not resampled, so no magenta pixel is blended
    // into another colour and missed. The format has no alpha, so any transparency comes from
    // loading.
    QImage picture(4, 4, QImage::Format_RGB888);
    picture.fill(QColor(255, 0, 255));
    picture.setPixelColor(0, 0, Qt::green);
    picture.save(project.dataFolder() + QStringLiteral("billeder/B1S1.bmp"));
    project.writeDataFile(QStringLiteral("tekster/B1S1.txt"), "Hej");
    const QImage loaded = LoadViewerImagePicture(QStringLiteral("B1S1"));
    EXPECT_EQ(qAlpha(loaded.pixel(1, 1)), 0);
    EXPECT_EQ(qAlpha(loaded.pixel(0, 0)), 255);
}

TEST_F(ViewerPictureFiles, ButtonFillTilesSmallPicturesAndResizesLargeOnes)
{
    TestProject project(QStringLiteral("[K1S1]\nheight=10\nMargen=0\n"));
    openProject(project);
    QImage tile(10, 10, QImage::Format_RGB888);
    tile.fill(Qt::red);
    tile.setPixelColor(0, 0, Qt::blue);
    const QString small = project.dataFolder() + QStringLiteral("billeder/small.bmp");
    tile.save(small);
    const QString big = project.dataFolder() + QStringLiteral("billeder/big.bmp");
    noise(200, 100).save(big);

    controls::TZelbutton button;
    button.setObjectName(QStringLiteral("K1S1"));
    button.resize(30, 20);
    PlaceViewerButtonImage(true, small, &button, 4, false);
    QImage placed = button.buttonPng().convertToFormat(QImage::Format_RGB888);
    ASSERT_EQ(placed.size(), QSize(30, 20));
    // The 30 x 20 button holds 3 x 2 tiles. Point (10, 10) is the corner of a later tile and so
    // blue; a stretched picture would be red there.
    EXPECT_EQ(placed.pixelColor(10, 10), QColor(Qt::blue));
    EXPECT_EQ(placed.pixelColor(25, 15), QColor(Qt::red));

    PlaceViewerButtonImage(true, big, &button, 4, false);
    EXPECT_EQ(button.buttonPng().size(), QSize(30, 20));

    // Without fill a wide picture fits the button's width less the inset.
    PlaceViewerButtonImage(false, big, &button, 4, false);
    // The width is 30 - 4 = 26, and the height follows the picture's 2:1 shape: 13. With fill the
    // inset was not taken off.
    EXPECT_EQ(button.buttonPng().size(), QSize(26, 13));
}

} // namespace

namespace {

TEST_F(ViewerPictureFiles, LargeJpegIsDecodedReducedYetFillsItsBox)
{
    TestProject project(QStringLiteral("[B1S1]\nfileext=.jpg\nwidth=100\nheight=75\n"));
    openProject(project);
    QImage photo(1600, 1200, QImage::Format_RGB32);
    photo.fill(QColor(200, 40, 90));
    ASSERT_TRUE(photo.save(project.dataFolder() + QStringLiteral("billeder/B1S1.jpg"), "JPG", 95));
    const QImage loaded = LoadViewerImagePicture(QStringLiteral("B1S1"));
    ASSERT_EQ(loaded.size(), QSize(100, 75));
    const QColor middle = loaded.pixelColor(50, 37);
    // JPEG is lossy, so the colour is compared within a margin even though the photo has one
    // colour throughout.
    EXPECT_NEAR(middle.red(), 200, 6);
    EXPECT_NEAR(middle.green(), 40, 6);
    EXPECT_NEAR(middle.blue(), 90, 6);
}

} // namespace

// A picture file that was a link to a picture elsewhere on the machine was drawn on the page.
// A link may lead elsewhere in the project only.
TEST_F(ViewerPictureFiles, APictureLinkedOutOfTheProjectIsNotDrawn)
{
    TestProject project(QStringLiteral("[B1S1]\nfileext=.png\n[B2S1]\nfileext=.png\n[K1S1]\n"));
    openProject(project);
    QTemporaryDir outside;
    ASSERT_TRUE(noise(30, 20).save(outside.filePath(QStringLiteral("photo.png"))));
    ASSERT_TRUE(noise(30, 20).save(project.dataFolder() + QStringLiteral("billeder/own.png")));
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("photo.png")), project.dataFolder() + QStringLiteral("billeder/B1S1.png")));
    // A relative link target is resolved from the folder of the link, so this one stays inside the
    // project.
    ASSERT_TRUE(QFile::link(QStringLiteral("own.png"), project.dataFolder() + QStringLiteral("billeder/B2S1.png")));

    EXPECT_TRUE(LoadViewerImagePicture(QStringLiteral("B1S1")).isNull());
    EXPECT_EQ(LoadViewerImagePicture(QStringLiteral("B2S1")).size(), QSize(30, 20));

    // A button's picture likewise.
    controls::TZelbutton button;
    button.setObjectName(QStringLiteral("K1S1"));
    button.resize(100, 50);
    PlaceViewerButtonImage(false, project.dataFolder() + QStringLiteral("billeder/B1S1.png"), &button, 0, false);
    // The refused picture is tried first, while the button is still empty; after an accepted one,
    // a null picture would no longer be the starting state.
    EXPECT_TRUE(button.buttonPng().isNull());
    PlaceViewerButtonImage(false, project.dataFolder() + QStringLiteral("billeder/B2S1.png"), &button, 0, false);
    EXPECT_FALSE(button.buttonPng().isNull());
}
