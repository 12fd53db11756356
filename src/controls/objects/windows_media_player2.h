#pragma once

#include "controls/objects/page_object_events.h"

#include <QList>
#include <QWidget>

#include <memory>

class QImage;
class QSlider;
class QToolButton;

namespace quorelle::controls {

class MpvPlayer;

/// Play states as the stored projects and the page run-time number them.
enum WMPPlayState {
    wmppsUndefined = 0,
    wmppsStopped = 1,
    wmppsPaused = 2,
    wmppsPlaying = 3,
    wmppsScanForward = 4,
    wmppsScanReverse = 5,
    wmppsBuffering = 6,
    wmppsWaiting = 7,
    wmppsMediaEnded = 8,
    wmppsTransitioning = 9,
    wmppsReady = 10,
    wmppsReconnecting = 11,
};

/// The media player of video objects, of the page background sound and of the media
/// windows: video and sound through the player layer (`MpvPlayer`), drawn by the control itself, with
/// our own control bar. Its properties
/// and state numbers are those the page run-time drives players by (URL, play state,
/// play/pause/stop, position in seconds, mute, volume 0 to 100, user-interface mode
/// "full", "mini", "none" or "invisible", stretch to fit, the picture size of the media).
/// While it has the focus it takes every key, Tab, Return and Escape included.
class TWindowsMediaPlayer2 : public PageObjectEvents<QWidget, TWindowsMediaPlayer2>
{
    Q_OBJECT

public:
    /// Height of the control bar in the modes that show it.
    static constexpr int kControlBarHeight = 64;

    explicit TWindowsMediaPlayer2(QWidget *parent = nullptr);
    ~TWindowsMediaPlayer2() override;

    QString URL() const { return m_url; }
    /// Opens a file (or an address); playback starts at once while `autoStart` is on.
    /// An empty URL closes the media.
    void setURL(const QString &url);
    int playState() const { return m_playState; }

    void play();
    void pause();
    void stop();
    /// Closes the media: playback ends, the URL is emptied and the state is undefined.
    void close();

    double currentPosition() const;
    void setCurrentPosition(double seconds);
    double duration() const;

    bool mute() const { return m_mute; }
    void setMute(bool value);
    int volume() const { return m_volume; }
    void setVolume(int value); // 0 to 100; other values are clamped
    bool autoStart() const { return m_autoStart; }
    void setAutoStart(bool value);

    QString uiMode() const { return m_uiMode; }
    void setUiMode(const QString &mode);
    /// Height of the control bar as now shown (0 without one).
    int controlBarHeight() const;
    bool stretchToFit() const { return m_stretchToFit; }
    void setStretchToFit(bool value);

    /// Picture size of the current media; 0 before it is known and for sound.
    int imageSourceWidth() const;
    int imageSourceHeight() const;
    /// The picture now shown, in the media's own size, without the control bar; a null
    /// image before the first frame and for sound. Stills are taken from here, never
    /// from the screen.
    QImage currentFrame() const;

    /// The player's text (the object's name and caption in edit mode).
    QString caption() const { return m_caption; }
    void setCaption(const QString &value) { m_caption = value; }

signals:
    void playStateChange(int NewState);
    QUORELLE_PAGE_OBJECT_SIGNALS
    void keyDown(int key, Qt::KeyboardModifiers modifiers);
    void keyUp(int key, Qt::KeyboardModifiers modifiers);
    void keyPress(const QString &text);

protected:
    bool event(QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    /// Notes the state the player has come to; its report follows from the event loop, or
    /// from the command that led to it.
    void setPlayState(int state);
    void reportPlayStates();
    void dropStateReports();
    void playerLoaded(quint64 load);
    void tellLoaded();
    void playerSizeKnown();
    void playerEnded(quint64 load);
    void playerFailed(quint64 load);
    void layoutChildren();
    void updateBar();
    QSize pictureSize() const;

    MpvPlayer *m_player = nullptr;
    /// The player's load of the file held: its reports alone count (0: none held).
    quint64 m_load = 0;
    /// Paints the player's frames, scaled to its own size.
    QWidget *m_video = nullptr;
    QWidget *m_bar = nullptr;
    QToolButton *m_playButton = nullptr;
    QToolButton *m_stopButton = nullptr;
    QToolButton *m_muteButton = nullptr;
    QSlider *m_positionSlider = nullptr;
    QSlider *m_volumeSlider = nullptr;

    QString m_url;
    QString m_caption;
    QString m_uiMode = QStringLiteral("full");
    /// The state last reported, which playState() gives.
    int m_playState = wmppsUndefined;
    /// The state the player has come to; the states between it and the one reported wait in
    /// m_stateReports, oldest first.
    int m_state = wmppsUndefined;
    QList<int> m_stateReports;
    bool m_reportsQueued = false;
    bool m_mute = false;
    int m_volume = 100;
    bool m_autoStart = true;
    bool m_stretchToFit = false;
    /// The file has been played (not only held paused); a play after its end restarts at once.
    bool m_started = false;
    bool m_everLoaded = false;
    // Loaded, but its picture's size not known yet; the number tells one load from the next.
    bool m_awaitingSize = false;
    int m_loadNumber = 0;
    /// A place asked while no file is open, taken by the next play.
    qint64 m_pendingPosition = -1;
    /// The last place asked was the very end (the slider dragged there): nothing is left to
    /// play, so the next play starts from the beginning.
    bool m_soughtToEnd = false;
};

} // namespace quorelle::controls
