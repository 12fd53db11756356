// Dwell selection as the gaze engine runs it: a million samples against 200 regions (aim:
// under 200 ms), and the replacement of a window's 500 regions (aim: under 0.1 ms). The
// Viewer's registration of a page of 300 reacting objects as the engine's regions (aim:
// under 2 ms).
#include "page_bench_main.h"

#include "core/access/gaze/dwell_tracker.h"
#include "core/access/gaze/gaze_engine.h"
#include "support/test_project.h"
#include "viewer/access/viewer_gaze.h"
#include "viewer/access/viewer_gaze_targets.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/page_list_form.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/pages/page_display.h"
#include "viewer/pages/window_layout.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace quorelle::core::gaze;

// Lays the regions out row by row, 20 to a row, numbered from 1000. Cells are 60 apart but a
// region is only 50 wide and high, which leaves gaps of 10 that belong to no region. For i = 21
// the region is 60, 60, 110, 110.
TActivatableRegions grid(int count)
{
    TActivatableRegions regions;
    for (int i = 0; i < count; ++i) {
        const qint32 left = (i % 20) * 60;
        const qint32 top = (i / 20) * 60;
        regions.push_back({1000 + i, {left, top, left + 50, top + 50}});
    }
    return regions;
}

void DwellTrackerMillionSamples(benchmark::State &state)
{
    const TActivatableRegions regions = grid(200);
    for (auto _ : state) {
        // Each pass needs a new tracker: the sample times start again at 0, and would run
        // backwards in one kept from the pass before.
        DwellTracker tracker(1000);
        int activations = 0;
        for (qint64 i = 0; i < 1000000; ++i) {
            // The look wanders over the grid and the gaps between its cells.
            const double x = double((i / 40) % 1250);
            // x moves one step every 40 samples and y one every 2000, so the look crosses a
            // 50-wide region in 2000 samples, 20000 on the sample clock. Over the million samples
            // y gets no further than 499.
            const double y = double((i / 2000) % 620);
            activations += tracker.feed({i * 10, x, y, true}, regions).activated;
        }
        // Using the sum keeps the compiler from dropping the loop as work without a result.
        benchmark::DoNotOptimize(activations);
    }
}
BENCHMARK(DwellTrackerMillionSamples)->Unit(benchmark::kMillisecond);

void SetActivatableRegions500(benchmark::State &state)
{
    // The engine is kept across passes, so from the second pass on each call replaces 500 regions
    // instead of filling an empty engine.
    GazeEngine engine;
    const TActivatableRegions regions = grid(500);
    for (auto _ : state)
        engine.setRegions(regions);
}
BENCHMARK(SetActivatableRegions500)->Unit(benchmark::kMicrosecond);

/// A page of 300 buttons on a 1024 x 768 window, each turning to page 2, shown by the page
/// display with gaze control started.
struct ThreeHundredObjectPage
{
    ThreeHundredObjectPage()
    {
        using namespace quorelle::viewer;
        QString ini = QStringLiteral("[Side1]\nObjstr=");
        QString objects;
        for (int i = 0; i < 300; ++i) {
            const QString name = QStringLiteral("K%1S1").arg(i + 1);
            ini += name + QLatin1Char(' ');
            // Steps of 50 keep every button inside the window: the last, i = 299, has left 950 and
            // top 700 and ends at 990, 730.
            objects += QStringLiteral("[%1]\nCaption=%2\nleft=%3\ntop=%4\nwidth=40\nheight=30\nSkiftTil=2\n")
                           .arg(name)
                           .arg(i)
                           .arg((i % 20) * 50)
                           .arg((i / 20) * 50);
        }
        project = std::make_unique<quorelle::test::TestProject>(ini + QStringLiteral("\n") + objects
                                                                + QStringLiteral("[Side2]\nObjstr=\n"));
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
        // Cleared after InstallViewerPageEngine, so that any hooks it puts in place are gone
        // before Sideskift runs.
        pageBehaviours().PrepareTransition = nullptr;
        pageBehaviours().RunTransition = nullptr;
        StartViewerGazeControl(form);
        form.show();
        viewer.CurrentPage = 1;
        Sideskift();
    }
    // The body runs before the members are destroyed, so the form and the page list still exist
    // while gaze control and the page are let go. The shared window pointers are then cleared, as
    // they would otherwise point at destroyed members.
    ~ThreeHundredObjectPage()
    {
        using namespace quorelle::viewer;
        ReleaseViewerGazeControl();
        ClearViewerPage();
        viewerWindows().Mainform = nullptr;
        viewerWindows().fmSideliste = nullptr;
    }

    // Declared first and so destroyed last: the project outlives both windows.
    std::unique_ptr<quorelle::test::TestProject> project;
    quorelle::viewer::TMainform form;
    quorelle::viewer::TfmSideliste pageList;
};

void SetMainformTobii20Controls300(benchmark::State &state)
{
    ThreeHundredObjectPage page;
    for (auto _ : state)
        quorelle::viewer::viewerEyeTrackerTargets().SetMainformTobii20Controls();
    // Shows how many regions the last pass left, so a run that registered too few can be told from
    // a fast one.
    state.counters["regions"] = double(quorelle::viewer::viewerGaze().ActivatableRegions.size());
}
BENCHMARK(SetMainformTobii20Controls300)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return quorelle::bench::runPageBenchmarks(argc, argv);
}
