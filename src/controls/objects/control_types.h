#pragma once

#include <QBrush>
#include <QPen>

namespace quorelle::controls {

/// Pen styles as stored for outlines (`OutlineStyle`), in their stored order.
enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

/// Brush styles as stored for fill patterns (`Pattern`), in their stored order.
enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

/// How a control is laid out in its parent: not at all, along one edge, or filling it.
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

Qt::PenStyle qtPenStyle(TPenStyle style);
Qt::BrushStyle qtBrushStyle(TBrushStyle style);

/// A rectangle given by its edges, right and bottom exclusive, as the page drawing rules
/// state them (QRect's right() and bottom() are inclusive, which invites off-by-one slips).
struct EdgeRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    QRect toRect() const { return QRect(left, top, right - left, bottom - top); }
    friend bool operator==(const EdgeRect &a, const EdgeRect &b)
    {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
};

} // namespace quorelle::controls
