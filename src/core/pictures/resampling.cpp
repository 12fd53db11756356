#include "core/pictures/resampling.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

namespace quorelle::core::pictures {

void forEachBand(int count, qint64 workPerItem, const std::function<void(int, int)> &work)
{
    // Below about a million byte operations a thread costs more than it saves.
    constexpr qint64 minWorkPerBand = 1 << 20;
    const int hardware = int(std::max(1u, std::thread::hardware_concurrency()));
    const qint64 total = qint64(count) * std::max<qint64>(1, workPerItem);
    const int bands = int(std::clamp<qint64>(total / minWorkPerBand, 1, std::min(hardware, 4)));
    if (bands <= 1 || count < 2) {
        work(0, count);
        return;
    }
    std::vector<std::thread> threads;
    threads.reserve(size_t(bands - 1));
    const int step = (count + bands - 1) / bands;
    for (int begin = step; begin < count; begin += step)
        threads.emplace_back(work, begin, std::min(count, begin + step));
    work(0, std::min(count, step));
    for (std::thread &t : threads)
        t.join();
}

namespace {

QImage as24Bit(const QImage &image)
{
    return image.format() == QImage::Format_BGR888 ? image : image.convertToFormat(QImage::Format_BGR888);
}

void make24Bit(QImage &image)
{
    if (!image.isNull() && image.format() != QImage::Format_BGR888)
        image = image.convertToFormat(QImage::Format_BGR888);
}

bool hasZeroSide(const QImage &a, const QImage &b)
{
    return a.width() <= 0 || a.height() <= 0 || b.width() <= 0 || b.height() <= 0;
}

// Spans of source pixels per target pixel: Trunc((i + 1) × s) − Trunc(i × s), with
// s = 1 / (target / source) as the original computes it.
std::vector<int> boxSpans(int sourceSize, int targetSize)
{
    const long double s = 1.0L / ((long double)targetSize / sourceSize);
    std::vector<int> spans(static_cast<size_t>(targetSize));
    qint64 used = 0;
    for (int i = 0; i < targetSize; ++i) {
        spans[size_t(i)] = int(std::trunc((i + 1) * s) - std::trunc(i * s));
        used += spans[size_t(i)];
    }
    // Rounding could only ever claim a pixel past the edge by one; never read it.
    if (used > sourceSize)
        spans.back() -= int(used - sourceSize);
    return spans;
}

void sharpen(QImage &target)
{
    const int w = target.width();
    const int h = target.height();
    const qsizetype rowBytes = qsizetype(w) * 3;
    // The row below is read before it is sharpened; the row above already has been.
    std::vector<uchar> below(static_cast<size_t>(rowBytes));
    for (int y = 1; y < h - 1; ++y) {
        const uchar *up = target.constScanLine(y - 1);
        uchar *row = target.scanLine(y);
        std::memcpy(below.data(), target.constScanLine(y + 1), size_t(rowBytes));
        const uchar *down = below.data();
        for (int x = 1; x < w - 1; ++x) {
            for (int b = 0; b < 3; ++b) {
                const int o = 3 * x + b;
                const int value = (12 * row[o] - (up[o - 3] + up[o + 3] + down[o - 3] + down[o + 3])) / 8;
                row[o] = uchar(std::clamp(value, 0, 255));
            }
        }
    }
}

} // namespace

void DownsampleBitmapBox(const QImage &sourceIn, QImage &target)
{
    make24Bit(target);
    if (hasZeroSide(sourceIn, target))
        return;
    const QImage source = as24Bit(sourceIn);
    const int sw = source.width();
    const int sh = source.height();
    const int tw = target.width();
    const int th = target.height();
    // At least as large in both directions, or larger in one only (a zero span, which the
    // original meets as a division by zero): a plain copy.
    if (tw >= sw || th >= sh) {
        target = source.copy();
        return;
    }

    const std::vector<int> colSpans = boxSpans(sw, tw);
    const std::vector<int> rowSpans = boxSpans(sh, th);
    std::vector<int> firstRow(static_cast<size_t>(th));
    for (int r = 0, y = 0; r < th; ++r) {
        firstRow[size_t(r)] = y;
        y += rowSpans[size_t(r)];
    }

    const qsizetype sourceRowBytes = qsizetype(sw) * 3;
    const qsizetype maxRowSpan = *std::max_element(rowSpans.begin(), rowSpans.end());
    forEachBand(th, sourceRowBytes * maxRowSpan, [&](int begin, int end) {
        // Columns are summed down the block's rows first (a plain vectorisable add of whole
        // rows), then across each block's columns.
        std::vector<quint32> columnSums(static_cast<size_t>(sourceRowBytes));
        for (int r = begin; r < end; ++r) {
            std::fill(columnSums.begin(), columnSums.end(), 0u);
            const int y0 = firstRow[size_t(r)];
            const int rows = rowSpans[size_t(r)];
            for (int y = y0; y < y0 + rows; ++y) {
                const uchar *src = source.constScanLine(y);
                quint32 *sums = columnSums.data();
                for (qsizetype k = 0; k < sourceRowBytes; ++k)
                    sums[k] += src[k];
            }
            uchar *out = target.scanLine(r);
            const quint32 *sums = columnSums.data();
            for (int c = 0; c < tw; ++c) {
                const int cols = colSpans[size_t(c)];
                quint32 b = 0, g = 0, red = 0;
                for (int i = 0; i < cols; ++i) {
                    b += sums[0];
                    g += sums[1];
                    red += sums[2];
                    sums += 3;
                }
                const quint32 m = 65535u / quint32(cols * rows);
                out[3 * c] = uchar((b * m) >> 16);
                out[3 * c + 1] = uchar((g * m) >> 16);
                out[3 * c + 2] = uchar((red * m) >> 16);
            }
        }
    });

    if (th > 2)
        sharpen(target);
}

void ResampleBitmapBilinear(const QImage &sourceIn, QImage &target)
{
    make24Bit(target);
    if (hasZeroSide(sourceIn, target))
        return;
    const QImage source = as24Bit(sourceIn);
    const int sw = source.width();
    const int sh = source.height();
    const int tw = target.width();
    const int th = target.height();
    const double rx = double(tw) / sw;
    const double ry = double(th) / sh;

    struct Sample
    {
        int index;
        int step; // offset to the next pixel, 0 at the far edge
        double fraction;
    };
    auto samples = [](int targetSize, int sourceSize, double ratio, int pixelBytes) {
        std::vector<Sample> list(static_cast<size_t>(targetSize));
        for (int t = 0; t < targetSize; ++t) {
            const double s = ratio >= 1 ? t / ratio : t / ratio + ratio;
            const int i = std::clamp(int(std::floor(s)), 0, sourceSize - 1);
            list[size_t(t)] = { i, i + 1 == sourceSize ? 0 : pixelBytes, s - i };
        }
        return list;
    };
    const std::vector<Sample> cols = samples(tw, sw, rx, 3);
    const std::vector<Sample> rows = samples(th, sh, ry, 1);
    std::vector<const uchar *> sourceRows(static_cast<size_t>(sh));
    for (int y = 0; y < sh; ++y)
        sourceRows[size_t(y)] = source.constScanLine(y);

    forEachBand(th, qint64(tw) * 3 * 8, [&](int begin, int end) {
        for (int r = begin; r < end; ++r) {
            const Sample &row = rows[size_t(r)];
            const uchar *p0 = sourceRows[size_t(row.index)];
            const uchar *p1 = row.step ? sourceRows[size_t(row.index + 1)] : p0;
            const double fy = row.fraction;
            uchar *out = target.scanLine(r);
            for (int c = 0; c < tw; ++c) {
                const Sample &col = cols[size_t(c)];
                const int o = 3 * col.index;
                const double fx = col.fraction;
                for (int b = 0; b < 3; ++b) {
                    const int p00 = p0[o + b];
                    const int dx = col.step ? p0[o + 3 + b] - p00 : 0;
                    const int dy = row.step ? p1[o + b] - p00 : 0;
                    const int dxy = (col.step && row.step) ? p00 + p1[o + 3 + b] - p0[o + 3 + b] - p1[o + b] : 0;
                    const double value = dx * fx + p00 + dy * fy + fy * (dxy * fx);
                    out[3 * c + b] = uchar(std::clamp(int(value), 0, 255));
                }
            }
        }
    });
}

void ResampleBitmap(const QImage &source, QImage &target)
{
    make24Bit(target);
    if (qint64(target.width()) * 2 >= source.width()) {
        ResampleBitmapBilinear(source, target);
        return;
    }
    QImage temporary(target.width() * 2, target.height() * 2, QImage::Format_BGR888);
    DownsampleBitmapBox(source, temporary);
    ResampleBitmapBilinear(temporary, target);
}

void ResizePng(PngPicture &png, int width, int height)
{
    if (png.isEmpty() || width < 1 || height < 1)
        return;
    if (png.colorType() != PngColorType::RGB && png.colorType() != PngColorType::RGBAlpha) {
        PngPicture rgb(PngColorType::RGB, png.width(), png.height());
        for (int y = 0; y < png.height(); ++y) {
            uchar *row = rgb.scanline(y);
            for (int x = 0; x < png.width(); ++x) {
                const ColorRef c = png.pixel(x, y);
                row[3 * x] = uchar(colorRefBlue(c));
                row[3 * x + 1] = uchar(colorRefGreen(c));
                row[3 * x + 2] = uchar(colorRefRed(c));
            }
        }
        png = std::move(rgb);
    }

    const bool alpha = png.colorType() == PngColorType::RGBAlpha;
    PngPicture dest(alpha ? PngColorType::RGBAlpha : PngColorType::RGB, width, height);
    const int sw = png.width();
    const int sh = png.height();
    // A source one pixel wide or high has no second pixel to blend with: every target pixel
    // takes that one (the original divides by zero here).
    const float xs = sw > 1 ? float(width) / float(sw - 1) : 0.0f;
    const float ys = sh > 1 ? float(height) / float(sh - 1) : 0.0f;

    struct Sample
    {
        int index, next;
        float w0, w1;
    };
    auto samples = [](int count, int sourceSize, float scale) {
        std::vector<Sample> list(static_cast<size_t>(count));
        for (int t = 0; t < count; ++t) {
            const float f = scale > 0 ? float(t) / scale : 0.0f;
            const int s = std::min(int(f), sourceSize - 1);
            const float w1 = f - float(s);
            list[size_t(t)] = { s, std::min(s + 1, sourceSize - 1), 1.0f - w1, w1 };
        }
        return list;
    };
    const std::vector<Sample> cols = samples(width, sw, xs);
    const std::vector<Sample> rows = samples(height, sh, ys);

    forEachBand(height, qint64(width) * 16, [&](int begin, int end) {
        for (int r = begin; r < end; ++r) {
            const Sample &row = rows[size_t(r)];
            const uchar *s0 = png.scanline(row.index);
            const uchar *s1 = png.scanline(row.next);
            const uchar *a0 = alpha ? png.alphaScanline(row.index) : nullptr;
            const uchar *a1 = alpha ? png.alphaScanline(row.next) : nullptr;
            uchar *out = dest.scanline(r);
            uchar *outAlpha = alpha ? dest.alphaScanline(r) : nullptr;
            for (int c = 0; c < width; ++c) {
                const Sample &col = cols[size_t(c)];
                const float w00 = col.w0 * row.w0, w10 = col.w1 * row.w0;
                const float w01 = col.w0 * row.w1, w11 = col.w1 * row.w1;
                const int x0 = 3 * col.index, x1 = 3 * col.next;
                for (int b = 0; b < 3; ++b) {
                    float sum = 0.0f;
                    sum += w00 * float(s0[x0 + b]);
                    sum += w10 * float(s0[x1 + b]);
                    sum += w01 * float(s1[x0 + b]);
                    sum += w11 * float(s1[x1 + b]);
                    out[3 * c + b] = uchar(std::clamp(int(std::nearbyint(sum)), 0, 255));
                }
                if (alpha) {
                    float sum = 0.0f;
                    sum += w00 * float(a0[col.index]);
                    sum += w10 * float(a0[col.next]);
                    sum += w01 * float(a1[col.index]);
                    sum += w11 * float(a1[col.next]);
                    outAlpha[c] = uchar(std::clamp(int(std::nearbyint(sum)), 0, 255));
                }
            }
        }
    });
    png = std::move(dest);
}

} // namespace quorelle::core::pictures
