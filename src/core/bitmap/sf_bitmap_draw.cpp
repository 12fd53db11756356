/*
 * Draws bitmaps, stretched if need be, onto other bitmaps, bottom-up buffers and painters. Pixel
 * work on memory goes through stretchInto, which clips, maps destination pixels back to source
 * pixels and joins them by copying, blending or key colour. Drawing onto a painter first asks
 * whether the painter belongs to a bitmap and then writes into that bitmap directly. Otherwise the
 * picture is built in one shared scratch bitmap and sent out with putImage, so these painter
 * routines must not run at the same time on two threads.
 */
#include "core/bitmap/sf_bitmap_draw.h"

#include "core/bitmap/sf_bitmap.h"
#include "core/bitmap/sf_blend.h"
#include "core/bitmap/sf_utils.h"

#include <QClipboard>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>
#include <vector>

namespace quorelle::core {

namespace {

enum class Mode { Opaque, Alpha, Transparent };
// The two ways differ as soon as a picture is scaled. Stretching 4 columns to 6 gives the factor
// 0.6, and the source columns are 0 0 1 1 2 3 with Truncate but 0 1 1 2 2 3 with Nearest. Bitmap
// targets use Truncate, the DrawToDIB functions Nearest.
enum class Rounding { Truncate, Nearest };

// A destination of the stretch routines: a top-down bitmap or a bottom-up buffer.
struct PixelTarget
{
    TsfColor *bits;
    int width;
    int height;
    bool bottomUp;

    TsfColor *row(int y) const
    {
        // y counts from the top of the picture in both layouts. In a bottom-up buffer of height
        // 10, row 0 is the tenth row in memory and row 9 the first.
        return bottomUp ? bits + qsizetype(height - 1 - y) * width : bits + qsizetype(y) * width;
    }
};

PixelTarget targetOf(TsfBitmap &b)
{
    return PixelTarget{b.Bits(), b.Width(), b.Height(), false};
}

void applyLine(Mode mode, const TsfColor *src, TsfColor *dst, int count)
{
    switch (mode) {
    case Mode::Opaque: CopyLine(src, dst, count); break;
    case Mode::Alpha: BlendLine(src, dst, count); break;
    case Mode::Transparent: TransparentLine(src, dst, count); break;
    }
}

// Handles the unscaled case row by row. The source row comes before the source column in the
// parameters, and c must already be clipped to the target, as nothing is checked here.
void copyRect(const PixelTarget &d, const TRect &c, const TsfBitmap &s, int srcY, int srcX, Mode mode)
{
    const int cw = c.Right - c.Left;
    for (int k = 0; k < c.Bottom - c.Top; ++k)
        applyLine(mode, s.ScanLine(srcY + k) + srcX, d.row(c.Top + k) + c.Left, cw);
}

int mapCoordinate(double v, Rounding rounding)
{
    // nearbyint sends halves to the even neighbour in the default rounding mode: 2.5 becomes 2 and
    // 3.5 becomes 4.
    return rounding == Rounding::Truncate ? int(v) : int(std::nearbyint(v));
}

// dstRect and srcRect together fix the scale, while c only limits which pixels are written.
// Coordinates are mapped from the edge of dstRect and not from the edge of c, so a picture drawn
// in several clipped pieces fits together exactly.
void stretchInto(const PixelTarget &d, const TRect &dstRect, TRect c, const TRect &srcRect, const TsfBitmap &s,
                 Mode mode, Rounding rounding)
{
    if (!d.bits || RectIsEmpty(srcRect))
        return;
    // After this c lies inside both the target and dstRect, so the row pointers below stay within
    // the buffer and the offsets from dstRect are not negative.
    c = IntersectRects(IntersectRects(c, TRect(0, 0, d.width, d.height)), dstRect);
    if (RectIsEmpty(c))
        return;
    // The source rectangle is not clipped: if it sticks out by a single pixel, nothing is drawn.
    // Cutting it would change the scale. The test also turns away a source without pixels, whose
    // width and height are 0.
    if (srcRect.Left < 0 || srcRect.Top < 0 || srcRect.Right > s.Width() || srcRect.Bottom > s.Height())
        return;

    const int dw = RectWidth(dstRect), dh = RectHeight(dstRect);
    const int sw = RectWidth(srcRect), sh = RectHeight(srcRect);
    const int cw = RectWidth(c), ch = RectHeight(c);
    // Without scaling, the source start moves by as much as the clip cut off: with dstRect.Left
    // 10, c.Left 12 and srcRect.Left 5, copying starts at source column 7.
    if (dw == sw && dh == sh) {
        copyRect(d, c, s, srcRect.Top + c.Top - dstRect.Top, srcRect.Left + c.Left - dstRect.Left, mode);
        EndPackedSimd();
        return;
    }

    // The column map is made once per call and serves every row. The factors are single
    // precision, as the stored pictures were scaled with them.
    std::vector<int> columns(static_cast<size_t>(cw));
    // A single column shows the middle of the source: for columns 2 to 8 (Left 2, Right 9) it is
    // (2 + 9 - 1) / 2 = 5. The branch also keeps dw - 1 from being a zero divisor.
    if (dw <= 1) {
        columns[0] = (srcRect.Left + srcRect.Right - 1) / 2;
    } else {
        // Dividing the last indexes, not the widths, aims the first and last destination columns
        // at the first and last source columns.
        const float kx = float(sw - 1) / float(dw - 1);
        for (int i = 0; i < cw; ++i) {
            const int x = mapCoordinate(double(i + c.Left - dstRect.Left) * double(kx) + srcRect.Left, rounding);
            // The map never leaves the source rectangle, whatever the rounding of the factor.
            columns[size_t(i)] = qBound(srcRect.Left, x, srcRect.Right - 1);
        }
    }
    const float ky = dh <= 1 ? 0.0f : float(sh - 1) / float(dh - 1);

    // The blending modes need the stretched source row apart from the destination, because the
    // blended result cannot serve as source for the next row. Opaque copies do without it.
    TArrayOffeColor buffer(mode == Mode::Opaque ? 0 : size_t(cw));
    int previousRow = -1;
    for (int r = 0; r < ch; ++r) {
        EndPackedSimd();
        int sy;
        if (dh <= 1)
            sy = (srcRect.Top + srcRect.Bottom - 1) / 2;
        else
            sy = qBound(srcRect.Top,
                        mapCoordinate(double(r + c.Top - dstRect.Top) * double(ky) + srcRect.Top, rounding),
                        srcRect.Bottom - 1);
        TsfColor *dstRow = d.row(c.Top + r) + c.Left;
        const TsfColor *srcRow = s.ScanLine(sy);
        if (mode == Mode::Opaque) {
            // When a picture is enlarged, neighbouring rows often come from the same source row.
            // The row above already holds the stretched pixels and is copied. previousRow starts
            // at -1, which no source row equals, so r is at least 1 here.
            if (sy == previousRow) {
                CopyLine(d.row(c.Top + r - 1) + c.Left, dstRow, cw);
            } else {
                for (int i = 0; i < cw; ++i)
                    dstRow[i] = srcRow[columns[size_t(i)]];
            }
        } else {
            // For a repeated source row the buffer still holds the right pixels, and only the
            // blending is done again.
            if (sy != previousRow) {
                for (int i = 0; i < cw; ++i)
                    buffer[size_t(i)] = srcRow[columns[size_t(i)]];
            }
            applyLine(mode, buffer.data(), dstRow, cw);
        }
        previousRow = sy;
    }
    EndPackedSimd();
}

bool sourceRectInside(const TsfBitmap &s, int x, int y, int w, int h)
{
    // The sums are made in 64 bits, since x + w could overflow an int for a large width and then
    // pass the test.
    return w >= 1 && h >= 1 && x >= 0 && y >= 0 && x + qint64(w) <= s.Width() && y + qint64(h) <= s.Height();
}

// The device image of a painter that can be read back pixel for pixel, with the offset of
// the painter's logical origin on it; nullptr otherwise.
QImage *readableImage(QPainter *dc, QPoint &offset)
{
    if (!dc->isActive() || !dc->device() || dc->device()->devType() != QInternal::Image)
        return nullptr;
    // With a scale or rotation, logical and device pixels no longer match one to one, so an area
    // read back would not line up with the one drawn later.
    if (dc->combinedTransform().type() > QTransform::TxTranslate)
        return nullptr;
    offset = DeviceOffset(dc);
    return static_cast<QImage *>(dc->device());
}

void putImage(QPainter *dc, int x, int y, const TsfBitmap &pixels, QPainter::CompositionMode mode)
{
    // A fresh image over the pixels each time: paint engines that cache images by their
    // key must not show the pixels of an earlier call.
    const QImage image(reinterpret_cast<const uchar *>(pixels.Bits()), pixels.Width(), pixels.Height(),
                       pixels.Width() * 4, QImage::Format_ARGB32);
    dc->save();
    // The painter belongs to the caller, so the mode and hint set here are undone by restore.
    dc->setCompositionMode(mode);
    dc->setRenderHint(QPainter::SmoothPixmapTransform, false);
    dc->drawImage(QPoint(x, y), image);
    dc->restore();
}

// The temporary bitmap of drawing onto a painter. The movie host draws a frame of the same
// size onto its control many times a second, so the pixels are kept between calls (each
// call overwrites all of them) instead of being allocated and cleared every frame. The kit
// is used on the GUI thread only.
TsfBitmap &scratchBitmap()
{
    // Destroyed at program exit, possibly after FreeBitmapList; UnregisterBitmap copes with the
    // missing list. No painter is ever made on it here, so FindBitmapByDC does not return it.
    static TsfBitmap scratch;
    return scratch;
}

// Draws through a temporary bitmap of the destination size: the painted pixels are read
// into it, the source is drawn over them by its own flags, and the result goes back.
void drawViaTemporary(QPainter *dc, int dstX, int dstY, int dstW, int dstH, const TsfBitmap &s, const TRect &src)
{
    TsfBitmap &tmp = scratchBitmap();
    if (!tmp.SetSize(dstW, dstH) || tmp.Empty())
        return;
    const TRect whole(0, 0, dstW, dstH);
    QPoint offset;
    if (QImage *device = readableImage(dc, offset)) {
        // The read-back uses device coordinates, hence the offset, while putImage below takes
        // logical ones. Parts outside the device come back as 0. The conversion gives straight
        // alpha whatever the format of the device, as the line routines work on TsfColor pixels.
        const QImage area = device->copy(dstX + offset.x(), dstY + offset.y(), dstW, dstH)
                                .convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < dstH; ++y)
            CopyLine(reinterpret_cast<const TsfColor *>(area.constScanLine(y)), tmp.ScanLine(y), dstW);
        if (s.AlphaBlend())
            StretchAlpha(tmp, whole, whole, src, s);
        else
            StretchTransparent(tmp, whole, whole, src, s);
        // tmp already contains the background, so it replaces the device pixels; SourceOver would
        // mix the background in a second time.
        putImage(dc, dstX, dstY, tmp, QPainter::CompositionMode_Source);
        return;
    }
    // The device cannot be read back here, so tmp gets the source alone and the painter does the
    // mixing. An AlphaBlend source keeps its own alpha for that.
    StretchOpaque(tmp, whole, whole, src, s);
    if (!s.AlphaBlend()) {
        // Key pixels let the device show through; all others arrive opaque.
        for (int y = 0; y < dstH; ++y) {
            TsfColor *row = tmp.ScanLine(y);
            // Only the colour bytes are compared, so a key pixel is found whatever its alpha.
            for (int x = 0; x < dstW; ++x)
                row[x] = (row[x] & 0x00FFFFFFu) == (sfTransparentColor & 0x00FFFFFFu) ? 0u : (row[x] | 0xFF000000u);
        }
    }
    putImage(dc, dstX, dstY, tmp, QPainter::CompositionMode_SourceOver);
}

TRect wholeOf(const TsfBitmap &b)
{
    return TRect(0, 0, b.Width(), b.Height());
}

} // namespace

bool UseDirectDIB = true;

void InitBitmapDrawFunctions()
{
    // The transparent blit of the system would need a true-colour screen; it is never
    // present here, so there is nothing to choose.
    DetectScreenPixelFormat();
}

QPoint DeviceOffset(const QPainter *DC)
{
    if (!DC || !DC->isActive())
        return QPoint();
    const QTransform t = DC->combinedTransform();
    // Only the shift is returned, rounded to whole pixels: a translation of 10.6 counts as 11.
    return QPoint(qRound(t.dx()), qRound(t.dy()));
}

void StretchOpaque(TsfBitmap &D, const TRect &DstRect, const TRect &DstClip, const TRect &SrcRect, const TsfBitmap &S)
{
    stretchInto(targetOf(D), DstRect, DstClip, SrcRect, S, Mode::Opaque, Rounding::Truncate);
}

void StretchAlpha(TsfBitmap &D, const TRect &DstRect, const TRect &DstClip, const TRect &SrcRect, const TsfBitmap &S)
{
    stretchInto(targetOf(D), DstRect, DstClip, SrcRect, S, Mode::Alpha, Rounding::Truncate);
}

void StretchTransparent(TsfBitmap &D, const TRect &DstRect, const TRect &DstClip, const TRect &SrcRect,
                        const TsfBitmap &S)
{
    stretchInto(targetOf(D), DstRect, DstClip, SrcRect, S, Mode::Transparent, Rounding::Truncate);
}

// The buffer is bottom-up and must hold DIBWidth × DIBHeight pixels without row padding. Note that
// the height comes before the width here, the reverse of PixelTarget.
void DrawToDIBOpaque(TsfColor *Bits, const TRect &DstRect, const TRect &DstClip, const TRect &SrcRect,
                     const TsfBitmap &Source, int DIBHeight, int DIBWidth)
{
    stretchInto(PixelTarget{Bits, DIBWidth, DIBHeight, true}, DstRect, DstClip, SrcRect, Source, Mode::Opaque,
                Rounding::Nearest);
}

void DrawToDIBAlpha(TsfColor *Bits, const TRect &DstRect, const TRect &DstClip, const TRect &SrcRect,
                    const TsfBitmap &Source, int DIBHeight, int DIBWidth)
{
    stretchInto(PixelTarget{Bits, DIBWidth, DIBHeight, true}, DstRect, DstClip, SrcRect, Source, Mode::Alpha,
                Rounding::Nearest);
}

void DrawToDIBTransparent(TsfColor *Bits, const TRect &DstRect, const TRect &DstClip, const TRect &SrcRect,
                          const TsfBitmap &Source, int DIBHeight, int DIBWidth)
{
    stretchInto(PixelTarget{Bits, DIBWidth, DIBHeight, true}, DstRect, DstClip, SrcRect, Source,
                Mode::Transparent, Rounding::Nearest);
}

TsfColor *DCBitmapInfo(QPainter *DC, int &Width, int &Height, int &BitCount)
{
    Width = Height = BitCount = 0;
    if (!DC || !DC->isActive() || !DC->device() || DC->device()->devType() != QInternal::Image)
        return nullptr;
    auto *image = static_cast<QImage *>(DC->device());
    if (image->depth() != 32)
        return nullptr;
    Width = image->width();
    // A negative height marks a top-down picture, as in a Windows bitmap header: an image of 640 x
    // 480 gives Width 640 and Height -480. All three results are 0 when nullptr is returned.
    Height = -image->height();
    BitCount = 32;
    return reinterpret_cast<TsfColor *>(image->bits());
}

void DrawToDCOpaque(QPainter *DC, int DstX, int DstY, int DstW, int DstH, const TsfBitmap &Source, int SrcX,
                    int SrcY, int SrcW, int SrcH)
{
    // Sizes below 1 must stop here: SetSize would take -5 as 5, and for 0 it would succeed and
    // leave the scratch bitmap at its earlier size.
    if (!DC || !DC->isActive() || DstW < 1 || DstH < 1 || !sourceRectInside(Source, SrcX, SrcY, SrcW, SrcH))
        return;
    TsfBitmap &tmp = scratchBitmap();
    if (!tmp.SetSize(DstW, DstH) || tmp.Empty())
        return;
    const TRect whole(0, 0, DstW, DstH);
    StretchOpaque(tmp, whole, whole, TRect(SrcX, SrcY, SrcX + SrcW, SrcY + SrcH), Source);
    // The source's alpha has no meaning in an opaque draw; without this it would reach a device
    // that stores alpha, because Source mode copies it too.
    tmp.SetAlpha(255);
    putImage(DC, DstX, DstY, tmp, QPainter::CompositionMode_Source);
}

void DrawToDCAlpha(QPainter *DC, int DstX, int DstY, int DstW, int DstH, const TsfBitmap &Source, int SrcX,
                   int SrcY, int SrcW, int SrcH)
{
    if (!DC || !DC->isActive() || DstW < 1 || DstH < 1 || !sourceRectInside(Source, SrcX, SrcY, SrcW, SrcH))
        return;
    // drawViaTemporary chooses between blending and key colour by Source.AlphaBlend(), so this
    // function and DrawToDCTransparent give the same result for the same source.
    drawViaTemporary(DC, DstX, DstY, DstW, DstH, Source, TRect(SrcX, SrcY, SrcX + SrcW, SrcY + SrcH));
}

void DrawToDCTransparent(QPainter *DC, int DstX, int DstY, int DstW, int DstH, const TsfBitmap &Source, int SrcX,
                         int SrcY, int SrcW, int SrcH)
{
    if (!DC || !DC->isActive() || DstW < 1 || DstH < 1 || !sourceRectInside(Source, SrcX, SrcY, SrcW, SrcH))
        return;
    drawViaTemporary(DC, DstX, DstY, DstW, DstH, Source, TRect(SrcX, SrcY, SrcX + SrcW, SrcY + SrcH));
}

// --- TsfBitmap drawing --------------------------------------------------------------------

void TsfBitmap::Draw(QPainter *DC, int X, int Y) const
{
    Draw(DC, TRect(X, Y, X + m_width, Y + m_height), wholeOf(*this));
}

void TsfBitmap::Draw(QPainter *DC, int X, int Y, const TRect &SrcRect) const
{
    Draw(DC, TRect(X, Y, X + RectWidth(SrcRect), Y + RectHeight(SrcRect)), SrcRect);
}

void TsfBitmap::Draw(QPainter *DC, const TRect &DstRect) const
{
    Draw(DC, DstRect, wholeOf(*this));
}

void TsfBitmap::Draw(QPainter *DC, const TRect &DstRect, const TRect &SrcRect) const
{
    if (!DC)
        return;
    if (TsfBitmap *target = FindBitmapByDC(DC)) {
        const QPoint offset = DeviceOffset(DC);
        // Only the painter's translation is carried over: with a shift of (10, 20), a DstRect
        // starting at (5, 5) lands at (15, 25) in the target.
        Draw(*target, OffsetRect(DstRect, offset.x(), offset.y()), SrcRect);
        return;
    }
    const int dx = DstRect.Left, dy = DstRect.Top, dw = RectWidth(DstRect), dh = RectHeight(DstRect);
    const int sx = SrcRect.Left, sy = SrcRect.Top, sw = RectWidth(SrcRect), sh = RectHeight(SrcRect);
    if (m_alphaBlend)
        DrawToDCAlpha(DC, dx, dy, dw, dh, *this, sx, sy, sw, sh);
    else if (m_transparent)
        DrawToDCTransparent(DC, dx, dy, dw, dh, *this, sx, sy, sw, sh);
    else
        DrawToDCOpaque(DC, dx, dy, dw, dh, *this, sx, sy, sw, sh);
}

void TsfBitmap::Draw(TsfBitmap &Bitmap, int X, int Y) const
{
    Draw(Bitmap, TRect(X, Y, X + m_width, Y + m_height), wholeOf(*this));
}

void TsfBitmap::Draw(TsfBitmap &Bitmap, int X, int Y, const TRect &SrcRect) const
{
    Draw(Bitmap, TRect(X, Y, X + RectWidth(SrcRect), Y + RectHeight(SrcRect)), SrcRect);
}

void TsfBitmap::Draw(TsfBitmap &Bitmap, const TRect &DstRect) const
{
    Draw(Bitmap, DstRect, wholeOf(*this));
}

void TsfBitmap::Draw(TsfBitmap &Bitmap, const TRect &DstRect, const TRect &SrcRect) const
{
    // DstRect is passed as its own clip, so only the edges of the target bitmap cut the picture.
    if (m_alphaBlend)
        StretchAlpha(Bitmap, DstRect, DstRect, SrcRect, *this);
    else if (m_transparent)
        StretchTransparent(Bitmap, DstRect, DstRect, SrcRect, *this);
    else
        StretchOpaque(Bitmap, DstRect, DstRect, SrcRect, *this);
}

void TsfBitmap::FillRect(const TRect &R, TsfColor Color)
{
    if (Empty())
        return;
    const TRect r = IntersectRects(R, wholeOf(*this));
    if (RectIsEmpty(r))
        return;
    if (m_alphaBlend) {
        // One row of Color is prepared and blended over every row of r, since BlendLine takes its
        // source as a line of pixels.
        const int w = RectWidth(r);
        TArrayOffeColor row(static_cast<size_t>(w));
        FillLongword(row.data(), w, Color);
        for (int y = r.Top; y < r.Bottom; ++y)
            BlendLine(row.data(), PixelPtr(r.Left, y), w);
        EndPackedSimd();
    } else {
        FillRectLongword(m_bits, m_width, m_height, Color, r.Left, r.Top, r.Right - 1, r.Bottom - 1);
    }
}

void TsfBitmap::AssignTo(QImage &Dest) const
{
    if (Empty()) {
        Dest = QImage();
        return;
    }
    TsfBitmap target;
    if (!target.SetSize(m_width, m_height) || target.Empty()) {
        Dest = QImage();
        return;
    }
    Draw(target, 0, 0);
    // The image shares the pixels of target, which are freed on return, so Dest needs a deep copy.
    Dest = target.Image().copy();
}

void TsfBitmap::AssignTo(QClipboard *Clipboard) const
{
    if (!Clipboard)
        return;
    QImage image;
    AssignTo(image);
    Clipboard->setImage(image);
}

} // namespace quorelle::core
