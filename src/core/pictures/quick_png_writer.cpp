#include "core/pictures/quick_png_writer.h"

#include <QColorSpace>

#include <png.h>
#include <zlib.h>

#include <algorithm>

namespace quorelle::core::pictures {

namespace {

void quickPngAppend(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<QByteArray *>(png_get_io_ptr(png))->append(reinterpret_cast<const char *>(data), qsizetype(length));
}

void quickPngFlush(png_structp) {}

void quickPngWarning(png_structp, png_const_charp message)
{
    qWarning("PNG writer: %s", message);
}

void quickPngError(png_structp png, png_const_charp message)
{
    qWarning("PNG writer: %s", message);
    png_longjmp(png, 1);
}

// libpng reports its errors by a long jump back here. `steps` runs in a frame of its own and
// holds no object with a destructor, so the jump skips nothing that owns memory.
template<typename Steps>
bool quickPngGuarded(png_structp png, const Steps &steps)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    steps();
    return true;
}

} // namespace

bool EncodePngQuickly(const QImage &image, QByteArray &bytes)
{
    if (image.isNull())
        return false;
    QImage rows;
    int colorType = PNG_COLOR_TYPE_RGB;
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
        rows = image;
        break;
    case QImage::Format_ARGB32_Premultiplied:
        rows = image.convertToFormat(QImage::Format_ARGB32);
        break;
    case QImage::Format_RGB888:
        rows = image;
        break;
    case QImage::Format_Grayscale8:
        rows = image;
        colorType = PNG_COLOR_TYPE_GRAY;
        break;
    default:
        return false;
    }
    const bool fourBytes = rows.format() == QImage::Format_RGB32 || rows.format() == QImage::Format_ARGB32;
    // Qt's 32-bit rows lie in memory as B, G, R, A (or X) on a little-endian machine only.
    if (fourBytes && Q_BYTE_ORDER != Q_LITTLE_ENDIAN)
        return false;
    if (rows.format() == QImage::Format_ARGB32)
        colorType = PNG_COLOR_TYPE_RGB_ALPHA;

    const QByteArray icc = rows.colorSpace().isValid() ? rows.colorSpace().iccProfile() : QByteArray();
    QByteArray out;
    // A photo's PNG is about half its raw size; one reservation saves the growing copies.
    out.reserve(qsizetype(rows.sizeInBytes() / 2) + 1024);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, quickPngError, quickPngWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    const bool written = info && quickPngGuarded(png, [&] {
        png_set_write_fn(png, &out, quickPngAppend, quickPngFlush);
        png_set_IHDR(png, info, png_uint_32(rows.width()), png_uint_32(rows.height()), 8, colorType,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        // Sub predicts each byte from its left neighbour: photos and drawings both shrink
        // well, and run-length matching at level 1 keeps zlib's search short.
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
        png_set_compression_level(png, 1);
        png_set_compression_strategy(png, Z_RLE);
        if (rows.dotsPerMeterX() > 0 || rows.dotsPerMeterY() > 0)
            png_set_pHYs(png, info, png_uint_32(std::max(0, rows.dotsPerMeterX())),
                         png_uint_32(std::max(0, rows.dotsPerMeterY())), PNG_RESOLUTION_METER);
        if (!icc.isEmpty())
            png_set_iCCP(png, info, "ICC profile", PNG_COMPRESSION_TYPE_BASE,
                         reinterpret_cast<png_const_bytep>(icc.constData()), png_uint_32(icc.size()));
        png_write_info(png, info);
        if (fourBytes) {
            png_set_bgr(png);
            if (colorType == PNG_COLOR_TYPE_RGB)
                png_set_filler(png, 0, PNG_FILLER_AFTER);
        }
        for (int y = 0; y < rows.height(); ++y)
            png_write_row(png, const_cast<png_bytep>(rows.constScanLine(y)));
        png_write_end(png, info);
    });
    png_destroy_write_struct(&png, info ? &info : nullptr);
    if (!written)
        return false;
    bytes = std::move(out);
    return true;
}

} // namespace quorelle::core::pictures
