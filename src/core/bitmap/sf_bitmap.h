#pragma once

#include "core/base/status.h"
#include "core/bitmap/sf_types.h"

#include <QImage>
#include <QPolygon>
#include <QString>

#include <memory>

class QClipboard;
class QIODevice;
class QPainter;

namespace quorelle::core {

class TsfBitmapLink;

/// Off-screen 32-bit picture with straight alpha, shared by pixel code and QPainter: the
/// pixels are one top-down buffer (pixel (X, Y) is element X + Y × Width), wrapped by a
/// Format_ARGB32 QImage, and DC() is a painter on them. The flags AlphaBlend and
/// Transparent choose how the bitmap is drawn onto something else. The movie host draws
/// every frame through three of these.
///
/// A bitmap registers itself in the process's list of bitmaps while it has pixels, so that
/// drawing onto a painter that belongs to another bitmap becomes a direct pixel copy. It
/// is therefore neither copyable nor movable; copy pixels with Assign.
class TsfBitmap
{
public:
    TsfBitmap();
    ~TsfBitmap();
    TsfBitmap(const TsfBitmap &) = delete;
    TsfBitmap &operator=(const TsfBitmap &) = delete;

    // --- pixel store ---------------------------------------------------------------

    /// (Re)creates the pixels with the absolute values of the sizes; a zero size or the
    /// current size changes nothing (the pixels are kept). New pixels are all 0. On failure
    /// ("Can't allocate the DIB handle") the bitmap is empty with width and height 0.
    Status SetSize(int AWidth, int AHeight);
    bool Empty() const { return m_bits == nullptr; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    /// Sets every pixel to exactly Color, alpha included.
    void Clear(TsfColor Color);
    /// Sets the alpha byte of every pixel, keeping the colour.
    void SetAlpha(quint8 Alpha);
    /// Sets the alpha byte inside Rect, clipped to the bitmap.
    void SetAlpha(quint8 Alpha, const TRect &Rect);

    TsfColor *Bits() { return m_bits; }
    const TsfColor *Bits() const { return m_bits; }
    /// The pixel, or 0 outside the bitmap.
    TsfColor Pixels(int X, int Y) const { return GetPixel(X, Y); }
    TsfColor GetPixel(int X, int Y) const;
    /// Stores the pixel when it lies inside the bitmap; otherwise nothing.
    void SetPixel(int X, int Y, TsfColor Value);
    /// Unchecked address of a pixel and of a row.
    PsfColor PixelPtr(int X, int Y) { return m_bits + X + qsizetype(Y) * m_width; }
    PsfColorArray ScanLine(int Y) { return m_bits + qsizetype(Y) * m_width; }
    const TsfColor *ScanLine(int Y) const { return m_bits + qsizetype(Y) * m_width; }

    /// The pixels as an image (shares the buffer; valid until the next SetSize).
    const QImage &Image() const { return m_image; }
    /// A painter on the pixels, made on first use and kept across resizes (after a resize
    /// it paints into the new pixels, with its state reset); nullptr while empty. Qt has no
    /// separate device context and canvas, so Canvas() is the same painter.
    QPainter *DC();
    QPainter *Canvas() { return DC(); }
    /// True when DC is this bitmap's painter.
    bool OwnsDC(const QPainter *DC) const { return DC && m_painter.get() == DC; }

    bool AlphaBlend() const { return m_alphaBlend; }
    void SetAlphaBlend(bool value) { m_alphaBlend = value; }
    /// Ignored for drawing while AlphaBlend is set.
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool value) { m_transparent = value; }
    QString Name() const { return m_name; }
    void SetName(const QString &value) { m_name = value; }
    bool NewFormat() const { return m_newFormat; }
    void SetNewFormat(bool value) { m_newFormat = value; }

    /// Copies size, pixels, name and both flags; an empty source changes nothing.
    void Assign(const TsfBitmap &Source);
    /// Takes a picture: a 32-bit image keeps its alpha (AlphaBlend then says whether any
    /// pixel is half transparent), any other becomes opaque. Name and Transparent stay.
    void Assign(const QImage &Source);

    // --- drawing ---------------------------------------------------------------------

    /// Draws SrcRect (default: the whole bitmap) into DstRect (default: the source size at
    /// X, Y) by this bitmap's flags. A painter that belongs to a TsfBitmap becomes a pixel
    /// copy into it, shifted by the painter's translation.
    void Draw(QPainter *DC, int X, int Y) const;
    void Draw(QPainter *DC, int X, int Y, const TRect &SrcRect) const;
    void Draw(QPainter *DC, const TRect &DstRect) const;
    void Draw(QPainter *DC, const TRect &DstRect, const TRect &SrcRect) const;
    void Draw(TsfBitmap &Bitmap, int X, int Y) const;
    void Draw(TsfBitmap &Bitmap, int X, int Y, const TRect &SrcRect) const;
    void Draw(TsfBitmap &Bitmap, const TRect &DstRect) const;
    void Draw(TsfBitmap &Bitmap, const TRect &DstRect, const TRect &SrcRect) const;

    /// Fills R (clipped): with AlphaBlend set, Color is blended over the pixels; otherwise
    /// they are set to exactly Color.
    void FillRect(const TRect &R, TsfColor Color);

    /// A 32-bit image of this bitmap's size with the bitmap drawn onto it at (0, 0), so the
    /// flags take effect against a fresh (all 0) image.
    void AssignTo(QImage &Dest) const;
    void AssignTo(QClipboard *Clipboard) const;

    // These accept their arguments and draw nothing: the movie host never draws shapes or
    // text into its buffers, and callers may rely on them being harmless.
    void MoveTo(int, int) {}
    void LineTo(int, int, TsfColor) {}
    void DrawLine(const TRect &, TsfColor) {}
    void DrawRect(const TRect &, TsfColor) {}
    void DrawFocusRect(const TRect &, TsfColor) {}
    void DrawRoundRect(const TRect &, int, TsfColor) {}
    void DrawEllipse(const TRect &, TsfColor) {}
    void DrawPolygon(const QPolygon &, TsfColor) {}
    void DrawEdge(const TRect &, TsfColor, TsfColor) {}
    void DrawBevel(const TRect &, TsfColor, int, bool) {}
    void FillRoundRect(const TRect &, int, TsfColor) {}
    void FillHalftoneRect(const TRect &, TsfColor, TsfColor) {}
    void FillGradientRect(const TRect &, TsfColor, TsfColor, bool) {}
    void FillRadialGradientRect(const TRect &, TsfColor, TsfColor, const QPoint &) {}
    void FillEllipse(const TRect &, TsfColor) {}
    void FillPolygon(const QPolygon &, TsfColor) {}
    void FillHalftonePolygon(const QPolygon &, TsfColor, TsfColor) {}
    int DrawText(const QString &, const TRect &, int) { return 0; }
    int DrawText(const QString &, int, int) { return 0; }
    int DrawVerticalText(const QString &, const TRect &, int, bool) { return 0; }
    int TextWidth(const QString &, int) { return 0; }
    int TextHeight(const QString &) { return 0; }

    // --- tiling, merging and colour ------------------------------------------------------

    /// Repeats SrcRect over DstRect, column by column; tiles cut by DstRect take the
    /// top-left part of SrcRect.
    void Tile(QPainter *DC, const TRect &DstRect, const TRect &SrcRect) const;
    void Tile(TsfBitmap &Bitmap, const TRect &DstRect, const TRect &SrcRect) const;
    /// As Tile, drawing only the tiles that meet DstClip (all when DstClip is empty); a
    /// tile is drawn whole, not cut by DstClip.
    void TileClip(QPainter *DC, const TRect &DstRect, const TRect &DstClip, const TRect &SrcRect) const;
    void TileClip(TsfBitmap &Bitmap, const TRect &DstRect, const TRect &DstClip, const TRect &SrcRect) const;
    /// Puts SrcRect of Bitmap under this bitmap's pixels at (X, Y): fully transparent pixels
    /// take the source, half transparent ones are blended over it, opaque ones stay.
    void MergeDraw(const TsfBitmap &Bitmap, int X, int Y, TRect SrcRect);

    // Colour changes of every pixel whose alpha is not 0; alpha is kept.
    void ChangeBitmapBrightness(int DeltaBrightness);
    /// Hue 0..255 (cut to that range).
    void SetBitmapHue(int Hue);
    /// Saturation and hue changes in 1/255 steps; a result past 255 or below 0 wraps once.
    void ChangeBitmapSat(int DeltaSat);
    void ChangeBitmapHue(int DeltaHue);

    // --- loading, pixel tests and links ----------------------------------------------------

    /// Renders a picture stretched into DstRect; where it leaves magenta (FF00FF) or is
    /// transparent, the bitmap's pixels stay as they were.
    void DrawGraphic(const QImage &Graphic, const TRect &DstRect);

    /// The kit's bitmap stream: name (stream string), width, height (bottom-up when zero or
    /// negative), pixels. Sizes are checked against the bytes there; on failure the bitmap
    /// is unchanged. AlphaBlend and Transparent are neither stored nor read.
    Status LoadFromStream(QIODevice *Stream);
    Status SaveToStream(QIODevice *Stream) const;
    Status LoadFromFile(const QString &AFileName);
    Status SaveToFile(const QString &AFileName) const;
    /// Loads the picture ResName (compared without regard to case, with or without its
    /// extension) from ResFileName, a binary Qt resource file (made with rcc -binary). A
    /// missing file or picture changes nothing.
    Status LoadFromResource(const QString &ResFileName, const QString &ResName);
    /// Reads an 8-bit palette PCX picture; the result is opaque. A damaged or truncated
    /// file fails and leaves the bitmap unchanged.
    Status LoadFromPcxStream(QIODevice *Stream);

    /// AlphaBlend := some pixel has an alpha strictly between 0 and 255.
    void CheckingAlphaBlend();
    /// The same test over the whole bitmap; the rectangle is not looked at.
    void CheckingAlphaBlend(const TRect &ARect);
    /// Replaces every pixel within 5 of Color in each of red, green and blue by the key
    /// colour; Transparent := any was replaced.
    void CheckingTransparent(TsfColor Color);
    /// The same test over the whole bitmap; the rectangle is not looked at.
    void CheckingTransparent(TsfColor Color, const TRect &ARect);
    /// Mirrors the picture top to bottom.
    void FlipHorz();

    /// A new link (owned by the caller) to Rect of this bitmap, named as the bitmap.
    std::unique_ptr<TsfBitmapLink> GetBitmapLink(const TRect &Rect);
    /// The same with the rectangle as text of four integers (see StrToRect).
    std::unique_ptr<TsfBitmapLink> GetBitmapLink(const QString &Rect);

private:
    void releasePixels();
    void takeImageNoAlpha(const QImage &source);

    TsfColor *m_bits = nullptr;
    int m_width = 0;
    int m_height = 0;
    QString m_name;
    QImage m_image;
    std::unique_ptr<QPainter> m_painter;
    bool m_alphaBlend = false;
    bool m_transparent = false;
    bool m_newFormat = false;
};

/// A colour reference $00BBGGRR as the opaque pixel $FFRRGGBB.
TsfColor RGBToSfColor(quint32 Color);
/// A stored colour number (red in the low byte; negative numbers are system colours,
/// resolved through the application palette) as a pixel with exactly the given alpha.
TsfColor ColorToSfColor(qint32 Color, quint8 Alpha);

// The list of bitmaps by painter, in registration order. Bitmaps register themselves when
// sized and leave when resized or destroyed.
void RegisterBitmap(TsfBitmap *Bitmap);
void UnregisterBitmap(TsfBitmap *Bitmap);
/// The first registered bitmap whose painter is DC; nullptr if none.
TsfBitmap *FindBitmapByDC(const QPainter *DC);
/// Drops the list (kit shutdown).
void FreeBitmapList();

} // namespace quorelle::core
