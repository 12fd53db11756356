// One tick of the Viewer's object animation on a page of 300 animated buttons, every one of
// them due to step (pulse, circle and both shakes in turn), at a window scale other than 1.
#include "page_bench_main.h"

#include "support/test_project.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_list_form.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/interaction/viewer_animation.h"
#include "viewer/pages/page_display.h"
#include "viewer/pages/window_layout.h"

#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

using namespace quorelle::viewer;

// Builds the project text of one page, a grid of 20 columns 50 apart and rows 40 apart. The object
// list is one key of [Side1], so the sections are gathered apart and joined after it. Button 23
// gets left=150 (23 % 20 * 50), top=40 (23 / 20 * 40) and effect 4 (23 % 4 + 1).
QString pageOfAnimatedButtons(int count)
{
    QString ini = QStringLiteral("[Side1]\nObjstr=");
    QString sections;
    for (int i = 0; i < count; ++i) {
        ini += QStringLiteral(" K%1S1").arg(i);
        sections += QStringLiteral("[K%1S1]\nleft=%2\ntop=%3\nwidth=40\nheight=20\nCaption=%1\n"
                                   "OEEffect=%4\nOESpeed=100\nOEDuration=-1\n")
                        .arg(i)
                        .arg(i % 20 * 50)
                        .arg(i / 20 * 40)
                        .arg(i % 4 + 1);
    }
    return ini + QLatin1Char('\n') + sections;
}

void BM_AnimationTickOfThreeHundredObjects(benchmark::State &state)
{
    quorelle::test::TestProject project(pageOfAnimatedButtons(300));
    ViewerState &viewer = viewerState();
    viewer.ProjectFolder = project.folder();
    viewer.ProjectName = project.name();
    viewer.ProjectExt = QStringLiteral(".qtb");
    viewer.ProjectIni = quorelle::core::IniDocument(project.projectFile());
    viewer.ProjectScale = 1.25;
    PageDisplayTiming() = {0, 0, 0};
    TMainform form;
    form.resize(1280, 960);
    TfmSideliste pageList;
    viewerWindows().Mainform = &form;
    viewerWindows().fmSideliste = &pageList;
    InstallViewerPageEngine();
    form.show();
    viewer.CurrentPage = 1;
    Sideskift();
    // The figure counts only when the objects really step.
    QWidget *first = form.findChild<QWidget *>(QStringLiteral("K0S1"));
    // Taken before one untimed tick, so that a page that stands still is reported as an error
    // instead of giving a fast but empty figure.
    const QRect before = first ? first->geometry() : QRect();
    tiShowAniEffectTimer();
    if (!first || first->geometry() == before)
        state.SkipWithError("the objects do not step");
    for (auto _ : state)
        tiShowAniEffectTimer();
    // One tick steps 300 buttons, so the item rate counts button steps, not ticks.
    state.SetItemsProcessed(state.iterations() * 300);
    // The page is cleared while the form is still registered. The registered pointers lead to
    // locals of this function, so they are reset before form and pageList go out of scope.
    ClearViewerPage();
    viewerWindows().Mainform = nullptr;
    viewerWindows().fmSideliste = nullptr;
}
BENCHMARK(BM_AnimationTickOfThreeHundredObjects)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return quorelle::bench::runPageBenchmarks(argc, argv);
}
