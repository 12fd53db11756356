#include "editor/mainwindow/base/main_form.h"

#include "controls/objects/highlight_bars.h"

#include "controls/page/answer_buttons.h"
#include "controls/page/scan_frame.h"
#include "controls/services/named_widget.h"
#include "editor/common/tool_window_registry.h"
#include "editor/mainwindow/editing/text_field_mouse.h"

#include "controls/objects/many_shape.h"
#include "controls/objects/shape2.h"
#include "controls/objects/windows_media_player2.h"
#include "controls/page/mouse_road.h"
#include "core/base/dialog_service.h"
#include "core/base/windows_color.h"
#include "core/files/write_report.h"
#include "core/play/event_sounds.h"
#include "core/text/font_substitution.h"
#include "core/text/translate.h"
#include "editor/common/editor_window_routines.h"
#include "editor/common/files/save_project_as.h"
#include "editor/common/language/translate_main_form.h"
#include "editor/common/object_node_store.h"
#include "editor/events/pages/page_targets.h"
#include "editor/events/pages/show_page.h"
#include "editor/events/picture_choice.h"
#include "editor/events/sounds/sound_recorder_form.h"
#include "editor/mainwindow/base/main_menu.h"
#include "editor/mainwindow/base/window_commands.h"
#include "editor/mainwindow/editing/align_form.h"
#include "editor/mainwindow/editing/cut_frame.h"
#include "editor/mainwindow/editing/object_commands.h"
#include "editor/mainwindow/editing/object_menus.h"
#include "editor/mainwindow/editing/page_insert.h"
#include "editor/mainwindow/editing/page_mouse.h"
#include "editor/mainwindow/editing/picture_tools.h"
#include "editor/mainwindow/mode_switch.h"
#include "editor/mainwindow/testmode/line_reader.h"
#include "editor/mainwindow/testmode/object_animation.h"
#include "editor/mainwindow/testmode/page_arrows.h"
#include "editor/mainwindow/testmode/scoring.h"
#include "editor/mainwindow/testmode/video_objects.h"
#include "editor/project/project_load.h"
#include "editor/project/project_neighbours.h"
#include "editor/project/start_form.h"
#include "editor/properties/tekst_label_form.h"
#include "media/sound/event_sound_player.h"
#include "platform/timer.h"

#include <QAction>
#include <QColorDialog>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>

#include <typeinfo>

namespace quorelle::editor {

namespace {

TMainForm *theMainForm = nullptr;

QPixmap iconPicture(const QColor &color)
{
    QPixmap picture(16, 16);
    picture.fill(color);
    return picture;
}

} // namespace

TMainForm *MainForm()
{
    return theMainForm;
}

TMainForm::TMainForm(const MainFormOptions &options, QWidget *parent)
    : QWidget(parent)
    , m_options(options)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Quorelle"));
    // The editor holds the whole project in memory and writes it on every command: a failed
    // write loses nothing while the author saves it elsewhere, which is offered only while
    // the project can be read whole (not with its drive pulled).
    core::SetWriteFailureAdvice(
        QStringLiteral("Projektet er stadig helt i Quorelle og gemmes igen ved næste ændring."),
        std::function<bool()>(ProjectCanBeCopied));
    core::ResetWriteFailures();
    resize(1024, 768);
    createComponents();
    theMainForm = this;
    setMainWindow(this);
    registerProjectPrimings();
    FormCreate();
}

TMainForm::~TMainForm()
{
    // The page's controls are children of this window and go with it; the nodes only point to them.
    m_objects.clear();
    if (mainWindow() == this)
        setMainWindow(nullptr);
    if (theMainForm == this) {
        theMainForm = nullptr;
        registerProjectPriming(ProjectPriming::MainWindowCounters, QStringLiteral("TMainForm"), {});
        registerProjectPriming(ProjectPriming::ClickDelays, QStringLiteral("TMainForm"), {});
        registerProjectPriming(ProjectPriming::PageRunTime, QStringLiteral("DeleteClearOnCloseTexts"), {});
        registerProjectPriming(ProjectPriming::MainWindowSetup, QStringLiteral("SetupDropFiles"), {});
        registerProjectPriming(ProjectPriming::MainWindowSetup, QStringLiteral("SetupLineReader"), {});
        registerProjectPriming(ProjectPriming::MainWindowSetup, QStringLiteral("RefreshBackgroundCopyLabels"), {});
    }
}

PageObjectHandlers &TMainForm::ObjectHandlers()
{
    return *m_handlers;
}

void TMainForm::createComponents()
{
    auto *page = controls::makeNamed<controls::TManyShape>(this, "Siden");
    page->setGeometry(rect());
    m_siden = page;
    m_tilbage = controls::makeNamed<QLabel>(this, "Tilbage");
    m_frem = controls::makeNamed<QLabel>(this, "Frem");
    m_btnTools = controls::makeNamed<QWidget>(this, "btnTools");
    m_epTransition = controls::makeNamed<QWidget>(this, "epTransition");
    m_epTransition->hide();
    // The highlight bars that frame or shade an object under the mouse in test mode.
    for (const char *bar : {"epHighlightTop", "epHighlightBottom", "epHighlightLeft", "epHighlightRight"})
        controls::makeNamed<QWidget>(this, bar)->hide();
    const controls::AnswerPanelWidgets answers = controls::MakeAnswerPanel(this);
    m_pnlSletTekst = answers.panel;
    m_btnOkRightText = answers.ok;
    m_btnSletTekst = answers.erase;
    m_btnBackspace = answers.backspace;
    auto *pageNumber = controls::makeNamed<QLabel>(this, "lbSidetal");
    pageNumber->hide();
    // The label shows the page number; only its hint depends on the language.
    registerMainFormText(QStringLiteral("lbSidetal"),
                         {QString(), QString(), QStringLiteral("Sidetal"), QStringLiteral("Page number")});
    auto *saveNotice = controls::makeNamed<QLabel>(this, "lbSaveas");
    saveNotice->setStyleSheet(QStringLiteral("color: yellow; background: darkblue;"));
    saveNotice->hide();

    // The eight resize grips; the selection code places and shows them.
    for (const char *name : {"shaA", "shaB", "shaC", "shaD", "shaAB", "shaCD", "shaBD", "shaCA"}) {
        auto *grip = controls::makeNamed<QWidget>(this, name);
        grip->setAutoFillBackground(true);
        grip->setPalette(QPalette(Qt::black));
        grip->hide();
    }
    m_shCut = controls::makeNamed<controls::TShape2>(this, "shCut");
    // Controls that keep the keyboard focus away from the page objects, out of sight.
    controls::makeNamed<QWidget>(this, "btnSetFocus")->setFocusPolicy(Qt::StrongFocus);
    controls::makeNamed<QWidget>(this, "edSetOutOfFocus")->setFocusPolicy(Qt::StrongFocus);

    // Measures label text: it takes a label's font, and its size is the line's (hidden).
    auto *balloon = controls::makeNamed<QLabel>(this, "lbBalloon");
    balloon->setFont(core::fontFromStored(QStringLiteral("Tahoma"), 8, 0));
    balloon->hide();

    m_colorDialog = controls::makeNamed<QColorDialog>(this, "ColorDialog1");
    m_colorDialog->setOption(QColorDialog::DontUseNativeDialog);
    m_colorDialog->hide();

    const char *menuNames[7] = {"PopupMenuImage", "PopupMenuGif", "PopupMenuVideo", "PopupMenuFlash",
                                "PopupMenuButton", "PopupMenuText", "PopupMenuHotSpot"};
    for (int i = 0; i < 7; ++i)
        m_menus[i] = controls::makeNamed<QMenu>(this, menuNames[i]);
    m_popupMenuSPoints = controls::makeNamed<QMenu>(this, "PopupMenuSPoints");

    // The end panel over the closing page: back one page, start again, stop the test.
    auto *endPanel = controls::makeNamed<QWidget>(this, "pnlSlut");
    endPanel->resize(3 * 64 + 20, 64);
    int left = 0;
    for (const char *name : {"btnBack", "btnForfra", "btnStop2"}) {
        controls::makeNamed<QPushButton>(endPanel, name)->setGeometry(left, 0, 64, 64);
        left += 64 + 10;
    }
    endPanel->hide();

    m_timers = MainFormTimers::create(this, &HoldDelayPassed);
    m_mediaPlayer1 = controls::makeNamed<media::MpvSoundPlayer>(this, "MediaPlayer1");

    // The closing panel with the logo; shown only by the shutdown.
    m_epFinale = controls::makeNamed<QWidget>(this, "epFinale");
    m_epFinale->setAutoFillBackground(true);
    m_epFinale->hide();
    auto *logo = controls::makeNamed<QLabel>(m_epFinale, "epLogo");
    logo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    logo->resize(400, 240);
    m_epLogo = logo;
    m_lbVersion = controls::makeNamed<QLabel>(m_epLogo, "lbVersion");
    m_lbVersion->setStyleSheet(QStringLiteral("color: white;"));
    m_lbVersion->move(0, 212);
    createPageChangeComponents();
    // The switch-scanning frame, above the memory game's card frames.
    controls::ScanFrame::createPanels(this);
    // A page show starts tiChangingPage; until it runs out the mode switch is refused.
    connect(m_timers.tiChangingPage, &platform::Timer::timeout, this, [this] {
        modeSwitchNeighbours().SetTestButtonsEnabled(true);
        m_timers.tiChangingPage->stop();
    });
    createMoveSizeComponents();
    createMouseComponents();
    CreateTextFieldMenuItems(*this, PopupMenuText());
    // ---- Page insertion ----
    ConnectPageInsertCommands(this);
    // ---- end of the page insertion block ----

    // ---- Page shortcuts and window services ----
    ConnectWindowCommands(*this);
    // ---- end of the page shortcuts and window services block ----

    // ---- Align window ----
    ConnectAlignCommands(*this);
    // ---- end of the align window block ----

    // ---- Main window commands ----
    createMainCommandComponents();
    // ---- end of the main window commands block ----

    // ---- Object animation ----
    ConnectObjectAnimation(*this);
    // ---- end of the object animation block ----

    // ---- Page-turn arrows and the scan switch ----
    ConnectArrowsAndScanSwitch(*this);
    // ---- end of the arrows block ----

    // ---- Line reader ----
    new LineReader(*this);
    registerProjectPriming(ProjectPriming::MainWindowSetup, QStringLiteral("SetupLineReader"),
                           [] { editor::SetupLineReader(); });
    // ---- end of the line reader block ----

    // ---- Object commands ----
    ConnectObjectCommands(*this);
    // ---- end of the object commands block ----

    // ---- Picture cut frame ----
    ConnectCutFrame(*this);
    // ---- end of the picture cut frame block ----

    // ---- Picture tools ----
    ConnectPictureTools(*this);
    // ---- end of the picture tools block ----

    // ---- Video objects ----
    ConnectVideoObjects(*this);
    // ---- end of the video objects block ----

    // ---- Object context menus ----
    ConnectObjectMenus(*this);
    // ---- end of the object context menus block ----

    // ---- Picture choice ----
    ConnectPictureChoice(*this);
    // ---- end of the picture choice block ----
}

// ---- Line reader ----
int TMainForm::SLDIndex() const
{
    const auto *reader = findChild<LineReader *>(QStringLiteral("LineReader"), Qt::FindDirectChildrenOnly);
    return reader ? reader->SLDIndex : 0;
}
// ---- end of the line reader block ----

void TMainForm::createPageChangeComponents()
{
    // The two card frames of the memory game, shown around the chosen cards.
    controls::MakeCardFrames(this);
    // The hidden menu with the keys of the page and of scanning, which the mode switch sets.
    CreateMainMenu(this);
}

void TMainForm::createMouseComponents()
{
    m_handlers = std::make_unique<PageMouseHandlers>(*this);
    auto *page = static_cast<controls::TManyShape *>(m_siden);
    connect(page, &controls::TManyShape::mouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &at) { m_handlers->SidenMouseDown(button, at); });
    connect(page, &controls::TManyShape::mouseUp, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &at) { m_handlers->SidenMouseUp(button, at); });
    connect(page, &controls::TManyShape::click, this, [this] { m_handlers->SidenClick(); });
    // The hidden menu's paste of a metafile picture; the page press shows it when it applies.
    if (!findChild<QAction *>(QStringLiteral("Indstmetafil1"))) {
        auto *pasteMetafile = new QAction(this);
        pasteMetafile->setObjectName(QStringLiteral("Indstmetafil1"));
        pasteMetafile->setVisible(false);
        addAction(pasteMetafile);
    }
    connect(m_timers.tiExecuteAFile, &platform::Timer::timeout, this, [this] { tiExecuteAFileTimer(*this); });
    // The record and delete-sound buttons under an object; SetRecButtons places them.
    m_btnRec1 = controls::makeNamed<QPushButton>(this, "btnRec1");
    m_btnRec1->resize(32, 32);
    m_btnRec1->hide();
    m_btnSletLyd = controls::makeNamed<QPushButton>(this, "btnSletLyd");
    m_btnSletLyd->resize(32, 32);
    m_btnSletLyd->hide();
    controls::DressRecButtons(static_cast<QPushButton *>(m_btnRec1), static_cast<QPushButton *>(m_btnSletLyd));
    connect(static_cast<QPushButton *>(m_btnRec1), &QPushButton::clicked, this, &TMainForm::btnRec1Click);
}

// ---- Quick-record button ----
void TMainForm::btnRec1Click()
{
    fmSoundRec()->PressRecordButton(m_btnRec1, RecSelectName);
}
// ---- end of the quick-record button block ----

void TMainForm::SetRecButtons(QWidget *control, bool visible)
{
    m_btnRec1->setVisible(visible && control);
    m_btnSletLyd->setVisible(visible && control);
    if (visible && control)
        controls::PlaceRecButtons(m_btnRec1, m_btnSletLyd, control->geometry(), height());
}

bool TMainForm::RecButtonsShown() const
{
    return !m_btnRec1->isHidden();
}

void TMainForm::StartPagePoints(const QStringList &pointEvents)
{
    PointCounter = 0;
    ExecutedEventList.clear();
    m_pointEventList = pointEvents;
}

void TMainForm::ClearPageTools()
{
    CrosswordCell = nullptr;
    CrosswordTile = nullptr;
    CutAreaMode = false;
    CopyAreaMode = false;
}

void TMainForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The page canvas is the whole client area, whatever size the project gives the window.
    m_siden->setGeometry(rect());
}

QList<QObject *> TMainForm::components() const
{
    QList<QObject *> list;
    const QList<QObject *> kids = children();
    for (QObject *child : kids)
        list << child;
    // Controls inside panels are components of the window too.
    for (QObject *panel : kids) {
        for (QObject *inner : panel->findChildren<QObject *>())
            list << inner;
    }
    return list;
}

PMyObject TMainForm::FirstObject() const
{
    return m_objects.empty() ? nullptr : m_objects.front().get();
}

QList<PMyObject> TMainForm::objectNodes() const
{
    QList<PMyObject> nodes;
    for (PMyObject node = FirstObject(); node; node = node->PNext)
        nodes << node;
    return nodes;
}

PMyObject TMainForm::AppendObject(const QString &name)
{
    auto node = std::make_unique<TMyObject>();
    node->Navn = name;
    if (!m_objects.empty())
        m_objects.back()->PNext = node.get();
    m_objects.push_back(std::move(node));
    return m_objects.back().get();
}

// ---- Object factory and deletion ----

void TMainForm::relinkObjects(const QList<PMyObject> &order)
{
    ObjectNodeStore store{std::move(m_objects), std::move(m_detachedObjects)};
    store.relink(order);
    m_objects = std::move(store.onList);
    m_detachedObjects = std::move(store.detached);
}

void TMainForm::DisposeObjectNode(PMyObject node)
{
    ObjectNodeStore store{{}, std::move(m_detachedObjects)};
    store.dispose(node);
    m_detachedObjects = std::move(store.detached);
}

// ---- end of the object factory and deletion block ----

void TMainForm::setProjectPath(const QString &folder, const QString &name, const QString &ext)
{
    m_projectFolder = folder;
    m_projectName = name;
    m_projectExt = ext;
}

void TMainForm::CloseMediaPlayer1()
{
    if (m_mediaPlayer1)
        m_mediaPlayer1->close();
}

void TMainForm::ShowAndCloseStartForm()
{
    StartForm()->show();
    CloseStartForm();
}

void TMainForm::LoadProjectIntoEditor()
{
    editor::LoadProjectIntoEditor();
}

void TMainForm::ShowPage()
{
    projectNeighbours().ShowPage(m_currentPage);
}

void TMainForm::registerProjectPrimings()
{
    // What a project load sets in this window, at the places the load names.
    registerProjectPriming(ProjectPriming::MainWindowCounters, QStringLiteral("TMainForm"), [this] {
        m_projectIniOpen = true;
        PointCounter = 0;
        PageVisitCounter = 0;
        ExecutedEventList.clear();
        ShowPointCounterInButtons(PointCounter);
        // A new project ends any in-place editing of the old one's text.
        if (QWidget *inPlace = toolWindow(QStringLiteral("TfmEditText")))
            inPlace->hide();
    });
    registerProjectPriming(ProjectPriming::MainWindowSetup, QStringLiteral("SetupDropFiles"),
                           [this] { SetupDropFiles(this); });
    // ---- Labels ----
    // Labels that copy the page are drawn over the opened project's first page.
    registerProjectPriming(ProjectPriming::MainWindowSetup, QStringLiteral("RefreshBackgroundCopyLabels"),
                           [] { RefreshBackgroundCopyLabels(); });
    // ---- end of the labels block ----
    // Answers marked to be cleared start empty in every session with the project.
    registerProjectPriming(ProjectPriming::PageRunTime, QStringLiteral("DeleteClearOnCloseTexts"),
                           [] { DeleteClearOnCloseTexts(); });
    registerProjectPriming(ProjectPriming::Backdrop, QStringLiteral("RecordVisitedPage"), [] { RecordVisitedPage(); });
    registerProjectPriming(ProjectPriming::ClickDelays, QStringLiteral("TMainForm"), [this] {
        m_timers.tiHoldMouseDelay->setInterval(
            m_projectIni.readInteger(QStringLiteral("Projekt"), QStringLiteral("HoldMouseDelay"), 1));
        m_timers.tiClickDelay->setInterval(
            m_projectIni.readInteger(QStringLiteral("Projekt"), QStringLiteral("ClickDelay"), 300));
    });
}

QCursor TMainForm::ObjectCursor() const
{
    // Cursor 1 is the one LoadNamedCursor loaded.
    return m_objectCursorNumber == 1 ? CustomCursor(1) : QCursor(Qt::PointingHandCursor);
}

int TMainForm::PixelsPerInch() const
{
    return logicalDpiY();
}

QPixmap TMainForm::imgBopup() const
{
    return iconPicture(QColor(0x33, 0x66, 0xcc));
}

QPixmap TMainForm::imgPicture() const
{
    return iconPicture(QColor(0x33, 0x99, 0x33));
}

QPixmap TMainForm::imgbookmark() const
{
    return iconPicture(QColor(0xcc, 0x99, 0x00));
}

QPixmap TMainForm::fullscreenIcon() const
{
    return iconPicture(QColor(0x66, 0x66, 0x66));
}

void TMainForm::CloseAllPageVideos()
{
    for (PMyObject node = FirstObject(); node; node = node->PNext) {
        // Exactly the page video class: other players are left alone.
        if (node->AObject && typeid(*node->AObject) == typeid(controls::TWindowsMediaPlayer2))
            static_cast<controls::TWindowsMediaPlayer2 *>(node->AObject)->close();
    }
}

} // namespace quorelle::editor

namespace quorelle::editor {

QProgressBar *TMainForm::ProgressBar1() const
{
    auto *bar = findChild<QProgressBar *>(QStringLiteral("ProgressBar1"), Qt::FindDirectChildrenOnly);
    if (!bar) {
        bar = new QProgressBar(const_cast<TMainForm *>(this));
        bar->setObjectName(QStringLiteral("ProgressBar1"));
        bar->setTextVisible(false);
        bar->resize(bar->width(), 12);
        bar->hide();
    }
    return bar;
}

} // namespace quorelle::editor
