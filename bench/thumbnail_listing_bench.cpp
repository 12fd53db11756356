// The image browser's listing of a folder of camera pictures (4000 × 3000 JPEGs), per
// picture: the first listing makes each thumbnail by reduced decode and stores it in the
// folder's cache; the second finds every picture unchanged and reads its cached thumbnail.
// The same bytes are written under every name, so the folder is quick to make; the decoder
// cannot tell. Run with --benchmark_filter and an argument of 500 for the full folder.
#include "core/pictures/png_picture.h"
#include "core/pictures/shell_thumbnail.h"
#include "core/pictures/thumbnail_folder_cache.h"
#include "bench_support.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace quorelle::core::pictures;

namespace {

/// One listing as the browser runs it at the standard step (tiles of 150, thumbnails of 120).
int listOnce(const QString &folder, const QStringList &files)
{
    ThumbFolderCache cache(folder, true, 2);
    int made = 0;
    for (const QString &file : files) {
        QImage thumbnail;
        if (cache.sourceFor(file) == ThumbSource::LoadCached) {
            thumbnail = QImage(cache.cachedFile(file));
        } else {
            Bitmap bitmap;
            if (ExtractShellThumbnail(bitmap, QDir(folder).filePath(file), 120, 120))
                thumbnail = bitmap.image;
            cache.store(file, thumbnail);
            ++made;
        }
        benchmark::DoNotOptimize(thumbnail);
    }
    cache.finish();
    return made;
}

void thumbnailListing(benchmark::State &state)
{
    const int count = int(state.range(0));
    const bool cached = state.range(1) != 0;
    QTemporaryDir dir;
    const QByteArray jpeg = quorelle::bench::PhotoJpeg(7);
    QStringList files;
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(jpeg);
        files << name;
    }
    const QString folder = dir.path() + QLatin1Char('/');
    if (cached)
        listOnce(folder, files);
    for (auto _ : state) {
        state.PauseTiming();
        if (!cached)
            QDir(folder + QStringLiteral("Qrel_Thumbs")).removeRecursively();
        state.ResumeTiming();
        benchmark::DoNotOptimize(listOnce(folder, files));
    }
    state.counters["ms_a_picture"] =
        benchmark::Counter(double(count) * state.iterations() / 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(thumbnailListing)->Args({50, 0})->Args({50, 1})->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    return quorelle::bench::runOffscreenBenchmarks<QGuiApplication>(argc, argv);
}
