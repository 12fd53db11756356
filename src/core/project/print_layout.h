#pragma once

#include <QRect>
#include <QSize>

namespace quorelle::core {

/// Where a page picture lands on a landscape sheet: 26 cm wide, centred across the printable
/// width, a third of an inch below the top, the picture's aspect kept; smaller when 26 cm
/// would leave the printable rectangle. Edges in printer
/// pixels (right and bottom exclusive, as a stretch rectangle is given); `sx` and `sy` turn
/// page pixels of the main window's client area into printer pixels.
struct PrintPageLayout
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    double sx = 0.0;
    double sy = 0.0;

    /// Nothing can be printed: a printer or a picture without size.
    bool isEmpty() const { return right <= left || bottom <= top; }
    QRect rect() const { return QRect(left, top, right - left, bottom - top); }
};

/// The layout for a printer of `dpiX` × `dpiY` pixels per inch and a printable rectangle of
/// `printableWidth` × `printableHeight` pixels,
/// a page picture of `picture` pixels and a client area of `client` pixels (the picture's
/// own size unless the screen scales). Halves round to the even neighbour. Empty when any
/// of the sizes or resolutions is not positive.
PrintPageLayout PagePrintLayout(int printableWidth, int printableHeight, int dpiX, int dpiY, QSize picture, QSize client);

/// An object's rectangle on the sheet from its stored `left`, `top`, `width` and `height`
/// in page pixels: each edge scaled and rounded on its own, so neighbouring objects meet
/// on paper as on the screen. Stored values far outside the page cannot overflow; an
/// object without width or height gives an empty rectangle.
QRect ObjectPrintRect(const PrintPageLayout &layout, qint64 left, qint64 top, qint64 width, qint64 height);

} // namespace quorelle::core
