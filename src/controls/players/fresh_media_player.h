#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QAudioOutput;
class QMediaPlayer;

namespace quorelle::controls {

/// Stops and deletes `player`, and then its `companions` (the video widget or sink it draws
/// into), once that cannot freeze the program. GStreamer's streaming thread wires a new
/// source while it holds the parser's lock, and a new source, a stop or a deletion made
/// meanwhile waits on that lock while the wiring waits on us: the player is muted and let
/// go at once, and torn down from the event loop when it is no longer loading.
void RetireMediaPlayer(QMediaPlayer *player, const QList<QObject *> &companions = {});

/// The Qt Multimedia player behind one of our players, made fresh for every source: a player
/// is never given a second source nor stopped while it may still be wiring its first, so the
/// program never waits on the media back end's threads. The old one is retired
/// (RetireMediaPlayer), never touched inside its own signals.
class FreshMediaPlayer
{
public:
    /// Connects a new player to the owner's handlers and gives it its video output, if any.
    /// Every connection from the player must have the owner as its context, so that retiring
    /// the player silences it.
    using Wire = std::function<void(QMediaPlayer *player)>;

    explicit FreshMediaPlayer(QObject *owner, Wire wire = {});
    ~FreshMediaPlayer();
    FreshMediaPlayer(const FreshMediaPlayer &) = delete;
    FreshMediaPlayer &operator=(const FreshMediaPlayer &) = delete;

    /// The player of the present source; null before the first and after retire().
    QMediaPlayer *player() const { return m_player; }
    /// Retires the player there is and makes a new one, with an audio output at the kept
    /// volume and mute (without one GStreamer fails every sound), wired by `wire`.
    QMediaPlayer *renew();
    /// Retires the player there is, with the companions given to keepWithPlayer().
    void retire();
    /// Gives the present player the local `file` as its source, read through a file device.
    /// Qt's back end seeks the pipeline right after starting it, inside setSource, and that seek
    /// freezes against the streaming thread when the thread already wires the new source; a
    /// device's data is handed over by this thread's event loop, so no wiring can begin before
    /// setSource has returned.
    void setSourceFile(const QString &file);
    /// An object that lives as long as the present player (its video widget or sink).
    void keepWithPlayer(QObject *companion);

    /// Volume from 0 to 1 and mute, for this player and every later one.
    void setVolume(float volume);
    void setMuted(bool muted);

private:
    QObject *m_owner;
    Wire m_wire;
    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_audio = nullptr;
    QList<QPointer<QObject>> m_companions;
    float m_volume = 1.0f;
    bool m_muted = false;
};

} // namespace quorelle::controls
