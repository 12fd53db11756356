#pragma once

#include <QRect>
#include <QtGlobal>

#include <vector>

namespace quorelle::core {

/// One pixel of the bitmap kit: $AARRGGBB with straight (not premultiplied) alpha. In memory
/// the bytes are blue, green, red, alpha, the byte order of QImage::Format_ARGB32.
using TsfColor = quint32;
using PsfColor = TsfColor *;
using PsfColorArray = TsfColor *;
/// A row buffer of pixels.
using TArrayOffeColor = std::vector<TsfColor>;

/// The key colour: pixels equal to it on the low 24 bits are skipped by transparent drawing.
constexpr TsfColor sfTransparentColor = 0x007F007Fu;

/// A rectangle with inclusive Left/Top and exclusive Right/Bottom, as the kit's stored
/// rectangles and all its clipping arithmetic use (QRect's inclusive right edge is not).
struct TRect
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    constexpr TRect() = default;
    constexpr TRect(int left, int top, int right, int bottom)
        : Left(left), Top(top), Right(right), Bottom(bottom)
    {
    }
    static TRect fromQRect(const QRect &r) { return TRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()); }
    QRect toQRect() const { return QRect(Left, Top, Right - Left, Bottom - Top); }

    constexpr bool operator==(const TRect &o) const
    {
        return Left == o.Left && Top == o.Top && Right == o.Right && Bottom == o.Bottom;
    }
    constexpr bool operator!=(const TRect &o) const { return !(*this == o); }
};

/// Bit depth of the screen as the kit classifies it.
enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };

inline quint8 sfAlpha(TsfColor c) { return quint8(c >> 24); }
inline quint8 sfRed(TsfColor c) { return quint8(c >> 16); }
inline quint8 sfGreen(TsfColor c) { return quint8(c >> 8); }
inline quint8 sfBlue(TsfColor c) { return quint8(c); }

} // namespace quorelle::core
