// The thumbnail overview's page: twelve tiles made from large photos, and from short videos
// whose frames come from the converter program.
#include "page_bench_main.h"

#include "media/windows/folder_viewer.h"
#include "media/windows/media_window_host.h"
#include "media/windows/thumb_viewer.h"
#include "support/tiny_video.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStandardPaths>

namespace {

using namespace quorelle;

/// A folder of twelve items made once per run.
QString folderViewerBenchFolder(const QTemporaryDir &dir, bool videos)
{
    const QString folder = dir.filePath(videos ? QStringLiteral("Film") : QStringLiteral("Fotos"));
    // An existing folder is taken as complete, so a repeated run reuses its files; the contents
    // depend only on the kind asked for.
    if (QDir(folder).exists())
        return folder;
    QDir().mkpath(folder);
    if (videos) {
        const QByteArray avi = test::MjpegAviBytes(640, 480, 20);
        for (int i = 0; i < 12; ++i) {
            // The number is padded to two digits, film00 to film11, so that order by name is also
            // order by number.
            QFile file(folder + QStringLiteral("/film%1.avi").arg(i, 2, 10, QLatin1Char('0')));
            file.open(QIODevice::WriteOnly);
            file.write(avi);
        }
        return folder;
    }
    // Photos of a camera: 4000 x 3000 with detail, so the decoder has real work.
    QImage photo(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(photo.scanLine(y));
        // The mask wraps each channel to 0 to 255: x = 100, y = 3 gives 191, 103 and 9.
        for (int x = 0; x < photo.width(); ++x)
            row[x] = qRgb((x * 7 + y) & 255, (x ^ y) & 255, (y * 3) & 255);
    }
    // The twelve files hold the same picture under different names, so each tile costs the same
    // decoding.
    for (int i = 0; i < 12; ++i)
        photo.save(folder + QStringLiteral("/foto%1.jpg").arg(i, 2, 10, QLatin1Char('0')), "JPG", 90);
    return folder;
}

// Times the opening of the overview on a folder of photos or videos. The files, the host and both
// viewers are ready before the loop, and closing the overview is not timed.
void overviewPage(benchmark::State &state, bool videos)
{
    // Checked before any file is made, since the frames of the videos cannot be had without the
    // converter.
    if (videos && QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty()) {
        state.SkipWithError("ffmpeg is not installed");
        return;
    }
    // Static, so that the files outlast one call and serve repeated runs; the temporary folder is
    // removed when the program ends. Photos and videos lie in separate subfolders of it.
    static QTemporaryDir dir;
    const QString folder = folderViewerBenchFolder(dir, videos);
    media::MediaWindowHost host;
    host.buttonSize = [] { return 100; };
    // The host is set before the viewers are fetched, so that it is in place from their first use.
    media::setMediaWindowHost(host);
    media::TfmFolderViewer *viewer = media::ensureFolderViewer();
    // The viewer takes the path in two parts: the parent with a closing slash, and the bare name,
    // Film or Fotos.
    viewer->fvBaseDir = QFileInfo(folder).path() + QLatin1Char('/');
    viewer->folderViewerDir = QFileInfo(folder).fileName();
    media::TfmThumbViewer *overview = media::ensureThumbViewer();
    for (auto _ : state) {
        overview->toThumbViewer(0);
        benchmark::DoNotOptimize(overview->tiles().size());
        state.PauseTiming();
        overview->btnCloseClick();
        // Handles the events that closing leaves in the queue while the clock is paused, so they
        // do not count towards the next opening.
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    // Released in the opposite order to that in which they were fetched, the overview before the
    // folder viewer.
    media::releaseThumbViewer();
    media::releaseFolderViewer();
}

void BM_OverviewPageOfTwelvePhotos(benchmark::State &state)
{
    overviewPage(state, false);
}
// A fixed number of rounds keeps the run short, as one round decodes twelve pictures of 12 million
// pixels each.
BENCHMARK(BM_OverviewPageOfTwelvePhotos)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OverviewPageOfTwelveVideos(benchmark::State &state)
{
    overviewPage(state, true);
}
BENCHMARK(BM_OverviewPageOfTwelveVideos)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    return quorelle::bench::runPageBenchmarks(argc, argv);
}
