// Printing every page of a project to a PDF file at 300 dots per inch with the print window's
// waits at 0: 20 pages of a 1920 x 1080 main window, each with 25 pictures (1024 x 768 JPEG
// files), 25 text fields, 25 buttons and 25 shapes. The time is per run of 20 pages.
#include "hundred_object_page.h"
#include "page_bench_main.h"

#include "editor/common/windows/modal_runner.h"
#include "editor/fake_main_window.h"
#include "editor/objects/page_loader.h"
#include "editor/project/page_lists.h"
#include "editor/project/print_form.h"

#include <QApplication>
#include <QImage>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace quorelle;

void BM_PrintTwentyPagesToPdf(benchmark::State &state)
{
    test::FakeMainWindow main(pageOfHundredObjects());
    const QImage picture = patternPicture(1024, 768);
    for (int i = 0; i < 25; ++i) {
        // Both names count from 0, T0S1.txt to T24S1.txt and B0S1.jpg to B24S1.jpg. The files have
        // to be in the data folder before LoadPageObjects below builds the page.
        main.project().writeDataFile(QStringLiteral("tekster/T%1S1.txt").arg(i),
                                     "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Et stykke tekst i feltet\\par}");
        picture.save(main.project().dataFolder() + QStringLiteral("billeder/B%1S1.jpg").arg(i), "JPG", 85);
    }
    main.Form()->resize(1920, 1080);
    editor::LoadPageObjects();
    core::PageListFiles &lines = editor::pageList().lists;
    lines.names.clear();
    lines.numbers.clear();
    // All 20 entries lead to page 1, so one set of 100 objects is printed 20 times and no page is
    // cheaper than another. The lists are cleared first, and names and numbers are filled in pairs
    // to stay equally long.
    for (int page = 1; page <= 20; ++page) {
        lines.names << QStringLiteral("Side1");
        lines.numbers << QStringLiteral("1");
    }
    lines.names << QStringLiteral("Slut");
    lines.numbers << QStringLiteral("1000000");

    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("print.pdf"));
    // Stands in for showing the print dialog: it sets up the dialog's own printer and answers
    // Accepted, so no one has to click. It may meet only a QPrintDialog, since the cast gives null
    // for other dialogs. Every run writes to the same PDF path.
    editor::setModalRunner([&pdf](QDialog *shown) {
        QPrinter *printer = qobject_cast<QPrintDialog *>(shown)->printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        printer->setResolution(300);
        printer->setPageSize(QPageSize(QPageSize::A4));
        return int(QDialog::Accepted);
    });
    editor::TfmPrint *print = editor::fmPrint();
    print->setWaits({0, 0});
    for (auto _ : state)
        print->PrintAllPages();
    // The runner holds a reference to the local `pdf`, so it is taken out before that string goes
    // out of scope.
    editor::setModalRunner({});
    // The rate is pages per second, and inverting it gives seconds per page: 20 pages in 2 s are
    // 10 per second, stored as 0.1, that is 100 ms.
    state.counters["ms_per_page"] =
        benchmark::Counter(20.0 * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PrintTwentyPagesToPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return quorelle::bench::runPageBenchmarks(argc, argv);
}
