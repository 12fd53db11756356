/*
 * Fills bitmaps from Qt images, streams, files and binary Qt resource files, saves them, and scans
 * their pixels to set the alpha and key-colour flags. The file methods open the file and leave the
 * format to the stream methods, while resource loading decodes a picture and hands it to Assign.
 * The flags m_alphaBlend and m_transparent set by the scans later decide which drawing routine
 * Tile picks.
 */
#include "core/bitmap/sf_bitmap.h"

#include "core/bitmap/sf_bitmap_link.h"
#include "core/bitmap/sf_blend.h"
#include "core/bitmap/sf_utils.h"
#include "core/text/text_codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QResource>
#include <QSaveFile>
#include <QScopeGuard>
#include <QtEndian>

#include <cstdlib>

namespace quorelle::core {

namespace {
// Copies the rows of a 32-bit image (ARGB32 or RGB32) into a bitmap of its size.
void copyImageRows(TsfBitmap &target, const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        CopyLine(reinterpret_cast<const TsfColor *>(image.constScanLine(y)), target.ScanLine(y), image.width());
}
} // namespace

// A null image leaves the bitmap as it was. Depth decides about alpha: 32-bit images keep it and
// are scanned for partial alpha, while other depths, such as 8 or 24 bits, pass through RGB32 and
// end opaque.
void TsfBitmap::Assign(const QImage &Source)
{
    if (Source.isNull())
        return;
    if (Source.depth() == 32) {
        // 32-bit pictures keep their alpha channel.
        const QImage image = Source.convertToFormat(QImage::Format_ARGB32);
        (void)SetSize(image.width(), image.height());
        // The result of SetSize is dropped, so the size is checked here. copyImageRows takes its
        // limits from the image alone and would write outside a bitmap of another size.
        if (Empty() || m_width != image.width() || m_height != image.height())
            return;
        copyImageRows(*this, image);
        CheckingAlphaBlend();
        return;
    }
    const QImage image = Source.convertToFormat(QImage::Format_RGB32);
    (void)SetSize(image.width(), image.height());
    if (Empty() || m_width != image.width() || m_height != image.height())
        return;
    copyImageRows(*this, image);
    SetAlpha(255);
}

// Paints onto a scratch canvas filled with magenta, then copies only pixels that are no longer
// magenta, so the bitmap keeps its own pixels around the picture. Picture pixels that are exactly
// FF00FF count as untouched canvas and are not copied.
void TsfBitmap::DrawGraphic(const QImage &Graphic, const TRect &DstRect)
{
    if (Empty())
        return;
    QImage canvas(m_width, m_height, QImage::Format_ARGB32);
    if (canvas.isNull())
        return;
    constexpr TsfColor magenta = 0xFFFF00FFu;
    canvas.fill(magenta);
    {
        QPainter painter(&canvas);
        painter.drawImage(DstRect.toQRect(), Graphic);
    }
    for (int y = 0; y < m_height; ++y) {
        const auto *row = reinterpret_cast<const TsfColor *>(canvas.constScanLine(y));
        for (int x = 0; x < m_width; ++x) {
            if ((row[x] & 0x00FFFFFFu) != (magenta & 0x00FFFFFFu))
                SetPixel(x, y, row[x]);
        }
    }
}

// The sign of the stored height carries the row order: width 100 and height -50 mean 50 rows of
// 100 pixels, 20000 bytes, turned over by FlipHorz after reading.
Status TsfBitmap::LoadFromStream(QIODevice *Stream)
{
    QByteArray rawName;
    const Status nameRead = ReadStreamString(Stream, rawName);
    if (!nameRead)
        return nameRead;
    char raw[8];
    if (Stream->read(raw, 8) != 8)
        return Status::failure(QStringLiteral("The bitmap stream ends before its size."));
    const qint32 width = qFromLittleEndian<qint32>(raw);
    const qint32 height = qFromLittleEndian<qint32>(raw + 4);
    if (width < 0)
        return Status::failure(QStringLiteral("The bitmap stream is damaged."),
                               QStringLiteral("negative width %1").arg(width));
    // Widened before qAbs, as -2^31 has no positive counterpart in 32 bits.
    const qint64 rows = qAbs(qint64(height));
    // Width and rows are below 2^31 each, so their product cannot overflow; the byte count
    // is only formed once it is known to be there.
    if (qint64(width) * rows > Stream->bytesAvailable() / 4)
        return Status::failure(QStringLiteral("The bitmap stream is damaged."),
                               QStringLiteral("%1 x %2 pixels, %3 bytes left").arg(width).arg(height).arg(Stream->bytesAvailable()));
    // A stream refused before this point leaves the bitmap and its name unchanged.
    m_name = decodeWindows1252(rawName);
    if (width == 0 || rows == 0)
        return Status::success();
    const qint64 bytes = qint64(width) * rows * 4;
    const Status sized = SetSize(width, int(rows));
    if (!sized)
        return sized;
    if (Stream->read(reinterpret_cast<char *>(m_bits), bytes) != bytes)
        return Status::failure(QStringLiteral("The bitmap stream ends inside its pixels."));
    // Zero or negative heights mark rows stored bottom-up.
    if (height <= 0)
        FlipHorz();
    return Status::success();
}

// Writes the form LoadFromStream reads. The rows go out in memory order under a positive height,
// so they load again without a flip.
Status TsfBitmap::SaveToStream(QIODevice *Stream) const
{
    const Status nameWritten = WriteStreamString(Stream, encodeText(m_name, TextEncoding::Windows1252));
    if (!nameWritten)
        return nameWritten;
    char raw[8];
    qToLittleEndian<qint32>(m_width, raw);
    qToLittleEndian<qint32>(m_height, raw + 4);
    const qint64 bytes = qint64(m_width) * m_height * 4;
    if (Stream->write(raw, 8) != 8
        || (bytes > 0 && Stream->write(reinterpret_cast<const char *>(m_bits), bytes) != bytes))
        return Status::failure(QStringLiteral("The bitmap could not be written."));
    return Status::success();
}

Status TsfBitmap::LoadFromFile(const QString &AFileName)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        return Status::failure(QStringLiteral("The file could not be opened."), AFileName);
    return LoadFromStream(&file);
}

// QSaveFile replaces the target only in commit(), so returning early after a failed SaveToStream
// leaves an existing file of that name untouched.
Status TsfBitmap::SaveToFile(const QString &AFileName) const
{
    QSaveFile file(AFileName);
    if (!file.open(QIODevice::WriteOnly))
        return Status::failure(QStringLiteral("The file could not be created."), AFileName);
    const Status written = SaveToStream(&file);
    if (!written)
        return written;
    if (!file.commit())
        return Status::failure(QStringLiteral("The file could not be written."), AFileName);
    return Status::success();
}

Status TsfBitmap::LoadFromResource(const QString &ResFileName, const QString &ResName)
{
    if (!QFileInfo(ResFileName).isFile())
        return Status::failure(QStringLiteral("The resource file was not found."), ResFileName);
    // Each load maps the file under a root of its own and releases it at the end, as a
    // module opened only to read its data.
    static int loads = 0;
    const QString root = QStringLiteral("/quorelle-bitmap-resource-%1").arg(++loads);
    if (!QResource::registerResource(ResFileName, root))
        return Status::failure(QStringLiteral("The resource file could not be read."), ResFileName);
    // Runs on every return below. Unregistering needs the same file and root as registering, and
    // root is declared first so that it still exists when the guard runs.
    const auto release = qScopeGuard([&] { QResource::unregisterResource(ResFileName, root); });

    const QDir dir(QLatin1Char(':') + root);
    QString found;
    for (const QFileInfo &entry : dir.entryInfoList(QDir::Files)) {
        // Case is ignored, and the last suffix may be left out: LOGO and logo.png both find
        // logo.png. The first match in listing order wins.
        if (entry.fileName().compare(ResName, Qt::CaseInsensitive) == 0
            || entry.completeBaseName().compare(ResName, Qt::CaseInsensitive) == 0) {
            found = entry.filePath();
            break;
        }
    }
    if (found.isEmpty())
        return Status::failure(QStringLiteral("The picture is not in the resource file."), ResName);
    const QImage image(found);
    if (image.isNull())
        return Status::failure(QStringLiteral("The picture in the resource file could not be read."), ResName);
    Assign(image);
    return Status::success();
}

// Only alpha 1 to 254 sets the flag. A bitmap with nothing but 0 and 255 leaves it false, and Tile
// then goes by m_transparent.
void TsfBitmap::CheckingAlphaBlend()
{
    m_alphaBlend = false;
    const qsizetype n = qsizetype(m_width) * m_height;
    for (qsizetype i = 0; m_bits && i < n; ++i) {
        const quint32 a = m_bits[i] >> 24;
        if (a > 0 && a < 255) {
            m_alphaBlend = true;
            return;
        }
    }
}

void TsfBitmap::CheckingAlphaBlend(const TRect &)
{
    CheckingAlphaBlend();
}

// Also rewrites the bitmap: every pixel near Color becomes sfTransparentColor. Near means at most
// 5 away in red, green and blue each, alpha ignored, so red 200 accepts 195 to 205.
void TsfBitmap::CheckingTransparent(TsfColor Color)
{
    m_transparent = false;
    const int r = sfRed(Color), g = sfGreen(Color), b = sfBlue(Color);
    const qsizetype n = qsizetype(m_width) * m_height;
    for (qsizetype i = 0; m_bits && i < n; ++i) {
        const TsfColor c = m_bits[i];
        if (std::abs(sfRed(c) - r) < 6 && std::abs(sfGreen(c) - g) < 6 && std::abs(sfBlue(c) - b) < 6) {
            m_bits[i] = sfTransparentColor;
            m_transparent = true;
        }
    }
}

void TsfBitmap::CheckingTransparent(TsfColor Color, const TRect &)
{
    CheckingTransparent(Color);
}

// Turns the picture upside down by swapping outer rows and moving inwards; with an odd height the
// middle row stays in place.
void TsfBitmap::FlipHorz()
{
    if (Empty())
        return;
    TArrayOffeColor row(static_cast<size_t>(m_width));
    for (int top = 0, bottom = m_height - 1; top < bottom; ++top, --bottom) {
        CopyLine(ScanLine(top), row.data(), m_width);
        CopyLine(ScanLine(bottom), ScanLine(top), m_width);
        CopyLine(row.data(), ScanLine(bottom), m_width);
    }
}

// The caller owns the link, but the link holds a plain pointer to this bitmap, which must outlive
// its use.
std::unique_ptr<TsfBitmapLink> TsfBitmap::GetBitmapLink(const TRect &Rect)
{
    auto link = std::make_unique<TsfBitmapLink>();
    link->SetImage(this);
    link->SetName(m_name);
    link->SetRect(Rect);
    return link;
}

std::unique_ptr<TsfBitmapLink> TsfBitmap::GetBitmapLink(const QString &Rect)
{
    return GetBitmapLink(StrToRect(Rect));
}

} // namespace quorelle::core
