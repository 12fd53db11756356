#pragma once

#include <QImage>
#include <QVector>

#include <optional>
#include <vector>

namespace quorelle::core::pictures {

/// A colour as projects store it: red in the low byte (0x00BBGGRR).
using ColorRef = quint32;

/// The key colour of drawn arrows and speech-bubble pictures.
constexpr ColorRef MagentaColorRef = 0xFF00FF;

constexpr ColorRef colorRef(int red, int green, int blue)
{
    return ColorRef(red & 0xFF) | ColorRef(green & 0xFF) << 8 | ColorRef(blue & 0xFF) << 16;
}
constexpr int colorRefRed(ColorRef c) { return int(c & 0xFF); }
constexpr int colorRefGreen(ColorRef c) { return int((c >> 8) & 0xFF); }
constexpr int colorRefBlue(ColorRef c) { return int((c >> 16) & 0xFF); }

/// Colour types of the PNG standard that a picture can have in memory.
enum class PngColorType : quint8 { Grey = 0, RGB = 2, Palette = 3, GreyAlpha = 4, RGBAlpha = 6 };

/// The working form of every stored picture: 8 bits a sample; rows of three bytes a pixel in
/// blue, green, red order for RGB and RGBA (one byte a pixel for grey and palette pictures),
/// and for RGBA and grey-with-alpha a separate plane of one alpha byte a pixel. Files of other
/// colour types are converted when they are read, so the picture operations meet RGB and
/// RGBA almost always; the others exist so that every operation can say what it does with
/// them. A picture may instead carry one transparent colour (a tRNS entry).
class PngPicture
{
public:
    /// An empty picture (0 × 0, RGB).
    PngPicture() = default;
    /// A blank picture: every colour and alpha byte 0 (black, fully transparent).
    PngPicture(PngColorType type, int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool isEmpty() const { return m_width <= 0 || m_height <= 0; }
    PngColorType colorType() const { return m_type; }
    int bitDepth() const { return 8; }
    bool hasAlpha() const { return m_type == PngColorType::RGBAlpha || m_type == PngColorType::GreyAlpha; }
    /// Bytes a pixel in the colour rows: 3 for RGB and RGBA, 1 for the others.
    int bytesPerPixel() const { return bytesPerPixel(m_type); }
    static int bytesPerPixel(PngColorType type);
    qsizetype rowBytes() const { return qsizetype(m_width) * bytesPerPixel(); }

    uchar *scanline(int y) { return m_colour.data() + qsizetype(y) * rowBytes(); }
    const uchar *scanline(int y) const { return m_colour.data() + qsizetype(y) * rowBytes(); }
    /// The row of the alpha plane; only for pictures with alpha.
    uchar *alphaScanline(int y) { return m_alpha.data() + qsizetype(y) * m_width; }
    const uchar *alphaScanline(int y) const { return m_alpha.data() + qsizetype(y) * m_width; }

    /// The palette of a palette picture (entries as 0xAARRGGBB).
    const QVector<QRgb> &palette() const { return m_palette; }
    void setPalette(const QVector<QRgb> &palette) { m_palette = palette; }

    /// The single transparent colour of an RGB picture, when it has one.
    std::optional<ColorRef> transparentColor() const { return m_transparentColor; }
    void setTransparentColor(std::optional<ColorRef> color) { m_transparentColor = color; }

    /// The colour of a pixel, whatever the colour type.
    ColorRef pixel(int x, int y) const;

    /// The picture for drawing and encoding: BGR888 for RGB, ARGB32 (straight alpha) for
    /// RGBA and grey with alpha, Grayscale8 and Indexed8 for grey and palette pictures.
    QImage toImage() const;
    /// An RGB picture of a bitmap's size and colours (any alpha of the bitmap is dropped).
    static PngPicture fromBitmap(const QImage &bitmap);
    /// An RGBA picture of an image's colours and alpha.
    static PngPicture fromImageWithAlpha(const QImage &image);

    bool operator==(const PngPicture &other) const;
    bool operator!=(const PngPicture &other) const { return !(*this == other); }

private:
    int m_width = 0;
    int m_height = 0;
    PngColorType m_type = PngColorType::RGB;
    std::vector<uchar> m_colour;
    std::vector<uchar> m_alpha;
    QVector<QRgb> m_palette;
    std::optional<ColorRef> m_transparentColor;
};

/// A bitmap as the drawing and resampling routines use it (24-bit BGR888 or 32-bit), with
/// the transparent colour it may be drawn with (always the colour given, never that of a
/// corner pixel).
struct Bitmap
{
    QImage image;
    bool transparent = false;
    ColorRef transparentColor = 0;
};

} // namespace quorelle::core::pictures
