// Composing a 640 x 480 movie frame over a page through the bitmap kit: the background
// copy, the engine's frame drawn into the buffer, and the composed frame put onto the page
// (blended for a transparent movie). The budget at 25 frames a second is 40 ms a frame.
#include "bench_support.h"
#include "controls/moviehost/movie_frame_composer.h"
#include "core/bitmap/sf_kit.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

using namespace quorelle::controls;
using quorelle::core::TRect;
using quorelle::core::TsfBitmap;

namespace {

// Times one movie frame from buffer to page, wholly in memory. compose() builds a Scene for its
// transparency mode, then each iteration hands the Scene's draw callback to Compose and paints the
// result through a painter that stays open on the page image. The background is captured once, in
// the constructor, after the composer has its size. The benchmarks differ just in the transparency
// flag and the dirty rectangle.
struct Scene
{
    TsfBitmap frame;
    QImage page{1024, 768, QImage::Format_ARGB32};
    MovieFrameComposer composer;

    explicit Scene(bool transparent)
    {
        quorelle::core::InitBitmapKit();
        QImage picture(640, 480, QImage::Format_ARGB32);
        for (int y = 0; y < picture.height(); ++y) {
            auto *row = reinterpret_cast<quint32 *>(picture.scanLine(y));
            // Red rises with x and green with y over an opaque, constant blue: at x = 320 red is
            // 320 * 255 / 640 = 127.
            for (int x = 0; x < picture.width(); ++x)
                row[x] = 0xFF000000u | quint32((x * 255 / 640) << 16) | quint32((y * 255 / 480) << 8) | 0x40u;
        }
        frame.Assign(picture);
        page.fill(QColor(30, 120, 60));
        composer.SetSize(640, 480);
        composer.CaptureBackground(transparent, 0xFFFFFF);
    }

    MovieFrameComposer::DrawObject draw()
    {
        // The callback captures this, so the Scene must outlive it. It ignores the rectangle it is
        // given and draws the full frame even for a dirty quarter.
        return [this](QPainter *p, const QRect &, MovieDrawAspect) { frame.Draw(p, TRect(0, 0, 640, 480)); };
    }
};

void compose(benchmark::State &state, bool transparent, const QRect *dirty)
{
    Scene scene(transparent);
    // Declared after the Scene, so the painter is destroyed before the image it paints on.
    QPainter onPage(&scene.page);
    onPage.translate(200, 150);
    const auto draw = scene.draw();
    for (auto _ : state) {
        scene.composer.Compose(dirty, draw);
        scene.composer.Output(&onPage, transparent);
        benchmark::DoNotOptimize(scene.page.constBits());
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_ComposeTransparentFrameOverPage(benchmark::State &state)
{
    compose(state, true, nullptr);
}

void BM_ComposeOpaqueFrameOverPage(benchmark::State &state)
{
    compose(state, false, nullptr);
}

void BM_ComposeDirtyQuarterOverPage(benchmark::State &state)
{
    // Half the width and half the height, centred: (640 - 320) / 2 = 160 and (480 - 240) / 2 =
    // 120.
    const QRect quarter(160, 120, 320, 240);
    compose(state, true, &quarter);
}

} // namespace

BENCHMARK(BM_ComposeTransparentFrameOverPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeOpaqueFrameOverPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeDirtyQuarterOverPage)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return quorelle::bench::runOffscreenBenchmarks<QGuiApplication>(argc, argv);
}
