/*
 * Implements a push button that paints itself in one of three faces: normal, hover or pressed.
 * Mouse events emit the button's signals and move m_face through setFace, which asks for a
 * repaint; paintEvent then picks the colours for that face and draws background, picture, caption
 * and bevel in that order. The static helpers split the caption and compute positions from plain
 * numbers, so the layout does not depend on the widget's state. The enabled flag is the button's
 * own m_enabled, which the mouse handlers test themselves.
 */
#include "controls/objects/zel_button.h"

#include "core/text/font_substitution.h"

#include <QEnterEvent>
#include <QPainter>

namespace quorelle::controls {

using core::colorFromWindows;

namespace {

constexpr QChar kApostrophe(u'\'');
constexpr QChar kAcute(u'\u00B4');

// Each channel is clamped to 0 to 255, so 250 raised by 20 gives 255 and 10 lowered by 20 gives 0.
// Lightening and then darkening therefore need not return the first colour.
core::WinColor shiftChannels(core::WinColor color, int delta)
{
    const QColor c = colorFromWindows(color);
    const auto shift = [delta](int v) { return qBound(0, v + delta, 255); };
    return core::colorToWindows(QColor(shift(c.red()), shift(c.green()), shift(c.blue())));
}

} // namespace

TZelbutton::TZelbutton(QWidget *parent)
    : QWidget(parent)
{
    resize(86, 22);
    setFont(core::fontFromStored(QStringLiteral("Arial"), 8, 0));
    // Without tracking, Qt sends move events only while a button is held, and mouseMove would not
    // be emitted for plain hovering.
    setMouseTracking(true);
}

void TZelbutton::setCaption(const QString &value) { assignAndRepaint(this, m_caption, value); }

void TZelbutton::setColor(WinColor value) { assignAndRepaint(this, m_color, value); }

void TZelbutton::setColorOver(WinColor value) { assignAndRepaint(this, m_colorOver, value); }

void TZelbutton::setColorDown(WinColor value) { assignAndRepaint(this, m_colorDown, value); }

void TZelbutton::setTextAlignment(TAlignTextET value) { assignAndRepaint(this, m_textAlignment, value); }

void TZelbutton::setTextAlignmentHorizontal(TAlignTextHorizontalET value)
{
    assignAndRepaint(this, m_textAlignmentHorizontal, value);
}

void TZelbutton::setButtonPng(const QImage &value)
{
    // The deep copy keeps the picture independent of the caller's pixel buffer. A null image
    // removes the picture, which drawCaptionAndPicture tests for.
    m_buttonPng = value.isNull() ? QImage() : value.copy();
    update();
}

void TZelbutton::setShowCaption(bool value) { assignAndRepaint(this, m_showCaption, value); }

void TZelbutton::setShowBorder(bool value) { assignAndRepaint(this, m_showBorder, value); }

void TZelbutton::setButtonEnabled(bool value)
{
    m_enabled = value;
    // Only the hover face is dropped here; a pressed face stays until a later mouse event changes
    // it.
    if (!m_enabled && m_face == Face::Hover)
        setFace(Face::Normal);
}

void TZelbutton::setFontColor(WinColor value) { assignAndRepaint(this, m_fontColor, value); }

core::WinColor TZelbutton::LightenColor(WinColor color)
{
    return shiftChannels(color, 20);
}

core::WinColor TZelbutton::DarkenColor(WinColor color)
{
    return shiftChannels(color, -20);
}

// An apostrophe is drawn for every acute accent as well as for itself: captions came to
// hold the accent where an apostrophe was meant, and they are shown as apostrophes.
QStringList TZelbutton::captionLines(const QString &caption)
{
    // Breaks inside double quotes are kept as text, and the quotes themselves stay in the line:
    // a~"b~c" gives the two lines a and "b~c". Empty lines are dropped, so a~~b also gives two.
    // After an unclosed quote nothing breaks any more.
    QStringList lines;
    QString current;
    bool quoted = false;
    for (const QChar c : caption) {
        if (c == u'"')
            quoted = !quoted;
        if (!quoted && (c == u'~' || c == u'\r' || c == u'\n')) {
            if (!current.isEmpty())
                lines << current;
            current.clear();
            continue;
        }
        current += c == kAcute ? kApostrophe : c;
    }
    if (!current.isEmpty())
        lines << current;
    return lines;
}

// For a height of 60 and two lines of 14, the block starts at 4 for top, 28 for bottom and 16 for
// middle. The result is negative when the lines are taller than the button allows.
int TZelbutton::captionBlockTop(TAlignTextET alignment, int height, int lines, int textHeight)
{
    switch (alignment) {
    case atTop: return 4;
    case atBottom: return height - lines * textHeight - 4;
    case atMiddle: break;
    }
    return (height - lines * textHeight) / 2;
}

QRect TZelbutton::pictureRect(const QSize &button, const QSize &picture, bool showCaption,
                              TAlignTextET alignment, int lines, int textHeight)
{
    const int w = button.width(), h = button.height();
    const int pw = picture.width(), ph = picture.height();
    // Both halves are rounded down separately, so a height of 22 and a picture of 15 give 11 - 7 =
    // 4.
    const int centredTop = h / 2 - ph / 2;
    if (!showCaption)
        return QRect(w / 2 - pw / 2, centredTop, pw, ph);
    // With a caption the picture is one pixel wider to the left, and a picture too tall to
    // leave room for the caption moves away from it.
    const int left = w / 2 - pw / 2 - 1;
    const int right = w / 2 - pw / 2 + pw;
    int top = centredTop;
    // With height 60, a picture 44 high and one line of 14, the centred top is 8. A top caption
    // needs 18 pixels but only 16 are free, so the picture moves down to 60 - 44 - 4 = 12; a
    // bottom caption moves it up to 4. A middle caption leaves it centred.
    if (h - ph < textHeight + captionBlockTop(alignment, h, lines, textHeight)) {
        if (alignment == atBottom)
            top = centredTop / 2;
        else if (alignment == atTop)
            top = h - ph - centredTop / 2;
    }
    return QRect(left, top, right - left, ph);
}

void TZelbutton::drawCaptionAndPicture(QPainter &p, const QColor &face) const
{
    const QStringList lines = captionLines(m_caption);
    const QFontMetrics fm(font());
    const int th = fm.height();
    const int top = captionBlockTop(m_textAlignment, height(), lines.size(), th);
    const bool picture = !m_buttonPng.isNull();

    // The picture goes first so that the caption lies over it.
    if (picture)
        p.drawImage(pictureRect(size(), m_buttonPng.size(), m_showCaption, m_textAlignment, lines.size(), th),
                    m_buttonPng);
    if (!m_showCaption)
        return;
    p.setFont(font());
    p.setPen(colorFromWindows(m_fontColor));
    for (int i = 0; i < lines.size(); ++i) {
        const int lineWidth = fm.horizontalAdvance(lines[i]);
        // A centred line wider than the button gets a negative x and is cut at both ends.
        const int x = m_textAlignmentHorizontal == atLeft ? 10 : (width() - lineWidth) / 2;
        const int y = top + i * th;
        // Over a picture the text has no background; on a plain face its cell is face-coloured.
        if (!picture)
            p.fillRect(QRect(x, y, lineWidth, th), face);
        // drawText takes the baseline, hence the ascent added to the top of the line.
        p.drawText(QPoint(x, y + fm.ascent()), lines[i]);
    }
}

// Each line runs from point to point without its last pixel, two lines per edge.
void TZelbutton::drawBevel(QPainter &p, const QRect &r, WinColor color, bool pressed)
{
    // rr and b lie one past the last column and row, unlike QRect's own right() and bottom(). For
    // 86 by 22 they are 86 and 22, and the outer right and bottom lines run at 85 and 21.
    const int l = r.left(), t = r.top(), rr = l + r.width(), b = t + r.height();
    const QColor light = colorFromWindows(LightenColor(color));
    const QColor dark = colorFromWindows(DarkenColor(color));
    // Swapping the light and dark shades is what makes the pressed face look sunken.
    p.setPen(QPen(pressed ? dark : light, 1));
    p.drawLine(l, b, l, t + 1);
    p.drawLine(l, t, rr - 1, t);
    p.drawLine(l + 1, b - 1, l + 1, t + 2);
    p.drawLine(l + 1, t + 1, rr - 2, t + 1);
    p.setPen(QPen(pressed ? light : dark, 1));
    p.drawLine(l + 1, b - 1, rr - 2, b - 1);
    p.drawLine(rr - 1, b - 1, rr - 1, t + 1);
    p.drawLine(l + 2, b - 2, rr - 3, b - 2);
    p.drawLine(rr - 2, b - 2, rr - 2, t + 2);
}

void TZelbutton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), colorFromWindows(m_color));
    if (m_face == Face::Normal) {
        drawCaptionAndPicture(p, colorFromWindows(m_color));
        if (m_showBorder)
            drawBevel(p, rect(), m_color, false);
        return;
    }
    const QColor over = colorFromWindows(m_colorOver);
    // The hover colour leaves a one-pixel rim of m_color, which stays visible when the border is
    // off. The pressed face is filled with the same colour and differs only in its bevel.
    p.fillRect(QRect(1, 1, width() - 2, height() - 2), over);
    drawCaptionAndPicture(p, over);
    if (m_showBorder) {
        if (m_face == Face::Pressed)
            drawBevel(p, rect(), m_colorDown, true);
        else
            drawBevel(p, rect(), m_colorOver, false);
    }
}

void TZelbutton::setFace(Face face)
{
    if (m_face == face)
        return;
    m_face = face;
    update();
}

void TZelbutton::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    emit mouseEnter();
    // With equal normal and hover colours the face stays as it is, though mouseEnter is still
    // emitted, as it is for a disabled button.
    if (m_color != m_colorOver && m_enabled)
        setFace(Face::Hover);
}

void TZelbutton::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    // A leave that arrives while the button is hidden is not reported and does not change the
    // face.
    if (!isVisible())
        return;
    emit mouseLeave();
    if (m_color != m_colorOver)
        setFace(Face::Normal);
}

void TZelbutton::leftPress(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_enabled)
        return;
    // Each press replaces the value given to setColorDown, so the pressed bevel is shaded from the
    // hover colour.
    m_colorDown = m_colorOver;
    emit mouseDown(event->button(), event->modifiers(), event->position().toPoint());
    setFace(Face::Pressed);
}

void TZelbutton::mousePressEvent(QMouseEvent *event)
{
    // m_click is told of every press, before leftPress filters out other mouse buttons and the
    // disabled state.
    m_click.press(event);
    leftPress(event);
}

void TZelbutton::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMove(event->modifiers(), event->position().toPoint());
}

// The click comes before the release, as on the platform the buttons were made for: the
// click restores the plain face and the release then shows the hover face again.
void TZelbutton::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_click.release(event, rect())) {
        setFace(Face::Normal);
        if (m_enabled)
            emit click();
    }
    // The pressed look lasts only while the button is held (any repaint on the platform
    // of origin drew the plain face); a release away from the button restores it.
    if (m_face == Face::Pressed && !rect().contains(event->position().toPoint()))
        setFace(Face::Normal);
    // Visibility and the enabled flag are read after click has been emitted, so a listener that
    // hides or disables the button also prevents mouseUp and the return to the hover face.
    if (event->button() != Qt::LeftButton || !isVisible() || !m_enabled)
        return;
    emit mouseUp(event->button(), event->modifiers(), event->position().toPoint());
    if (rect().contains(event->position().toPoint()))
        setFace(Face::Hover);
}

void TZelbutton::mouseDoubleClickEvent(QMouseEvent *event)
{
    emit dblClick();
    // Qt delivers the second press of a double click as this event instead of a press, so the
    // pressed face and mouseDown have to be produced from here.
    leftPress(event);
}

} // namespace quorelle::controls
