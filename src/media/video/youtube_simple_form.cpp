/*
 * Plays videos in a window the size of the screen, either one given video that closes the window
 * when it ends, or videos picked from a paged grid of search results or favourites. FormShow lays
 * out the buttons and tiles, then chooses between these starts. A tile press goes through
 * aThumbClick to placePlayer and playUrl, which also starts the timer that ends playback; stopping
 * or the timer frees the player and brings the grid back. The url, the id list, the timer's tag
 * and the "Hint" property on the favourites button carry the state between these steps. Mouse,
 * switch scanning and gaze reach the same click methods.
 */
#include "media/video/youtube_simple_form.h"

#include "controls/objects/zel_button.h"
#include "core/text/translate.h"
#include "core/video_service/video_service.h"
#include "media/play/eye_tracker_targets.h"
#include "media/video/player_page.h"
#include "media/windows/media_window_scanner.h"
#include "platform/timer.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>

#include <cmath>

namespace quorelle::media {

// Controls are created and connected here without positions; FormShow places them, because button
// and tile sizes depend on the screen and on Cols and Rows.
TfmYoutubeSimple::TfmYoutubeSimple(VideoServiceHost host, QWidget *parent) : VideoServiceForm(std::move(host), parent)
{
    setObjectName(QStringLiteral("fmYoutubeSimple"));
    m_pnlSearch->hide();
    m_imgClose2 = makeImageButton(m_pnlSearch, QStringLiteral("imgClose2"), QStringLiteral("\u2715"),
                                  core::TranslateText(QStringLiteral("Luk")), [this] { imgClose2Click(); }, true);
    m_imgFavorites = makeImageButton(m_pnlSearch, QStringLiteral("imgFavorites"), QStringLiteral("\u2605"),
                                     QStringLiteral("0"), [this] { imgFavoritesClick(true); });
    m_imgAddDFavorite = makeImageButton(m_pnlSearch, QStringLiteral("imgAddDFavorite"), QStringLiteral("+\u2605"),
                                        core::TranslateText(QStringLiteral("Tilføj til favoritter")),
                                        [this] { imgAddDFavoriteClick(); });
    m_imgDeleteFavorite = makeImageButton(m_pnlSearch, QStringLiteral("imgDeleteFavorite"), QStringLiteral("\u2212\u2605"),
                                          core::TranslateText(QStringLiteral("Fjern fra favoritter")),
                                          [this] { imgDeleteFavoriteClick(); });
    m_btnPrev = makePagingButton(m_pnlSearch, QStringLiteral("btnPrev"), QStringLiteral("\u25c0"), [this] { btnPrevClick(); });
    m_btnNext = makePagingButton(m_pnlSearch, QStringLiteral("btnNext"), QStringLiteral("\u25b6"), [this] { btnNextClick(); });
    m_imgStopYT = makeImageButton(m_pnlSearch, QStringLiteral("imgStopYT"), QStringLiteral("\u25a0"),
                                  core::TranslateText(QStringLiteral("Stop")), [this] { imgStopYTClick(); });
    // The next button is not in this list because FormShow sets its visibility from the number of
    // ids. The casts give the braced list one element type, which the range loop needs.
    for (QWidget *hidden : {static_cast<QWidget *>(m_imgFavorites), static_cast<QWidget *>(m_imgAddDFavorite),
                            static_cast<QWidget *>(m_imgDeleteFavorite), static_cast<QWidget *>(m_btnPrev),
                            static_cast<QWidget *>(m_imgStopYT)})
        hidden->hide();
    m_tiAutoClose = new platform::Timer(this);
    m_tiAutoClose->setSingleShot(true);
    connect(m_tiAutoClose, &platform::Timer::timeout, this, [this] { tiAutoCloseTimer(); });
}

TfmYoutubeSimple::~TfmYoutubeSimple() = default;

// The tiles must exist before one of the three starts runs, since showGrid walks them and the
// paging buttons are aligned to them.
void TfmYoutubeSimple::FormShow()
{
    margen = 10;
    const int b = B();
    const QSize screen = screenSize();
    setGeometry(m_host.screen ? m_host.screen() : QRect(QPoint(0, 0), screen));
    m_pnlSearch->setGeometry(0, 0, screen.width(), screen.height());
    m_imgClose2->setGeometry(0, 5, b, b);
    m_imgFavorites->setGeometry(0, m_imgClose2->y() + b, b, b);
    m_imgAddDFavorite->setGeometry(0, m_imgFavorites->y() + b, b, b);
    // Add and remove share one place, which works because favouriteButtonsFor shows at most one of
    // them.
    m_imgDeleteFavorite->setGeometry(m_imgAddDFavorite->geometry());
    for (QWidget *button : {static_cast<QWidget *>(m_btnPrev), static_cast<QWidget *>(m_btnNext),
                            static_cast<QWidget *>(m_imgStopYT)})
        button->resize(b, b);

    // At least one column and one row are needed: both are divisors below, and the paging buttons
    // read the first tile of the last row and the last tile.
    Cols = qMax(1, Cols);
    Rows = qMax(1, Rows);
    // The scan list: close and "previous", the tiles (while the page is scanned), then the
    // buttons at the side. Rounds count at close; a tile's frame is 10 pixels larger, the
    // buttons' a square 40 pixels inside the picture.
    QList<QWidget *> scanList{m_imgClose2, m_btnPrev};
    m_scanner->setDefaultFrameRule(-40, MediaWindowScanner::FramePlace::OwnPanel);
    // A button column is kept free at each side. With a screen of 1920 by 1080, b 100, margen 10,
    // 3 columns and 2 rows, w is (1920 - 200 - 40) / 3 = 560 and h is the smaller of 420 and 455,
    // so 420.
    const int w = qMax(1, (screen.width() - 2 * b - margen * (Cols + 1)) / Cols);
    // As the window was made: the tile height keeps its odd bracket, and the grid still fits.
    const int h = qMax(1, qMin(int(std::lround(w * 3.0 / 4.0)), (screen.height() - 300 / Rows) / Rows - margen));
    // Centres the rows vertically: with 2 rows of 420 and margen 10 on a height of 1080, y0 is
    // (1080 - 860) / 2 = 110.
    const int y0 = (screen.height() - Rows * (h + margen)) / 2;
    // Tiles fill row by row. With 3 columns, i = 4 gives c = 2 and r = 2, the middle tile of the
    // second row.
    makeTiles(m_pnlSearch, Rows * Cols, [&](int i) {
        const int c = i % Cols + 1;
        const int r = i / Cols + 1;
        return QRect(b + margen + (c - 1) * (w + margen), y0 + (r - 1) * (h + margen), w, h);
    });
    for (controls::TZelbutton *t : std::as_const(m_tiles)) {
        connect(t, &controls::TZelbutton::click, this, command([this, t] { aThumbClick(t); }));
        connect(t, &controls::TZelbutton::mouseDown, this, [] { eyeTrackerTargets().TobiiDummyMouseDown(); });
        t->show();
        if (scanningHere())
            scanList.append(t);
        m_scanner->setFrameRule(t, 10);
    }
    scanList << m_btnNext << m_imgFavorites << m_imgAddDFavorite << m_imgDeleteFavorite << m_imgStopYT;
    m_scanner->setScanList(scanList);
    m_scanner->setRoundElements({m_imgClose2});
    // With 2 rows of 3 this is tile 3. The paging buttons are centred on the height of the last
    // row, one at each side of it.
    const controls::TZelbutton *firstOfLastRow = m_tiles.at((Rows - 1) * Cols);
    m_btnPrev->move(0, firstOfLastRow->y() + (firstOfLastRow->height() - b) / 2);
    const controls::TZelbutton *last = m_tiles.last();
    m_btnNext->move(last->geometry().right() + 1, last->y() + (last->height() - b) / 2);

    youtubeIDList.clear();
    // Favourites win over a search if both flags are set; with neither, the window plays the video
    // already in url.
    if (startWithFavorite) {
        m_pnlSearch->show();
        imgFavoritesClick(false);
    } else if (startSearch) {
        m_pnlSearch->show();
        m_imgFavorites->setVisible(showFavorite);
        if (!searchWords.trimmed().isEmpty())
            doSearch();
    } else {
        showGrid(false);
        ensurePlayer(this);
        // A tag other than 0 makes tiAutoCloseTimer close the window, as there is no grid to go
        // back to in this start.
        m_autoCloseTag = 1;
        m_pnlSearch->show();
        m_pnlSearch->raise();
        m_imgStopYT->hide();
        placePlayer(1);
        playUrl();
        wait(1000);
        // The window may have been closed during the wait, so nothing more is set up in that case.
        if (m_closing)
            return;
        m_imgFavorites->setVisible(showFavorite);
        placePlayer(1);
    }
    // Next is shown only if the ids overflow the grid: with 6 tiles, 7 ids show it and 6 do not. A
    // start on one video has an empty list, so it stays hidden.
    m_btnNext->setVisible(youtubeIDList.size() > Rows * Cols);
    m_btnPrev->hide();
    m_imgFavorites->setVisible(showFavorite);
    refreshGazeTargets();
    // With automatic scanning a window on one video has its rounds counted already.
    startScanning(-1, !startWithFavorite && !startSearch && m_scanner->autoScan() ? 5 : 0);
}

// Mode 1 uses the height down to the task bar; the other mode leaves a strip of button height
// below the picture and puts the stop button there. Without a player nothing is moved.
void TfmYoutubeSimple::placePlayer(int mode)
{
    if (!m_player)
        return;
    const int b = B();
    const QSize screen = screenSize();
    const int taskbar = taskbarHeight();
    QWidget *view = m_player->widget();
    if (mode == 1) {
        const int height = screen.height() - taskbar - 5;
        // Centred between the top of the screen and the task bar.
        view->setGeometry(b, qMax(0, (screen.height() - taskbar - height) / 2), screen.width() - b - 5, height);
    } else {
        view->setGeometry(b, 5, screen.width() - b - 5, screen.height() - taskbar - b - 5);
        m_imgStopYT->move(view->x() + (view->width() - b) / 2, view->geometry().bottom() + 1 + 10);
    }
    view->show();
    view->raise();
    // The notice has to be raised after the view, which would otherwise cover it; the stop button
    // comes last so that it stays on top of both.
    if (m_lbNotSetUp->isVisible()) {
        m_lbNotSetUp->setGeometry(view->geometry());
        m_lbNotSetUp->raise();
    }
    m_imgStopYT->raise();
}

// Expects url to be set already. The timer runs for the video's length plus 5 seconds, so 90
// seconds give 95000 ms; a negative length counts as 0.
void TfmYoutubeSimple::playUrl()
{
    navigatePlayer(kSimplePlayerPage);
    const int seconds = core::GetVideoDuration(url);
    m_tiAutoClose->setInterval(qMax(0, seconds) * 1000 + 5000);
    m_tiAutoClose->start();
}

void TfmYoutubeSimple::doSearch()
{
    searchFor(searchWords);
    m_btnNext->setVisible(youtubeIDList.size() > Rows * Cols);
}

void TfmYoutubeSimple::aThumbClick(controls::TZelbutton *tile)
{
    const int tag = tagOf(tile);
    // The tile's tag is an index into youtubeIDList, so a tile without a video behind it is
    // ignored.
    if (tag < 0 || tag >= youtubeIDList.size())
        return;
    // "1" turns into "2" while a video from the grid plays, and imgStopYTClick turns it back.
    // favouritesChanged reloads the list for both values.
    if (m_imgFavorites->property("Hint").toString() == QLatin1String("1"))
        m_imgFavorites->setProperty("Hint", QStringLiteral("2"));
    ensurePlayer(this);
    placePlayer(2);
    // Scanning rests while the page loads; WebBrowser1NavigateComplete2 starts it again.
    m_scanner->stop();
    url = youtubeIDList.at(tag);
    // With tag 0 the end of the video leads back to the grid instead of closing the window.
    m_autoCloseTag = 0;
    playUrl();
    showGrid(false);
    wait(1000);
    if (m_closing)
        return;
    placePlayer(2);
}

void TfmYoutubeSimple::tiAutoCloseTimer()
{
    m_tiAutoClose->stop();
    if (m_autoCloseTag != 0) {
        close();
        return;
    }
    showGrid(true);
    freePlayer();
    m_imgStopYT->hide();
    refreshGazeTargets();
}

void TfmYoutubeSimple::imgStopYTClick()
{
    // The timer must stop first: left running, it would fire later over the grid, and with a tag
    // other than 0 it would close the window.
    m_tiAutoClose->stop();
    if (m_imgFavorites->property("Hint").toString() == QLatin1String("2"))
        m_imgFavorites->setProperty("Hint", QStringLiteral("1"));
    if (scanningHere())
        m_scanner->pnlScan()->hide();
    m_imgStopYT->hide();
    m_imgAddDFavorite->hide();
    m_imgDeleteFavorite->hide();
    showGrid(true);
    freePlayer();
    refreshGazeTargets();
    restartScanning(-1, 0);
}

void TfmYoutubeSimple::showGrid(bool show)
{
    for (controls::TZelbutton *t : std::as_const(m_tiles))
        t->setVisible(show);
    if (show) {
        m_btnPrev->setVisible(YoutubeIDLevel > 0);
        m_btnNext->setVisible(YoutubeIDLevel < lastPage());
    } else {
        m_btnPrev->hide();
        m_btnNext->hide();
    }
    if (m_host.waitAfterGrid)
        wait(1000);
}

// Shows remove for a listed id, add for an unlisted one, and neither for an empty id.
void TfmYoutubeSimple::favouriteButtonsFor(const QString &id)
{
    if (!id.isEmpty()) {
        const bool listed = favouritesListed(id);
        m_imgDeleteFavorite->setVisible(listed);
        m_imgAddDFavorite->setVisible(!listed);
    } else {
        m_imgDeleteFavorite->hide();
        m_imgAddDFavorite->hide();
    }
}

void TfmYoutubeSimple::imgFavoritesClick(bool fromButton)
{
    // A running video is stopped first so that the player does not cover the favourites.
    if (fromButton && m_player)
        imgStopYTClick();
    // If the grid already holds exactly these favourites in this order, it is left as it is.
    if (QFileInfo::exists(favoriteFilename) && favouriteIds() == youtubeIDList)
        return;
    favouriteButtonsFor(url);
    // Also affects later playback: with this flag set, WebBrowser1NavigateComplete2 shows the stop
    // button even in a window opened on one video.
    startWithFavorite = true;
    loadFavouritesIntoGrid();
    refreshGazeTargets();
}

void TfmYoutubeSimple::imgAddDFavoriteClick()
{
    if (changeFavourite(true))
        favouritesChanged();
}

void TfmYoutubeSimple::imgDeleteFavoriteClick()
{
    if (changeFavourite(false))
        favouritesChanged();
}

void TfmYoutubeSimple::favouritesChanged()
{
    const QString hint = m_imgFavorites->property("Hint").toString();
    if (hint == QLatin1String("1") || hint == QLatin1String("2")) {
        loadFavouritesIntoGrid();
        // While a video is playing the tiles are hidden again, so the reloaded list appears only
        // after the player is gone.
        if (m_player)
            showGrid(false);
    }
    refreshGazeTargets();
    restartScanning(-1, 1);
}

void TfmYoutubeSimple::imgClose2Click()
{
    close();
}

void TfmYoutubeSimple::WebBrowser1NavigateComplete2()
{
    if (showFavorite)
        favouriteButtonsFor(url);
    // The stop button leads back to a grid, so it appears only in a window that has favourites or
    // a search to return to.
    if ((startWithFavorite || startSearch) && !url.isEmpty())
        m_imgStopYT->show();
    m_imgStopYT->raise();
    refreshGazeTargets();
    restartScanning(-1, 5);
}

void TfmYoutubeSimple::handleKey(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        imgClose2Click();
        event->accept();
        return;
    }
    event->ignore();
}

void TfmYoutubeSimple::scanPress(QWidget *element)
{
    // Tiles are recognised by membership in m_tiles, not by type alone, and are tried before the
    // fixed buttons. Any other element does nothing.
    if (auto *asTile = qobject_cast<controls::TZelbutton *>(element); asTile && m_tiles.contains(asTile)) {
        aThumbClick(asTile);
        return;
    }
    if (element == m_imgClose2)
        imgClose2Click();
    else if (element == m_btnPrev)
        btnPrevClick();
    else if (element == m_btnNext)
        btnNextClick();
    else if (element == m_imgFavorites)
        imgFavoritesClick(true);
    else if (element == m_imgAddDFavorite)
        imgAddDFavoriteClick();
    else if (element == m_imgDeleteFavorite)
        imgDeleteFavoriteClick();
    else if (element == m_imgStopYT)
        imgStopYTClick();
}

// Called after the visible controls change, because gazeTargets picks its entries by what is shown
// at that moment.
void TfmYoutubeSimple::refreshGazeTargets()
{
    eyeTrackerTargets().SetYoutubeSimpleTobiiControls(this);
}

void TfmYoutubeSimple::FormClose()
{
    // Timer and scanner stop before the player is freed, so neither goes on acting on a closed
    // window.
    m_tiAutoClose->stop();
    m_scanner->stop();
    freePlayer();
}

} // namespace quorelle::media

namespace quorelle::media {

// Builds the list for the given path. The engine path lists close only while it is shown; the
// other path always lists it and puts stop before the paging buttons.
GazeTargets TfmYoutubeSimple::gazeTargets(GazePath path)
{
    GazeTargets targets;
    struct Entry
    {
        qint32 id;
        QWidget *control;
        std::function<void()> press;
    };
    const Entry close{101, m_imgClose2, [this] { imgClose2Click(); }};
    const Entry favourites{102, m_imgFavorites, [this] { imgFavoritesClick(); }};
    const Entry add{103, m_imgAddDFavorite, [this] { imgAddDFavoriteClick(); }};
    const Entry remove{104, m_imgDeleteFavorite, [this] { imgDeleteFavoriteClick(); }};
    const Entry prev{105, m_btnPrev, [this] { btnPrevClick(); }};
    const Entry next{106, m_btnNext, [this] { btnNextClick(); }};
    const Entry stop{107, m_imgStopYT, [this] { imgStopYTClick(); }};
    const auto list = [&targets, this](const Entry &e, bool when) {
        addGazeTarget(targets, e.id, e.control, guardedCommand(e.control, e.press), when);
    };
    if (path == GazePath::Engine) {
        for (const Entry *e : {&close, &favourites, &add, &remove, &prev, &next, &stop})
            list(*e, gazeControlShown(e->control));
    } else {
        list(close, true);
        for (const Entry *e : {&favourites, &add, &remove, &stop, &prev, &next})
            list(*e, gazeControlShown(e->control));
    }
    for (controls::TZelbutton *tile : gazeTiles(this, QLatin1Char('S'))) {
        // The press can come after the tile has been deleted; the QPointer is then null and the
        // press does nothing.
        QPointer<controls::TZelbutton> guarded = tile;
        addGazeTarget(targets, tagOf(tile), tile, command([this, guarded] { if (guarded) aThumbClick(guarded); }),
                      tagOf(tile) != -1 && gazeControlShown(tile));
    }
    return targets;
}

} // namespace quorelle::media
