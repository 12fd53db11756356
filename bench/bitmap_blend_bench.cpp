// Blending a full-HD movie frame with per-pixel alpha onto another, by the kit's routine
// variants, against QPainter's source-over on the same pictures (premultiplied, Qt's
// fastest form) and against memcpy of the same bytes (the memory-bandwidth limit).
// Prints the ratios after the table.

#include "bench_support.h"
#include "core/bitmap/sf_bitmap.h"
#include "core/bitmap/sf_blend.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

using namespace quorelle::core;

namespace {
constexpr int W = 1920;
constexpr int H = 1080;
// The cast comes first so that the whole product is computed in 64 bits: 1920 * 1080 * 4 =
// 8,294,400 bytes.
constexpr int64_t FrameBytes = int64_t(W) * H * 4;

enum Alphas { RandomAlpha = 0, MovieAlpha = 1 };

// Random alphas exercise the general blend on every pixel; the movie mix (mostly opaque,
// some clear, a few edge pixels) is what frames with transparency look like.
void fillFrame(TsfBitmap &b, int alphas, unsigned seed)
{
    // A given seed yields the same pixels on each run, so the variants are timed on equal frames;
    // source and target get different seeds.
    quorelle::bench::mustSucceed(b.SetSize(W, H), "sizing the frame");
    std::mt19937 rng(seed);
    TsfColor *p = b.Bits();
    for (int64_t i = 0; i < int64_t(W) * H; ++i) {
        const TsfColor rgb = rng() & 0x00FFFFFFu;
        if (alphas == RandomAlpha) {
            p[i] = rgb | (rng() & 0xFF000000u);
        } else {
            const int x = int(i % W);
            // Of 1920 columns, 0 to 1151 are opaque, 1152 to 1727 clear and the last 192 random:
            // 60, 30 and 10 per cent of each row. Clear pixels keep their random colour bits.
            const TsfColor a = x < W * 6 / 10 ? 255u : x < W * 9 / 10 ? 0u : (rng() & 0xFFu);
            p[i] = rgb | (a << 24);
        }
    }
}

// Indexed by the variant number, the same 0 to 2 that the registrations pass as first argument, so
// the order here must follow BlendVariant.
const char *const variantNames[] = {"scalar", "sse2", "avx2"};

// Times the line routine alone, taken from the variant's own table, so the choice that Draw uses
// is left as it is. The first argument is the variant, the second the alpha mix.
void BM_BlendLine(benchmark::State &state)
{
    const auto variant = BlendVariant(state.range(0));
    if (!BlendVariantAvailable(variant)) {
        // The run is marked as failed, which makes RatioReporter pass it over; the summary then
        // finds no time for this variant and leaves its line out.
        state.SkipWithError("variant not available on this processor");
        return;
    }
    TsfBitmap src, dst;
    fillFrame(src, int(state.range(1)), 1);
    fillFrame(dst, RandomAlpha, 2);
    const BlendFunctions &f = BlendFunctionTable(variant);
    for (auto _ : state) {
        for (int y = 0; y < H; ++y)
            f.blendLine(src.ScanLine(y), dst.ScanLine(y), W);
        // Makes the compiler treat the written pixels as used, so that it cannot drop the
        // blending.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * FrameBytes);
}

// Times the same blend through TsfBitmap::Draw. Set against BM_BlendLine with the same arguments,
// the difference is what Draw adds around the line routine.
void BM_DrawAlpha(benchmark::State &state)
{
    const auto variant = BlendVariant(state.range(0));
    if (!BlendVariantAvailable(variant)) {
        state.SkipWithError("variant not available on this processor");
        return;
    }
    // Draw takes no variant, so the one to time is selected for the program beforehand.
    UseBlendFunctions(variant);
    TsfBitmap src, dst;
    fillFrame(src, int(state.range(1)), 1);
    fillFrame(dst, RandomAlpha, 2);
    src.SetAlphaBlend(true);
    for (auto _ : state) {
        src.Draw(dst, 0, 0);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * FrameBytes);
    // Repeats the choice made in main, so that the variant forced above does not stay selected for
    // BM_Stretch, which draws without picking one.
    InitBlendFunctions();
}

void BM_QPainterSourceOver(benchmark::State &state)
{
    TsfBitmap src, dst;
    fillFrame(src, int(state.range(0)), 1);
    fillFrame(dst, RandomAlpha, 2);
    // Both pictures are converted ahead of the loop, so only the composition is timed and not the
    // change to premultiplied form.
    const QImage source = src.Image().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage target = dst.Image().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // The painter is opened and ended within each round, so its set-up is part of the time, as
        // the call of Draw is in BM_DrawAlpha.
        QPainter p(&target);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.drawImage(0, 0, source);
        p.end();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * FrameBytes);
}

void BM_Memcpy(benchmark::State &state)
{
    TsfBitmap src, dst;
    fillFrame(src, RandomAlpha, 1);
    fillFrame(dst, RandomAlpha, 2);
    for (auto _ : state) {
        std::memcpy(dst.Bits(), src.Bits(), size_t(FrameBytes));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * FrameBytes);
}

// Stretching 1280 × 720 to full HD: the column map is made once per call and serves
// every row; opaque rows that repeat a source row are copied from the row above.
void BM_Stretch(benchmark::State &state)
{
    // Argument 0 draws opaque and 1 with alpha. Height grows from 720 to 1080 rows, so 360 rows of
    // the target repeat a source row; the copying of repeated rows can only help the opaque case.
    const bool alpha = state.range(0) != 0;
    TsfBitmap src, dst;
    fillFrame(dst, RandomAlpha, 2);
    quorelle::bench::mustSucceed(src.SetSize(1280, 720), "sizing the source");
    std::mt19937 rng(3);
    for (int i = 0; i < 1280 * 720; ++i)
        src.Bits()[i] = rng();
    src.SetAlphaBlend(alpha);
    for (auto _ : state) {
        src.Draw(dst, TRect(0, 0, W, H));
        benchmark::ClobberMemory();
    }
    // The bytes counted are those of the full-HD target, not of the smaller source, which keeps
    // the rate comparable with the other benchmarks.
    state.SetBytesProcessed(state.iterations() * FrameBytes);
}

// Collects each benchmark's best time per iteration (over --benchmark_repetitions, which
// steadies the figures on a busy machine) so the ratios can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    // Best time by run name, such as "BM_BlendLine/2/1". The values are in the unit of the run,
    // milliseconds for all benchmarks registered here, so the unit cancels out in the ratios.
    std::map<std::string, double> seconds;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            // With repetitions the library also reports aggregates such as mean and deviation;
            // these are no single measurement and must not enter the minimum.
            if (run.error_occurred || run.iterations == 0 || run.run_type != Run::RT_Iteration)
                continue;
            const std::string name = run.run_name.str();
            const double t = run.GetAdjustedRealTime();
            auto it = seconds.find(name);
            // Repetitions share one name, so times of 2.0, 1.8 and 1.9 leave 1.8.
            if (it == seconds.end() || t < it->second)
                seconds[name] = t;
        }
        // The base class prints the table, so without this call only the ratios would appear.
        ConsoleReporter::ReportRuns(runs);
    }
};
} // namespace

// Three variants times two mixes give six runs, named variant first: "BM_BlendLine/1/0" is sse2 on
// random alpha. The summary in main builds the same names, so the order of the arguments must
// agree.
BENCHMARK(BM_BlendLine)->ArgsProduct({{0, 1, 2}, {RandomAlpha, MovieAlpha}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawAlpha)->ArgsProduct({{0, 1, 2}, {RandomAlpha, MovieAlpha}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainterSourceOver)->Arg(RandomAlpha)->Arg(MovieAlpha)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stretch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Qt picks its platform while the application object is constructed, so the variable has to be
    // set before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    InitBlendFunctions();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto &t = reporter.seconds;
    // Gives 0 for a benchmark that was skipped or not selected on the command line; looking it up
    // does not add an entry.
    auto find = [&](const std::string &name) {
        auto it = t.find(name);
        return it == t.end() ? 0.0 : it->second;
    };
    const double memcpyTime = find("BM_Memcpy");
    std::printf("\nRatios of the best times (time / time; below 1 is faster):\n");
    for (int alphas : {RandomAlpha, MovieAlpha}) {
        const char *mix = alphas == RandomAlpha ? "random alpha" : "movie alpha";
        const double qpainter = find("BM_QPainterSourceOver/" + std::to_string(alphas));
        for (int v = 0; v < 3; ++v) {
            const std::string args = "/" + std::to_string(v) + "/" + std::to_string(alphas);
            const double blend = find("BM_BlendLine" + args);
            const double draw = find("BM_DrawAlpha" + args);
            // Guards the divisions below: if a filter leaves out BM_Memcpy, for example, no ratio
            // line is printed at all.
            if (blend <= 0 || memcpyTime <= 0 || qpainter <= 0)
                continue;
            // A blend of 3 ms against a memcpy of 1.5 ms prints as 2.00.
            std::printf("  %-12s %-6s BlendLine/memcpy %.2f  Draw/memcpy %.2f  BlendLine/QPainter %.2f  Draw/QPainter %.2f\n",
                        mix, variantNames[v], blend / memcpyTime, draw / memcpyTime, blend / qpainter, draw / qpainter);
        }
    }
    return 0;
}
