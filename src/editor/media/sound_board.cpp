/*
 * Lists the mp3, wav and wma files of one folder as painted tiles in a modal dialog and hands the
 * chosen path back to the caller. ChooseSoundInBrowser runs Execute on the shared dialog;
 * btnBrowse settles the folder and ListFolder makes the tiles, letting events through between
 * them. The number in a tile's object name indexes m_files, and m_current holds the one last
 * entered or pressed. A press loads and plays the file; a double click or the insert button stores
 * the player's path in ChosenSoundFile and closes. While m_browsing is set, no second listing
 * starts.
 */
#include "editor/media/sound_board.h"

#include "controls/objects/image2.h"
#include "core/base/dialog_service.h"
#include "core/base/numbers.h"
#include "core/files/folders.h"
#include "core/files/write_report.h"
#include "core/help/context_help.h"
#include "core/pictures/thumbnail_folder_cache.h"
#include "core/play/event_sounds.h"
#include "core/project/settings_store.h"
#include "core/text/translate.h"
#include "editor/common/editor_window_routines.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/media/browser_tiles.h"
#include "media/sound/event_sound_player.h"
#include "platform/timer.h"
#include "platform/wait.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace quorelle::editor {

namespace {

// Tile sizes are in pixels and are used three times: for painting the picture, for placing tiles
// during a listing and for arranging them afterwards.
constexpr int kSoundTileWidth = 250;
constexpr int kSoundTileHeight = 22;
constexpr int kSoundTileMargin = 5;
const QString kSoundQtb = QStringLiteral("QTB");
const QString kSoundTempSize = QStringLiteral("QTB\\temp");
// Set by fmSoundboard() and cleared by the destructor, so a deleted dialog is made anew at the
// next request.
TfmSoundboard *soundboardInstance = nullptr;

QString soundText(const char16_t *danish)
{
    return core::TranslateText(QString::fromUtf16(danish));
}

/// The kind icon of a sound tile: a note in the kind's own colour.
QImage soundKindIcon(const QString &extension)
{
    QImage icon(14, 18, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    // The comparison is case-sensitive and expects the dot, which is why paintTile passes the
    // suffix in lower case with a dot in front. Whatever is neither mp3 nor wav gets the third
    // colour.
    const QColor colour = extension == QLatin1String(".mp3")   ? QColor(0x2a, 0x6f, 0xdb)
                          : extension == QLatin1String(".wav") ? QColor(0x1d, 0x9a, 0x4c)
                                                               : QColor(0xc0, 0x5a, 0x12);
    p.setBrush(colour);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(1, 11, 7, 6));
    p.setPen(QPen(colour, 1.6));
    p.drawLine(QPointF(7.5, 14), QPointF(7.5, 2));
    p.drawLine(QPointF(7.5, 2), QPointF(12.5, 5));
    return icon;
}

} // namespace

TfmSoundboard::TfmSoundboard(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fmSoundboard"));
    setWindowTitle(QStringLiteral("Lydbrowser"));
    resize(540, 420);
    MediaPlayer1 = new media::MpvSoundPlayer(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    MainMenu1 = new QMenuBar(this);
    // Keeps the menu inside the dialog on platforms that would otherwise move it to a global menu
    // bar.
    MainMenu1->setNativeMenuBar(false);
    layout->setMenuBar(MainMenu1);
    benMappe1 = MainMenu1->addAction(QStringLiteral("Åben Mappe"));
    benMappe1->setObjectName(QStringLiteral("benMappe1"));
    connect(benMappe1, &QAction::triggered, this, [this] { benMappe1Click(); });
    Lydsamling1 = MainMenu1->addAction(QStringLiteral("Lydsamling"));
    Lydsamling1->setObjectName(QStringLiteral("Lydsamling1"));
    connect(Lydsamling1, &QAction::triggered, this, [this] { Lydsamling1Click(); });
    RecentMenu = new QMenu(this);
    // This entry stays in the menu beside the recent folders. benMappe1Click counts on it: a
    // single action means that there are no recent folders to offer.
    FindFolder1 = RecentMenu->addAction(QStringLiteral("Find mappe i Stifinder"));
    FindFolder1->setObjectName(QStringLiteral("FindFolder1"));
    connect(FindFolder1, &QAction::triggered, this, [this] { btnBrowse(BrowseSender::Dialog); });

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(4, 2, 4, 2);
    auto button = [this, bar](const char *name, const QString &text, void (TfmSoundboard::*handler)()) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        // Push buttons in a QDialog are auto-default, so without this the Enter key could press
        // one of them.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
        bar->addWidget(b);
        return b;
    };
    btnPlay = button("btnPlay", QStringLiteral("▶"), &TfmSoundboard::btnPlayClick);
    btnStop = button("btnStop", QStringLiteral("■"), &TfmSoundboard::btnStopClick);
    btnInsert = button("btnInsert", QStringLiteral("Indsæt"), &TfmSoundboard::btnInsertClick);
    btnAbort = button("btnAbort", QStringLiteral("Annuller"), &TfmSoundboard::btnAbortClick);
    // These need a sound to work on; the first press on a tile enables them in Image1MouseDown.
    for (QPushButton *b : {btnPlay, btnStop, btnInsert})
        b->setEnabled(false);
    Label1 = new QLabel(QStringLiteral("Vælg lyd"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    bar->addWidget(Label1, 1);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setVisible(false);
    bar->addWidget(ProgressBar1);
    Image2 = button("Image2", QStringLiteral("?"), &TfmSoundboard::Image2Click);
    layout->addLayout(bar);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made without a parent because setWidget below hands it to the scroll area, which then owns
    // it.
    TilePanel = new QWidget;
    TilePanel->setObjectName(QStringLiteral("TilePanel"));
    ScrollBox1->setWidget(TilePanel);
    ScrollBox1->viewport()->installEventFilter(this);
    layout->addWidget(ScrollBox1, 1);

    PopupMenu1 = new QMenu(this);
    Kopiertillydsamling1 = PopupMenu1->addAction(QStringLiteral("Kopier til lydsamling"));
    Kopiertillydsamling1->setObjectName(QStringLiteral("Kopiertillydsamling1"));
    connect(Kopiertillydsamling1, &QAction::triggered, this, [this] { Kopiertillydsamling1Click(); });
}

TfmSoundboard::~TfmSoundboard()
{
    m_stopRequested = true;
    if (soundboardInstance == this)
        soundboardInstance = nullptr;
}

// One static string serves every caller, so the choice outlives the closing of the dialog. Empty
// means that nothing was chosen.
QString &TfmSoundboard::ChosenSoundFile()
{
    static QString chosen;
    return chosen;
}

// The path is emptied before the dialog runs, and only Image3DblClick fills it. Cancelling or
// closing the window therefore leaves it empty and gives false.
bool TfmSoundboard::Execute()
{
    ChosenSoundFile().clear();
    CenterFormOver(this, nullptr);
    ShowModal(this);
    return !ChosenSoundFile().isEmpty();
}

QString TfmSoundboard::recentFile() const
{
    return core::GetAppDataFolder() + QStringLiteral("sbr.txt");
}

void TfmSoundboard::buildRecentMenu()
{
    FillRecentFolderMenu(RecentMenu, FindFolder1, m_recent, [this](const QString &folder) { Popup1Click(folder); });
}

// The search stops at direct children, so child widgets inside a tile would not be counted as
// tiles.
QList<controls::TImage2 *> TfmSoundboard::tiles() const
{
    return TilePanel->findChildren<controls::TImage2 *>(QString(), Qt::FindDirectChildrenOnly);
}

// Skips the five letters of "Image" and reads the rest: "Image12" gives 12, a null tile gives -1.
// A name without a number there gives 0, so pass only objects named by ListFolder.
int TfmSoundboard::tileIndex(const QObject *tile) const
{
    return tile ? tile->objectName().mid(5).toInt() : -1;
}

// Captions are set at every show, so a language changed in the meantime is picked up, and an
// earlier choice is dropped. The recent folders are read and the folder menu is offered only the
// first time.
void TfmSoundboard::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    TranslateSoundboardForm();
    Label1->clear();
    ChosenSoundFile().clear();
    if (!m_firstTime)
        return;
    m_firstTime = false;
    m_recent = core::pictures::LoadRecentFolders(recentFile());
    buildRecentMenu();
    // "Åben Mappe" comes up by itself once the window is on the screen.
    auto *timer = new platform::Timer(this);
    timer->setSingleShot(true);
    timer->setInterval(200);
    // The dialog can be closed again within the 200 ms, hence the visibility test. The timer is
    // released with deleteLater because its own signal is still being delivered.
    connect(timer, &platform::Timer::timeout, this, [this, timer] {
        timer->deleteLater();
        if (isVisible())
            benMappe1Click();
    });
    timer->start();
}

void TfmSoundboard::hideEvent(QHideEvent *event)
{
    // Hiding the window in the middle of a listing makes the loop in ListFolder end at its next
    // tile; with no listing running, no request is left behind.
    m_stopRequested = m_browsing;
    QDialog::hideEvent(event);
}

void TfmSoundboard::closeEvent(QCloseEvent *event)
{
    MediaPlayer1->close();
    QDialog::closeEvent(event);
}

void TfmSoundboard::benMappe1Click()
{
    if (RecentMenu->actions().size() > 1)
        RecentMenu->popup(mapToGlobal(QPoint(0, 20)));
    else
        btnBrowse(BrowseSender::Dialog);
}

// The folder travels through the settings: btnBrowse reads this same key for RecentMenu, so the
// write has to come first.
void TfmSoundboard::Popup1Click(const QString &folder)
{
    core::SettingsIni().writeString(kSoundQtb, QStringLiteral("ReBrowseSDir"), folder);
    btnBrowse(BrowseSender::RecentMenu);
}

void TfmSoundboard::Lydsamling1Click()
{
    btnBrowse(BrowseSender::Lydsamling);
}

// The recent menu and the sound collection already know their folder and leave early. Any other
// sender gets the file dialog, and only that path updates the last opened folder and the recent
// list.
void TfmSoundboard::btnBrowse(BrowseSender sender)
{
    ScrollBox1->setToolTip(soundText(u"Klik for at afspille. Dobbeltklik for at indsætte"));
    if (sender == BrowseSender::RecentMenu) {
        ListFolder(core::SettingsIni().readString(kSoundQtb, QStringLiteral("ReBrowseSDir"), QString()));
        return;
    }
    if (sender == BrowseSender::Lydsamling) {
        ListFolder(core::GetDataFolder() + QStringLiteral("Sound"));
        return;
    }
    setWindowTitle(soundText(u"Lydbrowser.   Klik på en fil i den mappe du vil åbne"));
    MainWindowServices *w = mainWindow();
    const QString last = w ? w->LastOpenFolder() : QString();
    const std::optional<QString> file = core::dialogs().chooseOpenFile(
        soundText(u"Find wav eller Mp3 lyd"), last,
        soundText(u"Lydfiler (wav, mp3,wma)") + QStringLiteral(" (*.wav *.mp3 *.wma);;Wave (*.wav);;Mp3 (*.mp3);;wma (*.wma)"));
    // Cancelling puts the plain title back in place of the instruction set above; the tiles
    // already listed remain.
    if (!file) {
        setWindowTitle(soundText(u"Lydbrowser"));
        return;
    }
    // The picked file only points out its folder: choosing "C:/Lyde/a.mp3" lists all of "C:/Lyde",
    // and a.mp3 itself is not selected.
    const QString folder = core::pictures::RecentFolderLine(QFileInfo(*file).absolutePath());
    if (w)
        w->setLastOpenFolder(folder);
    core::SettingsIni().writeString(kSoundQtb, QStringLiteral("lastOpenDir"), folder);
    if (core::pictures::AddRecentFolder(m_recent, folder)) {
        core::ReportWrite(core::pictures::SaveRecentFolders(recentFile(), m_recent), recentFile());
        buildRecentMenu();
    }
    ListFolder(folder);
}

// A file whose length can't be read gives an empty text, and paintTile then leaves out the length
// box. Zero seconds shows as "sek.< 1" and 12 seconds as "sek.   12", with the unit translated.
QString TfmSoundboard::LengthText(const QString &file)
{
    const core::SoundFileLength length = core::GetSoundFileLength(file);
    if (!length.error.isEmpty())
        return {};
    const QString seconds = soundText(u"sek.");
    return length.seconds == 0 ? seconds + QStringLiteral("< 1") : seconds + QStringLiteral("   ") + QString::number(length.seconds);
}

QImage TfmSoundboard::paintTile(const QString &file) const
{
    QImage tile(kSoundTileWidth, kSoundTileHeight, QImage::Format_RGB32);
    tile.fill(Qt::white);
    QPainter p(&tile);
    const QString extension = QLatin1Char('.') + QFileInfo(file).suffix().toLower();
    p.drawImage(QPoint(4, 2), soundKindIcon(extension));
    p.setPen(Qt::black);
    const QFontMetrics metrics(p.font());
    // Drawing at a point takes the baseline while drawing in a rectangle takes the top, so the
    // ascent is added to the common top of 22 - 18 = 4 to put both texts on one line.
    const int baseline = kSoundTileHeight - 18 + metrics.ascent();
    // The name gets 250 - 20 - 57 = 173 pixels and ends at 193. A longer one is clipped there,
    // before the length box that starts at 195.
    p.drawText(QRect(20, kSoundTileHeight - 18, kSoundTileWidth - 20 - 57, metrics.height()), Qt::AlignLeft,
               QFileInfo(file).fileName());
    const QString length = LengthText(file);
    if (!length.isEmpty()) {
        const QRect box(kSoundTileWidth - 55, kSoundTileHeight - 18, 55, metrics.height());
        p.fillRect(box, palette().color(QPalette::Button));
        p.drawText(QPoint(box.left(), baseline), length);
    }
    return tile;
}

void TfmSoundboard::ListFolder(const QString &folder)
{
    // Events flow during a listing and the collection command stays enabled, so a second call can
    // arrive while the first is running. Returning here keeps m_folder and m_files unchanged under
    // the loop below.
    if (m_browsing)
        return;
    // An empty or vanished folder, such as a recent one since removed, leaves the present tiles
    // and title as they are.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    m_folder = core::pictures::RecentFolderLine(QFileInfo(folder).absoluteFilePath());
    // Hidden files ("._name.mp3" that other systems leave on sticks) are no sounds.
    m_files = QDir(m_folder).entryList({QStringLiteral("*.mp3"), QStringLiteral("*.wav"), QStringLiteral("*.wma")},
                                       QDir::Files, QDir::Name | QDir::IgnoreCase);
    // The size is kept while a listing runs, as the image browser keeps its own.
    core::SettingsIni().writeInteger(kSoundTempSize, QStringLiteral("TempfmSoundBoardWidth"), width());
    core::SettingsIni().writeInteger(kSoundTempSize, QStringLiteral("TempfmSoundBoardHeight"), height());
    // Taken before m_browsing is set, because resizeEvent forces the window back to this size as
    // long as the flag is on.
    m_lockedSize = size();
    m_browsing = true;
    m_stopRequested = false;
    ProgressBar1->setValue(0);
    ProgressBar1->setVisible(true);
    ScrollBox1->verticalScrollBar()->setValue(0);
    platform::WaitWithMessages(500);
    setWindowTitle(soundText(u"Lydbrowser genererer ikoner."));
    benMappe1->setEnabled(false);
    // Old tiles are deleted at once, not later, so that tiles() finds only new ones and the names
    // starting at "Image0" are not used twice.
    for (controls::TImage2 *tile : tiles()) {
        tile->hide();
        delete tile;
    }
    m_current = -1;

    // Starts one tile width to the left of the margin, since the loop adds a width before placing:
    // -245 + 250 puts the first tile at 5.
    int left = kSoundTileMargin - kSoundTileWidth;
    int top = kSoundTileMargin;
    // Processing events can destroy the dialog; the guarded pointer turns null then, and the loop
    // leaves without touching a member.
    QPointer<TfmSoundboard> self(this);
    const int count = m_files.size();
    for (int i = 0; i < count; ++i) {
        // Counts the current tile as done: with 8 files the first gives 12.5, rounded to 12, and
        // the last gives 100. An empty folder never enters the loop, so count is not zero here.
        ProgressBar1->setValue(core::roundHalfEven((i * 100.0 + 100) / count));
        // A stop keeps the tiles made so far; the title, the menu and the arrangement after the
        // loop are still restored.
        if (m_stopRequested) {
            m_stopRequested = false;
            break;
        }
        auto *tile = new controls::TImage2(TilePanel);
        tile->setVisible(false);
        // The number ties the tile to its entry in m_files; tileIndex reads it back.
        tile->setObjectName(QStringLiteral("Image") + QString::number(i));
        left += kSoundTileWidth;
        // With a viewport of 520 pixels, tiles start at 5 and 255. A third at 505 would end at
        // 755, so it wraps to 5 and moves down by 22.
        if (ScrollBox1->viewport()->width() < left + kSoundTileWidth) {
            left = kSoundTileMargin;
            top += kSoundTileHeight;
        }
        // The panel grows with each row, so the scroll range covers the tiles while the listing is
        // still running.
        TilePanel->resize(ScrollBox1->viewport()->width(), top + kSoundTileHeight);
        tile->setGeometry(left, top, kSoundTileWidth, kSoundTileHeight);
        QApplication::processEvents();
        if (!self)
            return;
        tile->setPicture(paintTile(QDir(m_folder).filePath(m_files.at(i))));
        tile->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(tile, &controls::TImage2::mouseDown, this, [this, tile](Qt::MouseButton button) {
            if (button == Qt::LeftButton)
                Image1MouseDown(tile);
        });
        connect(tile, &controls::TImage2::mouseEnter, this, [this, tile] { Image1MouseEnter(tile); });
        connect(tile, &controls::TImage2::dblClick, this, [this, tile] {
            // The double click chooses the tile it lands on, even when its first press was
            // not seen (the player then holds no file yet).
            m_current = tileIndex(tile);
            if (MediaPlayer1->fileName().isEmpty())
                MediaPlayer1->load(QDir(m_folder).filePath(m_files.value(m_current)));
            Image3DblClick();
        });
        // The menu command receives no tile, so the one under the pointer is made current before
        // the menu opens.
        connect(tile, &QWidget::customContextMenuRequested, this, [this, tile](const QPoint &at) {
            m_current = tileIndex(tile);
            PopupMenu1->popup(tile->mapToGlobal(at));
        });
        tile->show();
    }
    setWindowTitle(soundText(u"Aktuel mappe: ") + m_folder);
    m_browsing = false;
    ProgressBar1->setVisible(false);
    benMappe1->setEnabled(true);
    // Places the tiles again, because the viewport may have become narrower when the vertical
    // scroll bar appeared during the loop.
    ArrangeTiles();
}

void TfmSoundboard::ArrangeTiles()
{
    const QList<controls::TImage2 *> all = tiles();
    ArrangeBrowserTiles(TilePanel, QList<QWidget *>(all.begin(), all.end()), ScrollBox1->viewport()->width(),
                        QSize(kSoundTileWidth, kSoundTileHeight), kSoundTileMargin);
}

// The mark is painted into the tile's own picture, as tiles keep no selected state. Every tile is
// therefore redrawn with the white and black frames, and the clicked one gets the blue frame on
// top.
void TfmSoundboard::markTile(controls::TImage2 *clicked)
{
    for (controls::TImage2 *tile : tiles()) {
        QImage picture = tile->picture();
        QPainter p(&picture);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::white, 1));
        p.drawRect(1, 1, picture.width() - 3, picture.height() - 3);
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(0, 0, picture.width() - 1, picture.height() - 1);
        if (tile == clicked) {
            p.setPen(QPen(Qt::blue, 2));
            p.drawRect(QRectF(2, 2, picture.width() - 3, picture.height() - 3));
        }
        // The painter must let go of the image before it is handed to the tile.
        p.end();
        tile->setPicture(picture);
    }
}

void TfmSoundboard::Image1MouseDown(controls::TImage2 *tile)
{
    // In help mode the press only ends that mode by taking back the cursor; nothing is selected or
    // played.
    if (QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WhatsThisCursor) {
        QApplication::restoreOverrideCursor();
        return;
    }
    markTile(tile);
    m_current = tileIndex(tile);
    for (QPushButton *b : {btnPlay, btnInsert, btnStop})
        b->setEnabled(true);
    const QString file = QDir(m_folder).filePath(m_files.value(m_current));
    Label1->setText(m_files.value(m_current));
    MediaPlayer1->close();
    MediaPlayer1->load(file);
    MediaPlayer1->play();
}

// Takes the path from the player and not from m_current, which changes when the mouse merely
// passes over another tile. It is read before close(), because closeEvent closes the player.
void TfmSoundboard::Image3DblClick()
{
    ChosenSoundFile() = MediaPlayer1->fileName();
    close();
}

void TfmSoundboard::btnInsertClick()
{
    Image3DblClick();
}

void TfmSoundboard::btnPlayClick()
{
    const QString file = MediaPlayer1->fileName();
    if (file.isEmpty())
        return;
    // The stop button closes the player, so the file is loaded again before each play.
    MediaPlayer1->load(file);
    MediaPlayer1->play();
}

void TfmSoundboard::btnStopClick()
{
    MediaPlayer1->close();
}

void TfmSoundboard::btnAbortClick()
{
    close();
}

void TfmSoundboard::Kopiertillydsamling1Click()
{
    // With no current tile the source stays empty and nothing is copied; the same goes for a file
    // removed since the listing.
    const QString source = m_current >= 0 ? QDir(m_folder).filePath(m_files.value(m_current)) : QString();
    if (source.isEmpty() || !QFileInfo(source).isFile())
        return;
    const QString collection = core::GetDataFolder() + QStringLiteral("Sound/");
    // Creates the collection folder on first use and does no harm when it already exists.
    QDir().mkpath(collection);
    const QString target = collection + QFileInfo(source).fileName();
    // The collection's own file of that name is kept.
    if (!QFileInfo::exists(target))
        core::ReportWrite(QFile::copy(source, target), target);
}

void TfmSoundboard::Image1MouseEnter(controls::TImage2 *tile)
{
    tile->setToolTip(QString());
    // Entering a tile moves the current index and the title, but does not load the sound or move
    // the blue frame.
    m_current = tileIndex(tile);
    setWindowTitle(soundText(u"Lydbrowser") + QStringLiteral(":   ") + m_files.value(m_current));
}

void TfmSoundboard::Image2Click()
{
    core::ShowContextHelp(QStringLiteral("12"));
}

// A positive value moves down the list. The scroll bar limits the value to its own range, so
// callers need no bounds test.
void TfmSoundboard::scrollBy(int dy)
{
    QScrollBar *bar = ScrollBox1->verticalScrollBar();
    bar->setValue(bar->value() + dy);
}

void TfmSoundboard::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (m_browsing) {
        // Resizing here triggers this handler once more; the sizes then match, which ends the
        // recursion.
        if (size() != m_lockedSize)
            resize(m_lockedSize);
        return;
    }
    ArrangeTiles();
}

void TfmSoundboard::keyPressEvent(QKeyEvent *event)
{
    // A page step of 200 pixels moves about nine rows of 22.
    if (event->key() == Qt::Key_PageDown)
        scrollBy(200);
    else if (event->key() == Qt::Key_PageUp)
        scrollBy(-200);
    else
        QDialog::keyPressEvent(event);
}

void TfmSoundboard::wheelEvent(QWheelEvent *event)
{
    // An ordinary wheel notch of 120 moves 30 pixels, up when the delta is positive. Deltas
    // smaller than 4 come out as zero.
    scrollBy(-event->angleDelta().y() / 4);
    event->accept();
}

bool TfmSoundboard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ScrollBox1->viewport() && event->type() == QEvent::Wheel) {
        scrollBy(-static_cast<QWheelEvent *>(event)->angleDelta().y() / 4);
        ArrangeTiles();
        // Reports the event as handled, otherwise the scroll area would add its own scrolling to
        // this step.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfmSoundboard::TranslateSoundboardForm()
{
    using P = CaptionProperty;
    // Danish comes first, then English. An empty name stands for the window itself; the others
    // must match the object names set in the constructor, so rename them together.
    static const CaptionTexts texts{
        {
            {QString(), P::WindowCaption, QStringLiteral("Lydbrowser")},
            {QStringLiteral("benMappe1"), P::Caption, QStringLiteral("Åben mappe")},
            {QStringLiteral("Lydsamling1"), P::Caption, QStringLiteral("Lydsamling")},
            {QStringLiteral("btnInsert"), P::Caption, QStringLiteral("Indsæt lyden")},
            {QStringLiteral("Kopiertillydsamling1"), P::Caption, QStringLiteral("Kopier til lydsamling")},
        },
        {
            {QString(), P::WindowCaption, QStringLiteral("Sound browser")},
            {QStringLiteral("benMappe1"), P::Caption, QStringLiteral("Browse directory")},
            {QStringLiteral("Lydsamling1"), P::Caption, QStringLiteral("Sound collection")},
            {QStringLiteral("btnInsert"), P::Caption, QStringLiteral("Add the sound")},
            {QStringLiteral("Kopiertillydsamling1"), P::Caption, QStringLiteral("Copy to sound collection")},
        },
    };
    ApplyCaptionTexts(this, texts);
}

TfmSoundboard *fmSoundboard()
{
    if (!soundboardInstance) {
        soundboardInstance = new TfmSoundboard;
        TfmSoundboard *form = soundboardInstance;
        // Runs only when the dialog is made, so each instance registers its caption routine once.
        // The tool window registration below is renewed at every call.
        registerCaptionRoutine(QStringLiteral("TfmSoundboard"), form, [form] { form->TranslateSoundboardForm(); });
    }
    keepToolWindowRegistered(QStringLiteral("TfmSoundboard"), soundboardInstance);
    return soundboardInstance;
}

// Gives null when no dialog exists and does not make one, unlike fmSoundboard().
TfmSoundboard *existingFmSoundboard()
{
    return soundboardInstance;
}

std::optional<QString> ChooseSoundInBrowser()
{
    // Blocks until the dialog closes. The path is returned as a copy, so the clearing at the next
    // show does not affect it.
    if (!fmSoundboard()->Execute())
        return std::nullopt;
    return TfmSoundboard::ChosenSoundFile();
}

} // namespace quorelle::editor
