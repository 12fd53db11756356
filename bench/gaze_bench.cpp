// Dwell selection as the gaze engine runs it: a million samples against 200 regions (aim:
// under 200 ms), and the replacement of a window's 500 regions (aim: under 0.1 ms).
#include "core/gaze/dwell_tracker.h"
#include "core/gaze/gaze_engine.h"

#include <benchmark/benchmark.h>

namespace {

using namespace quorelle::core::gaze;

TActivatableRegions grid(int count)
{
    TActivatableRegions regions;
    for (int i = 0; i < count; ++i) {
        const qint32 left = (i % 20) * 60;
        const qint32 top = (i / 20) * 60;
        regions.push_back({1000 + i, {left, top, left + 50, top + 50}});
    }
    return regions;
}

void DwellTrackerMillionSamples(benchmark::State &state)
{
    const TActivatableRegions regions = grid(200);
    for (auto _ : state) {
        DwellTracker tracker(1000);
        int activations = 0;
        for (qint64 i = 0; i < 1000000; ++i) {
            // The look wanders over the grid and the gaps between its cells.
            const double x = double((i / 40) % 1250);
            const double y = double((i / 2000) % 620);
            activations += tracker.feed({i * 10, x, y, true}, regions).activated;
        }
        benchmark::DoNotOptimize(activations);
    }
}
BENCHMARK(DwellTrackerMillionSamples)->Unit(benchmark::kMillisecond);

void SetActivatableRegions500(benchmark::State &state)
{
    GazeEngine engine;
    const TActivatableRegions regions = grid(500);
    for (auto _ : state)
        engine.setRegions(regions);
}
BENCHMARK(SetActivatableRegions500)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
