#include "media/sound/event_sound_player.h"

#include "controls/players/mpv_player.h"

namespace quorelle::media {

EventSoundPlayer::EventSoundPlayer(QObject *parent)
    : QObject(parent)
{
}

EventSoundPlayer::~EventSoundPlayer() = default;

MpvSoundPlayer::MpvSoundPlayer(QObject *parent)
    : EventSoundPlayer(parent)
    , m_player(new controls::MpvPlayer(controls::MpvPlayer::Kind::Sound, this))
{
    // Each report names the load it is of: what a replaced, stopped or failed sound still had to
    // say never reaches the sound held now, even when a listener started that sound from inside
    // the report of the last one. A listener may start the next sound from inside any of them.
    connect(m_player, &controls::MpvPlayer::ended, this, [this](quint64 load) {
        if (load != m_load)
            return;
        const bool played = m_active;
        const QString file = m_file;
        finish();
        if (played)
            emit playedToEnd(file);
    });
    connect(m_player, &controls::MpvPlayer::failed, this, [this](quint64 load, const QString &reason) {
        if (load != m_load)
            return;
        const bool held = m_active;
        const QString file = m_file;
        qWarning("The event sound %s could not be played: %s", qPrintable(file), qPrintable(reason));
        finish();
        if (held)
            emit couldNotPlay(file);
    });
    connect(m_player, &controls::MpvPlayer::positionChanged, this, [this](quint64 load, qint64 ms) {
        if (load == m_load)
            emit positionChanged(ms);
    });
}

MpvSoundPlayer::~MpvSoundPlayer() = default;

void MpvSoundPlayer::load(const QString &file)
{
    m_active = false;
    m_load = 0;
    m_startAt = 0;
    m_player->stop();
    m_file = file;
    m_active = !file.isEmpty();
}

void MpvSoundPlayer::play()
{
    if (!m_active)
        return;
    m_load = m_player->load(m_file, m_startAt);
    m_startAt = 0;
}

void MpvSoundPlayer::playFrom(const QString &file, qint64 milliseconds)
{
    load(file);
    m_startAt = qMax<qint64>(0, milliseconds);
    play();
}

void MpvSoundPlayer::stop()
{
    m_load = 0;
    m_startAt = 0;
    m_player->stop();
    if (m_active)
        finish();
}

void MpvSoundPlayer::close()
{
    stop();
    m_file.clear();
}

void MpvSoundPlayer::pause()
{
    if (m_load == 0 || m_player->currentLoad() != m_load)
        return;
    if (m_player->isPaused())
        m_player->play();
    else
        m_player->pause();
}

qint64 MpvSoundPlayer::position() const
{
    return m_load != 0 && m_player->currentLoad() == m_load ? m_player->position() : 0;
}

void MpvSoundPlayer::finish()
{
    if (!m_active)
        return;
    m_active = false;
    m_load = 0;
    emit ended(m_file);
}

} // namespace quorelle::media
