// One mouse move of an object drag on a page of 300 objects in edit mode, from the move to
// the outline frame repainted on the page. The frame crosses the text fields in the middle
// of the page, which are painted again where its edges were and are.
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/editing/outline_frame.h"
#include "editor/objects/page_object_controls.h"
#include "page_bench_main.h"
#include "support/test_project.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_DragMoveOnPageOfThreeHundredObjects(benchmark::State &state)
{
    using namespace quorelle;
    test::TestProject project(QStringLiteral("[Side1]\nLockScanObjects=1\n"));
    QTemporaryDir programData;
    editor::MainFormOptions options;
    options.programDataFolder = programData.path() + QLatin1Char('/');
    options.parameters = {project.projectFile()};
    editor::TMainForm form(options);
    form.ReopenProjectIni();
    form.resize(1024, 768);
    QWidget *dragged = nullptr;
    for (int i = 0; i < 300; ++i) {
        const QString name = QStringLiteral("T%1S1").arg(i);
        editor::PMyObject node = form.AppendObject(name);
        auto *label = new QLabel(QStringLiteral("Et stykke tekst %1").arg(i), &form);
        label->setObjectName(name);
        label->setAutoFillBackground(true);
        label->setGeometry(i % 20 * 50, i / 20 * 50, 90, 40);
        node->AObject = label;
        editor::setObjectNode(label, node);
        if (i == 150)
            dragged = label;
    }
    form.show();
    QApplication::processEvents();
    form.PressPoint = {10, 10};
    editor::setObjectDragActive(true);
    form.PlaceResizeGrips(dragged);
    int step = 0;
    for (auto _ : state) {
        step = (step + 7) % 200;
        editor::DragOutlineFrame(dragged, 10 + step - 100, 10 + step / 2 - 50);
        QApplication::processEvents();
    }
    editor::setObjectDragActive(false);
}
BENCHMARK(BM_DragMoveOnPageOfThreeHundredObjects)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return quorelle::bench::runPageBenchmarks(argc, argv);
}
