#pragma once

#include "media/wav_file.h"
#include "media/wave_audio.h"

#include <QFile>
#include <QStringList>

namespace quorelle::test {

// The recorder window's tests keep these small fakes until the shared wave-audio fakes land.

/// How the fake recorder behaves when it starts.
enum class Input { Tone, Silent, NoDevice };

/// A recorder that writes a short tone (or nothing) into its file when it starts and reports
/// as the real one does; `input` chooses a machine without a microphone.
class FakeRecorder : public media::WaveRecorder
{
public:
    static inline Input input = Input::Tone;

    using WaveRecorder::WaveRecorder;
    media::PcmFormat format() const override { return m_format; }
    void setFormat(const media::PcmFormat &format) override { m_format = format; }
    bool start(const QString &file) override
    {
        if (input == Input::NoDevice) {
            Q_EMIT failed(media::WaveAudioError::NoInputDevice, QString());
            return false;
        }
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            return false;
        if (input == Input::Tone)
            out.write(test::wavBytes(300));
        m_active = true;
        Q_EMIT activated();
        return true;
    }
    bool isActive() const override { return m_active; }
    bool isPaused() const override { return m_paused; }
    void setPaused(bool paused) override { m_paused = paused; }
    void stop() override
    {
        if (!m_active)
            return;
        m_active = false;
        m_paused = false;
        Q_EMIT deactivated();
    }

private:
    media::PcmFormat m_format;
    bool m_active = false;
    bool m_paused = false;
};

class FakePlayer : public media::WavePlayer
{
public:
    using WavePlayer::WavePlayer;
    bool play(const QString &file) override
    {
        played << file;
        m_active = true;
        Q_EMIT activated();
        return true;
    }
    bool isActive() const override { return m_active; }
    bool isPaused() const override { return m_paused; }
    void setPaused(bool paused) override { m_paused = paused; }
    void stop() override
    {
        if (!m_active)
            return;
        m_active = false;
        Q_EMIT deactivated();
    }
    QStringList played;

private:
    bool m_active = false;
    bool m_paused = false;
};

/// Installs the fakes through the media factories for the life of the scope.
struct FakeWaveAudioScope
{
    FakeWaveAudioScope()
    {
        FakeRecorder::input = Input::Tone;
        media::setWaveRecorderFactory([](QObject *parent) { return new FakeRecorder(parent); });
        media::setWavePlayerFactory([](QObject *parent) { return new FakePlayer(parent); });
    }
    ~FakeWaveAudioScope()
    {
        media::setWaveRecorderFactory({});
        media::setWavePlayerFactory({});
    }
};

} // namespace quorelle::test
