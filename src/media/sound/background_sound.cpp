#include "media/sound/background_sound.h"

#include "controls/players/mpv_player.h"

#include <algorithm>

namespace quorelle::media {

BackgroundPlayer::BackgroundPlayer(QObject *parent)
    : QObject(parent)
{
}

BackgroundPlayer::~BackgroundPlayer() = default;

namespace {

/// The background player on the player layer.
class MpvBackgroundPlayer : public BackgroundPlayer
{
public:
    explicit MpvBackgroundPlayer(QObject *parent)
        : BackgroundPlayer(parent)
        , m_player(new controls::MpvPlayer(controls::MpvPlayer::Kind::Sound, this))
    {
        // Queued: the holder frees this player on the report and may start the next one, which
        // is done after the player's own report has returned. By then another sound may have
        // been started or this one closed: only the end of the sound still held counts.
        connect(
            m_player, &controls::MpvPlayer::ended, this,
            [this](quint64 load) {
                if (load == m_load)
                    emit endOfMedia();
            },
            Qt::QueuedConnection);
        connect(m_player, &controls::MpvPlayer::failed, this, [this](quint64 load, const QString &reason) {
            if (load == m_load)
                qWarning("The background sound failed: %s", qPrintable(reason));
        });
    }

    // The stored scale is one of loudness, as the player's own volume is.
    int volume() const override { return m_player->volume(); }
    void setVolume(int volume) override { m_player->setVolume(volume); }
    void play(const QString &file) override { m_load = m_player->load(file); }
    void close() override
    {
        m_load = 0;
        m_player->stop();
    }

private:
    controls::MpvPlayer *m_player;
    /// The load of the sound held; 0 when none.
    quint64 m_load = 0;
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
    return new MpvBackgroundPlayer(parent);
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
