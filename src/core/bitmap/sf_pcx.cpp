/*
 * Loads a PCX picture into the bitmap. The header gives the size and row layout, the palette comes
 * from the end of the data or, for version 3, from the built-in colours, and DecodePcxRle unpacks
 * compressed rows. The first plane of each row is then looked up in the palette to make opaque
 * pixels. These are built in a separate buffer, and the bitmap is resized only after all checks
 * have passed, so a damaged file leaves the old picture in place.
 */
#include "core/bitmap/sf_pcx.h"

#include "core/bitmap/sf_bitmap.h"
#include "core/bitmap/sf_blend.h"

#include <QIODevice>
#include <QtEndian>

#include <array>
#include <vector>

namespace quorelle::core {

// Returns the number of bytes written, which is less than Wanted when the input runs out first;
// the caller has to compare the two.
qsizetype DecodePcxRle(const quint8 *Source, qsizetype SourceSize, quint8 *Destination, qsizetype Wanted)
{
    qsizetype in = 0;
    qsizetype out = 0;
    while (out < Wanted && in < SourceSize) {
        const quint8 b = Source[in++];
        // A byte from 192 up has its top two bits set and holds a run length in the low six: 0xC5
        // 0x07 makes five bytes of 7. A pixel value of 192 or more therefore has to be stored as a
        // run, if only of length one.
        if (b < 192) {
            Destination[out++] = b;
            continue;
        }
        if (in >= SourceSize)
            break; // a run without its value byte: the data ends here
        const quint8 value = Source[in++];
        // The run is cut to the room left, so a run reaching past the wanted size cannot write
        // beyond Destination.
        const qsizetype count = qMin<qsizetype>(b & 0x3F, Wanted - out);
        for (qsizetype i = 0; i < count; ++i)
            Destination[out++] = value;
    }
    return out;
}

namespace {
constexpr int PcxHeaderSize = 128;
constexpr int PcxPaletteSize = 768;
// The most one input byte pair of run-length data can make.
constexpr qsizetype MaxRunLength = 63;

// The 16 colours pictures of the oldest PCX version are shown with.
const std::array<TsfColor, 16> systemPalette16 = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

Status damaged(const QString &details)
{
    return Status::failure(QStringLiteral("The PCX picture is damaged."), details);
}
} // namespace

Status TsfBitmap::LoadFromPcxStream(QIODevice *Stream)
{
    if (!Stream)
        return damaged(QStringLiteral("no stream"));
    const QByteArray header = Stream->read(PcxHeaderSize);
    if (header.size() < PcxHeaderSize)
        return damaged(QStringLiteral("the header is cut short"));
    const auto *h = reinterpret_cast<const uchar *>(header.constData());
    if (h[0] != 10 && h[0] != 205)
        return Status::failure(QStringLiteral("The file is not a PCX picture."));
    const int version = h[1];
    const bool rle = h[2] == 1;
    const int xmin = qFromLittleEndian<quint16>(h + 4), ymin = qFromLittleEndian<quint16>(h + 6);
    const int xmax = qFromLittleEndian<quint16>(h + 8), ymax = qFromLittleEndian<quint16>(h + 10);
    const int planes = h[65];
    const int bytesPerLine = qFromLittleEndian<quint16>(h + 66);
    // The corners are inclusive, so columns 0 to 319 make a width of 320. A maximum below the
    // minimum by one or more gives a size under 1 and is refused.
    const int width = xmax - xmin + 1;
    const int height = ymax - ymin + 1;
    if (width < 1 || height < 1)
        return damaged(QStringLiteral("size %1 x %2").arg(width).arg(height));
    // Each row must hold the picture's width in its first plane.
    if (planes < 1 || bytesPerLine < width)
        return damaged(QStringLiteral("%1 planes of %2 bytes for %3 pixels").arg(planes).arg(bytesPerLine).arg(width));
    // The planes of a row lie one after another, so this is the distance between rows even though
    // just the first plane is read.
    const qsizetype lineBytes = qsizetype(planes) * bytesPerLine;

    const QByteArray data = Stream->readAll();
    std::array<TsfColor, 256> palette{};
    if (version == 3) {
        for (size_t i = 0; i < systemPalette16.size(); ++i)
            palette[i] = systemPalette16[i];
    } else {
        // The extra byte asks for at least one byte of pixel data before the palette.
        if (data.size() < PcxPaletteSize + 1)
            return damaged(QStringLiteral("the palette at the end is missing"));
        const auto *p = reinterpret_cast<const uchar *>(data.constData()) + data.size() - PcxPaletteSize;
        for (int i = 0; i < 256; ++i)
            palette[size_t(i)] = (quint32(p[3 * i]) << 16) | (quint32(p[3 * i + 1]) << 8) | p[3 * i + 2];
    }

    const qsizetype wanted = qsizetype(height) * lineBytes;
    // Checked before memory is reserved, so a tiny file claiming a huge size is refused early:
    // 1000 bytes of run-length data allow 500 · 63 = 31500 bytes.
    const qsizetype available = rle ? qsizetype(data.size()) / 2 * MaxRunLength : data.size();
    if (wanted > available)
        return damaged(QStringLiteral("%1 bytes of pixels wanted, at most %2 there").arg(wanted).arg(available));
    // The pointer decoded refers into this store or into data, so both must live until the pixels
    // are built.
    QByteArray decodedStore;
    const uchar *decoded;
    if (rle) {
        decodedStore.resize(wanted);
        const qsizetype made = DecodePcxRle(reinterpret_cast<const quint8 *>(data.constData()), data.size(),
                                            reinterpret_cast<quint8 *>(decodedStore.data()), wanted);
        if (made < wanted)
            return damaged(QStringLiteral("the pixel data ends after %1 of %2 bytes").arg(made).arg(wanted));
        decoded = reinterpret_cast<const uchar *>(decodedStore.constData());
    } else {
        decoded = reinterpret_cast<const uchar *>(data.constData());
    }

    // Keeps the size in bytes, and with it the pixel count passed to CopyLine, within an int; the
    // product is taken in 64 bits so that the test itself cannot overflow.
    if (qint64(width) * height * 4 > INT_MAX)
        return damaged(QStringLiteral("size %1 x %2").arg(width).arg(height));
    std::vector<TsfColor> pixels(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        const uchar *row = decoded + qsizetype(y) * lineBytes;
        TsfColor *out = pixels.data() + size_t(y) * size_t(width);
        // A byte index always fits the 256 entries, so no range check is needed. Palette entries
        // carry alpha 0, hence the OR.
        for (int x = 0; x < width; ++x)
            out[x] = 0xFF000000u | palette[row[x]];
    }
    const Status sized = SetSize(width, height);
    if (!sized || Empty())
        return sized;
    CopyLine(pixels.data(), m_bits, width * height);
    return Status::success();
}

} // namespace quorelle::core
