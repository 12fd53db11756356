#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace quorelle::media {

/// One player of a page's background sound: a volume from 0 to 100, a file that starts
/// playing when given, and a report when the media has ended.
class BackgroundPlayer : public QObject
{
    Q_OBJECT
public:
    explicit BackgroundPlayer(QObject *parent = nullptr);
    ~BackgroundPlayer() override;

    virtual int volume() const = 0;
    virtual void setVolume(int volume) = 0;
    /// Gives the player its file; playback starts at once.
    virtual void play(const QString &file) = 0;
    /// Stops playback; the player stays.
    virtual void close() = 0;

Q_SIGNALS:
    void endOfMedia();
};

/// Makes background players: by default on the player layer; tests install one of their own
/// that needs no sound. An empty function restores the default.
using BackgroundPlayerFactory = std::function<BackgroundPlayer *(QObject *parent)>;
void setBackgroundPlayerFactory(BackgroundPlayerFactory factory);
BackgroundPlayer *makeBackgroundPlayer(QObject *parent);

/// The page background sound of one program: the player that loops it, owned by a holder
/// window (the editor's history window, the Viewer's media holder), and the file it plays
/// (`bgFilename`). A new page's sound replaces the player; at the end of the media the host
/// decides whether it plays again, in a new player at the same volume.
class BackgroundSound : public QObject
{
    Q_OBJECT
public:
    struct Host
    {
        /// True when an ended sound is to play again (the project's `BgLoop` in test mode).
        std::function<bool()> mayLoop;
        /// Told when a player comes or goes (the program's `BackgroundPlayerCreated`).
        std::function<void(bool)> setCreated;
    };

    /// The players are children of `owner`.
    explicit BackgroundSound(QObject *owner = nullptr);
    ~BackgroundSound() override;

    void setHost(Host host) { m_host = std::move(host); }

    /// The file of the background sound.
    QString bgFilename;

    /// The live player, or none.
    BackgroundPlayer *player() const { return m_player; }
    /// Frees the player there is and plays `bgFilename` in a new one at `volume`.
    void start(int volume);
    /// Frees the player; the host hears that none is left.
    void free();
    /// Stops the player, which stays.
    void close();
    /// The player's volume (100 without one) and setting it, kept within 0 to 100.
    int volume() const;
    void setVolume(int volume);

private:
    void onEndOfMedia(BackgroundPlayer *sender);

    QObject *m_owner;
    QPointer<BackgroundPlayer> m_player;
    Host m_host;
};

} // namespace quorelle::media
