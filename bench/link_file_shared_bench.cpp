// The shared-file check of a link removal reads the whole project file from disk: a
// project file of about 4 MB.
#include "bench_support.h"
#include "editor/events/link_panel.h"
#include "editor/fake_main_window.h"
#include "page_bench_main.h"

#include <benchmark/benchmark.h>

namespace {

QString fourMegabyteProject()
{
    QString ini;
    ini.reserve(4 << 20);
    for (int i = 0; ini.size() < (4 << 20); ++i)
        ini += QStringLiteral("[B%1S1]\nleft=%1\ntop=%1\nExeFile=Document%1.pdf\nMusKlikVis=B1S1 B2S1\n").arg(i);
    ini += QStringLiteral("[K1S1]\nExeFile=Manual.pdf\n[K2S1]\nExeFile=manual.PDF\n");
    return ini;
}

void BM_IsLinkFileShared(benchmark::State &state)
{
    quorelle::test::FakeMainWindow main(fourMegabyteProject());
    quorelle::bench::mustSucceed(main.ProjectIni().updateFile(), "writing the project");
    for (auto _ : state)
        benchmark::DoNotOptimize(quorelle::editor::IsLinkFileShared(QStringLiteral("Manual.pdf")));
}
BENCHMARK(BM_IsLinkFileShared)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return quorelle::bench::runPageBenchmarks(argc, argv);
}
