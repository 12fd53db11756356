/*
 * Tests the wave recorder and player first on the machine's own devices and then with the fakes
 * that other tests rely on. The device tests adapt to the machine: where a device is missing they
 * check the reported error or skip. Objects come from makeWaveRecorder and makeWavePlayer, and
 * signal spies count activated, level, deactivated and failed. A FakeWaveAudioScope makes the same
 * two functions hand out fakes for as long as it lives.
 */
#include "media/sound/wave_audio.h"
#include "media/sound/wave_store.h"
#include "support/fake_wave_audio.h"

#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using quorelle::media::PcmFormat;
using quorelle::media::WaveAudioError;
using quorelle::media::WaveRecorder;
using quorelle::media::WavePlayer;
using quorelle::media::WaveStore;

// The spies store signal arguments as QVariant, and this makes the error type readable from one
// with value. The macro has to stand outside every namespace.
Q_DECLARE_METATYPE(quorelle::media::WaveAudioError)

namespace {

bool machineHasInput() { return !QMediaDevices::audioInputs().isEmpty(); }
bool machineHasOutput() { return !QMediaDevices::audioOutputs().isEmpty(); }

} // namespace

// Runs only on a machine without a microphone, because the error cannot be provoked on one that
// has it.
TEST(WaveDevices, WithoutAnInputDeviceRecordingFailsAsNoInputDevice)
{
    if (machineHasInput())
        GTEST_SKIP() << "this machine has an input device";
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("rec.wav"));
    std::unique_ptr<WaveRecorder> recorder(quorelle::media::makeWaveRecorder(nullptr));
    qRegisterMetaType<WaveAudioError>();
    QSignalSpy failed(recorder.get(), &WaveRecorder::failed);
    QSignalSpy activated(recorder.get(), &WaveRecorder::activated);
    EXPECT_FALSE(recorder->start(file));
    // The signal has arrived by the time start returns; no event loop has run in between.
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed.first().first().value<WaveAudioError>(), WaveAudioError::NoInputDevice);
    EXPECT_EQ(activated.size(), 0);
    EXPECT_FALSE(recorder->isActive());
    EXPECT_FALSE(QFile::exists(file)) << "a failed start must leave no file behind";
}

TEST(WaveDevices, Records300MillisecondsFromTheInputDevice)
{
    if (!machineHasInput())
        GTEST_SKIP() << "no audio input device on this machine: the real recording is not tried";
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("rec.wav"));
    std::unique_ptr<WaveRecorder> recorder(quorelle::media::makeWaveRecorder(nullptr));
    QSignalSpy activated(recorder.get(), &WaveRecorder::activated);
    QSignalSpy deactivated(recorder.get(), &WaveRecorder::deactivated);
    QSignalSpy levels(recorder.get(), &WaveRecorder::level);
    // A recorder starts out in the default format, so the file can be compared with PcmFormat{}
    // again below.
    EXPECT_EQ(recorder->format(), PcmFormat{});
    ASSERT_TRUE(recorder->start(file));
    EXPECT_EQ(activated.size(), 1);
    EXPECT_TRUE(recorder->isActive());
    // Pausing and resuming at once must neither end the recording nor keep the later stop from
    // working.
    recorder->setPaused(true);
    EXPECT_TRUE(recorder->isPaused());
    recorder->setPaused(false);
    EXPECT_FALSE(recorder->isPaused());
    // The timer fires inside the event loop that wait runs below. Having the recorder as its
    // context cancels the call if the recorder is gone first.
    QTimer::singleShot(300, recorder.get(), [&] { recorder->stop(); });
    // Five seconds is only the limit for a device that hangs; the wait ends as soon as the signal
    // comes.
    ASSERT_TRUE(deactivated.wait(5000));
    EXPECT_FALSE(recorder->isActive());
    EXPECT_FALSE(levels.isEmpty());
    for (const QList<QVariant> &l : levels) {
        // Levels are percentages of full scale.
        EXPECT_GE(l.first().toInt(), 0);
        EXPECT_LE(l.first().toInt(), 100);
    }
    WaveStore recorded;
    ASSERT_TRUE(recorded.load(file));
    EXPECT_EQ(recorded.format(), PcmFormat{});
    // The lower limit is well under the 300 ms asked for, as a device may need a while before it
    // delivers its first samples.
    EXPECT_GT(recorded.lengthMs(), 100) << recorded.lengthMs();
    // Loose above: some inputs hand over a whole block of their buffer at the start.
    EXPECT_LT(recorded.lengthMs(), 3000) << recorded.lengthMs();
}

TEST(WaveDevices, PlaysAShortWaveToItsEnd)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("tone.wav"));
    ASSERT_TRUE(quorelle::test::writeToneWav(file, PcmFormat{22050, 16, 2}, 200));
    std::unique_ptr<WavePlayer> player(quorelle::media::makeWavePlayer(nullptr));
    qRegisterMetaType<WaveAudioError>();
    // The spies are made before the device check, because the branch without an output device
    // needs the one for failed.
    QSignalSpy activated(player.get(), &WavePlayer::activated);
    QSignalSpy deactivated(player.get(), &WavePlayer::deactivated);
    QSignalSpy failed(player.get(), &WavePlayer::failed);
    if (!machineHasOutput()) {
        // Without an output device the refusal is still tested, and the skip comes after it, for
        // the part that needs real sound.
        EXPECT_FALSE(player->play(file));
        ASSERT_EQ(failed.size(), 1);
        EXPECT_EQ(failed.first().first().value<WaveAudioError>(), WaveAudioError::NoOutputDevice);
        GTEST_SKIP() << "no audio output device on this machine: the real playback is not tried";
    }
    QSignalSpy levels(player.get(), &WavePlayer::level);
    ASSERT_TRUE(player->play(file));
    EXPECT_EQ(activated.size(), 1);
    player->setPaused(true);
    EXPECT_TRUE(player->isPaused());
    player->setPaused(false);
    EXPECT_FALSE(player->isPaused());
    // The tone lasts 200 ms and ends by itself, so deactivated comes here without a call to stop.
    ASSERT_TRUE(deactivated.wait(5000));
    EXPECT_EQ(deactivated.size(), 1);
    EXPECT_FALSE(player->isActive());
    EXPECT_TRUE(failed.isEmpty());
    ASSERT_FALSE(levels.isEmpty());
    // A single level may fall on a quiet stretch, so the highest one is compared with the tone.
    int loudest = 0;
    for (const QList<QVariant> &l : levels)
        loudest = std::max(loudest, l.first().toInt());
    EXPECT_NEAR(loudest, 50, 2); // the tone's peak
}

TEST(FakeWaveAudio, ScopeInstallsTheFakesAndRestoresTheDevices)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("fake.wav"));
    {
        // Declared before the recorder and player of this block, so it is destroyed after them and
        // the fakes are in force for their whole life.
        quorelle::test::FakeWaveAudioScope fakes;
        std::unique_ptr<WaveRecorder> recorder(quorelle::media::makeWaveRecorder(nullptr));
        ASSERT_EQ(fakes.recorder(), recorder.get());
        QSignalSpy activated(recorder.get(), &WaveRecorder::activated);
        QSignalSpy levels(recorder.get(), &WaveRecorder::level);
        QSignalSpy deactivated(recorder.get(), &WaveRecorder::deactivated);
        // Differs from the default in rate, depth and channels, so the loaded file shows that the
        // format set here was used.
        recorder->setFormat(PcmFormat{11025, 8, 1});
        ASSERT_TRUE(recorder->start(file));
        recorder->setPaused(true);
        EXPECT_TRUE(recorder->isPaused());
        // Stops while paused, which still has to write the file and end the recording.
        recorder->stop();
        // The counts are complete without waiting, since the fake emits its signals inside the
        // calls.
        EXPECT_EQ(activated.size(), 1);
        EXPECT_EQ(levels.size(), 1);
        EXPECT_EQ(deactivated.size(), 1);
        WaveStore recorded;
        ASSERT_TRUE(recorded.load(file));
        EXPECT_EQ(recorded.format(), (PcmFormat{11025, 8, 1}));
        // The length comes from the fake's toneMs and not from the time between start and stop.
        EXPECT_EQ(recorded.lengthMs(), fakes.recorder()->toneMs);

        std::unique_ptr<WavePlayer> player(quorelle::media::makeWavePlayer(nullptr));
        ASSERT_EQ(fakes.player(), player.get());
        QSignalSpy ended(player.get(), &WavePlayer::deactivated);
        ASSERT_TRUE(player->play(file));
        player->setPaused(true);
        EXPECT_EQ(fakes.player()->pauses, 1);
        EXPECT_TRUE(ended.isEmpty());
        // The fake player plays until it is told to finish, so a test decides when the sound ends.
        fakes.player()->finish();
        EXPECT_EQ(ended.size(), 1);
        EXPECT_FALSE(player->isActive());
    }
    {
        // The flag makes the fake refuse just as the real recorder does without a device, with the
        // same error.
        quorelle::test::FakeWaveAudioScope noMicrophone(true);
        std::unique_ptr<WaveRecorder> recorder(quorelle::media::makeWaveRecorder(nullptr));
        qRegisterMetaType<WaveAudioError>();
        QSignalSpy failed(recorder.get(), &WaveRecorder::failed);
        EXPECT_FALSE(recorder->start(dir.filePath(QStringLiteral("none.wav"))));
        ASSERT_EQ(failed.size(), 1);
        EXPECT_EQ(failed.first().first().value<WaveAudioError>(), WaveAudioError::NoInputDevice);
    }
    std::unique_ptr<WaveRecorder> device(quorelle::media::makeWaveRecorder(nullptr));
    // After both scopes have closed, the functions give real objects again. The cast returns null
    // for anything but the fake, and nothing is started, so this works on a machine without
    // devices.
    EXPECT_EQ(dynamic_cast<quorelle::test::FakeWaveRecorder *>(device.get()), nullptr);
    std::unique_ptr<WavePlayer> devicePlayer(quorelle::media::makeWavePlayer(nullptr));
    EXPECT_EQ(dynamic_cast<quorelle::test::FakeWavePlayer *>(devicePlayer.get()), nullptr);
}
