/*
 * Checks how an image object gets its picture and size from its project section. Each test sets up
 * a project with one section, stores pictures in its billeder folder where it needs them, and
 * calls a loader on the control. LoadImageObjectPicture fits the picture to the object and can
 * make a colour transparent, while the Raw loader leaves size and colours alone; both return false
 * and keep the control's picture when none can be loaded.
 */
#include "controls/objects/image2.h"
#include "controls/pictures/image_object_picture.h"
#include "core/pictures/picture_files.h"
#include "core/project/ini_document.h"
#include "support/test_project.h"

#include <gtest/gtest.h>

using namespace quorelle;
using namespace quorelle::core::pictures;
using quorelle::controls::TImage2;

namespace {

PngPicture uniform(int width, int height, ColorRef color)
{
    PngPicture png(PngColorType::RGB, width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Pixels are three bytes each in the order blue, green, red, so pixel x starts at byte
            // 3 * x.
            png.scanline(y)[3 * x] = uchar(colorRefBlue(color));
            png.scanline(y)[3 * x + 1] = uchar(colorRefGreen(color));
            png.scanline(y)[3 * x + 2] = uchar(colorRefRed(color));
        }
    return png;
}

// ini is opened on the file that project provides, so project must be declared first. The
// control's name B1S1 ties it to the section and to the picture's file name.
struct ImageObject
{
    explicit ImageObject(const QString &section)
        : project(section), ini(project.projectFile())
    {
        control.setObjectName(QStringLiteral("B1S1"));
    }
    void store(const QString &name, const PngPicture &png)
    {
        // ASSERT leaves only store(), not the test that called it, which goes on to load the
        // picture.
        ASSERT_TRUE(SavePngByExtension(png, project.dataFolder() + QStringLiteral("billeder/") + name));
    }
    test::TestProject project;
    core::IniDocument ini;
    TImage2 control;
};

QImage marker()
{
    QImage image(3, 3, QImage::Format_RGB32);
    image.fill(Qt::yellow);
    return image;
}

} // namespace

TEST(LoadImageObjectPicture, LargerPictureIsScaledToTheObjectSmallerIsKept)
{
    // One side over the object's is enough, and proportions are not kept: 250 x 80 becomes 200 x
    // 100, so its height even grows.
    struct Case
    {
        QSize stored, expected;
    } cases[] = {
        { { 150, 150 }, { 200, 100 } }, // taller than the object: exactly its size
        { { 150, 80 }, { 150, 80 } },   // smaller: never enlarged
        { { 250, 80 }, { 200, 100 } },
    };
    for (const Case &c : cases) {
        ImageObject object(QStringLiteral("[B1S1]\nfileext=.PNG\nwidth=200\nheight=100\n"));
        object.store(QStringLiteral("b1s1.png"), uniform(c.stored.width(), c.stored.height(), 0x336699));
        ASSERT_TRUE(controls::LoadImageObjectPicture(object.control, object.ini, object.project.dataFolder()));
        EXPECT_EQ(object.control.picture().size(), c.expected);
        EXPECT_FALSE(object.control.picture().hasAlphaChannel());
    }
}

TEST(LoadImageObjectPicture, SpeechBubbleMagentaAndTheObjectsOwnTransparentColour)
{
    {
        ImageObject object(QStringLiteral("[B1S1]\nfileext=.bmp\n"));
        PngPicture png = uniform(4, 4, MagentaColorRef);
        png.scanline(0)[0] = 0; // one pixel not magenta
        object.store(QStringLiteral("B1S1.bmp"), png);
        // The text file of the same name is what makes magenta transparent here, as the section
        // has no transparency key; letter case in the name does not matter.
        object.project.writeDataFile(QStringLiteral("tekster/b1s1.TXT"), "tekst");
        ASSERT_TRUE(controls::LoadImageObjectPicture(object.control, object.ini, object.project.dataFolder()));
        const QImage &picture = object.control.picture();
        EXPECT_EQ(qAlpha(picture.pixel(1, 1)), 0);
        EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 255);
    }
    {
        // A colour number has red in its lowest byte, so 255 is pure red, the same as
        // colorRef(255, 0, 0).
        ImageObject object(QStringLiteral("[B1S1]\nfileext=.bmp\nTransperant=1\nTransperantColor=255\n"));
        object.store(QStringLiteral("B1S1.bmp"), uniform(4, 4, colorRef(255, 0, 0)));
        ASSERT_TRUE(controls::LoadImageObjectPicture(object.control, object.ini, object.project.dataFolder()));
        EXPECT_EQ(qAlpha(object.control.picture().pixel(2, 2)), 0);
    }
}

TEST(LoadImageObjectPicture, NoPictureKeepsTheOldOne)
{
    const char *sections[] = {
        "[B1S1]\nfileext=.png\n",                 // no file
        "[B1S1]\nfileext=/../../../etc/x.png\n",  // an extension that leaves the folder
    };
    for (const char *section : sections) {
        ImageObject object(QString::fromLatin1(section));
        object.control.setPicture(marker());
        EXPECT_FALSE(controls::LoadImageObjectPicture(object.control, object.ini, object.project.dataFolder()));
        EXPECT_EQ(object.control.picture(), marker());
        EXPECT_FALSE(controls::LoadImageObjectPictureRaw(object.control, object.ini, object.project.dataFolder()));
        EXPECT_EQ(object.control.picture(), marker());
    }
}

TEST(LoadImageObjectPictureRaw, TakesThePictureAsItIs)
{
    // Everything that would change the picture in the other loader is set: a smaller size, the
    // transparency key and a text file.
    ImageObject object(QStringLiteral("[B1S1]\nfileext=.bmp\nwidth=10\nheight=10\nTransperant=1\n"));
    object.store(QStringLiteral("B1S1.bmp"), uniform(40, 30, MagentaColorRef));
    object.project.writeDataFile(QStringLiteral("tekster/B1S1.txt"), "tekst");
    ASSERT_TRUE(controls::LoadImageObjectPictureRaw(object.control, object.ini, object.project.dataFolder()));
    EXPECT_EQ(object.control.picture().size(), QSize(40, 30));
    EXPECT_FALSE(object.control.picture().hasAlphaChannel());
}

TEST(LoadControlSize, SizeFromTheSectionWithDefaults)
{
    ImageObject object(QStringLiteral("[B1S1]\nwidth=321\n"));
    // The section has no height, so the default of 100 is used.
    controls::LoadControlSize(object.control, object.ini);
    EXPECT_EQ(object.control.size(), QSize(321, 100));
}
