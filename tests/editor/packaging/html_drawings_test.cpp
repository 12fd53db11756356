#include "editor/packaging/html_drawings.h"

#include "core/project/ini_document.h"
#include "support/folder_files.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorelle;
using namespace quorelle::editor;

namespace {

/// How many pixels of the picture are exactly `colour`.
int drawingPixelsOf(const QImage &image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour ? 1 : 0;
    return n;
}

} // namespace

// Written through the page writer, a text field of 150 x 40 becomes a 300 x 80 picture in
// its box colour with its text in the font colour, and keeps its height.
TEST(WebDrawings, TextFieldBecomesAPictureOfTwiceItsSize)
{
    QTemporaryDir work;
    const QString projectFolder = work.path() + QStringLiteral("/");
    const QString data = projectFolder + QStringLiteral("out/Dyr/pages/data/");
    QDir().mkpath(data);
    test::writeFile(projectFolder + QStringLiteral("Dyr/tekster/T1S2.txt"),
                    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs40\\b HHHH\\par}");
    core::IniDocument webIni;
    webIni.loadFromBytes("[Side2]\r\nObjstr=T1S2\r\n[T1S2]\r\nwidth=150\r\nheight=40\r\nColor=65535\r\nstFontColor=16711680\r\n");
    core::CrossProjectTables tables;
    const QStringList pages{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1000000")};
    core::WebPageContext context{webIni, projectFolder + QStringLiteral("out/"), QStringLiteral("Dyr"), projectFolder,
                                 QStringLiteral("Dyr"), pages, tables, projectFolder};
    HtmlPackElements elements;
    ASSERT_TRUE(core::WriteHtmlPage(QStringLiteral("2"), context, elements));
    const QImage picture(data + QStringLiteral("T1S2.png"));
    ASSERT_EQ(picture.size(), QSize(300, 80));
    EXPECT_EQ(webIni.readInteger(QStringLiteral("T1S2"), QStringLiteral("height"), 0), 40);
    EXPECT_EQ(webIni.readString(QStringLiteral("T1S2"), QStringLiteral("fileext"), QString()), QStringLiteral(".png"));
    const QRgb yellow = qRgb(255, 255, 0);
    for (const QPoint corner : {QPoint(0, 0), QPoint(299, 0), QPoint(0, 79), QPoint(299, 79)})
        EXPECT_EQ(picture.pixel(corner), yellow);
    EXPECT_GT(drawingPixelsOf(picture, qRgb(0, 0, 255)), 100);
    EXPECT_EQ(drawingPixelsOf(picture, qRgb(255, 255, 255)), 0);
}

// White that reaches the bottom-left corner takes the box colour; text and white inside it
// keep theirs.
TEST(WebDrawings, WhiteAroundTheTextTakesTheBoxColour)
{
    WebTextFieldLook look;
    look.width = 100;
    look.height = 50;
    look.boxColour = 0xFFFFFF;
    const QImage white = RenderWebTextField("{\\rtf1 x\\par}", look, 96);
    EXPECT_EQ(white.pixel(0, 99), qRgb(255, 255, 255));

    // A highlight (\highlight) paints white behind the text on a green box: the white
    // reaching the corner is filled, the box stays green.
    look.boxColour = 0x00FF00;
    const QImage highlighted = RenderWebTextField(
        "{\\rtf1{\\colortbl ;\\red255\\green255\\blue255;}\\fs200\\highlight1 W\\par\\par\\par\\par\\par\\par}", look, 96);
    EXPECT_EQ(highlighted.pixel(0, 99), qRgb(0, 255, 0));
    EXPECT_EQ(highlighted.pixel(199, 0), qRgb(0, 255, 0));
}

TEST(WebDrawings, BadTextAndSizesGiveDefaults)
{
    const struct
    {
        int width, height;
        QSize size;
    } sizes[] = {{0, 40, {200, 80}}, {-5, -5, {200, 200}}, {100000, 10, {4096, 20}}};
    for (const auto &s : sizes) {
        WebTextFieldLook look;
        look.width = s.width;
        look.height = s.height;
        EXPECT_EQ(RenderWebTextField("{\\rtf1 x}", look, 96).size(), s.size) << s.width;
        WebShapeLook shape;
        shape.width = s.width;
        shape.height = s.height;
        EXPECT_EQ(DrawWebShape(shape).size(), s.size) << s.width;
    }
    WebTextFieldLook look;
    // Not RTF: shown as its text. Sizes no control word can hold are left alone.
    EXPECT_EQ(RenderWebTextField("bare tekst\r\nanden linje", look, 96).size(), QSize(200, 200));
    EXPECT_EQ(RenderWebTextField("{\\rtf1\\fs100000 x}", look, 96).size(), QSize(200, 200));
    // 10 MB of rich text, most of it a part the text box skips (as an embedded object's data).
    const QByteArray large = "{\\rtf1{\\*\\quorelledata " + QByteArray(10 * 1024 * 1024, 'a') + "}x\\par}";
    EXPECT_EQ(RenderWebTextField(large, look, 96).size(), QSize(200, 200));
}

TEST(WebDrawings, ShapesColourTheirCentres)
{
    const QRgb red = qRgb(255, 0, 0);
    for (int shape : {1, 2, 3, 4, 5, 6, 7, 9}) {
        WebShapeLook look;
        look.width = 60;
        look.height = 40;
        look.brushColour = 0x0000FF;
        look.shape = shape;
        const QImage picture = DrawWebShape(look);
        ASSERT_EQ(picture.size(), QSize(120, 80));
        EXPECT_EQ(picture.pixel(60, 40), red) << shape;
        // Only the rectangle and the triangles with a corner there reach the bottom-left corner.
        EXPECT_EQ(qAlpha(picture.pixel(0, 79)) == 0, shape != 1 && shape != 5 && shape != 7) << shape;
    }
    WebShapeLook hollow;
    hollow.surfaceType = 0;
    EXPECT_EQ(qAlpha(DrawWebShape(hollow).pixel(100, 100)), 0);

    WebShapeLook none;
    none.shape = 12;
    const QImage empty = DrawWebShape(none);
    EXPECT_EQ(drawingPixelsOf(empty, qRgba(0, 0, 0, 0)), empty.width() * empty.height());
}

// The star keeps its pixels whatever the shape's size.
TEST(WebDrawings, StarIsTheSameAtAnySize)
{
    WebShapeLook small;
    small.width = small.height = 50;
    small.shape = 8;
    WebShapeLook large = small;
    large.width = large.height = 200;
    const QImage a = DrawWebShape(small);
    const QImage b = DrawWebShape(large);
    ASSERT_EQ(a.size(), QSize(100, 100));
    ASSERT_EQ(b.size(), QSize(400, 400));
    EXPECT_EQ(a.copy(0, 0, 100, 100), b.copy(0, 0, 100, 100));
    EXPECT_NE(qAlpha(a.pixel(40, 10)), 0);
    for (int y = 0; y < 400; ++y)
        for (int x = 80; x < 400; ++x)
            ASSERT_EQ(qAlpha(b.pixel(x, y)), 0) << x << "," << y;
}
