#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

class QWidget;

namespace quorelle::controls {
class TWindowsMediaPlayer2;
}

namespace quorelle::core {
class IniDocument;
}

namespace quorelle::media {

/// The video window (`TfmWindowsVideoDisplay`) as a linked video drives it: made on first
/// use, its player (URL, mute, position in seconds, play, play state 3 = playing), its
/// 100 % command and the fields `LinkControl` and `VideoObject`.
class VideoWindowAccess
{
public:
    virtual ~VideoWindowAccess();
    /// Makes the window when it does not exist yet; false when it cannot be made.
    virtual bool ensureCreated() = 0;
    virtual QWidget *window() const = 0;
    virtual void setVideoObject(QWidget *video) = 0;
    virtual void setLinkControl(QWidget *control) = 0;
    virtual void setURL(const QString &url) = 0;
    virtual void setMute(bool mute) = 0;
    virtual void setCurrentPosition(double seconds) = 0;
    virtual void play() = 0;
    virtual int playState() const = 0;
    /// The "100%" command: normal window state, stretching off.
    virtual void N1001Click() = 0;
    /// The picture size of the own player's media; empty while unknown.
    virtual QSize videoSize() const { return {}; }
    virtual void setStretchToFit(bool stretch) { (void)stretch; }
    // ---- Page videos shown full screen (defaults do nothing until the window is built) ----
    /// "Luk video": a page video shown in the window goes back to its page.
    virtual void Exit2Click() {}
    /// The window's full-screen command.
    virtual void FullScreen1Click() {}
    /// Shows or hides the window's own player (`WindowsMediaPlayer1`).
    virtual void setPlayerVisible(bool visible) { (void)visible; }
    // ---- end of the page videos block ----
};

/// A page video's full-screen command: the video moves into the video window (made on first
/// use) under its 20 px menu band, stretched to the screen, with its file `url` loaded, and
/// the window shows it full screen; when the window shows it already, the window's "Luk
/// video" gives it back to its page instead. True when it went full screen.
bool TogglePageVideoFullScreen(VideoWindowAccess *window, controls::TWindowsMediaPlayer2 *video, const QString &url);

/// What a linked video needs of the program that plays it in the video window.
struct VideoLinkRequest
{
    const core::IniDocument *project = nullptr;
    /// The link's section: the object's name, or the page's section for the page's link.
    QString section;
    /// The project's data folder, ending in "/".
    QString dataFolder;
    /// The object whose link it is (the main window for the page's link).
    QWidget *control = nullptr;
    /// Where the window goes: the screen, or the main window.
    QRect area;
    /// The screen's size, which a large video is stretched to.
    QSize screen;
    /// The window's caption (the main window's).
    QString caption;
    /// Waits with events flowing while the player starts.
    std::function<void(int ms)> wait;
    /// The main window's player is closed and the sounds waited for count as ended.
    std::function<void()> closeMainPlayer;
};

/// Plays [section] `ExeFile` of the billeder folder in the video window when [section]
/// `ExVideoIV` is set: the window is made when needed, placed on `area`, starts at the
/// video's `wStartPos`, waits at most 200 x 10 ms for playing, picks stretching by the
/// video's size against the screen and goes to 100 %, remembers the control, shows itself in
/// front and the main player is closed. False when the link is no video-window link (or
/// its file name leaves the billeder folder).
bool PlayVideoInWindow(VideoWindowAccess *window, const VideoLinkRequest &request);

} // namespace quorelle::media
