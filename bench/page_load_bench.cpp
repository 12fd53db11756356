// Building a page of 100 objects from a project whose files are already in the disk cache:
// 25 pictures of 1024 x 768, 25 text fields, 25 buttons and 25 shapes.
#include "editor/fake_main_window.h"
#include "editor/objects/page_loader.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

namespace {

QString pageOfHundredObjects()
{
    QString ini = QStringLiteral("[Side1]\nObjstr=");
    QString sections;
    for (int i = 0; i < 25; ++i) {
        const QString n = QString::number(i);
        ini += QStringLiteral(" B%1S1 T%1S1 K%1S1 Q%1S1").arg(n);
        const QString place = QStringLiteral("left=%1\ntop=%2\n").arg(i % 5 * 200).arg(i / 5 * 150);
        sections += QStringLiteral("[B%1S1]\nwidth=200\nheight=150\nfileext=.jpg\n").arg(n) + place;
        sections += QStringLiteral("[T%1S1]\nwidth=180\nheight=60\n").arg(n) + place;
        sections += QStringLiteral("[K%1S1]\nwidth=120\nheight=40\nCaption=Knap %1\n").arg(n) + place;
        sections += QStringLiteral("[Q%1S1]\nAShape=%2\nSShape=3\n").arg(n).arg(i % 2) + place;
    }
    return ini + QLatin1Char('\n') + sections;
}

void BM_LoadPageOfHundredObjects(benchmark::State &state)
{
    quorelle::test::FakeMainWindow main(pageOfHundredObjects());
    QImage picture(1024, 768, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x % 256, y % 256, (x ^ y) % 256));
    for (int i = 0; i < 25; ++i) {
        main.project().writeDataFile(QStringLiteral("tekster/T%1S1.txt").arg(i),
                                     "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Et stykke tekst i feltet\\par}");
        picture.save(main.project().dataFolder() + QStringLiteral("billeder/B%1S1.jpg").arg(i), "JPG", 85);
    }
    for (auto _ : state) {
        quorelle::editor::LoadPageObjects();
        state.PauseTiming();
        main.clearPage();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadPageOfHundredObjects)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    quorelle::test::prepareTestEnvironment();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    quorelle::test::cleanupTestEnvironment();
    return 0;
}
