/*
 * Works out the cell size, position and object places of a centred choice board in whole pixels,
 * and reads or clears project keys that go with it. A cell side comes from ChoiceBoardTemplateSide
 * and can be lowered further by ChoiceBoardSideClearOf, or the cell comes from the objects through
 * ChoiceBoardCellSize. ChoiceBoardFirstCell then centres the board and ChoiceBoardPlaces walks it
 * from there, so both need the same shape and cell.
 */
#include "core/access/choice_board.h"

#include "core/base/numbers.h"
#include "core/project/ini_document.h"

#include <algorithm>

namespace quorelle::core {

namespace {

// The cells and gaps of one line of the board reach the area's edge (the stored boards
// were laid out with this test, an exact fit counting as too large).
bool choiceBoardLineFails(int count, int cellSide, int gap, int edge)
{
    // A gap is counted after the last cell too: 4 cells of 100 with gap 10 reach 440 and fail an
    // edge of 440, though the board itself is 430 wide. The 64-bit product keeps large counts from
    // overflowing.
    return qint64(count) * (qint64(cellSide) + gap) >= edge;
}

} // namespace

int ChoiceBoardTemplateSide(const ChoiceBoardShape &shape, int mainHeight, const QSize &area)
{
    const int rows = std::max(1, shape.rows);
    const int cols = std::max(1, shape.cols);
    // One gap is taken off for each row: a main window 1000 high with 3 rows and gap 10 gives (900
    // - 30) / 3 = 290.
    int side = roundHalfEven((0.9 * mainHeight - double(rows) * shape.gap) / rows);
    // Lowered one pixel at a time while it fails; a side below 1 fits nowhere, so the walk
    // stops there instead of running on for ever when the gaps alone fill the width.
    while (side >= 1 && choiceBoardLineFails(cols, side, shape.gap, area.width()))
        --side;
    while (side >= 1 && choiceBoardLineFails(rows, side, shape.gap, area.height()))
        --side;
    return side;
}

int ChoiceBoardSideClearOf(const ChoiceBoardShape &shape, const QSize &area, int side, const QList<QRect> &keepFree)
{
    const auto covers = [&](int s) {
        const QSize cell(s, s);
        // The first cell is found anew for each side, since a smaller board moves inwards to stay
        // centred. The gaps between cells count as covered too.
        const QRect board(ChoiceBoardFirstCell(shape, area, cell),
                          QSize(shape.cols * s + shape.gap * (shape.cols - 1), shape.rows * s + shape.gap * (shape.rows - 1)));
        return std::any_of(keepFree.begin(), keepFree.end(),
                           [&board](const QRect &free) { return free.isValid() && board.intersects(free); });
    };
    while (side >= 1 && covers(side))
        --side;
    return side;
}

ChoiceBoardMisfit ChoiceBoardFit(const ChoiceBoardShape &shape, const QSize &area, const QSize &object)
{
    // An exact fit passes here, unlike in choiceBoardLineFails: 4 columns of 100 with gap 10 need
    // 440, and a width of 440 holds them.
    const bool wide = qint64(area.width()) < qint64(shape.cols) * (qint64(object.width()) + shape.gap);
    const bool high = qint64(area.height()) < qint64(shape.rows) * (qint64(object.height()) + shape.gap);
    if (wide && high)
        return ChoiceBoardMisfit::Both;
    if (wide)
        return ChoiceBoardMisfit::TooWide;
    return high ? ChoiceBoardMisfit::TooHigh : ChoiceBoardMisfit::None;
}

ChoiceBoardMisfit ChoiceBoardTemplateMisfit(const ChoiceBoardShape &shape, const QSize &area)
{
    const bool wide = choiceBoardLineFails(std::max(1, shape.cols), 1, shape.gap, area.width());
    const bool high = choiceBoardLineFails(std::max(1, shape.rows), 1, shape.gap, area.height());
    // Equal means that both sides fail or neither does; in the second case one-pixel cells fit the
    // area, and the main window's height was what ran out.
    if (wide == high)
        return ChoiceBoardMisfit::Both;
    return wide ? ChoiceBoardMisfit::TooWide : ChoiceBoardMisfit::TooHigh;
}

QSize ChoiceBoardCellSize(const QList<QSize> &objects)
{
    QSize cell(0, 0);
    for (const QSize &size : objects)
        cell = cell.expandedTo(size);
    return cell;
}

QPoint ChoiceBoardFirstCell(const ChoiceBoardShape &shape, const QSize &area, const QSize &cell)
{
    // C++ integer division rounds towards zero, as the stored boards' "div" did.
    const int boardWidth = shape.cols * cell.width() + shape.gap * (shape.cols - 1);
    const int boardHeight = shape.rows * cell.height() + shape.gap * (shape.rows - 1);
    // A board of 620 in an area 800 wide starts at 90; a board of 805 starts at -5 / 2 = -2.
    return {(area.width() - boardWidth) / 2, (area.height() - boardHeight) / 2};
}

QList<ChoiceBoardPlace> ChoiceBoardPlaces(int count, const ChoiceBoardShape &shape, const QPoint &first,
                                          const QSize &cell)
{
    QList<ChoiceBoardPlace> places;
    places.reserve(std::max(0, count));
    const int rows = std::max(1, shape.rows);
    const int cols = std::max(1, shape.cols);
    int row = 1;
    int col = 1;
    for (int i = 0; i < count; ++i) {
        places.append({row, col,
                       QPoint(first.x() + (col - 1) * (shape.gap + cell.width()),
                              first.y() + (row - 1) * (shape.gap + cell.height()))});
        // On a board of 2 by 2 the fifth object goes back to row 1, column 1, in the same place as
        // the first.
        if (++col > cols) {
            col = 1;
            if (++row > rows)
                row = 1;
        }
    }
    return places;
}

const QStringList &ChoiceBoardLockKeys()
{
    static const QStringList keys = {QStringLiteral("MusIndVis"), QStringLiteral("MusIndSkjul"),
                                     QStringLiteral("MusUdSkjul"), QStringLiteral("MusUdVis"),
                                     QStringLiteral("VisObjekt"),  QStringLiteral("LockedToObjekt"),
                                     QStringLiteral("Locked")};
    return keys;
}

void UnlockPageObjects(IniDocument &project, const QStringList &objects)
{
    for (const QString &name : objects)
        for (const QString &key : ChoiceBoardLockKeys())
            project.deleteKey(name, key);
}

// Text that is not a whole number, such as "3x", gives the fallback as well; a count has no upper
// limit here but that of int.
int ReadChoiceBoardCount(const IniDocument &project, const QString &section, const QString &key, int fallback)
{
    bool ok = false;
    const int value = project.readString(section, key, QString()).trimmed().toInt(&ok);
    return ok && value >= 1 ? value : fallback;
}

} // namespace quorelle::core
