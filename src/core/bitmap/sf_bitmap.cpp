/*
 * Manages the pixel memory of a bitmap and keeps three views of it in step: the raw buffer, a
 * QImage laid over it and an optional painter on that image. SetSize builds them in that order and
 * releasePixels takes them down in reverse, so no painter stays active on freed pixels. A
 * process-wide list, joined by bitmaps while they hold pixels, lets drawing code find the bitmap
 * behind a painter. The functions at the end turn stored colour numbers into pixels.
 */
#include "core/bitmap/sf_bitmap.h"

#include "core/bitmap/sf_blend.h"
#include "core/bitmap/sf_utils.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace quorelle::core {

namespace {
// Made by the first registration and deleted by FreeBitmapList. The pointers in it are borrowed,
// so deleting the list leaves the bitmaps alone.
std::vector<TsfBitmap *> *g_bitmapList = nullptr;

// The largest pixel store the kit makes: its byte count must fit the int that QImage and
// the row arithmetic use.
constexpr qint64 MaxPixelBytes = INT_MAX;
} // namespace

void RegisterBitmap(TsfBitmap *Bitmap)
{
    if (!g_bitmapList)
        g_bitmapList = new std::vector<TsfBitmap *>;
    g_bitmapList->push_back(Bitmap);
}

void UnregisterBitmap(TsfBitmap *Bitmap)
{
    // There is no list before the first registration or after FreeBitmapList, and a bitmap
    // destroyed that late must still get through here.
    if (!g_bitmapList)
        return;
    auto it = std::find(g_bitmapList->begin(), g_bitmapList->end(), Bitmap);
    if (it != g_bitmapList->end())
        g_bitmapList->erase(it);
}

TsfBitmap *FindBitmapByDC(const QPainter *DC)
{
    if (!g_bitmapList || !DC)
        return nullptr;
    for (TsfBitmap *b : *g_bitmapList) {
        if (b->OwnsDC(DC))
            return b;
    }
    return nullptr;
}

void FreeBitmapList()
{
    delete g_bitmapList;
    g_bitmapList = nullptr;
}

TsfBitmap::TsfBitmap() = default;

TsfBitmap::~TsfBitmap()
{
    releasePixels();
}

void TsfBitmap::releasePixels()
{
    if (m_bits)
        UnregisterBitmap(this);
    // The painter must end while its image and buffer still exist. The painter object itself
    // stays, for SetSize to start again on the new pixels.
    if (m_painter && m_painter->isActive())
        m_painter->end();
    m_image = QImage();
    std::free(m_bits);
    m_bits = nullptr;
}

Status TsfBitmap::SetSize(int AWidth, int AHeight)
{
    // The absolute value of INT_MIN does not exist; no such size can be allocated anyway.
    const qint64 w = qAbs(qint64(AWidth));
    const qint64 h = qAbs(qint64(AHeight));
    if (w == 0 || h == 0 || (w == m_width && h == m_height && m_bits))
        return Status::success();

    releasePixels();
    // With 1080 rows the limit is 536870911 / 1080 = 497102 columns. A wider request leaves bits
    // null and takes the same failure path as a failed calloc.
    TsfColor *bits = nullptr;
    if (w <= MaxPixelBytes / 4 / h) // w · h · 4 itself could overflow
        bits = static_cast<TsfColor *>(std::calloc(size_t(w * h), sizeof(TsfColor)));
    if (!bits) {
        // The old sizes must not survive: they would describe pixels that are gone.
        m_width = 0;
        m_height = 0;
        return Status::failure(QStringLiteral("Can't allocate the DIB handle"),
                               QStringLiteral("%1 x %2 pixels").arg(w).arg(h));
    }
    m_bits = bits;
    // The image borrows the buffer and does not free it, which is why releasePixels has to.
    m_image = QImage(reinterpret_cast<uchar *>(m_bits), int(w), int(h), int(w * 4), QImage::Format_ARGB32);
    RegisterBitmap(this);
    if (m_painter)
        m_painter->begin(&m_image);
    m_width = int(w);
    m_height = int(h);
    return Status::success();
}

QPainter *TsfBitmap::DC()
{
    if (Empty())
        return nullptr;
    if (!m_painter) {
        m_painter = std::make_unique<QPainter>();
        m_painter->begin(&m_image);
    }
    return m_painter.get();
}

void TsfBitmap::Clear(TsfColor Color)
{
    if (!Empty())
        FillLongword(m_bits, m_width * m_height, Color);
}

void TsfBitmap::SetAlpha(quint8 Alpha)
{
    if (!Empty())
        SetAlphaLine(m_bits, m_width * m_height, Alpha);
}

void TsfBitmap::SetAlpha(quint8 Alpha, const TRect &Rect)
{
    if (RectWidth(Rect) == 0 || RectHeight(Rect) == 0 || Empty())
        return;
    const TRect r = IntersectRects(Rect, TRect(0, 0, m_width, m_height));
    if (RectIsEmpty(r))
        return;
    // r excludes its right and bottom edges, while the last two arguments name the last column and
    // row to change, hence the - 1.
    SetAlphaRect(m_bits, m_width, m_height, Alpha, r.Left, r.Top, r.Right - 1, r.Bottom - 1);
}

TsfColor TsfBitmap::GetPixel(int X, int Y) const
{
    if (Empty() || X < 0 || Y < 0 || X >= m_width || Y >= m_height)
        return 0;
    return m_bits[X + qsizetype(Y) * m_width];
}

void TsfBitmap::SetPixel(int X, int Y, TsfColor Value)
{
    if (Empty() || X < 0 || Y < 0 || X >= m_width || Y >= m_height)
        return;
    m_bits[X + qsizetype(Y) * m_width] = Value;
}

void TsfBitmap::Assign(const TsfBitmap &Source)
{
    if (&Source == this || Source.Empty())
        return;
    (void)SetSize(Source.Width(), Source.Height());
    if (Empty())
        return;
    CopyLine(Source.Bits(), m_bits, m_width * m_height);
    m_name = Source.Name();
    m_transparent = Source.Transparent();
    m_alphaBlend = Source.AlphaBlend();
}

TsfColor RGBToSfColor(quint32 Color)
{
    // Red and blue trade places and green stays: 0x00FF8040 (blue FF, green 80, red 40) becomes
    // 0xFF4080FF.
    return 0xFF000000u | ((Color & 0xFF) << 16) | (Color & 0xFF00) | ((Color >> 16) & 0xFF);
}

namespace {
// System colour numbers (0x80000000 | index) to the application palette's roles.
QColor systemColor(int index)
{
    QPalette palette;
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        palette = QGuiApplication::palette();
    switch (index) {
    case 5: return palette.color(QPalette::Base);                // window
    case 6: return palette.color(QPalette::Shadow);              // window frame
    case 8: return palette.color(QPalette::Text);                // window text
    case 13: return palette.color(QPalette::Highlight);
    case 14: return palette.color(QPalette::HighlightedText);
    case 15: return palette.color(QPalette::Button);             // button face
    case 16: return palette.color(QPalette::Mid);                // button shadow
    case 17: return palette.color(QPalette::Disabled, QPalette::Text); // grey text
    case 18: return palette.color(QPalette::ButtonText);
    case 20: return palette.color(QPalette::Light);              // button highlight
    case 21: return palette.color(QPalette::Dark);               // dark shadow
    case 23: return palette.color(QPalette::ToolTipText);
    case 24: return palette.color(QPalette::ToolTipBase);
    default: return palette.color(QPalette::Window);
    }
}
} // namespace

TsfColor ColorToSfColor(qint32 Color, quint8 Alpha)
{
    quint32 rgb;
    // Both forms of system colour, such as 0x8000000F and 0xFF00000F, have the top bit set and are
    // therefore negative; the low byte gives index 15 for either.
    if (Color < 0) {
        const QColor c = systemColor(Color & 0xFF);
        rgb = (quint32(c.red()) << 16) | (quint32(c.green()) << 8) | quint32(c.blue());
    } else {
        // RGBToSfColor returns an opaque pixel; its alpha is masked off so that the byte ORed in
        // below is exactly Alpha.
        rgb = RGBToSfColor(quint32(Color)) & 0x00FFFFFFu;
    }
    return (quint32(Alpha) << 24) | rgb;
}

} // namespace quorelle::core
