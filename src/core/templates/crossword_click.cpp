/*
 * Pairs a picked cell with a picked tile, whichever is clicked first. Each click stores its pick
 * in the page and then tries to complete the pair, which does nothing until both picks are there.
 * The picks live in the page; this code keeps no state.
 */
#include "core/templates/crossword_click.h"

#include "core/base/numbers.h"


namespace quorelle::core {

CrosswordPage::~CrosswordPage() = default;

namespace {

void completePair(CrosswordPage &page)
{
    QObject *cell = page.pickedCell();
    QObject *tile = page.pickedTile();
    if (!cell || !tile)
        return;
    // Both picks are cleared before the comparison, so a right and a wrong pair alike let the next
    // click start afresh.
    page.setPickedCell(nullptr);
    page.setPickedTile(nullptr);
    if (page.tileCaption(tile).toLower() != page.cellLetter(cell).toLower()) {
        page.setCellColour(cell, CrosswordWrongColour);
        page.setTileColours(tile, clWhite);
        // The flash ends on a timer, not a sleep, so the window keeps answering.
        page.setCellColourLater(CrosswordWrongFlashMs, cell, clWhite);
        return;
    }
    const QRect place = page.geometryOf(cell);
    // The tile is hidden while it moves and changes font; a cell 60 wide gives font size 42.
    page.setVisible(tile, false);
    page.setTileGeometry(tile, place, roundHalfEven(0.7 * place.width()));
    page.setTileColours(tile, clWhite);
    page.setVisible(tile, true);
    if (page.whitensPlacedCell())
        page.setCellColour(cell, clWhite);
    // A hidden cell is what IsTileOnItsCell() takes as filled.
    page.setVisible(cell, false);
    const QString name = page.tileName(tile);
    if (page.lockOnDrop())
        page.markDropped(name);
    page.scorePoint(name + QStringLiteral("CWO"));
}

} // namespace

void ClickCrosswordCell(CrosswordPage &page, QObject *cell)
{
    // A second click on the same cell paints it white, then silver again, so it stays picked.
    if (QObject *previous = page.pickedCell())
        page.setCellColour(previous, clWhite);
    page.setPickedCell(cell);
    page.setCellColour(cell, CrosswordPickColour);
    completePair(page);
}

void ClickCrosswordTile(CrosswordPage &page, QObject *tile)
{
    if (QObject *previous = page.pickedTile())
        page.setTileColours(previous, clWhite);
    page.setPickedTile(tile);
    page.setTileColours(tile, CrosswordPickColour);
    completePair(page);
}

bool IsTileOnItsCell(const QString &storedCaption, const QPoint &tileTopLeft, const QList<CrosswordCellPlace> &cells)
{
    for (const CrosswordCellPlace &cell : cells) {
        // Letters compare exactly here, while a click ignores case.
        if (!cell.visible && cell.letter == storedCaption && cell.topLeft == tileTopLeft)
            return true;
    }
    return false;
}

} // namespace quorelle::core
