// Leaving a page on which four videos play: their players closed and the page cleared, from
// the first call to the page empty. And 500 page changes between two pages with a video each,
// through the Viewer's own page change, with a busy thread per core as on a loaded classroom
// computer: how soon each page's video shows its first frame after the page is built (median and
// 90th percentile; and from the page-change call), and the resident memory after 20 changes and its
// highest after them. The
// films are short motion-JPEG AVIs that the player layer opens without any codec package.
#include "page_bench_main.h"
#include "thread_stalls.h"

#include "controls/objects/windows_media_player2.h"
#include "platform/thread_heaps.h"
#include "support/busy_cores.h"
#include "support/test_project.h"
#include "support/tiny_video.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/page_engine.h"
#include "viewer/base/page_list_form.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/media/viewer_videos.h"
#include "viewer/objects/viewer_objects.h"
#include "viewer/pages/page_display.h"
#include "viewer/pages/page_loader.h"
#include "viewer/pages/window_layout.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

using namespace quorelle::viewer;

// One page with four videos side by side. The object names must match the film files V0S1.avi to
// V3S1.avi written by the benchmark.
const char *const kProject = R"([Side1]
Objstr=V0S1 V1S1 V2S1 V3S1
[V0S1]
left=0
[V1S1]
left=200
[V2S1]
left=400
[V3S1]
left=600
)";

// True when exactly four video objects report the playing state. Objects of other kinds fail the
// cast and are not counted, and each comparison adds 0 or 1.
bool allPlaying()
{
    int playing = 0;
    for (const TMyObject &node : viewerObjects()) {
        if (auto *video = qobject_cast<quorelle::controls::TWindowsMediaPlayer2 *>(node.AObject.data()))
            playing += video->playState() == quorelle::controls::wmppsPlaying;
    }
    return playing == 4;
}

// Times only the closing of the players and the clearing of the page. Loading the page and waiting
// for playback run with the timer paused, and each round loads the page afresh because the round
// before emptied it.
void BM_LeavePageWithFourPlayingVideos(benchmark::State &state)
{
    quorelle::test::TestProject project(QString::fromLatin1(kProject));
    for (int i = 0; i < 4; ++i)
        project.writeDataFile(QStringLiteral("billeder/V%1S1.avi").arg(i), quorelle::test::MjpegAviBytes(160, 120, 600));
    ViewerState &viewer = viewerState();
    viewer.ProjectFolder = project.folder();
    viewer.ProjectName = project.name();
    viewer.ProjectExt = QStringLiteral(".qtb");
    viewer.ProjectIni = quorelle::core::IniDocument(project.projectFile());
    TMainform form;
    form.resize(1024, 768);
    TfmSideliste pageList;
    viewerWindows().Mainform = &form;
    viewerWindows().fmSideliste = &pageList;
    for (auto _ : state) {
        state.PauseTiming();
        viewer.CurrentPage = 1;
        LoadViewerPageObjects();
        QElapsedTimer started;
        started.start();
        // The players need the event loop to get going, so it is run in slices of at most 10 ms
        // until all four play or 10 seconds have gone.
        while (!allPlaying() && started.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (!allPlaying())
            state.SkipWithError("the four videos did not all play");
        state.ResumeTiming();
        // The timed part: the players are closed first, while their objects are still on the page,
        // and only then is the page cleared.
        CloseAllVideoObjects();
        ClearViewerPage();
    }
    // The registered windows are locals of this function, so the pointers must not outlive them.
    viewerWindows().Mainform = nullptr;
    viewerWindows().fmSideliste = nullptr;
}
BENCHMARK(BM_LeavePageWithFourPlayingVideos)->Unit(benchmark::kMillisecond)->Iterations(10);

// Two pages with one video each, of the same size but at different places. The object names carry
// the page number, which is how the benchmark finds the video of the page just shown.
const char *const kTwoVideoPages = R"([Side1]
Objstr=V1S1
[V1S1]
left=40
top=40
width=320
height=240
[Side2]
Objstr=V1S2
[V1S2]
left=80
top=60
width=320
height=240
)";

/// Runs the event loop for `ms`, as a learner looks at the page.
void lookFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

double percentile(std::vector<qint64> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, size_t(share * double(values.size())));
    return double(values[at]);
}

// Each iteration is one page change: turn the page, wait for the video's first frame, look at it
// for a while, then read the resident memory. The results are the counters set after the loop.
void BM_PageVideoChangesUnderLoad(benchmark::State &state)
{
    quorelle::test::TestProject project(QString::fromLatin1(kTwoVideoPages));
    for (int page : {1, 2})
        project.writeDataFile(QStringLiteral("billeder/V1S%1.avi").arg(page), quorelle::test::MjpegAviBytes(320, 240, 30));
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
    // With both transition hooks empty, a transition's own waits stay out of the build and
    // first-frame figures.
    pageBehaviours().PrepareTransition = nullptr;
    pageBehaviours().RunTransition = nullptr;
    pageList.LoadPageList();

    // Both objects live until the function ends, so the load and the stall watch cover every page
    // change.
    quorelle::test::BusyCores busy;
    ThreadStalls stalls;
    std::vector<qint64> afterPage, fromCall, buildMs;
    int changes = 0, missed = 0;
    double afterTwenty = 0, highest = 0, lastTwoHundredHighest = 0;
    const int total = int(state.max_iterations);
    for (auto _ : state) {
        // Changes 0, 2, 4 show page 1 and changes 1, 3, 5 show page 2, so each iteration really
        // leaves one video for another.
        const int page = 1 + changes % 2;
        QElapsedTimer t;
        t.start();
        viewer.CurrentPage = page;
        Sideskift();
        // The time until the page-change call returns, which is the building of the page without
        // the wait for a frame.
        const qint64 built = t.elapsed();
        buildMs.push_back(built);
        TMyObject *node = FindViewerObject(QStringLiteral("V1S%1").arg(page));
        auto *video = node ? qobject_cast<quorelle::controls::TWindowsMediaPlayer2 *>(node->AObject.data()) : nullptr;
        QElapsedTimer shown;
        shown.start();
        // Polls in slices of at most 1 ms, so a first frame is noticed soon after it arrives. It
        // gives up after 5 seconds, and does not wait at all when the page has no video object.
        while (video && video->currentFrame().isNull() && shown.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        // A page without a frame is only counted as missed. Its waiting time stays out of the
        // percentiles, so they must be read together with no_first_frame.
        if (!video || video->currentFrame().isNull())
            ++missed;
        else {
            // The first figure starts when the page is built, the second at the page-change call,
            // so the second also holds the building time.
            afterPage.push_back(shown.elapsed());
            fromCall.push_back(t.elapsed());
        }
        // The learner looks at the playing video a while before the next page.
        lookFor(150);
        ++changes;
        const double rss = quorelle::bench::residentMb();
        if (changes == 20)
            afterTwenty = rss;
        // The first 20 changes are left out of the peak, as they set the level that growth is
        // measured from.
        if (changes > 20)
            highest = qMax(highest, rss);
        // With 500 changes this covers numbers 301 to 500. Growth that shows in the overall peak
        // but not here came early and was given back.
        if (changes > total - 200)
            lastTwoHundredHighest = qMax(lastTwoHundredHighest, rss);
    }
    state.counters["first_frame_median_ms"] = percentile(afterPage, 0.5);
    state.counters["first_frame_p90_ms"] = percentile(afterPage, 0.9);
    state.counters["first_frame_longest_ms"] = percentile(afterPage, 1.0);
    state.counters["from_page_call_median_ms"] = percentile(fromCall, 0.5);
    state.counters["from_page_call_p90_ms"] = percentile(fromCall, 0.9);
    state.counters["page_build_median_ms"] = percentile(buildMs, 0.5);
    state.counters["no_first_frame"] = missed;
    state.counters["rss_after_20_mb"] = afterTwenty;
    // In a run of 20 changes or fewer the peak is still 0, and the growth is then given as 0
    // rather than as a large negative number.
    state.counters["rss_growth_mb"] = highest > 0 ? highest - afterTwenty : 0;
    state.counters["rss_growth_last_200_mb"] = lastTwoHundredHighest > 0 ? lastTwoHundredHighest - afterTwenty : 0;
    state.counters["longest_stall_ms"] = double(stalls.longestMs());
    state.counters["busy_threads"] = double(busy.count());
    CloseAllVideoObjects();
    ClearViewerPage();
    viewerWindows().Mainform = nullptr;
    viewerWindows().fmSideliste = nullptr;
}
// The timer is not paused in the loop, so the time per iteration also holds the 150 ms look. The
// counters carry the figures for the page and its video.
BENCHMARK(BM_PageVideoChangesUnderLoad)->Unit(benchmark::kMillisecond)->Iterations(500)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // As the Viewer runs its players.
    quorelle::platform::keepThreadHeapsFew();
    // The heap setting is made before the benchmarks run, so that their memory figures are taken
    // under it.
    return quorelle::bench::runPageBenchmarks(argc, argv);
}
