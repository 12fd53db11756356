// The jukebox froze for good after some hundred track changes of short sounds: a new source
// given to a player whose media back end was still wiring the last one waited on a lock that
// back end's thread held. This soak plays track after track through the real player with
// every core busy, so that the back end's threads run late as on a loaded machine.

#include "media/windows/jukebox.h"

#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "media/sound/event_sound_player.h"
#include "media/wav_file.h"
#include "support/busy_cores.h"
#include "support/player_signal_watch.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>

using namespace quorelle;

namespace {

/// A change costs the back end's set-up of a pipeline (some 70 ms here), far more than the
/// sound: a short sound keeps 500 changes to about half a minute, and each track is still
/// wired, prerolled and played to its end as any sound is.
constexpr int kTrackMs = 10;
constexpr int kTracks = 20;
constexpr int kChanges = 500;

} // namespace

TEST(JukeboxSoak, FiveHundredTrackChangesOnBusyCoresNeverStall)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const QString dataFolder = data.path() + QLatin1Char('/');
    const QString folder = dataFolder + QStringLiteral("lyd/Korte");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (int i = 1; i <= kTracks; ++i)
        ASSERT_TRUE(test::writeBytes(folder + QStringLiteral("/%1.wav").arg(i, 2, 10, QLatin1Char('0')),
                                     test::wavBytes(kTrackMs)));

    core::IniDocument project;
    project.writeString(QStringLiteral("B1S1"), QStringLiteral("ExeFile"), QStringLiteral("play:Korte"));
    media::MediaWindowHost host;
    host.project = [&project] { return &project; };
    host.buttonSize = [] { return 100; };
    media::JukeboxHost jukeboxHost;
    jukeboxHost.dataFolder = [&dataFolder] { return dataFolder; };
    jukeboxHost.openFolder = [](const QString &) {};
    media::setMediaWindowHost(host);
    media::setJukeboxHost(jukeboxHost);

    std::atomic<int> changes{0};
    test::PlayerSignalWatch watch;
    test::BusyCores busy;
    {
        test::StallWatchdog watchdog(changes, 20, "the jukebox's track changes");
        ASSERT_TRUE(media::ExecuteJukeboxLink(QStringLiteral("B1S1"), QStringLiteral("play:korte"), false));
        media::TfmJukebox &jukebox = *media::fmJukebox();
        // A loop of its own, not a polling wait: the media back end's reports come from the event
        // loop, and a wait that sleeps between its rounds makes every track several times longer.
        QEventLoop loop;
        QObject::connect(jukebox.MediaPlayer1(), &media::EventSoundPlayer::playedToEnd, &loop, [&] {
            if (++changes >= kChanges)
                loop.quit();
        });
        // No limit of its own: however slow the machine, only a change that never comes ends
        // the run, by the watchdog.
        QElapsedTimer took;
        took.start();
        loop.exec();
        const bool done = changes.load() >= kChanges;
        std::fprintf(stderr, "%d track changes of %d ms on %u busy threads in %lld ms\n", changes.load(), kTrackMs,
                     busy.count(), took.elapsed());
        EXPECT_TRUE(done) << changes.load() << " track changes";
        EXPECT_EQ(jukebox.selectedTrack(), changes.load() % kTracks) << "every end moved on by one track";
        jukebox.btnCloseClick();
    }
    EXPECT_EQ(watch.reentries(), 0) << "a player was worked from inside its own signal";
    media::releaseJukebox();
    media::setMediaWindowHost(media::MediaWindowHost());
    core::SettingsIni().deleteKey(QStringLiteral("QTB"), QStringLiteral("korte"));
}
