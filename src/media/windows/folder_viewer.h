#pragma once

#include "core/files/project_place.h"
#include "media/play/eye_tracker_targets.h"
#include "media/windows/folder_viewer_host.h"
#include "media/windows/media_window_host.h"

#include <QStringList>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace quorelle::controls {
class TWindowsMediaPlayer2;
}
namespace quorelle::platform {
class Timer;
}

namespace quorelle::media {

class EventSoundPlayer;
class MediaWindowScanner;

/// The folder viewer: the pictures and videos of a linked folder full screen, one at a
/// time, with big buttons (previous, play or pause of the slide show, next, close, the
/// item's sound, the overview, video size, bar place), a caption line per item, a tool
/// panel (rotate, compress, record a sound, caption, open the folder, display options,
/// slide-show interval) and switch scanning over its buttons.
class TfmFolderViewer : public QWidget
{
    Q_OBJECT
public:
    TfmFolderViewer(FolderViewerHost host, MediaWindowHost media, QWidget *parent = nullptr);
    ~TfmFolderViewer() override;

    FolderViewerHost &host() { return m_host; }
    MediaWindowHost &mediaHost() { return m_media; }

    // Fields.
    QString folderViewerDir;
    QString fvBaseDir;
    QString fvTrigger;
    QStringList FVStringlist;
    int FVIndex = 0;
    bool soundEnded = true;
    bool soundTimerTimeOut = false;

    /// The shown folder, fvBaseDir + folderViewerDir.
    QString folder() const;
    /// The folder every file the window reads or writes must lie in (ShownFolderScope()).
    QString scope() const;
    /// The door every file the window's tools read or write goes through (ProjectFiles).
    core::ProjectFiles folderFiles() const;
    /// `FileListBoxFV`: points the file list at the folder and lists it in name order.
    void listFolder();
    const QStringList &FileListBoxFV() const { return m_fileList; }
    /// The item shown, empty when none.
    QString currentItem() const;

    void toFolderViewer(int StartImageIndex);
    void LoadFirstImage(int index);
    void setElementsPosition();
    /// Shows the window (and runs its show steps) over the screen.
    void showViewer();

    // Handlers.
    void btnPrevClick();
    void btnNextClick(bool fromTimer = false);
    void btnPlayClick();
    void btnPauseClick();
    void btnCloseClick();
    void imgPlaySoundClick();
    void btnThumbsClick();
    void imgFullScreenClick();
    void imgNFullScreenClick();
    void imgReplayClick();
    void imgPosToolsClick();
    void btnToolClick();
    void imgCloseToolsClick();
    /// "Roter:": 90 degrees (right) or 270 (left).
    void rotateShownPicture(int degrees);
    void btnResizeClick();
    void imgOpenfolderClick();
    void imgRecordClick();
    void imgTextClick();
    void imgOptionsClick();
    void btnOKClick();
    void SpeedButton1Click();
    void SpinButton1UpClick();
    void SpinButton1DownClick();
    void tiSlideShowTimer();
    void FormShow();
    void FormClose();
    /// A switch press on the framed element.
    void pressScanned(QWidget *element);
    /// The controls a look presses, with their ids, in the order of the path.
    GazeTargets gazeTargets(GazePath path);
    /// The item's sound ended however it ended.
    void soundFinished();
    /// The video player's state (a `WMPPlayState`).
    void videoStateChanged(int state);
    /// Shows the sound button when the item has a sound (after the recorder).
    void refreshSoundButton();

    // Controls.
    QWidget *pnlMain() const { return m_pnlMain; }
    QPushButton *btnPrev() const { return m_btnPrev; }
    QPushButton *btnPlay() const { return m_btnPlay; }
    QPushButton *btnPause() const { return m_btnPause; }
    QPushButton *btnNext() const { return m_btnNext; }
    QPushButton *btnClose() const { return m_btnClose; }
    QPushButton *imgPlaySound() const { return m_imgPlaySound; }
    QPushButton *btnThumbs() const { return m_btnThumbs; }
    QPushButton *imgFullScreen() const { return m_imgFullScreen; }
    QPushButton *imgNFullScreen() const { return m_imgNFullScreen; }
    QPushButton *imgPosTools() const { return m_imgPosTools; }
    QWidget *pnlReplay() const { return m_pnlReplay; }
    QPushButton *imgReplay() const { return m_imgReplay; }
    QLabel *lbCount() const { return m_lbCount; }
    QLabel *pnlCaption() const { return m_pnlCaption; }
    QLabel *Image1() const { return m_image1; }
    controls::TWindowsMediaPlayer2 *WindowsMediaPlayer1() const { return m_video; }
    QPushButton *btnTool() const { return m_btnTool; }
    QWidget *pnlTools() const { return m_pnlTools; }
    QPushButton *tool(const QString &name) const;
    QWidget *pnlOptions() const { return m_pnlOptions; }
    QRadioButton *rbOrder(int index) const { return m_order[index]; }
    QRadioButton *rbShow(int index) const { return m_show[index]; }
    QPushButton *btnOK() const { return m_btnOK; }
    QPushButton *SpeedButton1() const { return m_speedButton1; }
    QLabel *lbInterval() const { return m_lbInterval; }
    QProgressBar *ProgressBar1() const { return m_progress; }
    platform::Timer *tiSlideShow() const { return m_tiSlideShow; }
    platform::Timer *tiVideo() const { return m_tiVideo; }
    EventSoundPlayer *MediaPlayer1() const { return m_player; }
    MediaWindowScanner *scanner() const { return m_scanner; }
    /// True while the slide show waits for the item's sound.
    bool waitingForSound() const { return m_waitingForSound; }
    bool compressing() const { return m_compressing; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// Shows an item; `keepSound` after a rotation.
    void showItem(const QString &item, bool keepSound);
    void showPicture(const QString &file);
    void videoShown();
    void updateCount();
    void stopSlideShow();
    /// The slide show's next step: the timer on again and the next item.
    void advanceSlideShow();
    void stopSoundAndVideo();
    void editCaption();
    /// True when the shown folder's files may be changed: a folder of the project, or one
    /// outside it that the user agreed to while it is shown.
    bool mayChangeFolderFiles();
    /// Whether the window may write `target` (a picture, a sound, the captions' folder):
    /// a link leading out of scope() is refused, logged and told.
    bool mayWriteInFolder(const QString &target);
    void showCaption(const QString &text);
    void placeBar();
    void buildScanList();
    void closeViewer(bool handScanningBack);
    core::IniDocument *project() const;
    QRect screenRect() const;

    FolderViewerHost m_host;
    MediaWindowHost m_media;
    MediaWindowScanner *m_scanner = nullptr;
    QStringList m_fileList;
    QWidget *m_pnlMain = nullptr;
    QPushButton *m_btnPrev = nullptr;
    QPushButton *m_btnPlay = nullptr;
    QPushButton *m_btnPause = nullptr;
    QPushButton *m_btnNext = nullptr;
    QPushButton *m_btnClose = nullptr;
    QPushButton *m_imgPlaySound = nullptr;
    QPushButton *m_btnThumbs = nullptr;
    QPushButton *m_imgFullScreen = nullptr;
    QPushButton *m_imgNFullScreen = nullptr;
    QPushButton *m_imgPosTools = nullptr;
    QWidget *m_pnlReplay = nullptr;
    QPushButton *m_imgReplay = nullptr;
    QLabel *m_lbCount = nullptr;
    QLabel *m_pnlCaption = nullptr;
    QLabel *m_image1 = nullptr;
    controls::TWindowsMediaPlayer2 *m_video = nullptr;
    QPushButton *m_btnTool = nullptr;
    QWidget *m_pnlTools = nullptr;
    QWidget *m_pnlOptions = nullptr;
    QRadioButton *m_order[2] = {nullptr, nullptr};
    QRadioButton *m_show[2] = {nullptr, nullptr};
    QPushButton *m_btnOK = nullptr;
    QPushButton *m_speedButton1 = nullptr;
    QLabel *m_lbInterval = nullptr;
    QProgressBar *m_progress = nullptr;
    platform::Timer *m_tiSlideShow = nullptr;
    platform::Timer *m_tiVideo = nullptr;
    EventSoundPlayer *m_player = nullptr;
    bool m_waitingForSound = false;
    bool m_compressing = false;
    bool m_stopCompressing = false;
    bool m_closing = false;
    /// The folder outside the project whose files the user agreed to change.
    QString m_changesAgreedFor;
};

/// The one folder viewer, or none before its first use.
TfmFolderViewer *fmFolderViewer();
/// The folder viewer, made with the installed hosts when missing.
TfmFolderViewer *ensureFolderViewer();
void releaseFolderViewer();

/// A picture-folder link: the folder viewer on `folder` (an existing folder), remembering
/// the object `trigger`, or with `thumbs` the thumbnail overview first.
void OpenFolderViewer(const QString &folder, const QString &trigger, bool thumbs);

/// True while the folder viewer or the overview covers the page.
bool FolderViewerShown();

} // namespace quorelle::media
