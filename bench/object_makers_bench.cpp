// The object-making tools on a large project: "Indsæt felter" of a 10 × 10 grid on a page
// of a project file of about 1 MB (each iteration on a fresh page), and a 10 × 10 puzzle of
// a 4000 × 3000 picture with its pieces, targets, board and point events.
#include "controls/objects/image2.h"
#include "core/base/scripted_dialog_service.h"
#include "core/project/ini_document.h"
#include "editor/fake_main_window.h"
#include "editor/project/grid_form.h"
#include "editor/properties/puzzle_form.h"
#include "editor/tools/tools_window.h"
#include "hundred_object_page.h"
#include "page_bench_main.h"

#include <QDir>
#include <QSpinBox>
#include <benchmark/benchmark.h>

namespace {

/// Other pages' sections that make the project file about 1 MB.
QString makersFiller()
{
    QString text;
    // Size is tested between pages, so the last page is always whole and the text ends slightly
    // over the limit. Numbering from 100 keeps these sections apart from the low page numbers the
    // benchmark itself uses.
    for (int page = 100; text.size() < 1'000'000; ++page) {
        text += QStringLiteral("[Side%1]\nObjstr=").arg(page);
        for (int i = 0; i < 20; ++i)
            text += QStringLiteral(" K%1S%2").arg(i).arg(page);
        text += QLatin1Char('\n');
        // Both places of %1 take i and both of %2 the page: i = 3 on page 100 gives section K3S100
        // with the caption "Knap 3".
        for (int i = 0; i < 20; ++i)
            text += QStringLiteral("[K%1S%2]\nleft=10\ntop=10\nwidth=100\nheight=40\nCaption=Knap %1\n").arg(i).arg(page);
    }
    return text;
}

void BM_NewGridTenByTen(benchmark::State &state)
{
    using namespace quorelle;
    // Declared first, so it is destroyed last, after the grid form and the main window.
    core::ScopedScriptedDialogs quiet;
    test::FakeMainWindow main(QStringLiteral("[Side1]\n") + makersFiller());
    main.setEditMode(true);
    main.Form()->resize(1024, 768);
    QDir().mkpath(main.DataFolder() + QStringLiteral("billeder/"));
    editor::TfmGrid grid;
    grid.seRows->setValue(10);
    grid.seCols->setValue(10);
    int page = 1;
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh page: the last grid's buttons leave the page's list.
        for (const QString &name : main.meObject())
            main.removeObject(name);
        // Page 1 is left alone: the three iterations run on pages 2, 3 and 4.
        main.setCurrentPage(++page);
        state.ResumeTiming();
        grid.btnNewGridClick();
    }
    // Both counters are read once, after the last iteration, so the file size includes what the
    // earlier grids wrote.
    state.counters["file MB"] = double(main.ProjectIni().toBytes().size()) / 1e6;
    state.counters["buttons"] = double(main.meObject().size());
    // Deleted while the main window still exists. Deleting a null pointer does nothing, so this
    // also holds when no tools window was made.
    delete editor::existingTools1();
}
// The fixed count stops the library from choosing its own, which could be large with a 1 MB
// project behind each click.
BENCHMARK(BM_NewGridTenByTen)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_PuzzleTenByTenOfALargePicture(benchmark::State &state)
{
    using namespace quorelle;
    core::ScopedScriptedDialogs quiet;
    test::FakeMainWindow main(QStringLiteral("[Side1]\n"));
    main.setEditMode(true);
    main.Form()->resize(1024, 768);
    QDir().mkpath(main.DataFolder() + QStringLiteral("billeder/"));
    const QImage picture = patternPicture(4000, 3000);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each round gets its own name on page 1, B900S1 and then B901S1, so the second puzzle
        // does not reuse the first one's object.
        const QString name = QStringLiteral("B%1S1").arg(900 + round++);
        auto *image = new controls::TImage2(main.Form());
        image->setPicture(picture);
        image->setGeometry(0, 0, 4000, 3000);
        main.addObject(name, image);
        // The new picture has to be the selected object before LoadSelectedPicture is called
        // below.
        main.SelectObject().Ctrl = image;
        // Made afresh for each round, so no cuts carry over. It goes out of scope after timing has
        // resumed, so its destruction is part of the measured time.
        editor::TfmPuzzle window;
        window.imgPuzzle->show();
        window.LoadSelectedPicture();
        // Nine cuts each way, at x = 400 to 3600 and y = 300 to 2700, give 10 x 10 pieces of 400 x
        // 300. AddCut gets just a point, so the direction button is set before each call.
        for (int i = 1; i < 10; ++i) {
            window.rbVertical->setChecked(true);
            window.AddCut(QPoint(i * 400, 0));
            window.rbHorizontal->setChecked(true);
            window.AddCut(QPoint(0, i * 300));
        }
        state.ResumeTiming();
        window.btnOKClick();
    }
    state.counters["objects"] = double(main.meObject().size());
    delete editor::existingTools1();
}
BENCHMARK(BM_PuzzleTenByTenOfALargePicture)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return quorelle::bench::runPageBenchmarks(argc, argv);
}
