/*
 * Rotates, crops, mirrors and sets the transparency of PngPicture pixels. Each operation fills a
 * separate picture and moves it into the result only at the end, so source pixels stay intact
 * while they are read and a refused call changes nothing. Colour rows and alpha rows are separate
 * planes, the alpha plane with one byte a pixel, so they are handled side by side. The small
 * helpers at the top keep computed sizes and blended channel values whole and in range.
 */
#include "core/pictures/png_operations.h"

#include "core/base/numbers.h"

#include <cmath>
#include <cstring>

namespace quorelle::core::pictures {

int ClampInt(int value, int low, int high)
{
    if (value > high)
        return high;
    if (value < low)
        return low;
    return value;
}

int ClampByte(int value)
{
    return ClampInt(value, 0, 255);
}

int CeilInt(long double x)
{
    const long double whole = std::trunc(x);
    int result = int(whole);
    if (x - whole > 0)
        ++result;
    return result;
}

namespace {

// The cosine of a right angle is not exactly 0 in floating point; without this a 100 × 50
// picture turned by 90 degrees would get a box 51 wide. Sums this close to a whole number
// are that number.
long double snapToWhole(long double x)
{
    const long double nearest = std::round(x);
    return std::fabs(x - nearest) < 1e-9L ? nearest : x;
}


} // namespace

// The absolute values make the box independent of the quadrant. A 100 x 50 picture turned by 30
// degrees needs 111.6 x 93.3 and gets 112 x 94.
QSize GetRotatedSize(int width, int height, long double angle)
{
    const long double theta = angle * 2 * M_PIl / 360;
    const long double c = std::fabs(std::cos(theta));
    const long double s = std::fabs(std::sin(theta));
    return QSize(CeilInt(snapToWhole(width * c + height * s)), CeilInt(snapToWhole(width * s + height * c)));
}

// Walks over the pixels of the result and maps each back to a place in the source, so the turned
// picture has no holes. The colour is blended from the pixel found there and its right, lower and
// diagonal neighbours.
Status RotatePng(PngPicture &picture, long double angle)
{
    // The loops below assume three colour bytes a pixel, which the other colour types do not have.
    if (picture.colorType() != PngColorType::RGB && picture.colorType() != PngColorType::RGBAlpha)
        return Status::failure(QStringLiteral("Only COLOR_RGBALPHA and COLOR_RGB formats are supported"));

    const int w = picture.width();
    const int h = picture.height();
    const QSize box = GetRotatedSize(w, h, angle);
    PngPicture dest(picture.colorType(), box.width(), box.height());
    dest.setPalette(picture.palette());
    const int w2 = box.width();
    const int h2 = box.height();
    const bool alpha = picture.hasAlpha();

    const int cx = w2 / 2;
    const int cy = h2 / 2;
    // Half the difference in size centres the source in the new box.
    const int dx = (w2 - w) / 2;
    const int dy = (h2 - h) / 2;
    // The angle is negated because the mapping runs from the result back to the source.
    const long double a = -angle * M_PIl / 180;
    const double sinA = double(std::sin(a));
    const double cosA = double(std::cos(a));

    auto lerp = [](int p0, int p1, double f) { return p0 + (p1 - p0) * f; };

    // A source with a side of 0 can still get a box with area, but has no pixel to read, so the
    // loop is skipped.
    for (int y = 0; y < h2 && w > 0 && h > 0; ++y) {
        uchar *out = dest.scanline(y);
        uchar *outAlpha = alpha ? dest.alphaScanline(y) : nullptr;
        // Coordinates are doubled and moved by one so that pixel centres become odd whole numbers
        // around the middle; the "- 1" and "/ 2" below undo this. At angle 0, sx comes out as x.
        const double v = 2.0 * (y - cy) + 1;
        for (int x = 0; x < w2; ++x) {
            const double u = 2.0 * (x - cx) + 1;
            const double sx = (u * cosA - v * sinA - 1) / 2 + cx - dx;
            const double sy = (u * sinA + v * cosA - 1) / 2 + cy - dy;
            const int ix = roundHalfEven(sx);
            const int iy = roundHalfEven(sy);
            // Corners of the box that the source does not cover keep the pixels dest was created
            // with.
            if (ix < 0 || ix >= w || iy < 0 || iy >= h)
                continue;
            const double fx = sx - ix;
            const double fy = sy - iy;
            // The last column and row have no further neighbour and use themselves instead.
            const int ix2 = ClampInt(ix + 1, 0, w - 1);
            const int iy2 = ClampInt(iy + 1, 0, h - 1);
            const uchar *r1 = picture.scanline(iy);
            const uchar *r2 = picture.scanline(iy2);
            for (int b = 0; b < 3; ++b) {
                const double top = lerp(r1[3 * ix + b], r1[3 * ix2 + b], fx);
                const double bottom = lerp(r2[3 * ix + b], r2[3 * ix2 + b], fx);
                // Since ix is the nearest pixel, fx and fy can be negative and the blend can leave
                // the byte range: 250 and 200 at -0.5 give 275, which is held at 255 instead of
                // wrapping in the cast.
                out[3 * x + b] = uchar(ClampByte(roundHalfEven(top + (bottom - top) * fy)));
            }
            if (alpha) {
                const uchar *a1 = picture.alphaScanline(iy);
                const uchar *a2 = picture.alphaScanline(iy2);
                const double top = lerp(a1[ix], a1[ix2], fx);
                const double bottom = lerp(a2[ix], a2[ix2], fx);
                outAlpha[x] = uchar(ClampByte(roundHalfEven(top + (bottom - top) * fy)));
            }
        }
    }
    picture = std::move(dest);
    return Status::success();
}

Status CropPng(const PngPicture &source, int x, int y, int width, int height, PngPicture &result)
{
    // The sums are widened so that a huge offset plus a size cannot overflow and slip past the
    // test.
    if (x < 0 || y < 0 || width < 0 || height < 0 || qint64(x) + width > source.width()
        || qint64(y) + height > source.height())
        return Status::failure(QStringLiteral("Invalid position/size"));

    PngPicture crop(source.colorType(), width, height);
    crop.setPalette(source.palette());
    crop.setTransparentColor(source.transparentColor());
    const int bpp = source.bytesPerPixel();
    for (int i = 0; i < height; ++i) {
        if (source.hasAlpha())
            std::memcpy(crop.alphaScanline(i), source.alphaScanline(y + i) + x, size_t(width));
        std::memcpy(crop.scanline(i), source.scanline(y + i) + qsizetype(bpp) * x, size_t(bpp) * size_t(width));
    }
    // The crop is complete before result is assigned, so result may be the same object as source.
    result = std::move(crop);
    return Status::success();
}

void MirrorPng(PngPicture &picture)
{
    // The copy brings size, colour type and palette along; its pixels are then overwritten from
    // the untouched original.
    PngPicture work = picture;
    const int w = picture.width();
    const int bpp = picture.bytesPerPixel();
    for (int y = 0; y < picture.height(); ++y) {
        const uchar *src = picture.scanline(y);
        uchar *dst = work.scanline(y);
        // Whole pixels are moved, so the byte order inside each one stays. In a row of four, pixel
        // 0 goes to place 3.
        for (int i = 0; i < w; ++i)
            std::memcpy(dst + qsizetype(bpp) * (w - 1 - i), src + qsizetype(bpp) * i, size_t(bpp));
        if (picture.hasAlpha()) {
            const uchar *a = picture.alphaScanline(y);
            uchar *da = work.alphaScanline(y);
            for (int i = 0; i < w; ++i)
                da[w - 1 - i] = a[i];
        }
    }
    picture = std::move(work);
}

// The result is RGBAlpha whatever the source was, with alpha 0 or the one given opacity for each
// pixel; alpha values the picture had before are not carried over.
void SetPngTransparentColor(PngPicture &picture, bool enabled, ColorRef color, int opacity)
{
    PngPicture work(PngColorType::RGBAlpha, picture.width(), picture.height());
    const uchar opaque = uchar(ClampByte(opacity));
    // Only the three colour bytes count in the comparison, so anything in the top byte is dropped.
    color &= 0xFFFFFF;
    for (int y = 0; y < picture.height(); ++y) {
        uchar *dst = work.scanline(y);
        uchar *alpha = work.alphaScanline(y);
        for (int x = 0; x < picture.width(); ++x) {
            const ColorRef c = picture.pixel(x, y);
            // Rows store blue first, then green and red.
            dst[3 * x] = uchar(colorRefBlue(c));
            dst[3 * x + 1] = uchar(colorRefGreen(c));
            dst[3 * x + 2] = uchar(colorRefRed(c));
            // With enabled false no pixel is cleared, and the whole picture gets the opacity; an
            // opacity of 300 was already cut to 255.
            alpha[x] = (enabled && c == color) ? 0 : opaque;
        }
    }
    picture = std::move(work);
}

} // namespace quorelle::core::pictures
