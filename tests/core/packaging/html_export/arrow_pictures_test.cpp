/*
 * Checks the arrow pictures made for web pages: which colour the project's ini gives them, what
 * shape is drawn and when a picture already in the folder is kept. WebArrowColor chooses the fill
 * for one side, DrawWebArrowPicture paints it, and WriteWebArrowPictures saves both sides.
 */
#include "core/packaging/html_export/arrow_pictures.h"

#include "core/project/ini_document.h"
#include "support/ini_text.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorelle::core;

TEST(WebArrowPicture, FrameFillAndTransparentGround)
{
    struct Case
    {
        const char *ini;
        bool right;
        QRgb fill;
    } const cases[] = {
        {"", true, qRgb(0x00, 0x40, 0x80)},                              // $804000: blue-green-red order
        {"[ArrowColor]\r\nFrem=65280\r\n", true, qRgb(0, 255, 0)},      // the project's arrow colour
        {"[AB]\r\nRColor=16711680\r\n[ArrowColor]\r\nFrem=65280\r\n", true, qRgb(0, 0, 255)},
        {"[AB]\r\nLColor=255\r\n", false, qRgb(255, 0, 0)},             // a red left arrow
        {"[AB]\r\nLColor=rød\r\n", false, qRgb(0x00, 0x40, 0x80)},       // a word: the default
    };
    for (const Case &c : cases) {
        // Colour numbers hold blue, green and red from the top byte down: 16711680 is 0xFF0000 and
        // gives blue, 255 gives red. In the third case RColor goes before Frem.
        const QImage arrow = DrawWebArrowPicture(c.right, WebArrowColor(quorelle::test::iniFromText(c.ini), c.right));
        SCOPED_TRACE(c.ini);
        ASSERT_EQ(arrow.size(), QSize(250, 250));
        EXPECT_EQ(arrow.pixel(125, 125), c.fill);
        EXPECT_EQ(qAlpha(arrow.pixel(1, 1)), 0);
        EXPECT_EQ(qAlpha(arrow.pixel(125, 20)), 0) << "outside the triangle";
        // The right arrow has a corner at the top left, while the left arrow has its tip at half
        // height, hence 3 or 125.
        EXPECT_EQ(arrow.pixel(3, c.right ? 3 : 125), qRgb(0, 0, 0)) << "the frame's corner";
    }
}

// A copied arrow of the project stays only when the project turns drawn arrows off.
TEST(WebArrowPicture, CopiedArrowsStayOnlyWithoutSArrows)
{
    QTemporaryDir dir;
    const QString data = dir.path() + QStringLiteral("/");
    QImage own(10, 10, QImage::Format_RGB32);
    own.fill(Qt::green);
    for (const bool sArrows : {false, true}) {
        // Saved anew in each pass, because drawing replaces the file; both passes start with the
        // 10-pixel arrow.
        ASSERT_TRUE(own.save(data + QStringLiteral("right.png")));
        EXPECT_TRUE(WriteWebArrowPictures(data, IniDocument(), sArrows));
        EXPECT_EQ(QImage(data + QStringLiteral("right.png")).width(), sArrows ? 250 : 10);
        EXPECT_EQ(QImage(data + QStringLiteral("left.png")).width(), 250) << "a missing arrow is always drawn";
    }
}
