#pragma once

#include "media/play/eye_tracker_targets.h"
#include "media/windows/media_window_host.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QNetworkAccessManager;
class QNetworkReply;

namespace quorelle::controls {
class TZelbutton;
}

namespace quorelle::platform {
class Timer;
}

namespace quorelle::media {

class MediaWindowScanner;
class PlayerPage;

/// What the two video-service windows need of the program that opens them. Empty entries
/// take the defaults said.
struct VideoServiceHost
{
    /// `BigButtonSize`: the edge of the large buttons; empty: 140 (the opener fills it with
    /// the shared BigButtonSize()).
    std::function<int()> buttonSize;
    /// Sets the program's `BigButtonSize` (the opener enlarges it around the simple window;
    /// where this is empty it sets the shared one).
    std::function<void(int size)> setButtonSize;
    /// The open project's name, for the favourites file's name.
    std::function<QString()> projectName;
    /// The screen the window covers; empty: the primary screen.
    std::function<QRect()> screen;
    /// The height of the desktop's task bar; empty: what the screen leaves of its height.
    std::function<int()> taskbarHeight;
    /// Waits with events flowing; empty: platform::WaitWithMessages.
    std::function<void(int ms)> wait;
    /// The Viewer waits a further second after showing or hiding the simple window's grid.
    bool waitAfterGrid = false;

    /// The shared media-window host: switch scanning's entries and the project that holds
    /// the switch keys, as the video window and the jukebox take them. The opener gives the
    /// program's installed host; empty entries leave the window without scanning.
    MediaWindowHost media;
};

/// What both video-service windows share: the favourites file, the thumbnail grid and its
/// paging, the searches, the player page and switch scanning over the window's buttons.
class VideoServiceForm : public QDialog
{
    Q_OBJECT
public:
    VideoServiceForm(VideoServiceHost host, QWidget *parent);
    ~VideoServiceForm() override;

    VideoServiceHost &host() { return m_host; }

    // Fields.
    QString url;
    QStringList youtubeIDList;
    int YoutubeIDLevel = 0;
    int Rows = 3;
    int Cols = 5;
    int margen = 10;
    QString favoriteFilename;
    bool startWithFavorite = false;
    bool startSearch = false;
    /// Switch scanning over the window's buttons and tiles (`scanObjArray`, `scanArrayIndex`,
    /// `scObject`, `scRounds` are the scanner's).
    MediaWindowScanner *scanner() const { return m_scanner; }

    QWidget *pnlSearch() const { return m_pnlSearch; }
    controls::TZelbutton *btnPrev() const { return m_btnPrev; }
    controls::TZelbutton *btnNext() const { return m_btnNext; }
    QLabel *imgFavorites() const { return m_imgFavorites; }
    QLabel *imgAddDFavorite() const { return m_imgAddDFavorite; }
    QLabel *imgDeleteFavorite() const { return m_imgDeleteFavorite; }
    QLabel *imgClose2() const { return m_imgClose2; }
    QFrame *pnlScan() const;
    platform::Timer *tiScan() const;
    platform::Timer *tiBlink() const;
    /// The tiles "S0", "S1", ... in reading order.
    const QList<controls::TZelbutton *> &tiles() const { return m_tiles; }
    controls::TZelbutton *tile(int index) const { return m_tiles.value(index); }
    /// The notice shown in place of a player that is not set up.
    QLabel *lbNotSetUp() const { return m_lbNotSetUp; }
    /// The line shown in the grid's place when a search shows nothing, saying why.
    QLabel *lbSearchNotice() const { return m_lbSearchNotice; }

    /// A tile's or key's Tag (the property "Tag", which the scanner's skip rule reads).
    static int tagOf(const QWidget *control);
    static void setTag(QWidget *control, int tag);

    /// Fills the grid for the page `YoutubeIDLevel`.
    void LoadThumbs();
    /// Fills one tile: its Tag and (for a favourite) its title at once, its thumbnail when it
    /// arrives.
    void AddYoutubeImage(const QString &id, controls::TZelbutton *tile, int index);
    void btnNextClick();
    void btnPrevClick();

    /// The favourites file's ids that pass the id rule, newest first; none when it is missing.
    QStringList favouriteIds() const;
    bool favouritesListed(const QString &id) const;
    /// Puts `id` first in the favourites file (when it is not listed); true when it was added.
    bool addFavourite(const QString &id);
    /// Takes `id` out of the favourites file; true when it was listed.
    bool removeFavourite(const QString &id);
    bool writeFavourites(const QStringList &ids) const;

    /// Adds `url` to the favourites (or removes it) and swaps the add and delete buttons;
    /// false when the file already was so.
    bool changeFavourite(bool add);

    /// The player page's view while there is one.
    QWidget *WebBrowser1() const;
    /// Lays the window out and starts it as the opener asked (on its first showing, once the
    /// window is on the screen).
    virtual void FormShow() = 0;

    /// True while a search runs: the window's commands wait for it, but its close buttons.
    bool busy() const { return m_busy > 0; }

    /// True while the page is scanned (the window then scans its own buttons).
    bool scanningHere() const;

    /// Closing, however it comes: downloads stop, scanning goes back to the main window.
    void done(int result) override;
    int exec() override;

protected:
    int B() const;
    QSize screenSize() const;
    int taskbarHeight() const;
    void wait(int ms);
    /// A large picture button of the window (a labelled square; the pictures are ours). A
    /// button that `closes` the window works also while a search runs.
    QLabel *makeImageButton(QWidget *parent, const QString &name, const QString &symbol, const QString &hint,
                            std::function<void()> onClick, bool closes = false);
    controls::TZelbutton *makePagingButton(QWidget *parent, const QString &name, const QString &symbol,
                                           std::function<void()> onClick);
    /// Frees the tiles of an earlier showing and makes `count` tiles on `parent`.
    void makeTiles(QWidget *parent, int count, const std::function<QRect(int index)> &geometry);
    void emptyTiles();
    /// The last grid page (0-based) for the ids shown.
    int lastPage() const;
    /// The ids of a search answer or a file: those passing the id rule.
    static QStringList validIds(const QStringList &ids);
    /// Searches the service for `words` (trimmed; empty does nothing) and shows the answer.
    void searchFor(const QString &words);
    /// The shared part of showing the favourites: page 0, the file's ids, the paging buttons.
    void loadFavouritesIntoGrid();
    /// Guards a command: nothing while a search runs.
    std::function<void()> command(std::function<void()> f);
    /// Guards a close: it runs while a search runs too (and stops the search).
    std::function<void()> closeCommand(std::function<void()> f);
    /// closeCommand for the window's close buttons, command for every other control.
    std::function<void()> guardedCommand(const QWidget *control, std::function<void()> f);
    void showSearchNotice(const QString &danish);
    void showThumbnail(controls::TZelbutton *tile, const QImage &picture);
    /// Drops the thumbnails still on their way.
    void stopThumbnails();

    /// The player page shown in `area`, made when there is none; navigates to the video
    /// `url` on `page`, or says the player is not set up.
    PlayerPage *ensurePlayer(QWidget *parent);
    void navigatePlayer(const QString &page);
    void freePlayer();
    PlayerPage *player() const { return m_player; }
    virtual void WebBrowser1NavigateComplete2() {}

    // Scanning: each window gives the scanner its list, round points and frames when it is
    // laid out, and says what a press does.
    virtual void scanPress(QWidget *element) = 0;
    virtual void refreshGazeTargets() = 0;
    /// Scanning starts after `index` (the window takes the switch keys), `rounds` counted.
    void startScanning(int index, int rounds);
    /// Scanning starts again after `index` with `rounds` counted (the keys stay taken).
    void restartScanning(int index, int rounds);
    /// Hands scanning back to the main window and lets the page scan again.
    void handScanningBack();
    int indexOfScanElement(QWidget *element) const;

    /// Where scanning starts again after a page of the grid (it then steps on).
    virtual int pagingRestartIndex() const;
    virtual void FormClose() {}
    void keyPressEvent(QKeyEvent *event) override;
    void setVisible(bool visible) override;
    virtual void handleKey(QKeyEvent *event) { Q_UNUSED(event); }

    bool m_shown = false;
    bool m_closing = false;
    int m_busy = 0;
    VideoServiceHost m_host;
    QWidget *m_pnlSearch = nullptr;
    controls::TZelbutton *m_btnPrev = nullptr;
    controls::TZelbutton *m_btnNext = nullptr;
    QLabel *m_imgClose2 = nullptr;
    QLabel *m_imgFavorites = nullptr;
    QLabel *m_imgAddDFavorite = nullptr;
    QLabel *m_imgDeleteFavorite = nullptr;
    QLabel *m_lbNotSetUp = nullptr;
    QLabel *m_lbSearchNotice = nullptr;
    QList<QWidget *> m_closeButtons;
    QNetworkAccessManager *m_network = nullptr;
    QList<QPointer<QNetworkReply>> m_thumbReplies;
    int m_thumbRound = 0;
    QList<controls::TZelbutton *> m_tiles;
    MediaWindowScanner *m_scanner = nullptr;
    PlayerPage *m_player = nullptr;
};

} // namespace quorelle::media
