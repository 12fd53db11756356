/*
 * Checks the way from stored label keys and text to a finished picture: the text is laid out into
 * lines with one width each, a frame size is worked out from those lines, and the drawing paints
 * the text into an image of that size. The stages run in that order, because the frame needs the
 * measured lines and the drawing needs lines and frame together. Frame sizes are checked with
 * invented line widths, so they hold whatever fonts are installed, while drawings are judged by
 * single pixels and by the first ink of a known colour.
 */
#include "core/pictures/text_label.h"

#include "core/project/ini_document.h"
#include "core/text/font_substitution.h"

#include <QElapsedTimer>
#include <QFontMetrics>
#include <gtest/gtest.h>

using namespace quorelle::core;

namespace {

// Builds a layout by hand, without measuring: the text of each line is a lone x and the widths are
// whatever the test asks for. Both lists get the same length, so that width i belongs to line i.
TextLabelLines linesOf(QList<int> widths, int lineHeight)
{
    TextLabelLines lines;
    for (qsizetype i = 0; i < widths.size(); ++i)
        lines.lines << QStringLiteral("x");
    lines.widths = widths;
    lines.lineHeight = lineHeight;
    return lines;
}

// Layout and drawing have to use the same font, since widths measured with one font do not fit
// text painted in another.
QFont testFont(int points = 20)
{
    return fontFromStored(QStringLiteral("Ariel"), points, 0);
}

/// The leftmost column holding a pixel of `colour` between rows top and bottom; -1 for none.
int firstColumnOf(const QImage &picture, QRgb colour, int top, int bottom)
{
    for (int x = 0; x < picture.width(); ++x) {
        for (int y = qMax(0, top); y < qMin(bottom, picture.height()); ++y) {
            if ((picture.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                return x;
        }
    }
    return -1;
}

/// The topmost row holding a pixel of `colour`; -1 for none.
int firstRowOf(const QImage &picture, QRgb colour)
{
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if ((picture.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                return y;
        }
    }
    return -1;
}

} // namespace

// A framed picture is (lines + 1) x line height x 1.2 high, and its width is the text block plus
// 1.5 times the font size. The plain looks add nothing to the text's own size.
TEST(TextLabelFrame, SizesFollowTheLinesTheFontAndTheLook)
{
    const struct
    {
        QList<int> widths;
        int lineHeight;
        double fontSize;
        bool framed;
        QSize size;
        // The width set aside for the text: 1.08 times the widest line when framed, the widest
        // line itself when plain. In the first row 50 x 1.08 = 54, and the margin of 20 x 1.5 = 30
        // makes the picture 84 wide.
        int block;
    } cases[] = {
        // Two lines of height 20: round(3 x 20 x 1.2) = 72.
        {{50, 40}, 20, 20, true, QSize(54 + 30, 72), 54},
        // Lines 100 and 80 wide, 32 high: 115 high, block 108, width 30 + 108.
        {{100, 80}, 32, 20, true, QSize(138, 115), 108},
        // The plain looks: exactly the text.
        {{100, 80}, 32, 20, false, QSize(100, 64), 100},
        // The margin grows with the font: 15 x 1.5 = 22.5 rounds to the even 22.
        {{100}, 10, 15, true, QSize(108 + 22, 24), 108},
        // A negative size counts by its amount.
        {{100}, 10, -20, true, QSize(108 + 30, 24), 108},
        // No text: a framed look keeps one line's room.
        {{}, 20, 20, true, QSize(30, 24), 0},
        {{}, 20, 20, false, QSize(0, 0), 0},
    };
    for (const auto &c : cases) {
        const TextLabelFrame frame = textLabelFrame(linesOf(c.widths, c.lineHeight), c.fontSize, c.framed);
        EXPECT_EQ(frame.size, c.size) << c.widths.size() << " lines, framed " << c.framed;
        EXPECT_EQ(frame.blockWidth, c.block);
        EXPECT_EQ(frame.framed, c.framed);
    }
}

TEST(TextLabelFrame, HugeTextAndFontsStayWithinTheLargestPicture)
{
    // 20000 lines of height 30 ask for 600000 rows of 3000000 pixels, so both sides run past the
    // limit with and without a frame. They have to be cut before drawing, as an image of that size
    // would take trillions of bytes.
    QList<int> widths(20000, 3000000);
    const TextLabelFrame framed = textLabelFrame(linesOf(widths, 30), 1e9, true);
    EXPECT_EQ(framed.size, QSize(kMaxTextLabelSide, kMaxTextLabelSide));
    const TextLabelFrame plain = textLabelFrame(linesOf(widths, 30), 20, false);
    EXPECT_EQ(plain.size, QSize(kMaxTextLabelSide, kMaxTextLabelSide));
}

TEST(TextLabelLooks, TheFirstLookSetIsDrawnOnlyBubblesAndBoxesAreFramed)
{
    using Shape = TextLabelLooks::Shape;
    const struct
    {
        // The flags stand in the order bubble, box, just text, label, copy background, and shape()
        // takes the first one set. framed() cannot be worked out from shape() alone: the first and
        // the last row are both bubbles, yet only the first is framed.
        TextLabelLooks looks;
        Shape shape;
        bool framed;
    } cases[] = {
        {{true, false, false, false, false}, Shape::Bubble, true},
        {{false, true, false, false, false}, Shape::Box, true},
        {{false, false, true, false, false}, Shape::JustText, false},
        {{false, false, false, true, false}, Shape::Label, false},
        {{false, false, false, false, true}, Shape::CopyBackground, false},
        {{false, false, false, false, false}, Shape::None, true},
        // A copying label whose bubble key was never cleared: the bubble's shape, the
        // copying look's size.
        {{true, false, false, false, true}, Shape::Bubble, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.looks.shape(), c.shape);
        EXPECT_EQ(c.looks.framed(), c.framed);
    }
}

TEST(TextLabelLayout, LinesWrapAtTheBoxAndAClosingBreakAddsNone)
{
    const QFont font = testFont();
    const QFontMetrics metrics(font);
    const QString first = QStringLiteral("Hej med");
    // The two spare pixels make sure that the first line fits, and are too few for the next word,
    // so the wrap falls after "med".
    const int box = metrics.horizontalAdvance(first) + 2;

    // Both \r\n and \n end a line. The empty line in the middle is kept, with width 0, while the
    // break after "far" opens no fifth line.
    const TextLabelLines lines = layOutTextLabel(QStringLiteral("Hej med dig\r\n\r\nfar\n"), font, box);
    EXPECT_EQ(lines.lines, (QStringList{first, QStringLiteral("dig"), QString(), QStringLiteral("far")}));
    ASSERT_EQ(lines.widths.size(), 4);
    // The blank at which the line was wrapped is not part of its width.
    EXPECT_EQ(lines.widths[0], metrics.horizontalAdvance(first));
    EXPECT_EQ(lines.widths[2], 0);
    EXPECT_EQ(lines.lineHeight, metrics.height());

    // Without a box the lines are the text's own; a word wider than the box is broken.
    EXPECT_EQ(layOutTextLabel(QStringLiteral("Hej med dig"), font, 0).lines, QStringList{QStringLiteral("Hej med dig")});
    EXPECT_GT(layOutTextLabel(QStringLiteral("Abrakadabra"), font, metrics.horizontalAdvance(QStringLiteral("Abra"))).lines.size(), 1);
    EXPECT_TRUE(layOutTextLabel(QString(), font, 100).lines.isEmpty());
}

TEST(TextLabelLayout, AMegabyteOfTextIsLaidOutOnlyAsFarAsAPictureReaches)
{
    const QFont font = testFont();
    // As many lines of this height as the tallest picture holds. The division rounds down, so the
    // two extra lines leave room for one that is partly inside and one more.
    const int most = kMaxTextLabelSide / QFontMetrics(font).height() + 2;
    const QString words = QStringLiteral("ord ").repeated(256 * 1024);
    const QString oneLine = QString(1024 * 1024, QLatin1Char('m'));
    const QString manyLines = QStringLiteral("a\n").repeated(512 * 1024);
    // The four pairs strain different limits: many wraps in a narrow box, long lines in a very
    // wide one, a single word of 1048576 letters with no box at all, and 524288 lines of one
    // letter each.
    for (const auto &[text, wrap] : {std::pair{words, 284}, {words, 1000000}, {oneLine, 0}, {manyLines, 284}}) {
        const TextLabelLines lines = layOutTextLabel(text, font, wrap);
        EXPECT_LE(lines.lines.size(), most);
        EXPECT_GE(lines.lines.size(), 1);
        const TextLabelFrame frame = textLabelFrame(lines, 20, true);
        EXPECT_LE(frame.size.width(), kMaxTextLabelSide);
        EXPECT_LE(frame.size.height(), kMaxTextLabelSide);
        // A null image would mean that the picture could not be created, so this shows that the
        // limited frame is a size that can really be drawn.
        EXPECT_FALSE(drawTextLabel(lines, frame, TextLabelPaint{font}).isNull());
        // Its time is bench/text_label_bench's; a layout that runs away ends in the watchdog.
    }
}

TEST(TextLabelDrawing, TheBubblesTailSitsOnItsSideAndTheGroundIsMagentaTheBoxHasNoTail)
{
    const TextLabelLines lines = linesOf({100, 80}, 32);
    // By the rules of the frame test this is 138 x 115: 100 x 1.08 + 30 wide and 3 x 32 x 1.2 =
    // 115.2 high.
    const TextLabelFrame frame = textLabelFrame(lines, 20, true);
    const int W = frame.size.width();
    const int H = frame.size.height();
    // The looks are left at their default here, which draws a bubble. The same paint is used for
    // the other looks below and keeps its yellow background throughout.
    TextLabelPaint paint{testFont()};
    paint.background = QColor(255, 255, 0);

    paint.bubbleLeft = true;
    const QImage left = drawTextLabel(lines, frame, paint);
    ASSERT_EQ(left.size(), frame.size);
    // The x on each line is far narrower than the 100 or 80 pixels claimed for it and starts near
    // the left, so no ink reaches the middle and the pixel shows the fill.
    EXPECT_EQ(left.pixel(W / 2, H / 2), qRgb(255, 255, 0)) << "filled in the background colour";
    // A point of the tail below the ellipses: a fifth of the height up, half way across it.
    const QPoint inTail(qRound(0.4 * (W / 10 + W / 6) / 2.0), H - H / 5);
    // With W = 138 and H = 115 the point in the tail is x = round(0.4 x (13 + 23) / 2) = 7 and y =
    // 115 - 23 = 92, so its mirror image lies at x = 137 - 7 = 130.
    const QPoint mirrored(W - 1 - inTail.x(), inTail.y());
    EXPECT_NE(left.pixel(inTail), kTextLabelGround) << "the tail at the lower left";
    EXPECT_EQ(left.pixel(mirrored), kTextLabelGround);
    EXPECT_EQ(left.pixel(W - 1, H - 1), kTextLabelGround);
    EXPECT_EQ(left.pixel(0, 0), kTextLabelGround) << "outside the ellipse";

    // Changing only the side must swap the results at the two points, which shows that the tail
    // moved and was not drawn on both sides.
    paint.bubbleLeft = false;
    const QImage right = drawTextLabel(lines, frame, paint);
    EXPECT_EQ(right.pixel(inTail), kTextLabelGround);
    EXPECT_NE(right.pixel(mirrored), kTextLabelGround) << "the tail at the lower right";

    paint.looks = {false, true, false, false, false};
    const QImage box = drawTextLabel(lines, frame, paint);
    EXPECT_EQ(box.pixel(0, 0), qRgb(0, 0, 0)) << "the box's outline reaches its corner";
    EXPECT_EQ(box.pixel(W / 2, H / 2), qRgb(255, 255, 0));
    EXPECT_EQ(box.pixel(W - 1, H - 1), qRgb(0, 0, 0)) << "the outline's shadow at the lower right";

    paint.looks = {false, false, true, false, false};
    // The plain looks get a frame of their own, worked out without framing: 100 x 64, just the
    // text.
    const QImage justText = drawTextLabel(lines, textLabelFrame(lines, 20, false), paint);
    EXPECT_EQ(justText.pixel(0, 0), kTextLabelGround);

    paint.looks = {false, false, false, true, false};
    const QImage plain = drawTextLabel(lines, textLabelFrame(lines, 20, false), paint);
    EXPECT_EQ(plain.pixel(0, 0), qRgb(255, 255, 0)) << "the whole picture, no outline";
    // The last pixel of the 100 x 64 picture, so the fill reaches the far corner too.
    EXPECT_EQ(plain.pixel(99, 63), qRgb(255, 255, 0));

    // Uses the bubble drawn first: the ground colour turns clear while the fill stays as it was.
    const QImage clear = transparentTextLabel(left);
    EXPECT_EQ(qAlpha(clear.pixel(W - 1, H - 1)), 0);
    EXPECT_EQ(clear.pixel(W / 2, H / 2), qRgb(255, 255, 0));
}

TEST(TextLabelDrawing, CentredLinesStartApartALeftBlockStartsTogether)
{
    const QFont font = testFont();
    // One wide and one narrow line are needed, for lines of equal width would start at the same
    // column in both placings.
    const TextLabelLines lines = layOutTextLabel(QStringLiteral("Mmmmmmmmmm\nil"), font, 0);
    TextLabelPaint paint{font};
    paint.fontColor = QColor(255, 0, 0);
    paint.background = Qt::white;
    paint.looks = {false, true, false, false, false};
    const TextLabelFrame frame = textLabelFrame(lines, 20, true);
    const int h = lines.lineHeight;
    // The row where the first line begins: the text is centred in height and then raised by 5.
    // With h = 32 the frame is 115 high and this gives 51 / 2 - 5 = 20.
    const int top = (frame.size.height() - 2 * h) / 2 - 5;

    paint.centred = false;
    const QImage block = drawTextLabel(lines, frame, paint);
    paint.centred = true;
    const QImage centred = drawTextLabel(lines, frame, paint);
    EXPECT_NE(block, centred);

    const QRgb red = qRgb(255, 0, 0);
    // The block is centred as a whole. The margin at font size 20 is 30, so the block starts 15
    // pixels in.
    const int blockStart = (frame.size.width() - frame.blockWidth) / 2;
    // Only the rows of the second line are searched, or the wide first line would be found
    // instead.
    const int secondBlock = firstColumnOf(block, red, top + h, top + 2 * h);
    const int secondCentred = firstColumnOf(centred, red, top + h, top + 2 * h);
    // The tolerance leaves room for the empty columns before a letter and for its blended edge,
    // which firstColumnOf passes over.
    EXPECT_NEAR(secondBlock, blockStart, 3) << "the short line starts with the block";
    EXPECT_NEAR(secondCentred, (frame.size.width() - lines.widths[1]) / 2, 3) << "the short line centred alone";
    EXPECT_GT(secondCentred, secondBlock + 20);
    // The lines sit (H - 2h) / 2 - 5 from the top: the first ink lies inside the first line.
    const int ink = firstRowOf(block, red);
    EXPECT_GE(ink, top);
    EXPECT_LT(ink, top + h);
}

TEST(TextLabelDrawing, ACopyingLabelShowsThePageItIsGivenAndStaysClearWithout)
{
    const TextLabelLines lines = layOutTextLabel(QStringLiteral("Hej"), testFont(), 0);
    TextLabelPaint paint{testFont()};
    paint.looks = {false, false, false, false, true};
    paint.fontColor = QColor(0, 0, 255);
    const TextLabelFrame frame = textLabelFrame(lines, 20, false);
    QSize asked;
    // Supplies the page behind the label and notes the size asked for, so that a request for any
    // size but the frame's would show.
    const QImage copied = drawTextLabel(lines, frame, paint, [&asked](const QSize &size) {
        asked = size;
        QImage page(size, QImage::Format_RGB32);
        page.fill(qRgb(0, 128, 0));
        return page;
    });
    EXPECT_EQ(asked, frame.size);
    EXPECT_EQ(copied.pixel(0, 0), qRgb(0, 128, 0));
    EXPECT_GE(firstColumnOf(copied, qRgb(0, 0, 255), 0, frame.size.height()), 0) << "the text over the copy";

    const QImage clear = drawTextLabel(lines, frame, paint);
    EXPECT_EQ(clear.pixel(0, 0), kTextLabelGround);
}

TEST(TextLabelKeys, DefaultsComeFromTheCallerAndMSSansSerifIsReadAsAriel)
{
    IniDocument project;
    project.loadFromBytes("[B1S1]\nLabelFontName=MS Sans Serif\nLabelBackColor=255\nLabelFontStyle=3\n"
                          "[B2S1]\nCentreretTekst=0\nBoxSizeWidth=120\nBubbelStyle=0\nBoxStyle=1\nBubbleLeft=0\n");
    // The pair holds the caller's defaults for centring and box width. They count only where the
    // section lacks the key: B1S1 gives 304 here and 310 below, while B2S1 keeps its own 0 and
    // 120.
    const TextLabelKeys viewer = readTextLabelKeys(project, QStringLiteral("B1S1"), {false, 304});
    EXPECT_EQ(viewer.fontName, QStringLiteral("Ariel"));
    EXPECT_EQ(textLabelFont(viewer, 20).family(), substituteFontFamily(QStringLiteral("Ariel")));
    // Style 3 asks for bold and italic together.
    EXPECT_TRUE(textLabelFont(viewer, 20).bold());
    EXPECT_TRUE(textLabelFont(viewer, 20).italic());
    // The stored colour has red in its lowest byte, so 255 is pure red, where a QRgb of 255 would
    // be blue.
    EXPECT_EQ(viewer.background, QColor(255, 0, 0));
    EXPECT_EQ(viewer.fontColor, QColor(0, 0, 0));
    EXPECT_EQ(viewer.fontSize, 20);
    EXPECT_FALSE(viewer.centred);
    EXPECT_EQ(viewer.boxSizeWidth, 304);
    EXPECT_TRUE(viewer.looks.bubble);
    EXPECT_TRUE(viewer.bubbleLeft);

    const TextLabelKeys editor = readTextLabelKeys(project, QStringLiteral("B1S1"), {true, 310});
    EXPECT_TRUE(editor.centred);
    EXPECT_EQ(editor.boxSizeWidth, 310);
    // A section that does not exist gives defaults throughout; the default font name is in small
    // letters, unlike the name put in place of MS Sans Serif.
    EXPECT_EQ(readTextLabelKeys(project, QStringLiteral("Ingen"), {false, 304}).fontName, QStringLiteral("ariel"));

    const TextLabelKeys stored = readTextLabelKeys(project, QStringLiteral("B2S1"), {true, 310});
    EXPECT_FALSE(stored.centred);
    EXPECT_EQ(stored.boxSizeWidth, 120);
    // BubbelStyle has to be 0 in the section for this: the bubble is on by default and, as the
    // earlier flag, would win over the box.
    EXPECT_EQ(stored.looks.shape(), TextLabelLooks::Shape::Box);
    EXPECT_FALSE(stored.bubbleLeft);
}
