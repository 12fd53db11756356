#include "core/pictures/picture_import.h"

#include <gtest/gtest.h>

using namespace quorelle::core::pictures;

TEST(PictureImport, SizeLimitKeepsSmallPicturesAndNeverEnlarges)
{
    const struct {
        int w, h, expectedW, expectedH;
    } cases[] = {
        {3000, 2000, 2250, 1500}, // a photo: 1500 high, width in proportion
        {1000, 800, 1000, 800},   // below the limit
        {2250, 1500, 2250, 1500}, // exactly the limit
        {1500, 2251, 1000, 1500}, // tall pictures scale to 1500 high too
        // 1500 high would enlarge these: both sides shrink to the pixel limit instead.
        {10000, 400, 9186, 367},
        {4000, 1000, 3674, 919},
        {0, 0, 0, 0}, // a picture that failed to load divides by nothing
        {5000, 0, 5000, 0},
    };
    for (const auto &c : cases) {
        const QSize size = importedPictureSize(c.w, c.h);
        EXPECT_EQ(size, QSize(c.expectedW, c.expectedH)) << c.w << "x" << c.h;
        if (c.w > 0 && c.h > 0) {
            EXPECT_LE(size.width(), c.w);
            EXPECT_LE(size.height(), c.h);
            EXPECT_LE(qint64(size.width()) * size.height(), qMax<qint64>(kImportPixelLimit, qint64(c.w) * c.h));
        }
    }
}

TEST(PictureImport, JpegSourcesStayJpegEverythingElseBecomesPng)
{
    EXPECT_EQ(importedPictureExtension(QStringLiteral("/x/foto.JPG")), QStringLiteral(".jpg"));
    EXPECT_EQ(importedPictureExtension(QStringLiteral("/x/foto.jpeg")), QStringLiteral(".jpg"));
    EXPECT_EQ(importedPictureExtension(QStringLiteral("/x/a.gif")), QStringLiteral(".png"));
    EXPECT_EQ(importedPictureExtension(QStringLiteral("/x/a.bmp")), QStringLiteral(".png"));
    EXPECT_EQ(importedPictureExtension(QStringLiteral("/x/jpg")), QStringLiteral(".png"));
}

TEST(PictureImport, NewImageIsAQuarterOfTheWindowHighAtMost)
{
    EXPECT_EQ(newImageObjectSize(QSize(400, 300), 800), QSize(267, 200)); // 200 / 0.75 = 266.7
    EXPECT_EQ(newImageObjectSize(QSize(100, 50), 800), QSize(100, 50));
    EXPECT_EQ(newImageObjectSize(QSize(100, 200), 800), QSize(100, 200)); // equal to the quarter
    EXPECT_EQ(newImageObjectSize(QSize(0, 0), 800), QSize(1, 200));
}

TEST(PictureImport, BubbleSizeAndTail)
{
    EXPECT_EQ(speechBubbleSize({100}, 16), QSize(158, 38)); // 100 x 1.08 + 50, 2 x 16 x 1.2 = 38.4
    // Only a line wider than the width found so far (already x 1.08) counts.
    EXPECT_EQ(speechBubbleSize({100, 105, 110}, 10), QSize(119 + 50, 48));
    EXPECT_EQ(speechBubbleSize({}, 16), QSize(50, 19));

    const QSize picture(158, 38);
    EXPECT_EQ(speechBubbleTail(picture, true), (QList<QPoint>{{0, 38}, {15, 19}, {26, 19}}));
    EXPECT_EQ(speechBubbleTail(picture, false), (QList<QPoint>{{158, 38}, {142, 19}, {131, 19}}));
}

TEST(PictureImport, ButtonPicturesAbove2160000PixelsShrinkWithinTheLimitKeepingTheirAspect)
{
    const struct {
        int w, h, expectedW, expectedH;
    } cases[] = {
        {2000, 1080, 2000, 1080}, // exactly the limit: its own size
        {4000, 3000, 1600, 1200}, // a photo: 1200 high
        {1080, 4000, 324, 1200},
        {1800, 1201, 1799, 1200}, // 1200 high rounds to within the limit
        {2001, 1080, 2000, 1079}, // 1200 high would enlarge it: shrunk to the limit instead
        {3000, 800, 2846, 758},   // a wide photo chosen with "Hent"
        {20000, 200, 14696, 146}, // a strip
        {4000000, 1, 2160000, 1}, // no side below 1
        {0, 5000, 0, 5000},       // a picture of width 0 is left to the caller's check
        {5000, 0, 5000, 0},
    };
    for (const auto &c : cases) {
        const QSize size = buttonPictureSize(c.w, c.h);
        EXPECT_EQ(size, QSize(c.expectedW, c.expectedH)) << c.w << "x" << c.h;
        if (c.w > 0 && c.h > 0 && qint64(c.w) * c.h > kButtonPixelLimit) {
            EXPECT_LE(qint64(size.width()) * size.height(), kButtonPixelLimit) << c.w << "x" << c.h;
            EXPECT_LE(size.width(), c.w);
            EXPECT_LE(size.height(), c.h);
            if (size.height() > 1) // one row high cannot keep a ratio
                EXPECT_NEAR(double(size.width()) / size.height(), double(c.w) / c.h, 1.5 * c.w / c.h / size.height())
                    << c.w << "x" << c.h;
        }
    }
}
