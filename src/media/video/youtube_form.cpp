/*
 * Runs a screen-filling form that finds and plays online videos, in a search view (tile grid
 * beside a small player) or a player view (large player beside a button column). The constructor
 * only creates the widgets; FormShow must run to size them, build the tiles, get the player and
 * start scanning. The playing video is the id in url, and a tile's tag is the index of its id in
 * youtubeIDList. Mouse, switch scanning and gaze end in the same click methods, and methods that
 * change what is visible then call refreshGazeTargets, because the gaze targets depend on
 * visibility.
 */
#include "media/video/youtube_form.h"

#include "controls/objects/zel_button.h"
#include "core/project/settings_store.h"
#include "core/text/translate.h"
#include "media/play/eye_tracker_targets.h"
#include "media/video/player_page.h"
#include "media/windows/media_window_scanner.h"
#include "platform/timer.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include <cmath>

namespace quorelle::media {

namespace {

// Settings section that holds both values this form writes: videoMaximize and YTKeybordColor.
const QString kYoutubeQtb = QStringLiteral("QTB");

// Packs red into the lowest byte and blue into the third, so (0, 64, 128) becomes 0x804000.
// youtubeQColor unpacks in the same order, and the two must stay in step.
constexpr core::WinColor youtubeRgb(int r, int g, int b)
{
    return core::WinColor(r | (g << 8) | (b << 16));
}

// One colour set of the on-screen keyboard. Its place in kKeyboardSchemes plus one is the number
// the user picks and the settings store, so reordering the table changes what a stored number
// means.
struct KeyboardScheme
{
    core::WinColor background;
    // Also used as the hover colour, so a key does not change its face under the pointer.
    core::WinColor face;
    core::WinColor text;
    /// The backspace picture: white, black or yellow.
    QColor backspace;
};

// The eight keyboard colour schemes, 1 to 8.
const KeyboardScheme kKeyboardSchemes[8] = {
    {youtubeRgb(31, 31, 31), core::clBlack, core::clWhite, Qt::white},
    {youtubeRgb(31, 31, 31), youtubeRgb(255, 255, 0), core::clBlack, Qt::black},
    {youtubeRgb(83, 83, 83), youtubeRgb(72, 72, 72), core::clWhite, Qt::white},
    {youtubeRgb(31, 31, 31), core::clWhite, core::clBlack, Qt::black},
    {youtubeRgb(234, 249, 253), youtubeRgb(0, 128, 0), youtubeRgb(255, 255, 0), Qt::yellow},
    {youtubeRgb(244, 181, 216), youtubeRgb(232, 94, 170), core::clBlack, Qt::black},
    {youtubeRgb(109, 211, 75), youtubeRgb(0, 98, 0), core::clWhite, Qt::white},
    {youtubeRgb(0, 64, 128), youtubeRgb(236, 244, 253), core::clBlack, Qt::black},
};

QColor youtubeQColor(core::WinColor c)
{
    return QColor(int(c & 0xff), int((c >> 8) & 0xff), int((c >> 16) & 0xff));
}

void youtubeFillPanel(QWidget *panel, core::WinColor color)
{
    // A plain child widget does not paint its palette's window colour unless this is switched on,
    // so the panel would otherwise let its parent show through.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, youtubeQColor(color));
    panel->setPalette(palette);
}

/// The backspace key's picture: a left arrow with a cross, in the scheme's colour.
QImage youtubeBackspacePicture(const QColor &color, int size)
{
    // All coordinates below are fractions of `size`, so the drawing scales with the key: at size
    // 100 the arrow tip is at (15, 50) and the body ends at x = 85.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it has to be cleared before anything is drawn on it.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The line grows with the key but stays at least 2 pixels wide: size 120 gives 6, size 30
    // gives 2 instead of 1.
    p.setPen(QPen(color, qMax(2, size / 20)));
    const double s = size;
    const QPolygonF shape({QPointF(s * 0.15, s * 0.5), QPointF(s * 0.35, s * 0.3), QPointF(s * 0.85, s * 0.3),
                           QPointF(s * 0.85, s * 0.7), QPointF(s * 0.35, s * 0.7)});
    p.drawPolygon(shape);
    p.drawLine(QPointF(s * 0.48, s * 0.4), QPointF(s * 0.68, s * 0.6));
    p.drawLine(QPointF(s * 0.68, s * 0.4), QPointF(s * 0.48, s * 0.6));
    return image;
}

} // namespace

// The character at index n belongs to the key with tag n. The spaces at 10 and 40 only hold the
// places of backspace and Enter, while the one at 41 is the real space bar. Adding or removing a
// character shifts the tags, so the row table in CreateKeyboard and the special tags there, in
// setKeyboardColor and in aKeyClick must change with it.
QString TfmYoutube::keyString()
{
    return QStringLiteral("1234567890 qwertyuiop\u00e5asdfghjkl\u00e6\u00f8zxcvbnm  ");
}

// Creates the widgets without placing them; positions come from placeControls and CreateKeyboard.
// The object names are working keys, not labels: placeControls sizes the labels whose name starts
// with "img", control() finds widgets by name, and scanPress picks the command by name.
TfmYoutube::TfmYoutube(VideoServiceHost host, QWidget *parent) : VideoServiceForm(std::move(host), parent)
{
    setObjectName(QStringLiteral("fmYoutube"));
    Rows = 3;
    Cols = 5;

    // The search view.
    m_imgClose2 = makeImageButton(m_pnlSearch, QStringLiteral("imgClose2"), QStringLiteral("\u2715"),
                                  core::TranslateText(QStringLiteral("Luk")), [this] { imgCloseClick(); }, true);
    makeImageButton(m_pnlSearch, QStringLiteral("imgMaximize"), QStringLiteral("\u26f6"),
                    core::TranslateText(QStringLiteral("Fuld skærm")), [this] { imgMaximizeClick(); });
    m_edKeywords = new QLineEdit(m_pnlSearch);
    m_edKeywords->setObjectName(QStringLiteral("edKeywords"));
    makeImageButton(m_pnlSearch, QStringLiteral("imgOK"), QStringLiteral("\U0001F50D"),
                    core::TranslateText(QStringLiteral("Søg")), [this] { imgOKClick(); });
    makeImageButton(m_pnlSearch, QStringLiteral("imgKeyboard"), QStringLiteral("\u2328"),
                    core::TranslateText(QStringLiteral("Tastatur")), [this] { imgKeyboardClick(); });
    m_imgFavorites = makeImageButton(m_pnlSearch, QStringLiteral("imgFavorites"), QStringLiteral("\u2605"),
                                     QStringLiteral("0"), [this] { imgFavoritesClick(); });
    m_imgAddDFavorite = makeImageButton(m_pnlSearch, QStringLiteral("imgAddDFavorite"), QStringLiteral("+\u2605"),
                                        core::TranslateText(QStringLiteral("Tilføj til favoritter")),
                                        [this] { imgAddDFavoriteClick(); });
    m_imgDeleteFavorite = makeImageButton(m_pnlSearch, QStringLiteral("imgDeleteFavorite"), QStringLiteral("\u2212\u2605"),
                                          core::TranslateText(QStringLiteral("Fjern fra favoritter")),
                                          [this] { imgDeleteFavoriteClick(); });
    // Both stay hidden until WebBrowser1NavigateComplete2 knows whether the current video is a
    // favourite.
    m_imgAddDFavorite->hide();
    m_imgDeleteFavorite->hide();
    m_btnPrev = makePagingButton(m_pnlSearch, QStringLiteral("btnPrev"), QStringLiteral("\u25c0"), [this] { btnPrevClick(); });
    m_btnNext = makePagingButton(m_pnlSearch, QStringLiteral("btnNext"), QStringLiteral("\u25b6"), [this] { btnNextClick(); });
    m_btnPrev->hide();
    m_btnNext->hide();

    // The player view's column.
    m_pnlControls = new QWidget(this);
    m_pnlControls->setObjectName(QStringLiteral("pnlControls"));
    makeImageButton(m_pnlControls, QStringLiteral("imgClose"), QStringLiteral("\u2715"),
                    core::TranslateText(QStringLiteral("Luk")), [this] { imgCloseClick(); }, true);
    makeImageButton(m_pnlControls, QStringLiteral("imgNoFullscreen"), QStringLiteral("\u29c9"),
                    core::TranslateText(QStringLiteral("Vis søgning")), [this] { imgNoFullscreenClick(); });
    makeImageButton(m_pnlControls, QStringLiteral("imgShowSearch"), QStringLiteral("\U0001F50D"),
                    core::TranslateText(QStringLiteral("Søg")), [this] { imgShowSearchClick(); });
    makeImageButton(m_pnlControls, QStringLiteral("imgFavorite1"), QStringLiteral("\u2605"),
                    core::TranslateText(QStringLiteral("Favoritter")), [this] { imgFavorite1Click(); });
    m_pnlControls->hide();

    m_pnlReload = new QWidget(this);
    m_pnlReload->setObjectName(QStringLiteral("pnlReload"));
    makeImageButton(m_pnlReload, QStringLiteral("imgReload"), QStringLiteral("\u27f3"),
                    core::TranslateText(QStringLiteral("Genindlæs")), [this] { imgReloadClick(); });
    m_pnlReload->hide();

    // The on-screen keyboard, filled on first use.
    m_pnlKeyboard = new QWidget(this);
    m_pnlKeyboard->setObjectName(QStringLiteral("pnlKeyboard"));
    m_edKeyboard = new QLineEdit(m_pnlKeyboard);
    m_edKeyboard->setObjectName(QStringLiteral("edKeyboard"));
    makeImageButton(m_pnlKeyboard, QStringLiteral("imgOkKeyboard"), QStringLiteral("\u2714"),
                    core::TranslateText(QStringLiteral("Søg")), [this] { imgOkKeyboardClick(); });
    makeImageButton(m_pnlKeyboard, QStringLiteral("imgEscapeKeyboard"), QStringLiteral("\u2715"),
                    core::TranslateText(QStringLiteral("Fortryd")), [this] { imgEscapeKeyboardClick(); });
    makeImageButton(m_pnlKeyboard, QStringLiteral("imgKeyboardColor"), QStringLiteral("\U0001F3A8"),
                    core::TranslateText(QStringLiteral("Vælg tastaturfarver")), [this] { imgKeyboardColorClick(); });
    m_pnlKeyboardColor = new QWidget(m_pnlKeyboard);
    m_pnlKeyboardColor->setObjectName(QStringLiteral("pnlKeyboardColor"));
    m_pnlKeyboardColor->setToolTip(core::TranslateText(QStringLiteral("Vælg tastaturfarver")));
    // The number n is 1 to 8 in names and commands, while the scheme table and m_colorButtons
    // count from 0, hence the n - 1 here and in CreateKeyboard. The samples get their sizes only
    // when the keyboard is built.
    for (int n = 1; n <= 8; ++n) {
        auto *panel = new QWidget(m_pnlKeyboardColor);
        panel->setObjectName(QStringLiteral("keyColorPanel%1").arg(n));
        youtubeFillPanel(panel, kKeyboardSchemes[n - 1].background);
        auto *sample = new controls::TZelbutton(panel);
        sample->setObjectName(QStringLiteral("keyColorButton%1").arg(n));
        sample->setCaption(QStringLiteral("A"));
        sample->setColor(kKeyboardSchemes[n - 1].face);
        sample->setColorOver(kKeyboardSchemes[n - 1].face);
        sample->setFontColor(kKeyboardSchemes[n - 1].text);
        sample->setCursor(Qt::PointingHandCursor);
        connect(sample, &controls::TZelbutton::click, this, command([this, n] { keyColorButtonClick(n); }));
        m_colorButtons.append(sample);
    }
    m_pnlKeyboardColor->hide();
    m_pnlKeyboard->hide();

    // Only connected here, not started. On timeout it takes the same way out as the close buttons,
    // and imgCloseClick stops it.
    m_tiAutoClose = new platform::Timer(this);
    connect(m_tiAutoClose, &platform::Timer::timeout, this, [this] { imgCloseClick(); });
}

TfmYoutube::~TfmYoutube() = default;

// Searches all descendants, so a name has to be unique in the whole form and not just in its
// panel. An unknown name gives null, and most callers use the result unchecked.
QWidget *TfmYoutube::control(const QString &name) const
{
    return findChild<QWidget *>(name);
}

// Lays out both views from the button size b and the screen size. It runs before the tiles are
// made, because searchViewPlayerRect later reads the place of imgKeyboard that is set here.
void TfmYoutube::placeControls()
{
    const int b = B();
    const QSize screen = screenSize();
    // Without a screen function from the host the form goes to the origin at the plain screen
    // size.
    const QRect area = m_host.screen ? m_host.screen() : QRect(QPoint(0, 0), screen);
    setGeometry(area);
    m_pnlSearch->setGeometry(0, 0, screen.width(), screen.height());
    // The search goes through all panels, so the buttons of the keyboard and of the reload panel
    // get their size here too. Paging buttons do not carry the "img" prefix and are sized
    // separately below.
    for (QLabel *button : findChildren<QLabel *>())
        if (button->objectName().startsWith(QLatin1String("img")))
            button->resize(b, b);
    m_btnPrev->resize(b, b);
    m_btnNext->resize(b, b);

    m_pnlReload->setGeometry((screen.width() - b) / 2, 0, b, b);
    m_pnlControls->setGeometry(0, 6, b, 4 * b);
    const char *column[] = {"imgClose", "imgNoFullscreen", "imgShowSearch", "imgFavorite1"};
    for (int i = 0; i < 4; ++i)
        control(QLatin1String(column[i]))->move(0, i * b);

    m_imgClose2->move(0, 0);
    QWidget *maximize = control(QStringLiteral("imgMaximize"));
    maximize->move(0, m_imgClose2->y() + b);
    // A third of a button high but at least 24 pixels, and centred on the button row: with b = 120
    // the field is 40 high and starts 40 below the row's top, with a 26 pixel font.
    const int editHeight = qMax(24, b / 3);
    m_edKeywords->setGeometry(b + 20, maximize->y() + (b - editHeight) / 2, 3 * b, editHeight);
    QFont font = m_edKeywords->font();
    font.setPixelSize(qMax(10, editHeight * 2 / 3));
    m_edKeywords->setFont(font);
    QWidget *ok = control(QStringLiteral("imgOK"));
    // QRect::right() is the last pixel inside the rectangle, so + 1 gives the first free one and +
    // 5 is the gap.
    ok->move(m_edKeywords->geometry().right() + 1 + 5, maximize->y());
    control(QStringLiteral("imgKeyboard"))->move(ok->geometry().right() + 1 + 5, maximize->y());
    m_imgFavorites->move(m_imgClose2->x() + b, m_imgClose2->y());
    m_imgAddDFavorite->move(m_imgFavorites->x() + b, m_imgFavorites->y());
    // Both buttons share one place, which works because WebBrowser1NavigateComplete2 shows at most
    // one of them.
    m_imgDeleteFavorite->move(m_imgAddDFavorite->pos());
}

// The small player fills the space above the tiles, right of the keyboard button, in 16:9. The
// first tile starts at 2 * b + margen, so the height is 2 * b: b = 120 gives 427 x 240. Without
// tiles the height would be negative and is raised to 1.
QRect TfmYoutube::searchViewPlayerRect() const
{
    const int height = qMax(1, (m_tiles.isEmpty() ? 0 : m_tiles.first()->y()) - margen);
    const QWidget *keyboard = control(QStringLiteral("imgKeyboard"));
    return QRect(keyboard->geometry().right() + 1 + 5, 0, int(std::lround(height * 16.0 / 9.0)), height);
}

// Switches only the player's geometry; the callers show and hide the panels. Before ensurePlayer
// has made a player it does nothing.
void TfmYoutube::setWebbrowserSize(bool maximised)
{
    if (!m_player)
        return;
    const int b = B();
    const QSize screen = screenSize();
    QWidget *view = m_player->widget();
    // Leaves the button column free on the left and 10 pixels on the other sides: with b = 100 on
    // a 1920 wide screen the player runs from x = 110 to 1910.
    if (maximised)
        view->setGeometry(b + 10, 10, screen.width() - b - 20, screen.height() - 20);
    else
        view->setGeometry(searchViewPlayerRect());
    // The notice lies over the player, so it has to follow each change of its geometry.
    if (m_lbNotSetUp->isVisible())
        m_lbNotSetUp->setGeometry(view->geometry());
}

// Prepares the form for one showing. The order matters: the controls are placed first, then the
// tiles, then the player, whose small size is worked out from both. Scanning starts last, when the
// final view is visible.
void TfmYoutube::FormShow()
{
    Cols = 5;
    Rows = 3;
    margen = 10;
    placeControls();
    const QSize screen = screenSize();
    const int b = B();

    // The scan list: the first part, an empty slot, the tiles (while the page is scanned),
    // then "next". Rounds count at both close buttons; a tile's frame is 10 pixels larger.
    QList<QWidget *> scanList;
    for (const char *name : {"imgClose", "imgNoFullscreen", "imgShowSearch", "imgFavorite1", "imgClose2", "imgFavorites",
                             "imgAddDFavorite", "imgDeleteFavorite", "imgMaximize", "btnPrev"})
        scanList.append(control(QLatin1String(name)));
    scanList.append(nullptr);
    // The width is shared by Cols tiles plus two more tile widths, which leave room for the paging
    // buttons at the sides. On a 1920 wide screen that is (1920 - 60) / 7 = 265, and the height is
    // 199 at 4:3.
    const int w = (screen.width() - margen * (Cols + 1)) / (Cols + 2);
    const int h = int(std::lround(w * 3.0 / 4.0));
    // Columns and rows count from 1 here: tile 7 is in column 3 of row 2. Starting at column 1
    // keeps the left side free for btnPrev, and 2 * b + margen keeps the tiles below the two
    // button rows.
    makeTiles(m_pnlSearch, Rows * Cols, [&](int i) {
        const int c = i % Cols + 1;
        const int r = i / Cols + 1;
        return QRect(c * (w + margen), (r - 1) * (h + margen) + 2 * b + margen, w, h);
    });
    for (controls::TZelbutton *t : std::as_const(m_tiles)) {
        connect(t, &controls::TZelbutton::click, this, command([this, t] { aThumbClick(t); }));
        connect(t, &controls::TZelbutton::mouseDown, this, [] { eyeTrackerTargets().TobiiDummyMouseDown(); });
        t->show();
        if (scanningHere())
            scanList.append(t);
        m_scanner->setFrameRule(t, 10);
    }
    scanList.append(m_btnNext);
    m_scanner->setScanList(scanList);
    m_scanner->setRoundElements({m_imgClose2, control(QStringLiteral("imgClose"))});
    // With 3 rows of 5 this is tile 10. The paging buttons stand 20 pixels outside the last row,
    // centred on its height, so the grid must be complete before they can be placed.
    const controls::TZelbutton *firstOfLastRow = m_tiles.at((Rows - 1) * Cols);
    m_btnPrev->move(firstOfLastRow->x() - 20 - b, firstOfLastRow->y() + (firstOfLastRow->height() - b) / 2);
    const controls::TZelbutton *last = m_tiles.last();
    m_btnNext->move(last->geometry().right() + 1 + 20, last->y() + (last->height() - b) / 2);

    // Ids of an earlier showing must go before imgFavoritesClick runs below, as it skips loading
    // when the list already equals the favourites.
    youtubeIDList.clear();
    ensurePlayer(this);
    // Favourites win when both flags are set. A search start with blank keywords opens the search
    // view without searching. In both views the player is also sent to its page.
    if (startWithFavorite || startSearch) {
        m_pnlSearch->show();
        m_pnlControls->hide();
        setWebbrowserSize(false);
        if (startWithFavorite)
            imgFavoritesClick();
        else if (!m_edKeywords->text().trimmed().isEmpty())
            imgOKClick();
        navigatePlayer(kFullPlayerPage);
    } else {
        m_pnlSearch->hide();
        m_pnlControls->show();
        m_pnlControls->raise();
        setWebbrowserSize(true);
        navigatePlayer(kFullPlayerPage);
    }
    // The raising order is the stacking order: the reload button lies over the player and the
    // notice over both.
    m_player->widget()->raise();
    m_pnlReload->raise();
    m_lbNotSetUp->raise();
    wait(600);
    // The form may have begun closing by the time the wait ends; showing the player and starting
    // to scan would then act on a form that is going away.
    if (m_closing)
        return;
    m_player->widget()->show();
    refreshGazeTargets();
    // With automatic scanning a window on one video has its rounds counted already (so it
    // rests at once on its close button), favourites and searches start at the first tile.
    if (m_scanner->autoScan() && !startWithFavorite && !startSearch)
        startScanning(-1, 5);
    else if (m_scanner->autoScan())
        startScanning(pagingRestartIndex(), 0);
    else
        startScanning(indexOfScanElement(control(QStringLiteral("imgClose"))) - 1, 0);
}

// Ignores a tile without a video (tag below 0 or past the id list) and the video that is already
// chosen, so pressing the same tile twice does not restart it.
void TfmYoutube::aThumbClick(controls::TZelbutton *tile)
{
    const int tag = tagOf(tile);
    if (tag < 0 || tag >= youtubeIDList.size() || youtubeIDList.at(tag) == url)
        return;
    url = youtubeIDList.at(tag);
    setWebbrowserSize(false);
    navigatePlayer(kFullPlayerPage);
}

void TfmYoutube::imgOKClick()
{
    searchFor(m_edKeywords->text());
}

// Does nothing when the grid already holds exactly the stored favourites in their order. Without a
// favourites file the comparison is skipped and the loading runs.
void TfmYoutube::imgFavoritesClick()
{
    if (QFileInfo::exists(favoriteFilename) && favouriteIds() == youtubeIDList)
        return;
    loadFavouritesIntoGrid();
}

void TfmYoutube::imgAddDFavoriteClick()
{
    if (!changeFavourite(true))
        return;
    // The Hint property serves as a flag here. At "1" the grid is loaded again so that it shows
    // the changed favourites; otherwise its present tiles stay.
    if (m_imgFavorites->property("Hint").toString() == QLatin1String("1"))
        loadFavouritesIntoGrid();
    refreshGazeTargets();
}

void TfmYoutube::imgDeleteFavoriteClick()
{
    if (!changeFavourite(false))
        return;
    if (m_imgFavorites->property("Hint").toString() == QLatin1String("1"))
        loadFavouritesIntoGrid();
    refreshGazeTargets();
}

// Goes over to the player view and stores that choice. The player keeps its page, so the video is
// only resized and not loaded again.
void TfmYoutube::imgMaximizeClick()
{
    setWebbrowserSize(true);
    core::SettingsIni().writeBool(kYoutubeQtb, QStringLiteral("videoMaximize"), true);
    m_pnlSearch->hide();
    m_pnlReload->hide();
    m_pnlControls->show();
    m_pnlControls->raise();
    refreshGazeTargets();
}

// The way back to the search view, with the grid and the search text left as they were.
// imgShowSearchClick builds on it and clears the text as well.
void TfmYoutube::imgNoFullscreenClick()
{
    m_pnlSearch->show();
    m_pnlControls->hide();
    m_pnlReload->hide();
    setWebbrowserSize(false);
    refreshGazeTargets();
}

void TfmYoutube::imgShowSearchClick()
{
    imgNoFullscreenClick();
    m_edKeywords->clear();
}

// Shows the search view first, since the favourites appear in its tiles; the search text is
// emptied on the way.
void TfmYoutube::imgFavorite1Click()
{
    imgShowSearchClick();
    imgFavoritesClick();
}

void TfmYoutube::imgCloseClick()
{
    // Stopped before closing so that a running timer cannot fire into a form that is already
    // closing.
    m_tiAutoClose->stop();
    close();
}

void TfmYoutube::imgReloadClick()
{
    navigatePlayer(kFullPlayerPage);
}

// The keys are built on the first call. The panel then covers the whole form, and typing begins
// with an empty field, not with the current search text.
void TfmYoutube::imgKeyboardClick()
{
    CreateKeyboard();
    m_pnlKeyboard->setGeometry(0, 0, width(), height());
    m_pnlKeyboard->show();
    m_pnlKeyboard->raise();
    m_edKeyboard->clear();
    m_edKeyboard->setFocus();
    refreshGazeTargets();
}

// Takes the typed text over into the search field and starts the same search as the OK button. The
// gaze targets are renewed at the end, so the hidden keys are no longer offered.
void TfmYoutube::imgOkKeyboardClick()
{
    m_pnlKeyboard->hide();
    m_edKeywords->setText(m_edKeyboard->text());
    wait(100);
    imgOKClick();
    refreshGazeTargets();
}

// Drops the typed text; the search field keeps what it held before.
void TfmYoutube::imgEscapeKeyboardClick()
{
    m_pnlKeyboard->hide();
    m_edKeyboard->clear();
    refreshGazeTargets();
}

void TfmYoutube::imgKeyboardColorClick()
{
    m_pnlKeyboardColor->move((m_pnlKeyboard->width() - m_pnlKeyboardColor->width()) / 2, 0);
    m_pnlKeyboardColor->show();
    m_pnlKeyboardColor->raise();
    refreshGazeTargets();
}

void TfmYoutube::keyColorButtonClick(int number)
{
    setKeyboardColor(number);
    refreshGazeTargets();
}

// Builds the 42 keys once, in five rows, for the screen size at the first call. Later calls return
// at once, so a changed screen does not alter the layout.
void TfmYoutube::CreateKeyboard()
{
    if (keyboardCreated)
        return;
    keyboardCreated = true;
    const int b = B();
    const QSize screen = screenSize();
    const int g = 10;
    const int top = b + 5;
    // The key size starts from the width, shrinks if five rows would not fit the height, and ends
    // between 8 pixels and b. On 1280 x 600 with b = 100 the width gives 96, but 50 + 480 + 105 +
    // 30 exceeds 600, so k becomes (600 - 105 - 60) / 5 - 10 = 77.
    int k = screen.width() / 12 - g;
    if (screen.height() < 5 * g + 5 * k + top + 30)
        k = (screen.height() - top - 60) / 5 - g;
    k = qMax(8, qMin(k, b));

    QWidget *okKey = control(QStringLiteral("imgOkKeyboard"));
    const int editHeight = qMax(24, b / 3);
    const int editWidth = screen.width() / 3;
    // This first move only fixes the row's y, which the text field below is centred on. The button
    // gets its final x after the field has its place.
    okKey->move(0, top - b - 5);
    m_edKeyboard->setGeometry((screen.width() - editWidth) / 2, okKey->y() + (b - editHeight) / 2, editWidth, editHeight);
    QFont editFont = m_edKeyboard->font();
    editFont.setPixelSize(qMax(10, editHeight * 2 / 3));
    m_edKeyboard->setFont(editFont);
    okKey->move(m_edKeyboard->geometry().right() + 1 + 5, top - b - 5);
    control(QStringLiteral("imgEscapeKeyboard"))->move(okKey->x() + b, okKey->y());
    control(QStringLiteral("imgKeyboardColor"))->move(okKey->x() + 2 * b, okKey->y());

    // Eleven keys with their gaps plus the 2 * k / 3 by which the third row is shifted. With k =
    // 120 on a 1920 wide screen that is 80 + 1430 = 1510, so x0 is 205 and the first four rows
    // start at 205, 245, 285 and 325.
    const int keyboardWidth = 2 * k / 3 + 11 * (k + g);
    const int x0 = (screen.width() - keyboardWidth) / 2;
    const QString keys = keyString();
    const struct
    {
        // First and last index into keyString, both included, and the row's left edge. The last
        // row holds only the space bar, whose x is set in the loop.
        int first, last, left;
    } rows[] = {{0, 10, x0}, {11, 21, x0 + k / 3}, {22, 32, x0 + 2 * k / 3}, {33, 40, x0 + k}, {41, 41, 0}};
    for (int row = 0; row < 5; ++row) {
        int x = rows[row].left;
        const int y = top + row * (k + g);
        for (int n = rows[row].first; n <= rows[row].last; ++n) {
            auto *keyButton = new controls::TZelbutton(m_pnlKeyboard);
            keyButton->setObjectName(QStringLiteral("key%1").arg(n));
            setTag(keyButton, n);
            QFont font = keyButton->font();
            font.setPixelSize(qMax(6, k / 3));
            int w = k;
            // Key 10 gets no caption, as setKeyboardColor gives it a picture.
            if (n == 10) {
                keyButton->setObjectName(QStringLiteral("backspace"));
            } else if (n == 40) {
                keyButton->setCaption(QStringLiteral("Enter"));
                font.setPixelSize(qMax(6, k / 6));
                // Enter takes the room of two keys and the gap between them: 250 pixels with k =
                // 120.
                w = 2 * k + g;
            } else if (n == 41) {
                w = screen.width() / 3;
                x = (screen.width() - w) / 2;
            } else {
                keyButton->setCaption(keys.at(n).toUpper());
            }
            keyButton->setFont(font);
            // Starting colours only; setKeyboardColor replaces them at the end of this method.
            keyButton->setColor(youtubeRgb(255, 255, 0));
            keyButton->setFontColor(core::clBlack);
            keyButton->setShowBorder(true);
            keyButton->setGeometry(x, y, w, k);
            keyButton->setCursor(Qt::PointingHandCursor);
            connect(keyButton, &controls::TZelbutton::click, this, command([this, n] { aKeyClick(n); }));
            connect(keyButton, &controls::TZelbutton::mouseDown, this, [] { eyeTrackerTargets().TobiiDummyMouseDown(); });
            m_keys.append(keyButton);
            x += k + g;
        }
    }
    int colorLeft = 0;
    for (int n = 1; n <= 8; ++n) {
        auto *panel = control(QStringLiteral("keyColorPanel%1").arg(n));
        panel->setGeometry(colorLeft, 0, b + 20, b + 20);
        m_colorButtons.at(n - 1)->setGeometry(10, 10, b, b);
        QFont font = m_colorButtons.at(n - 1)->font();
        font.setPixelSize(qMax(6, b / 3));
        m_colorButtons.at(n - 1)->setFont(font);
        colorLeft += b + 20;
    }
    m_pnlKeyboardColor->resize(colorLeft, b + 20);
    // Has to come last: it walks through m_keys and draws the backspace picture at the key's
    // height, so the keys must exist and have their size.
    setKeyboardColor(core::SettingsIni().readInteger(kYoutubeQtb, QStringLiteral("YTKeybordColor"), 1));
}

void TfmYoutube::setKeyboardColor(int style)
{
    // A stored scheme outside the eight counts as the first.
    if (style < 1 || style > 8)
        style = 1;
    // Written back on each call, also from CreateKeyboard, so a stored number outside the range is
    // replaced by 1 in the settings.
    core::SettingsIni().writeInteger(kYoutubeQtb, QStringLiteral("YTKeybordColor"), style);
    const KeyboardScheme &scheme = kKeyboardSchemes[style - 1];
    youtubeFillPanel(m_pnlKeyboard, scheme.background);
    for (controls::TZelbutton *keyButton : std::as_const(m_keys)) {
        keyButton->setColor(scheme.face);
        keyButton->setColorOver(scheme.face);
        keyButton->setFontColor(scheme.text);
        // The picture's colour belongs to the scheme, so it is drawn anew on each change.
        if (tagOf(keyButton) == 10)
            keyButton->setButtonPng(youtubeBackspacePicture(scheme.backspace, keyButton->height()));
    }
    // Picking a scheme also closes the colour choice, and the plain keys can be reached again.
    m_pnlKeyboardColor->hide();
}

// Handles a key by its tag, for mouse and gaze alike. Tags 10 and 40 are tested first, because
// their characters in keyString are mere placeholders and would type a space. Characters are added
// in lower case at the end of the text, wherever the cursor stands.
void TfmYoutube::aKeyClick(int tag)
{
    if (tag == 10) {
        QString text = m_edKeyboard->text();
        // On an empty text chop leaves it empty, so backspace needs no check.
        text.chop(1);
        m_edKeyboard->setText(text);
    } else if (tag == 40) {
        imgOkKeyboardClick();
    } else if (tag >= 0 && tag < keyString().size()) {
        m_edKeyboard->setText(m_edKeyboard->text() + keyString().at(tag).toLower());
    }
}

// Return searches from whichever input is visible, with the keyboard first because it covers the
// search view; in the player view it has no effect. Escape goes back one step: it closes the
// keyboard if that is open, and otherwise the form. Other keys are ignored so that they can travel
// on to the parent.
void TfmYoutube::handleKey(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Return starts no second search while one is still at work.
        if (busy())
            return;
        if (m_pnlKeyboard->isVisible())
            imgOkKeyboardClick();
        else if (m_pnlSearch->isVisible())
            imgOKClick();
        event->accept();
    } else if (key == Qt::Key_Escape) {
        if (m_pnlKeyboard->isVisible())
            imgEscapeKeyboardClick();
        else
            imgCloseClick();
        event->accept();
    } else {
        event->ignore();
    }
}

// Offers adding or removing for the current video, whichever fits its state, and neither while no
// video is chosen. The targets are renewed because the two buttons have different ids.
void TfmYoutube::WebBrowser1NavigateComplete2()
{
    if (!url.isEmpty()) {
        const bool listed = favouritesListed(url);
        m_imgAddDFavorite->setVisible(!listed);
        m_imgDeleteFavorite->setVisible(listed);
    } else {
        m_imgAddDFavorite->hide();
        m_imgDeleteFavorite->hide();
    }
    refreshGazeTargets();
}

// Runs the command of the scanned element by calling the click method a mouse click would. Tiles
// are told by their membership in m_tiles, the rest by object name. A new element in FormShow's
// scan list needs a branch here, as an unknown name does nothing.
void TfmYoutube::scanPress(QWidget *element)
{
    if (auto *asTile = qobject_cast<controls::TZelbutton *>(element); asTile && m_tiles.contains(asTile)) {
        aThumbClick(asTile);
        return;
    }
    const QString name = element->objectName();
    if (name == QLatin1String("imgClose") || name == QLatin1String("imgClose2"))
        imgCloseClick();
    else if (name == QLatin1String("imgNoFullscreen"))
        imgNoFullscreenClick();
    else if (name == QLatin1String("imgShowSearch"))
        imgShowSearchClick();
    else if (name == QLatin1String("imgFavorite1"))
        imgFavorite1Click();
    else if (name == QLatin1String("imgFavorites"))
        imgFavoritesClick();
    else if (name == QLatin1String("imgAddDFavorite"))
        imgAddDFavoriteClick();
    else if (name == QLatin1String("imgDeleteFavorite"))
        imgDeleteFavoriteClick();
    else if (name == QLatin1String("imgMaximize"))
        imgMaximizeClick();
    else if (name == QLatin1String("btnPrev"))
        btnPrevClick();
    else if (name == QLatin1String("btnNext"))
        btnNextClick();
}

void TfmYoutube::refreshGazeTargets()
{
    eyeTrackerTargets().SetYoutubeTobiiControls(this);
}

} // namespace quorelle::media

namespace quorelle::media {

// Collects what a look can press, with an id and a command for each target. The engine path gets
// either the keyboard or the visible panels, while the library path gets each part that shows. Ids
// from 101 up belong to buttons; tiles and keys use their own tags, and colour samples use 1 to 8.
GazeTargets TfmYoutube::gazeTargets(GazePath path)
{
    GazeTargets targets;
    // The target is found by name and its press wrapped with guardedCommand; `when` carries the
    // extra condition for offering it.
    const auto list = [&targets, this](qint32 id, const char *name, std::function<void()> press, bool when) {
        QWidget *target = control(QLatin1String(name));
        addGazeTarget(targets, id, target, guardedCommand(target, std::move(press)), when);
    };
    const auto shown = [this](const char *name) { return gazeControlShown(control(QLatin1String(name))); };
    const bool engine = path == GazePath::Engine;

    const auto controlPanel = [&] {
        if (!gazeControlShown(m_pnlControls))
            return;
        list(110, "imgClose", [this] { imgCloseClick(); }, true);
        list(113, "imgFavorite1", [this] { imgFavorite1Click(); }, true);
        list(112, "imgShowSearch", [this] { imgShowSearchClick(); }, true);
        list(111, "imgNoFullscreen", [this] { imgNoFullscreenClick(); }, shown("imgNoFullscreen"));
    };
    const auto searchPanel = [&] {
        if (!gazeControlShown(m_pnlSearch))
            return;
        list(101, "imgClose2", [this] { imgCloseClick(); }, true);
        list(109, "imgKeyboard", [this] { imgKeyboardClick(); }, true);
        list(108, "imgOK", [this] { imgOKClick(); }, true);
        list(107, "imgMaximize", [this] { imgMaximizeClick(); }, true);
        list(102, "imgFavorites", [this] { imgFavoritesClick(); }, shown("imgFavorites"));
        list(103, "imgAddDFavorite", [this] { imgAddDFavoriteClick(); }, shown("imgAddDFavorite"));
        list(104, "imgDeleteFavorite", [this] { imgDeleteFavoriteClick(); }, shown("imgDeleteFavorite"));
        list(105, "btnPrev", [this] { btnPrevClick(); }, shown("btnPrev"));
        list(106, "btnNext", [this] { btnNextClick(); }, shown("btnNext"));
        for (controls::TZelbutton *tile : gazeTiles(this, QLatin1Char('S'))) {
            // The command can outlive the tile, so it holds a QPointer, which turns null when the
            // tile is deleted, and then does nothing.
            QPointer<controls::TZelbutton> guarded = tile;
            addGazeTarget(targets, tagOf(tile), tile, command([this, guarded] { if (guarded) aThumbClick(guarded); }),
                          tagOf(tile) != -1 && (!engine || gazeControlShown(tile)));
        }
    };
    const auto keyboard = [&] {
        if (!gazeControlShown(m_pnlKeyboard))
            return;
        // While the colour choice is open only its samples are offered. Their ids 1 to 8 are also
        // the tags of keys in the rows below, so offering both would make an id ambiguous.
        if (gazeControlShown(m_pnlKeyboardColor)) {
            for (int n = 1; n <= m_colorButtons.size(); ++n)
                addGazeTarget(targets, n, m_colorButtons.at(n - 1), command([this, n] { keyColorButtonClick(n); }));
            return;
        }
        list(117, "imgKeyboardColor", [this] { imgKeyboardColorClick(); }, true);
        list(115, "imgOkKeyboard", [this] { imgOkKeyboardClick(); }, true);
        list(116, "imgEscapeKeyboard", [this] { imgEscapeKeyboardClick(); }, true);
        for (controls::TZelbutton *key : m_keys) {
            const int tag = tagOf(key);
            // Captures the tag and not the key, since aKeyClick needs nothing else.
            addGazeTarget(targets, tag, key, command([this, tag] { aKeyClick(tag); }));
        }
    };

    if (engine) {
        // The keyboard covers the form, so the buttons and tiles beneath it are left out; key tags
        // and tile tags would also share the same numbers.
        if (gazeControlShown(m_pnlKeyboard)) {
            keyboard();
        } else {
            controlPanel();
            searchPanel();
        }
        return targets;
    }
    controlPanel();
    searchPanel();
    keyboard();
    // The library always has a way out, also over the keyboard.
    list(110, "imgClose", [this] { imgCloseClick(); }, true);
    // Listed here outside controlPanel, so it depends on the button itself being shown and not on
    // the panel check there.
    list(111, "imgNoFullscreen", [this] { imgNoFullscreenClick(); }, shown("imgNoFullscreen"));
    return targets;
}

} // namespace quorelle::media
