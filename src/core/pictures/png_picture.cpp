#include "core/pictures/png_picture.h"

#include <cstring>

namespace quorelle::core::pictures {

int PngPicture::bytesPerPixel(PngColorType type)
{
    return (type == PngColorType::RGB || type == PngColorType::RGBAlpha) ? 3 : 1;
}

PngPicture::PngPicture(PngColorType type, int width, int height)
    : m_width(qMax(0, width)), m_height(qMax(0, height)), m_type(type)
{
    const size_t pixels = size_t(m_width) * size_t(m_height);
    m_colour.assign(pixels * size_t(bytesPerPixel()), 0);
    if (hasAlpha())
        m_alpha.assign(pixels, 0);
}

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
        if (index >= m_palette.size())
            return 0;
        const QRgb c = m_palette.at(index);
        return colorRef(qRed(c), qGreen(c), qBlue(c));
    }
    }
    return 0;
}

QImage PngPicture::toImage() const
{
    if (isEmpty())
        return QImage();
    QImage image;
    switch (m_type) {
    case PngColorType::RGB:
        image = QImage(m_width, m_height, QImage::Format_BGR888);
        if (image.isNull())
            return image;
        for (int y = 0; y < m_height; ++y)
            std::memcpy(image.scanLine(y), scanline(y), size_t(rowBytes()));
        break;
    case PngColorType::RGBAlpha:
        image = QImage(m_width, m_height, QImage::Format_ARGB32);
        if (image.isNull())
            return image;
        for (int y = 0; y < m_height; ++y) {
            const uchar *src = scanline(y);
            const uchar *alpha = alphaScanline(y);
            auto *dst = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < m_width; ++x)
                dst[x] = qRgba(src[3 * x + 2], src[3 * x + 1], src[3 * x], alpha[x]);
        }
        break;
    case PngColorType::Grey:
        image = QImage(m_width, m_height, QImage::Format_Grayscale8);
        if (image.isNull())
            return image;
        for (int y = 0; y < m_height; ++y)
            std::memcpy(image.scanLine(y), scanline(y), size_t(m_width));
        break;
    case PngColorType::GreyAlpha:
        image = QImage(m_width, m_height, QImage::Format_ARGB32);
        if (image.isNull())
            return image;
        for (int y = 0; y < m_height; ++y) {
            const uchar *src = scanline(y);
            const uchar *alpha = alphaScanline(y);
            auto *dst = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < m_width; ++x)
                dst[x] = qRgba(src[x], src[x], src[x], alpha[x]);
        }
        break;
    case PngColorType::Palette: {
        image = QImage(m_width, m_height, QImage::Format_Indexed8);
        if (image.isNull())
            return image;
        QVector<QRgb> table = m_palette;
        // Indexes beyond the palette draw black rather than reading past the table.
        while (table.size() < 256)
            table.append(qRgb(0, 0, 0));
        image.setColorTable(table);
        for (int y = 0; y < m_height; ++y)
            std::memcpy(image.scanLine(y), scanline(y), size_t(m_width));
        break;
    }
    }
    return image;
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
    for (int y = 0; y < png.height(); ++y) {
        const auto *src = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        uchar *dst = png.scanline(y);
        for (int x = 0; x < png.width(); ++x) {
            dst[3 * x] = uchar(qBlue(src[x]));
            dst[3 * x + 1] = uchar(qGreen(src[x]));
            dst[3 * x + 2] = uchar(qRed(src[x]));
        }
    }
    return png;
}

PngPicture PngPicture::fromImageWithAlpha(const QImage &image)
{
    if (image.isNull())
        return PngPicture();
    const QImage argb = image.format() == QImage::Format_ARGB32 ? image : image.convertToFormat(QImage::Format_ARGB32);
    PngPicture png(PngColorType::RGBAlpha, argb.width(), argb.height());
    for (int y = 0; y < png.height(); ++y) {
        const auto *src = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        uchar *dst = png.scanline(y);
        uchar *alpha = png.alphaScanline(y);
        for (int x = 0; x < png.width(); ++x) {
            dst[3 * x] = uchar(qBlue(src[x]));
            dst[3 * x + 1] = uchar(qGreen(src[x]));
            dst[3 * x + 2] = uchar(qRed(src[x]));
            alpha[x] = uchar(qAlpha(src[x]));
        }
    }
    return png;
}

bool PngPicture::operator==(const PngPicture &other) const
{
    return m_width == other.m_width && m_height == other.m_height && m_type == other.m_type
        && m_colour == other.m_colour && m_alpha == other.m_alpha && m_palette == other.m_palette
        && m_transparentColor == other.m_transparentColor;
}

} // namespace quorelle::core::pictures
