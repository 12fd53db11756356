#pragma once

#include "media/play/eye_tracker_targets.h"
#include "media/video/video_window_access.h"
#include "media/windows/media_window_host.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QImage;
class QPushButton;

namespace quorelle::controls {
class TWindowsMediaPlayer2;
}

namespace quorelle::platform {
class Timer;
}

namespace quorelle::media {

class MediaWindowScanner;

/// The video window: a borderless top-most window with one player, either its own player
/// for a linked video file or a page video borrowed for a large view and given back on
/// closing. Three big buttons (close, full screen, 100 %), the bookmark menu of the own
/// player's file and switch scanning over the buttons.
class TfmWindowsVideoDisplay : public QWidget
{
    Q_OBJECT
public:
    explicit TfmWindowsVideoDisplay(VideoWindowHost host, QWidget *parent = nullptr);
    ~TfmWindowsVideoDisplay() override;

    VideoWindowHost &host() { return m_host; }

    controls::TWindowsMediaPlayer2 *WindowsMediaPlayer1() const { return m_player; }
    QWidget *pnlControls() const { return m_pnlControls; }
    QLabel *imgClose() const { return m_imgClose; }
    QLabel *imgFullscreen() const { return m_imgFullscreen; }
    QLabel *img100procent() const { return m_img100procent; }
    /// The window's switch scanning over its three big buttons.
    MediaWindowScanner *scanner() const { return m_scanner; }
    QFrame *pnlScan() const;
    platform::Timer *tiScan() const;
    platform::Timer *tiBlink() const;
    /// Menu items by their names ("Bogmrker1", "FullScreen1", "ScanClick1", ...).
    QAction *menuItem(const QString &name) const;
    /// The big buttons a look presses: on the engine path only while the control panel
    /// shows (101 close, 102 full screen, 103 100 %), for the library the close button
    /// always (the companion form's while that shows) and the size buttons when shown.
    GazeTargets gazeTargets(GazePath path);
    /// The menu of "Bogmærker" of the own player, whose items are the bookmarks.
    QMenu *bookmarkMenu() const { return m_bookmarkMenu; }

    // Fields.
    QPointer<QWidget> LinkControl;
    QPointer<controls::TWindowsMediaPlayer2> VideoObject;
    /// The framed button while scanning runs.
    QWidget *scObject() const;

    void FormCreate();
    void FormShow();
    /// Closing, however it comes: the own player ends, a borrowed video goes back, scanning
    /// goes back to the main window.
    void FormClose();

    /// Full screen and 100 %: `sender` is the menu item or button when the user chose it
    /// (the choice is then stored), none when the program did.
    void FullScreen1Click(QObject *sender = nullptr);
    void N1001Click(QObject *sender = nullptr);
    /// "Luk": gives a borrowed video back (or closes the own player) and closes.
    void Exit2Click();
    void Action1Execute() { Exit2Click(); }
    /// The player's play state; 8 (media ended) closes the window.
    void WindowsMediaPlayer1PlayStateChange(int newState);

    // Bookmarks.
    void Bogmrker2Click();
    void CreateWindowsVideoBooksmarks();
    void Definerbogmrke1Click();
    void Sletbogmrke1Click();
    void btnWindowsVideoBookmarkItemClick(QAction *item);

    // Switch scanning over the big buttons.
    void PrepareVideoScan();
    void ScanClick1Click();
    void ManuelScan1Click();
    /// Frames again from where scanning stands, or from the first button.
    void RestartVideoScan(bool fromFirst);

    // ---- the editor's commands ----
    /// The player's acceleration switched off around a capture (`before`) and back. Only
    /// the oldest system the player once ran on needed it; here it does nothing and writes
    /// no setting.
    void SetVideoAccelereation(controls::TWindowsMediaPlayer2 *MyVideo, bool before);
    /// Pauses the own player and copies the picture it shows, at the size the window shows
    /// it, into `TempBmp`; without a picture `TempBmp` stays as it was.
    void GetVideoScreenShot(QImage &TempBmp);
    /// The own player's right-click menu opens: its bookmarks are rebuilt.
    void PopupMenuVideoBookmarksPopup();
    void Definerstartposition1Click();
    /// The current picture as a new picture object fitted to the page (a page's video only).
    void KopierbilledetilSideClick();
    /// The current picture to the clipboard; from "Kopier billede til knap" the window
    /// closes afterwards.
    void Kopierbilledetilklipbordet1Click(QObject *sender = nullptr);
    /// The current picture onto the linked button (an object's video only).
    void KopierbilledetilKnapClick(QObject *sender = nullptr);
    /// "Enkelt layout": always full screen without the size buttons, or back.
    void miEnkeltLayout1Click();
    /// The hidden button: the current position in a message.
    void Button1Click();
    QPushButton *Button1() const { return m_button1; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool handleKey(int key, Qt::KeyboardModifiers modifiers);
    void giveVideoBack();
    void setStretch(bool stretch);
    bool scanningHere() const;
    QString bookmarkSection() const;
    /// The capture steps the three still commands share: acceleration off, buttons hidden,
    /// a short wait, paused, the picture taken (with stretching off when told); buttons
    /// shown again. The acceleration goes back on at the caller.
    QImage takeStill(bool stretchOff);
    bool linkedToPage() const;
    void setLayoutItem(bool simple);
    /// `position` joins the bookmark list unless it is listed; then as storeBookmarks.
    void addBookmarkOnce(const QString &section, double position);
    /// The bookmark list stored, the project saved and the menu rebuilt.
    void storeBookmarks(const QString &section, const QString &list);
    void wait(int ms);
    core::IniDocument *project() const;

    VideoWindowHost m_host;
    controls::TWindowsMediaPlayer2 *m_player = nullptr;
    QWidget *m_pnlControls = nullptr;
    QLabel *m_imgClose = nullptr;
    QLabel *m_imgFullscreen = nullptr;
    QLabel *m_img100procent = nullptr;
    QMenuBar *m_menuBar = nullptr;
    QMenu *m_bookmarkMenu = nullptr;
    MediaWindowScanner *m_scanner = nullptr;
    QPushButton *m_button1 = nullptr;
    bool m_closing = false;
};

/// The companion window with a second close button for gaze users.
class TfmVideoDisplayButtons : public QWidget
{
    Q_OBJECT
public:
    explicit TfmVideoDisplayButtons(QWidget *parent = nullptr);
    QLabel *imgClose() const { return m_imgClose; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_imgClose = nullptr;
};

/// Installs the program's side of the video window (before its first use).
void setVideoWindowHost(const VideoWindowHost &host);
/// The one video window, or none before its first use (and after it was released).
TfmWindowsVideoDisplay *fmWindowsVideoDisplay();
/// The video window, made with the installed host when it does not exist yet.
TfmWindowsVideoDisplay *ensureVideoWindow();
/// The companion close-button window, made on first use.
TfmVideoDisplayButtons *fmVideoDisplayButtons();
/// True while the video window is shown.
bool VideoWindowShown();
/// The video window as linked videos drive it.
VideoWindowAccess &videoWindowAccess();
/// Releases the window and the companion (a test ends, the program closes).
void releaseVideoWindow();

/// A player position as bookmarks store it: two decimals with "," and no "0" before the
/// mark ("12,50", ",50").
QString formatBookmarkPosition(double seconds);

} // namespace quorelle::media
