// Converting a project's videos to MP4: ten one-second clips through the conversion job the
// "Konvertering - MP4" window runs (work folder, renames, the source removed), against the same
// ten files through plain ffmpeg one after the other; and how long "Afbryd" takes to end a
// running conversion. The clips are made once by ffmpeg itself in a temporary folder.
//
// Run: build/bench/video_conversion_bench

#include "bench_support.h"
#include "core/packaging/video_conversion.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

using namespace quorelle;

namespace {

constexpr int kClipCount = 10;

/// The ten source clips, made once: one second of a moving test picture, 320 × 240, MPEG-4
/// in AVI, as an author's camera or old project would hand them.
const QTemporaryDir &sourceClips()
{
    static QTemporaryDir dir;
    static bool made = false;
    if (!made) {
        made = true;
        for (int i = 0; i < kClipCount; ++i) {
            QProcess ffmpeg;
            ffmpeg.start(QStringLiteral("ffmpeg"),
                         {QStringLiteral("-nostdin"), QStringLiteral("-y"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                          QStringLiteral("-i"), QStringLiteral("testsrc=duration=1:size=320x240:rate=25"),
                          QStringLiteral("-c:v"), QStringLiteral("mpeg4"),
                          dir.filePath(QStringLiteral("klip%1.avi").arg(i))});
            ffmpeg.waitForFinished(60000);
        }
    }
    return dir;
}

/// A fresh copy of the clips in `target`.
void copyClips(const QString &target)
{
    const QDir sources(sourceClips().path());
    for (const QString &name : sources.entryList({QStringLiteral("*.avi")}, QDir::Files))
        QFile::copy(sources.filePath(name), target + QLatin1Char('/') + name);
}

void BM_TenClipsThroughTheConversionJob(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir folder;
        copyClips(folder.path());
        core::VideoConversionJob job;
        QEventLoop loop;
        int converted = 0;
        QObject::connect(&job, &core::VideoConversionJob::finished, &loop,
                         [&](const core::VideoConversionResult &result) {
                             converted = int(result.converted.size());
                             loop.quit();
                         });
        state.ResumeTiming();
        job.start(folder.path(), false);
        loop.exec();
        if (converted != kClipCount)
            state.SkipWithError("not every clip was converted");
    }
}
BENCHMARK(BM_TenClipsThroughTheConversionJob)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TenClipsThroughPlainFfmpeg(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir folder;
        copyClips(folder.path());
        const QStringList clips = QDir(folder.path()).entryList({QStringLiteral("*.avi")}, QDir::Files);
        state.ResumeTiming();
        for (const QString &name : clips) {
            QProcess ffmpeg;
            ffmpeg.start(QStringLiteral("ffmpeg"),
                         core::VideoConverterArguments(folder.filePath(name), folder.filePath(name + QStringLiteral(".mp4"))));
            ffmpeg.waitForFinished(-1);
        }
    }
}
BENCHMARK(BM_TenClipsThroughPlainFfmpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

/// From "Afbryd" (the job's cancel) 200 ms into a run to the job's end.
void BM_CancelEndsTheRunningConversion(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir folder;
        copyClips(folder.path());
        core::VideoConversionJob job;
        QEventLoop loop;
        QObject::connect(&job, &core::VideoConversionJob::finished, &loop, [&] { loop.quit(); });
        QElapsedTimer sinceCancel;
        QTimer::singleShot(200, &job, [&] {
            sinceCancel.start();
            job.cancel();
        });
        job.start(folder.path(), false);
        loop.exec();
        state.SetIterationTime(double(sinceCancel.nsecsElapsed()) / 1e9);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CancelEndsTheRunningConversion)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

int main(int argc, char **argv)
{
    return bench::runOffscreenBenchmarks<QCoreApplication>(argc, argv);
}
