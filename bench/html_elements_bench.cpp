// The drawings of the HTML package: text fields rendered to pictures and shapes drawn.
// Aims: 100 text fields of 400 x 300 with 2 KB of rich text each under 3 s; 100 shapes
// under 300 ms.
#include "bench_support.h"
#include "editor/packaging/html_drawings.h"

#include <QApplication>
#include <benchmark/benchmark.h>

using namespace quorelle;
using namespace quorelle::editor;

namespace {

/// About 2 KB of rich text: paragraphs in two sizes, colours and styles.
QByteArray htmlElementsBenchText()
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}"
                     "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\\f0\\fs24 ";
    int i = 0;
    while (rtf.size() < 2048) {
        rtf += (i % 2 ? "\\cf1\\b " : "\\cf2\\i\\f1\\fs32 ");
        rtf += "En linje med tekst til feltet, nummer " + QByteArray::number(i++) + ".\\b0\\i0\\f0\\fs24\\par ";
    }
    return rtf + "}";
}

void BM_RenderHundredTextFields(benchmark::State &state)
{
    const QByteArray text = htmlElementsBenchText();
    WebTextFieldLook look;
    look.width = 400;
    look.height = 300;
    look.boxColour = 0x00FFFF;
    for (auto _ : state)
        for (int i = 0; i < 100; ++i)
            benchmark::DoNotOptimize(RenderWebTextField(text, look, 96));
}
BENCHMARK(BM_RenderHundredTextFields)->Unit(benchmark::kMillisecond);

void BM_DrawHundredShapes(benchmark::State &state)
{
    for (auto _ : state)
        for (int i = 0; i < 100; ++i) {
            WebShapeLook look;
            look.width = 200;
            look.height = 150;
            look.shape = 1 + i % 9;
            look.outlineWidth = 3;
            benchmark::DoNotOptimize(DrawWebShape(look));
        }
}
BENCHMARK(BM_DrawHundredShapes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::runOffscreenBenchmarks<QApplication>(argc, argv);
}
