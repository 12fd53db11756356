/*
 * Keeps 8-bit pictures as packed colour rows with any alpha in a plane of its own, and converts
 * them to and from QImage. The constructor sizes both planes from the colour type and size, and
 * pixel() and the conversions index by those sizes unchecked, so coordinates must lie inside the
 * picture. Going out, rows are copied whole where Qt has a matching byte layout, and otherwise
 * merged with the alpha plane into 32-bit pixels. Coming in, one shared loop splits 32-bit pixels
 * up again.
 */
#include "core/pictures/png_picture.h"

#include <cstring>

namespace quorelle::core::pictures {

// RGBA gives 3, not 4, because its alpha bytes live in the separate plane.
int PngPicture::bytesPerPixel(PngColorType type)
{
    return (type == PngColorType::RGB || type == PngColorType::RGBAlpha) ? 3 : 1;
}

PngPicture::PngPicture(PngColorType type, int width, int height)
    : m_width(qMax(0, width)), m_height(qMax(0, height)), m_type(type)
{
    // Widened before multiplying: 50000 × 50000 is 2,500,000,000, more than an int holds.
    const size_t pixels = size_t(m_width) * size_t(m_height);
    m_colour.assign(pixels * size_t(bytesPerPixel()), 0);
    if (hasAlpha())
        m_alpha.assign(pixels, 0);
}

// Alpha and the transparent colour play no part. Stored bytes 10, 20, 30 are blue, green, red and
// give 0x0A141E.
ColorRef PngPicture::pixel(int x, int y) const
{
    const uchar *row = scanline(y);
    switch (m_type) {
    case PngColorType::RGB:
    case PngColorType::RGBAlpha:
        return colorRef(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    case PngColorType::Grey:
    case PngColorType::GreyAlpha:
        return colorRef(row[x], row[x], row[x]);
    case PngColorType::Palette: {
        const int index = row[x];
        // A damaged index reads as black, matching what toImage() draws for it.
        if (index >= m_palette.size())
            return 0;
        const QRgb c = m_palette.at(index);
        return colorRef(qRed(c), qGreen(c), qBlue(c));
    }
    }
    return 0;
}

namespace {

// The colour rows as they are, for the types whose rows have the image's own layout.
QImage copiedRows(const PngPicture &png, QImage::Format format)
{
    QImage image(png.width(), png.height(), format);
    if (image.isNull())
        return image;
    // Row by row, since QImage pads its lines to four bytes: five BGR pixels take 15 bytes here
    // but 16 there.
    for (int y = 0; y < png.height(); ++y)
        std::memcpy(image.scanLine(y), png.scanline(y), size_t(png.rowBytes()));
    return image;
}

// Straight (not premultiplied) ARGB from the colour rows and the alpha plane.
template<typename Argb>
QImage withAlphaPlane(const PngPicture &png, Argb argbAt)
{
    QImage image(png.width(), png.height(), QImage::Format_ARGB32);
    if (image.isNull())
        return image;
    for (int y = 0; y < png.height(); ++y) {
        const uchar *src = png.scanline(y);
        // Needs a type with alpha; for the others the plane is empty.
        const uchar *alpha = png.alphaScanline(y);
        auto *dst = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < png.width(); ++x)
            dst[x] = argbAt(src, x, alpha[x]);
    }
    return image;
}

// Blue, green, red rows from 32-bit pixels, and with Alpha the alpha plane too. A template
// so that the inner loop has no test in it.
template<bool Alpha>
void storeBgrRows(const QImage &argb, PngPicture &png)
{
    // `argb` must be in a 32-bit format and at least as large as `png`, whose size sets the loops.
    for (int y = 0; y < png.height(); ++y) {
        const auto *src = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        uchar *dst = png.scanline(y);
        uchar *alpha = Alpha ? png.alphaScanline(y) : nullptr;
        for (int x = 0; x < png.width(); ++x) {
            dst[3 * x] = uchar(qBlue(src[x]));
            dst[3 * x + 1] = uchar(qGreen(src[x]));
            dst[3 * x + 2] = uchar(qRed(src[x]));
            if constexpr (Alpha)
                alpha[x] = uchar(qAlpha(src[x]));
        }
    }
}

} // namespace

// The transparent colour is not passed on, so an RGB picture that has one comes out opaque.
QImage PngPicture::toImage() const
{
    if (isEmpty())
        return QImage();
    switch (m_type) {
    case PngColorType::RGB:
        return copiedRows(*this, QImage::Format_BGR888);
    case PngColorType::RGBAlpha:
        return withAlphaPlane(*this, [](const uchar *src, int x, uchar a) { return qRgba(src[3 * x + 2], src[3 * x + 1], src[3 * x], a); });
    case PngColorType::Grey:
        return copiedRows(*this, QImage::Format_Grayscale8);
    case PngColorType::GreyAlpha:
        return withAlphaPlane(*this, [](const uchar *src, int x, uchar a) { return qRgba(src[x], src[x], src[x], a); });
    case PngColorType::Palette: {
        QImage image = copiedRows(*this, QImage::Format_Indexed8);
        if (image.isNull())
            return image;
        // A copy is padded, leaving the picture's own palette, and so its equality with others,
        // unchanged.
        QVector<QRgb> table = m_palette;
        // Indexes beyond the palette draw black rather than reading past the table.
        while (table.size() < 256)
            table.append(qRgb(0, 0, 0));
        image.setColorTable(table);
        return image;
    }
    }
    return QImage();
}

PngPicture PngPicture::fromBitmap(const QImage &bitmap)
{
    if (bitmap.isNull())
        return PngPicture();
    PngPicture png(PngColorType::RGB, bitmap.width(), bitmap.height());
    if (bitmap.format() == QImage::Format_BGR888) {
        for (int y = 0; y < png.height(); ++y)
            std::memcpy(png.scanline(y), bitmap.constScanLine(y), size_t(png.rowBytes()));
        return png;
    }
    // Through straight ARGB so that the colour under a transparent pixel is kept as stored
    // instead of being blended or premultiplied away.
    const QImage argb = bitmap.format() == QImage::Format_ARGB32 || bitmap.format() == QImage::Format_RGB32
        ? bitmap
        : bitmap.convertToFormat(QImage::Format_ARGB32);
    storeBgrRows<false>(argb, png);
    return png;
}

PngPicture PngPicture::fromImageWithAlpha(const QImage &image)
{
    if (image.isNull())
        return PngPicture();
    // RGB32 is converted too, which sets its unused top byte to 255 so that it reads as opaque
    // alpha.
    const QImage argb = image.format() == QImage::Format_ARGB32 ? image : image.convertToFormat(QImage::Format_ARGB32);
    PngPicture png(PngColorType::RGBAlpha, argb.width(), argb.height());
    storeBgrRows<true>(argb, png);
    return png;
}

// Palette and transparent colour count even where the type makes no use of them. Size and type
// come first, so the pixel planes are compared only when those match.
bool PngPicture::operator==(const PngPicture &other) const
{
    return m_width == other.m_width && m_height == other.m_height && m_type == other.m_type
        && m_colour == other.m_colour && m_alpha == other.m_alpha && m_palette == other.m_palette
        && m_transparentColor == other.m_transparentColor;
}

} // namespace quorelle::core::pictures
