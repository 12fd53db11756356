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

#include <utility>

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

// A megabyte of text in one label, laid out only as far as a picture reaches and drawn: words
// in a box, words without one, one line without a break, half a million short lines. Laid out
// whole, any of them takes seconds; the goal is well under a second each.
void BM_LayOutAMegabyte(benchmark::State &state)
{
    const QFont font = fontFromStored(QStringLiteral("ariel"), 20, 0);
    const QString words = QStringLiteral("ord ").repeated(256 * 1024);
    const std::pair<QString, int> cases[] = {
        {words, 284},
        {words, 1000000},
        {QString(1024 * 1024, QLatin1Char('m')), 0},
        {QStringLiteral("a\n").repeated(512 * 1024), 284},
    };
    const auto &[text, wrap] = cases[state.range(0)];
    for (auto _ : state) {
        const TextLabelLines lines = layOutTextLabel(text, font, wrap);
        const QImage picture = drawTextLabel(lines, textLabelFrame(lines, 20, true), TextLabelPaint{font});
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_LayOutAMegabyte)->DenseRange(0, 3)->ArgNames({"text"})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return quorelle::bench::runOffscreenBenchmarks<QGuiApplication>(argc, argv);
}
