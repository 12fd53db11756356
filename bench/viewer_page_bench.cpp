// Showing a page of 100 objects, five of them 4000 x 3000 photos, from the page-change call
// to the page built: 25 pictures (5 photos, 20 of 400 x 300), 25 text fields, 25 buttons
// and 25 shapes, in a project whose files are already in the disk cache.
#include "page_bench_main.h"
#include "hundred_object_page.h"

#include "support/test_environment.h"
#include "support/test_project.h"
#include "viewer/main_form.h"
#include "viewer/page_display.h"
#include "viewer/page_list_form.h"
#include "viewer/viewer_state.h"
#include "viewer/viewer_windows.h"
#include "viewer/window_layout.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

namespace {

using namespace quorelle::viewer;

void BM_ShowPageOfHundredObjects(benchmark::State &state)
{
    quorelle::test::TestProject project(pageOfHundredObjects());
    const QImage photo = patternPicture(4000, 3000);
    const QImage small = patternPicture(400, 300);
    for (int i = 0; i < 25; ++i) {
        project.writeDataFile(QStringLiteral("tekster/T%1S1.txt").arg(i),
                              "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Et stykke tekst i feltet\\par}");
        (i % 5 == 0 ? photo : small)
            .save(project.dataFolder() + QStringLiteral("billeder/B%1S1.jpg").arg(i), "JPG", 85);
    }
    ViewerState &viewer = viewerState();
    viewer.ProjectFolder = project.folder();
    viewer.ProjectName = project.name();
    viewer.ProjectExt = QStringLiteral(".qtb");
    viewer.ProjectIni = quorelle::core::IniDocument(project.projectFile());
    PageDisplayTiming() = {0, 0, 0};
    TMainform form;
    form.resize(1024, 768);
    TfmSideliste pageList;
    viewerWindows().Mainform = &form;
    viewerWindows().fmSideliste = &pageList;
    InstallViewerPageEngine();
    for (auto _ : state) {
        viewer.CurrentPage = 1;
        Sideskift();
        state.PauseTiming();
        ClearViewerPage();
        state.ResumeTiming();
    }
    viewerWindows().Mainform = nullptr;
    viewerWindows().fmSideliste = nullptr;
}
BENCHMARK(BM_ShowPageOfHundredObjects)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return quorelle::bench::runPageBenchmarks(argc, argv);
}
