// Building a page of 100 objects from a project whose files are already in the disk cache:
// 25 pictures of 1024 x 768, 25 text fields, 25 buttons and 25 shapes.
#include "hundred_object_page.h"
#include "page_bench_main.h"

#include "editor/fake_main_window.h"
#include "editor/objects/page_loader.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

namespace {

void BM_LoadPageOfHundredObjects(benchmark::State &state)
{
    quorelle::test::FakeMainWindow main(pageOfHundredObjects());
    const QImage picture = patternPicture(1024, 768);
    for (int i = 0; i < 25; ++i) {
        main.project().writeDataFile(QStringLiteral("tekster/T%1S1.txt").arg(i),
                                     "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Et stykke tekst i feltet\\par}");
        picture.save(main.project().dataFolder() + QStringLiteral("billeder/B%1S1.jpg").arg(i), "JPG", 85);
    }
    for (auto _ : state) {
        quorelle::editor::LoadPageObjects();
        state.PauseTiming();
        main.clearPage();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadPageOfHundredObjects)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return quorelle::bench::runPageBenchmarks(argc, argv);
}
