/*
 * Gathers the cut positions made on a picture and turns them into rectangles of pixels. PuzzleCuts
 * keeps the cuts between two border entries, and PuzzlePieces sorts its own copies of such lists
 * and crosses the column spans with the row spans. CutFieldPiece stands apart and maps a field on
 * the page to pixels of the picture's file. A PuzzleCuts without a size refuses cuts until reset
 * gives it one.
 */
#include "core/templates/puzzle_cuts.h"

#include "core/base/numbers.h"

#include <algorithm>

namespace quorelle::core {

namespace {

bool addPuzzleCut(QList<int> &cuts, int at, int size)
{
    if (at < 0 || at >= size || cuts.contains(at))
        return false;
    // The border entry stays last: [0, 99] with a cut at 40 becomes [0, 40, 99].
    cuts.insert(cuts.size() - 1, at);
    return true;
}

QList<int> sortedPuzzleCuts(QList<int> cuts)
{
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    return cuts;
}

/// The spans [start, length] between neighbouring entries; the last reaches its entry.
QList<QPair<int, int>> puzzleSpans(const QList<int> &cuts)
{
    QList<QPair<int, int>> spans;
    for (qsizetype j = 0; j + 1 < cuts.size(); ++j) {
        // The last entry is itself a pixel of the picture, so its span is one longer: [0, 40, 99]
        // gives [0, 40] and [40, 60].
        const bool last = j + 2 == cuts.size();
        spans.append({cuts[j], cuts[j + 1] - cuts[j] + (last ? 1 : 0)});
    }
    // A picture one pixel wide has the list [0, 0], which sorting makes [0].
    if (cuts.size() == 1)
        spans.append({cuts[0], 1});
    return spans;
}

} // namespace

void PuzzleCuts::reset(int width, int height)
{
    m_width = width;
    m_height = height;
    m_x = {0, width - 1};
    m_y = {0, height - 1};
}

bool PuzzleCuts::addVertical(int x)
{
    return addPuzzleCut(m_x, x, m_width);
}

bool PuzzleCuts::addHorizontal(int y)
{
    return addPuzzleCut(m_y, y, m_height);
}

QList<QRect> PuzzlePieces(QList<int> cutsX, QList<int> cutsY)
{
    const QList<QPair<int, int>> columns = puzzleSpans(sortedPuzzleCuts(std::move(cutsX)));
    const QList<QPair<int, int>> rows = puzzleSpans(sortedPuzzleCuts(std::move(cutsY)));
    QList<QRect> pieces;
    pieces.reserve(columns.size() * rows.size());
    for (const auto &[x, w] : columns) {
        for (const auto &[y, h] : rows)
            pieces.append(QRect(x, y, w, h));
    }
    return pieces;
}

QRect CutFieldPiece(const QRect &field, const QRect &shown, const QSize &fileSize)
{
    if (field.width() <= 0 || field.height() <= 0 || shown.width() <= 0 || shown.height() <= 0 || fileSize.isEmpty())
        return QRect();
    const double sx = double(fileSize.width()) / shown.width();
    const double sy = double(fileSize.height()) / shown.height();
    const int dx = field.left() - shown.left();
    const int dy = field.top() - shown.top();
    // Each edge is rounded on its own, so neighbouring fields share their edge pixel-exactly.
    const int left = roundHalfEven(dx * sx);
    const int top = roundHalfEven(dy * sy);
    // The far edge is scaled as offset plus width: at a factor of 2, a field 30 wide at offset 10
    // runs from 20 to 80.
    const int right = roundHalfEven(sx * (field.width() + dx));
    const int bottom = roundHalfEven(sy * (field.height() + dy));
    const QRect piece(left, top, right - left, bottom - top);
    return piece.intersected(QRect(QPoint(0, 0), fileSize));
}

} // namespace quorelle::core
