// The memory grid: a 6 x 8 game built from one button (47 copies pasted, 48 cards valued,
// laid out, labelled and stored) on a page of 1024 x 700, on the stand-in main window and on
// the real one as the author builds it with "Udfør" and nothing selected. The goal on the
// real main window is under 0.5 s.
#include "page_bench_main.h"

#include "core/project/ini_document.h"
#include "core/base/scripted_dialog_service.h"
#include "editor/access/memory_form.h"
#include "editor/fake_main_window.h"
#include "editor/mainwindow/main_form.h"
#include "editor/objects/object_factory.h"
#include "editor/project/open_project.h"
#include "editor/project/project_neighbours.h"
#include "editor/project/start_form.h"
#include "support/test_project.h"

#include <QSpinBox>
#include <QTemporaryDir>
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
        test::TestProject project(QStringLiteral("[Siden]\nMaxSidetal=1\n[Side1]\nObjstr=\n"));
        project.writeDataFile(QStringLiteral("tekster/sn.qtt"), "Side1\r\nSlut\r\n");
        project.writeDataFile(QStringLiteral("tekster/st.qtt"), "1\r\n1000000\r\n");
        QTemporaryDir programData;
        editor::MainFormOptions options;
        options.programDataFolder = programData.path() + QLatin1Char('/');
        options.shutdownPauseMs = 0;
        options.parameters = {project.projectFile()};
        auto form = std::make_unique<editor::TMainForm>(options);
        form->show();
        editor::ContinueStartup();
        form->setEditMode(true);
        form->resize(1024, 700);
        editor::projectNeighbours().ShowPage(1);
        auto *window = editor::fmMemory();
        window->seRows->setValue(6);
        window->seCols->setValue(8);
        window->seSpace->setValue(10);
        state.ResumeTiming();
        window->btnAdjustClick();
        state.PauseTiming();
        if (form->meObject().size() != 48)
            state.SkipWithError("the grid is not 48 cards");
        delete window;
        form.reset();
        editor::FreeStartForm();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildSixByEightMemoryGridOnTheMainWindow)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return quorelle::bench::runPageBenchmarks(argc, argv);
}
