// Switch scanning's two costs that grow with the page: an object step over a scan list of
// 1,000 entries of which 999 are hidden (the walk passes them all; goal: under 1 ms), and
// the scan order of a 30 x 30 choice board of 900 objects (goal: under 5 ms).
#include "bench_support.h"
#include "controls/page/scan_frame.h"
#include "core/access/scan_runner.h"
#include "core/project/ini_document.h"
#include "media/play/page_scanner.h"

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>

using namespace quorelle;

namespace {

// Times the scanner's walk past hidden objects and the building of a scan order. The first
// benchmark puts real widgets behind a PageScannerHost, whose callbacks give the scanner its
// project, page and controls. The order is then measured twice: by the core function on ready-made
// cells, and through a scanner that gets row and column numbers from a project document. All data
// is set up before the loops, and what the callbacks capture by reference is declared before the
// scanner.
void BM_ObjectStepOverHiddenEntries(benchmark::State &state)
{
    QWidget window;
    window.resize(1024, 768);
    controls::ScanFrame::createPanels(&window);
    QHash<QString, QWidget *> objects;
    QStringList list;
    for (int i = 0; i < 1000; ++i) {
        const QString name = QStringLiteral("K%1S1").arg(i);
        auto *w = new QWidget(&window);
        w->setObjectName(name);
        // Thirty to a row: i = 65 is column 5 of row 2, at x = 160 and y = 50. The last, i = 999,
        // lands at y = 670, still inside the window.
        w->setGeometry(10 + i % 30 * 30, 10 + i / 30 * 20, 25, 15);
        // A child hidden explicitly stays hidden when its window is shown, so just the last entry
        // is visible after show() below.
        w->setVisible(i == 999);
        objects.insert(name, w);
        list << name;
    }
    window.show();
    core::IniDocument project;
    media::PageScannerHost host;
    host.project = [&project] { return &project; };
    host.currentPage = [] { return 1; };
    host.window = [&window]() -> QWidget * { return &window; };
    // A name that is not in the hash gives a null pointer.
    host.pageObject = [&objects](const QString &name) { return objects.value(name); };
    // This override is static, not part of one scanner, so it is set back to nullopt at the end,
    // or it would carry over into the benchmarks that follow.
    media::PageScanner::overrideApplicationActive(true);
    media::PageScanner scanner(host);
    scanner.state().autoScan = false;
    scanner.state().phase = core::ScanObjects;
    scanner.setScanList(list);
    for (auto _ : state) {
        // Back to the start each time; otherwise the next step would begin where the last one
        // stopped and not pass the hidden entries again.
        scanner.state().objectIndex = 0;
        scanner.StartPageScanning();
        benchmark::DoNotOptimize(scanner.FramedControl());
    }
    media::PageScanner::overrideApplicationActive(std::nullopt);
}
BENCHMARK(BM_ObjectStepOverHiddenEntries)->Unit(benchmark::kMicrosecond);

void BM_BuildScanOrderOfA30By30Board(benchmark::State &state)
{
    QList<core::ScanCellObject> cells;
    // Listed in reverse, so the order is built, not found.
    for (int r = 30; r >= 1; --r)
        for (int c = 30; c >= 1; --c)
            cells << core::ScanCellObject{QStringLiteral("K%1_%2").arg(r).arg(c), r, c};
    // The order comes from the Arg values at the registration: 2, 5 and 4, each reported as its
    // own result.
    const int order = int(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(core::BuildScanOrder(order, 7, 30, 30, cells));
}
BENCHMARK(BM_BuildScanOrderOfA30By30Board)->Arg(2)->Arg(5)->Arg(4)->Unit(benchmark::kMicrosecond);

void BM_BuildScanOrderFromTheProject(benchmark::State &state)
{
    core::IniDocument project;
    QStringList names;
    for (int r = 1; r <= 30; ++r)
        for (int c = 1; c <= 30; ++c) {
            const QString name = QStringLiteral("K%1_%2").arg(r).arg(c);
            project.writeInteger(name, QStringLiteral("RowNumber"), r);
            project.writeInteger(name, QStringLiteral("ColNumber"), c);
            names << name;
        }
    // The size is written to Side1 because the host below reports page 1 as the current one.
    project.writeInteger(QStringLiteral("Side1"), QStringLiteral("ScRows"), 30);
    project.writeInteger(QStringLiteral("Side1"), QStringLiteral("ScCols"), 30);
    media::PageScannerHost host;
    host.project = [&project] { return &project; };
    host.currentPage = [] { return 1; };
    host.pageObjectNames = [&names] { return names; };
    media::PageScanner scanner(host);
    for (auto _ : state) {
        scanner.BuildScanOrder(2, 0);
        benchmark::DoNotOptimize(scanner.scanList().size());
    }
}
BENCHMARK(BM_BuildScanOrderFromTheProject)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::runOffscreenBenchmarks<QApplication>(argc, argv);
}
