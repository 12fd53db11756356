// The image browser's listing of a folder of 200 camera pictures (4000 × 3000 JPEGs): the
// first listing makes each thumbnail by reduced decode on every core and stores it in the
// folder's cache; the second finds every picture unchanged and reads its cached thumbnail.
// The same bytes are written under every name, so the folder is quick to make; the decoder
// cannot tell. The first listing should take under 1.5 s on 8 cores.
#include "bench_support.h"
#include "core/pictures/png_picture.h"
#include "core/pictures/shell_thumbnail.h"
#include "core/pictures/thumbnail_folder_cache.h"
#include "core/pictures/thumbnail_listing.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace quorelle::core::pictures;

namespace {

/// One listing as the browser runs it at the standard step (tiles of 150, thumbnails of 120):
/// the pictures decoded on the pool, handed over in order, their stamps recorded.
int listOnce(const QString &folder, const QStringList &files)
{
    ThumbFolderCache cache(folder, true, 2);
    std::vector<ThumbnailJob> jobs;
    for (const QString &file : files)
        jobs.push_back(ThumbnailJobFor(cache, file));
    int made = 0;
    MakeThumbnailsInOrder(jobs, 120, [&](int index, const ThumbnailResult &result) {
        if (result.cached)
            cache.recordStamp(files.at(index));
        made += result.madeNew ? 1 : 0;
        benchmark::DoNotOptimize(result.image);
        return true;
    });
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
    // The pictures are made on other threads: the rate is taken from the wall clock.
    state.counters["ms_a_picture"] =
        benchmark::Counter(double(count) * state.iterations() / 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(thumbnailListing)->Args({200, 0})->Args({200, 1})->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

/// One camera picture made into a thumbnail on this thread alone: the work the pool shares out,
/// so the listing's best time on N cores is about 200 times this over N.
void thumbnailOfOnePicture(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("IMG_0000.jpg"));
    {
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write(quorelle::bench::PhotoJpeg(7));
    }
    for (auto _ : state) {
        Bitmap thumbnail;
        benchmark::DoNotOptimize(ExtractShellThumbnail(thumbnail, file, 120, 120));
    }
}
BENCHMARK(thumbnailOfOnePicture)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    return quorelle::bench::runOffscreenBenchmarks<QGuiApplication>(argc, argv);
}
