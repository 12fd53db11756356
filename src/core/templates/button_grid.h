#pragma once

#include <QRect>
#include <QSize>

namespace quorelle::core {

// The cell geometry of a page's button grid. The grid is not an object of its own: its
// measures are keys of the page section and every command lays the buttons out again from
// them and the size of the page.

/// The measures of a grid: rows R, columns C, spacing S between buttons and edge margin E
/// added at each side of the page.
struct GridMeasures
{
    int rows = 4;
    int cols = 5;
    int spacing = 10;
    int edge = 0;
};

/// The measures held to what a layout can use: rows and columns 1 to 10, spacing 1 to 25,
/// edge margin 0 to 200. Keys of a project file may hold anything (text, -3, 1000, 10^6);
/// a count of 0 would divide by zero.
GridMeasures ClampGridMeasures(GridMeasures measures);

/// The size of every button on a W × H page: w = (W − 2E − (C + 1)·S) div C and h alike,
/// at least 1 × 1 so a page too small for the grid still gets buttons one can select.
QSize GridButtonSize(int pageWidth, int pageHeight, const GridMeasures &measures);

/// The place and size of the button of column `col` and row `row` (both from 1): left =
/// S + (c − 1)·(S + w) + E, top alike.
QRect GridCellRect(int pageWidth, int pageHeight, const GridMeasures &measures, int col, int row);

} // namespace quorelle::core
