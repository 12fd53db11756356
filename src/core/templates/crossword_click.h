#pragma once

#include "core/base/windows_color.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

class QObject;

namespace quorelle::core {

/// What the matching-crossword click needs of the page: the editor and the Viewer each
/// adapt their own widgets to it. Cells are shapes with a letter (`CWV`); tiles are buttons.
class CrosswordPage
{
public:
    virtual ~CrosswordPage();

    virtual QObject *pickedCell() const = 0;
    virtual void setPickedCell(QObject *cell) = 0;
    virtual QObject *pickedTile() const = 0;
    virtual void setPickedTile(QObject *tile) = 0;

    /// The cell's letter (`CWV`) and the tile's caption.
    virtual QString cellLetter(QObject *cell) const = 0;
    virtual QString tileCaption(QObject *tile) const = 0;
    virtual QString tileName(QObject *tile) const = 0;
    virtual void setCellColour(QObject *cell, WinColor colour) = 0;
    /// Sets the tile's normal, over and down colours.
    virtual void setTileColours(QObject *tile, WinColor colour) = 0;
    virtual QRect geometryOf(QObject *control) const = 0;
    virtual void setTileGeometry(QObject *tile, const QRect &geometry, int fontSize) = 0;
    virtual void setVisible(QObject *control, bool visible) = 0;
    /// [Project] `LockOnDrop`, and its note of a placed tile in `QTB/Dropped`.
    virtual bool lockOnDrop() const = 0;
    virtual void markDropped(const QString &tileName) = 0;
    virtual void scorePoint(const QString &identifier) = 0;
    /// Gives the cell the colour after `ms` milliseconds, with the window answering in
    /// between; nothing when the cell is gone by then.
    virtual void setCellColourLater(int ms, QObject *cell, WinColor colour) = 0;
    /// Whether a cell that takes its tile turns white before it is hidden (so it shows
    /// white when a show list brings it back).
    virtual bool whitensPlacedCell() const { return false; }
};

constexpr WinColor CrosswordPickColour = 0xC0C0C0; // clSilver
constexpr WinColor CrosswordWrongColour = clRed;
constexpr int CrosswordWrongFlashMs = 150;

/// A click on a cell with a letter: the previous cell goes white, this one is picked silver.
void ClickCrosswordCell(CrosswordPage &page, QObject *cell);
/// A click on a tile: the previous tile goes white, this one is picked silver.
void ClickCrosswordTile(CrosswordPage &page, QObject *tile);

/// A cell as IsTileOnItsCell() compares it.
struct CrosswordCellPlace
{
    QString letter;
    QPoint topLeft;
    bool visible = true;
};

/// True when a hidden cell with the tile's stored caption as its letter has the tile's
/// left and top: the tile already lies on its cell.
bool IsTileOnItsCell(const QString &storedCaption, const QPoint &tileTopLeft, const QList<CrosswordCellPlace> &cells);

} // namespace quorelle::core
