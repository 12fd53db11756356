/*
 * Turns a label's stored keys and text into a picture with a transparent ground. The text is
 * broken into measured lines, the lines give the frame, and both are painted over magenta, which
 * the last step makes transparent. The widths and line height measured during layout are used
 * again for the frame and the drawing, so layout and paint need the same font. Lines and picture
 * sides are both limited through kMaxTextLabelSide, which bounds the work for a huge text.
 */
#include "core/pictures/text_label.h"

#include "core/base/numbers.h"
#include "core/base/windows_color.h"
#include "core/pictures/picture_import.h"
#include "core/pictures/png_operations.h"
#include "core/pictures/png_picture.h"
#include "core/project/ini_document.h"
#include "core/text/font_substitution.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace quorelle::core {

namespace {

// A visible line holds at most one character per pixel of the widest picture, so text
// beyond that in a paragraph could only ever be cut off; it is never laid out.
qsizetype longestUsefulParagraph(int maxLines, int wrapWidth)
{
    if (wrapWidth <= 0)
        return kMaxTextLabelSide; // a paragraph is one line
    // With a line height of 20 and a wrap width of 304, maxLines is 4096 / 20 + 2 = 206, so at
    // most 206 × 304 = 62624 characters of a paragraph are kept.
    return qsizetype(maxLines) * qMin(wrapWidth, kMaxTextLabelSide);
}

// The value is limited while still 64 bits wide, so a large product cannot wrap round when it
// becomes an int.
int clampSide(qint64 value)
{
    return int(std::clamp<qint64>(value, 0, kMaxTextLabelSide));
}

} // namespace

TextLabelLines layOutTextLabel(const QString &text, const QFont &font, int wrapWidth)
{
    TextLabelLines result;
    const QFontMetrics metrics(font);
    result.lineHeight = metrics.height();
    // Lines past the largest picture are never seen; one more shows that the text goes on.
    const int maxLines = kMaxTextLabelSide / qMax(1, result.lineHeight) + 2;

    // "\r\n" stands first so that the pair counts as one break; matched singly, it would add an
    // empty line.
    static const QRegularExpression breaks(QStringLiteral("\r\n|[\r\n\u2028\u2029]"));
    const QStringList paragraphs = text.split(breaks);
    QTextOption option;
    option.setWrapMode(wrapWidth > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    for (const QString &whole : paragraphs) {
        if (result.lines.size() >= maxLines)
            break;
        const QString paragraph = whole.left(longestUsefulParagraph(maxLines, wrapWidth));
        // A blank paragraph keeps its place as an empty line, so it still counts towards the
        // picture's height.
        if (paragraph.isEmpty()) {
            result.lines << QString();
            continue;
        }
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        while (result.lines.size() < maxLines) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            // The width decides how many characters the line takes, so it must be set before
            // textStart and textLength are read.
            if (wrapWidth > 0)
                line.setLineWidth(wrapWidth);
            // The blanks where a line wrapped belong to no line's look: a centred line is
            // centred on its words.
            QString words = paragraph.mid(line.textStart(), line.textLength());
            // This also trims the end of a paragraph, so a line of nothing but blanks becomes
            // empty.
            while (!words.isEmpty() && words.back().isSpace())
                words.chop(1);
            result.lines << words;
        }
        layout.endLayout();
    }
    // The text box shows the place after a closing line break, but holds no line there.
    if (!result.lines.isEmpty() && result.lines.back().isEmpty())
        result.lines.removeLast();
    // Measured after the trailing line is dropped, so widths[i] belongs to lines[i]. Only one
    // empty line goes: "a\n\n" leaves "a" and one blank line, and an empty text leaves no lines at
    // all.
    for (const QString &line : std::as_const(result.lines))
        result.widths << metrics.horizontalAdvance(line);
    return result;
}

TextLabelLooks::Shape TextLabelLooks::shape() const
{
    if (bubble)
        return Shape::Bubble;
    if (box)
        return Shape::Box;
    if (justText)
        return Shape::JustText;
    if (label)
        return Shape::Label;
    if (copyBackground)
        return Shape::CopyBackground;
    return Shape::None;
}

TextLabelFrame textLabelFrame(const TextLabelLines &lines, double fontSize, bool framed)
{
    TextLabelFrame frame;
    frame.framed = framed;
    int widest = 0;
    for (int width : lines.widths)
        widest = qMax(widest, width);
    const qint64 count = lines.lines.size();
    const qint64 lineHeight = lines.lineHeight;
    if (framed) {
        frame.blockWidth = roundHalfEven(widest * 1.08);
        // The absolute value gives a negative font size the same margin as a positive one, and the
        // limit is applied before rounding.
        const qint64 margin = roundHalfEven(std::min(std::abs(fontSize / 20.0) * 30.0, double(kMaxTextLabelSide)));
        const double height = double((count + 1) * lineHeight) * 1.2;
        frame.size = QSize(clampSide(frame.blockWidth + margin),
                           height > kMaxTextLabelSide ? kMaxTextLabelSide : roundHalfEven(height));
    } else {
        frame.blockWidth = widest;
        frame.size = QSize(clampSide(widest), clampSide(count * lineHeight));
    }
    return frame;
}

QImage drawTextLabel(const TextLabelLines &lines, const TextLabelFrame &frame, const TextLabelPaint &paint,
                     const TextLabelBackground &background)
{
    const int W = frame.size.width();
    const int H = frame.size.height();
    // A QImage without width or height is null and cannot be painted on, so an empty label still
    // gives one magenta pixel.
    QImage picture(qMax(1, W), qMax(1, H), QImage::Format_RGB32);
    picture.fill(kTextLabelGround);
    if (W <= 0 || H <= 0)
        return picture;

    QPainter painter(&picture);
    painter.setPen(QPen(Qt::black, paint.penWidth));
    painter.setBrush(paint.background);
    // A label's corner (l, t, r, b) reaches to r and b, its last pixels at r - 1 and b - 1.
    const auto corners = [](int l, int t, int r, int b) { return QRect(QPoint(l, t), QPoint(r - 1, b - 1)); };
    switch (paint.looks.shape()) {
    case TextLabelLooks::Shape::Bubble: {
        // The tail goes first so that the filled ellipses cover the part of it that lies inside
        // the bubble.
        const QList<QPoint> tail = pictures::speechBubbleTail(frame.size, paint.bubbleLeft);
        painter.drawPolygon(tail.constData(), int(tail.size()));
        // Each pass moves one pixel up and left. At 138 × 72 the first ellipse spans 3,3 to 137,71
        // and the last 0,0 to 134,68; the last one's fill hides the earlier ones except along the
        // lower right edge, which looks thicker.
        for (int i = 0; i < 4; ++i)
            painter.drawEllipse(corners(3 - i, 3 - i, W - i, H - i));
        break;
    }
    case TextLabelLooks::Shape::Box:
        for (int i = 0; i < 4; ++i)
            painter.drawRect(corners(3 - i, 3 - i, W - i, H - i));
        break;
    case TextLabelLooks::Shape::Label:
        painter.fillRect(QRect(0, 0, W, H), paint.background);
        break;
    case TextLabelLooks::Shape::CopyBackground:
        if (background) {
            const QImage page = background(frame.size);
            if (!page.isNull())
                painter.drawImage(QPoint(0, 0), page);
        }
        break;
    // Nothing is painted beneath the text, so everything but the letters stays magenta.
    case TextLabelLooks::Shape::JustText:
    case TextLabelLooks::Shape::None:
        break;
    }

    // Text edges blended with the magenta ground would stay pink once the magenta is made
    // transparent, so the text is drawn without smoothing.
    QFont font = paint.font;
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    painter.setPen(paint.fontColor);
    painter.setBrush(Qt::NoBrush);
    // drawText takes the baseline, not the top of the line, hence the ascent added to y.
    const int ascent = QFontMetrics(font).ascent();
    const int h = lines.lineHeight;
    // The 138 × 72 frame with two lines of 20 gives (72 - 40) / 2 - 5 = 11. When the height was
    // cut to the limit this can be negative, and the first lines are then cropped.
    const int top = frame.framed ? (H - int(lines.lines.size()) * h) / 2 - 5 : 0;
    for (int i = 0; i < lines.lines.size(); ++i) {
        const int y = top + i * h;
        if (y > H)
            break;
        const int width = paint.centred ? lines.widths.value(i) : frame.blockWidth;
        painter.drawText(QPoint((W - width) / 2, y + ascent), lines.lines.at(i));
    }
    return picture;
}

QImage transparentTextLabel(const QImage &drawn)
{
    pictures::PngPicture png = pictures::PngPicture::fromBitmap(drawn.convertToFormat(QImage::Format_BGR888));
    // The ground is told apart by colour alone, so a fill or letter in that very magenta turns
    // transparent too.
    pictures::SetPngTransparentColor(png, true, pictures::MagentaColorRef, 255);
    return png.toImage();
}

TextLabelKeys readTextLabelKeys(const IniDocument &project, const QString &section, const TextLabelDefaults &defaults)
{
    TextLabelKeys keys;
    // A default-constructed QFont is the application's font; its style bits apply when the section
    // stores no LabelFontStyle.
    const QFont current;
    keys.boxSizeWidth = project.readInteger(section, QStringLiteral("BoxSizeWidth"), defaults.boxSizeWidth);
    keys.background = colorFromWindows(project.readInteger(section, QStringLiteral("LabelBackColor"), clWhite));
    keys.fontColor = colorFromWindows(project.readInteger(section, QStringLiteral("LabelFontColor"), clBlack));
    keys.fontSize = project.readInteger(section, QStringLiteral("LabelFontSize"), 20);
    keys.fontName = project.readString(section, QStringLiteral("LabelFontName"), QStringLiteral("ariel"));
    if (keys.fontName == QLatin1String("MS Sans Serif"))
        keys.fontName = QStringLiteral("Ariel");
    keys.fontStyle = project.readInteger(section, QStringLiteral("LabelFontStyle"), fontStyleBits(current));
    // A missing BubbelStyle counts as true, and shape() tests it first, so a section with only
    // BoxStyle set still draws a bubble.
    keys.looks.bubble = project.readBool(section, QStringLiteral("BubbelStyle"), true);
    keys.looks.box = project.readBool(section, QStringLiteral("BoxStyle"), false);
    keys.looks.justText = project.readBool(section, QStringLiteral("JustText"), false);
    keys.looks.label = project.readBool(section, QStringLiteral("LabelStyle"), false);
    keys.looks.copyBackground = project.readBool(section, QStringLiteral("CopyBackgroundStyle"), false);
    keys.bubbleLeft = project.readBool(section, QStringLiteral("BubbleLeft"), true);
    keys.centred = project.readBool(section, QStringLiteral("CentreretTekst"), defaults.centred);
    // A stored width of 0 becomes 1, since layOutTextLabel takes 0 as no wrapping; 9000 becomes
    // 4000. The held values stay apart from the keys until the warning has named both.
    const int width = std::clamp(keys.boxSizeWidth, 1, kMaxBoxSizeWidth);
    const int size = std::clamp(keys.fontSize, 1, kMaxLabelFontSize);
    if (width != keys.boxSizeWidth || size != keys.fontSize)
        qWarning("Label %s: BoxSizeWidth %d and LabelFontSize %d held to %d and %d", qPrintable(section),
                 keys.boxSizeWidth, keys.fontSize, width, size);
    keys.boxSizeWidth = width;
    keys.fontSize = size;
    return keys;
}

// keys.fontSize is not used here: the caller passes the size in `points`, so it can scale it
// first.
QFont textLabelFont(const TextLabelKeys &keys, double points)
{
    return fontFromStored(keys.fontName, points, keys.fontStyle);
}

} // namespace quorelle::core
