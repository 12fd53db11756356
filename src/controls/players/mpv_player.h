#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

#include <memory>

namespace quorelle::controls {

/// One playing thing (an event sound, a background sound, a jukebox track, a page video, a
/// movie's video) on libmpv. No call waits for the decoder: every command goes to the player
/// asynchronously, its reports come back as signals from this thread's event loop, and the
/// library's handle is both made and ended on threads of their own. What is asked before the
/// handle is there is taken once it is, the last wish winning. One object plays one file at a
/// time; a new load() replaces the file, and the reports of a replaced or stopped file are
/// dropped. Every report of a file carries the number of the load that opened it, so a
/// listener that started another file meanwhile (another listener of the same report, or a
/// queued connection) tells an old report from one of the file it holds.
///
/// Only local files are played; anything else fails as a file that cannot be opened.
class MpvPlayer : public QObject
{
    Q_OBJECT

public:
    enum class Kind { Sound, Video };

    explicit MpvPlayer(Kind kind, QObject *parent = nullptr);
    ~MpvPlayer() override;

    Kind kind() const { return m_kind; }

    /// Opens `file` and plays it from `startMs` (0: from its start), or holds it paused there.
    /// Returns the number of this load, which each report of it carries.
    quint64 load(const QString &file, qint64 startMs = 0, bool paused = false);
    /// The number of the load held; 0 once it has ended, failed or was stopped.
    quint64 currentLoad() const { return hasFile() ? m_loadCount : 0; }
    /// The file of the last load().
    QString file() const { return m_file; }
    /// Plays on; after an end or a stop, the file again from its start.
    void play();
    void pause();
    /// Ends the file; no report of it follows. The file stays for play().
    void stop();
    /// Moves to `ms`; before the file has opened the place is kept and taken then. Until the
    /// library has moved there, position() is `ms`.
    void seek(qint64 ms);

    /// Loudness from 0 to 100 (the player's own loudness curve), for this file and every later one.
    void setVolume(int volume);
    int volume() const { return m_volume; }
    void setMuted(bool muted);
    bool muted() const { return m_muted; }

    /// True from load() until the file ended, failed or was stopped.
    bool hasFile() const { return m_state != State::Idle; }
    /// True once the file has opened (until it ends or another comes).
    bool isLoaded() const { return m_state == State::Loaded; }
    bool isPaused() const { return m_paused; }
    /// True while a file is held and not paused.
    bool isPlaying() const { return hasFile() && !m_paused; }
    qint64 position() const;
    /// 0 until the file has opened.
    qint64 duration() const { return m_durationMs; }

    /// The picture size of the video (0 x 0 for a sound and before the first frame).
    QSize videoSize() const { return m_videoSize; }
    /// The last frame drawn, in the video's own size; null before the first frame of the
    /// file last loaded.
    QImage frame() const { return m_frame; }
    /// Forgets the last frame (a closed video shows none).
    void clearFrame();

    /// The name and version of the library behind the players.
    static QString BackEndName();

    /// Tests only: runs on the thread that makes each handle, before it is made, so that a test
    /// can hold the making back and see that nothing waits for it; returning false makes the
    /// making fail as the library's refusal would. Null (the default): no hook.
    using HandleMakingHook = bool (*)();
    static void SetHandleMakingHook(HandleMakingHook hook);
    /// Tests only: runs on the thread that ends each handle, before it ends, so that a test can
    /// hold the ending back and see that no player's end waits for it, and on which thread it
    /// ran. Null (the default): no hook.
    using HandleEndingHook = void (*)();
    static void SetHandleEndingHook(HandleEndingHook hook);
    /// The library handles being made, alive or being ended: back where it was once every
    /// player made meanwhile is gone and its handle has ended.
    static int LiveHandleCount();
    /// The video handles at rest (made ahead, or left by a video player that went) waiting for
    /// the next video players: at most two.
    static int HandlesMadeAhead();

signals:
    /// The file of `load` opened; its duration and picture size are known from here on.
    void loaded(quint64 load);
    /// The file of `load` played to its end.
    void ended(quint64 load);
    /// The file of `load` could not be opened or played; `reason` is the library's own wording.
    void failed(quint64 load, const QString &reason);
    void pausedChanged(bool paused);
    void positionChanged(quint64 load, qint64 ms);
    void durationChanged(quint64 load, qint64 ms);
    void videoSizeChanged(const QSize &size);
    /// A new frame is in frame().
    void frameChanged();

private:
    enum class State { Idle, Loading, Loaded };
    struct Handle;

    /// Starts making the handle if there is none; false once its making failed.
    bool ensureHandle();
    bool handleReady() const;
    /// The made handle arrives on this thread: its call-backs are set and what was asked
    /// meanwhile is done.
    void takeHandle();
    /// Sets the call-backs and the loudness on the handle just taken.
    void wireHandle();
    void startLoad();
    void drainEvents();
    void handleEvent(const void *event);
    /// A frame drawn on the drawing thread becomes this player's.
    void takeFrame();
    void setDrawSize(const QSize &size);
    void finishFile();
    /// Ends the file and tells why: played out (an empty `failure`) or failed.
    void reportEnd(const QString &failure = QString());
    void applyPendingSeek();
    void seekAnswered(quint64 seek, int error);
    void announceLoaded();
    void command(std::initializer_list<const char *> args);
    void setFlag(const char *name, bool value);

    Kind m_kind;
    std::shared_ptr<Handle> m_handle;
    QString m_file;
    State m_state = State::Idle;
    bool m_paused = false;
    int m_volume = 100;
    bool m_muted = false;
    qint64 m_positionMs = 0;
    qint64 m_durationMs = 0;
    qint64 m_pendingSeekMs = -1;
    /// Where the file last loaded is to start.
    qint64 m_startMs = 0;
    /// The file last loaded waits for the handle.
    bool m_loadWaiting = false;
    /// A seek's way: sent; taken by the library; moved there, its restart of playback (going
    /// back) or a place at or past its target (going forward) still to come; none going.
    enum class Seek { None, Sent, Taken, Moved };
    Seek m_seek = Seek::None;
    /// The place the file was last sent to: its start place, then each seek's target. No place
    /// read before it is taken (the output's delay makes the library read such places for a
    /// while after a start or a seek). Kept for a seek the library refuses.
    qint64 m_floorMs = 0;
    qint64 m_floorBeforeSeek = 0;
    /// The seek going is forward of where the file stood.
    bool m_seekForward = false;
    /// The number of the last seek; the library's answer to a seek names the seek it answers.
    quint64 m_seekCount = 0;
    /// The file has opened and loaded() is still to be told.
    bool m_loadedUntold = false;
    /// The library has played the file to its end; its sound output still plays what it holds.
    bool m_playedOut = false;
    /// The number of the load held, or of none once it is over: the library's answer to a load
    /// names the load it answers.
    quint64 m_loadCount = 0;
    /// The library's number of the file now wanted; its events alone are followed.
    qint64 m_entry = -1;
    /// The library's number of the file it last started.
    qint64 m_startedEntry = -1;
    /// The sound card said, for the file last loaded, that another player holds it.
    bool m_soundDeviceBusy = false;
    QSize m_videoSize;
    QImage m_frame;
};

} // namespace quorelle::controls
