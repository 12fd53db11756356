// The crossword builder: building the 11 x 11 grid of 60-pixel cells on a page of 1024 x 700,
// and programming a grid of 121 cells of which 60 hold a letter (60 targets, the palette,
// 61 empty cells deleted).
#include "page_bench_main.h"

#include "core/base/scripted_dialog_service.h"
#include "core/project/ini_document.h"
#include "editor/access/crossword_form.h"
#include "editor/fake_main_window.h"

#include <QSpinBox>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using quorelle::test::FakeMainWindow;

// An empty page 1 in edit mode at the size the benchmarks share. The caller owns it and makes a
// new one each round, since both benchmarks change the page.
std::unique_ptr<FakeMainWindow> crosswordBenchPage()
{
    auto main = std::make_unique<FakeMainWindow>(QStringLiteral("[Siden]\nMaxSidetal=1\n[Side1]\n"));
    main->setCurrentPage(1);
    main->setEditMode(true);
    main->Form()->resize(1024, 700);
    return main;
}

void BM_BuildCrosswordGrid(benchmark::State &state)
{
    quorelle::core::ScopedScriptedDialogs dialogs;
    for (auto _ : state) {
        state.PauseTiming();
        auto main = crosswordBenchPage();
        auto *window = quorelle::editor::fmCrossword();
        // The cell size in pixels; the grid is built from it by btnAdjustClick.
        window->SpinEdit1->setValue(60);
        state.ResumeTiming();
        window->btnAdjustClick();
        state.PauseTiming();
        // 11 x 11 cells of 60 pixels take 660 of the page's 700 in height, while a twelfth row
        // would need 720. A different count means that another grid was timed.
        if (main->meObject().size() != 121)
            state.SkipWithError("the grid is not 11 x 11");
        // Window before page, so that it is deleted while its main window is still there.
        delete window;
        main.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildCrosswordGrid)->Unit(benchmark::kMillisecond);

void BM_ProgramSixtyLetters(benchmark::State &state)
{
    quorelle::core::ScopedScriptedDialogs dialogs;
    for (auto _ : state) {
        state.PauseTiming();
        auto main = crosswordBenchPage();
        auto *window = quorelle::editor::fmCrossword();
        window->SpinEdit1->setValue(60);
        window->btnAdjustClick();
        // The names of the 121 cells, kept in a list of their own because the timed step deletes
        // cells from the page.
        const QStringList cells = main->meObject();
        for (int i = 0; i < 60; ++i)
            main->ProjectIni().writeString(cells.at(2 * i), QStringLiteral("Caption"),
                                           QString(QChar(u'a' + i % 26)) + QLatin1Char('~'));
        state.ResumeTiming();
        // Only the programming is timed; the grid it works on was built while the clock was
        // paused.
        window->btnSetClick();
        state.PauseTiming();
        // The page's MaxPoint must equal the number of letters. The default of 0 makes a missing
        // key fail as well.
        if (main->ProjectIni().readInteger(QStringLiteral("Side1"), QStringLiteral("MaxPoint"), 0) != 60)
            state.SkipWithError("not 60 letters");
        delete window;
        main.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ProgramSixtyLetters)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return quorelle::bench::runPageBenchmarks(argc, argv);
}
