/*
 * Checks that starting a background sound makes a player of its own, that a new page's sound or a
 * free ends the one before, and that a sound which ends is played again if the host says so. The
 * host is a pair of callbacks: the first is asked at an end whether to repeat, the second is told
 * true or false as a player comes and goes. Two tests run on fake players, whose ends are
 * triggered by hand; the last plays a short real file.
 */
#include "media/sound/background_sound.h"

#include "media/fake_sound_players.h"
#include "media/wav_file.h"
#include "support/player_signal_watch.h"
#include "support/write_bytes.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace quorelle;
using test::FakeBackgroundPlayer;

namespace {

// The cast is unchecked, so use this only where a FakeBackgroundPlayers stands in scope; the test
// with real playback does without it.
FakeBackgroundPlayer *fake(media::BackgroundPlayer *player)
{
    return static_cast<FakeBackgroundPlayer *>(player);
}

} // namespace

TEST(BackgroundSound, ANewPageSoundReplacesThePlayerAndFreeingEndsIt)
{
    test::FakeBackgroundPlayers players;
    QObject holder;
    media::BackgroundSound sound(&holder);
    std::vector<bool> told;
    sound.setHost({[] { return false; }, [&](bool on) { told.push_back(on); }});

    sound.bgFilename = QStringLiteral("/p/lyd/1BG.wav");
    sound.start(60);
    QPointer<media::BackgroundPlayer> first = sound.player();
    ASSERT_TRUE(first);
    EXPECT_EQ(fake(first)->file, QStringLiteral("/p/lyd/1BG.wav"));
    EXPECT_EQ(first->parent(), &holder);
    EXPECT_EQ(sound.volume(), 60);

    sound.bgFilename = QStringLiteral("/p/lyd/2BG.mp3");
    sound.start(80);
    EXPECT_TRUE(fake(first)->closed) << "the old sound stops at once";
    // Closing is immediate but deletion is deferred, and no event loop runs here, so the pending
    // delete is delivered by hand before the QPointer is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(fake(sound.player())->file, QStringLiteral("/p/lyd/2BG.mp3"));
    EXPECT_EQ(told, (std::vector<bool>{true, false, true}));

    sound.setVolume(140);
    EXPECT_EQ(sound.volume(), 100);
    sound.setVolume(-2);
    EXPECT_EQ(sound.volume(), 0);

    sound.free();
    EXPECT_FALSE(sound.player());
    EXPECT_EQ(told.back(), false);
    sound.free(); // nothing left: nobody is told again
    EXPECT_EQ(told.size(), 4u);
    // With no player the volume reads 100, not the 0 set last.
    EXPECT_EQ(sound.volume(), 100);
}

TEST(BackgroundSound, AnEndedSoundPlaysAgainAtItsVolumeWhenTheHostSaysSo)
{
    for (bool loop : {true, false}) {
        test::FakeBackgroundPlayers players;
        QObject holder;
        media::BackgroundSound sound(&holder);
        sound.setHost({[loop] { return loop; }, [](bool) {}});
        sound.bgFilename = QStringLiteral("/p/lyd/1BG.wav");
        sound.start(100);
        // 37 differs from the start volume, so a repeat at 100 would show.
        sound.setVolume(37);
        fake(sound.player())->endMedia();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(players.made, loop ? 2 : 1);
        EXPECT_EQ(sound.volume(), 37);
        EXPECT_EQ(fake(sound.player())->file, QStringLiteral("/p/lyd/1BG.wav"));
    }
}

// On the player layer: the sound that ended is closed and the next one started from its end
// report, once the player's own report has returned.
TEST(BackgroundSound, AnEndedRealSoundPlaysAgainInAFreshPlayerToItsEnd)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("1BG.wav"));
    ASSERT_TRUE(test::writeBytes(file, test::wavBytes(200)));
    test::PlayerSignalWatch watch;
    QObject holder;
    media::BackgroundSound sound(&holder);
    int ends = 0;
    int made = 0;
    bool endedInsideSignal = false;
    sound.setHost({[&] {
                       endedInsideSignal |= watch.insidePlayerSignal();
                       // True for the first end only: one repeat, then the second end lets the
                       // wait finish.
                       return ++ends == 1;
                   },
                   [&](bool on) { made += on; }});
    sound.bgFilename = file;
    sound.start(100);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ends >= 2; }, 20000)) << "ends heard: " << ends;
    EXPECT_EQ(made, 2) << "the sound plays again in a fresh player, once";
    EXPECT_FALSE(endedInsideSignal) << "the end was handled (the player closed) inside the player's own signal";
    EXPECT_EQ(watch.reentries(), 0) << "the player was worked from inside its own signal";
    sound.free();
}
