// Fifty speech bubbles of a page drawn as the Viewer draws them when the page is built: each
// text of two to four lines wrapped in its box, measured, drawn with tail and outline and
// made transparent. The goal is under 50 ms for all fifty.
#include "bench_support.h"

#include "core/pictures/text_label.h"
#include "core/text/font_substitution.h"

#include <QGuiApplication>
#include <QImage>
#include <QStringList>
#include <benchmark/benchmark.h>

namespace {

using namespace quorelle::core;

const QStringList kTexts = {
    QStringLiteral("Hej med dig!"),
    QStringLiteral("Kan du finde den røde bold i haven?"),
    QStringLiteral("Klik på det dyr,\nder siger muh."),
    QStringLiteral("Godt klaret! Nu skal vi videre til den næste side, hvor der venter en ny opgave."),
    QStringLiteral("Prøv igen"),
};

void BM_DrawFiftyBubbles(benchmark::State &state)
{
    TextLabelPaint paint;
    paint.font = fontFromStored(QStringLiteral("ariel"), 20, 0);
    paint.background = QColor(255, 255, 200);
    paint.looks.box = state.range(0) == 1;
    paint.looks.bubble = !paint.looks.box;
    for (auto _ : state) {
        for (int i = 0; i < 50; ++i) {
            paint.bubbleLeft = i % 2 == 0;
            const TextLabelLines lines = layOutTextLabel(kTexts.at(i % kTexts.size()), paint.font, 284);
            const TextLabelFrame frame = textLabelFrame(lines, 20, true);
            const QImage picture = transparentTextLabel(drawTextLabel(lines, frame, paint));
            benchmark::DoNotOptimize(picture.constBits());
        }
    }
}
BENCHMARK(BM_DrawFiftyBubbles)->Arg(0)->Arg(1)->ArgNames({"box"})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return quorelle::bench::runOffscreenBenchmarks<QGuiApplication>(argc, argv);
}
