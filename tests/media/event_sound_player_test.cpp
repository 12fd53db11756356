/*
 * Plays real WAV files through the Qt event-sound player and checks when, how often and for which
 * file it emits ended. The fixture writes a short and a long sound into a temporary folder before
 * each test. The tests attach a QSignalSpy before loading, so an early report is counted too, and
 * then let the event loop run until the signal comes or the limit passes.
 */
#include "media/event_sound_player.h"

#include "media/wav_file.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace quorelle;

namespace {

/// Real playback runs in real time; sounds here are a few hundred milliseconds.
constexpr int kEndWithinMs = 20000;

class RealEventSoundPlayer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp makes gtest skip the test body, so no test runs without its
        // files.
        ASSERT_TRUE(dir.isValid());
        shortSound = dir.filePath(QStringLiteral("B1S1.wav"));
        ASSERT_TRUE(test::writeFile(shortSound, test::wavBytes(300)));
        longSound = dir.filePath(QStringLiteral("B2S1.wav"));
        ASSERT_TRUE(test::writeFile(longSound, test::wavBytes(3000)));
    }

    // Declared before the player, so it is destroyed after it: the folder goes only when the
    // player is gone.
    QTemporaryDir dir;
    QString shortSound;
    QString longSound;
    media::QtEventSoundPlayer player;
};

} // namespace

TEST_F(RealEventSoundPlayer, ReportsTheEndOfASoundThatPlayedOut)
{
    QSignalSpy ended(&player, &media::EventSoundPlayer::ended);
    player.load(shortSound);
    EXPECT_TRUE(player.isActive());
    player.play();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended.size() > 0; }, kEndWithinMs));
    // Must be an ASSERT: at(0) below is out of range if nothing was reported.
    ASSERT_EQ(ended.size(), 1);
    EXPECT_EQ(ended.at(0).at(0).toString(), shortSound);
    EXPECT_FALSE(player.isActive());
    EXPECT_EQ(player.fileName(), shortSound) << "the file stays held after its end";
}

TEST_F(RealEventSoundPlayer, FilesThatCannotBeOpenedStillReportTheirEnd)
{
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"empty.wav", QByteArray()},
        {"text.wav", QByteArray("this is no sound at all, only some words in a file")},
    };
    for (const auto &c : cases) {
        const QString file = dir.filePath(QLatin1String(c.name));
        ASSERT_TRUE(test::writeFile(file, c.bytes));
        // A new spy for each file starts its count at zero.
        QSignalSpy ended(&player, &media::EventSoundPlayer::ended);
        player.load(file);
        player.play();
        EXPECT_TRUE(QTest::qWaitFor([&] { return ended.size() > 0; }, kEndWithinMs)) << c.name;
        EXPECT_FALSE(player.isActive()) << c.name;
    }
}

TEST_F(RealEventSoundPlayer, StopAndCloseReportTheEndButAReplacedSoundDoesNot)
{
    QSignalSpy ended(&player, &media::EventSoundPlayer::ended);
    player.load(longSound);
    player.play();
    player.load(shortSound); // replaces the long sound: its end is never reported
    // No events have run since load(), so this sees only an end emitted inside the call; the count
    // of one after the wait below rules out a late one.
    EXPECT_EQ(ended.size(), 0);
    player.play();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended.size() > 0; }, kEndWithinMs));
    ASSERT_EQ(ended.size(), 1);
    EXPECT_EQ(ended.at(0).at(0).toString(), shortSound);

    player.load(longSound);
    player.play();
    player.stop();
    // Checked without a wait: stop() has to report before it returns, and it keeps the file name,
    // which close() empties.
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
