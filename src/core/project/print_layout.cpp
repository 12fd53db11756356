#include "core/project/print_layout.h"

#include "core/base/numbers.h"

#include <algorithm>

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

PrintPageLayout PagePrintLayout(int printableWidth, int printableHeight, int dpiX, int dpiY, QSize picture,
                                QSize client)
{
    PrintPageLayout layout;
    if (printableWidth <= 0 || printableHeight <= 0 || dpiX <= 0 || dpiY <= 0 || picture.isEmpty()
        || client.isEmpty())
        return layout;
    layout.top = dpiY - roundHalfEven(dpiY / 1.5);
    const double aspect = double(picture.height()) / double(picture.width());
    double width = dpiX * kPrintWidthInches;
    double height = dpiY * aspect * kPrintWidthInches;
    // A high page on a low sheet (5:4 on A4) would run off the bottom: the picture shrinks
    // into the printable rectangle below the top margin, its aspect kept.
    const double fit = std::min({1.0, printableWidth / width, (printableHeight - layout.top) / height});
    if (fit <= 0.0)
        return PrintPageLayout();
    width *= fit;
    height *= fit;
    layout.left = roundHalfEven((printableWidth - width) / 2.0);
    layout.right = roundHalfEven(width) + layout.left;
    layout.bottom = std::min(roundHalfEven(height) + layout.top, printableHeight);
    layout.sx = double(layout.right - layout.left) / client.width();
    layout.sy = double(layout.bottom - layout.top) / client.height();
    return layout;
}

QRect ObjectPrintRect(const PrintPageLayout &layout, qint64 left, qint64 top, qint64 width, qint64 height)
{
    if (width <= 0 || height <= 0 || layout.isEmpty())
        return QRect();
    const int l = printEdge(double(roundHalfEven(double(left) * layout.sx)) + layout.left);
    const int t = printEdge(layout.top + double(roundHalfEven(double(top) * layout.sy)));
    const int r = printEdge(double(roundHalfEven(double(left + width) * layout.sx)) + layout.left);
    const int b = printEdge(layout.top + double(roundHalfEven(double(top + height) * layout.sy)));
    if (r <= l || b <= t)
        return QRect();
    return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}

} // namespace quorelle::core
