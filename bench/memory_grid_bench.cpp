// The memory grid: a 6 x 8 game built from one button (47 copies pasted, 48 cards valued,
// laid out, labelled and stored) on a page of 1024 x 700, on the stand-in main window and on
// the real one as the author builds it with "Udfør" and nothing selected. The goal on the
// real main window is under 0.5 s.
#include "page_bench_main.h"

#include "bench_main_window.h"
#include "core/base/scripted_dialog_service.h"
#include "core/project/ini_document.h"
#include "editor/access/memory_form.h"
#include "editor/fake_main_window.h"
#include "editor/objects/object_factory.h"

#include <QSpinBox>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using quorelle::test::FakeMainWindow;

void BM_BuildSixByEightMemoryGridFromOneButton(benchmark::State &state)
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
        main->setMeSelectList({button->objectName()});
        auto *window = editor::fmMemory();
        window->seRows->setValue(6);
        window->seCols->setValue(8);
        window->seSpace->setValue(10);
        state.ResumeTiming();
        window->btnAdjustClick();
        state.PauseTiming();
        if (main->meObject().size() != 48
            || main->ProjectIni().readInteger(main->meObject().last(), QStringLiteral("MemValue"), 0) != 24)
            state.SkipWithError("the grid is not 24 pairs");
        delete window;
        main.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildSixByEightMemoryGridFromOneButton)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_BuildSixByEightMemoryGridOnTheMainWindow(benchmark::State &state)
{
    using namespace quorelle;
    core::ScopedScriptedDialogs quiet;
    for (auto _ : state) {
        state.PauseTiming();
        auto main = std::make_unique<bench::BenchMainWindow>(QSize(1024, 700));
        main->showPageOne();
        auto *window = editor::fmMemory();
        window->seRows->setValue(6);
        window->seCols->setValue(8);
        window->seSpace->setValue(10);
        state.ResumeTiming();
        window->btnAdjustClick();
        state.PauseTiming();
        if (main->form->meObject().size() != 48)
            state.SkipWithError("the grid is not 48 cards");
        delete window;
        main.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildSixByEightMemoryGridOnTheMainWindow)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return quorelle::bench::runPageBenchmarks(argc, argv);
}
