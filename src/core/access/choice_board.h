#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>

namespace quorelle::core {

class IniDocument;

/// The measures of a choice board: a grid of `rows` by `cols` equal cells with `gap` pixels
/// between two cells, centred on a page area. The memory game's grid is laid out by the
/// same rules.
struct ChoiceBoardShape
{
    int rows = 1;
    int cols = 1;
    int gap = 0;
};

/// Which way a board of cells of a given size does not fit the page area.
enum class ChoiceBoardMisfit { None, TooWide, TooHigh, Both };

/// The side of the square template object made when the author chose none: 0.9 of the
/// main window's height shared out over the rows (halves to the even neighbour), then
/// lowered until the columns fit the width and the rows the height. Below 1 when no side
/// fits at all (a gap as wide as the page over the columns); the caller then makes nothing.
int ChoiceBoardTemplateSide(const ChoiceBoardShape &shape, int mainHeight, const QSize &area);

/// `side` lowered until the centred board of square cells of that side leaves every one of
/// `keepFree` (the page-turn arrows) uncovered, so a click on a cell never lands on an
/// arrow and the arrows stay usable. Below 1 when no side leaves them free.
int ChoiceBoardSideClearOf(const ChoiceBoardShape &shape, const QSize &area, int side, const QList<QRect> &keepFree);

/// The size test of the first object: a board fails a side when the cells plus their gaps
/// reach past it.
ChoiceBoardMisfit ChoiceBoardFit(const ChoiceBoardShape &shape, const QSize &area, const QSize &object);

/// The misfit that made ChoiceBoardTemplateSide give up: the side the one-pixel cells
/// still do not fit, or both when the main window is too low for any.
ChoiceBoardMisfit ChoiceBoardTemplateMisfit(const ChoiceBoardShape &shape, const QSize &area);

/// The cell: as wide as the widest object and as high as the highest.
QSize ChoiceBoardCellSize(const QList<QSize> &objects);

/// The top-left of the first cell, centring the board (integer halves towards zero, so a
/// board larger than the area starts left of or above it).
QPoint ChoiceBoardFirstCell(const ChoiceBoardShape &shape, const QSize &area, const QSize &cell);

/// One object's place on the board: its 1-based row and column and its top-left.
struct ChoiceBoardPlace
{
    int row = 1;
    int col = 1;
    QPoint topLeft;
};

/// The places of `count` objects in list order, row by row; after the last cell the walk
/// starts again in the first.
QList<ChoiceBoardPlace> ChoiceBoardPlaces(int count, const ChoiceBoardShape &shape, const QPoint &first,
                                          const QSize &cell);

/// The keys that lock an object to the board or tie its showing to the mouse.
const QStringList &ChoiceBoardLockKeys();

/// Frees the named objects: the mouse-over show and hide actions, the shown state, the
/// tie to another object and `Locked` go from each object's section.
void UnlockPageObjects(IniDocument &project, const QStringList &objects);

/// A stored board count (`ScRows`, `ScCols`) of text, 0 or below reads as `fallback`.
int ReadChoiceBoardCount(const IniDocument &project, const QString &section, const QString &key, int fallback);

} // namespace quorelle::core
