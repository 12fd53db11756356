/*
 * Places a page picture on the printed sheet and maps page objects into it. PagePrintLayout fixes
 * the picture's edges in printer dots and its scale per client unit; ObjectPrintRect uses that
 * layout to scale and shift objects. Sizes of zero or less yield a default layout or a null
 * rectangle.
 */
#include "core/print_layout.h"

#include "core/numbers.h"

namespace quorelle::core {

namespace {

/// 26 cm in inches: the width of every printed page picture.
constexpr double kPrintWidthInches = 26.0 / 2.54;
/// Edges are held within this distance of the sheet, so a rectangle's width never overflows.
constexpr double kFarEdge = 1 << 24;

int printEdge(double value)
{
    return roundHalfEven(qBound(-kFarEdge, value, kFarEdge));
}

} // namespace

PrintPageLayout PagePrintLayout(int printableWidth, int dpiX, int dpiY, QSize picture, QSize client)
{
    PrintPageLayout layout;
    if (printableWidth <= 0 || dpiX <= 0 || dpiY <= 0 || picture.isEmpty() || client.isEmpty())
        return layout;
    const double x = dpiX * kPrintWidthInches;
    // Negative when the paper is narrower than the picture: 2400 printable dots at 300 dpi give
    // (2400 - 3070.87) / 2, so -335.
    layout.left = roundHalfEven((printableWidth - x) / 2.0);
    layout.top = dpiY - roundHalfEven(dpiY / 1.5);
    layout.right = roundHalfEven(x) + layout.left;
    const double aspect = double(picture.height()) / double(picture.width());
    layout.bottom = roundHalfEven(dpiY * aspect * kPrintWidthInches) + layout.top;
    layout.sx = double(layout.right - layout.left) / client.width();
    layout.sy = double(layout.bottom - layout.top) / client.height();
    return layout;
}

QRect ObjectPrintRect(const PrintPageLayout &layout, qint64 left, qint64 top, qint64 width, qint64 height)
{
    if (width <= 0 || height <= 0 || layout.isEmpty())
        return QRect();
    // Far edges are rounded from left + width, not from a rounded width, so neighbours sharing an
    // edge meet without gap or overlap.
    const int l = printEdge(double(roundHalfEven(double(left) * layout.sx)) + layout.left);
    const int t = printEdge(layout.top + double(roundHalfEven(double(top) * layout.sy)));
    const int r = printEdge(double(roundHalfEven(double(left + width) * layout.sx)) + layout.left);
    const int b = printEdge(layout.top + double(roundHalfEven(double(top + height) * layout.sy)));
    if (r <= l || b <= t)
        return QRect();
    // QRect's corner points are inclusive: edges 10 and 14 become 10 to 13, four dots wide.
    return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}

} // namespace quorelle::core
