// "Indsæt figur" on a page of 100 objects, the project written to disk as the command does:
// what the write road (the result told on failure, the spell kept) costs a command.
#include "core/base/scripted_dialog_service.h"
#include "core/project/ini_document.h"
#include "editor/fake_main_window.h"
#include "editor/tools/tools_window.h"
#include "hundred_object_page.h"
#include "page_bench_main.h"

#include <QDir>
#include <benchmark/benchmark.h>

namespace {

void BM_InsertShapeOnAHundredObjectPage(benchmark::State &state)
{
    using namespace quorelle;
    core::ScopedScriptedDialogs quiet;
    test::FakeMainWindow main(pageOfHundredObjects());
    main.setEditMode(true);
    main.Form()->resize(1024, 768);
    QDir().mkpath(main.DataFolder() + QStringLiteral("billeder/"));
    editor::TTools1 *tools = editor::Tools1();
    for (auto _ : state)
        tools->btnShapeClick();
    state.counters["objects"] = double(main.meObject().size());
    state.counters["file kB"] = double(main.ProjectIni().toBytes().size()) / 1e3;
    delete editor::existingTools1();
}
BENCHMARK(BM_InsertShapeOnAHundredObjectPage)->Iterations(200)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return quorelle::bench::runPageBenchmarks(argc, argv);
}
