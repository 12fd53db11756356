// A photo of 4000 × 3000 (JPEG) given to a 200 × 200 button as its picture: the header
// read, the rescale to 1600 × 1200 written as the button's PNG, the placement inside the
// margin and the undo entry, as the button window's "add picture" does it.
#include "page_bench_main.h"
#include "controls/zel_button.h"
#include "editor/fake_main_window.h"
#include "editor/objects/button_image.h"
#include "editor/common/undo/undo_store.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

namespace {

using namespace quorelle;

QByteArray photoJpeg()
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int n = int(random.bounded(24));
            row[x] = qRgb((x / 16 + n) & 255, (y / 12 + n) & 255, ((x + y) / 28 + n) & 255);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return bytes;
}

void BM_AddButtonImageFromFile(benchmark::State &state)
{
    test::FakeMainWindow main(QStringLiteral("[K1S1]\nwidth=200\nheight=200\n"));
    QDir().mkpath(main.DataFolder() + QStringLiteral("billeder"));
    const QString photo = main.ProjectFolder() + QStringLiteral("photo.jpg");
    QFile out(photo);
    out.open(QIODevice::WriteOnly);
    out.write(photoJpeg());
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
