/*
 * Turns a picture into a 32 x 32 colour image with a transparency mask and lays both out as the
 * bytes of a one-image icon file. CreateIcon settles which pixels are transparent; IconFileBytes
 * then builds a palette, maps each pixel to its nearest entry and appends headers, palette, colour
 * rows and mask rows in that order. The save functions differ only in bit depth, 8 or 4, and meet
 * in saveIconFile, which checks the icon before any byte is built.
 */
#include "core/pictures/icon_writer.h"

#include "core/files/save_file.h"

#include <QPainter>
#include <QtEndian>

#include <climits>
#include <vector>

namespace quorelle::core::pictures {

namespace {

// Kept apart from the transparent colour while the mask is made, so that true black stays.
constexpr QRgb IconNearWhite = 0xFFF8F9FA;
constexpr QRgb IconBlack = 0xFF000000;

// Pixels are compared with their alpha forced to opaque, so `from` must have alpha 0xFF or nothing
// matches. The lines are read as QRgb, which needs a 32-bit image format.
void iconReplaceColor(QImage &image, QRgb from, QRgb to)
{
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] | 0xFF000000) == from)
                line[x] = to;
    }
}

// A depth of 4 gives 16 entries; any other gives 216 + 40 = 256, as many as 8 bits can index.
std::vector<QRgb> iconPalette(int bitsPerPixel)
{
    std::vector<QRgb> palette;
    if (bitsPerPixel == 4) {
        static const QRgb vga[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                     0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                     0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
        for (QRgb c : vga)
            palette.push_back(0xFF000000 | c);
        return palette;
    }
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palette.push_back(qRgb(r * 51, g * 51, b * 51));
    // Greys between the cube's steps, so photographs of grey keep their shades.
    for (int i = 0; i < 40; ++i) {
        // Runs from 6 at i = 0 to 6 + 249 = 255 at i = 39.
        const int v = 6 + i * 249 / 39;
        palette.push_back(qRgb(v, v, v));
    }
    return palette;
}

// Takes the smallest squared RGB distance; of equally near entries the first wins.
int nearestIconColour(const std::vector<QRgb> &palette, QRgb colour)
{
    int best = 0;
    int bestDistance = INT_MAX;
    for (int i = 0; i < int(palette.size()); ++i) {
        const int dr = qRed(palette[size_t(i)]) - qRed(colour);
        const int dg = qGreen(palette[size_t(i)]) - qGreen(colour);
        const int db = qBlue(palette[size_t(i)]) - qBlue(colour);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
            if (distance == 0)
                break;
        }
    }
    return best;
}

void iconPut16(QByteArray &out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void iconPut32(QByteArray &out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// Rows are padded to whole 32-bit units: 32 pixels at 4 bits take 16 bytes, 33 pixels at 1 bit
// take 8.
int iconRowBytes(int width, int bits)
{
    return ((width * bits + 31) & ~31) / 8;
}

} // namespace

QImage TIcon::toImage() const
{
    QImage image = color.convertToFormat(QImage::Format_ARGB32);
    // A mask of another size is ignored and the picture stays opaque.
    if (mask.size() == image.size())
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (mask.pixelIndex(x, y) == 1)
                    image.setPixel(x, y, 0);
    return image;
}

TIcon CreateIcon(const QImage &bitmap)
{
    TIcon icon;
    if (bitmap.isNull())
        return icon;
    // A new bitmap is black; the picture covers only its own size.
    QImage c(IconSize, IconSize, QImage::Format_RGB32);
    c.fill(IconBlack);
    {
        QPainter painter(&c);
        painter.drawImage(0, 0, bitmap.convertToFormat(QImage::Format_RGB32));
    }
    // A picture less than 32 pixels high leaves this corner black, so black becomes the
    // transparent colour.
    const QRgb transparent = c.pixel(0, IconSize - 1) | 0xFF000000;
    // Has to run before the transparent colour turns black, or the mask could not tell the two
    // apart.
    if (transparent != IconBlack)
        iconReplaceColor(c, IconBlack, IconNearWhite);
    iconReplaceColor(c, transparent, IconBlack);

    // The mask: set where the colour image is black (the transparent pixels).
    QImage mask(IconSize, IconSize, QImage::Format_Mono);
    mask.setColor(0, IconBlack);
    mask.setColor(1, 0xFFFFFFFF);
    for (int y = 0; y < IconSize; ++y)
        for (int x = 0; x < IconSize; ++x)
            mask.setPixel(x, y, (c.pixel(x, y) | 0xFF000000) == IconBlack ? 1 : 0);

    iconReplaceColor(c, IconNearWhite, IconBlack);
    icon.color = c;
    icon.mask = mask;
    return icon;
}

QByteArray IconFileBytes(const TIcon &icon, int bitsPerPixel)
{
    const int width = icon.color.width();
    const int height = icon.color.height();
    const std::vector<QRgb> palette = iconPalette(bitsPerPixel);
    // 40 header bytes and 4 for each palette entry: 1064 at 8 bits, 104 at 4 bits.
    const quint32 headerSize = 40 + 4 * quint32(palette.size());
    const int colourRow = iconRowBytes(width, bitsPerPixel);
    const int maskRow = iconRowBytes(width, 1);
    const quint32 colourSize = quint32(colourRow * height);
    const quint32 maskSize = quint32(maskRow * height);

    QByteArray out;
    iconPut16(out, 0);
    iconPut16(out, 1);
    iconPut16(out, 1);
    // One byte holds each side; 256 wraps to 0, which the format reads as 256.
    out.append(char(width & 0xFF));
    out.append(char(height & 0xFF));
    iconPut16(out, quint16(bitsPerPixel)); // planes x bits a pixel, as the entry's colour field
    iconPut16(out, 0);
    iconPut16(out, 0);
    // For 32 x 32 at 8 bits: 1064 + 1024 + 128 = 2216.
    iconPut32(out, headerSize + colourSize + maskSize);
    // The image data follows the 6-byte directory header and its single 16-byte entry.
    iconPut32(out, 22);

    iconPut32(out, 40);
    iconPut32(out, quint32(width));
    iconPut32(out, quint32(height * 2)); // colour and mask
    iconPut16(out, 1);
    iconPut16(out, quint16(bitsPerPixel));
    iconPut32(out, 0); // no compression
    iconPut32(out, colourSize);
    iconPut32(out, 0);
    iconPut32(out, 0);
    iconPut32(out, 0);
    iconPut32(out, 0);
    for (QRgb c : palette) {
        out.append(char(qBlue(c)));
        out.append(char(qGreen(c)));
        out.append(char(qRed(c)));
        out.append(char(0));
    }

    // A positive height in the header means the bottom row comes first, for colour and mask alike.
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row(colourRow, '\0');
        for (int x = 0; x < width; ++x) {
            const int index = nearestIconColour(palette, icon.color.pixel(x, y));
            // At 4 bits the left pixel of a pair takes the high half: indexes 3 and 10 give 0x3A.
            if (bitsPerPixel == 8)
                row[x] = char(index);
            else
                row[x / 2] = char(row[x / 2] | (x % 2 ? index : index << 4));
        }
        out.append(row);
    }
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row(maskRow, '\0');
        // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
        for (int x = 0; x < width; ++x)
            if (icon.mask.pixelIndex(x, y) == 1)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        out.append(row);
    }
    return out;
}

namespace {

Status saveIconFile(const TIcon &icon, const QString &file, int bits)
{
    // IconFileBytes reads the mask at the colour image's coordinates, so the sizes must agree. A
    // null bitmap given to CreateIcon also ends here, as a null icon.
    if (icon.isNull() || icon.mask.size() != icon.color.size())
        return Status::failure(QStringLiteral("Bitmap image is not valid"), file);
    return SaveFile::writeFile(file, IconFileBytes(icon, bits));
}

} // namespace

Status SaveToFileIcon256(const TIcon &icon, const QString &file)
{
    return saveIconFile(icon, file, 8);
}

Status SaveToFileIcon16(const TIcon &icon, const QString &file)
{
    return saveIconFile(icon, file, 4);
}

Status SaveAsIcon256(const QImage &bitmap, const QString &file)
{
    return SaveToFileIcon256(CreateIcon(bitmap), file);
}

Status SaveAsIcon16(const QImage &bitmap, const QString &file)
{
    return SaveToFileIcon16(CreateIcon(bitmap), file);
}

} // namespace quorelle::core::pictures
