#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

namespace quorelle::core {

class IniDocument;

// The arithmetic of the crossword builder: where its grid of cells lies on the page, which
// cells hold a letter, where the letters wait in the palette at the left, and which of the
// builder's commands a page's keys allow.

/// The grid of square cells filling the page right of the palette's strip.
struct CrosswordGrid
{
    int cell = 0;
    int rows = 0;
    int columns = 0;
    int left0 = 0;
    int top0 = 0;

    /// Room for at least one cell (a page too narrow or too low has none).
    bool fits() const { return rows > 0 && columns > 0; }
    int cellCount() const { return fits() ? rows * columns : 0; }
    /// The cell of 1-based row and column.
    QRect cellRect(int row, int column) const;
};

/// Pixels between two cells.
constexpr int CrosswordCellGap = 2;
/// Pixels at the left of the page kept free for the letter palette.
constexpr int CrosswordPaletteStrip = 289;
/// Pixels between the grid and the page's right edge.
constexpr int CrosswordRightMargin = 20;
/// The cell sizes the builder offers, and the one it starts with.
constexpr int CrosswordMinCell = 50;
constexpr int CrosswordMaxCell = 200;
constexpr int CrosswordDefaultCell = 60;
/// A palette place: the side a letter gets there at most, the step between places and
/// places per row.
constexpr int CrosswordPaletteSide = 70;
constexpr int CrosswordPaletteStep = 73;
constexpr int CrosswordPaletteColumns = 3;
constexpr int CrosswordPaletteLeft = 40;

/// The grid for a page (the main window's client area) of `width` x `height` and cells of
/// `cell` pixels: rows = height div (cell + 2), columns = (width - 289) div (cell + 2), the
/// grid ending 20 pixels from the right edge and centred from top to bottom.
CrosswordGrid CrosswordGridFor(int width, int height, int cell);

/// A crossword cell holds a letter when its stored `Caption` is not empty, not " ~" (a
/// line break alone) and not " ". Captions are compared exactly.
bool IsCrosswordLetterCaption(const QString &caption);
/// An object of the page is a letter cell: `CWO` and a letter caption.
bool IsCrosswordLetterCell(const IniDocument &project, const QString &name);

/// The palette's letters: the captions lower-cased, sorted, each once.
QStringList CrosswordPaletteLetters(const QStringList &captions);
/// The top-left corner of palette place `index` of `letterCount` places on a page
/// `pageHeight` high: three places a row, 73 pixels apart, the block centred from top to
/// bottom. Rows that would run off the page come closer, from its top, so every place is on
/// the page.
QPoint CrosswordPalettePlace(int index, int letterCount, int pageHeight);
/// The side a letter gets at most in the palette: 70, or less where the rows come closer.
int CrosswordPaletteTileSide(int letterCount, int pageHeight);

/// What the builder's buttons allow on a page, from its keys `CrossW`, `CWSet` and
/// `CWStyle`.
struct CrosswordButtonStates
{
    bool create = true;
    bool program = false;
    bool reset = false;
    bool remove = false;
    bool match = false;
};
CrosswordButtonStates CrosswordButtonStatesFor(bool built, bool programmed, int style);
CrosswordButtonStates CrosswordButtonStatesOfPage(const IniDocument &project, int page);

/// The object is part of the page's crossword: a cell (`CWO`), a target (has a `CWV` key)
/// or a style-switch button (`CRWButton` "crw:swap").
bool IsCrosswordObject(const IniDocument &project, const QString &name);

/// Sets the page's crossword style: `CWStyle` 1 for match, deleted for drag; every cell of
/// `objects` with `CWO` and a caption is `Dragable` in drag style and not in match style.
void SetCrosswordStyle(IniDocument &project, int page, const QStringList &objects, bool match);

/// Toggles the page's `CWStyle` (a non-zero value is deleted, otherwise 1 is written) and
/// gives every crossword object of `objects` (`CWO` set and a non-empty `Caption`)
/// `Dragable` in drag style or deletes it in match style. Returns the new `CWStyle`.
int SwapCrosswordStyle(IniDocument &project, int page, const QStringList &objects);

/// The caption of the style-switch button: "Match", or the translated "Træk".
QString CrosswordSwapCaption(bool match);

} // namespace quorelle::core
