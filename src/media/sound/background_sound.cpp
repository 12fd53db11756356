#include "media/sound/background_sound.h"

#include "controls/players/fresh_media_player.h"

#include <QAudio>
#include <QMediaPlayer>
#include <QUrl>

#include <algorithm>

namespace quorelle::media {

BackgroundPlayer::BackgroundPlayer(QObject *parent)
    : QObject(parent)
{
}

BackgroundPlayer::~BackgroundPlayer() = default;

namespace {

/// The background player on Qt Multimedia: a fresh back-end player for every file (a page's
/// sound may come while GStreamer still wires the last one).
class QtBackgroundPlayer : public BackgroundPlayer
{
public:
    explicit QtBackgroundPlayer(QObject *parent)
        : BackgroundPlayer(parent)
        , m_fresh(this, [this](QMediaPlayer *player) { connectPlayer(player); })
    {
        applyVolume();
    }

    int volume() const override { return m_volume; }
    void setVolume(int volume) override
    {
        m_volume = volume;
        applyVolume();
    }
    void play(const QString &file) override
    {
        QMediaPlayer *player = m_fresh.renew();
        m_fresh.setSourceFile(file);
        player->play();
    }
    void close() override { m_fresh.retire(); }

private:
    void connectPlayer(QMediaPlayer *player)
    {
        // Queued: the sound that ends is closed and the next one started from the report, which
        // must not happen inside the player's own signal (GStreamer's streaming thread may hold
        // a lock that the stop needs).
        connect(
            player, &QMediaPlayer::mediaStatusChanged, this,
            [this](QMediaPlayer::MediaStatus status) {
                if (status == QMediaPlayer::EndOfMedia)
                    emit endOfMedia();
            },
            Qt::QueuedConnection);
        connect(player, &QMediaPlayer::errorOccurred, this, [](QMediaPlayer::Error, const QString &text) {
            qWarning("The background sound failed: %s", qPrintable(text));
        });
    }
    void applyVolume()
    {
        // The stored scale is one of loudness, as the volume slider of a media player.
        m_fresh.setVolume(float(QAudio::convertVolume(m_volume / 100.0, QAudio::LogarithmicVolumeScale,
                                                      QAudio::LinearVolumeScale)));
    }

    controls::FreshMediaPlayer m_fresh;
    int m_volume = 100;
};

BackgroundPlayerFactory &factory()
{
    static BackgroundPlayerFactory installed;
    return installed;
}

} // namespace

void setBackgroundPlayerFactory(BackgroundPlayerFactory f)
{
    factory() = std::move(f);
}

BackgroundPlayer *makeBackgroundPlayer(QObject *parent)
{
    if (factory())
        return factory()(parent);
    return new QtBackgroundPlayer(parent);
}

BackgroundSound::BackgroundSound(QObject *owner)
    : QObject(owner)
    , m_owner(owner ? owner : this)
{
}

BackgroundSound::~BackgroundSound()
{
    delete m_player.data();
}

void BackgroundSound::start(int volume)
{
    free();
    BackgroundPlayer *player = makeBackgroundPlayer(m_owner);
    m_player = player;
    if (m_host.setCreated)
        m_host.setCreated(true);
    player->play(bgFilename);
    connect(player, &BackgroundPlayer::endOfMedia, this, [this, player] { onEndOfMedia(player); });
    setVolume(volume);
}

void BackgroundSound::free()
{
    const bool had = !m_player.isNull();
    if (had) {
        BackgroundPlayer *old = m_player;
        m_player = nullptr;
        old->close();
        // The player may be the one reporting: it goes once its own signal has returned.
        old->deleteLater();
    }
    if (had && m_host.setCreated)
        m_host.setCreated(false);
}

void BackgroundSound::close()
{
    if (m_player)
        m_player->close();
}

int BackgroundSound::volume() const
{
    return m_player ? m_player->volume() : 100;
}

void BackgroundSound::setVolume(int volume)
{
    if (m_player)
        m_player->setVolume(std::clamp(volume, 0, 100));
}

void BackgroundSound::onEndOfMedia(BackgroundPlayer *sender)
{
    if (sender != m_player || !m_host.mayLoop || !m_host.mayLoop())
        return;
    start(sender->volume());
}

} // namespace quorelle::media
