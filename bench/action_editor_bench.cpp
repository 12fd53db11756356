// The action editor's refresh, which runs on every click in edit mode: a button of 200 keys
// on a page of 300 objects.
#include "editor/events/action_editor.h"
#include "editor/events/status_form.h"
#include "editor/fake_main_window.h"
#include "page_bench_main.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

QString pageOfThreeHundredObjects()
{
    QString ini = QStringLiteral("[Side1]\nTimelineStr=Intro Outro\nSideVisVisObjekt=B1S1\n");
    // One arg call fills both places of %2, so object 10 becomes section B10S1 with left=20 and
    // top=20.
    for (int i = 0; i < 300; ++i)
        ini += QStringLiteral("[B%1S1]\nleft=%2\ntop=%2\nVisObjekt=1\nShowEffect=3\n").arg(i).arg(i * 2);
    ini += QStringLiteral("[K1S1]\nMusKlikVis=B1S1 B2S1 B3S1\nSkiftTil=999998\nStartTimelineMusKlik=Intro\n"
                          "AfslutMusUd=1\nDDTargets=B4S1 B5S1\n");
    // No new section is opened, so these keys still belong to K1S1: 195 here and the 5 above make
    // the 200 keys of the button.
    for (int i = 0; i < 195; ++i)
        ini += QStringLiteral("Extra%1=%1\n").arg(i);
    return ini;
}

void BM_UpdateActionEditor(benchmark::State &state)
{
    quorelle::test::FakeMainWindow main(pageOfThreeHundredObjects());
    // The objects carry the names of the ini sections, B0S1 to B299S1, so that each one has its
    // settings on the page.
    for (int i = 0; i < 300; ++i)
        main.addObject(QStringLiteral("B%1S1").arg(i));
    QWidget *button = main.addObject(QStringLiteral("K1S1"));
    main.SelectObject().Ctrl = button;
    // Called once ahead of the loop, so that the cost of the first call stays out of the timing.
    quorelle::editor::fmStatus();
    for (auto _ : state)
        quorelle::editor::UpdateActionEditor(QStringLiteral("K1S1"));
}
BENCHMARK(BM_UpdateActionEditor)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return quorelle::bench::runPageBenchmarks(argc, argv);
}
