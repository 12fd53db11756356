#include "controls/players/fresh_media_player.h"

#include <QAudioOutput>
#include <QFile>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace quorelle::controls {

namespace {

/// A player that has not loaded in this time is torn down anyway: its wiring has long ended.
constexpr int kLongestLoadMs = 10000;

/// Holds a retired player until it may be torn down.
class RetiringPlayer : public QObject
{
public:
    RetiringPlayer(QMediaPlayer *player, const QList<QObject *> &companions)
        : m_player(player)
    {
        for (QObject *companion : companions)
            m_companions << companion;
        connect(player, &QMediaPlayer::mediaStatusChanged, this, &RetiringPlayer::check, Qt::QueuedConnection);
        m_longest.setSingleShot(true);
        connect(&m_longest, &QTimer::timeout, this, &RetiringPlayer::tearDown);
        m_longest.start(kLongestLoadMs);
        // Never at once: the caller may be inside one of the player's own signals.
        QMetaObject::invokeMethod(this, &RetiringPlayer::check, Qt::QueuedConnection);
    }

private:
    void check()
    {
        if (m_player && m_player->mediaStatus() == QMediaPlayer::LoadingMedia)
            return;
        tearDown();
    }
    void tearDown()
    {
        if (m_done)
            return;
        m_done = true;
        m_longest.stop();
        // The player first: its pipeline still draws into the companions until it is gone. Its
        // source is taken back before, so that the pipeline stops whole: this back end deletes
        // the outputs of a pipeline read from a device while that pipeline still reports.
        if (m_player)
            m_player->setSource(QUrl());
        delete m_player.data();
        for (const QPointer<QObject> &companion : std::as_const(m_companions))
            delete companion.data();
        deleteLater();
    }

    QPointer<QMediaPlayer> m_player;
    QList<QPointer<QObject>> m_companions;
    QTimer m_longest;
    bool m_done = false;
};

/// Takes `object` away from its owner: no report of it reaches the owner any more, and the
/// owner's end does not delete it.
void detach(QObject *object)
{
    if (QObject *owner = object->parent())
        QObject::disconnect(object, nullptr, owner, nullptr);
    if (auto *widget = qobject_cast<QWidget *>(object)) {
        widget->hide();
        widget->setParent(nullptr);
    } else {
        object->setParent(nullptr);
    }
}

} // namespace

void RetireMediaPlayer(QMediaPlayer *player, const QList<QObject *> &companions)
{
    if (!player)
        return;
    detach(player);
    for (QObject *companion : companions)
        if (companion)
            detach(companion);
    if (QAudioOutput *audio = player->audioOutput())
        audio->setMuted(true);
    new RetiringPlayer(player, companions);
}

FreshMediaPlayer::FreshMediaPlayer(QObject *owner, Wire wire)
    : m_owner(owner)
    , m_wire(std::move(wire))
{
}

FreshMediaPlayer::~FreshMediaPlayer()
{
    retire();
}

QMediaPlayer *FreshMediaPlayer::renew()
{
    retire();
    m_player = new QMediaPlayer(m_owner);
    m_audio = new QAudioOutput(m_player);
    m_audio->setVolume(m_volume);
    m_audio->setMuted(m_muted);
    m_player->setAudioOutput(m_audio);
    if (m_wire)
        m_wire(m_player);
    return m_player;
}

void FreshMediaPlayer::retire()
{
    if (!m_player)
        return;
    QList<QObject *> companions;
    for (const QPointer<QObject> &companion : std::as_const(m_companions))
        if (companion)
            companions << companion.data();
    m_companions.clear();
    QMediaPlayer *old = m_player;
    m_player = nullptr;
    m_audio = nullptr;
    RetireMediaPlayer(old, companions);
}

void FreshMediaPlayer::setSourceFile(const QString &file)
{
    if (!m_player)
        return;
    // A child of the player: it is read until the player goes.
    auto *device = new QFile(file, m_player);
    if (!device->open(QIODevice::ReadOnly)) {
        // Nothing streams from a file that cannot be opened: the player fails it as its source.
        delete device;
        m_player->setSource(QUrl::fromLocalFile(file));
        return;
    }
    m_player->setSourceDevice(device, QUrl::fromLocalFile(file));
}

void FreshMediaPlayer::keepWithPlayer(QObject *companion)
{
    m_companions << companion;
}

void FreshMediaPlayer::setVolume(float volume)
{
    m_volume = volume;
    if (m_audio)
        m_audio->setVolume(volume);
}

void FreshMediaPlayer::setMuted(bool muted)
{
    m_muted = muted;
    if (m_audio)
        m_audio->setMuted(muted);
}

} // namespace quorelle::controls
