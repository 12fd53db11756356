#pragma once

#include "media/sound/background_sound.h"
#include "media/sound/event_sound_player.h"

#include <QStringList>

#include <vector>

namespace quorelle::test {

/// An event-sound player that plays nothing: a test ends its sound with playOut(), and the
/// player reports ends as the real one does.
class FakeEventSoundPlayer : public media::EventSoundPlayer
{
public:
    QString fileName() const override { return m_file; }
    bool isActive() const override { return m_active; }
    void load(const QString &file) override
    {
        m_active = !file.isEmpty();
        m_playing = false;
        m_file = file;
        loads << file;
    }
    void play() override
    {
        if (!m_active)
            return;
        m_playing = true;
        played << m_file;
    }
    void playFrom(const QString &file, qint64 milliseconds) override
    {
        load(file);
        play();
        if (m_playing)
            startedAt << milliseconds;
    }
    void stop() override
    {
        m_playing = false;
        finish();
    }
    void close() override
    {
        stop();
        m_file.clear();
    }
    /// The sound that plays has played to its end.
    void playOut()
    {
        if (m_playing) {
            const QString file = m_file;
            finish();
            emit playedToEnd(file);
        }
    }
    /// The sound held could not be played, as a broken or empty file ends.
    void failToPlay()
    {
        if (!m_active)
            return;
        const QString file = m_file;
        finish();
        emit couldNotPlay(file);
    }
    /// Pauses or plays on, as the real player's Pause does.
    void pause() override
    {
        if (m_active)
            m_playing = !m_playing;
        pausedFiles << m_file;
    }
    qint64 position() const override { return m_active ? positionMs : 0; }
    bool isPlaying() const { return m_playing; }

    /// Every file given to load() and to play, in order.
    QStringList loads;
    QStringList played;
    QStringList endsReported;
    /// The start of every sound played by playFrom().
    QList<qint64> startedAt;
    /// Every pause() call, by the file held.
    QStringList pausedFiles;
    /// What position() reports while a sound is held.
    qint64 positionMs = 0;

private:
    void finish()
    {
        if (!m_active)
            return;
        m_active = false;
        m_playing = false;
        endsReported << m_file;
        emit ended(m_file);
    }

    QString m_file;
    bool m_active = false;
    bool m_playing = false;
};

/// A background player that remembers what it was told.
class FakeBackgroundPlayer : public media::BackgroundPlayer
{
public:
    using BackgroundPlayer::BackgroundPlayer;
    int volume() const override { return m_volume; }
    void setVolume(int volume) override
    {
        m_volume = volume;
        volumes.push_back(volume);
    }
    void play(const QString &file) override { this->file = file; }
    void close() override { closed = true; }
    void endMedia() { emit endOfMedia(); }

    QString file;
    bool closed = false;
    std::vector<int> volumes;

private:
    int m_volume = 100;
};

/// Installs fake background players for its lifetime and counts them.
class FakeBackgroundPlayers
{
public:
    FakeBackgroundPlayers()
    {
        media::setBackgroundPlayerFactory([this](QObject *parent) {
            ++made;
            return new FakeBackgroundPlayer(parent);
        });
    }
    ~FakeBackgroundPlayers() { media::setBackgroundPlayerFactory(nullptr); }
    int made = 0;
};

} // namespace quorelle::test
