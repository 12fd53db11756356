// The jukebox opened on a folder of 300 tracks: reading the folder, sorting its names and
// laying out the first page of tiles, as a learner's click on a play link does.
#include "page_bench_main.h"

#include "core/project/ini_document.h"
#include "media/fake_sound_players.h"
#include "media/windows/jukebox.h"
#include "media/windows/media_window_host.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace quorelle;

void jukeboxOpensThreeHundredTracks(benchmark::State &state)
{
    QTemporaryDir data;
    const QString dataFolder = data.path() + QLatin1Char('/');
    const QString folder = dataFolder + QStringLiteral("lyd/Musik");
    QDir().mkpath(folder);
    for (int i = 1; i <= state.range(0); ++i) {
        QFile file(folder + QStringLiteral("/Sang %1.mp3").arg(i, 3, 10, QLatin1Char('0')));
        file.open(QIODevice::WriteOnly);
        file.write("x");
    }
    core::IniDocument project;
    const QString link = QStringLiteral("play:Musik/s");
    project.writeString(QStringLiteral("B1S1"), QStringLiteral("ExeFile"), link);

    media::MediaWindowHost windows;
    windows.project = [&project] { return &project; };
    windows.buttonSize = [] { return 100; };
    media::JukeboxHost host;
    host.dataFolder = [dataFolder] { return dataFolder; };
    // The player plays nothing: the figure is the window's, not the sound back end's.
    host.makePlayer = [](QObject *owner) -> media::EventSoundPlayer * {
        auto *player = new test::FakeEventSoundPlayer;
        player->setParent(owner);
        return player;
    };
    media::setMediaWindowHost(windows);
    media::setJukeboxHost(host);

    for (auto _ : state) {
        const bool opened = media::ExecuteJukeboxLink(QStringLiteral("B1S1"), link, false);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(opened);
        state.PauseTiming();
        if (!opened || !media::fmJukebox() || media::fmJukebox()->tiles().isEmpty())
            state.SkipWithError("the jukebox did not open its folder");
        else
            state.counters["tiles"] = media::fmJukebox()->tiles().size();
        media::releaseJukebox();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    media::setMediaWindowHost(media::MediaWindowHost());
}
BENCHMARK(jukeboxOpensThreeHundredTracks)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    return quorelle::bench::runPageBenchmarks(argc, argv);
}
