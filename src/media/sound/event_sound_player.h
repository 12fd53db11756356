#pragma once

#include <QObject>
#include <QString>

namespace quorelle::controls {
class MpvPlayer;
}

namespace quorelle::media {

/// The player of event sounds (the main window's `MediaPlayer1`): one sound at a time.
///
/// A sound is active from load() until its end is reported by ended(): it played out, was
/// stopped or closed, or could not be opened. Every such end is reported once, except when
/// a newer sound replaced it by load(), so code that waits for a sound to end never hangs on
/// a sound that silently went away.
class EventSoundPlayer : public QObject
{
    Q_OBJECT
public:
    explicit EventSoundPlayer(QObject *parent = nullptr);
    ~EventSoundPlayer() override;

    /// The file the player holds: the last one loaded, until close().
    virtual QString fileName() const = 0;
    /// True from load() until the end of that sound is reported.
    virtual bool isActive() const = 0;
    /// Holds the file as the next sound; a sound still going stops without an end report.
    virtual void load(const QString &file) = 0;
    /// Opens and plays the held file.
    virtual void play() = 0;
    /// Holds the file and plays it from `milliseconds` into the sound (0 or less: from its
    /// start; past its end: the sound ends at once).
    virtual void playFrom(const QString &file, qint64 milliseconds) = 0;
    /// Stops the sound; the file stays held.
    virtual void stop() = 0;
    /// Stops the sound and lets go of the file.
    virtual void close() = 0;
    /// Pauses the sound that plays, or plays on the paused one (the recorder's Pause).
    virtual void pause() {}
    /// Where the sound stands, in milliseconds (0 when none is held).
    virtual qint64 position() const { return 0; }

Q_SIGNALS:
    /// The active sound ended; `file` is the one that was held.
    void ended(const QString &file);
    /// The active sound played to its end (reported just after ended(), so a listener may
    /// start the next sound); a stop, a close or a file that cannot be opened does not
    /// report this. Ends that the player finds are reported from the event loop.
    void playedToEnd(const QString &file);
    /// The active sound could not be opened or played (a missing, broken, truncated or empty
    /// file); reported just after ended().
    void couldNotPlay(const QString &file);
};

/// The player on the player layer (`controls::MpvPlayer`).
class MpvSoundPlayer : public EventSoundPlayer
{
    Q_OBJECT
public:
    explicit MpvSoundPlayer(QObject *parent = nullptr);
    ~MpvSoundPlayer() override;

    QString fileName() const override { return m_file; }
    bool isActive() const override { return m_active; }
    void load(const QString &file) override;
    void play() override;
    void playFrom(const QString &file, qint64 milliseconds) override;
    void stop() override;
    void close() override;
    void pause() override;
    qint64 position() const override;

Q_SIGNALS:
    /// The play position of the held sound, as the player reports it while it plays.
    void positionChanged(qint64 milliseconds);

private:
    void finish();

    controls::MpvPlayer *m_player;
    QString m_file;
    /// Where the next play starts; 0 from the sound's start.
    qint64 m_startAt = 0;
    bool m_active = false;
    /// The player's load of the sound playing; 0 before play() and once it is over.
    quint64 m_load = 0;
};

} // namespace quorelle::media
