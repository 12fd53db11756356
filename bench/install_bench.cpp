// Installing a large package: 2,000 files of 100 KB (200 MB) copied from the package into the
// installation folder, with the owner-write marks and the record.
#include "bench_support.h"
#include "core/packaging/package_layout.h"
#include "installer/run_package.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// 2000 files of 102400 bytes make 204,800,000 bytes in all.
constexpr int FileCount = 2000;
constexpr int FileBytes = 100 * 1024;

// Writes the package to a temporary folder that lasts as long as the object: autorun.inf, a
// minimal project file and the pictures.
struct BigPackage
{
    QTemporaryDir dir;
    QString folder;
    BigPackage()
    {
        folder = dir.path() + QStringLiteral("/Package for Linux/");
        QDir().mkpath(folder + QStringLiteral("Data/Dyr/billeder"));
        quorelle::core::AutorunInfo info;
        info.name = QStringLiteral("Dyr");
        quorelle::bench::mustSucceed(quorelle::core::WriteAutorunInf(folder, info), "writing autorun.inf");
        QFile project(folder + QStringLiteral("Data/Dyr.qtp"));
        project.open(QIODevice::WriteOnly);
        project.write("[Project]\r\n");
        // All files share one block of random bytes, which hardly compress, and the fixed seed
        // makes them the same on every run. The fill counts in 4-byte numbers, 25600 of them here,
        // so FileBytes must stay a multiple of 4.
        QByteArray bytes(FileBytes, '\0');
        QRandomGenerator random(11);
        random.fillRange(reinterpret_cast<quint32 *>(bytes.data()), FileBytes / 4);
        for (int i = 0; i < FileCount; ++i) {
            QFile f(folder + QStringLiteral("Data/Dyr/billeder/B%1S1.jpg").arg(i));
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
        }
    }
};

void BM_InstallPackage(benchmark::State &state)
{
    // Static, so the files are written once even if the library calls this function again.
    static BigPackage package;
    const auto opened = quorelle::installer::OpenPackage(package.folder);
    if (!opened) {
        state.SkipWithError("package not readable");
        return;
    }
    quorelle::installer::InstallChoices choices;
    choices.createShortcuts = false;
    for (auto _ : state) {
        // Each pass installs into an empty folder. The folder is removed at the end of the pass,
        // still within the timed loop.
        QTemporaryDir target;
        if (!quorelle::installer::InstallProject(*opened, target.path() + QStringLiteral("/D"), choices))
            state.SkipWithError("install failed");
    }
}
// One pass already copies the whole package, so the count is fixed instead of left to the library.
BENCHMARK(BM_InstallPackage)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    // Records and shortcuts go to a scratch home, never the user's.
    QStandardPaths::setTestModeEnabled(true);
    // Must come before the QApplication, which chooses its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
