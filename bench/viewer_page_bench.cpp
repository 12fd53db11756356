// Showing a page of 100 objects, five of them 4000 x 3000 photos, from the page-change call
// to the page built: 25 pictures (5 photos, 20 of 400 x 300), 25 text fields, 25 buttons
// and 25 shapes, in a project whose files are already in the disk cache. Three turns: to a
// page never seen (no picture kept), back to a page seen before, and on to the next page of
// the list after its pictures were prepared while the current one was shown. Before each
// timed turn the page shown is looked at for 300 ms with the event loop running, as a learner
// does (the next page's pictures and spare text fields are made then). A soak of
// 2,000 turns reports the resident memory after the first 100 turns and at the end.
#include "hundred_object_page.h"
#include "page_bench_main.h"

#include "core/pictures/picture_cache.h"
#include "support/test_environment.h"
#include "support/test_project.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/page_list_form.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/objects/viewer_pictures.h"
#include "viewer/pages/page_display.h"
#include "viewer/pages/page_loader.h"
#include "viewer/pages/window_layout.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace quorelle::viewer;
using quorelle::bench::residentMb;

/// Two pages of 100 objects each (the second a copy of the first under its own names), in
/// a page list, on a 1024 x 768 window.
struct TwoPages
{
    TwoPages()
    {
        QString ini = pageOfHundredObjects();
        QString second = ini;
        second.replace(QStringLiteral("S1"), QStringLiteral("S2")).replace(QStringLiteral("[Side1]"), QStringLiteral("[Side2]"));
        project = std::make_unique<quorelle::test::TestProject>(ini + QLatin1Char('\n') + second);
        project->writeDataFile(QStringLiteral("tekster/sn.qtt"), "Et\r\nTo\r\n");
        project->writeDataFile(QStringLiteral("tekster/st.qtt"), "1\r\n2\r\n");
        const QImage photo = patternPicture(4000, 3000);
        const QImage small = patternPicture(400, 300);
        for (int page : {1, 2}) {
            for (int i = 0; i < 25; ++i) {
                project->writeDataFile(QStringLiteral("tekster/T%1S%2.txt").arg(i).arg(page),
                                       "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Et stykke tekst i feltet\\par}");
                (i % 5 == 0 ? photo : small)
                    .save(project->dataFolder() + QStringLiteral("billeder/B%1S%2.jpg").arg(i).arg(page), "JPG", 85);
            }
        }
        ViewerState &viewer = viewerState();
        viewer.ProjectFolder = project->folder();
        viewer.ProjectName = project->name();
        viewer.ProjectExt = QStringLiteral(".qtb");
        viewer.ProjectIni = quorelle::core::IniDocument(project->projectFile());
        PageDisplayTiming() = {0, 0, 0};
        form.resize(1024, 768);
        viewerWindows().Mainform = &form;
        viewerWindows().fmSideliste = &pageList;
        InstallViewerPageEngine();
        // The transition's own waits (60 ms even for the plain switch) are the page design's
        // time, not the page's building.
        pageBehaviours().PrepareTransition = nullptr;
        pageBehaviours().RunTransition = nullptr;
        pageList.LoadPageList();
        ViewerPictureCache().clear();
    }
    ~TwoPages()
    {
        WaitForPreparedPictures(true);
        ClearViewerPage();
        viewerWindows().Mainform = nullptr;
        viewerWindows().fmSideliste = nullptr;
    }
    static void turnTo(int page)
    {
        viewerState().CurrentPage = page;
        Sideskift();
    }
    /// The learner looks at the page shown: the event loop runs while the next page's
    /// pictures and the spare controls are made.
    static void lookAtThePage()
    {
        WaitForPreparedPictures();
        QEventLoop loop;
        QTimer::singleShot(300, &loop, &QEventLoop::quit);
        loop.exec();
    }

    std::unique_ptr<quorelle::test::TestProject> project;
    TMainform form;
    TfmSideliste pageList;
};

void BM_FirstVisitOfAPage(benchmark::State &state)
{
    TwoPages pages;
    for (auto _ : state) {
        state.PauseTiming();
        WaitForPreparedPictures(true);
        ViewerPictureCache().clear();
        TwoPages::lookAtThePage();
        WaitForPreparedPictures(true);
        ViewerPictureCache().clear();
        state.ResumeTiming();
        TwoPages::turnTo(2);
    }
}
BENCHMARK(BM_FirstVisitOfAPage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TurnBackToAPageSeenBefore(benchmark::State &state)
{
    TwoPages pages;
    TwoPages::turnTo(2);
    TwoPages::turnTo(1);
    for (auto _ : state) {
        TwoPages::turnTo(2);
        state.PauseTiming();
        TwoPages::turnTo(1);
        TwoPages::lookAtThePage();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TurnBackToAPageSeenBefore)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TurnToThePreparedNextPage(benchmark::State &state)
{
    TwoPages pages;
    for (auto _ : state) {
        state.PauseTiming();
        WaitForPreparedPictures(true);
        ViewerPictureCache().clear();
        TwoPages::turnTo(1);
        TwoPages::lookAtThePage(); // page 2's pictures are prepared meanwhile
        state.ResumeTiming();
        TwoPages::turnTo(2);
    }
}
BENCHMARK(BM_TurnToThePreparedNextPage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SoakOfTwoThousandTurns(benchmark::State &state)
{
    TwoPages pages;
    for (auto _ : state) {
        double after100 = 0;
        for (int turn = 1; turn <= 2000; ++turn) {
            TwoPages::turnTo(turn % 2 + 1);
            if (turn == 100) {
                WaitForPreparedPictures();
                after100 = residentMb();
            }
        }
        WaitForPreparedPictures();
        state.counters["rss_after_100_MB"] = after100;
        state.counters["rss_after_2000_MB"] = residentMb();
        state.counters["cache_MB"] = double(ViewerPictureCache().bytes()) / (1024.0 * 1024.0);
    }
}
BENCHMARK(BM_SoakOfTwoThousandTurns)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return quorelle::bench::runPageBenchmarks(argc, argv);
}
