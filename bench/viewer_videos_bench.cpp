// Leaving a page on which four videos play: their players closed and the page cleared, from
// the first call to the page empty. The films are short motion-JPEG AVIs that the media back
// end opens without any codec package.
#include "page_bench_main.h"

#include "controls/objects/windows_media_player2.h"
#include "support/test_project.h"
#include "support/tiny_video.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_list_form.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/media/viewer_videos.h"
#include "viewer/objects/viewer_objects.h"
#include "viewer/pages/page_display.h"
#include "viewer/pages/page_loader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

using namespace quorelle::viewer;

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

bool allPlaying()
{
    int playing = 0;
    for (const TMyObject &node : viewerObjects()) {
        if (auto *video = qobject_cast<quorelle::controls::TWindowsMediaPlayer2 *>(node.AObject.data()))
            playing += video->playState() == quorelle::controls::wmppsPlaying;
    }
    return playing == 4;
}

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
        while (!allPlaying() && started.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (!allPlaying())
            state.SkipWithError("the four videos did not all play");
        state.ResumeTiming();
        CloseAllVideoObjects();
        ClearViewerPage();
    }
    viewerWindows().Mainform = nullptr;
    viewerWindows().fmSideliste = nullptr;
}
BENCHMARK(BM_LeavePageWithFourPlayingVideos)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    return quorelle::bench::runPageBenchmarks(argc, argv);
}
