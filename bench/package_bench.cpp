// Packing a large project: its data folder copied into the package and the package zipped
// (the picture shrinking is left out: it has its own benchmark), and the shortcut icon.
#include "core/files/shell_files.h"
#include "core/packaging/package_layout.h"
#include "core/pictures/icon_writer.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Times the two heavy steps of packaging on temporary folders. The first benchmark copies a
// generated project of 300 files of 2 MiB, about 600 MiB, into a package folder and zips that
// folder; the second writes a small picture as an icon. The project is built once, outside the
// timed loop, while each packing run gets its own output folder.
constexpr int PictureCount = 300;
constexpr int PictureBytes = 2 * 1024 * 1024;

struct BigProject
{
    QTemporaryDir dir;
    BigProject()
    {
        QDir().mkpath(dir.path() + QStringLiteral("/Dyr/billeder"));
        QByteArray bytes(PictureBytes, '\0');
        auto *words = reinterpret_cast<quint32 *>(bytes.data());
        QRandomGenerator random(7);
        // Random bytes hardly compress, so the zip cannot shortcut its work; the fixed seed
        // repeats them in every run. The count is in 32-bit words: 2,097,152 / 4 = 524,288.
        random.fillRange(words, PictureBytes / 4);
        for (int i = 0; i < PictureCount; ++i) {
            QFile f(dir.path() + QStringLiteral("/Dyr/billeder/B%1S1.jpg").arg(i));
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
        }
    }
};

void BM_PackFolderAndZip(benchmark::State &state)
{
    static BigProject project;
    for (auto _ : state) {
        // Removed with its contents at the end of the iteration, which the timing includes.
        QTemporaryDir out;
        const QString package = out.path() + QStringLiteral("/Package for Linux");
        const QString data = package + QStringLiteral("/Data/Dyr");
        QDir().mkpath(data);
        quorelle::core::ShellCopyFiles(project.dir.path() + QStringLiteral("/Dyr/*.*"), data, true);
        // The zip goes beside the package folder, not inside it, so it cannot become part of its
        // own input.
        const auto zipped = quorelle::core::ZipFolder(package, out.path() + QStringLiteral("/Dyr.zip"));
        if (!zipped)
            state.SkipWithError("zip failed");
    }
}
BENCHMARK(BM_PackFolderAndZip)->Unit(benchmark::kSecond)->Iterations(1);

void BM_SaveAsIcon256(benchmark::State &state)
{
    QImage picture(32, 32, QImage::Format_RGB32);
    // The largest channel values are 31 * 8 = 248 and 62 * 4 = 248, within a byte.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            picture.setPixel(x, y, qRgb(x * 8, y * 8, (x + y) * 4));
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/pack.ico");
    for (auto _ : state)
        benchmark::DoNotOptimize(quorelle::core::pictures::SaveAsIcon256(picture, file));
}
BENCHMARK(BM_SaveAsIcon256)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
