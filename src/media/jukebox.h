#pragma once

#include "core/jukebox_rules.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class QAction;
class QFrame;
class QLabel;
class QPushButton;

namespace quorelle::core {
class IniDocument;
}

namespace quorelle::platform {
class Timer;
}

namespace quorelle::media {

class EventSoundPlayer;

/// What the jukebox needs of the program that shows it. Empty entries do nothing; empty
/// queries answer false, so switch scanning never runs in the jukebox of a program that
/// leaves the scanning entries empty.
struct JukeboxHost
{
    /// The project file: the linking object's `ExeFile` and `JLayout`, the scan keys.
    std::function<core::IniDocument *()> project;
    /// The project's data folder, ending in "/"; its "lyd" folder holds linked folders.
    std::function<QString()> dataFolder;
    /// Opens a folder in the desktop's file manager; empty: the desktop's opener.
    std::function<void(const QString &folder)> openFolder;
    /// The jukebox's own player; empty: the Qt Multimedia player.
    std::function<EventSoundPlayer *(QObject *owner)> makePlayer;
    /// The edge of the big buttons; empty: 140.
    std::function<int()> buttonSize;
    /// The height of the screen's taskbar; empty: 0.
    std::function<int()> taskbarHeight;
    /// Closes the main window's player and marks the page's and the object's sounds ended.
    std::function<void()> closeMainPlayer;

    // ---- switch scanning ----
    /// True while the page is scanned.
    std::function<bool()> scanningRuns;
    std::function<bool()> autoScan;
    /// True while a switch press is to be ignored (the debounce).
    std::function<bool()> scanClickWait;
    /// True when the page has a scan mode.
    std::function<bool()> pageHasScanMode;
    /// Intervals of the scanning window's step and blink timers.
    std::function<int()> scanStepInterval;
    std::function<int()> scanBlinkInterval;
    std::function<void()> pauseMainScanning;
    /// The main window's switch press, which resumes its automatic scanning.
    std::function<void()> resumeMainScanning;
    /// Gives the main window its two scan keys (Qt keys; 0 takes a key away).
    std::function<void(int clickKey, int moveKey)> setMainScanKeys;
};

/// The jukebox: plays the sound files of a linked folder, one large tile per track, with a
/// toolbar (previous, play or pause, next, close, close and keep playing, toolbar place),
/// paging arrows, the folder's cover and switch scanning, and remembers where the user
/// stopped in each folder.
class TfmJukebox : public QWidget
{
    Q_OBJECT
public:
    explicit TfmJukebox(JukeboxHost host, QWidget *parent = nullptr);
    ~TfmJukebox() override;

    JukeboxHost &host() { return m_host; }

    /// Opens the jukebox on the folder of a "play:" link of `obj` (its section name);
    /// `input` is the link lower-cased, `localLink` its `ExecuteFromDest`. False when the
    /// link is no jukebox link.
    bool executeJukebox(const QString &obj, const QString &input, bool localLink);

    // Fields.
    QString JukeboxDir;
    QString jukeboxBaseDir;
    int trackPageindex = 0;
    int cols = 4;
    int rows = 5;
    int margin = 10;
    bool isPlaying = false;
    bool autoPlay = true;
    QList<QWidget *> scanObjArray;
    int scanArrayIndex = 0;
    QWidget *scObject = nullptr;
    int scRounds = 0;

    // Controls.
    QLabel *Image1() const { return m_image1; }
    QLabel *imgOpenFolder() const { return m_imgOpenFolder; }
    QLabel *lbOpenFolder() const { return m_lbOpenFolder; }
    QPushButton *btnPrevTrackpage() const { return m_btnPrevTrackpage; }
    QPushButton *btnNextTrackpage() const { return m_btnNextTrackpage; }
    QWidget *pnlMain() const { return m_pnlMain; }
    QPushButton *btnPrev() const { return m_btnPrev; }
    QPushButton *btnPlay() const { return m_btnPlay; }
    QPushButton *btnPause() const { return m_btnPause; }
    QPushButton *btnNext() const { return m_btnNext; }
    QPushButton *btnClose() const { return m_btnClose; }
    QPushButton *btnClosePlay() const { return m_btnClosePlay; }
    QLabel *imgPosTools() const { return m_imgPosTools; }
    EventSoundPlayer *MediaPlayer1() const { return m_player; }
    QFrame *pnlScan() const { return m_pnlScan; }
    platform::Timer *tiScan() const { return m_tiScan; }
    platform::Timer *tiBlink() const { return m_tiBlink; }
    /// Hidden menu items by name ("ScanClick1", "ManuelScan1", "Saveposition1", "Setposition1").
    QAction *menuItem(const QString &name) const;
    /// `FileListBox1`: the folder's sound files, in alphabetical order.
    const QStringList &FileListBox1() const { return m_files; }
    /// The selected track (`FileListBox1`'s item index); -1 when none.
    int selectedTrack() const { return m_selected; }
    /// The tiles of the page shown, in reading order.
    QList<QPushButton *> tiles() const;
    /// The tile of a track, when the page shows it.
    QPushButton *tileOf(int track) const;
    /// The settings key under which this folder's place is kept (empty: no folder loaded).
    QString placeKey() const { return m_placeKey; }

    // Handlers.
    void playButtonClick(QPushButton *tile);
    void btnPlayClick();
    void btnPauseClick();
    void btnPrevClick();
    void btnNextClick();
    void btnPrevTrackpageClick();
    void btnNextTrackpageClick();
    void btnCloseClick();
    void btnClosePlayClick();
    void imgOpenFolderClick();
    void imgPosToolsClick();
    void Saveposition1Click();
    /// The end of a track that played out.
    void MediaPlayer1Notify();
    void FormShow();
    void FormClose();
    /// The editor's return to edit mode: the player stops and lets go of its track, and the
    /// folder is forgotten, so the next link loads it again.
    void StopPlayer();

    // Switch scanning over the toolbar, the arrows and the tiles.
    void PrepareJukeboxScan();
    void tiScanTimer();
    void tiBlinkTimer();
    void ScanClick1Click();
    void ManuelScan1Click();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int bigButton() const;
    void placeToolbar();
    void placePageArrows();
    /// The page of tiles that begins with track `first`.
    void ShowTrackPage(int first);
    void layoutTiles();
    void markTile(int track);
    void buildScanList();
    bool scanningHere() const;
    /// Frames again, from the element after `before` (none: from the first).
    void restartScanAt(QWidget *element);
    void playTrack(int track, qint64 from);
    void pauseTrack();
    void resumeTrack();
    void closeTrack();
    void savePlace();
    core::IniDocument *project() const;
    QString trackPath(int track) const;

    JukeboxHost m_host;
    QLabel *m_image1 = nullptr;
    QLabel *m_imgOpenFolder = nullptr;
    QLabel *m_lbOpenFolder = nullptr;
    QPushButton *m_btnPrevTrackpage = nullptr;
    QPushButton *m_btnNextTrackpage = nullptr;
    QWidget *m_pnlMain = nullptr;
    QPushButton *m_btnPrev = nullptr;
    QPushButton *m_btnPlay = nullptr;
    QPushButton *m_btnPause = nullptr;
    QPushButton *m_btnNext = nullptr;
    QPushButton *m_btnClose = nullptr;
    QPushButton *m_btnClosePlay = nullptr;
    QLabel *m_imgPosTools = nullptr;
    QFrame *m_pnlScan = nullptr;
    platform::Timer *m_tiScan = nullptr;
    platform::Timer *m_tiBlink = nullptr;
    EventSoundPlayer *m_player = nullptr;
    QList<QPointer<QPushButton>> m_tiles;
    QStringList m_files;
    QString m_folder;   // the loaded folder as it is on disk
    QString m_placeKey; // its key in the settings' QTB section
    int m_selected = -1;
    int m_pageFirst = 0;
    bool m_paused = false;
    bool m_loadedInPlace = false;
};

/// Installs the program's side of the jukebox (before its first use).
void setJukeboxHost(const JukeboxHost &host);
/// The one jukebox, or none before its first use (and after it was freed).
TfmJukebox *fmJukebox();
/// The jukebox, made with the installed host when it does not exist yet.
TfmJukebox *ensureJukebox();
/// Frees the jukebox (its music ends with it).
void releaseJukebox();
/// A click's link through the jukebox: false at once for other links, else the jukebox is
/// made when needed and opened on the link's folder.
bool ExecuteJukeboxLink(const QString &obj, const QString &input, bool localLink);

} // namespace quorelle::media
