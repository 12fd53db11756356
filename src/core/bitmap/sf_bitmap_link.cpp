/*
 * Implements a link to a rectangle of a bitmap: its stream form, the search for masked pixels and
 * the drawing. The stream holds only the name and rectangle, so after loading, the image has to be
 * set with SetImage and the mask flags found with CheckingMasked. Drawing is passed on to the
 * linked bitmap once drawable() agrees.
 */
#include "core/bitmap/sf_bitmap_link.h"

#include "core/bitmap/sf_bitmap.h"
#include "core/bitmap/sf_utils.h"
#include "core/text/text_codec.h"

#include <QIODevice>
#include <QtEndian>

namespace quorelle::core {

bool TsfBitmapLink::Assigned() const
{
    // The product is formed in 64 bits, as 100000 x 100000 would overflow an int.
    return m_image && qint64(RectWidth(m_rect)) * RectHeight(m_rect) > 0;
}

// Copies the image pointer, not the pixels, so both links then refer to the same bitmap.
void TsfBitmapLink::Assign(const TsfBitmapLink &Source)
{
    m_image = Source.m_image;
    m_rect = Source.m_rect;
    m_name = Source.m_name;
    m_masked = Source.m_masked;
    m_maskedBorder = Source.m_maskedBorder;
    m_maskedAngles = Source.m_maskedAngles;
}

Status TsfBitmapLink::LoadFromStream(QIODevice *Stream)
{
    QByteArray name;
    const Status read = ReadStreamString(Stream, name);
    if (!read)
        return read;
    char raw[16];
    if (Stream->read(raw, 16) != 16)
        return Status::failure(QStringLiteral("The stream ends inside a bitmap link."));
    // Members change only from here on, after both reads have succeeded.
    m_name = decodeWindows1252(name);
    m_rect = TRect(qFromLittleEndian<qint32>(raw), qFromLittleEndian<qint32>(raw + 4),
                   qFromLittleEndian<qint32>(raw + 8), qFromLittleEndian<qint32>(raw + 12));
    return Status::success();
}

Status TsfBitmapLink::SaveToStream(QIODevice *Stream) const
{
    const Status written = WriteStreamString(Stream, encodeText(m_name, TextEncoding::Windows1252));
    if (!written)
        return written;
    char raw[16];
    qToLittleEndian<qint32>(m_rect.Left, raw);
    qToLittleEndian<qint32>(m_rect.Top, raw + 4);
    qToLittleEndian<qint32>(m_rect.Right, raw + 8);
    qToLittleEndian<qint32>(m_rect.Bottom, raw + 12);
    if (Stream->write(raw, 16) != 16)
        return Status::failure(QStringLiteral("The bitmap link could not be written."));
    return Status::success();
}

void TsfBitmapLink::CheckingMasked()
{
    CheckingMasked(TRect());
}

// Margins cut the area into four corners, four edge bands and a centre, and each masked pixel sets
// the flag of its part. In a 10 x 10 area with margins of 2, (1, 1) is in a corner, (5, 1) in an
// edge band and (5, 5) in the centre. Without an image all three flags end false.
void TsfBitmapLink::CheckingMasked(const TRect &Margin)
{
    m_masked = m_maskedBorder = m_maskedAngles = false;
    if (!m_image)
        return;
    // The key colour counts whatever its alpha. 0x33333333 has to be excluded first, since its
    // alpha of 0x33 would otherwise make it masked.
    auto isMasked = [](TsfColor c) { return c != 0x33333333u && (c == sfTransparentColor || (c >> 24) < 255); };
    const int w = RectWidth(m_rect), h = RectHeight(m_rect);
    const bool noMargins = Margin.Left == 0 && Margin.Top == 0 && Margin.Right == 0 && Margin.Bottom == 0;
    const int ml = Margin.Left, mt = Margin.Top, mr = Margin.Right, mb = Margin.Bottom;
    const TRect corners[] = {TRect(0, 0, ml, mt), TRect(w - mr, 0, w, mt), TRect(w - mr, h - mb, w, h),
                             TRect(0, h - mb, ml, h)};
    const TRect edges[] = {TRect(ml, 0, w - mr, mt), TRect(ml, h - mb, w - mr, h), TRect(0, mt, ml, h - mb),
                           TRect(w - mr, mt, w, h - mb)};
    const TRect centre(ml, mt, w - mr, h - mb);
    auto inside = [](const TRect &r, int x, int y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; };

    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!isMasked(m_image->GetPixel(m_rect.Left + x, m_rect.Top + y)))
                continue;
            // Without margins the centre is the whole area, so the first masked pixel settles the
            // result and the scan can stop.
            if (noMargins) {
                m_masked = true;
                return;
            }
            for (const TRect &r : corners)
                m_maskedAngles = m_maskedAngles || inside(r, x, y);
            for (const TRect &r : edges)
                m_maskedBorder = m_maskedBorder || inside(r, x, y);
            m_masked = m_masked || inside(centre, x, y);
        }
    }
}

bool TsfBitmapLink::drawable() const
{
    return m_image && !m_image->Empty() && RectWidth(m_rect) > 0 && RectHeight(m_rect) > 0;
}

void TsfBitmapLink::Draw(QPainter *Canvas, int X, int Y) const
{
    if (drawable())
        m_image->Draw(Canvas, X, Y, m_rect);
}

void TsfBitmapLink::Draw(TsfBitmap &Bitmap, int X, int Y) const
{
    if (drawable())
        m_image->Draw(Bitmap, X, Y, m_rect);
}

} // namespace quorelle::core
