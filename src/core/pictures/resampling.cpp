#include "core/pictures/resampling.h"

#include <QSemaphore>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

namespace quorelle::core::pictures {

void forEachBand(int count, qint64 workPerItem, const std::function<void(int, int)> &work)
{
    // Below about a million byte operations a band costs more than it saves.
    constexpr qint64 minWorkPerBand = 1 << 20;
    QThreadPool *pool = QThreadPool::globalInstance();
    const int workers = std::max(1, std::min(pool->maxThreadCount(), 8));
    const qint64 total = qint64(count) * std::max<qint64>(1, workPerItem);
    // A few bands a worker, taken in turn, so a worker that the system holds back does not
    // hold up the whole job.
    const int bands = int(std::clamp<qint64>(total / minWorkPerBand, 1, std::min<qint64>(count, workers * 4)));
    if (bands <= 1) {
        work(0, count);
        return;
    }
    const int step = (count + bands - 1) / bands;
    std::atomic<int> next{ 0 };
    auto takeBands = [&] {
        for (int band = next.fetch_add(1); band * step < count; band = next.fetch_add(1))
            work(band * step, std::min(count, (band + 1) * step));
    };
    // Pool threads stay alive between calls. This thread takes bands too, so the job ends
    // even when no pool thread is free (as when the caller is itself a pool thread).
    QSemaphore done;
    int started = 0;
    for (int i = 1; i < std::min(workers, bands); ++i) {
        if (!pool->tryStart([&takeBands, &done] {
                takeBands();
                done.release();
            }))
            break;
        ++started;
    }
    takeBands();
    done.acquire(started);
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

// The resamplers' common start: the target becomes 24-bit even when there is nothing to
// do; source gets the 24-bit source unless either picture has no pixels (then false).
bool start24Bit(const QImage &sourceIn, QImage &target, QImage &source)
{
    make24Bit(target);
    if (hasZeroSide(sourceIn, target))
        return false;
    source = as24Bit(sourceIn);
    return true;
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

// Adding rows of bytes into rows of sums is most of the work of a box reduction. Blocks of a
// fixed length vectorise even under the compiler's cheapest cost model, and where the
// processor has wider vectors a clone for them is chosen when the program starts.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define QUORELLE_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define QUORELLE_VECTOR_CLONES
#endif

template<typename Sum>
inline void addRowBlocks(Sum *__restrict sums, const uchar *__restrict row, qsizetype count)
{
    constexpr int Block = 64;
    qsizetype k = 0;
    for (; k + Block <= count; k += Block) {
        for (int i = 0; i < Block; ++i)
            sums[k + i] = Sum(sums[k + i] + row[k + i]);
    }
    for (; k < count; ++k)
        sums[k] = Sum(sums[k] + row[k]);
}

QUORELLE_VECTOR_CLONES void addRow(quint16 *__restrict sums, const uchar *__restrict row, qsizetype count)
{
    addRowBlocks(sums, row, count);
}

QUORELLE_VECTOR_CLONES void addRow(quint32 *__restrict sums, const uchar *__restrict row, qsizetype count)
{
    addRowBlocks(sums, row, count);
}

// Sums one target row: the block's source rows added column by column, then each block's
// columns added across. 16-bit sums hold up to 257 rows of 255 and halve the work. When a
// whole block's sum fits 16 bits, a pixel's three sums are added across as one 64-bit word
// (the fourth lane, the next pixel's blue, is dropped; no lane can carry into the next).
template<typename Sum>
void averageRow(const QImage &source, int firstRow, int rows, const std::vector<int> &colSpans,
                std::vector<Sum> &columnSums, qsizetype rowBytes, bool packedAcross, uchar *out)
{
    std::fill(columnSums.begin(), columnSums.end(), Sum(0));
    for (int y = firstRow; y < firstRow + rows; ++y)
        addRow(columnSums.data(), source.constScanLine(y), rowBytes);
    const Sum *sums = columnSums.data();
    for (size_t c = 0; c < colSpans.size(); ++c) {
        const int cols = colSpans[c];
        quint32 b = 0, g = 0, red = 0;
        if (packedAcross) {
            quint64 packed = 0;
            for (int i = 0; i < cols; ++i) {
                quint64 word;
                std::memcpy(&word, sums, sizeof word);
                packed += word;
                sums += 3;
            }
            b = quint32(packed & 0xFFFF);
            g = quint32((packed >> 16) & 0xFFFF);
            red = quint32((packed >> 32) & 0xFFFF);
        } else {
            for (int i = 0; i < cols; ++i) {
                b += sums[0];
                g += sums[1];
                red += sums[2];
                sums += 3;
            }
        }
        const quint32 m = 65535u / quint32(cols * rows);
        out[3 * c] = uchar((b * m) >> 16);
        out[3 * c + 1] = uchar((g * m) >> 16);
        out[3 * c + 2] = uchar((red * m) >> 16);
    }
}

// One row of the sharpening pass over bytes [begin, end): each byte against the same byte of
// the four diagonal neighbours. (12C − sum) / 8 truncated and clamped to 0..255 equals
// max(12C − sum, 0) >> 3 clamped to 255, which vectorises.
QUORELLE_VECTOR_CLONES void sharpenRow(uchar *__restrict row, const uchar *__restrict up, const uchar *__restrict down,
                                       qsizetype begin, qsizetype end)
{
    constexpr int Block = 32;
    qsizetype o = begin;
    for (; o + Block <= end; o += Block) {
        for (int i = 0; i < Block; ++i) {
            const int v = 12 * row[o + i] - (up[o + i - 3] + up[o + i + 3] + down[o + i - 3] + down[o + i + 3]);
            row[o + i] = uchar(std::min(std::max(v, 0) >> 3, 255));
        }
    }
    for (; o < end; ++o) {
        const int v = 12 * row[o] - (up[o - 3] + up[o + 3] + down[o - 3] + down[o + 3]);
        row[o] = uchar(std::min(std::max(v, 0) >> 3, 255));
    }
}

// In place, top to bottom: a row sees the row above already sharpened and the row below not
// yet, as the original pass does; so the rows cannot be split into bands.
void sharpen(uchar *bits, qsizetype stride, int width, int height)
{
    for (int y = 1; y < height - 1; ++y) {
        uchar *row = bits + y * stride;
        sharpenRow(row, row - stride, row + stride, 3, qsizetype(width - 1) * 3);
    }
}

} // namespace

void DownsampleBitmapBox(const QImage &sourceIn, QImage &target)
{
    QImage source;
    if (!start24Bit(sourceIn, target, source))
        return;
    const int sw = source.width();
    const int sh = source.height();
    const int tw = target.width();
    const int th = target.height();
    // At least as large in both directions, or larger in one (a zero span, which ends the
    // averaging as a division by zero would): a plain copy. An equal side has spans of
    // one and is averaged like any other.
    if ((tw >= sw && th >= sh) || tw > sw || th > sh) {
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
    // Detached once here: QImage::scanLine() may detach, which bands must not race on.
    uchar *const targetBits = target.bits();
    const qsizetype targetStride = target.bytesPerLine();
    const qsizetype maxColSpan = *std::max_element(colSpans.begin(), colSpans.end());
    const bool packedAcross = Q_BYTE_ORDER == Q_LITTLE_ENDIAN && maxRowSpan * maxColSpan * 255 <= 0xFFFF;
    forEachBand(th, sourceRowBytes * maxRowSpan, [&](int begin, int end) {
        // One spare sum past the row: the packed adds read a fourth lane beyond the last pixel.
        const size_t sums = static_cast<size_t>(sourceRowBytes) + 1;
        if (maxRowSpan * 255 <= 0xFFFF) {
            std::vector<quint16> columnSums(sums);
            for (int r = begin; r < end; ++r)
                averageRow(source, firstRow[size_t(r)], rowSpans[size_t(r)], colSpans, columnSums, sourceRowBytes,
                           packedAcross, targetBits + r * targetStride);
        } else {
            std::vector<quint32> columnSums(sums);
            for (int r = begin; r < end; ++r)
                averageRow(source, firstRow[size_t(r)], rowSpans[size_t(r)], colSpans, columnSums, sourceRowBytes,
                           false, targetBits + r * targetStride);
        }
    });

    if (th > 2)
        sharpen(targetBits, targetStride, tw, th);
}

void SharpenBitmap(QImage &bitmap)
{
    make24Bit(bitmap);
    if (bitmap.width() < 3 || bitmap.height() < 3)
        return;
    sharpen(bitmap.bits(), bitmap.bytesPerLine(), bitmap.width(), bitmap.height());
}

void ResampleBitmapBilinear(const QImage &sourceIn, QImage &target)
{
    QImage source;
    if (!start24Bit(sourceIn, target, source))
        return;
    const int sw = source.width();
    const int sh = source.height();
    const int tw = target.width();
    const int th = target.height();
    const double rx = double(tw) / sw;
    const double ry = double(th) / sh;

    // At the far edge the neighbour is the pixel itself: then DX, DY and DXY come out 0
    // exactly as the original's edge tests make them, without a test in the inner loop.
    struct Sample
    {
        int index;
        int next;
        double fraction;
    };
    auto samples = [](int targetSize, int sourceSize, double ratio) {
        std::vector<Sample> list(static_cast<size_t>(targetSize));
        for (int t = 0; t < targetSize; ++t) {
            const double s = ratio >= 1 ? t / ratio : t / ratio + ratio;
            const int i = std::clamp(int(std::floor(s)), 0, sourceSize - 1);
            list[size_t(t)] = { i, std::min(i + 1, sourceSize - 1), s - i };
        }
        return list;
    };
    const std::vector<Sample> cols = samples(tw, sw, rx);
    const std::vector<Sample> rows = samples(th, sh, ry);
    std::vector<const uchar *> sourceRows(static_cast<size_t>(sh));
    for (int y = 0; y < sh; ++y)
        sourceRows[size_t(y)] = source.constScanLine(y);

    uchar *const targetBits = target.bits(); // detached once, before the bands
    const qsizetype targetStride = target.bytesPerLine();
    // Each target byte costs some tens of operations of floating point.
    forEachBand(th, qint64(tw) * 3 * 64, [&](int begin, int end) {
        for (int r = begin; r < end; ++r) {
            const Sample &row = rows[size_t(r)];
            const uchar *p0 = sourceRows[size_t(row.index)];
            const uchar *p1 = sourceRows[size_t(row.next)];
            const double fy = row.fraction;
            uchar *out = targetBits + r * targetStride;
            for (int c = 0; c < tw; ++c) {
                const Sample &col = cols[size_t(c)];
                const int o0 = 3 * col.index;
                const int o1 = 3 * col.next;
                const double fx = col.fraction;
                for (int b = 0; b < 3; ++b) {
                    const int p00 = p0[o0 + b];
                    const int dx = p0[o1 + b] - p00;
                    const int dy = p1[o0 + b] - p00;
                    const int dxy = p00 + p1[o1 + b] - p0[o1 + b] - p1[o0 + b];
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
    // Sizes come from project files; one that would need gigabytes is a broken or hostile
    // file, not a picture to make.
    if (qint64(width) * height > MaxResizePixels) {
        qWarning("Picture not resized: %d x %d is too large", width, height);
        return;
    }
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
                // The sum in this order, so that results do not move by a rounding.
                auto blend = [&](const uchar *r0, const uchar *r1, int i0, int i1) {
                    float sum = 0.0f;
                    sum += w00 * float(r0[i0]);
                    sum += w10 * float(r0[i1]);
                    sum += w01 * float(r1[i0]);
                    sum += w11 * float(r1[i1]);
                    return uchar(std::clamp(int(std::nearbyint(sum)), 0, 255));
                };
                for (int b = 0; b < 3; ++b)
                    out[3 * c + b] = blend(s0, s1, x0 + b, x1 + b);
                if (alpha)
                    outAlpha[c] = blend(a0, a1, col.index, col.next);
            }
        }
    });
    png = std::move(dest);
}

} // namespace quorelle::core::pictures
