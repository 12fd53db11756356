// Picking pictures into the picture choice strip: 200 photos of 4000 × 3000, one pick an
// iteration, each adding a thumbnail, the page keys, the project write and the copies.
#include "editor/events/picture_choice.h"
#include "editor/fake_main_window.h"
#include "page_bench_main.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

// Times picking pictures into the choice strip, one per iteration, over a page of 200 large
// photos. The page text, the files on disk and the added objects share the names B1S1 to B200S1
// and must stay in step. The iteration count equals the number of pictures, so each is picked once
// and the mean covers a strip growing from empty to full.
constexpr int kPictures = 200;

QString pageOfPictures()
{
    QString ini = QStringLiteral("[Side1]\nObjstr=");
    for (int i = 1; i <= kPictures; ++i)
        ini += QStringLiteral("B%1S1 ").arg(i);
    ini += QStringLiteral("\n");
    for (int i = 1; i <= kPictures; ++i)
        ini += QStringLiteral("[B%1S1]\nleft=10\ntop=10\nwidth=400\nheight=300\nfileext=.jpg\n").arg(i);
    return ini;
}

/// A photo-like JPEG: gradients and shapes, so that decoding does real work.
void writePhoto(const QString &file)
{
    QImage photo(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient gradient(0, 0, 4000, 3000);
    gradient.setColorAt(0, Qt::darkBlue);
    gradient.setColorAt(1, Qt::yellow);
    painter.fillRect(photo.rect(), gradient);
    // The remainders scatter the ellipses: i = 100 gives hue 100, position (1900, 300) and size
    // 200 x 180.
    for (int i = 0; i < 400; ++i) {
        painter.setBrush(QColor::fromHsv((i * 37) % 360, 200, 220));
        painter.drawEllipse((i * 97) % 3900, (i * 61) % 2900, 100 + i % 200, 80 + i % 150);
    }
    painter.end();
    photo.save(file, "JPG", 90);
}

void BM_PickPicture(benchmark::State &state)
{
    using namespace quorelle;
    test::FakeMainWindow main(pageOfPictures());
    const QString pictures = main.DataFolder() + QStringLiteral("billeder/");
    QDir().mkpath(pictures);
    writePhoto(pictures + QStringLiteral("B1S1.jpg"));
    QList<QWidget *> controls;
    for (int i = 1; i <= kPictures; ++i) {
        // The first photo is painted and encoded once and then copied, which is far cheaper than
        // encoding 200. It is skipped here because it is already in place.
        if (i > 1)
            QFile::copy(pictures + QStringLiteral("B1S1.jpg"), pictures + QStringLiteral("B%1S1.jpg").arg(i));
        controls << main.addObject(QStringLiteral("B%1S1").arg(i));
    }
    editor::ShowPictureChoice();
    editor::TfmValg *strip = editor::fmValg();
    int next = 0;
    // The list counts from 0, so the first pick is B1S1; the remainder would wrap to the start
    // again after 200.
    for (auto _ : state)
        strip->PickPicture(controls.value(next++ % kPictures));
    state.counters["thumbnails"] = double(strip->thumbs().size());
    // The strip goes first, then the temporary folder, so no window is left that could still use
    // its files.
    delete strip;
    QDir(editor::TfmValg::Temp10000()).removeRecursively();
}
BENCHMARK(BM_PickPicture)->Iterations(kPictures)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return quorelle::bench::runPageBenchmarks(argc, argv);
}
