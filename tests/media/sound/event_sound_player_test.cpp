#include "media/sound/event_sound_player.h"

#include "media/sound_output_probe.h"
#include "media/wav_file.h"
#include "support/fake_sound_card.h"
#include "support/player_signal_watch.h"
#include "support/test_environment.h"
#include "support/write_bytes.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

using namespace quorelle;

namespace {

/// Real playback runs in real time; sounds here are a few hundred milliseconds. An end is
/// waited for as long as the hang watch allows: only one that never comes fails.
int endWithinMs()
{
    return test::untilHangMs();
}

class RealEventSoundPlayer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        shortSound = dir.filePath(QStringLiteral("B1S1.wav"));
        ASSERT_TRUE(test::writeBytes(shortSound, test::wavBytes(300)));
        longSound = dir.filePath(QStringLiteral("B2S1.wav"));
        ASSERT_TRUE(test::writeBytes(longSound, test::wavBytes(3000)));
    }

    QTemporaryDir dir;
    QString shortSound;
    QString longSound;
    // The sound goes to a card of the test's own, which writes what it played to a file: that
    // a sound was played is seen there on every machine, one without sound too.
    test::FakeSoundCard card;
    media::MpvSoundPlayer player;
};

} // namespace

TEST_F(RealEventSoundPlayer, ReportsTheEndOfASoundThatPlayedOut)
{
    QSignalSpy ended(&player, &media::EventSoundPlayer::ended);
    test::PlayWitness witness(player);
    player.load(shortSound);
    EXPECT_TRUE(player.isActive());
    player.play();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended.size() > 0; }, endWithinMs()));
    ASSERT_EQ(ended.size(), 1);
    EXPECT_EQ(ended.at(0).at(0).toString(), shortSound);
    EXPECT_FALSE(player.isActive());
    EXPECT_EQ(player.fileName(), shortSound) << "the file stays held after its end";
    // A refused file reports its end too: only the witness and the card tell that it played.
    EXPECT_TRUE(witness.heard()) << "the sound was not played";
    EXPECT_GT(card.bytesPlayed(), 0) << "nothing reached the sound card";
}

// Each is reported as a file that cannot be played (which the jukebox skips), never as one
// that played out.
TEST_F(RealEventSoundPlayer, FilesThatCannotBeOpenedStillReportTheirEnd)
{
    const struct {
        const char *name;
        QByteArray bytes;
        bool written;
    } cases[] = {
        {"empty.wav", QByteArray(), true},
        {"text.wav", QByteArray("this is no sound at all, only some words in a file"), true},
        {"noise.mp3", QByteArray(5000, char(0x5a)), true},
        {"missing.wav", QByteArray(), false},
    };
    for (const auto &c : cases) {
        const QString file = dir.filePath(QLatin1String(c.name));
        if (c.written)
            ASSERT_TRUE(test::writeBytes(file, c.bytes));
        QSignalSpy ended(&player, &media::EventSoundPlayer::ended);
        QSignalSpy failed(&player, &media::EventSoundPlayer::couldNotPlay);
        QSignalSpy played(&player, &media::EventSoundPlayer::playedToEnd);
        player.load(file);
        player.play();
        EXPECT_TRUE(QTest::qWaitFor([&] { return failed.size() > 0; }, endWithinMs())) << c.name;
        EXPECT_EQ(ended.size(), 1) << c.name;
        ASSERT_EQ(failed.size(), 1) << c.name;
        EXPECT_EQ(failed.at(0).at(0).toString(), file) << c.name;
        EXPECT_TRUE(played.isEmpty()) << c.name;
        EXPECT_FALSE(player.isActive()) << c.name;
    }
}

TEST_F(RealEventSoundPlayer, ASoundAfterARefusedFileIsPlayed)
{
    const QString refused = dir.filePath(QStringLiteral("text.wav"));
    ASSERT_TRUE(test::writeBytes(refused, QByteArray("this is no sound at all")));
    QSignalSpy ended(&player, &media::EventSoundPlayer::ended);
    player.load(refused);
    player.play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended.size() == 1; }, endWithinMs()));
    test::PlayWitness witness(player);
    card.clearPlayed();
    player.load(shortSound);
    player.play();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended.size() == 2; }, endWithinMs()));
    EXPECT_EQ(ended.at(1).at(0).toString(), shortSound);
    EXPECT_TRUE(witness.heard()) << "the sound after a refused file was not played";
    EXPECT_GT(card.bytesPlayed(), 0) << "the sound after a refused file did not reach the sound card";
}

TEST_F(RealEventSoundPlayer, StopAndCloseReportTheEndButAReplacedSoundDoesNot)
{
    QSignalSpy ended(&player, &media::EventSoundPlayer::ended);
    player.load(longSound);
    player.play();
    player.load(shortSound); // replaces the long sound: its end is never reported
    EXPECT_EQ(ended.size(), 0);
    player.play();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended.size() > 0; }, endWithinMs()));
    ASSERT_EQ(ended.size(), 1);
    EXPECT_EQ(ended.at(0).at(0).toString(), shortSound);

    player.load(longSound);
    player.play();
    player.stop();
    ASSERT_EQ(ended.size(), 2);
    EXPECT_EQ(player.fileName(), longSound);

    player.load(longSound); // waiting to play, as while the background comes down
    player.close();
    ASSERT_EQ(ended.size(), 3);
    EXPECT_TRUE(player.fileName().isEmpty());
    player.close(); // nothing held: nothing more to report
    EXPECT_EQ(ended.size(), 3);
    // No late report of the stopped sounds arrives.
    QCoreApplication::processEvents();
    EXPECT_EQ(ended.size(), 3);
}

/// A listener that starts the next sound from the end of the last one, as the jukebox does:
/// the back end is never worked from inside its own signal, and both sounds play out.
TEST_F(RealEventSoundPlayer, TheNextSoundStartedFromAnEndPlaysOut)
{
    const QString second = dir.filePath(QStringLiteral("B3S1.wav"));
    ASSERT_TRUE(test::writeBytes(second, test::wavBytes(200)));
    test::PlayerSignalWatch watch;
    QStringList playedOut;
    QSignalSpy ended(&player, &media::EventSoundPlayer::ended);
    QObject::connect(&player, &media::EventSoundPlayer::playedToEnd, &player, [&](const QString &file) {
        playedOut << file;
        if (playedOut.size() == 1)
            player.playFrom(second, 0);
    });
    player.load(shortSound);
    player.play();
    EXPECT_TRUE(QTest::qWaitFor([&] { return playedOut.size() >= 2; }, endWithinMs()));
    EXPECT_EQ(playedOut, (QStringList{shortSound, second}));
    EXPECT_EQ(ended.size(), 2);
    EXPECT_FALSE(player.isActive());
    EXPECT_EQ(watch.reentries(), 0) << "the player was worked from inside its own signal";
}

/// A sound that fails, followed at once by a good one, from inside either report of the failure
/// (its end and its "could not play"): what the failed load still had to say never ends the good
/// sound, which plays out and is the only one reported played.
TEST_F(RealEventSoundPlayer, AGoodSoundStartedAtOnceAfterAFailedOnePlaysWhole)
{
    const QString broken = dir.filePath(QStringLiteral("broken.wav"));
    ASSERT_TRUE(test::writeBytes(broken, QByteArray(4000, char(0x5a))));
    enum class From { End, Failure };
    for (const From from : {From::End, From::Failure}) {
        media::MpvSoundPlayer sounds;
        QStringList told;
        bool started = false;
        const auto startGood = [&] {
            if (!started) {
                started = true;
                sounds.playFrom(shortSound, 0);
            }
        };
        QObject::connect(&sounds, &media::EventSoundPlayer::ended, &sounds, [&](const QString &file) {
            told << QStringLiteral("ended ") + QFileInfo(file).fileName();
            if (from == From::End)
                startGood();
        });
        QObject::connect(&sounds, &media::EventSoundPlayer::couldNotPlay, &sounds, [&](const QString &file) {
            told << QStringLiteral("failed ") + QFileInfo(file).fileName();
            if (from == From::Failure)
                startGood();
        });
        QObject::connect(&sounds, &media::EventSoundPlayer::playedToEnd, &sounds,
                         [&](const QString &file) { told << QStringLiteral("played ") + QFileInfo(file).fileName(); });
        sounds.playFrom(broken, 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return told.contains(QStringLiteral("played B1S1.wav")); }, endWithinMs()))
            << told.join(QLatin1Char(',')).toStdString();
        // The failure's two reports, then the good sound's end and its played-out report.
        const QStringList expected = {QStringLiteral("ended broken.wav"), QStringLiteral("failed broken.wav"),
                                      QStringLiteral("ended B1S1.wav"), QStringLiteral("played B1S1.wav")};
        EXPECT_EQ(told, expected) << (from == From::End ? "from the end" : "from the failure");
        EXPECT_FALSE(sounds.isActive());
    }
}

namespace {

/// The positions the player reported while a sound played, until its end.
struct PlayedPositions
{
    QList<qint64> positions;
    bool ended = false;
    /// Reports short of `from` (after the first, which may still be the old position).
    int below(qint64 from) const
    {
        int n = 0;
        for (qint64 p : positions)
            n += p > 0 && p < from;
        return n;
    }
    qint64 furthest() const { return positions.isEmpty() ? -1 : *std::max_element(positions.begin(), positions.end()); }
};

std::string printed(const PlayedPositions &played)
{
    return ::testing::PrintToString(std::vector<qint64>(played.positions.begin(), played.positions.end()));
}

/// Plays until the end, or until `enough` holds for what was reported, then stops it (the
/// sound need not play out when its first positions already tell what the test asks).
PlayedPositions playToTheEnd(media::MpvSoundPlayer &player, const std::function<void()> &start,
                             const std::function<bool(const PlayedPositions &)> &enough = {})
{
    PlayedPositions played;
    QObject::connect(&player, &media::MpvSoundPlayer::positionChanged, &player, [&](qint64 p) {
        played.positions << p;
        if (enough && enough(played))
            QMetaObject::invokeMethod(&player, [&player] { player.stop(); }, Qt::QueuedConnection);
    });
    QSignalSpy ended(&player, &media::EventSoundPlayer::ended);
    start();
    played.ended = QTest::qWaitFor([&] { return ended.size() > 0; }, endWithinMs());
    QObject::disconnect(&player, &media::MpvSoundPlayer::positionChanged, &player, nullptr);
    return played;
}

} // namespace

// What the sound card played shows where a play began, on every machine: a sound whose samples
// tell their own place is heard whole from its start, and from a point only from there on. Each
// play has a player of its own, which opens the card anew once the last one has let it go.
TEST_F(RealEventSoundPlayer, ASoundPlayedFromAPointGivesTheCardOnlyTheRest)
{
    const QString marked = dir.filePath(QStringLiteral("marked.wav"));
    ASSERT_TRUE(test::writeBytes(marked, test::placeMarkedWavBytes(1000)));
    const auto playedFrom = [&](qint64 from) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !card.held(); }, endWithinMs())) << "the card was let go";
        card.clearPlayed();
        media::MpvSoundPlayer own;
        QSignalSpy ended(&own, &media::EventSoundPlayer::ended);
        QSignalSpy played(&own, &media::EventSoundPlayer::playedToEnd);
        own.playFrom(marked, from);
        EXPECT_TRUE(QTest::qWaitFor([&] { return ended.size() > 0; }, endWithinMs()));
        EXPECT_EQ(played.size(), 1) << "from " << from;
        return card.piecesPlayed();
    };
    using Piece = test::FakeSoundCard::Piece;
    const QList<Piece> whole{Piece{1, 1000}};
    EXPECT_EQ(playedFrom(0), whole);
    // The marks count from 1: the sample at 600 ms reads 601.
    const QList<Piece> late = playedFrom(600);
    ASSERT_EQ(late.size(), 1) << ::testing::PrintToString(late);
    EXPECT_NEAR(late.first().first, 601, 2) << "the play began elsewhere";
    EXPECT_EQ(late.first().last, 1000);
}

// Where the sound is heard at a listener's pace, the positions it reports say the same.
TEST_F(RealEventSoundPlayer, PlaysASoundFromTheAskedPoint)
{
    if (!test::mediaBackEndPlaysSound())
        GTEST_SKIP() << test::kNoSoundOutput << "; the card's test above checks the same by what it was given";
    const PlayedPositions whole = playToTheEnd(player, [&] { player.playFrom(longSound, 0); });
    ASSERT_TRUE(whole.ended);

    const PlayedPositions late = playToTheEnd(player, [&] { player.playFrom(longSound, 2500); });
    ASSERT_TRUE(late.ended);
    EXPECT_GE(late.furthest(), 2400);
    // Played from the start, a three-second sound reports its way up through every tenth
    // of a second; played from 2.5 s it reports (almost) nothing below 2.4 s. A loaded machine
    // reports less often and may report a stale position or two before the seek shows, so the
    // bounds sit well apart from both.
    EXPECT_LE(late.below(2400), 5) << "positions: " << printed(late);
    EXPECT_GT(whole.below(2400), 5) << "positions: " << printed(whole);
    EXPECT_FALSE(player.isActive());
    EXPECT_EQ(player.fileName(), longSound);

    // A point past the end ends the sound; a later plain play starts from the beginning.
    const PlayedPositions past = playToTheEnd(player, [&] { player.playFrom(shortSound, 5000); });
    EXPECT_TRUE(past.ended);
    const PlayedPositions again = playToTheEnd(
        player,
        [&] {
            player.load(longSound);
            player.play();
        },
        [](const PlayedPositions &played) { return played.below(2400) > 5; });
    ASSERT_TRUE(again.ended);
    EXPECT_GT(again.below(2400), 5) << "a plain play after playFrom starts at the beginning; positions: "
                                    << printed(again);
}
