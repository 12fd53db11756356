/*
 * Computes where a crossword's cells and palette letters lie, and reads and writes the keys that
 * hold its state. The geometry needs only sizes and counts: the grid is fitted right of the
 * palette strip, and the palette closes up its rows when the page is too low. The rest works on
 * the project's sections: the page's section holds the style and the build state, each object's
 * own section its part in the crossword. Changing the style therefore touches both.
 */
#include "core/templates/crossword_layout.h"

#include "core/play/click_links.h"
#include "core/play/event_keys.h"
#include "core/project/ini_document.h"
#include "core/text/translate.h"

#include <algorithm>

namespace quorelle::core {

namespace {

const QString kCrosswordCWO = QStringLiteral("CWO");
const QString kCrosswordCaption = QStringLiteral("Caption");
const QString kCrosswordStyle = QStringLiteral("CWStyle");

} // namespace

QRect CrosswordGrid::cellRect(int row, int column) const
{
    return QRect(left0 + (cell + CrosswordCellGap) * (column - 1), top0 + (cell + CrosswordCellGap) * (row - 1), cell,
                 cell);
}

CrosswordGrid CrosswordGridFor(int width, int height, int cell)
{
    // A page of 1024 x 768 with cells of 60 has a step of 62, so 12 rows and 735 / 62 = 11
    // columns. The grid starts at 1024 - 660 - 20 - 20 = 324 and (768 - 742) / 2 = 13.
    CrosswordGrid grid;
    grid.cell = cell;
    // Returns a grid without rows or columns, so fits() is false; a cell of -2 would otherwise
    // make the step 0 and divide by it.
    if (cell <= 0)
        return grid;
    const int step = cell + CrosswordCellGap;
    // C++ division truncates towards zero, as the layout's arithmetic does.
    grid.rows = std::max(0, height / step);
    grid.columns = std::max(0, (width - CrosswordPaletteStrip) / step);
    // There is one gap fewer than columns, so the grid can start up to 18 pixels inside the strip,
    // at 271. Palette tiles of full size end at 40 + 2 * 73 + 70 = 256, which still leaves them
    // clear of it.
    grid.left0 = width - cell * grid.columns - (grid.columns - 1) * CrosswordCellGap - CrosswordRightMargin;
    grid.top0 = (height - (cell * grid.rows + (grid.rows - 1) * CrosswordCellGap)) / 2;
    return grid;
}

bool IsCrosswordLetterCaption(const QString &caption)
{
    return !caption.isEmpty() && caption != QLatin1String(" ~") && caption != QLatin1String(" ");
}

bool IsCrosswordLetterCell(const IniDocument &project, const QString &name)
{
    return project.readBool(name, kCrosswordCWO, false)
        && IsCrosswordLetterCaption(project.readString(name, kCrosswordCaption, QString()));
}

QStringList CrosswordPaletteLetters(const QStringList &captions)
{
    QStringList letters;
    // Lower-casing comes before the duplicates go, so "A" and "a" become one letter.
    for (const QString &caption : captions)
        letters << caption.toLower();
    letters.sort();
    letters.removeDuplicates();
    return letters;
}

namespace {

/// The rows of places a palette of `letterCount` letters fills.
int crosswordPaletteRows(int letterCount)
{
    // Rounds up: 7 letters need 3 rows. No letters still count as one row, which keeps the
    // division by rows in crosswordPaletteRowStep() defined.
    return std::max(1, (letterCount + CrosswordPaletteColumns - 1) / CrosswordPaletteColumns);
}

/// The step from one row of places to the next: the usual one, or less where the rows would
/// run off the page (the strip beside the grid has no room for a further column).
int crosswordPaletteRowStep(int letterCount, int pageHeight)
{
    const int rows = crosswordPaletteRows(letterCount);
    // The last row needs only a tile's side, not a whole step. 29 letters make 10 rows and need 9
    // * 73 + 70 = 727 pixels; on a page 700 high the step shrinks to 70.
    if ((rows - 1) * CrosswordPaletteStep + CrosswordPaletteSide <= pageHeight)
        return CrosswordPaletteStep;
    return std::max(1, pageHeight / rows);
}

} // namespace

QPoint CrosswordPalettePlace(int index, int letterCount, int pageHeight)
{
    // Place 4 of 7 letters on a page 768 high: the step is 73, the block 2 * 73 + 70 = 216 and its
    // top 276, so the place is at (73 + 40, 276 + 73) = (113, 349).
    const int step = crosswordPaletteRowStep(letterCount, pageHeight);
    const int block = (letterCount / CrosswordPaletteColumns) * step + CrosswordPaletteTileSide(letterCount, pageHeight);
    const int top0 = std::max(0, (pageHeight - block) / 2);
    return QPoint((index % CrosswordPaletteColumns) * CrosswordPaletteStep + CrosswordPaletteLeft,
                  top0 + (index / CrosswordPaletteColumns) * step);
}

int CrosswordPaletteTileSide(int letterCount, int pageHeight)
{
    const int step = crosswordPaletteRowStep(letterCount, pageHeight);
    // Keeps the usual 3 pixels between rows when they close up: a step of 70 gives a side of 67.
    return step == CrosswordPaletteStep ? CrosswordPaletteSide
                                        : std::max(1, step - (CrosswordPaletteStep - CrosswordPaletteSide));
}

CrosswordButtonStates CrosswordButtonStatesFor(bool built, bool programmed, int style)
{
    // Exactly one of create, program and reset is true: create before the crossword is built,
    // program once it is built, reset once it is programmed too. Without a built crossword the
    // programmed flag has no effect.
    CrosswordButtonStates s;
    s.create = !built;
    s.program = !s.create && !programmed;
    s.reset = !s.create && !s.program;
    s.remove = built;
    s.match = style == 1;
    return s;
}

CrosswordButtonStates CrosswordButtonStatesOfPage(const IniDocument &project, int page)
{
    const QString section = pageSection(page);
    return CrosswordButtonStatesFor(project.readBool(section, QStringLiteral("CrossW"), false),
                                    project.readBool(section, QStringLiteral("CWSet"), false),
                                    project.readInteger(section, kCrosswordStyle, 0));
}

bool IsCrosswordObject(const IniDocument &project, const QString &name)
{
    return project.readBool(name, kCrosswordCWO, false) || project.valueExists(name, QStringLiteral("CWV"))
        || project.readString(name, QStringLiteral("CRWButton"), QString()) == QLatin1String("crw:swap");
}

void SetCrosswordStyle(IniDocument &project, int page, const QStringList &objects, bool match)
{
    const QString section = pageSection(page);
    // Drag style is stored as the absence of the key, which the readers here take as 0.
    if (match)
        project.writeInteger(section, kCrosswordStyle, 1);
    else
        project.deleteKey(section, kCrosswordStyle);
    for (const QString &name : objects) {
        // Only an empty caption is passed over; " ~" and " " get the flag too, unlike in
        // IsCrosswordLetterCell().
        if (!project.readBool(name, kCrosswordCWO, false)
            || project.readString(name, kCrosswordCaption, QString()).isEmpty())
            continue;
        if (match)
            project.deleteKey(name, QStringLiteral("Dragable"));
        else
            project.writeBool(name, QStringLiteral("Dragable"), true);
    }
}

QString CrosswordSwapCaption(bool match)
{
    return match ? QStringLiteral("Match") : TranslateText(QStringLiteral("Træk"));
}

int SwapCrosswordStyle(IniDocument &project, int page, const QStringList &objects)
{
    // A missing key reads as 0 and swaps to 1; a stored 1 or 2 swaps to 0.
    const int style = project.readInteger(pageSection(page), clickkeys::CWStyle, 0) != 0 ? 0 : 1;
    SetCrosswordStyle(project, page, objects, style == 1);
    return style;
}

} // namespace quorelle::core
