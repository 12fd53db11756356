// Pasting 100 copied objects (25 each of pictures, text fields, buttons and shapes) onto
// another page of a project file of about 2 MB: one paste of all of them an iteration,
// with their sections, links, files and the project writes.
#include "core/base/scripted_dialog_service.h"
#include "core/project/ini_document.h"
#include "editor/fake_main_window.h"
#include "editor/tools/tools_window.h"
#include "hundred_object_page.h"
#include "page_bench_main.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <benchmark/benchmark.h>

namespace {

/// Other pages' sections that make the project file about 2 MB, as a large project's is.
QString filler()
{
    QString text;
    for (int page = 100; text.size() < 2'000'000; ++page) {
        text += QStringLiteral("[Side%1]\nObjstr=").arg(page);
        for (int i = 0; i < 20; ++i)
            text += QStringLiteral(" K%1S%2").arg(i).arg(page);
        text += QLatin1Char('\n');
        for (int i = 0; i < 20; ++i)
            text += QStringLiteral("[K%1S%2]\nleft=10\ntop=10\nwidth=100\nheight=40\nCaption=Knap med en lang tekst %1\n"
                                   "MusKlikVis=K1S%2 K2S%2 K3S%2\n")
                        .arg(i)
                        .arg(page);
    }
    return text;
}

void BM_PasteHundredObjectsOnAnotherPage(benchmark::State &state)
{
    using namespace quorelle;
    core::ScopedScriptedDialogs quiet;
    test::FakeMainWindow main(pageOfHundredObjects() + QStringLiteral("[Side2]\n") + filler());
    main.setEditMode(true);
    const QString pictures = main.DataFolder() + QStringLiteral("billeder/");
    QDir().mkpath(pictures);
    const QImage picture = patternPicture(200, 150);
    QStringList names;
    for (int i = 0; i < 25; ++i) {
        picture.save(pictures + QStringLiteral("B%1S1.jpg").arg(i), "JPG");
        for (const char *kind : {"B", "T", "K", "Q"})
            names << QLatin1String(kind) + QString::number(i) + QStringLiteral("S1");
    }
    // Every button shows the next one: links the paste points at the copies.
    for (int i = 0; i + 1 < 25; ++i)
        main.ProjectIni().writeString(QStringLiteral("K%1S1").arg(i), QStringLiteral("MusKlikVis"), QStringLiteral("K%1S1").arg(i + 1));
    for (const QString &name : names)
        main.addObject(name);
    main.setCurrentPage(1);
    main.setMeSelectList(names);
    editor::TTools1 *tools = editor::Tools1();
    tools->btnCopyClick();
    main.setCurrentPage(2);
    for (auto _ : state)
        tools->btnPasteClick();
    state.counters["file MB"] = double(main.ProjectIni().toBytes().size()) / 1e6;
    state.counters["copies"] = double(main.pasteList.size());
    delete tools;
}
BENCHMARK(BM_PasteHundredObjectsOnAnotherPage)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return quorelle::bench::runPageBenchmarks(argc, argv);
}
