// Showing a page of 100 objects, five of them 4000 x 3000 photos, from the page-change call
// to the page built: 25 pictures (5 photos, 20 of 400 x 300), 25 text fields, 25 buttons
// and 25 shapes, in a project whose files are already in the disk cache.
#include "support/test_environment.h"
#include "support/test_project.h"
#include "viewer/main_form.h"
#include "viewer/page_display.h"
#include "viewer/page_list_form.h"
#include "viewer/viewer_state.h"
#include "viewer/viewer_windows.h"
#include "viewer/window_layout.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

namespace {

using namespace quorelle::viewer;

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

QImage pattern(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            row[x] = qRgb(x % 256, y % 256, (x ^ y) % 256);
    }
    return picture;
}

void BM_ShowPageOfHundredObjects(benchmark::State &state)
{
    quorelle::test::TestProject project(pageOfHundredObjects());
    const QImage photo = pattern(4000, 3000);
    const QImage small = pattern(400, 300);
    for (int i = 0; i < 25; ++i) {
        project.writeDataFile(QStringLiteral("tekster/T%1S1.txt").arg(i),
                              "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Et stykke tekst i feltet\\par}");
        (i % 5 == 0 ? photo : small)
            .save(project.dataFolder() + QStringLiteral("billeder/B%1S1.jpg").arg(i), "JPG", 85);
    }
    ViewerState &viewer = viewerState();
    viewer.ProjectFolder = project.folder();
    viewer.ProjectName = project.name();
    viewer.ProjectExt = QStringLiteral(".qtb");
    viewer.ProjectIni = quorelle::core::IniDocument(project.projectFile());
    PageDisplayTiming() = {0, 0, 0};
    TMainform form;
    form.resize(1024, 768);
    TfmSideliste pageList;
    viewerWindows().Mainform = &form;
    viewerWindows().fmSideliste = &pageList;
    InstallViewerPageEngine();
    for (auto _ : state) {
        viewer.CurrentPage = 1;
        Sideskift();
        state.PauseTiming();
        ClearViewerPage();
        state.ResumeTiming();
    }
    viewerWindows().Mainform = nullptr;
    viewerWindows().fmSideliste = nullptr;
}
BENCHMARK(BM_ShowPageOfHundredObjects)->Unit(benchmark::kMillisecond);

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
