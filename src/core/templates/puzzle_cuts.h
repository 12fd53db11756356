#pragma once

#include <QList>
#include <QRect>

namespace quorelle::core {

/// The cut lines the author clicks on a picture of width × height pixels, one list per
/// direction. Each list holds 0, the cuts in click order and the last column (or row), as
/// the puzzle window keeps them until "OK".
class PuzzleCuts
{
public:
    PuzzleCuts() = default;
    PuzzleCuts(int width, int height) { reset(width, height); }

    /// Forgets every cut: the lists become [0, width − 1] and [0, height − 1].
    void reset(int width, int height);

    /// Adds a vertical cut at column x, just before the last entry; false (and nothing
    /// added) when x is already in the list, 0 or the last column included, or lies outside
    /// the picture (a mouse button released beside it).
    bool addVertical(int x);
    /// The same for a horizontal cut at row y.
    bool addHorizontal(int y);

    const QList<int> &cutsX() const { return m_x; }
    const QList<int> &cutsY() const { return m_y; }
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    QList<int> m_x, m_y;
    int m_width = 0, m_height = 0;
};

/// The pieces of a picture cut along the lists, column by column and within a column row
/// by row. Piece j spans X[j] to X[j+1] − 1, the last one to the last column, rows alike,
/// so the pieces tile the picture exactly. The lists are sorted and duplicates dropped
/// first, so cuts clicked in any order give the same pieces.
QList<QRect> PuzzlePieces(QList<int> cutsX, QList<int> cutsY);

/// The piece a cut field lays over a picture shown on the page at `shown` (place and size
/// on the page), in the pixels of its file of `fileSize`: the field's offset and size
/// scaled by file size / shown size in each direction. The part outside the file is cut
/// away; empty when nothing of the field lies on the file, or the field or the shown
/// picture has no size.
QRect CutFieldPiece(const QRect &field, const QRect &shown, const QSize &fileSize);

} // namespace quorelle::core
