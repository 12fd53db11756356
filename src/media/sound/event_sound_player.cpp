#include "media/sound/event_sound_player.h"

#include "controls/players/mpv_player.h"

namespace quorelle::media {

EventSoundPlayer::EventSoundPlayer(QObject *parent)
    : QObject(parent)
{
}

EventSoundPlayer::~EventSoundPlayer() = default;

QtEventSoundPlayer::QtEventSoundPlayer(QObject *parent)
    : EventSoundPlayer(parent)
    , m_player(new controls::MpvPlayer(controls::MpvPlayer::Kind::Sound, this))
{
    // The player drops what a replaced or stopped sound still had to say, so each report here
    // is of the sound held; a listener may start the next sound from inside it.
    connect(m_player, &controls::MpvPlayer::ended, this, [this] {
        if (!m_opened)
            return;
        const bool played = m_active;
        const QString file = m_file;
        finish();
        if (played)
            emit playedToEnd(file);
    });
    connect(m_player, &controls::MpvPlayer::failed, this, [this](const QString &reason) {
        if (!m_opened)
            return;
        const bool held = m_active;
        const QString file = m_file;
        qWarning("The event sound %s could not be played: %s", qPrintable(file), qPrintable(reason));
        finish();
        if (held)
            emit couldNotPlay(file);
    });
    connect(m_player, &controls::MpvPlayer::positionChanged, this, [this](qint64 ms) {
        if (m_opened)
            emit positionChanged(ms);
    });
}

QtEventSoundPlayer::~QtEventSoundPlayer() = default;

void QtEventSoundPlayer::load(const QString &file)
{
    m_active = false;
    m_opened = false;
    m_startAt = 0;
    m_player->stop();
    m_file = file;
    m_active = !file.isEmpty();
}

void QtEventSoundPlayer::play()
{
    if (!m_active)
        return;
    m_opened = true;
    m_player->load(m_file, m_startAt);
    m_startAt = 0;
}

void QtEventSoundPlayer::playFrom(const QString &file, qint64 milliseconds)
{
    load(file);
    m_startAt = qMax<qint64>(0, milliseconds);
    play();
}

void QtEventSoundPlayer::stop()
{
    m_opened = false;
    m_startAt = 0;
    m_player->stop();
    if (m_active)
        finish();
}

void QtEventSoundPlayer::close()
{
    stop();
    m_file.clear();
}

void QtEventSoundPlayer::pause()
{
    if (!m_opened || !m_player->hasFile())
        return;
    if (m_player->isPaused())
        m_player->play();
    else
        m_player->pause();
}

qint64 QtEventSoundPlayer::position() const
{
    return m_opened ? m_player->position() : 0;
}

void QtEventSoundPlayer::finish()
{
    if (!m_active)
        return;
    m_active = false;
    m_opened = false;
    emit ended(m_file);
}

} // namespace quorelle::media
