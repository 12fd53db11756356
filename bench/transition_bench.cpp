// One frame of each transition effect kind at full HD, halfway through, drawing into a
// reused frame as an animation does. The goal is under 8 ms per frame.

#include "bench_support.h"

#include "core/play/transitions/transition_effects.h"

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

using namespace quorelle::core;

namespace {

QImage picture(QColor from, QColor to)
{
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 1920, 1080);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    painter.fillRect(image.rect(), gradient);
    return image;
}

void BM_TransitionFrame(benchmark::State &state)
{
    const int number = int(state.range(0));
    static const QImage oldPicture = picture(Qt::red, Qt::yellow);
    static const QImage newPicture = picture(Qt::blue, Qt::green);
    QImage out;
    composeTransitionFrame(number, oldPicture, newPicture, 0.5, out); // patterns and masks made once
    double progress = 0.3;
    for (auto _ : state) {
        composeTransitionFrame(number, oldPicture, newPicture, progress, out);
        benchmark::DoNotOptimize(out.constBits());
        progress = progress > 0.6 ? 0.3 : progress + 0.01;
    }
    state.SetLabel(transitionEffectName(number).toStdString());
}

// One effect of each kind: blend, blocks (puzzle, random), circle, curve, diagonal, drip,
// fuse, interlaced, wipe, radial, roll, slide, waterfall, soft wipe, rectangle, masks.
BENCHMARK(BM_TransitionFrame)
    ->Arg(1)->Arg(3)->Arg(4)->Arg(7)->Arg(9)->Arg(13)->Arg(15)->Arg(17)->Arg(22)->Arg(26)
    ->Arg(27)->Arg(29)->Arg(34)->Arg(37)->Arg(39)->Arg(40)->Arg(42)->Arg(44)->Arg(45)->Arg(46)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return quorelle::bench::runOffscreenBenchmarks<QGuiApplication>(argc, argv);
}
