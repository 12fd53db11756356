// The page list window: tiles for 300 pages from their 300-pixel JPEG thumbnails, and one
// drag move in a list of 2,000 pages with both page-list files written.
#include "core/project/page_list.h"
#include "editor/fake_main_window.h"
#include "editor/project/page_list_form.h"
#include "editor/project/page_lists.h"
#include "page_bench_main.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

namespace {

using namespace quorelle;

// Times the page list window's two slow jobs on made-up lists. Both benchmarks first replace the
// shared page list through fillPageList, which keeps names and numbers in step, line for line. One
// then rebuilds all tiles from thumbnails saved beforehand; the other moves a line back and forth
// in memory and has the lists checked and saved each time.
void fillPageList(int pages)
{
    core::PageListFiles lists;
    for (int n = 1; n <= pages; ++n) {
        lists.names << QStringLiteral("Side%1").arg(n);
        lists.numbers << QString::number(n);
    }
    // The closing line is added to both lists, so 300 pages give 301 lines in each.
    lists.names << QStringLiteral("Slut");
    lists.numbers << QStringLiteral("1000000");
    editor::pageList().lists = lists;
}

void BM_CreatePageThumbs(benchmark::State &state)
{
    test::FakeMainWindow main;
    const int pages = 300;
    fillPageList(pages);
    const QString folder = main.DataFolder() + QStringLiteral("billeder/pgt/");
    QDir().mkpath(folder);
    QImage thumb(300, 225, QImage::Format_RGB32);
    QPainter painter(&thumb);
    QLinearGradient gradient(0, 0, 300, 225);
    gradient.setColorAt(0, Qt::darkGreen);
    gradient.setColorAt(1, Qt::white);
    painter.fillRect(thumb.rect(), gradient);
    // Painting has to end before the image is saved; the loop below then writes this one picture
    // under every page's number.
    painter.end();
    for (int n = 1; n <= pages; ++n)
        thumb.save(folder + QStringLiteral("%1.jpg").arg(n), "JPG", 85);
    editor::TfmSideliste *window = editor::fmSideliste();
    window->show();
    window->Visthumbnails1Click();
    for (auto _ : state)
        window->CreatePageThumbs();
    // findChildren searches all levels, so labels nested deeper in the panel count too.
    state.counters["tiles"] = double(window->ScrollboxPanel->findChildren<QLabel *>().size());
    window->PrimeForProject();
}
BENCHMARK(BM_CreatePageThumbs)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MovePageInLongList(benchmark::State &state)
{
    test::FakeMainWindow main;
    // The folder is made before the first save, outside the timing.
    QDir().mkpath(main.DataFolder() + QStringLiteral("tekster"));
    fillPageList(2000);
    editor::SavePageLists();
    // The direction alternates, 10 to 1800 and then 1800 to 10, so two iterations bring the list
    // back to its order and the distance stays the same however many are run.
    bool down = true;
    for (auto _ : state) {
        // What a drop does: the move, the duplicate check and one save of both files.
        core::MovePageLine(editor::pageList().lists, down ? 10 : 1800, down ? 1800 : 10);
        editor::RemoveDuplicatePageLines();
        down = !down;
    }
}
BENCHMARK(BM_MovePageInLongList)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return quorelle::bench::runPageBenchmarks(argc, argv);
}
