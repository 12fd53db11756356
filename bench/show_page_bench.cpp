// Showing a page of 100 objects in edit mode (no transition), from the call to the page
// built: 25 pictures, five of them 4000 x 3000 photos, 25 text fields, 25 buttons and 25
// shapes. The project's files are already in the disk cache.
#include "hundred_object_page.h"
#include "page_bench_main.h"

#include "editor/events/pages/page_transitions.h"
#include "editor/events/pages/show_page.h"
#include "editor/fake_main_window.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

namespace {

// state.range(0): how many of the pictures are 4000 x 3000 photos.
void BM_ShowPageOfHundredObjects(benchmark::State &state)
{
    quorelle::test::FakeMainWindow main(pageOfHundredObjects());
    const QImage picture = patternPicture(1024, 768);
    const QImage photo = patternPicture(4000, 3000);
    for (int i = 0; i < 25; ++i) {
        main.project().writeDataFile(QStringLiteral("tekster/T%1S1.txt").arg(i),
                                     "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Et stykke tekst i feltet\\par}");
        (i < state.range(0) ? photo : picture).save(main.project().dataFolder() + QStringLiteral("billeder/B%1S1.jpg").arg(i), "JPG", 85);
    }
    main.setCurrentPage(1);
    for (auto _ : state) {
        quorelle::editor::setSkipNextTransition(true);
        quorelle::editor::ShowPage();
        benchmark::DoNotOptimize(main.meObject());
    }
}
// Five photos is the page asked for; none shows what the page display adds to the loader.
BENCHMARK(BM_ShowPageOfHundredObjects)->Arg(5)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return quorelle::bench::runPageBenchmarks(argc, argv);
}
