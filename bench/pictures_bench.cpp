// Picture work as the editor and the Viewer do it, each measured beside what it replaces:
// our box and bilinear reductions of a 4000 × 3000 picture to 400 × 300 beside Qt's smooth
// scaling (of the same picture as RGB32, its fastest format), sizes from headers beside
// decoding, thumbnails by reduced decode beside a full decode plus scaling. The counter
// "x_faster" of each of ours is the ratio to the other one, timed in the same run; the
// scalers and thumbnails alternate with theirs in every iteration, so machine load hits both.
#include "bench_support.h"
#include "core/pictures/image_dimensions.h"
#include "core/pictures/resampling.h"
#include "core/pictures/shell_thumbnail.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

using namespace quorelle::core::pictures;

namespace {

using Clock = std::chrono::steady_clock;

// A photo-like picture: smooth gradients with noise, so encoders and scalers do real work.
QImage photo(int width, int height, QImage::Format format)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(3);
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int n = int(random.bounded(32));
            row[x] = qRgb((x * 255 / width + n) & 255, (y * 255 / height + n) & 255, ((x + y) / 16 + n) & 255);
        }
    }
    return image.convertToFormat(format);
}

const QImage &bigBgr()
{
    static const QImage image = photo(4000, 3000, QImage::Format_BGR888);
    return image;
}

const QImage &bigRgb32()
{
    static const QImage image = bigBgr().convertToFormat(QImage::Format_RGB32);
    return image;
}

// Seconds a call takes, the best of a few runs.
double bestSeconds(const std::function<void()> &work, int runs)
{
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

// Runs `work` as the benchmark and sets "x_faster" from `other` seconds per call.
void timeAgainst(benchmark::State &state, const std::function<void()> &work, double otherSeconds)
{
    double total = 0;
    int64_t count = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        work();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
        ++count;
    }
    state.counters["x_faster"] = otherSeconds / (total / double(count));
}

// Runs `work` as the benchmark and `other` right after it in every iteration, so that both
// meet the same load of the machine; "x_faster" is the ratio of their total times.
void timeBesides(benchmark::State &state, const std::function<void()> &work, const std::function<void()> &other)
{
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        work();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        ours += seconds;
        start = Clock::now();
        other();
        theirs += std::chrono::duration<double>(Clock::now() - start).count();
    }
    state.counters["x_faster"] = theirs / ours;
}

void qtSmooth()
{
    benchmark::DoNotOptimize(bigRgb32().scaled(400, 300, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void qtSmoothScaled(benchmark::State &state)
{
    const QImage &source = state.range(0) ? bigRgb32() : bigBgr();
    for (auto _ : state)
        benchmark::DoNotOptimize(source.scaled(400, 300, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    state.SetLabel(state.range(0) ? "RGB32" : "BGR888");
}
BENCHMARK(qtSmoothScaled)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void downsampleBitmapBox(benchmark::State &state)
{
    QImage target(400, 300, QImage::Format_BGR888);
    timeBesides(state, [&] { DownsampleBitmapBox(bigBgr(), target); }, qtSmooth);
}
BENCHMARK(downsampleBitmapBox)->UseManualTime()->Unit(benchmark::kMillisecond);

void resampleBitmapBilinear(benchmark::State &state)
{
    QImage target(400, 300, QImage::Format_BGR888);
    timeBesides(state, [&] { ResampleBitmapBilinear(bigBgr(), target); }, qtSmooth);
}
BENCHMARK(resampleBitmapBilinear)->UseManualTime()->Unit(benchmark::kMillisecond);

void resampleBitmap(benchmark::State &state)
{
    QImage target(400, 300, QImage::Format_BGR888);
    timeBesides(state, [&] { ResampleBitmap(bigBgr(), target); }, qtSmooth);
}
BENCHMARK(resampleBitmap)->UseManualTime()->Unit(benchmark::kMillisecond);

QByteArray jpegBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "jpeg").write(image);
    return bytes;
}

struct JpegFolder
{
    static constexpr int Count = 1000;
    QTemporaryDir dir;
    QStringList files;
    JpegFolder()
    {
        const QByteArray bytes = jpegBytes(photo(640, 480, QImage::Format_RGB32));
        for (int i = 0; i < Count; ++i) {
            files.append(dir.filePath(QStringLiteral("P%1.jpg").arg(i)));
            QFile file(files.last());
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
        }
    }
};

JpegFolder &jpegs()
{
    static JpegFolder folder;
    return folder;
}

double decodeAllSeconds()
{
    static const double seconds = bestSeconds(
        [] {
            for (const QString &file : jpegs().files)
                benchmark::DoNotOptimize(QImage(file, "jpeg").size());
        },
        2);
    return seconds;
}

void decodeThousandJpegs(benchmark::State &state)
{
    for (auto _ : state)
        for (const QString &file : jpegs().files)
            benchmark::DoNotOptimize(QImage(file, "jpeg").size());
}
BENCHMARK(decodeThousandJpegs)->Unit(benchmark::kMillisecond)->Iterations(2);

void getImageDimensionsThousandJpegs(benchmark::State &state)
{
    timeAgainst(
        state,
        [] {
            for (const QString &file : jpegs().files)
                benchmark::DoNotOptimize(GetImageDimensions(file));
        },
        decodeAllSeconds());
}
BENCHMARK(getImageDimensionsThousandJpegs)->UseManualTime()->Unit(benchmark::kMillisecond);

const QString &bigJpeg()
{
    static QTemporaryDir dir;
    static const QString file = [] {
        const QString path = dir.filePath(QStringLiteral("big.jpg"));
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(jpegBytes(photo(3000, 2000, QImage::Format_RGB32)));
        return path;
    }();
    return file;
}

void fullDecodeThenScale()
{
    const QImage image(bigJpeg(), "jpeg");
    benchmark::DoNotOptimize(image.scaled(100, 100, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void thumbnailByFullDecode(benchmark::State &state)
{
    for (auto _ : state)
        fullDecodeThenScale();
}
BENCHMARK(thumbnailByFullDecode)->Unit(benchmark::kMillisecond);

void extractShellThumbnail(benchmark::State &state)
{
    Bitmap bitmap;
    timeBesides(state, [&] { quorelle::bench::mustSucceed(ExtractShellThumbnail(bitmap, bigJpeg(), 100, 100), "the thumbnail"); }, fullDecodeThenScale);
}
BENCHMARK(extractShellThumbnail)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return quorelle::bench::runOffscreenBenchmarks<QGuiApplication>(argc, argv);
}
