// Joining ten one-minute sounds of mixed formats into one in the editor's format: the page
// sound that merging click sounds writes. Goal: under a second.
#include "media/sound/wave_store.h"
#include "support/fake_wave_audio.h"

#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void BM_JoinTenMinutesOfMixedFormats(benchmark::State &state)
{
    QTemporaryDir dir;
    QStringList files;
    for (int i = 0; i < 10; ++i) {
        const quorelle::media::PcmFormat format = i % 2 ? quorelle::media::PcmFormat{48000, 16, 2}
                                                        : quorelle::media::PcmFormat{44100, 16, 1};
        files << dir.filePath(QStringLiteral("sound%1.wav").arg(i));
        if (!quorelle::test::writeToneWav(files.last(), format, 60000, 220.0 + 40 * i)) {
            state.SkipWithError("cannot write the sources");
            return;
        }
    }
    const quorelle::media::PcmFormat target{22050, 16, 2};
    const QString joined = dir.filePath(QStringLiteral("joined.wav"));
    for (auto _ : state) {
        QString error;
        if (!quorelle::media::JoinWaveFiles(joined, files, 1000, &target, &error)) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
    }
}
BENCHMARK(BM_JoinTenMinutesOfMixedFormats)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
