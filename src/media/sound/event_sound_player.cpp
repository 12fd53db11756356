#include "media/sound/event_sound_player.h"

#include "controls/players/fresh_media_player.h"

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
    Private(QtEventSoundPlayer *owner)
        : fresh(owner, [owner](QMediaPlayer *player) { owner->connectPlayer(player); })
    {
    }
    /// A fresh back-end player for every sound: GStreamer may still be wiring the last sound
    /// when the next one comes, and a new source given to that player then freezes the
    /// program; a player whose sound failed also fails every later one ("Internal data stream
    /// error"), and a seek past a sound's end ends the next sound of the same player at once.
    controls::FreshMediaPlayer fresh;
    QMediaPlayer *player() const { return fresh.player(); }
    /// Where the sound playing should start; -1 when it starts at its beginning.
    qint64 seekTo = -1;
    bool seekIssued = false;
    bool seekRetried = false;
    bool seeking = false; // inside setPosition, whose own report proves nothing

    void seek()
    {
        seeking = true;
        player()->setPosition(seekTo);
        seeking = false;
    }

    void clearSeek()
    {
        seekTo = -1;
        seekIssued = false;
        seekRetried = false;
    }
};

namespace {
// A position report this far short of the asked start means the back end dropped the seek.
constexpr qint64 kSeekSlackMs = 150;
} // namespace

QtEventSoundPlayer::QtEventSoundPlayer(QObject *parent)
    : EventSoundPlayer(parent)
    , d(new Private(this))
{
}

void QtEventSoundPlayer::connectPlayer(QMediaPlayer *player)
{
    // Nothing is done to the player inside its own signals: while GStreamer reports, its
    // streaming thread may hold a lock that a new source, a stop or a seek waits on, and a
    // listener of ended() or playedToEnd() starts the next sound. Each report only queues its
    // step, which a newer sound (or a fresh player) made meanwhile turns into nothing.
    const auto later = [this, player](auto step) {
        const quint64 sound = m_sound;
        QMetaObject::invokeMethod(
            this,
            [this, player, sound, step] {
                if (player == d->player() && sound == m_sound)
                    step();
            },
            Qt::QueuedConnection);
    };
    connect(player, &QMediaPlayer::mediaStatusChanged, this, [this, later](QMediaPlayer::MediaStatus status) {
        if (!m_opened)
            return; // a status of the sound that a newer one replaced
        if (status == QMediaPlayer::EndOfMedia) {
            later([this] {
                if (!m_opened)
                    return; // stopped meanwhile, which reported the end
                const bool played = m_active;
                const QString file = m_file;
                finish();
                if (played)
                    emit playedToEnd(file);
            });
        }
        else if (status == QMediaPlayer::InvalidMedia) {
            later([this] {
                if (!m_opened)
                    return;
                qWarning("The event sound %s could not be opened", qPrintable(m_file));
                finish();
            });
        }
    });
    // GStreamer drops, without an error, a seek made before the sound is seekable, and a
    // sound that plays while it loads is heard from its start first: a sound asked to start
    // later is opened paused, set to its start once seekable, then played; the positions that
    // follow confirm the seek, which is made once more if they do not.
    const auto seekLater = [this, later] { later([this] { seekWhenReady(); }); };
    connect(player, &QMediaPlayer::seekableChanged, this, seekLater);
    connect(player, &QMediaPlayer::playbackStateChanged, this, seekLater);
    connect(player, &QMediaPlayer::mediaStatusChanged, this, seekLater);
    connect(player, &QMediaPlayer::positionChanged, this, [this, later](qint64 position) {
        if (!m_opened)
            return;
        if (d->seekIssued && !d->seeking)
            later([this, position] { checkSeek(position); });
        emit positionChanged(position);
    });
    connect(player, &QMediaPlayer::errorOccurred, this, [this, later](QMediaPlayer::Error, const QString &text) {
        if (!m_opened)
            return;
        later([this, text] {
            if (!m_opened)
                return;
            qWarning("The event sound %s failed: %s", qPrintable(m_file), qPrintable(text));
            finish();
        });
    });
}

QtEventSoundPlayer::~QtEventSoundPlayer()
{
    delete d;
}

void QtEventSoundPlayer::load(const QString &file)
{
    ++m_sound;
    m_active = false;
    m_opened = false;
    d->clearSeek();
    d->fresh.retire();
    m_file = file;
    m_active = !file.isEmpty();
}

void QtEventSoundPlayer::play()
{
    if (!m_active)
        return;
    m_opened = true;
    QMediaPlayer *player = d->fresh.renew();
    d->fresh.setSourceFile(m_file);
    if (d->seekTo >= 0)
        player->pause();
    else
        player->play();
    seekWhenReady();
}

void QtEventSoundPlayer::playFrom(const QString &file, qint64 milliseconds)
{
    load(file);
    if (milliseconds > 0)
        d->seekTo = milliseconds;
    play();
}

void QtEventSoundPlayer::seekWhenReady()
{
    QMediaPlayer *player = d->player();
    if (!m_opened || !player || d->seekTo < 0 || d->seekIssued || !player->isSeekable()
        || player->playbackState() == QMediaPlayer::StoppedState)
        return;
    // Seekable is reported while the decoder still links its pads; a seek then can deadlock
    // GStreamer (the seek waits for the parser the linking thread holds), so it waits for the load.
    const QMediaPlayer::MediaStatus status = player->mediaStatus();
    if (status != QMediaPlayer::LoadedMedia && status != QMediaPlayer::BufferingMedia
        && status != QMediaPlayer::BufferedMedia)
        return;
    d->seekIssued = true;
    d->seek();
    player->play();
}

void QtEventSoundPlayer::checkSeek(qint64 position)
{
    if (!d->seekIssued || d->seeking)
        return;
    if (position + kSeekSlackMs >= d->seekTo || d->seekRetried) {
        d->clearSeek();
        return;
    }
    d->seekRetried = true;
    d->seek();
}

void QtEventSoundPlayer::stop()
{
    ++m_sound;
    m_opened = false;
    d->clearSeek();
    d->fresh.retire();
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
    QMediaPlayer *player = d->player();
    if (!player)
        return;
    if (player->playbackState() == QMediaPlayer::PlayingState)
        player->pause();
    else if (player->playbackState() == QMediaPlayer::PausedState)
        player->play();
}

qint64 QtEventSoundPlayer::position() const
{
    return m_opened && d->player() ? d->player()->position() : 0;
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
