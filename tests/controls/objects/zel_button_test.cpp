/*
 * Checks a caption button from two sides: static functions for colours, caption lines and
 * positions are compared with worked numbers, and the painted widget is judged by the pixels of a
 * grabbed image. A painting test sets properties, takes a fresh image through render, then reads
 * single pixels or the box that inkBox finds around the drawn text. Mouse tests also connect to
 * the button's signals and count or order them. An image is a snapshot, so it has to be taken
 * again after a property or mouse change.
 */
#include "controls/control_test_support.h"
#include "controls/objects/zel_button.h"

#include <QFontInfo>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

using namespace quorelle::controls;
using quorelle::core::WinColor;
using quorelle::test::pixel;

namespace {

// Colour setters take a WinColor while pixel checks compare with a QColor, so this builds the
// setter's form from the same three channel values.
WinColor rgb(int r, int g, int b)
{
    return quorelle::core::colorToWindows(QColor(r, g, b));
}

// Grabbing paints the widget even when it was never shown. The fixed RGB32 format lets two renders
// be compared as whole images.
QImage render(TZelbutton &b)
{
    return b.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Bounding box of the pixels that differ from the face colour, inside the bevel.
QRect inkBox(const QImage &img, const QColor &face)
{
    // A null rectangle united with a pixel becomes that pixel, so the box grows from the first hit
    // and stays empty when nothing differs from the face.
    QRect box;
    // The bevel is two pixels wide, so that margin is skipped on each side. Ink in the margin goes
    // unnoticed, even when the border is off.
    for (int y = 2; y < img.height() - 2; ++y)
        for (int x = 2; x < img.width() - 2; ++x)
            if (pixel(img, x, y) != face)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

TEST(ZelButton, DefaultsAfterCreation)
{
    TZelbutton b;
    // Later tests that do not resize rely on this size: the last pixel is (85, 21) and the
    // horizontal middle is 43.
    EXPECT_EQ(b.size(), QSize(86, 22));
    EXPECT_TRUE(b.caption().isEmpty());
    EXPECT_EQ(b.color(), quorelle::core::clBtnFace);
    EXPECT_EQ(b.colorOver(), quorelle::core::clBtnFace);
    EXPECT_EQ(b.colorDown(), quorelle::core::clBtnFace);
    EXPECT_EQ(b.textAlignment(), atMiddle);
    EXPECT_EQ(b.textAlignmentHorizontal(), atCenter);
    EXPECT_TRUE(b.buttonPng().isNull());
    EXPECT_TRUE(b.showCaption());
    EXPECT_TRUE(b.showBorder());
    EXPECT_TRUE(b.isButtonEnabled());
    EXPECT_EQ(b.fontColor(), quorelle::core::clBlack);
    // QFontInfo reports the font that was really matched, not the one requested, so this needs the
    // family to be installed.
    EXPECT_EQ(QFontInfo(b.font()).family(), QStringLiteral("Liberation Sans"));
}

TEST(ZelButton, LightenAndDarkenStayWithinTheChannelRange)
{
    // Each channel moves by 20 and is clamped: 250 + 20 stops at 255, and 10 - 20 in the next
    // check stops at 0.
    EXPECT_EQ(TZelbutton::LightenColor(rgb(250, 10, 128)), rgb(255, 30, 148));
    EXPECT_EQ(TZelbutton::DarkenColor(rgb(250, 10, 128)), rgb(230, 0, 108));
    // A system colour is resolved before the channels move.
    const QColor face = QGuiApplication::palette().color(QPalette::Button);
    // The expected value is computed from the live palette, so the check does not depend on one
    // theme's button colour.
    EXPECT_EQ(TZelbutton::DarkenColor(quorelle::core::clBtnFace),
              rgb(qMax(0, face.red() - 20), qMax(0, face.green() - 20), qMax(0, face.blue() - 20)));
}

TEST(ZelButton, CaptionLines)
{
    struct Case { QString caption; QStringList lines; };
    // A tilde or a line break splits the caption, and empty pieces are dropped, so doubled or
    // outer tildes add no lines. A tilde inside double quotes does not split and the quotes stay
    // in the text, while an apostrophe opens no quote. An acute accent comes out as a plain
    // apostrophe.
    const Case cases[] = {
        {QStringLiteral("Ja~Nej"), {QStringLiteral("Ja"), QStringLiteral("Nej")}},
        {QStringLiteral("Ja~~Nej"), {QStringLiteral("Ja"), QStringLiteral("Nej")}},
        {QStringLiteral("~Ja~"), {QStringLiteral("Ja")}},
        {QStringLiteral("Ja\r\nNej\rM\nN"), {QStringLiteral("Ja"), QStringLiteral("Nej"), QStringLiteral("M"), QStringLiteral("N")}},
        {QStringLiteral("\"a~b\"~c"), {QStringLiteral("\"a~b\""), QStringLiteral("c")}},
        {QStringLiteral("Don't~it's"), {QStringLiteral("Don't"), QStringLiteral("it's")}},
        {QStringLiteral("it\u00B4s"), {QStringLiteral("it's")}},
        {QString(), {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TZelbutton::captionLines(c.caption), c.lines) << c.caption.toStdString();
}

TEST(ZelButton, CaptionBlockTop)
{
    // The arguments are alignment, button height, line count and line height. Middle halves the
    // free space, (22 - 16) / 2 = 3; bottom keeps 4 pixels below the block, 22 - 16 - 4 = 2; top
    // starts at 4.
    EXPECT_EQ(TZelbutton::captionBlockTop(atMiddle, 22, 1, 16), 3);
    EXPECT_EQ(TZelbutton::captionBlockTop(atBottom, 22, 1, 16), 2);
    EXPECT_EQ(TZelbutton::captionBlockTop(atTop, 22, 1, 16), 4);
    // Two lines make a block of 32: (60 - 32) / 2 = 14 for the middle and 60 - 32 - 4 = 24 for the
    // bottom.
    EXPECT_EQ(TZelbutton::captionBlockTop(atMiddle, 60, 2, 16), 14);
    EXPECT_EQ(TZelbutton::captionBlockTop(atBottom, 60, 2, 16), 24);
}

TEST(ZelButton, CaptionIsDrawnWhereTheLayoutPutsIt)
{
    struct Case { TAlignTextET v; TAlignTextHorizontalET h; };
    const Case cases[] = {{atMiddle, atCenter}, {atTop, atCenter}, {atBottom, atLeft}};
    for (const Case &c : cases) {
        TZelbutton b;
        b.resize(86, 40);
        b.setColor(rgb(200, 200, 200));
        b.setShowBorder(false);
        b.setCaption(QStringLiteral("HH"));
        b.setTextAlignment(c.v);
        b.setTextAlignmentHorizontal(c.h);
        const QFontMetrics fm(b.font());
        // The line height comes from the button's own font, so the expected position follows the
        // font metrics instead of fixed pixels.
        const int top = TZelbutton::captionBlockTop(c.v, 40, 1, fm.height());
        const QRect ink = inkBox(render(b), QColor(200, 200, 200));
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_GE(ink.top(), top);
        EXPECT_LE(ink.bottom(), top + fm.height());
        // Capitals start ascent minus capHeight below the top of their line. This upper limit,
        // with one pixel of slack, catches text painted too low, which the lower limit alone would
        // let through.
        EXPECT_LE(ink.top(), top + fm.ascent() - fm.capHeight() + 1);
        if (c.h == atLeft) {
            EXPECT_GE(ink.left(), 10);
            EXPECT_LE(ink.left(), 12);
        } else {
            // 43 is half of the width of 86; the slack of 2 allows for glyph side bearings and
            // rounding.
            EXPECT_NEAR(ink.center().x(), 43, 2);
        }
    }
}

TEST(ZelButton, ApostropheIsDrawnButTheStoredCaptionIsKept)
{
    // The stored caption is what the author typed; painting must not rewrite it, or the
    // next save would store a different character.
    TZelbutton a, b;
    a.setCaption(QStringLiteral("Don't"));
    b.setCaption(QStringLiteral("Don\u00B4t"));
    const QImage ia = render(a);
    EXPECT_EQ(a.caption(), QStringLiteral("Don't"));
    // The accent and the apostrophe must paint the same pixels, although the stored captions
    // differ.
    EXPECT_EQ(ia, render(b));

    // Equal images would also result if the mark were dropped from both, so a caption without it
    // has to look different.
    TZelbutton plain;
    plain.setCaption(QStringLiteral("Dont"));
    EXPECT_NE(ia, render(plain));
}

TEST(ZelButton, TildeCaptionGivesTwoCentredLines)
{
    TZelbutton b;
    b.resize(86, 60);
    b.setColor(rgb(200, 200, 200));
    b.setShowBorder(false);
    b.setCaption(QStringLiteral("I~I"));
    const QImage img = render(b);
    const QFontMetrics fm(b.font());
    const int top = TZelbutton::captionBlockTop(atMiddle, 60, 2, fm.height());
    // The image is cut where the second line begins, so each box holds one line. Both cuts start
    // at x = 0, which keeps their horizontal positions comparable.
    const QRect first = inkBox(img.copy(0, 0, 86, top + fm.height()), QColor(200, 200, 200));
    const QRect second = inkBox(img.copy(0, top + fm.height(), 86, 60 - top - fm.height()), QColor(200, 200, 200));
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    EXPECT_EQ(first.left(), second.left());
    EXPECT_NEAR(first.center().x(), 43, 2);
}

TEST(ZelButton, BevelEdgesComeFromTheFace)
{
    TZelbutton b;
    b.setColor(rgb(100, 100, 100));
    QImage img = render(b);
    const QColor light(120, 120, 120), dark(80, 80, 80), face(100, 100, 100);
    // The face of 100 gives edges of 120 and 80. The top right and bottom left corners belong to
    // the light edge on the outer ring; one pixel further along, (85, 1) and (1, 21) are already
    // dark.
    EXPECT_EQ(pixel(img, 0, 0), light);
    EXPECT_EQ(pixel(img, 85, 0), light);
    EXPECT_EQ(pixel(img, 0, 21), light);
    EXPECT_EQ(pixel(img, 1, 1), light);
    EXPECT_EQ(pixel(img, 85, 21), dark);
    EXPECT_EQ(pixel(img, 85, 1), dark);
    EXPECT_EQ(pixel(img, 84, 20), dark);
    EXPECT_EQ(pixel(img, 1, 21), dark);
    EXPECT_EQ(pixel(img, 5, 10), face);

    b.setShowBorder(false);
    img = render(b);
    EXPECT_EQ(pixel(img, 0, 0), face);
    EXPECT_EQ(pixel(img, 85, 21), face);
}

TEST(ZelButton, HoverFaceOnlyWhenColoursDifferAndEnabled)
{
    struct Case { WinColor over; bool enabled; bool hover; };
    const Case cases[] = {
        {rgb(0, 200, 0), true, true},
        {rgb(100, 100, 100), true, false},  // ColorOver equal to Color
        {rgb(0, 200, 0), false, false},     // own enabled flag off
    };
    for (const Case &c : cases) {
        TZelbutton b;
        b.setColor(rgb(100, 100, 100));
        b.setColorOver(c.over);
        b.setButtonEnabled(c.enabled);
        b.show();
        int enters = 0, leaves = 0;
        QObject::connect(&b, &TZelbutton::mouseEnter, [&] { ++enters; });
        QObject::connect(&b, &TZelbutton::mouseLeave, [&] { ++leaves; });
        quorelle::test::sendEnter(&b);
        QImage img = render(b);
        // Enter and leave are signalled once in each case, even with the button's own flag off;
        // just the face colour depends on the flag and the colours.
        EXPECT_EQ(enters, 1);
        EXPECT_EQ(pixel(img, 5, 10), c.hover ? QColor(0, 200, 0) : QColor(100, 100, 100));
        if (c.hover)
            EXPECT_EQ(pixel(img, 0, 0), QColor(20, 220, 20)); // bevel of the hover colour
        quorelle::test::sendLeave(&b);
        img = render(b);
        EXPECT_EQ(leaves, 1);
        EXPECT_EQ(pixel(img, 5, 10), QColor(100, 100, 100));
    }
}

TEST(ZelButton, PressClickAndReleaseWhileEnabled)
{
    TZelbutton b;
    b.setColor(rgb(100, 100, 100));
    b.setColorOver(rgb(0, 200, 0));
    // This value differs from the hover colour on purpose, so the check after the press proves
    // that pressing overwrites colorDown with colorOver.
    b.setColorDown(rgb(1, 2, 3));
    b.show();
    QStringList order;
    QObject::connect(&b, &TZelbutton::mouseDown, [&] { order << QStringLiteral("down"); });
    QObject::connect(&b, &TZelbutton::click, [&] { order << QStringLiteral("click"); });
    QObject::connect(&b, &TZelbutton::mouseUp, [&] { order << QStringLiteral("up"); });

    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(40, 10));
    EXPECT_EQ(b.colorDown(), b.colorOver());
    QImage img = render(b);
    EXPECT_EQ(pixel(img, 5, 10), QColor(0, 200, 0));
    EXPECT_EQ(pixel(img, 0, 0), QColor(0, 180, 0));   // pressed: dark edge top left
    EXPECT_EQ(pixel(img, 85, 21), QColor(20, 220, 20)); // light edge bottom right

    QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(40, 10));
    // The click is signalled on release, before mouseUp, so a handler for mouseUp runs after the
    // click has been handled.
    EXPECT_EQ(order.join(QLatin1Char(' ')), QStringLiteral("down click up"));
    img = render(b);
    EXPECT_EQ(pixel(img, 5, 10), QColor(0, 200, 0)); // hover face while the mouse stays
    EXPECT_EQ(pixel(img, 0, 0), QColor(20, 220, 20));

    // A right press is not the button's press.
    order.clear();
    QTest::mouseClick(&b, Qt::RightButton, {}, QPoint(40, 10));
    EXPECT_TRUE(order.isEmpty());
}

TEST(ZelButton, DisabledButtonRepaintsOnClickButCallsNothing)
{
    TZelbutton b;
    b.setColor(rgb(100, 100, 100));
    b.setColorOver(rgb(0, 200, 0));
    b.setButtonEnabled(false);
    b.show();
    int calls = 0;
    QObject::connect(&b, &TZelbutton::mouseDown, [&] { ++calls; });
    QObject::connect(&b, &TZelbutton::mouseUp, [&] { ++calls; });
    QObject::connect(&b, &TZelbutton::click, [&] { ++calls; });
    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(40, 10));
    EXPECT_EQ(pixel(render(b), 5, 10), QColor(100, 100, 100));
    QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(40, 10));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(pixel(render(b), 5, 10), QColor(100, 100, 100));
    // With the flag off a press does not copy colorOver into colorDown, which keeps its default.
    EXPECT_EQ(b.colorDown(), quorelle::core::clBtnFace);
}

TEST(ZelButton, PictureLayout)
{
    // Without a caption the picture is centred; with one it is one pixel wider to the left.
    EXPECT_EQ(TZelbutton::pictureRect({86, 22}, {16, 16}, false, atMiddle, 1, 16), QRect(35, 3, 16, 16));
    EXPECT_EQ(TZelbutton::pictureRect({86, 22}, {16, 16}, true, atMiddle, 1, 16), QRect(34, 3, 17, 16));
    // A picture too tall for the caption moves away from it: up for a bottom caption,
    // down for a top caption; a middle caption leaves it centred.
    EXPECT_EQ(TZelbutton::pictureRect({86, 60}, {40, 50}, true, atBottom, 1, 16), QRect(22, 2, 41, 50));
    EXPECT_EQ(TZelbutton::pictureRect({86, 60}, {40, 50}, true, atTop, 1, 16), QRect(22, 8, 41, 50));
    EXPECT_EQ(TZelbutton::pictureRect({86, 60}, {40, 50}, true, atMiddle, 1, 16), QRect(22, 5, 41, 50));
    // The room is measured against the block's top, so a small picture stays centred under
    // a top caption but still moves up for a bottom one.
    EXPECT_EQ(TZelbutton::pictureRect({86, 60}, {20, 20}, true, atTop, 1, 16), QRect(32, 20, 21, 20));
    // The bottom block starts at 60 - 16 - 4 = 40, and y = 10 puts the 20 pixel picture midway in
    // the space above it.
    EXPECT_EQ(TZelbutton::pictureRect({86, 60}, {20, 20}, true, atBottom, 1, 16), QRect(32, 10, 21, 20));
}

TEST(ZelButton, PictureIsDrawnAndCaptionOverIt)
{
    QImage png(16, 16, QImage::Format_ARGB32);
    png.fill(QColor(255, 0, 0));
    TZelbutton b;
    b.setColor(rgb(100, 100, 100));
    b.setShowCaption(false);
    b.setButtonPng(png);
    png.fill(Qt::blue); // the button keeps its own copy
    QImage img = render(b);
    // The picture covers x 35 to 50, so 34 still shows the face and 35 is its first column.
    EXPECT_EQ(pixel(img, 43, 11), QColor(255, 0, 0));
    EXPECT_EQ(pixel(img, 34, 11), QColor(100, 100, 100));
    EXPECT_EQ(pixel(img, 35, 11), QColor(255, 0, 0));

    // The caption text is still empty; the flag alone is enough to widen the picture.
    b.setShowCaption(true);
    img = render(b);
    EXPECT_EQ(pixel(img, 34, 11), QColor(255, 0, 0)); // widened to the left

    // Setting a null image takes the picture away again.
    b.setButtonPng(QImage());
    EXPECT_TRUE(b.buttonPng().isNull());
}
