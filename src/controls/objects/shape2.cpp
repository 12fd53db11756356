/*
 * Paints one figure, outlined by a pen and filled by a brush, to fit the widget's current size.
 * The setters pass their field to assignAndRepaint, and paintEvent turns the stored values into Qt
 * pens and brushes. The geometry is worked out by figureRect at each paint and not kept, so a new
 * size or pen width needs no further bookkeeping.
 */
#include "controls/objects/shape2.h"

#include <QPainter>

namespace quorelle::controls {

TShape2::TShape2(QWidget *parent)
    : PageObjectEvents(parent)
{
    resize(65, 65);
}

void TShape2::setShape(TShapeType value) { assignAndRepaint(this, m_shape, value); }

void TShape2::setPenColor(core::WinColor value) { assignAndRepaint(this, m_penColor, value); }

void TShape2::setPenWidth(int value) { assignAndRepaint(this, m_penWidth, value); }

void TShape2::setPenStyle(TPenStyle value) { assignAndRepaint(this, m_penStyle, value); }

void TShape2::setBrushColor(core::WinColor value) { assignAndRepaint(this, m_brushColor, value); }

void TShape2::setBrushStyle(TBrushStyle value) { assignAndRepaint(this, m_brushStyle, value); }

// The figure sits inside the pen, and the square kinds are centred in the control.
EdgeRect TShape2::figureRect() const
{
    int x = m_penWidth / 2, y = x;
    // At 65 by 65 a pen of 5 gives x = 2 and w = 61, so the stroke covers pixels 0 to 64.
    int w = width() - m_penWidth + 1, h = height() - m_penWidth + 1;
    // Width 0 would come out one pixel too large; taking it back gives the same rectangle as width
    // 1.
    if (m_penWidth == 0) {
        --w;
        --h;
    }
    const int s = std::min(w, h);
    if (m_shape == stSquare || m_shape == stRoundSquare || m_shape == stCircle) {
        x += (w - s) / 2;
        y += (h - s) / 2;
        w = s;
        h = s;
    }
    return {x, y, x + w, y + h};
}

void TShape2::paintEvent(QPaintEvent *)
{
    const EdgeRect f = figureRect();
    // A pen wider than the control leaves no room, and nothing is drawn.
    if (f.width() <= 0 || f.height() <= 0)
        return;
    QPainter p(this);
    p.setPen(QPen(core::colorFromWindows(m_penColor), std::max(0, m_penWidth), qtPenStyle(m_penStyle)));
    p.setBrush(QBrush(core::colorFromWindows(m_brushColor), qtBrushStyle(m_brushStyle)));
    // Qt's integer figures reach one pixel past their width with a pen; the rectangle's
    // right and bottom edges are exclusive.
    const QRect r(f.left, f.top, f.width() - 1, f.height() - 1);
    const int corner = std::min(f.width(), f.height()) / 4;
    switch (m_shape) {
    case stRectangle:
    case stSquare: p.drawRect(r); break;
    case stRoundRect:
    case stRoundSquare: p.drawRoundedRect(r, corner / 2.0, corner / 2.0); break;
    case stEllipse:
    case stCircle: p.drawEllipse(r); break;
    }
}

} // namespace quorelle::controls
