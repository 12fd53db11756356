#pragma once

#include "core/play/jukebox_rules.h"
#include "media/play/eye_tracker_targets.h"
#include "media/windows/media_window_host.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class QAction;
class QLabel;
class QPushButton;

namespace quorelle::core {
class IniDocument;
}

namespace quorelle::media {

class EventSoundPlayer;
class MediaWindowScanner;

/// What the jukebox needs of the program beyond the media-window host it shares with the
/// other media windows (project, main player, big buttons, scanning).
struct JukeboxHost
{
    /// The project's data folder, ending in "/"; its "lyd" folder holds linked folders.
    std::function<QString()> dataFolder;
    /// Opens a folder in the desktop's file manager; empty: the desktop's opener.
    std::function<void(const QString &folder)> openFolder;
    /// The jukebox's own player; empty: the player layer's.
    std::function<EventSoundPlayer *(QObject *owner)> makePlayer;
};

/// The jukebox: plays the sound files of a linked folder, one large tile per track, with a
/// toolbar (previous, play or pause, next, close, close and keep playing, toolbar place),
/// paging arrows, the folder's cover and switch scanning, and remembers where the user
/// stopped in each folder.
class TfmJukebox : public QWidget
{
    Q_OBJECT
public:
    /// `media` is the window's own copy of the media-window host.
    TfmJukebox(JukeboxHost host, MediaWindowHost media, QWidget *parent = nullptr);
    ~TfmJukebox() override;

    JukeboxHost &host() { return m_host; }
    MediaWindowHost &mediaHost() { return m_media; }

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
    /// Switch scanning over the toolbar, the arrows and the tiles: its list, frame
    /// `pnlScan`, timers `tiScan` and `tiBlink` and the keys `ScanClick1` and `ManuelScan1`.
    MediaWindowScanner *scanner() const { return m_scanner; }
    /// Hidden menu items by name ("Saveposition1", "Setposition1", and the scanner's
    /// "ScanClick1" and "ManuelScan1").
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
    /// A track that cannot be played is skipped; once every track in a row failed, play stops.
    void trackFailed(const QString &file);
    void FormShow();
    void FormClose();
    /// The editor's return to edit mode: the player stops and lets go of its track, and the
    /// folder is forgotten, so the next link loads it again.
    void StopPlayer();
    /// A switch press on the framed element: a tile plays, a button runs its handler.
    void pressScanned(QWidget *element);
    /// The controls a look presses, with their ids, in the order of the path.
    GazeTargets gazeTargets(GazePath path);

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
    /// While the page is scanned: frames again, at `element` (none: from the first).
    void restartScanAt(QWidget *element);
    /// Selects, marks and plays a track from its start, the pause button shown.
    void startTrack(int track);
    void playTrack(int track, qint64 from);
    void pauseTrack();
    void resumeTrack();
    void closeTrack();
    void savePlace();
    core::IniDocument *project() const;
    QString trackPath(int track) const;

    JukeboxHost m_host;
    MediaWindowHost m_media;
    MediaWindowScanner *m_scanner = nullptr;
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
    EventSoundPlayer *m_player = nullptr;
    QList<QPointer<QPushButton>> m_tiles;
    QStringList m_files;
    QString m_folder;   // the loaded folder as it is on disk
    QString m_placeKey; // its key in the settings' QTB section
    int m_selected = -1;
    int m_pageFirst = 0;
    bool m_paused = false;
    /// Tracks that failed one after the other since the last that played.
    int m_failedInRow = 0;
    bool m_loadedInPlace = false;
};

/// Installs the program's side of the jukebox (before its first use); the rest comes from
/// the media-window host installed when the jukebox is made.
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
