#include "media/sound/event_sound_player.h"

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
        : owner(owner)
    {
        renew();
    }
    /// A fresh back-end player: after a sound failed, this back end fails every later sound
    /// of the same player ("Internal data stream error"). The old one may be inside one of its
    /// own signals: it goes once control returns to the event loop.
    void renew()
    {
        if (current) {
            QObject::disconnect(current, nullptr, owner, nullptr);
            current->deleteLater();
        }
        current = new QMediaPlayer(owner);
        // Without an audio output the GStreamer back end fails every sound.
        current->setAudioOutput(new QAudioOutput(current));
        failed = false;
        seeked = false;
    }
    QObject *owner;
    QMediaPlayer *current = nullptr;
    QMediaPlayer &player() { return *current; }
    /// The last sound failed: the next one needs a fresh player.
    bool failed = false;
    /// A sound was started later than its beginning: a seek past its end leaves an end of sound
    /// in this back end's pipeline that ends the next sound the moment it starts, so the next
    /// one gets a fresh player too.
    bool seeked = false;
    /// Where the sound playing should start; -1 when it starts at its beginning.
    qint64 seekTo = -1;
    bool seekIssued = false;
    bool seekRetried = false;
    bool seeking = false; // inside setPosition, whose own report proves nothing

    void seek()
    {
        seeking = true;
        player().setPosition(seekTo);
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
    connectPlayer();
}

void QtEventSoundPlayer::connectPlayer()
{
    QMediaPlayer *player = d->current;
    // Nothing is done to the player inside its own signals: while GStreamer reports, its
    // streaming thread may hold a lock that a new source, a stop or a seek waits on, and a
    // listener of ended() or playedToEnd() starts the next sound. Each report only queues its
    // step, which a newer sound (or a fresh player) made meanwhile turns into nothing.
    const auto later = [this, player](auto step) {
        const quint64 sound = m_sound;
        QMetaObject::invokeMethod(
            this,
            [this, player, sound, step] {
                if (player == d->current && sound == m_sound)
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
                d->failed = true;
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
            d->failed = true;
            finish();
        });
    });
}

QtEventSoundPlayer::~QtEventSoundPlayer()
{
    QObject::disconnect(d->current, nullptr, this, nullptr);
    delete d->current;
    delete d;
}

void QtEventSoundPlayer::load(const QString &file)
{
    ++m_sound;
    m_active = false;
    m_opened = false;
    d->clearSeek();
    if (d->failed || d->seeked) {
        d->renew();
        connectPlayer();
    }
    d->player().stop();
    d->player().setSource(QUrl());
    m_file = file;
    m_active = !file.isEmpty();
}

void QtEventSoundPlayer::play()
{
    if (!m_active)
        return;
    m_opened = true;
    d->player().setSource(QUrl::fromLocalFile(m_file));
    if (d->seekTo >= 0)
        d->player().pause();
    else
        d->player().play();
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
    if (!m_opened || d->seekTo < 0 || d->seekIssued || !d->player().isSeekable()
        || d->player().playbackState() == QMediaPlayer::StoppedState)
        return;
    // Seekable is reported while the decoder still links its pads; a seek then can deadlock
    // GStreamer (the seek waits for the parser the linking thread holds), so it waits for the load.
    const QMediaPlayer::MediaStatus status = d->player().mediaStatus();
    if (status != QMediaPlayer::LoadedMedia && status != QMediaPlayer::BufferingMedia
        && status != QMediaPlayer::BufferedMedia)
        return;
    d->seekIssued = true;
    d->seeked = true;
    d->seek();
    d->player().play();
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
    d->player().stop();
    if (m_active)
        finish();
}

void QtEventSoundPlayer::close()
{
    stop();
    d->player().setSource(QUrl());
    m_file.clear();
}

void QtEventSoundPlayer::pause()
{
    if (d->player().playbackState() == QMediaPlayer::PlayingState)
        d->player().pause();
    else if (d->player().playbackState() == QMediaPlayer::PausedState)
        d->player().play();
}

qint64 QtEventSoundPlayer::position() const
{
    return m_opened ? d->player().position() : 0;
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
