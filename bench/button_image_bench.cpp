// A photo of 4000 × 3000 (JPEG) given to a 200 × 200 button as its picture: the header
// read, the rescale to 1600 × 1200 written as the button's PNG, the placement inside the
// margin and the undo entry, as the button window's "add picture" does it.
#include "controls/objects/zel_button.h"
#include "editor/fake_main_window.h"
#include "editor/objects/button_image.h"
#include "editor/objects/undo/undo_store.h"
#include "page_bench_main.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

using namespace quorelle;

void BM_AddButtonImageFromFile(benchmark::State &state)
{
    test::FakeMainWindow main(QStringLiteral("[K1S1]\nwidth=200\nheight=200\n"));
    QDir().mkpath(main.DataFolder() + QStringLiteral("billeder"));
    const QString photo = main.ProjectFolder() + QStringLiteral("photo.jpg");
    QFile out(photo);
    out.open(QIODevice::WriteOnly);
    out.write(bench::PhotoJpeg(7));
    out.close();
    controls::TZelbutton button;
    button.setObjectName(QStringLiteral("K1S1"));
    button.resize(200, 200);
    for (auto _ : state) {
        if (!editor::AddButtonImageFromFile(&button, photo))
            state.SkipWithError("the picture was not laid");
    }
    editor::undoStore().reset();
}
BENCHMARK(BM_AddButtonImageFromFile)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return quorelle::bench::runPageBenchmarks(argc, argv);
}
