/*
 * Lists a folder's pictures as draggable tiles with commands on them. The menus, the recent
 * folders and the search field all end in BrowseFolder, which fills m_files and makes the tiles; a
 * tile's Tag is its place in m_files. Entering a tile sets FileListLinienr, and the popup commands
 * and the magnifier find their file from it through listedFile. Events keep flowing during a
 * listing, so m_browsing bars a second one, m_stopRequested ends it early and a guarded pointer
 * notices a destroyed window. FinishBrowsing then closes the listing, complete or stopped.
 */
#include "editor/media/images_board.h"
#include "controls/services/button_texts.h"

#include "controls/objects/zel_button.h"
#include "core/base/dialog_service.h"
#include "core/base/numbers.h"
#include "core/files/folders.h"
#include "core/files/shell_files.h"
#include "core/files/write_report.h"
#include "core/help/context_help.h"
#include "core/pictures/picture_files.h"
#include "core/pictures/png_picture.h"
#include "core/pictures/shell_thumbnail.h"
#include "core/pictures/thumbnail_folder_cache.h"
#include "core/pictures/thumbnail_listing.h"
#include "core/project/settings_store.h"
#include "core/text/translate.h"
#include "editor/common/editor_window_routines.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/tool_window_registry.h"
#include "editor/media/auto_open_form.h"
#include "editor/media/browser_tiles.h"
#include "editor/media/hint_panels.h"
#include "editor/objects/factory_neighbour_services.h"
#include "editor/project/multi_paste_form.h"
#include "editor/project/side_design.h"
#include "platform/process.h"
#include "platform/wait.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMovie>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace quorelle::editor {

namespace {

const QString kBoardQtb = QStringLiteral("QTB");
const QString kBoardTempSection = QStringLiteral("QTB/Temp");
const QString kBoardTempSize = QStringLiteral("QTB\\temp");
/// The picture kinds a listing takes (the file list's mask).
const QStringList kBoardMask{QStringLiteral("*.jpg"), QStringLiteral("*.bmp"), QStringLiteral("*.wmf"),
                             QStringLiteral("*.png"), QStringLiteral("*.tif"), QStringLiteral("*.gif"),
                             QStringLiteral("*.jpeg")};
/// The tag a tile's drag carries, so drops of other programs are never taken for one.
const char kBoardTileMime[] = "application/x-quorelle-board-tile";

// Filled by ImagesBoard() and emptied by the destructor, so a window that was destroyed is made
// anew on the next use.
TImagesBoard *imagesBoardInstance = nullptr;

QString boardText(const char16_t *danish)
{
    return core::TranslateText(QString::fromUtf16(danish));
}

// No separator is added here, so GetDataFolder() has to end in one.
QString boardDataFolder(const char *name)
{
    return core::GetDataFolder() + QLatin1String(name);
}

// The object name is needed for more than lookup in tests: TranslateImagesBoardForm finds each
// action by it to set the caption.
QAction *boardAction(QWidget *owner, QMenu *menu, const char *name, const QString &text)
{
    QAction *action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    Q_UNUSED(owner);
    return action;
}

} // namespace

// Builds all widgets with Danish texts and lets TranslateImagesBoardForm set the captions near the
// end, when all names exist. Stored settings are put into their controls before the signals are
// connected, so loading them triggers no handler. The panels for sizes and faulty files start
// hidden until a command shows them.
TImagesBoard::TImagesBoard(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("ImagesBoard"));
    resize(560, 520);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    MainMenu1 = new QMenuBar(this);
    // Keeps the menu bar inside this window on desktops that would otherwise move it to a global
    // bar.
    MainMenu1->setNativeMenuBar(false);
    layout->setMenuBar(MainMenu1);
    // "Åben Mappe" opens the recent-folders menu itself rather than a drop-down of its own.
    ben1 = MainMenu1->addAction(QStringLiteral("Åben Mappe  "));
    ben1->setObjectName(QStringLiteral("ben1"));
    connect(ben1, &QAction::triggered, this, [this] { ben1Click(); });
    CollectionsMenu = MainMenu1->addMenu(QStringLiteral("Samlinger"));
    CollectionsMenu->setObjectName(QStringLiteral("Samlinger1"));
    Samlinger1 = CollectionsMenu->menuAction();
    Vissymbolfelter1 = boardAction(this, CollectionsMenu, "Vissymbolfelter1", QStringLiteral("Symboler"));
    Baggrunde1 = boardAction(this, CollectionsMenu, "Baggrunde1", QStringLiteral("Baggrunde"));
    Billeder1 = boardAction(this, CollectionsMenu, "Billeder1", QStringLiteral("Billeder"));
    GifAnimationer1 = boardAction(this, CollectionsMenu, "GifAnimationer1", QStringLiteral("Gif-animationer"));
    Arrows1 = boardAction(this, CollectionsMenu, "Arrows1", QStringLiteral("Sideskiftpile"));
    connect(Vissymbolfelter1, &QAction::triggered, this, [this] { btnBrowse(BrowseSender::Symboler); });
    connect(Baggrunde1, &QAction::triggered, this, [this] { btnBrowse(BrowseSender::Baggrunde); });
    connect(Billeder1, &QAction::triggered, this, [this] { btnBrowse(BrowseSender::Billeder); });
    connect(GifAnimationer1, &QAction::triggered, this, [this] { btnBrowse(BrowseSender::GifAnimationer); });
    connect(Arrows1, &QAction::triggered, this, [this] { btnBrowse(BrowseSender::Arrows); });

    SettingsMenu = MainMenu1->addMenu(QStringLiteral("Indstillinger"));
    SettingsMenu->setObjectName(QStringLiteral("Indstillinger1"));
    Indstillinger1 = SettingsMenu->menuAction();
    connect(SettingsMenu, &QMenu::aboutToShow, this, [this] { Indstillinger1Click(); });
    Indstcentreret1 = boardAction(this, SettingsMenu, "Indstcentreret1", QStringLiteral("Tilpas billeder til side"));
    Indstcentreret1->setCheckable(true);
    connect(Indstcentreret1, &QAction::triggered, this, [this] {
        // The menu has toggled the mark already; the command toggles it itself.
        Indstcentreret1->setChecked(!Indstcentreret1->isChecked());
        Indstcentreret1Click();
    });
    Fastbilledstrrelse1 = boardAction(this, SettingsMenu, "Fastbilledstrrelse1",
                                      QStringLiteral("Indsæt med fast billedstørrelse     "));
    Fastbilledstrrelse1->setCheckable(true);
    connect(Fastbilledstrrelse1, &QAction::triggered, this, [this] {
        // The menu's own toggle is overwritten with the state of the two boxes: this entry just
        // opens the size panel, and a ticked height or width is what turns the fixed size on.
        Fastbilledstrrelse1->setChecked(cbHeight->isChecked() || cbWidth->isChecked());
        Fastbilledstrrelse1Click();
    });
    Browserbilleder1 = boardAction(this, SettingsMenu, "Browserbilleder1", QStringLiteral("Størrelse på browserbilleder"));
    connect(Browserbilleder1, &QAction::triggered, this, [this] { Browserbilleder1Click(); });
    miSaveThumbnails = boardAction(this, SettingsMenu, "miSaveThumbnails", QStringLiteral("Aktiver \"hurtig gentegning\""));
    miSaveThumbnails->setCheckable(true);
    miSaveThumbnails->setChecked(core::SettingsIni().readBool(kBoardTempSection, QStringLiteral("QuickRedraw"), true));
    connect(miSaveThumbnails, &QAction::triggered, this, [this] {
        // Put back first, because miSaveThumbnailsClick toggles the mark itself; without this line
        // the two toggles would cancel out.
        miSaveThumbnails->setChecked(!miSaveThumbnails->isChecked());
        miSaveThumbnailsClick();
    });
    Lup1 = boardAction(this, SettingsMenu, "Lup1", QStringLiteral("\"Lup\""));
    connect(Lup1, &QAction::triggered, this, [this] { btnLupClick(); });
    FotoChip1 = boardAction(this, SettingsMenu, "FotoChip1", QStringLiteral("Tøm fotochip"));
    FotoChip1->setVisible(false);
    connect(FotoChip1, &QAction::triggered, this, [this] { FotoChip1Click(); });
    Indstallebilleder1 = boardAction(this, SettingsMenu, "Indstallebilleder1", QStringLiteral("Indsæt alle billeder"));
    // Stays off until a listing has finished, since the command inserts the pictures of m_folder.
    Indstallebilleder1->setEnabled(false);
    connect(Indstallebilleder1, &QAction::triggered, this, [this] { Indstallebilleder1Click(); });

    RecentMenu = new QMenu(this);
    RecentMenu->setObjectName(QStringLiteral("PopUp"));
    benMappe1 = boardAction(this, RecentMenu, "benMappe1", QStringLiteral("Find mappe i Stifinder"));
    connect(benMappe1, &QAction::triggered, this, [this] { benMappe1Click(); });

    ToolBar1 = new QWidget(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    auto *bar = new QHBoxLayout(ToolBar1);
    bar->setContentsMargins(4, 2, 4, 2);
    auto tool = [this, bar](const char *name, const QString &text, void (TImagesBoard::*handler)()) {
        auto *button = new QToolButton(ToolBar1);
        button->setObjectName(QLatin1String(name));
        button->setText(text);
        connect(button, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
        bar->addWidget(button);
        return button;
    };
    btnUpdate = tool("btnUpdate", QStringLiteral("Opdater"), &TImagesBoard::btnUpdateClick);
    btnUpdate->setVisible(false);
    btnStopBrowser = tool("btnStopBrowser", QStringLiteral("Stop browser"), &TImagesBoard::btnStopBrowserClick);
    btnStopBrowser->setVisible(false);
    btnNB = tool("btnNB", QStringLiteral("!"), &TImagesBoard::btnNBClick);
    btnNB->setVisible(false);
    btnLup = tool("btnLup", QStringLiteral("Lup"), &TImagesBoard::btnLupClick);
    edSearch = new QLineEdit(ToolBar1);
    edSearch->setObjectName(QStringLiteral("edSearch"));
    edSearch->setPlaceholderText(QStringLiteral("Søg"));
    edSearch->installEventFilter(this);
    bar->addWidget(edSearch, 1);
    ProgressBar1 = new QProgressBar(ToolBar1);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setVisible(false);
    bar->addWidget(ProgressBar1, 1);
    imgInfo = tool("imgInfo", QStringLiteral("?"), &TImagesBoard::imgInfoClick);
    layout->addWidget(ToolBar1);

    Panel2 = new QGroupBox(QStringLiteral("Størrelse på browserbilleder"), this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto *sizeRow = new QHBoxLayout(Panel2);
    TrackBar1 = new QSlider(Qt::Horizontal, Panel2);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->setRange(0, 3);
    TrackBar1->setPageStep(1);
    // A stored value outside 0 to 3 is clamped, so 7 becomes 3; without an entry the step is 2.
    // The signal is connected further down, so loading the value does not write it back.
    TrackBar1->setValue(std::clamp(core::SettingsIni().readInteger(kBoardTempSection, QStringLiteral("ThumbnailsSize"), 2), 0, 3));
    Label1 = new QLabel(core::pictures::ThumbSizeCaption(TrackBar1->value()), Panel2);
    Label1->setObjectName(QStringLiteral("Label1"));
    btnGentegn = new QPushButton(QStringLiteral("Gentegn"), Panel2);
    btnGentegn->setObjectName(QStringLiteral("btnGentegn"));
    btnLuk = new QPushButton(QStringLiteral("Luk"), Panel2);
    btnLuk->setObjectName(QStringLiteral("btnLuk"));
    sizeRow->addWidget(TrackBar1, 1);
    sizeRow->addWidget(Label1);
    sizeRow->addWidget(btnGentegn);
    sizeRow->addWidget(btnLuk);
    connect(TrackBar1, &QSlider::valueChanged, this, [this](int step) { TrackBar1Change(step); });
    connect(btnGentegn, &QPushButton::clicked, this, [this] { btnGentegnClick(); });
    connect(btnLuk, &QPushButton::clicked, this, [this] { btnLukClick(); });
    Panel2->setVisible(false);
    layout->addWidget(Panel2);

    gbFixedSize = new QGroupBox(QStringLiteral("Fast billedstørrelse"), this);
    gbFixedSize->setObjectName(QStringLiteral("gbFixedSize"));
    auto *fixedRow = new QHBoxLayout(gbFixedSize);
    auto spin = [this](const char *name) {
        auto *box = new QSpinBox(gbFixedSize);
        box->setObjectName(QLatin1String(name));
        box->setRange(0, 10000);
        box->setSingleStep(10);
        box->setValue(200);
        // Can be edited only while its check box is ticked; cbHeightMouseUp and cbWidthMouseUp
        // switch it.
        box->setEnabled(false);
        // Values under 20 become 20 once the author leaves the box, not while typing "150".
        connect(box, &QSpinBox::editingFinished, box, [box] {
            if (box->value() < 20)
                box->setValue(20);
        });
        return box;
    };
    cbHeight = new QCheckBox(QStringLiteral("Højde"), gbFixedSize);
    cbHeight->setObjectName(QStringLiteral("cbHeight"));
    seHeight = spin("seHeight");
    cbWidth = new QCheckBox(QStringLiteral("Bredde"), gbFixedSize);
    cbWidth->setObjectName(QStringLiteral("cbWidth"));
    seWidth = spin("seWidth");
    btnOK = new QPushButton(QStringLiteral("OK"), gbFixedSize);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    fixedRow->addWidget(cbHeight);
    fixedRow->addWidget(seHeight);
    fixedRow->addWidget(cbWidth);
    fixedRow->addWidget(seWidth);
    fixedRow->addWidget(btnOK);
    connect(cbHeight, &QCheckBox::clicked, this, [this] { cbHeightMouseUp(); });
    connect(cbWidth, &QCheckBox::clicked, this, [this] { cbWidthMouseUp(); });
    connect(btnOK, &QPushButton::clicked, gbFixedSize, &QWidget::hide);
    gbFixedSize->setVisible(false);
    layout->addWidget(gbFixedSize);

    gbFaulty = new QGroupBox(QStringLiteral("Fejlbehæftede billedfiler (kan ikke vises)"), this);
    gbFaulty->setObjectName(QStringLiteral("gbFaulty"));
    auto *faultyRow = new QHBoxLayout(gbFaulty);
    lbFaulty = new QListWidget(gbFaulty);
    lbFaulty->setObjectName(QStringLiteral("lbFaulty"));
    lbFaulty->setMaximumHeight(90);
    btnClose = new QPushButton(QStringLiteral("Luk"), gbFaulty);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    faultyRow->addWidget(lbFaulty, 1);
    faultyRow->addWidget(btnClose);
    connect(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
    gbFaulty->setVisible(false);
    layout->addWidget(gbFaulty);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TilePanel = new QWidget;
    TilePanel->setObjectName(QStringLiteral("TilePanel"));
    ScrollBox1->setWidget(TilePanel);
    // AddTile sets the panel's size by hand; with a resizable widget the scroll area would manage
    // that size instead.
    ScrollBox1->setWidgetResizable(false);
    // The wheel reaches the viewport before this window, so eventFilter catches it there and
    // scrolls in the same steps as wheelEvent.
    ScrollBox1->viewport()->installEventFilter(this);
    layout->addWidget(ScrollBox1, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    KopiertilLokalbilledsamling1 = boardAction(this, PopupMenu1, "KopiertilLokalbilledsamling1", QStringLiteral("Kopier til \"billedsamling\""));
    Kopiertilsymbolsamling1 = boardAction(this, PopupMenu1, "Kopiertilsymbolsamling1", QStringLiteral("Kopier til \"symbolsamling\""));
    Kopiertilbaggrundssamling1 = boardAction(this, PopupMenu1, "Kopiertilbaggrundssamling1", QStringLiteral("Kopier til \"baggrundssamling\""));
    KopiertilGifsamling1 = boardAction(this, PopupMenu1, "KopiertilGifsamling1", QStringLiteral("Kopier til \"Gif-samling\""));
    // One handler serves the four copy commands; its argument is the collection's folder name
    // below the data folder.
    connect(KopiertilLokalbilledsamling1, &QAction::triggered, this, [this] { KopiertilLokalbilledsamling1Click(QStringLiteral("billeder")); });
    connect(Kopiertilsymbolsamling1, &QAction::triggered, this, [this] { KopiertilLokalbilledsamling1Click(QStringLiteral("symboler")); });
    connect(Kopiertilbaggrundssamling1, &QAction::triggered, this, [this] { KopiertilLokalbilledsamling1Click(QStringLiteral("baggrunde")); });
    connect(KopiertilGifsamling1, &QAction::triggered, this, [this] { KopiertilLokalbilledsamling1Click(QStringLiteral("Animationer")); });
    PopupMenu1->addSeparator();
    Sletbilledet1 = boardAction(this, PopupMenu1, "Sletbilledet1", QStringLiteral("Slet billedet"));
    connect(Sletbilledet1, &QAction::triggered, this, [this] { Sletbilledet1Click(); });
    Kopiertilclipbordet1 = boardAction(this, PopupMenu1, "Kopiertilclipbordet1", QStringLiteral("Kopier til klipbordet"));
    connect(Kopiertilclipbordet1, &QAction::triggered, this, [this] { Kopiertilclipbordet1Click(); });
    QMenu *useAs = PopupMenu1->addMenu(QStringLiteral("Anvend som"));
    useAs->setObjectName(QStringLiteral("Anvendsom1"));
    Anvendsom1 = useAs->menuAction();
    Indstsombaggrund2 = boardAction(this, useAs, "Indstsombaggrund2", QStringLiteral("Baggrund"));
    Indstsomsideskiftpil1 = boardAction(this, useAs, "Indstsomsideskiftpil1", QStringLiteral("Sideskiftpil"));
    connect(Indstsombaggrund2, &QAction::triggered, this, [this] { Indstsombaggrund2Click(); });
    connect(Indstsomsideskiftpil1, &QAction::triggered, this, [this] { Indstsomsideskiftpil1Click(); });

    // Recent folders whose place is ready and that still exist when the window is made.
    m_recent = core::pictures::LoadRecentFolders(recentFile());
    buildRecentMenu();
    TranslateImagesBoardForm();
    // Closed from its face too, not only from a title bar the desktop may not draw.
    controls::AddWindowCloseButton(this);
}

TImagesBoard::~TImagesBoard()
{
    // BrowseFolder may still be on the call stack, waiting in an event loop. It finds its guarded
    // pointer null and returns without touching a member.
    m_stopRequested = true;
    delete m_cache;
    // Deleted here and not left to the parent's clean-up of its children: the magnifier's
    // destroyed handler writes m_hoverMagnify, which must still exist at that moment.
    delete m_lup;
    if (imagesBoardInstance == this)
        imagesBoardInstance = nullptr;
}

QString TImagesBoard::recentFile() const
{
    return core::GetAppDataFolder() + QStringLiteral("recbr.txt");
}

QString TImagesBoard::caption(const char16_t *danish) const
{
    return boardText(danish);
}

void TImagesBoard::buildRecentMenu()
{
    FillRecentFolderMenu(RecentMenu, benMappe1, m_recent, [this](const QString &folder) { PopUp1Click(folder); });
}

// An index outside the list gives an empty path. That covers the -1 which ClearTiles leaves in
// FileListLinienr, so callers can test the path alone.
QString TImagesBoard::listedFile(int index) const
{
    if (index < 0 || index >= m_files.size())
        return {};
    return QDir(m_folder).filePath(m_files.at(index));
}

// The panel's direct children are the only record of the tiles; taking a tile out of the panel
// takes it out of the listing.
QList<controls::TZelbutton *> TImagesBoard::tiles() const
{
    return TilePanel->findChildren<controls::TZelbutton *>(QString(), Qt::FindDirectChildrenOnly);
}

// Answers the tile's place in m_files, or -1 for null, for another kind of object and for a button
// that is not a direct child of this panel.
int TImagesBoard::tileTag(const QObject *tile) const
{
    const auto *button = qobject_cast<const controls::TZelbutton *>(tile);
    if (!button || button->parentWidget() != TilePanel)
        return -1;
    return button->property("Tag").toInt();
}

QStringList TImagesBoard::faultyFiles() const
{
    QStringList names;
    for (int i = 0; i < lbFaulty->count(); ++i)
        names << lbFaulty->item(i)->text();
    return names;
}

// Turns the chosen source into a folder and hands it to BrowseFolder. Each case but Dialog returns
// from inside the switch; Dialog goes on below, asks for a file and lists the folder holding it,
// so choosing foto/hest.jpg lists foto.
void TImagesBoard::btnBrowse(BrowseSender sender)
{
    ScrollBox1->setToolTip(caption(u"\"Træk\" billeder til siden eller til en knap og \"Slip\" dem."));
    MainWindowServices *w = mainWindow();
    // The editor's last-folder value, which the open dialogs also store as `lastOpenDir`.
    QString last = w ? w->LastOpenFolder() : QString();
    // The main window's value comes first; the stored one serves when there is no main window or
    // its value is empty.
    if (last.isEmpty())
        last = core::SettingsIni().readString(kBoardQtb, QStringLiteral("lastOpenDir"), QString());
    setWindowTitle(caption(u"Billed - Browser   Klik på en fil i den mappe du vil åbne"));
    switch (sender) {
    case BrowseSender::AutoOpen:
        BrowseFolder(last);
        return;
    // PopUp1Click stores the picked folder under ReBrowseDir just before it calls, so the entry
    // acts as this case's argument.
    case BrowseSender::RecentMenu:
        BrowseFolder(core::SettingsIni().readString(kBoardQtb, QStringLiteral("ReBrowseDir"), QString()));
        return;
    case BrowseSender::Symboler:
        BrowseFolder(boardDataFolder("symboler"));
        return;
    case BrowseSender::Baggrunde:
        BrowseFolder(boardDataFolder("baggrunde"));
        return;
    case BrowseSender::Billeder:
        BrowseFolder(boardDataFolder("billeder"));
        return;
    case BrowseSender::GifAnimationer:
        BrowseFolder(boardDataFolder("animationer"));
        return;
    case BrowseSender::Arrows:
        BrowseFolder(boardDataFolder("Arrows"));
        return;
    case BrowseSender::Dialog:
        break;
    }
    const std::optional<QString> file = core::dialogs().chooseOpenFile(
        caption(u"Åben et billede eller animation"), last,
        QStringLiteral("Billeder (*.jpg *.jpeg *.bmp *.wmf *.png *.tif *.gif);;*.*"));
    // Cancelled: the tiles already shown stay, and just the prompt in the title is taken back.
    if (!file) {
        setWindowTitle(caption(u"Billed - Browser"));
        return;
    }
    Vissymbolfelter1->setEnabled(false);
    const QString folder = core::pictures::RecentFolderLine(QFileInfo(*file).absolutePath());
    // Both places are written, because a later call reads the main window's value first and the
    // settings after it.
    if (w)
        w->setLastOpenFolder(folder);
    core::SettingsIni().writeString(kBoardQtb, QStringLiteral("lastOpenDir"), folder);
    if (core::pictures::AddRecentFolder(m_recent, folder)) {
        core::ReportWrite(core::pictures::SaveRecentFolders(recentFile(), m_recent), recentFile());
        buildRecentMenu();
    }
    BrowseFolder(folder);
    Vissymbolfelter1->setEnabled(true);
}

// Covers commands that lead to another listing. BrowseFolder switches them off; its exit for a
// missing folder and FinishBrowsing both have to switch them on again, or the window stays locked.
void TImagesBoard::setListingCommandsEnabled(bool enabled)
{
    ben1->setEnabled(enabled);
    btnGentegn->setEnabled(enabled);
    Browserbilleder1->setEnabled(enabled);
    Vissymbolfelter1->setEnabled(enabled);
}

// Lists one folder from start to end. It locks the window's size, clears the old tiles, reads the
// file names, prepares a thumbnail job for each name that fits the search and adds the tiles one
// at a time while events are handled. The call returns when the listing is over. A call made while
// another one runs is dropped, not queued.
void TImagesBoard::BrowseFolder(const QString &folder)
{
    if (m_browsing)
        return;
    if (m_lup)
        m_lup->close();
    core::SettingsIni().writeInteger(kBoardTempSize, QStringLiteral("TempImagesboardWidth"), width());
    core::SettingsIni().writeInteger(kBoardTempSize, QStringLiteral("TempImagesboardHeight"), height());
    // resizeEvent holds the window at this size while m_browsing is set, so the columns AddTile
    // works out from the viewport's width stay in line.
    m_lockedSize = size();
    m_browsing = true;
    // A stop asked for after the previous listing had ended must not end this one.
    m_stopRequested = false;
    ProgressBar1->setValue(0);
    ProgressBar1->setVisible(true);
    btnUpdate->setVisible(true);

    // Read once for the whole run: the margin, the tile size and the cache all depend on it, and
    // the slider can be moved while events flow.
    const int step = TrackBar1->value();
    const core::pictures::ThumbSizeStep sizes = core::pictures::ThumbSizeForStep(step);
    sizeFactor = sizes.factor;
    ScrollBox1->verticalScrollBar()->setValue(0);
    platform::WaitWithMessages(500);
    lbFaulty->clear();
    btnNB->setVisible(false);
    btnStopBrowser->setVisible(true);
    setWindowTitle(caption(u"Billed - Browser   Genererer miniaturebilleder."));
    setListingCommandsEnabled(false);

    ClearTiles();
    m_margin = sizes.margin;
    m_edge = sizes.edge;

    // A recent or last-used folder may have disappeared since it was stored. This exit undoes the
    // steps above by hand, as there are no new tiles or cache to finish. m_folder keeps its old
    // value, so btnUpdateClick goes back to the folder listed before.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        core::dialogs().information(caption(u"Mappen er fjernet"));
        setListingCommandsEnabled(true);
        btnStopBrowser->setVisible(false);
        ProgressBar1->setVisible(false);
        m_browsing = false;
        return;
    }
    // m_folder and m_files are replaced together, because listedFile joins the two into one path.
    m_folder = core::pictures::RecentFolderLine(QFileInfo(folder).absoluteFilePath());
    // Hidden files are no pictures of the author's: other systems leave "._name.jpg" beside
    // every picture on a stick, and those would all be listed as faulty.
    m_files = QDir(m_folder).entryList(kBoardMask, QDir::Files, QDir::Name | QDir::IgnoreCase);
    const bool cacheOn = miSaveThumbnails->isChecked();
    // A cache is bound to one folder and one size step, so each listing makes its own.
    delete m_cache;
    m_cache = new core::pictures::ThumbFolderCache(m_folder, cacheOn, step);
    m_made = 0;
    m_y = m_margin;
    // Starts one edge to the left of the margin, because AddTile moves right before it places a
    // tile. With margin 10 and edge 100 this gives -90, and the first tile lands on 10.
    m_x = m_margin - m_edge;
    // Disabled so that tiles of a half-made listing cannot be dragged or clicked; FinishBrowsing
    // and hideEvent enable the panel again.
    TilePanel->setEnabled(false);

    // Turns null if the window is destroyed while events run. It is tested wherever control comes
    // back from such a wait below, before a member is touched.
    QPointer<TImagesBoard> self(this);
    const QString search = edSearch->text().toLower();
    const int count = m_files.size();
    // The pictures a tile is made for, with their places in the file list (a tile's tag).
    std::vector<core::pictures::ThumbnailJob> jobs;
    // Runs side by side with jobs. If a search fits files 2 and 5, job 0 stands for file 2 and job
    // 1 for file 5; the tiles must carry 2 and 5, because listedFile looks a tag up in the full
    // list.
    QList<int> indices;
    for (int i = 0; i < count; ++i) {
        const QString &name = m_files.at(i);
        if (!search.isEmpty() && !name.toLower().contains(search))
            continue;
        jobs.push_back(core::pictures::ThumbnailJobFor(*m_cache, name));
        indices << i;
    }
    bool stopped = false;
    // The pictures are decoded on every core while the tiles come one by one, in order.
    core::pictures::MakeThumbnailsInOrder(jobs, m_edge - 30, [&](int n, const core::pictures::ThumbnailResult &made) {
        // Events flowed while the picture was made: the window may be gone.
        if (!self)
            return false;
        const int i = indices.at(n);
        iFilename = m_files.at(i);
        // Progress follows the place in the full list, not the number of jobs: of 4 files, file 0
        // gives 25 and file 3 gives 100. Under a search the bar can therefore jump.
        ProgressBar1->setValue(core::roundHalfEven((i * 100.0 + 100) / count));
        // The request is used up here; `stopped` carries it out of the callback to the code below.
        if (m_stopRequested) {
            m_stopRequested = false;
            stopped = true;
            return false;
        }
        setWindowTitle(caption(u"Browser - tegner: ") + iFilename);
        // Files the program writes itself beside pictures are never shown.
        const QString lower = iFilename.toLower();
        if (lower != QLatin1String("screenshot.bmp") && lower != QLatin1String("undocut.bmp")) {
            // A picture without an image goes to the faulty list instead of a tile. This also
            // keeps null images away from AddTile, which divides by the picture's width.
            if (made.image.isNull()) {
                addFaulty(iFilename);
            } else {
                AddTile(i, made.image);
                if (made.madeNew)
                    ++m_made;
                if (made.cached)
                    m_cache->recordStamp(iFilename);
            }
        }
        ThumbImage = nullptr;
        // Lets the stop button, hiding and closing take effect between two tiles. The window may
        // be destroyed in here, hence the test on the next line.
        QApplication::processEvents();
        return bool(self);
    });
    if (!self)
        return;
    // A stopped listing keeps the tiles made so far and still has to be finished, which releases
    // the cache and enables the commands.
    if (stopped) {
        FinishBrowsing();
        return;
    }
    TilePanel->setEnabled(true);
    setWindowTitle(caption(u"Billed - Browser   Miniaturebilleder klar!!"));
    FinishBrowsing();
    platform::TrimWorkingSet();
}

// Places the next tile in reading order. With margin 10, edge 100 and a viewport 320 wide, tiles
// stand at x 10, 110 and 210; a fourth at 310 would reach 410, so it wraps to x 10, y 110. The
// position is kept in m_x and m_y between calls, which is why BrowseFolder resets both before the
// first tile.
void TImagesBoard::AddTile(int index, const QImage &thumbnail)
{
    auto *tile = new controls::TZelbutton(TilePanel);
    ThumbImage = tile;
    // Hidden until it has its place, picture and caption, so that it is not drawn half-made.
    tile->setVisible(false);
    tile->setProperty("Tag", index);
    m_x += m_edge;
    if (ScrollBox1->viewport()->width() < m_x + m_edge) {
        m_x = m_margin;
        m_y += m_edge;
    }
    // The panel grows with the current row: y 110 and edge 100 give a height of 210, which sets
    // the scroll range.
    TilePanel->resize(ScrollBox1->viewport()->width(), m_edge + m_y);
    tile->setGeometry(m_x, m_y, m_edge, m_edge);
    QImage picture = thumbnail;
    // Height over width. A picture larger than the tile gets a longer side of the edge less 40:
    // 400 by 200 on an edge of 100 has r 0.5 and becomes 60 by 30. A picture that fits the edge is
    // left alone, and expandedTo keeps a very narrow one at least one pixel thick.
    const double r = double(picture.height()) / picture.width();
    const int inner = m_edge - 40;
    if (picture.height() > m_edge || picture.width() > m_edge) {
        const QSize target = r >= 1 ? QSize(core::roundHalfEven(inner / r), inner) : QSize(inner, core::roundHalfEven(r * inner));
        picture = picture.scaled(target.expandedTo(QSize(1, 1)), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    tile->setButtonPng(picture);
    tile->setCaption(m_files.at(index));
    tile->setTextAlignment(controls::atBottom);
    tile->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tile, &controls::TZelbutton::mouseDown, this, [this, tile](Qt::MouseButton button) {
        if (button == Qt::LeftButton)
            Image1MouseDown(tile);
    });
    connect(tile, &controls::TZelbutton::mouseEnter, this, [this, tile] { Image1MouseEnter(tile); });
    // The popup's commands work on FileListLinienr, so the tile that was clicked is made the
    // current one before the menu opens.
    connect(tile, &QWidget::customContextMenuRequested, this, [this, tile](const QPoint &at) {
        Image1MouseEnter(tile);
        PopupMenu1->popup(tile->mapToGlobal(at));
    });
    tile->setVisible(true);
}

void TImagesBoard::ClearTiles()
{
    // tiles() returns a list of its own, so deleting the panel's children inside the loop does not
    // disturb it.
    for (controls::TZelbutton *tile : tiles()) {
        tile->hide();
        delete tile;
    }
    // Left as they were, the pointer would name a deleted tile and the index a file of the next
    // folder.
    ThumbImage = nullptr;
    FileListLinienr = -1;
}

// Lays the present tiles out again for the viewport's width as it is now. The tile size is that of
// the last listing, so a slider moved since then has no effect here.
void TImagesBoard::ArrangeTiles()
{
    const QList<controls::TZelbutton *> all = tiles();
    ArrangeBrowserTiles(TilePanel, QList<QWidget *>(all.begin(), all.end()), ScrollBox1->viewport()->width(),
                        QSize(m_edge, m_edge), m_margin);
}

void TImagesBoard::addFaulty(const QString &fileName)
{
    lbFaulty->addItem(fileName);
    btnNB->setVisible(true);
}

// Ends a listing, complete or stopped. Clearing m_browsing lets the window be resized and a new
// listing start; the cache is finished before it is deleted. The drag hint comes last because it
// is modal: by then the tiles are in place and the commands enabled.
void TImagesBoard::FinishBrowsing()
{
    btnStopBrowser->setVisible(false);
    m_browsing = false;
    ProgressBar1->setVisible(false);
    setListingCommandsEnabled(true);
    Indstallebilleder1->setEnabled(true);
    if (m_cache) {
        m_cache->finish();
        delete m_cache;
        m_cache = nullptr;
    }
    ArrangeTiles();
    TilePanel->setEnabled(true);
    if (!m_files.isEmpty() && core::SettingsIni().readBool(kBoardQtb, QStringLiteral("BrowseInfoUser"), true))
        BrowseInfoUser();
}

void TImagesBoard::ben1Click()
{
    // benMappe1 alone makes one action, so more than one means that recent folders are listed.
    // Without them the file dialog opens at once.
    if (RecentMenu->actions().size() > 1)
        RecentMenu->popup(mapToGlobal(QPoint(0, 20)));
    else
        benMappe1Click();
}

void TImagesBoard::benMappe1Click()
{
    btnBrowse(BrowseSender::Dialog);
}

void TImagesBoard::PopUp1Click(const QString &folder)
{
    // The folder is passed on through the settings; btnBrowse reads it back in its RecentMenu
    // case.
    core::SettingsIni().writeString(kBoardQtb, QStringLiteral("ReBrowseDir"), folder);
    btnBrowse(BrowseSender::RecentMenu);
}

void TImagesBoard::Browserbilleder1Click()
{
    ScrollBox1->verticalScrollBar()->setValue(0);
    Panel2->setVisible(true);
}

// Stores the step and shows its caption. The tiles keep their size until the next listing, which
// btnGentegnClick can start.
void TImagesBoard::TrackBar1Change(int step)
{
    Label1->setText(core::TranslateText(core::pictures::ThumbSizeCaption(step)));
    core::SettingsIni().writeInteger(kBoardTempSection, QStringLiteral("ThumbnailsSize"), step);
}

void TImagesBoard::btnGentegnClick()
{
    platform::WaitWithMessages(500);
    Panel2->setVisible(false);
    btnUpdateClick();
}

void TImagesBoard::btnLukClick()
{
    Panel2->setVisible(false);
}

// Sets the marks without telling the picture editor, unlike Indstcentreret1Click. setChecked emits
// no triggered signal, so that command does not run as a side effect.
void TImagesBoard::setFitToPage(bool fit)
{
    Indstcentreret1->setChecked(fit);
    if (fit) {
        cbHeight->setChecked(false);
        cbWidth->setChecked(false);
        Fastbilledstrrelse1->setChecked(false);
    }
}

// Takes the opposite of the mark it finds, which is why the menu's handler puts the mark back
// before calling. Switching either way drops the fixed size, and the picture editor is told the
// new value.
void TImagesBoard::Indstcentreret1Click()
{
    const bool fit = !Indstcentreret1->isChecked();
    Indstcentreret1->setChecked(fit);
    cbHeight->setChecked(false);
    cbWidth->setChecked(false);
    seHeight->setEnabled(false);
    seWidth->setEnabled(false);
    Fastbilledstrrelse1->setChecked(false);
    factoryNeighbours().SetPictureEditorFitToPage(fit);
}

void TImagesBoard::Fastbilledstrrelse1Click()
{
    ScrollBox1->verticalScrollBar()->setValue(0);
    gbFixedSize->setVisible(true);
}

// The box has already changed when this runs. Height, width and fit to page exclude one another:
// ticking this box clears the other two, and unticking it leaves none of them chosen. setChecked
// emits no clicked signal, so clearing cbWidth does not call cbWidthMouseUp in turn.
void TImagesBoard::cbHeightMouseUp()
{
    const bool on = cbHeight->isChecked();
    cbWidth->setChecked(false);
    Indstcentreret1->setChecked(false);
    seHeight->setEnabled(on);
    seWidth->setEnabled(false);
    Fastbilledstrrelse1->setChecked(on);
}

// The mirror of cbHeightMouseUp; a change to the rule between the choices has to be made in both.
void TImagesBoard::cbWidthMouseUp()
{
    const bool on = cbWidth->isChecked();
    cbHeight->setChecked(false);
    Indstcentreret1->setChecked(false);
    seWidth->setEnabled(on);
    seHeight->setEnabled(false);
    Fastbilledstrrelse1->setChecked(on);
}

// Toggles the mark and stores it. BrowseFolder reads the mark when it makes its cache, so a change
// takes effect at the next listing.
void TImagesBoard::miSaveThumbnailsClick()
{
    miSaveThumbnails->setChecked(!miSaveThumbnails->isChecked());
    core::SettingsIni().writeBool(kBoardTempSection, QStringLiteral("QuickRedraw"), miSaveThumbnails->isChecked());
}

void TImagesBoard::Indstillinger1Click()
{
    miSaveThumbnails->setChecked(core::SettingsIni().readBool(kBoardTempSection, QStringLiteral("QuickRedraw"), true));
}

// Switches the magnifier on or off. Switching on makes the window and places it to the left of the
// browser, but it appears first when a tile is entered and ShowPicture shows it. Switching off
// closes it, and WA_DeleteOnClose then deletes it.
void TImagesBoard::btnLupClick()
{
    if (m_lup) {
        m_hoverMagnify = false;
        m_lup->close();
        return;
    }
    m_hoverMagnify = true;
    m_lup = new TfmLup(this);
    m_lup->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_lup, &TfmLup::sizeChanged, this, [this] { UpdateMagnifier(); });
    // The wheel over the magnifier scrolls the tiles by the full angle: a step of 120 moves them
    // 120 pixels, where the browser's own wheel handling moves a quarter of that.
    connect(m_lup, &TfmLup::wheelScrolled, this, [this](int delta) { scrollBy(-delta); });
    // Ends the hover mode also when the magnifier is closed by its own title bar and not by this
    // button.
    connect(m_lup, &QObject::destroyed, this, [this] { m_hoverMagnify = false; });
    m_lup->move(frameGeometry().left() - 180, frameGeometry().top());
}

// Does nothing before a tile has been entered, as FileListLinienr is -1 after ClearTiles. m_edge
// goes along so that ShowPicture can leave still pictures no larger than a tile unscaled.
void TImagesBoard::UpdateMagnifier()
{
    if (!m_lup || !m_hoverMagnify || FileListLinienr < 0)
        return;
    m_lup->ShowPicture(listedFile(FileListLinienr), m_edge);
}

// Lists the current folder again with the search text, size step and cache choice as they now
// stand. Before the first listing there is no folder, and nothing happens.
void TImagesBoard::btnUpdateClick()
{
    if (!m_folder.isEmpty())
        BrowseFolder(m_folder);
}

// Just raises the flag; the running listing acts on it when the next picture arrives.
void TImagesBoard::btnStopBrowserClick()
{
    m_stopRequested = true;
}

void TImagesBoard::btnNBClick()
{
    gbFaulty->setVisible(true);
}

// The "!" button goes too, so the list cannot be opened again until a listing finds another faulty
// file.
void TImagesBoard::btnCloseClick()
{
    gbFaulty->setVisible(false);
    btnNB->setVisible(false);
}

void TImagesBoard::imgInfoClick()
{
    core::ShowContextHelp(QStringLiteral("3"));
}

void TImagesBoard::KopiertilLokalbilledsamling1Click(const QString &collection)
{
    const QString source = listedFile(FileListLinienr);
    if (source.isEmpty())
        return;
    const QString folder = core::GetDataFolder() + collection + QLatin1Char('/');
    QDir().mkpath(folder);
    const QString target = folder + QFileInfo(source).fileName();
    // The collection's own file of that name is kept.
    if (!QFileInfo::exists(target))
        core::ReportWrite(QFile::copy(source, target), target);
}

// Deletes the current tile's file from the disk after a question, then removes the tile; if the
// file cannot be deleted, the tile stays. m_files is left unchanged, since taking the name out
// would shift the files after it and make the tags of their tiles wrong.
void TImagesBoard::Sletbilledet1Click()
{
    const QString file = listedFile(FileListLinienr);
    if (file.isEmpty())
        return;
    if (!core::dialogs().question(caption(u"Vil du slette Billedet?"), caption(u"Bekræft sletning!!")))
        return;
    // Windows refuses to delete a file that is marked read-only.
    core::MakeFileWritable(file);
    if (!QFile::remove(file)) {
        qWarning("Image browser: %s could not be deleted", qPrintable(file));
        return;
    }
    for (controls::TZelbutton *tile : tiles())
        if (tile->property("Tag").toInt() == FileListLinienr) {
            if (ThumbImage == tile)
                ThumbImage = nullptr;
            tile->hide();
            // deleteLater keeps the tile alive until the event loop runs again, while
            // setParent(nullptr) takes it out of tiles() at once, so that ArrangeTiles closes the
            // gap.
            tile->deleteLater();
            tile->setParent(nullptr);
        }
    ArrangeTiles();
}

void TImagesBoard::Kopiertilclipbordet1Click()
{
    core::pictures::Bitmap bitmap;
    if (core::pictures::LoadPictureAsBitmap(listedFile(FileListLinienr), bitmap))
        QGuiApplication::clipboard()->setImage(bitmap.image);
}

void TImagesBoard::Indstsombaggrund2Click()
{
    const QString file = listedFile(FileListLinienr);
    if (file.isEmpty())
        return;
    SideDesign()->btnBaggrungImgClick(BackgroundOrigin::ImageBrowser, file);
}

void TImagesBoard::Indstsomsideskiftpil1Click()
{
    const QString file = listedFile(FileListLinienr);
    if (file.isEmpty())
        return;
    TSideDesign *design = SideDesign();
    design->show();
    design->imgSelectArrowClick(ArrowPictureOrigin::ImageBrowser, file);
}

void TImagesBoard::FotoChip1Click()
{
    ShowAutoOpenForm();
}

void TImagesBoard::Indstallebilleder1Click()
{
    TfmMultiPaste *paste = fmMultiPaste();
    paste->pnlMultipaste->setVisible(false);
    paste->pnlAllInDirectory->setVisible(true);
    paste->show();
    // Copied before close(): once the events have run, the code below uses `paste` and this copy
    // and no member of the browser.
    const QString folder = m_folder;
    close();
    QApplication::processEvents();
    paste->InsertFolderImagesOnPages(folder, true);
}

// Makes a tile the current one: the popup commands and the magnifier take their file from
// FileListLinienr. Leaving the tile does not clear the index, so it still holds while the pointer
// is in the popup menu.
void TImagesBoard::Image1MouseEnter(controls::TZelbutton *tile)
{
    ThumbImage = tile;
    tile->setToolTip(QString());
    FileListLinienr = tile->property("Tag").toInt();
    setWindowTitle(caption(u"Billed - Browser") + QStringLiteral(":   ") + m_files.value(FileListLinienr));
    if (m_hoverMagnify)
        UpdateMagnifier();
}

// Starts a drag on a left press, in edit mode only. The tile's index is sent as decimal text under
// the private type, so file 12 travels as "12"; whoever receives it needs m_files of the same
// listing to find the name.
void TImagesBoard::Image1MouseDown(controls::TZelbutton *tile)
{
    MainWindowServices *w = mainWindow();
    if (!w || !w->EditMode())
        return;
    Image1MouseEnter(tile);
    auto *drag = new QDrag(tile);
    auto *data = new QMimeData;
    data->setData(QLatin1String(kBoardTileMime), QByteArray::number(tile->property("Tag").toInt()));
    drag->setMimeData(data);
    if (!tile->buttonPng().isNull())
        drag->setPixmap(QPixmap::fromImage(tile->buttonPng().scaled(64, 64, Qt::KeepAspectRatio)));
    // Returns when the picture has been dropped or the drag cancelled. Qt deletes the drag object
    // itself.
    drag->exec(Qt::CopyAction);
}

// The scroll bar keeps the value within its range, so a step may lead past either end.
void TImagesBoard::scrollBy(int dy)
{
    QScrollBar *bar = ScrollBox1->verticalScrollBar();
    bar->setValue(bar->value() + dy);
}

// While tiles are made, another size is set back to m_lockedSize. That resize brings the handler
// in again with the right size, and it then returns without arranging anything.
void TImagesBoard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_browsing) {
        if (size() != m_lockedSize) {
            resize(m_lockedSize);
            setWindowTitle(QStringLiteral("Størrelsen på vinduet kan ikke ændres mens billederne dannes"));
        }
        return;
    }
    ArrangeTiles();
}

void TImagesBoard::hideEvent(QHideEvent *event)
{
    // Hiding ends a running listing. With none running the flag becomes false, so no request is
    // left over.
    m_stopRequested = m_browsing;
    if (m_lup)
        m_lup->close();
    TilePanel->setEnabled(true);
    QWidget::hideEvent(event);
}

void TImagesBoard::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_PageDown)
        scrollBy(200);
    else if (event->key() == Qt::Key_PageUp)
        scrollBy(-200);
    QWidget::keyPressEvent(event);
}

void TImagesBoard::wheelEvent(QWheelEvent *event)
{
    // A usual wheel step is 120, so one notch moves 30 pixels. Turning the wheel away from the
    // user is positive and scrolls up.
    scrollBy(-event->angleDelta().y() / 4);
    event->accept();
}

// Returning true stops the event here; for the wheel this keeps the scroll area from scrolling a
// second time. In the search field Return starts a new listing, while Enter on the keypad has a
// key code of its own, Key_Enter, and passes through.
bool TImagesBoard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edSearch && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return) {
        platform::WaitWithMessages(500);
        btnUpdateClick();
        return true;
    }
    if (watched == ScrollBox1->viewport() && event->type() == QEvent::Wheel) {
        scrollBy(-static_cast<QWheelEvent *>(event)->angleDelta().y() / 4);
        ArrangeTiles();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Ties the texts to widgets and menu actions by object name, Danish first and English second. A
// new caption needs a line in both lists. It runs from the constructor and again through the
// routine that ImagesBoard() registers.
void TImagesBoard::TranslateImagesBoardForm()
{
    using P = CaptionProperty;
    static const CaptionTexts texts{
        {
            {QString(), P::WindowCaption, QStringLiteral("\"Billed - Browser\"")},
            {QStringLiteral("ScrollBox1"), P::Hint, QStringLiteral("\"Træk\" billeder til siden eller til en knap og \"Slip\" dem.")},
            {QStringLiteral("Panel2"), P::Caption, QStringLiteral("Størrelse på browserbilleder")},
            {QStringLiteral("btnLuk"), P::Caption, QStringLiteral("Luk")},
            {QStringLiteral("btnGentegn"), P::Caption, QStringLiteral("Gentegn")},
            {QStringLiteral("cbHeight"), P::Caption, QStringLiteral("Højde")},
            {QStringLiteral("cbWidth"), P::Caption, QStringLiteral("Bredde")},
            {QStringLiteral("btnStopBrowser"), P::Caption, QStringLiteral("Stop browser")},
            {QStringLiteral("Indstsombaggrund2"), P::Caption, QStringLiteral("Baggrund")},
            {QStringLiteral("Indstsomsideskiftpil1"), P::Caption, QStringLiteral("Sideskiftpil")},
            {QStringLiteral("Anvendsom1"), P::Caption, QStringLiteral("Anvend som")},
            {QStringLiteral("KopiertilLokalbilledsamling1"), P::Caption, QStringLiteral("Kopier til \"billedsamling\"")},
            {QStringLiteral("Kopiertilsymbolsamling1"), P::Caption, QStringLiteral("Kopier til \"symbolsamling\"")},
            {QStringLiteral("Kopiertilbaggrundssamling1"), P::Caption, QStringLiteral("Kopier til \"baggrundssamling\"")},
            {QStringLiteral("KopiertilGifsamling1"), P::Caption, QStringLiteral("Kopier til \"Gif-samling\"")},
            {QStringLiteral("Sletbilledet1"), P::Caption, QStringLiteral("Slet billedet")},
            {QStringLiteral("ben1"), P::Caption, QStringLiteral("Åben Mappe  ")},
            {QStringLiteral("Samlinger1"), P::Caption, QStringLiteral("Samlinger")},
            {QStringLiteral("Vissymbolfelter1"), P::Caption, QStringLiteral("Symboler")},
            {QStringLiteral("Baggrunde1"), P::Caption, QStringLiteral("Baggrunde")},
            {QStringLiteral("Billeder1"), P::Caption, QStringLiteral("Billeder")},
            {QStringLiteral("GifAnimationer1"), P::Caption, QStringLiteral("Gif-animationer")},
            {QStringLiteral("Arrows1"), P::Caption, QStringLiteral("Sideskiftpile")},
            {QStringLiteral("Indstillinger1"), P::Caption, QStringLiteral("Indstillinger")},
            {QStringLiteral("Indstcentreret1"), P::Caption, QStringLiteral("Tilpas billeder til side")},
            {QStringLiteral("Fastbilledstrrelse1"), P::Caption, QStringLiteral("Indsæt med fast billedstørrelse     ")},
            {QStringLiteral("Browserbilleder1"), P::Caption, QStringLiteral("Størrelse på browserbilleder")},
            {QStringLiteral("Kopiertilclipbordet1"), P::Caption, QStringLiteral("Kopier til klipbordet")},
            {QStringLiteral("FotoChip1"), P::Caption, QStringLiteral("Tøm fotochip")},
            {QStringLiteral("Lup1"), P::Caption, QStringLiteral("\"Lup\"")},
            {QStringLiteral("btnLup"), P::Caption, QStringLiteral("Lup")},
            {QStringLiteral("miSaveThumbnails"), P::Caption, QStringLiteral("Aktiver \"hurtig gentegning\"")},
            {QStringLiteral("Indstallebilleder1"), P::Caption, QStringLiteral("Indsæt alle billeder")},
            {QStringLiteral("benMappe1"), P::Caption, QStringLiteral("Find mappe i Stifinder")},
        },
        {
            {QString(), P::WindowCaption, QStringLiteral("Image -browser")},
            {QStringLiteral("ScrollBox1"), P::Hint, QStringLiteral("\"Drag\" images to the page or to a button and \"Drop\" them.")},
            {QStringLiteral("Panel2"), P::Caption, QStringLiteral("Size of browser images")},
            {QStringLiteral("btnLuk"), P::Caption, QStringLiteral("Close")},
            {QStringLiteral("btnGentegn"), P::Caption, QStringLiteral("Redraw")},
            {QStringLiteral("cbHeight"), P::Caption, QStringLiteral("Height")},
            {QStringLiteral("cbWidth"), P::Caption, QStringLiteral("Width")},
            {QStringLiteral("btnStopBrowser"), P::Caption, QStringLiteral("Stop browser")},
            {QStringLiteral("Indstsombaggrund2"), P::Caption, QStringLiteral("Background")},
            {QStringLiteral("Indstsomsideskiftpil1"), P::Caption, QStringLiteral("Page change arrow")},
            {QStringLiteral("Anvendsom1"), P::Caption, QStringLiteral("Use as")},
            {QStringLiteral("KopiertilLokalbilledsamling1"), P::Caption, QStringLiteral("Copy to \"image collection\"")},
            {QStringLiteral("Kopiertilsymbolsamling1"), P::Caption, QStringLiteral("Copy to \"symbol collection\"")},
            {QStringLiteral("Kopiertilbaggrundssamling1"), P::Caption, QStringLiteral("Copy to \"background collection\"")},
            {QStringLiteral("KopiertilGifsamling1"), P::Caption, QStringLiteral("Copy to \"Gif collection\"")},
            {QStringLiteral("Sletbilledet1"), P::Caption, QStringLiteral("Delete the image")},
            {QStringLiteral("ben1"), P::Caption, QStringLiteral("Open folder  ")},
            {QStringLiteral("Samlinger1"), P::Caption, QStringLiteral("Collections")},
            {QStringLiteral("Vissymbolfelter1"), P::Caption, QStringLiteral("Symbols")},
            {QStringLiteral("Baggrunde1"), P::Caption, QStringLiteral("Backgrounds")},
            {QStringLiteral("Billeder1"), P::Caption, QStringLiteral("Images")},
            {QStringLiteral("GifAnimationer1"), P::Caption, QStringLiteral("Gif animations")},
            {QStringLiteral("Arrows1"), P::Caption, QStringLiteral("Page change arrows")},
            {QStringLiteral("Indstillinger1"), P::Caption, QStringLiteral("Settings")},
            {QStringLiteral("Indstcentreret1"), P::Caption, QStringLiteral("Fit images to page")},
            {QStringLiteral("Fastbilledstrrelse1"), P::Caption, QStringLiteral("Insert with fixed image size     ")},
            {QStringLiteral("Browserbilleder1"), P::Caption, QStringLiteral("Size of browser images")},
            {QStringLiteral("Kopiertilclipbordet1"), P::Caption, QStringLiteral("Copy to clipboard")},
            {QStringLiteral("FotoChip1"), P::Caption, QStringLiteral("Copy photo chip")},
            {QStringLiteral("Lup1"), P::Caption, QStringLiteral("\"Magnifier\"")},
            {QStringLiteral("btnLup"), P::Caption, QStringLiteral("Magnifier")},
            {QStringLiteral("miSaveThumbnails"), P::Caption, QStringLiteral("Activate \"quick redraw\"")},
            {QStringLiteral("Indstallebilleder1"), P::Caption, QStringLiteral("Add all images")},
            {QStringLiteral("benMappe1"), P::Caption, QStringLiteral("Find folder in file manager")},
        },
    };
    ApplyCaptionTexts(this, texts);
    // A field's placeholder is no caption the table can set.
    edSearch->setPlaceholderText(core::TranslateText(QStringLiteral("Søg")));
}

// Shows the browser's current picture in a window of its own. The arrow buttons do not redraw it:
// they change MagnifySize and emit sizeChanged, and the browser answers by calling ShowPicture for
// the current file.
TfmLup::TfmLup(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fmLup"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *spin = new QHBoxLayout;
    SpinUp = new QToolButton(this);
    SpinUp->setObjectName(QStringLiteral("SpinUp"));
    SpinUp->setArrowType(Qt::UpArrow);
    SpinDown = new QToolButton(this);
    SpinDown->setObjectName(QStringLiteral("SpinDown"));
    SpinDown->setArrowType(Qt::DownArrow);
    spin->addWidget(SpinUp);
    spin->addWidget(SpinDown);
    spin->addStretch();
    layout->addLayout(spin);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    layout->addWidget(Image1);
    connect(SpinUp, &QToolButton::clicked, this, [this] {
        MagnifySize += 30;
        emit sizeChanged();
    });
    connect(SpinDown, &QToolButton::clicked, this, [this] {
        // Goes down in steps of 30 to a floor of 50: from 100 to 70, then 50, and no further.
        MagnifySize = std::max(50, MagnifySize - 30);
        emit sizeChanged();
    });
}

// A GIF runs as a movie with the arrow buttons hidden; other kinds are loaded as one still image.
// For a still, `tileEdge` decides whether it is scaled at all and MagnifySize to what size.
void TfmLup::ShowPicture(const QString &file, int tileEdge)
{
    show();
    const bool gif = QFileInfo(file).suffix().compare(QLatin1String("gif"), Qt::CaseInsensitive) == 0;
    // The old movie is a child of Image1 and would live on behind the next picture. movie()
    // answers null when there is none, which delete accepts.
    delete Image1->movie();
    if (gif) {
        SpinUp->setVisible(false);
        SpinDown->setVisible(false);
        auto *movie = new QMovie(file, QByteArray(), Image1);
        // The first frame has to be decoded before its size can be read.
        movie->jumpToFrame(0);
        QSize natural = movie->currentImage().size();
        setWindowTitle(QFileInfo(file).fileName() + QStringLiteral("   ") + QString::number(natural.width())
                       + QLatin1Char('x') + QString::number(natural.height()) + QStringLiteral(" pixels"));
        // A GIF larger than MagnifySize on either side gets a longer side of 175: 350 by 200 has
        // the ratio 1.75 and becomes 175 by 100.
        if (natural.width() > MagnifySize || natural.height() > MagnifySize) {
            const double ratio = double(natural.width()) / std::max(1, natural.height());
            natural = ratio > 1 ? QSize(175, core::roundHalfEven(175 / ratio)) : QSize(core::roundHalfEven(ratio * 175), 175);
        }
        movie->setScaledSize(natural);
        Image1->setMovie(movie);
        movie->start();
        Image1->setFixedSize(natural);
        adjustSize();
        return;
    }
    SpinUp->setVisible(true);
    SpinDown->setVisible(true);
    core::pictures::PngPicture png;
    if (!core::pictures::LoadPictureAsPng(file, png)) {
        Image1->clear();
        return;
    }
    QImage picture = png.toImage();
    const double r = double(picture.height()) / std::max(1, picture.width());
    // The longer side becomes MagnifySize: at 200, a picture of 800 by 600 has r 0.75 and is shown
    // as 200 by 150. One that is no larger than the tile's edge on both sides keeps its own size.
    const QSize target = r >= 1 ? QSize(core::roundHalfEven(MagnifySize / r), MagnifySize)
                                : QSize(MagnifySize, core::roundHalfEven(r * MagnifySize));
    if (picture.height() > tileEdge || picture.width() > tileEdge)
        picture = picture.scaled(target.expandedTo(QSize(1, 1)), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    Image1->setPixmap(QPixmap::fromImage(picture));
    Image1->setFixedSize(picture.size());
    setWindowTitle(QFileInfo(file).fileName() + QStringLiteral("   ") + QString::number(picture.width())
                   + QLatin1Char('x') + QString::number(picture.height()) + QStringLiteral(" pixels"));
    adjustSize();
}

void TfmLup::wheelEvent(QWheelEvent *event)
{
    emit wheelScrolled(event->angleDelta().y());
    event->accept();
}

// Hiding counts as closing, so a magnifier made by btnLupClick is deleted through WA_DeleteOnClose
// instead of staying on unseen. When the hiding came from close() itself, Qt ignores this second
// call.
void TfmLup::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    close();
}

// Makes the window on first use. The caption routine is registered once, together with the new
// window, while the tool-window registration is renewed at each call.
TImagesBoard *ImagesBoard()
{
    if (!imagesBoardInstance) {
        imagesBoardInstance = new TImagesBoard;
        TImagesBoard *form = imagesBoardInstance;
        registerCaptionRoutine(QStringLiteral("TImagesBoard"), form, [form] { form->TranslateImagesBoardForm(); });
    }
    keepToolWindowRegistered(QStringLiteral("TImagesBoard"), imagesBoardInstance);
    return imagesBoardInstance;
}

// For callers that must not create the window: null before its first use and after its
// destruction.
TImagesBoard *existingImagesBoard()
{
    return imagesBoardInstance;
}

void ShowImagesBoard()
{
    MainWindowServices *w = mainWindow();
    // The browser opens in edit mode only, which is also what Image1MouseDown demands before it
    // starts a drag.
    if (!w || !w->EditMode()) {
        core::dialogs().information(core::TranslateText(QStringLiteral("Projektet er ikke i \"Redigeringstilstand\"")));
        return;
    }
    TImagesBoard *board = ImagesBoard();
    board->show();
    board->raise();
    board->activateWindow();
}

} // namespace quorelle::editor
