/*
 * Covers a rectangle with repeated copies of a source rectangle, and merges one bitmap beneath the
 * pixels of another. The tiling methods share forEachTile, which works out the pieces and passes
 * each to a callback that draws it. The callback draws through Draw or, for a painter without a
 * TsfBitmap behind it, through the DIB or DC routines.
 */
#include "core/bitmap/sf_bitmap.h"
#include "core/bitmap/sf_bitmap_draw.h"
#include "core/bitmap/sf_blend.h"
#include "core/bitmap/sf_utils.h"

#include <QPainter>

namespace quorelle::core {

namespace {
// Visits the tiles of SrcRect over DstRect column by column, each cut by DstRect, with the
// part of the source it shows: a cut tile shows the top-left part of SrcRect.
template <typename Visit>
void forEachTile(const TRect &dstRect, const TRect &srcRect, Visit visit)
{
    const int sw = RectWidth(srcRect), sh = RectHeight(srcRect);
    if (sw < 1 || sh < 1 || RectIsEmpty(dstRect))
        return;
    // Rounded up so that a partial tile is counted: a width of 25 with tiles of 10 gives 3
    // columns, the last one running from 20 to 30 and cut to 20 to 25. Its source is cut to 5
    // pixels as well, so tiles are never scaled.
    const int columns = (RectWidth(dstRect) + sw - 1) / sw;
    const int rows = (RectHeight(dstRect) + sh - 1) / sh;
    for (int i = 0; i <= columns; ++i) {
        for (int j = 0; j <= rows; ++j) {
            const TRect tile(dstRect.Left + i * sw, dstRect.Top + j * sh, dstRect.Left + (i + 1) * sw,
                             dstRect.Top + (j + 1) * sh);
            const TRect t = IntersectRects(tile, dstRect);
            // Tiles go downwards, so once one falls outside the rectangle the rest of its column
            // does too. The break leaves only the row loop.
            if (RectIsEmpty(t))
                break;
            const int tw = RectWidth(t), th = RectHeight(t);
            const TRect s = (tw != sw || th != sh)
                ? TRect(srcRect.Left, srcRect.Top, srcRect.Left + tw, srcRect.Top + th)
                : srcRect;
            visit(t, s);
        }
    }
}

bool meetsClip(const TRect &tile, const TRect &clip)
{
    // An empty clip means no clipping. Otherwise the clip only selects tiles: one that meets it is
    // passed to Draw whole.
    return RectIsEmpty(clip) || !RectIsEmpty(IntersectRects(tile, clip));
}
} // namespace

// The target is looked up once, before the tiles are visited. Drawing on the bitmap behind the
// painter, or into its buffer, bypasses the painter's transform, so those two paths add the device
// offset themselves; the DC routines get the painter and logical coordinates. In the last two
// paths partial alpha takes precedence over the key colour.
void TsfBitmap::Tile(QPainter *DC, const TRect &DstRect, const TRect &SrcRect) const
{
    if (!DC)
        return;
    TsfBitmap *target = FindBitmapByDC(DC);
    int dibWidth = 0, dibHeight = 0, bitCount = 0;
    TsfColor *dibBits = target ? nullptr : DCBitmapInfo(DC, dibWidth, dibHeight, bitCount);
    const QPoint offset = DeviceOffset(DC);
    forEachTile(DstRect, SrcRect, [&](const TRect &t, const TRect &s) {
        if (target) {
            Draw(*target, OffsetRect(t, offset.x(), offset.y()), s);
        } else if (UseDirectDIB && dibBits && bitCount == 32 && dibHeight > 0) {
            const TRect d = OffsetRect(t, offset.x(), offset.y());
            if (m_alphaBlend)
                DrawToDIBAlpha(dibBits, d, d, s, *this, dibHeight, dibWidth);
            else if (m_transparent)
                DrawToDIBTransparent(dibBits, d, d, s, *this, dibHeight, dibWidth);
            else
                DrawToDIBOpaque(dibBits, d, d, s, *this, dibHeight, dibWidth);
        } else {
            const int tw = RectWidth(t), th = RectHeight(t), sw = RectWidth(s), sh = RectHeight(s);
            if (m_alphaBlend)
                DrawToDCAlpha(DC, t.Left, t.Top, tw, th, *this, s.Left, s.Top, sw, sh);
            else if (m_transparent)
                DrawToDCTransparent(DC, t.Left, t.Top, tw, th, *this, s.Left, s.Top, sw, sh);
            else
                DrawToDCOpaque(DC, t.Left, t.Top, tw, th, *this, s.Left, s.Top, sw, sh);
        }
    });
}

void TsfBitmap::Tile(TsfBitmap &Bitmap, const TRect &DstRect, const TRect &SrcRect) const
{
    forEachTile(DstRect, SrcRect, [&](const TRect &t, const TRect &s) { Draw(Bitmap, t, s); });
}

void TsfBitmap::TileClip(QPainter *DC, const TRect &DstRect, const TRect &DstClip, const TRect &SrcRect) const
{
    forEachTile(DstRect, SrcRect, [&](const TRect &t, const TRect &s) {
        if (meetsClip(t, DstClip))
            Draw(DC, t, s);
    });
}

void TsfBitmap::TileClip(TsfBitmap &Bitmap, const TRect &DstRect, const TRect &DstClip, const TRect &SrcRect) const
{
    forEachTile(DstRect, SrcRect, [&](const TRect &t, const TRect &s) {
        if (meetsClip(t, DstClip))
            Draw(Bitmap, t, s);
    });
}

// Puts Bitmap underneath this one: pixels with alpha 0 take the source pixel, those with 255 stay,
// and those between are blended over the source.
void TsfBitmap::MergeDraw(const TsfBitmap &Bitmap, int X, int Y, TRect SrcRect)
{
    if (SrcRect.Left < 0) {
        // Moving X along with the cut edge keeps the remaining pixels in place: Left -3 with X 10
        // becomes Left 0 with X 13.
        X += -SrcRect.Left;
        SrcRect.Left = 0;
    }
    if (SrcRect.Top < 0) {
        Y += -SrcRect.Top;
        SrcRect.Top = 0;
    }
    SrcRect.Right = qMin(SrcRect.Right, Bitmap.Width());
    SrcRect.Bottom = qMin(SrcRect.Bottom, Bitmap.Height());
    for (int sy = SrcRect.Top; sy < SrcRect.Bottom; ++sy) {
        const int dy = Y + sy - SrcRect.Top;
        if (dy < 0 || dy >= m_height)
            continue;
        const TsfColor *srcRow = Bitmap.ScanLine(sy);
        TsfColor *dstRow = ScanLine(dy);
        for (int sx = SrcRect.Left; sx < SrcRect.Right; ++sx) {
            const int dx = X + sx - SrcRect.Left;
            if (dx < 0 || dx >= m_width)
                continue;
            const TsfColor d = dstRow[dx];
            const quint32 a = d >> 24;
            if (a == 0)
                dstRow[dx] = srcRow[sx];
            else if (a < 255)
                dstRow[dx] = PixelBlend(d, srcRow[sx]);
        }
    }
    EndPackedSimd();
}

} // namespace quorelle::core
