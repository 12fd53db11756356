// The choice board: a 6 x 8 board built from one button (47 copies pasted, 48 objects laid
// out and stored) on a page of 1024 x 700, and the layout arithmetic alone for 10,000 cells.
#include "page_bench_main.h"

#include "core/access/choice_board.h"
#include "core/base/scripted_dialog_service.h"
#include "core/project/ini_document.h"
#include "editor/access/talk_form.h"
#include "editor/fake_main_window.h"
#include "editor/objects/object_factory.h"

#include <QSpinBox>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using quorelle::test::FakeMainWindow;

// Times BuildChoiceBoard alone. Each round needs a new page with a single button, because the
// build leaves 48 objects behind, so the page and the window are made and removed while the clock
// is paused.
void BM_BuildSixByEightBoardFromOneButton(benchmark::State &state)
{
    using namespace quorelle;
    core::ScopedScriptedDialogs quiet;
    for (auto _ : state) {
        state.PauseTiming();
        auto main = std::make_unique<FakeMainWindow>(QStringLiteral("[Siden]\nMaxSidetal=1\n[Side1]\n"));
        main->setCurrentPage(1);
        main->setEditMode(true);
        main->Form()->resize(1024, 700);
        QWidget *button = editor::CreateButtonObject(60, 60, true);
        // The one selected object is the button the board is built from.
        main->setMeSelectList({button->objectName()});
        auto *window = editor::fmTalk();
        window->seRows->setValue(6);
        window->seCols->setValue(8);
        window->seMargen->setValue(10);
        state.ResumeTiming();
        window->BuildChoiceBoard();
        state.PauseTiming();
        // The button itself and its 47 copies make 6 * 8 = 48; any other count fails the run
        // rather than give a time for a different job.
        if (main->meObject().size() != 48)
            state.SkipWithError("the board is not 6 x 8");
        // The window goes first, while the main window it was opened for still exists.
        delete window;
        main.reset();
        state.ResumeTiming();
    }
}
// The number of rounds is fixed because only timed work counts towards the library's minimum time;
// the paused set-up could otherwise be repeated for long.
BENCHMARK(BM_BuildSixByEightBoardFromOneButton)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_LayOutTenThousandCells(benchmark::State &state)
{
    using namespace quorelle::core;
    // 100 by 100 cells, which matches the 10,000 sizes made below and the count passed to
    // ChoiceBoardPlaces.
    const ChoiceBoardShape shape{100, 100, 5};
    QList<QSize> sizes;
    for (int i = 0; i < 10'000; ++i)
        sizes << QSize(20 + i % 7, 20 + i % 5);
    for (auto _ : state) {
        const QSize area(4000, 4000);
        const int side = ChoiceBoardTemplateSide(shape, 4000, area);
        const QSize cell = ChoiceBoardCellSize(sizes);
        const QPoint first = ChoiceBoardFirstCell(shape, area, cell);
        const QList<ChoiceBoardPlace> places = ChoiceBoardPlaces(10'000, shape, first, cell);
        // Results that nobody reads could be optimised away with the work behind them. The first
        // cell and the cell size need no such line, since the places are computed from them.
        benchmark::DoNotOptimize(side);
        benchmark::DoNotOptimize(places.constData());
    }
}
BENCHMARK(BM_LayOutTenThousandCells)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return quorelle::bench::runPageBenchmarks(argc, argv);
}
