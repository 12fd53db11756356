// The page design window refreshed from the project, as every page change does: a project
// of 500 pages, each with its own background and effect keys.
#include "editor/fake_main_window.h"
#include "editor/project/side_design.h"
#include "page_bench_main.h"

#include <benchmark/benchmark.h>

namespace {

using namespace quorelle;

QString fiveHundredPages()
{
    QString ini = QStringLiteral("[StandardSiden]\nForeColor=10638080\nOneColor=1\n[Siden]\nMaxSidetal=500\n");
    for (int n = 1; n <= 500; ++n)
        ini += QStringLiteral("[Side%1]\nObjstr=\nForeColor=%2\nTwoColor=%3\nOneColor=0\nGDFillDirection=%4\n"
                              "PStyleNo=0\nPStyleChoose=1\nPStyle=%5\n")
                   .arg(n)
                   .arg(n * 1000)
                   .arg(n % 2)
                   .arg(n % 4 + 1)
                   .arg(n % 47);
    return ini;
}

void BM_LoadPageDesignSettings(benchmark::State &state)
{
    test::FakeMainWindow main(fiveHundredPages());
    editor::TSideDesign *design = editor::SideDesign();
    int page = 1;
    for (auto _ : state) {
        main.setCurrentPage(page);
        design->LoadPageDesignSettings();
        page = page % 500 + 1;
    }
}
BENCHMARK(BM_LoadPageDesignSettings)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return quorelle::bench::runPageBenchmarks(argc, argv);
}
