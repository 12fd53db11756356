/*
 * Plays one local sound file at a time through Qt Multimedia and reports its end, failure
 * included, through ended(). load() only stores the name; play() opens it. m_active marks a sound
 * whose end is still unreported, m_opened one whose player signals count.
 */
#include "media/event_sound_player.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

namespace quorelle::media {

EventSoundPlayer::EventSoundPlayer(QObject *parent)
    : QObject(parent)
{
}

EventSoundPlayer::~EventSoundPlayer() = default;

class QtEventSoundPlayer::Private
{
public:
    explicit Private(QObject *owner)
        : player(owner)
        , output(owner)
    {
        // Without an audio output the GStreamer back end fails every sound.
        player.setAudioOutput(&output);
    }
    QMediaPlayer player;
    QAudioOutput output;
};

QtEventSoundPlayer::QtEventSoundPlayer(QObject *parent)
    : EventSoundPlayer(parent)
    , d(new Private(this))
{
    connect(&d->player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (!m_opened)
            return; // a status of the sound that a newer one replaced
        if (status == QMediaPlayer::EndOfMedia)
            finish();
        else if (status == QMediaPlayer::InvalidMedia) {
            qWarning("The event sound %s could not be opened", qPrintable(m_file));
            finish();
        }
    });
    connect(&d->player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString &text) {
        if (!m_opened)
            return;
        qWarning("The event sound %s failed: %s", qPrintable(m_file), qPrintable(text));
        finish();
    });
}

QtEventSoundPlayer::~QtEventSoundPlayer()
{
    // The player and output are also QObject children of this object; deleting them here takes
    // them off its child list, so they are not deleted twice.
    delete d;
}

void QtEventSoundPlayer::load(const QString &file)
{
    // Both flags fall before the player stops, so a replaced sound goes without ended().
    m_active = false;
    m_opened = false;
    d->player.stop();
    d->player.setSource(QUrl());
    m_file = file;
    m_active = !file.isEmpty();
}

void QtEventSoundPlayer::play()
{
    if (!m_active)
        return;
    m_opened = true;
    d->player.setSource(QUrl::fromLocalFile(m_file));
    d->player.play();
}

void QtEventSoundPlayer::stop()
{
    // Cleared first so that signals raised by stopping are ignored; finish() then reports the end
    // once.
    m_opened = false;
    d->player.stop();
    if (m_active)
        finish();
}

void QtEventSoundPlayer::close()
{
    stop();
    d->player.setSource(QUrl());
    m_file.clear();
}

void QtEventSoundPlayer::finish()
{
    if (!m_active)
        return;
    // Cleared before the signal, so a slot may load() the next sound and keep its flags.
    m_active = false;
    m_opened = false;
    emit ended(m_file);
}

} // namespace quorelle::media
