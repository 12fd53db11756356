/*
 * Shows a folder's items as pages of thumbnail tiles in a screen-sized window and opens the folder
 * viewer at the tile that is chosen. toThumbViewer lists the folder and setupThumbs cuts the list
 * into pages and shows the window; showPage then rebuilds the tiles and the scan list, here and on
 * each page turn. Mouse clicks, scanner presses and gaze targets end in the same click handlers. A
 * tile knows its item only by its index in TVStringlist, so tiles and list are dropped together.
 * Closing goes through closeOverview, which settles who scans next before the contents go.
 */
#include "media/windows/thumb_viewer.h"
#include "media/windows/media_window_parts.h"

#include "controls/objects/zel_button.h"
#include "core/base/dialog_service.h"
#include "core/files/project_data_file.h"
#include "core/pictures/resampling.h"
#include "core/pictures/shell_thumbnail.h"
#include "core/play/folder_viewer_rules.h"
#include "core/project/settings_store.h"
#include "core/text/translate.h"
#include "media/play/eye_tracker_targets.h"
#include "media/windows/folder_viewer.h"
#include "media/windows/folder_viewer_pictures.h"
#include "media/windows/media_window_scanner.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <vector>

namespace quorelle::media {

namespace {

const QString kTvQtb = QStringLiteral("QTB");
constexpr core::WinColor kThumbTileColor = 1513239; // red, green and blue 23 each

// The QPointer turns null by itself when the window is destroyed, so callers have to test for
// null. It is returned by reference because the helpers at the end of the file work on this one
// variable.
QPointer<TfmThumbViewer> &thumbViewerInstance()
{
    static QPointer<TfmThumbViewer> instance;
    return instance;
}

} // namespace

// The scanner made further down keeps a pointer to m_media, so the host is moved into the member
// first and has to stay there as long as the scanner lives.
TfmThumbViewer::TfmThumbViewer(FolderViewerHost host, MediaWindowHost media, QWidget *parent)
    : QWidget(parent, kMediaWindowFlags)
    , m_host(std::move(host))
    , m_media(std::move(media))
{
    SetUpMediaWindowLook(this, QStringLiteral("fmThumbViewer"), QStringLiteral("Thumbviewer"));

    m_pnlMain = new QWidget(this);
    m_pnlMain->setObjectName(QStringLiteral("pnlMain"));
    m_pnlMain->setAutoFillBackground(true);
    QPalette bar = m_pnlMain->palette();
    bar.setColor(QPalette::Window, QColor(31, 31, 31));
    m_pnlMain->setPalette(bar);
    m_btnPrev = folderViewerButton(m_pnlMain, "btnPrev", FolderViewerPicture::Prev);
    m_btnClose = folderViewerButton(m_pnlMain, "btnClose", FolderViewerPicture::Close);
    m_btnNext = folderViewerButton(m_pnlMain, "btnNext", FolderViewerPicture::Next);
    m_imgPosTools = folderViewerButton(m_pnlMain, "imgPosTools", FolderViewerPicture::PosTools);

    m_lbPage = new QLabel(this);
    m_lbPage->setObjectName(QStringLiteral("lbPage"));
    m_lbPage->setStyleSheet(QStringLiteral("QLabel { color: white; font-size: 14pt; }"));

    m_btnTool = folderViewerButton(this, "btnTool", FolderViewerPicture::Tool);
    m_imgMp4 = folderViewerButton(this, "imgMp4", FolderViewerPicture::Mp4);
    m_imgOpenfolder = folderViewerButton(this, "imgOpenfolder", FolderViewerPicture::OpenFolder);
    // The three buttons are 40 wide with gaps of 6, so they start at x = 10, 56 and 102.
    int x = 10;
    for (QPushButton *button : {m_btnTool, m_imgMp4, m_imgOpenfolder}) {
        button->setGeometry(x, 10, 40, 40);
        button->setIconSize(QSize(40, 40));
        x += 46;
    }
    m_imgMp4->hide();
    m_imgOpenfolder->hide();

    connect(m_btnPrev, &QPushButton::clicked, this, [this] { btnPrevClick(); });
    connect(m_btnNext, &QPushButton::clicked, this, [this] { btnNextClick(); });
    connect(m_btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
    connect(m_imgPosTools, &QPushButton::clicked, this, [this] { imgPosToolsClick(); });
    connect(m_btnTool, &QPushButton::clicked, this, [this] { btnToolClick(); });
    connect(m_imgMp4, &QPushButton::clicked, this, [this] { imgMp4Click(); });
    connect(m_imgOpenfolder, &QPushButton::clicked, this, [this] { imgOpenfolderClick(); });

    // A bar button is framed at its own bounds, a tile 10 pixels out on the window.
    m_scanner = new MediaWindowScanner(this, &m_media);
    // The close button is on each page, while Previous and Next can be hidden, so it is the
    // element by which rounds are counted.
    m_scanner->setRoundElements({m_btnClose});
    m_scanner->setDefaultFrameRule(10, MediaWindowScanner::FramePlace::Window);
    for (QWidget *button : {static_cast<QWidget *>(m_btnPrev), static_cast<QWidget *>(m_btnClose),
                            static_cast<QWidget *>(m_btnNext)})
        m_scanner->setFrameRule(button, 0, MediaWindowScanner::FramePlace::OwnPanel);
    m_scanner->onPress = [this](QWidget *element) { pressScanned(element); };

    // The tiles' size and the rows that fit, taken once when the window is made.
    setGeometry(screenRect());
    // Rows goes in as the wanted number and is replaced by the number that fits. setupThumbs
    // multiplies it by Cols for the page size, so this has to come before the first listing.
    const core::ThumbTileLayout layout = core::ThumbTileLayoutFor(screenRect().size(), Cols, Rows, margen, BigButtonSize());
    Rows = layout.rows;
    m_tile = QSize(layout.width, layout.height);
    setElementsPosition();
    // Called last, when the controls, the scanner and the tile size are all in place. The callback
    // is optional.
    if (m_media.windowMade)
        m_media.windowMade(QStringLiteral("TfmThumbViewer"), this);
}

TfmThumbViewer::~TfmThumbViewer() = default;

// This is the full screen, taskbar area included, which is why setElementsPosition subtracts the
// taskbar height itself. Without a screen, 1024 by 768 is assumed.
QRect TfmThumbViewer::screenRect() const
{
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

// cleanPath joins the two parts without doubled separators and drops a trailing slash, so code
// that appends a file name adds its own.
QString TfmThumbViewer::folder() const
{
    return QDir::cleanPath(tvRootDir + thumbViewerDir);
}

// Returns a separate list without the tiles that have been destroyed, so a caller may hide or
// delete tiles while walking it.
QList<controls::TZelbutton *> TfmThumbViewer::tiles() const
{
    QList<controls::TZelbutton *> out;
    for (const QPointer<controls::TZelbutton> &tile : m_tiles) {
        if (tile)
            out << tile.data();
    }
    return out;
}

// Finds the tile by its object name, "T7" for item 7. freeTiles clears that name, so a tile
// waiting for deletion is no longer found.
controls::TZelbutton *TfmThumbViewer::tileOf(int index) const
{
    return findChild<controls::TZelbutton *>(QStringLiteral("T") + QString::number(index), Qt::FindDirectChildrenOnly);
}

// ---- opening ----

void TfmThumbViewer::toThumbViewer(int StartImageIndex)
{
    // Without a folder viewer the directories set earlier stay in force.
    if (TfmFolderViewer *viewer = fmFolderViewer()) {
        thumbViewerDir = viewer->folderViewerDir;
        tvRootDir = viewer->fvBaseDir;
    }
    // Any DisplayOrder other than 1 counts as 0. A clicked tile passes its bare position in this
    // list to the folder viewer, so the order matters outside this window too.
    TVStringlist = core::ListFolderViewerItems(
        folder(), core::SettingsIni().readInteger(kTvQtb, QStringLiteral("DisplayOrder"), 0) == 1 ? 1 : 0,
        core::ShownFolderScope(folder(), m_host.projectDataFolder ? m_host.projectDataFolder() : QString()));
    setupThumbs(StartImageIndex);
}

void TfmThumbViewer::setupThumbs(int startImageIndex)
{
    // At least 1, so the division below cannot be by zero.
    const int perPage = std::max(1, Cols * Rows);
    thumbPageList = core::ThumbPageList(int(TVStringlist.size()), perPage);
    // Turns an item index into a page index: with 12 tiles per page, item 25 gives 25 / 12 = 2,
    // the third page. A negative start counts as item 0 and one beyond the end is held to the last
    // page.
    thumbPageIndex = std::clamp(std::max(0, startImageIndex) / perPage, 0, int(thumbPageList.size()) - 1);
    // With the flag still set, closeEvent would skip closeOverview and the scanning would not be
    // handed back.
    m_closing = false;
    setGeometry(screenRect());
    show();
    raise();
    activateWindow();
    FormShow();
    showPage(thumbPageIndex);
    // Children made later are stacked above earlier ones, so the label is lifted over the new
    // tiles.
    m_lbPage->raise();
}

void TfmThumbViewer::FormShow()
{
    // Also brings the tool strip back to its first state, since btnToolClick swaps the tool button
    // for the other two.
    setElementsPosition();
    m_btnTool->show();
    m_imgMp4->hide();
    m_imgOpenfolder->hide();
}

void TfmThumbViewer::setElementsPosition()
{
    // With b = 100 the buttons start at x = 0, 100 and 200, the half-size position button stands
    // at x = 300, y = 25, and the bar is 350 by 100.
    const int b = BigButtonSize();
    const QRect screen = screenRect();
    m_btnPrev->setGeometry(0, 0, b, b);
    m_btnClose->setGeometry(b, 0, b, b);
    m_btnNext->setGeometry(2 * b, 0, b, b);
    for (QPushButton *button : {m_btnPrev, m_btnClose, m_btnNext})
        button->setIconSize(QSize(b, b));
    const int pos = b / 2;
    m_imgPosTools->setGeometry(3 * b, (b - pos) / 2, pos, pos);
    m_imgPosTools->setIconSize(QSize(pos, pos));
    m_pnlMain->resize(3 * b + pos, b);
    const bool atTop = core::SettingsIni().readBool(kTvQtb, QStringLiteral("CAT"), true);
    // At the bottom the bar ends 10 pixels above the taskbar: a 1080 high screen with b = 100 and
    // a 40 high taskbar gives 1080 - 100 - 40 - 10 = 930.
    const int top = atTop ? 10 : screen.height() - b - GetTaskbarHeight() - 10;
    m_pnlMain->move((screen.width() - m_pnlMain->width()) / 2, top);
    m_lbPage->adjustSize();
    // On a low screen the big buttons at the top reach past the thumbnails' top: the page
    // number goes below them rather than under them.
    int pageTop = thumbDefaultTop - m_lbPage->height();
    if (atTop)
        pageTop = std::max(pageTop, top + b + 2);
    m_lbPage->move((screen.width() - m_lbPage->width()) / 2, pageTop);
    mediaWindowEyeTracker().SetThumbViewerTobiiControls(this);
}

// ---- a page ----

QImage TfmThumbViewer::thumbPicture(const QString &file, const QSize &tile, int margen)
{
    // Works from its arguments alone, because showPage calls it from its parallel bands. A folder,
    // a file without a thumbnail or an empty target size gives a null image, and the tile then
    // stays without a picture.
    if (!QFileInfo(file).isFile())
        return QImage();
    core::pictures::Bitmap thumbnail;
    if (!core::pictures::ExtractShellThumbnail(thumbnail, file, tile.width(), tile.height()) || thumbnail.image.isNull())
        return QImage();
    const QSize target = core::ThumbPictureSize(thumbnail.image.size(), tile, margen);
    if (target.isEmpty())
        return QImage();
    core::pictures::PngPicture png = core::pictures::PngPicture::fromBitmap(thumbnail.image);
    core::pictures::ResizePng(png, target.width(), target.height());
    return png.toImage();
}

void TfmThumbViewer::ResizeThumbImage(int index, controls::TZelbutton *aButton)
{
    // The index is checked against the current list, which closeOverview empties.
    if (!aButton || index < 0 || index >= TVStringlist.size())
        return;
    // The page's pictures were taken side by side before its tiles were made.
    const QImage picture = m_prepared.contains(index)
        ? m_prepared.take(index)
        : thumbPicture(folder() + QLatin1Char('/') + TVStringlist.at(index), m_tile, margen);
    // A failed picture is stored in m_prepared as a null image, so it is found there and not
    // extracted a second time.
    if (!picture.isNull())
        aButton->setButtonPng(picture);
}

void TfmThumbViewer::showPage(int page)
{
    // 1.
    freeTiles();
    // 2.
    const int pages = int(thumbPageList.size());
    // Pages count from 0: of three pages, page 0 hides Previous and page 2 hides Next, and the
    // label for page 0 reads "Side 1/3".
    m_btnPrev->setVisible(page > 0);
    m_btnNext->setVisible(page < pages - 1);
    m_lbPage->setText(QStringLiteral("Side ") + QString::number(page + 1) + QLatin1Char('/') + QString::number(pages));
    m_lbPage->adjustSize();
    m_lbPage->move((width() - m_lbPage->width()) / 2, thumbDefaultTop - m_lbPage->height());
    // 3.
    const QList<int> indices = page >= 0 && page < pages ? core::ThumbPageIndices(thumbPageList.at(page)) : QList<int>();
    // A page without items, or one out of range, ends here with the bar and page number updated
    // and no tiles made.
    if (indices.isEmpty())
        return;
    // 4.
    const bool scanned = m_scanner->scanningHere();
    // Replaces the previous page's list, tiles included. Hidden Previous or Next buttons may stay
    // in it, because a scan step passes over elements that are not visible.
    m_scanner->setScanList({m_btnPrev, m_btnClose, m_btnNext});
    // 5. The pictures of a page are taken side by side: a video's frame comes from the
    // converter program, which is slow one at a time.
    std::vector<QImage> pictures(size_t(indices.size()));
    const QString dir = folder();
    // Each band writes only its own slots of the presized vector, so no lock is needed. Only
    // images are made here; the tiles are widgets and have to be created on the GUI thread, in the
    // loop below.
    core::pictures::forEachBand(int(indices.size()), qint64(1) << 24, [&](int begin, int end) {
        for (int i = begin; i < end; ++i) {
            const int index = indices.at(i);
            if (index >= 0 && index < TVStringlist.size())
                pictures[size_t(i)] = thumbPicture(dir + QLatin1Char('/') + TVStringlist.at(index), m_tile, margen);
        }
    });
    int c = 1;
    int r = 1;
    for (int i = 0; i < indices.size(); ++i) {
        // Columns and rows count from 1: with Cols = 4 the fifth tile goes to column 1 of row 2.
        if (c > Cols) {
            c = 1;
            ++r;
        }
        const int index = indices.at(i);
        auto *tile = new controls::TZelbutton(this);
        tile->hide();
        tile->setObjectName(QStringLiteral("T") + QString::number(index));
        // aThumbClick reads the item index back from here.
        tile->setProperty("Tag", index);
        tile->setCaption(QString());
        tile->setShowCaption(false);
        tile->setCursor(Qt::PointingHandCursor);
        tile->setColor(kThumbTileColor);
        tile->setColorOver(kThumbTileColor);
        // The column is not reduced by one, so a tile's width plus margen stays free on the left:
        // with tiles 200 wide and margen 10, the columns start at x = 210, 420 and so on.
        tile->setGeometry(c * (m_tile.width() + margen), thumbDefaultTop + margen + (r - 1) * (m_tile.height() + margen),
                          m_tile.width(), m_tile.height());
        connect(tile, &controls::TZelbutton::click, this, [this, tile] { aThumbClick(tile); });
        // Has to come before ResizeThumbImage, which would otherwise extract the thumbnail again,
        // one file at a time.
        m_prepared.insert(index, pictures[size_t(i)]);
        ResizeThumbImage(index, tile);
        m_tiles << tile;
        if (scanned)
            m_scanner->appendToScanList(tile);
        ++c;
    }
    // 6.
    for (controls::TZelbutton *tile : tiles())
        tile->show();
    // The tiles must be visible by now, since scanning skips hidden elements. The first step
    // advances from index 0 to 1, so scanning begins on the close button.
    m_scanner->start(0, 0);
    mediaWindowEyeTracker().SetThumbViewerTobiiControls(this);
}

void TfmThumbViewer::freeTiles()
{
    // A tile may be the one whose click is running: it goes once that click has returned.
    for (controls::TZelbutton *tile : tiles()) {
        tile->hide();
        // The old tile lives until the event loop runs again; without a name it cannot be mistaken
        // for a new tile of the same index.
        tile->setObjectName(QString());
        tile->deleteLater();
    }
    m_tiles.clear();
}

// ---- handlers ----

void TfmThumbViewer::aThumbClick(controls::TZelbutton *tile)
{
    if (!tile)
        return;
    // Read before closeOverview, which gives up the tiles and the list.
    const int index = tile->property("Tag").toInt();
    const bool scanned = m_scanner->scanningHere();
    TfmFolderViewer *viewer = ensureFolderViewer();
    viewer->toFolderViewer(index);
    // When scanning runs, the folder viewer opened above has already taken it over, and handing
    // back would set the main window scanning behind it. Otherwise handBack merely stops the
    // timers and hides the frame.
    closeOverview(!scanned);
    // The viewer stays in front of the program's window that the close uncovers.
    viewer->raise();
    viewer->activateWindow();
}

void TfmThumbViewer::btnPrevClick()
{
    // Gaze targets call this handler directly, not through the button, so the range is checked
    // here as well.
    if (thumbPageIndex <= 0)
        return;
    --thumbPageIndex;
    showPage(thumbPageIndex);
    // Comes after showPage, whose scanner start sets the count anew.
    m_scanner->setScRounds(1);
}

void TfmThumbViewer::btnNextClick()
{
    // On the last page nothing happens, so scanning is not restarted either.
    if (thumbPageIndex >= thumbPageList.size() - 1)
        return;
    ++thumbPageIndex;
    showPage(thumbPageIndex);
    m_scanner->setScRounds(1);
}

void TfmThumbViewer::btnCloseClick()
{
    closeOverview(true);
}

void TfmThumbViewer::closeOverview(bool handScanningBack)
{
    if (handScanningBack) {
        // One press of the main window's switch resumes its scanning.
        m_scanner->handBack();
    } else {
        // The folder viewer has taken the switch keys over.
        m_scanner->ScanClick1()->setShortcut(QKeySequence());
        m_scanner->ManuelScan1()->setShortcut(QKeySequence());
        // Unlike handBack, this leaves the main window's keys and scanning alone.
        m_scanner->stop();
    }
    mediaWindowEyeTracker().SetMainformTobiiControls();
    // Set before close(), so that closeEvent does not run this method again.
    m_closing = true;
    close();
    freeTiles();
    thumbPageList.clear();
    TVStringlist.clear();
}

void TfmThumbViewer::closeEvent(QCloseEvent *event)
{
    // A close that did not start in closeOverview, such as one from the window system, still has
    // to give the scanning back and free the page.
    if (!m_closing)
        closeOverview(true);
    m_closing = false;
    QWidget::closeEvent(event);
}

void TfmThumbViewer::imgPosToolsClick()
{
    core::SettingsStore &settings = core::SettingsIni();
    // A missing setting reads as true, so the first click writes false and moves the bar to the
    // bottom. setElementsPosition reads the value again, so it has to be written first.
    settings.writeBool(kTvQtb, QStringLiteral("CAT"), !settings.readBool(kTvQtb, QStringLiteral("CAT"), true));
    setElementsPosition();
}

void TfmThumbViewer::btnToolClick()
{
    m_btnTool->hide();
    // The Viewer converts nothing: its tool button shows only the open-folder button.
    m_imgMp4->setVisible(bool(m_host.convertVideos));
    m_imgOpenfolder->show();
}

void TfmThumbViewer::imgMp4Click()
{
    // Calling an empty std::function would throw.
    if (!m_host.convertVideos)
        return;
    const QString dir = folder() + QLatin1Char('/');
    m_host.convertVideos(dir);
    closeOverview(true);
}

void TfmThumbViewer::imgOpenfolderClick()
{
    const QString dir = folder();
    core::dialogs().information(core::TranslateText(QStringLiteral("Billedviseren lukkes, når billedmappen åbnes.")));
    // The window is as large as the screen, so it closes before the file manager opens.
    closeOverview(true);
    OpenFolderInFileManager(m_host, dir);
}

void TfmThumbViewer::keyPressEvent(QKeyEvent *event)
{
    // A switch key ends here; passed on to QWidget, it could travel to a parent and act twice.
    if (m_scanner->handleKey(event->key(), event->modifiers()))
        return;
    QWidget::keyPressEvent(event);
}

void TfmThumbViewer::pressScanned(QWidget *element)
{
    // A tile goes straight to its handler, while a bar button is pressed through click(), which
    // emits clicked and does nothing on a disabled button. A null element matches neither cast.
    if (auto *tile = qobject_cast<controls::TZelbutton *>(element)) {
        aThumbClick(tile);
        return;
    }
    if (auto *button = qobject_cast<QPushButton *>(element))
        button->click();
}

// ---- the one window ----

TfmThumbViewer *fmThumbViewer()
{
    return thumbViewerInstance();
}

TfmThumbViewer *ensureThumbViewer()
{
    return EnsureMediaWindow(thumbViewerInstance(), [] { return new TfmThumbViewer(folderViewerHost(), mediaWindowHost()); });
}

void releaseThumbViewer()
{
    ReleaseMediaWindow(thumbViewerInstance());
}

} // namespace quorelle::media

namespace quorelle::media {

// Lists what can be pressed by gaze, in an order and under conditions that depend on the path. The
// presses capture this window, so the targets must not be used after it is destroyed.
GazeTargets TfmThumbViewer::gazeTargets(GazePath path)
{
    GazeTargets targets;
    const auto button = [&targets](qint32 id, QPushButton *control, std::function<void()> press, bool when) {
        addGazeTarget(targets, id, control, std::move(press), when);
    };
    const auto next = [this] { btnNextClick(); };
    const auto prev = [this] { btnPrevClick(); };
    const auto close = [this] { btnCloseClick(); };
    if (path == GazePath::Engine) {
        button(101, m_btnNext, next, gazeControlShown(m_btnNext));
        button(102, m_btnPrev, prev, gazeControlShown(m_btnPrev));
        button(103, m_btnClose, close, gazeControlShown(m_btnClose));
        button(104, m_imgPosTools, [this] { imgPosToolsClick(); }, gazeControlShown(m_imgPosTools));
    } else {
        button(102, m_btnPrev, prev, gazeControlShown(m_btnPrev));
        button(101, m_btnNext, next, gazeControlShown(m_btnNext));
        // On this path the close button is offered whether it is shown or not, and the position
        // button is left out.
        button(103, m_btnClose, close, true);
    }
    for (controls::TZelbutton *tile : gazeTiles(this, QLatin1Char('T'))) {
        // A page turn or a close deletes the tiles while a target may still be held; the guard
        // makes such a late press do nothing.
        QPointer<controls::TZelbutton> guarded = tile;
        addGazeTarget(targets, gazeTagOf(tile), tile, [this, guarded] { if (guarded) aThumbClick(guarded); },
                      path == GazePath::Library || gazeControlShown(tile));
    }
    return targets;
}

} // namespace quorelle::media
