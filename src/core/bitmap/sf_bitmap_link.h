#pragma once

#include "core/base/status.h"
#include "core/bitmap/sf_types.h"

#include <QString>

class QIODevice;
class QPainter;

namespace quorelle::core {

class TsfBitmap;

/// A named rectangle of a bitmap (a picture cut from a sheet of pictures), with its own
/// stream form and an analysis of where its area is masked, by the nine parts that given
/// margins cut it into. The link never owns the bitmap.
class TsfBitmapLink
{
public:
    TsfBitmapLink() = default;

    TsfBitmap *Image() const { return m_image; }
    void SetImage(TsfBitmap *value) { m_image = value; }
    TRect Rect() const { return m_rect; }
    void SetRect(const TRect &value) { m_rect = value; }
    QString Name() const { return m_name; }
    void SetName(const QString &value) { m_name = value; }
    int Left() const { return m_rect.Left; }
    int Top() const { return m_rect.Top; }
    int Right() const { return m_rect.Right; }
    int Bottom() const { return m_rect.Bottom; }
    void SetLeft(int v) { m_rect.Left = v; }
    void SetTop(int v) { m_rect.Top = v; }
    void SetRight(int v) { m_rect.Right = v; }
    void SetBottom(int v) { m_rect.Bottom = v; }
    /// The centre (or, without margins, any part) of the area has a masked pixel.
    bool Masked() const { return m_masked; }
    void SetMasked(bool v) { m_masked = v; }
    /// An edge band between the corners has a masked pixel.
    bool MaskedBorder() const { return m_maskedBorder; }
    void SetMaskedBorder(bool v) { m_maskedBorder = v; }
    /// A corner has a masked pixel.
    bool MaskedAngles() const { return m_maskedAngles; }
    void SetMaskedAngles(bool v) { m_maskedAngles = v; }

    /// An image is set and the rectangle has a positive area.
    bool Assigned() const;
    /// Copies image, rectangle, name and the three mask flags.
    void Assign(const TsfBitmapLink &Source);

    /// Stream form: the name as a stream string, then Left, Top, Right, Bottom as signed
    /// 32-bit little-endian integers. A damaged stream fails and leaves the link unchanged.
    Status LoadFromStream(QIODevice *Stream);
    Status SaveToStream(QIODevice *Stream) const;

    /// Finds masked pixels (the key colour, or alpha below 255, but never $33333333) in the
    /// area. Margin gives the widths of the left, top, right and bottom bands; all zero
    /// means one undivided area.
    void CheckingMasked(const TRect &Margin);
    void CheckingMasked();

    /// Draws the linked rectangle of the image at (X, Y), when there is one to draw.
    void Draw(QPainter *Canvas, int X, int Y) const;
    void Draw(TsfBitmap &Bitmap, int X, int Y) const;

private:
    bool drawable() const;

    TsfBitmap *m_image = nullptr;
    TRect m_rect;
    QString m_name;
    bool m_maskedBorder = false;
    bool m_maskedAngles = false;
    bool m_masked = false;
};

} // namespace quorelle::core
