/*
 * Checks the picture, GIF, label, panel and shape controls by grabbing what they paint, reading
 * pixels and recording their signals. GIF input is built byte by byte in a temporary directory, so
 * the tests need no image files of their own. Colours passed to the controls as numbers hold red
 * in the lowest byte, while the pixels are compared as QColor values.
 */
#include "controls/control_test_support.h"
#include "controls/objects/gif.h"
#include "controls/objects/image2.h"
#include "controls/objects/label2.h"
#include "controls/objects/panel2.h"
#include "controls/objects/shape2.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace quorelle::controls;
using quorelle::test::pixel;
using quorelle::test::sendEnter;
using quorelle::test::sendLeave;

namespace {

// Writes an animated GIF of solid frames (one colour per frame, 4 colours at most). Each
// pixel is coded after a clear code, so the codes stay three bits wide and no compression
// is needed.
QByteArray solidFramesGif(int w, int h, const QList<QColor> &frames, int delayHundredths)
{
    QByteArray g("GIF89a");
    // GIF stores its 16-bit numbers low byte first.
    const auto u16 = [&g](int v) { g.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    u16(w);
    u16(h);
    g.append(char(0xF1)).append(char(0)).append(char(0));
    // The header announces a table of four colours, so four are written even for fewer frames,
    // with black filling the rest.
    for (int i = 0; i < 4; ++i) {
        const QColor c = i < frames.size() ? frames[i] : QColor(Qt::black);
        g.append(char(c.red())).append(char(c.green())).append(char(c.blue()));
    }
    // The length is given because the literal contains zero bytes, at which a plain append would
    // stop.
    g.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (int f = 0; f < frames.size(); ++f) {
        g.append("\x21\xF9\x04\x00", 4);
        u16(delayHundredths);
        g.append(char(0)).append(char(0));
        g.append(char(0x2C));
        u16(0);
        u16(0);
        u16(w);
        u16(h);
        g.append(char(0));
        g.append(char(2)); // minimum code size
        QByteArray bits;
        quint32 acc = 0;
        int n = 0;
        // Packs three-bit codes from the lowest bit up. `acc` holds the bits not yet written and
        // `n` their number, below 8 between calls. Codes 4, 0, 4 make nine bits, 0x104: byte 0x04
        // goes out and one bit, 1, stays behind.
        const auto put = [&](int code) {
            acc |= quint32(code) << n;
            n += 3;
            while (n >= 8) {
                bits.append(char(acc & 0xFF));
                acc >>= 8;
                n -= 8;
            }
        };
        // The frame number doubles as the colour index, which is why there can be no more than
        // four frames. A minimum code size of 2 makes 4 the clear code and 5 the end code.
        for (int p = 0; p < w * h; ++p) {
            put(4);
            put(f);
        }
        put(5);
        // Writes the last partial byte, its upper bits zero. A 4 by 4 frame has 33 codes, or 99
        // bits: twelve full bytes and three bits left over.
        if (n > 0)
            bits.append(char(acc & 0xFF));
        // A block's length must fit in one byte, so the data is cut into pieces of at most 255;
        // the zero after the loop ends the frame's data.
        for (int i = 0; i < bits.size(); i += 255) {
            const QByteArray block = bits.mid(i, 255);
            g.append(char(block.size())).append(block);
        }
        g.append(char(0));
    }
    g.append(char(0x3B));
    return g;
}

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    // The file is closed when `f` goes out of scope, so the bytes are written out before the
    // caller opens the path.
    QFile f(dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return f.fileName();
}

QImage solid(int w, int h, const QColor &c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

} // namespace

TEST(Image2, DestinationRectangle)
{
    struct Case { QSize pic; bool stretch, center, proportional; QRect dest; };
    // The control is 100 by 100. Stretched in proportion, 40 by 20 grows by the smaller of 100/40
    // and 100/20, 2.5, to 100 by 50; centring then puts its top at (100 - 50) / 2 = 25. Without
    // stretching, proportional only shrinks: 400 by 100 becomes 100 by 25.
    const Case cases[] = {
        {{40, 20}, false, false, false, {0, 0, 40, 20}},
        {{40, 20}, false, true, false, {30, 40, 40, 20}},
        {{40, 20}, true, false, false, {0, 0, 100, 100}},
        {{40, 20}, true, false, true, {0, 0, 100, 50}},
        {{40, 20}, true, true, true, {0, 25, 100, 50}},
        {{20, 40}, true, true, true, {25, 0, 50, 100}},
        {{40, 20}, false, false, true, {0, 0, 40, 20}},     // small: not enlarged
        {{400, 100}, false, false, true, {0, 0, 100, 25}},  // large: shrunk
    };
    for (const Case &c : cases)
        EXPECT_EQ(TImage2::destRect(c.pic, {100, 100}, c.stretch, c.center, c.proportional), c.dest);
}

TEST(Image2, DrawsStretchedAndSizesItselfToThePicture)
{
    TImage2 img;
    img.resize(50, 50);
    img.setStretch(true);
    img.setPicture(solid(5, 5, Qt::red));
    const QImage shot = img.grab().toImage();
    // The far corner is red only if the 5 by 5 picture was stretched over the whole control.
    EXPECT_EQ(pixel(shot, 49, 49), QColor(Qt::red));
    // Switching this on resizes at once, with no new picture needed.
    img.setAutoSize(true);
    EXPECT_EQ(img.size(), QSize(5, 5));
}

TEST(Image2, ClickComesBetweenPressAndRelease)
{
    TImage2 img;
    QStringList order;
    QObject::connect(&img, &TImage2::mouseDown, [&] { order << QStringLiteral("down"); });
    QObject::connect(&img, &TImage2::click, [&] { order << QStringLiteral("click"); });
    QObject::connect(&img, &TImage2::mouseUp, [&] { order << QStringLiteral("up"); });
    QObject::connect(&img, &TImage2::dblClick, [&] { order << QStringLiteral("dbl"); });
    QTest::mouseClick(&img, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(order.join(QLatin1Char(' ')), QStringLiteral("down click up"));
    order.clear();
    // A release outside the control is no click.
    QTest::mousePress(&img, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(&img, Qt::LeftButton, {}, QPoint(500, 5));
    EXPECT_EQ(order.join(QLatin1Char(' ')), QStringLiteral("down up"));
    order.clear();
    QTest::mouseDClick(&img, Qt::LeftButton, {}, QPoint(5, 5));
    // A simulated double click also sends ordinary presses and releases, so only the presence of
    // "dbl" is checked.
    EXPECT_TRUE(order.contains(QStringLiteral("dbl")));
}

TEST(Gif, StillShowsTheFirstFrameAndAnimationMovesOn)
{
    QTemporaryDir dir;
    // Red then blue, each shown for 2 hundredths of a second.
    const QString path = writeFile(dir, QStringLiteral("a.gif"),
                                   solidFramesGif(4, 4, {QColor(255, 0, 0), QColor(0, 0, 255)}, 2));
    TGif gif;
    gif.setAutoSize(true);
    ASSERT_TRUE(gif.loadFromFile(path));
    EXPECT_EQ(gif.size(), QSize(4, 4));
    EXPECT_EQ(gif.frameCount(), 2);
    // Turned off before resizing, so the control can be larger than its 4 by 4 picture and the
    // pixel read lies well inside it.
    gif.setAutoSize(false);
    gif.resize(40, 40);
    gif.setStretch(true);
    EXPECT_EQ(pixel(gif.grab().toImage(), 20, 20), QColor(255, 0, 0));
    EXPECT_EQ(gif.currentFrame(), 0);

    gif.setAnimate(true);
    // Waits for the frame itself instead of a fixed time; the three seconds are only an upper
    // bound.
    EXPECT_TRUE(QTest::qWaitFor([&] { return gif.currentFrame() == 1; }, 3000));
    EXPECT_EQ(pixel(gif.grab().toImage(), 20, 20), QColor(0, 0, 255));

    // Stopping returns to the first frame and does not freeze the current one.
    gif.setAnimate(false);
    EXPECT_EQ(gif.currentFrame(), 0);
    EXPECT_EQ(pixel(gif.grab().toImage(), 20, 20), QColor(255, 0, 0));
}

TEST(Gif, UnreadableFileLeavesAnEmptyControl)
{
    QTemporaryDir dir;
    // The bytes begin with a real GIF signature, so looking at the start of the file is not enough
    // to reject it.
    const QString path = writeFile(dir, QStringLiteral("bad.gif"), QByteArray("GIF89a not really"));
    TGif gif;
    EXPECT_FALSE(gif.loadFromFile(path));
    EXPECT_FALSE(gif.loadFromFile(dir.filePath(QStringLiteral("missing.gif"))));
    EXPECT_FALSE(gif.hasAnimation());
    gif.grab(); // paints nothing, and must not fail
}

TEST(Gif, InheritedPairComesFirstAndEachPairOnce)
{
    TGif gif;
    QStringList calls;
    TImage2 *asImage = &gif;
    QObject::connect(asImage, &TImage2::mouseEnter, [&] { calls << QStringLiteral("image-enter"); });
    QObject::connect(&gif, &TGif::mouseEnter, [&] { calls << QStringLiteral("gif-enter"); });
    QObject::connect(asImage, &TImage2::mouseLeave, [&] { calls << QStringLiteral("image-leave"); });
    QObject::connect(&gif, &TGif::mouseLeave, [&] { calls << QStringLiteral("gif-leave"); });
    sendEnter(&gif);
    sendLeave(&gif);
    // The joined list checks order and number together: a signal sent twice would show up as a
    // repeated word.
    EXPECT_EQ(calls.join(QLatin1Char(' ')), QStringLiteral("image-enter gif-enter image-leave gif-leave"));
}

TEST(ThinControls, EnterAndLeaveOfLabelPanelAndShape)
{
    TLabel2 label(QStringLiteral("Navn"));
    TPanel2 panel;
    TShape2 shape;
    QSignalSpy le(&label, &TLabel2::mouseEnter), ll(&label, &TLabel2::mouseLeave);
    QSignalSpy pe(&panel, &TPanel2::mouseEnter), pl(&panel, &TPanel2::mouseLeave);
    QSignalSpy se(&shape, &TShape2::mouseEnter), sl(&shape, &TShape2::mouseLeave);
    // The casts give the list one element type, without which the loop could not deduce it.
    for (QWidget *w : {static_cast<QWidget *>(&label), static_cast<QWidget *>(&panel), static_cast<QWidget *>(&shape)}) {
        sendEnter(w);
        sendLeave(w);
    }
    for (QSignalSpy *spy : {&le, &ll, &pe, &pl, &se, &sl})
        EXPECT_EQ(spy->count(), 1);
    EXPECT_EQ(label.text(), QStringLiteral("Navn"));
}

TEST(ThinControls, PanelShowsItsColourAndCaption)
{
    TPanel2 panel;
    panel.resize(60, 30);
    // Red sits in the low byte, so 0x0000FF is red and not blue.
    panel.setColor(0x0000FF);
    QImage img = panel.grab().toImage();
    EXPECT_EQ(pixel(img, 30, 5), QColor(255, 0, 0));
    panel.setCaption(QStringLiteral("X"));
    // Compares whole pictures, so the test does not depend on how the font draws the letter.
    EXPECT_NE(panel.grab().toImage(), img);
}

TEST(ThinControls, ShapeFigureAndDoubleClick)
{
    TShape2 shape;
    shape.resize(80, 40);
    shape.setShape(stCircle);
    // The circle takes a square of the shorter side, 40, centred across the width: (80 - 40) / 2 =
    // 20, so it runs from 20 to 60.
    EXPECT_EQ(shape.figureRect(), (EdgeRect{20, 0, 60, 40}));
    shape.setShape(stRectangle);
    shape.setPenWidth(3);
    // A pen of 3 moves each edge in by 3 / 2 = 1, giving 80 - 1 = 79 and 40 - 1 = 39.
    EXPECT_EQ(shape.figureRect(), (EdgeRect{1, 1, 79, 39}));

    shape.setPenWidth(1);
    shape.setPenColor(0xFF0000);
    shape.setBrushColor(0x00FFFF);
    const QImage img = shape.grab().toImage();
    // The shape is still a rectangle here, so its blue outline reaches the left edge; a circle
    // would leave this pixel outside the figure. The middle shows the yellow brush.
    EXPECT_EQ(pixel(img, 0, 20), QColor(0, 0, 255));
    EXPECT_EQ(pixel(img, 40, 20), QColor(255, 255, 0));

    QSignalSpy dbl(&shape, &TShape2::dblClick);
    QTest::mouseDClick(&shape, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(dbl.count(), 1);
}
