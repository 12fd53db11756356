#pragma once

#include "media/sound/wave_audio.h"
#include "media/wav_file.h"

#include <QByteArray>
#include <QFile>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include <cmath>

namespace quorelle::test {

/// A ".wav" file's bytes holding a sine tone of `hz` at `amplitude` (0..1 of full scale) in
/// the given PCM format (8 or 16 bit, any rate and channel count), written by hand so that
/// tests and benchmarks do not check the wave store with itself.
inline QByteArray toneWavBytes(const media::PcmFormat &format, int milliseconds, double hz = 440.0,
                               double amplitude = 0.5)
{
    const qint64 frames = qint64(format.sampleRate) * milliseconds / 1000;
    const int sampleBytes = format.bitsPerSample == 8 ? 1 : 2;
    const int blockAlign = sampleBytes * format.channels;
    QByteArray data(frames * blockAlign, '\0');
    char *out = data.data();
    for (qint64 f = 0; f < frames; ++f) {
        const double v = amplitude * std::sin(2.0 * M_PI * hz * double(f) / format.sampleRate);
        for (int c = 0; c < format.channels; ++c) {
            char *at = out + f * blockAlign + c * sampleBytes;
            if (sampleBytes == 1)
                *reinterpret_cast<quint8 *>(at) = quint8(std::lround(v * 127.0) + 128);
            else
                qToLittleEndian<qint16>(qint16(std::lround(v * 32767.0)), at);
        }
    }
    return pcmWavBytes(data, format.sampleRate, format.channels, sampleBytes * 8);
}

inline bool writeToneWav(const QString &path, const media::PcmFormat &format, int milliseconds,
                         double hz = 440.0, double amplitude = 0.5)
{
    const QByteArray bytes = toneWavBytes(format, milliseconds, hz, amplitude);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

/// A recorder without a device. start() reports activation and one level; stop() writes a
/// tone of `toneMs` into the file in the chosen format and reports deactivation. With
/// `noInputDevice` it fails as a machine without a microphone does.
class FakeWaveRecorder : public media::WaveRecorder
{
public:
    explicit FakeWaveRecorder(QObject *parent, bool noInputDevice = false)
        : WaveRecorder(parent), m_noInputDevice(noInputDevice)
    {}

    int toneMs = 500;
    int levelPercent = 40;
    QStringList starts; ///< every file start() was given

    media::PcmFormat format() const override { return m_format; }
    void setFormat(const media::PcmFormat &format) override { m_format = format; }
    bool isActive() const override { return m_active; }
    bool isPaused() const override { return m_paused; }
    QString file() const { return m_file; }

    bool start(const QString &file) override
    {
        stop();
        starts << file;
        if (m_noInputDevice) {
            Q_EMIT failed(media::WaveAudioError::NoInputDevice, QStringLiteral("No input device"));
            return false;
        }
        m_file = file;
        m_active = true;
        m_paused = false;
        Q_EMIT activated();
        Q_EMIT level(levelPercent);
        return true;
    }
    void setPaused(bool paused) override { m_paused = m_active && paused; }
    void stop() override
    {
        if (!m_active)
            return;
        m_active = false;
        m_paused = false;
        if (!writeToneWav(m_file, m_format, toneMs))
            Q_EMIT failed(media::WaveAudioError::FileError, m_file);
        Q_EMIT deactivated();
    }

private:
    bool m_noInputDevice;
    media::PcmFormat m_format;
    QString m_file;
    bool m_active = false;
    bool m_paused = false;
};

/// A player without a device: play() reports activation and one level for an existing file;
/// the test ends the sound with finish(), as the real one ends at the end of its file.
class FakeWavePlayer : public media::WavePlayer
{
public:
    using WavePlayer::WavePlayer;

    int levelPercent = 30;
    QStringList plays; ///< every file play() was given
    int pauses = 0;    ///< times setPaused(true) paused a playing sound

    bool isActive() const override { return m_active; }
    bool isPaused() const override { return m_paused; }
    QString file() const { return m_file; }

    bool play(const QString &file) override
    {
        stop();
        plays << file;
        if (!QFile::exists(file)) {
            Q_EMIT failed(media::WaveAudioError::FileError, file);
            return false;
        }
        m_file = file;
        m_active = true;
        Q_EMIT activated();
        Q_EMIT level(levelPercent);
        return true;
    }
    void setPaused(bool paused) override
    {
        if (m_active && paused && !m_paused)
            ++pauses;
        m_paused = m_active && paused;
    }
    void stop() override { finish(); }
    /// The end of the sound.
    void finish()
    {
        if (!m_active)
            return;
        m_active = false;
        m_paused = false;
        Q_EMIT deactivated();
    }

private:
    QString m_file;
    bool m_active = false;
    bool m_paused = false;
};

/// Installs the fakes through the factories for its lifetime and restores the device makers
/// afterwards. recorder() and player() are the last ones made (null when none or deleted).
class FakeWaveAudioScope
{
public:
    explicit FakeWaveAudioScope(bool noInputDevice = false)
    {
        media::setWaveRecorderFactory([this, noInputDevice](QObject *parent) {
            auto *recorder = new FakeWaveRecorder(parent, noInputDevice);
            m_recorder = recorder;
            return recorder;
        });
        media::setWavePlayerFactory([this](QObject *parent) {
            auto *player = new FakeWavePlayer(parent);
            m_player = player;
            return player;
        });
    }
    ~FakeWaveAudioScope()
    {
        media::setWaveRecorderFactory({});
        media::setWavePlayerFactory({});
    }
    FakeWaveAudioScope(const FakeWaveAudioScope &) = delete;
    FakeWaveAudioScope &operator=(const FakeWaveAudioScope &) = delete;

    FakeWaveRecorder *recorder() const { return m_recorder.data(); }
    FakeWavePlayer *player() const { return m_player.data(); }

private:
    QPointer<FakeWaveRecorder> m_recorder;
    QPointer<FakeWavePlayer> m_player;
};

} // namespace quorelle::test
