// The picture window's pixel work on a 4000 × 3000 picture: the similar-colour region fill
// over a picture wholly within tolerance (every pixel visited and queued once) and one
// brightness step. Each iteration starts from a fresh copy, made outside the timing.
#include "bench_support.h"
#include "core/pictures/picture_edits.h"

#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>

using namespace quorelle::core::pictures;

namespace {

QImage grey4000()
{
    QImage image(4000, 3000, QImage::Format_BGR888);
    image.fill(QColor(128, 128, 128));
    return image;
}

/// Times `work` on a fresh copy of the grey picture in each iteration.
template <typename Work>
void onFreshCopy(benchmark::State &state, Work work)
{
    const QImage source = grey4000();
    for (auto _ : state) {
        state.PauseTiming();
        QImage image = source.copy();
        state.ResumeTiming();
        work(image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void colorRegionWhole(benchmark::State &state)
{
    onFreshCopy(state, [](QImage &image) { AdjustColorRegion(image, 0, 0, 1.0, 0.1, 0x808080); });
}
BENCHMARK(colorRegionWhole)->Unit(benchmark::kMillisecond);

void lighterWhole(benchmark::State &state)
{
    onFreshCopy(state, [](QImage &image) { AdjustBitmapBrightness(image, 20); });
}
BENCHMARK(lighterWhole)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return quorelle::bench::runOffscreenBenchmarks<QGuiApplication>(argc, argv);
}
