/*
 * Lays out a page's buttons by arithmetic alone: the size is what margins and gaps leave, divided
 * by the count, and a place follows from that size. Each step clamps the measures itself, so
 * callers may pass raw ones.
 */
#include "core/templates/button_grid.h"

#include <algorithm>

namespace quorelle::core {

GridMeasures ClampGridMeasures(GridMeasures m)
{
    m.rows = std::clamp(m.rows, 1, 10);
    m.cols = std::clamp(m.cols, 1, 10);
    m.spacing = std::clamp(m.spacing, 1, 25);
    m.edge = std::clamp(m.edge, 0, 200);
    return m;
}

QSize GridButtonSize(int pageWidth, int pageHeight, const GridMeasures &measures)
{
    // A page 800 wide with 5 columns, spacing 10 and edge 0 gives (800 - 0 - 60) / 5 = 148.
    const GridMeasures m = ClampGridMeasures(measures);
    // C++ division truncates toward zero, as the layout's div does.
    const int w = (pageWidth - 2 * m.edge - (m.cols + 1) * m.spacing) / m.cols;
    const int h = (pageHeight - 2 * m.edge - (m.rows + 1) * m.spacing) / m.rows;
    return QSize(std::max(w, 1), std::max(h, 1));
}

QRect GridCellRect(int pageWidth, int pageHeight, const GridMeasures &measures, int col, int row)
{
    const GridMeasures m = ClampGridMeasures(measures);
    const QSize size = GridButtonSize(pageWidth, pageHeight, m);
    // With that width of 148, column 2 starts at 10 + 158 + 0 = 168.
    const int left = m.spacing + (col - 1) * (m.spacing + size.width()) + m.edge;
    const int top = m.spacing + (row - 1) * (m.spacing + size.height()) + m.edge;
    return QRect(QPoint(left, top), size);
}

} // namespace quorelle::core
