// Optimising a project of 200 photos of 4000 × 3000 (JPEG, image objects shown at
// 200 × 150 on a 768-high window), once on one worker thread and once on one per core.
// Rendering (decode, scale, encode) runs on the workers; renames, deletes and the
// `fileext` writes stay on the calling thread in list order, as in the editor. Each run
// starts from fresh copies of the pictures, copied outside the timed part.
#include "bench_support.h"
#include "core/pictures/picture_optimisation.h"
#include "core/project/ini_document.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>
#include <thread>

using namespace quorelle::core;
using namespace quorelle::core::pictures;

namespace {

constexpr int kPictures = 200;

const QByteArray &photo()
{
    static const QByteArray bytes = quorelle::bench::PhotoJpeg(5);
    return bytes;
}

void optimise(benchmark::State &state)
{
    const int threads = int(state.range(0));
    std::unique_ptr<QTemporaryDir> dir;
    for (auto _ : state) {
        state.PauseTiming();
        dir = std::make_unique<QTemporaryDir>();
        const QString folder = dir->path() + QStringLiteral("/billeder/");
        QDir().mkpath(folder);
        IniDocument doc;
        QStringList files;
        for (int i = 1; i <= kPictures; ++i) {
            const QString name = QStringLiteral("B%1S1").arg(i);
            doc.writeInteger(name, QStringLiteral("width"), 200);
            doc.writeInteger(name, QStringLiteral("height"), 150);
            QFile file(folder + name + QStringLiteral(".jpg"));
            file.open(QIODevice::WriteOnly);
            file.write(photo());
            files << file.fileName().section(QLatin1Char('/'), -1);
        }
        doc.setFilePath(dir->path() + QStringLiteral("/p.qtb"));
        state.ResumeTiming();
        const int replaced = OptimizeFolderPictureList(files, folder, doc, 2.0, false, {}, threads);
        benchmark::DoNotOptimize(replaced);
        if (replaced != kPictures)
            state.SkipWithError("not every picture was optimised");
        state.PauseTiming();
        dir.reset();
        state.ResumeTiming();
    }
    state.counters["threads"] = threads > 0 ? threads : int(std::thread::hardware_concurrency());
    state.counters["pictures_per_s"] = benchmark::Counter(kPictures, benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(optimise)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
