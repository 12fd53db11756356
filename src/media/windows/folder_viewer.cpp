/*
 * Shows the pictures and videos of one folder over the whole screen, one at a time, with a slide
 * show, sounds, captions and tools that change the files. Opening has a fixed order: `listFolder`
 * reads the names, `FormShow` copies them into `FVStringlist` in the chosen order, and
 * `LoadFirstImage` picks the item. After that each move changes `FVIndex` and goes through
 * `showItem`, which sets up sound, picture or video, layout and caption. The slide show is steered
 * by `soundEnded`, `soundTimerTimeOut` and `m_waitingForSound` together. `closeViewer` ends all of
 * this and empties the list.
 */
#include "media/windows/folder_viewer.h"
#include "media/windows/media_window_parts.h"

#include "controls/objects/windows_media_player2.h"
#include "core/base/dialog_service.h"
#include "core/files/folder_containment.h"
#include "core/files/path_resolver.h"
#include "core/files/picture_file_names.h"
#include "core/files/project_data_file.h"
#include "core/pictures/picture_files.h"
#include "core/pictures/picture_optimisation.h"
#include "core/pictures/png_operations.h"
#include "core/pictures/resampling.h"
#include "core/play/folder_viewer_rules.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/text/translate.h"
#include "media/play/eye_tracker_targets.h"
#include "media/sound/event_sound_player.h"
#include "media/windows/folder_viewer_pictures.h"
#include "media/windows/folder_viewer_rec.h"
#include "media/windows/media_window_scanner.h"
#include "media/windows/thumb_viewer.h"
#include "platform/timer.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace quorelle::media {

namespace {

const QString kFvQtb = QStringLiteral("QTB");
const QString kFvBarTop = QStringLiteral("CAT");
const QString kFvVideoMaximize = QStringLiteral("videoMaximize");
constexpr int kFvCaptionHeight = 48;
constexpr int kFvToolEdge = 40;

// The guarded pointer turns null by itself when the window is deleted, so callers test it instead
// of tracking the window's lifetime. It is returned by reference so that the ensure and release
// helpers can work on the one instance.
QPointer<TfmFolderViewer> &folderViewerInstance()
{
    static QPointer<TfmFolderViewer> instance;
    return instance;
}

FolderViewerHost &installedFolderViewerHost()
{
    static FolderViewerHost host;
    return host;
}

QLabel *fvWhiteLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setStyleSheet(QStringLiteral("color: white;"));
    return label;
}

} // namespace

void setFolderViewerHost(const FolderViewerHost &host)
{
    // Stored first for windows made later. Windows that exist already hold a copy of their own, so
    // the new host has to be put into each of them as well.
    installedFolderViewerHost() = host;
    if (TfmFolderViewer *window = folderViewerInstance())
        window->host() = host;
    if (TfmThumbViewer *window = fmThumbViewer())
        window->host() = host;
}

const FolderViewerHost &folderViewerHost()
{
    return installedFolderViewerHost();
}

void OpenFolderInFileManager(const FolderViewerHost &host, const QString &folder)
{
    // Only a directory opens: the desktop's opener would run a file of the same name.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    if (host.openFolder)
        host.openFolder(folder);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

// ---- the window ----

TfmFolderViewer::TfmFolderViewer(FolderViewerHost host, MediaWindowHost media, QWidget *parent)
    : QWidget(parent, kMediaWindowFlags)
    , m_host(std::move(host))
    , m_media(std::move(media))
{
    SetUpMediaWindowLook(this, QStringLiteral("fmFolderViewer"), QStringLiteral("Folderviewer"));

    m_image1 = new QLabel(this);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setAlignment(Qt::AlignCenter);

    m_video = new controls::TWindowsMediaPlayer2(this);
    m_video->setObjectName(QStringLiteral("WindowsMediaPlayer1"));
    m_video->hide();

    m_pnlCaption = new QLabel(this);
    m_pnlCaption->setObjectName(QStringLiteral("pnlCaption"));
    m_pnlCaption->setAlignment(Qt::AlignCenter);
    m_pnlCaption->setStyleSheet(QStringLiteral("QLabel { color: white; font-size: 20pt; background: black; }"));
    m_pnlCaption->hide();
    // A label has no click signal, so its double click is caught in `eventFilter`, which opens the
    // caption for editing.
    m_pnlCaption->installEventFilter(this);

    m_lbCount = fvWhiteLabel(this, "lbCount", QString());
    m_lbCount->setStyleSheet(QStringLiteral("QLabel { color: white; font-size: 14pt; }"));

    m_pnlMain = new QWidget(this);
    m_pnlMain->setObjectName(QStringLiteral("pnlMain"));
    m_pnlMain->setAutoFillBackground(true);
    QPalette bar = m_pnlMain->palette();
    bar.setColor(QPalette::Window, QColor(31, 31, 31));
    m_pnlMain->setPalette(bar);
    m_btnPrev = folderViewerButton(m_pnlMain, "btnPrev", FolderViewerPicture::Prev);
    m_btnPlay = folderViewerButton(m_pnlMain, "btnPlay", FolderViewerPicture::Play);
    m_btnPause = folderViewerButton(m_pnlMain, "btnPause", FolderViewerPicture::Pause);
    m_btnNext = folderViewerButton(m_pnlMain, "btnNext", FolderViewerPicture::Next);
    m_btnClose = folderViewerButton(m_pnlMain, "btnClose", FolderViewerPicture::Close);
    m_imgPlaySound = folderViewerButton(m_pnlMain, "imgPlaySound", FolderViewerPicture::Sound);
    m_btnThumbs = folderViewerButton(m_pnlMain, "btnThumbs", FolderViewerPicture::Thumbs);
    m_imgFullScreen = folderViewerButton(m_pnlMain, "imgFullScreen", FolderViewerPicture::Stretch);
    m_imgNFullScreen = folderViewerButton(m_pnlMain, "imgNFullScreen", FolderViewerPicture::NormalSize);
    m_imgPosTools = folderViewerButton(m_pnlMain, "imgPosTools", FolderViewerPicture::PosTools);
    // Play and pause share one place in the bar, and so do stretch and normal size, so one of each
    // pair has to be hidden. Both size buttons stay away until a video is shown.
    m_btnPause->hide();
    m_imgFullScreen->hide();
    m_imgNFullScreen->hide();
    m_imgPlaySound->hide();

    m_pnlReplay = new QWidget(this);
    m_pnlReplay->setObjectName(QStringLiteral("pnlReplay"));
    m_imgReplay = folderViewerButton(m_pnlReplay, "imgReplay", FolderViewerPicture::Replay);
    m_pnlReplay->hide();

    m_btnTool = folderViewerButton(this, "btnTool", FolderViewerPicture::Tool);
    m_btnTool->setGeometry(10, 10, kFvToolEdge, kFvToolEdge);
    m_btnTool->setIconSize(QSize(kFvToolEdge, kFvToolEdge));

    // The tool panel: a caption over each group of small buttons.
    m_pnlTools = new QWidget(this);
    m_pnlTools->setObjectName(QStringLiteral("pnlTools"));
    m_pnlTools->setAutoFillBackground(true);
    QPalette tools = m_pnlTools->palette();
    tools.setColor(QPalette::Window, QColor(60, 60, 60));
    m_pnlTools->setPalette(tools);
    struct ToolGroup
    {
        const char *caption;
        QList<QPair<const char *, FolderViewerPicture>> buttons;
    };
    const QList<ToolGroup> groups = {
        {"Luk:", {{"imgCloseTools", FolderViewerPicture::CloseTools}}},
        {"Roter:", {{"imgRorateR", FolderViewerPicture::RotateRight}, {"imgRorateL", FolderViewerPicture::RotateLeft}}},
        {"Resize:", {{"btnResize", FolderViewerPicture::Resize}}},
        {"Vis mappe:", {{"imgOpenfolder", FolderViewerPicture::OpenFolder}}},
        {"Lyd:", {{"imgRecord", FolderViewerPicture::Record}}},
        {"Tekst:", {{"imgText", FolderViewerPicture::Text}}},
        {"Visning:", {{"imgOptions", FolderViewerPicture::Options}}},
        {"Auto:", {{"SpinButton1Up", FolderViewerPicture::SpinUp}, {"SpinButton1Down", FolderViewerPicture::SpinDown}}},
    };
    int x = 10;
    for (const ToolGroup &group : groups) {
        QLabel *caption = fvWhiteLabel(m_pnlTools, "", core::TranslateText(group.caption));
        caption->adjustSize();
        caption->move(x, 6);
        int bx = x;
        for (const auto &entry : group.buttons) {
            QPushButton *button = folderViewerButton(m_pnlTools, entry.first, entry.second);
            button->setGeometry(bx, 30, kFvToolEdge, kFvToolEdge);
            button->setIconSize(QSize(kFvToolEdge, kFvToolEdge));
            bx += kFvToolEdge + 4;
        }
        // A group is as wide as its buttons or its caption, whichever reaches further. One button
        // from x 10 ends at 54 with its gap; under a caption 30 wide, which ends at 40, the next
        // group starts at 54 + 16 = 70.
        x = std::max(bx, x + caption->width()) + 16;
    }
    m_lbInterval = fvWhiteLabel(m_pnlTools, "lbInterval", QStringLiteral("3"));
    // `x` already stands 16 pixels past the last group, so 12 back puts the number 4 pixels to the
    // right of it, beside the spin buttons.
    m_lbInterval->setGeometry(x - 12, 38, 30, 24);
    m_pnlTools->resize(x + 30, 30 + kFvToolEdge + 10);
    m_pnlTools->hide();

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->hide();

    // The options: order and what opens first, stored on the object that opened the viewer.
    m_pnlOptions = new QFrame(this);
    m_pnlOptions->setObjectName(QStringLiteral("pnlOptions"));
    m_pnlOptions->setAutoFillBackground(true);
    // A child takes over its parent's palette; the application's own gives this panel its ordinary
    // colours instead of the window's.
    m_pnlOptions->setPalette(QApplication::palette());
    auto *options = new QVBoxLayout(m_pnlOptions);
    // Radio buttons exclude each other within one parent. The two group boxes therefore keep order
    // and opening view as independent choices.
    auto *orderBox = new QGroupBox(core::TranslateText("Rækkefølge:"), m_pnlOptions);
    auto *orderLayout = new QVBoxLayout(orderBox);
    m_order[0] = new QRadioButton(core::TranslateText("Alfabetisk "), orderBox);
    m_order[1] = new QRadioButton(core::TranslateText("Omvendt alfabetisk"), orderBox);
    m_order[0]->setObjectName(QStringLiteral("rbOrder0"));
    m_order[1]->setObjectName(QStringLiteral("rbOrder1"));
    orderLayout->addWidget(m_order[0]);
    orderLayout->addWidget(m_order[1]);
    auto *showBox = new QGroupBox(core::TranslateText("Når mappen åbnes:"), m_pnlOptions);
    auto *showLayout = new QVBoxLayout(showBox);
    m_show[0] = new QRadioButton(core::TranslateText("Vis første billede/video"), showBox);
    m_show[1] = new QRadioButton(core::TranslateText("Vis oversigt"), showBox);
    m_show[0]->setObjectName(QStringLiteral("rbShow0"));
    m_show[1]->setObjectName(QStringLiteral("rbShow1"));
    showLayout->addWidget(m_show[0]);
    showLayout->addWidget(m_show[1]);
    m_btnOK = new QPushButton(core::TranslateText("Gem indstillinger og åben igen"), m_pnlOptions);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_speedButton1 = new QPushButton(core::TranslateText("&Annuller"), m_pnlOptions);
    m_speedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    options->addWidget(orderBox);
    options->addWidget(showBox);
    options->addWidget(m_btnOK);
    options->addWidget(m_speedButton1);
    m_pnlOptions->adjustSize();
    m_pnlOptions->hide();

    m_tiSlideShow = new platform::Timer(this);
    m_tiSlideShow->setObjectName(QStringLiteral("tiSlideShow"));
    // Must agree with the "3" first written in `lbInterval`, as the label is rewritten only when a
    // spin button is pressed.
    m_tiSlideShow->setInterval(3000);
    m_tiVideo = new platform::Timer(this);
    m_tiVideo->setObjectName(QStringLiteral("tiVideo"));
    // One shot per video: `showItem` starts it with the playback, and a second later `videoShown`
    // makes the video visible.
    m_tiVideo->setSingleShot(true);
    m_tiVideo->setInterval(1000);
    connect(m_tiSlideShow, &platform::Timer::timeout, this, [this] { tiSlideShowTimer(); });
    connect(m_tiVideo, &platform::Timer::timeout, this, [this] { videoShown(); });

    m_player = m_host.makePlayer ? m_host.makePlayer(this) : new MpvSoundPlayer(this);
    m_player->setObjectName(QStringLiteral("MediaPlayer1"));
    connect(m_player, &EventSoundPlayer::ended, this, [this] { soundFinished(); });
    connect(m_video, &controls::TWindowsMediaPlayer2::playStateChange, this,
            [this](int state) { videoStateChanged(state); });
    // Keys that land on the video are sent through the window's own key handling, so the scanning
    // keys and the space bar work there too. The event lives on the stack, which is enough because
    // it is handled directly and not queued.
    connect(m_video, &controls::TWindowsMediaPlayer2::keyDown, this, [this](int key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        keyPressEvent(&event);
    });

    connect(m_btnPrev, &QPushButton::clicked, this, [this] { btnPrevClick(); });
    // The lambda drops the `bool` that `clicked` carries. Connected directly, it would arrive as
    // `fromTimer`.
    connect(m_btnNext, &QPushButton::clicked, this, [this] { btnNextClick(); });
    connect(m_btnPlay, &QPushButton::clicked, this, [this] { btnPlayClick(); });
    connect(m_btnPause, &QPushButton::clicked, this, [this] { btnPauseClick(); });
    connect(m_btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
    connect(m_imgPlaySound, &QPushButton::clicked, this, [this] { imgPlaySoundClick(); });
    connect(m_btnThumbs, &QPushButton::clicked, this, [this] { btnThumbsClick(); });
    connect(m_imgFullScreen, &QPushButton::clicked, this, [this] { imgFullScreenClick(); });
    connect(m_imgNFullScreen, &QPushButton::clicked, this, [this] { imgNFullScreenClick(); });
    connect(m_imgReplay, &QPushButton::clicked, this, [this] { imgReplayClick(); });
    connect(m_imgPosTools, &QPushButton::clicked, this, [this] { imgPosToolsClick(); });
    connect(m_btnTool, &QPushButton::clicked, this, [this] { btnToolClick(); });
    // The tools are found by object name, so these strings must match the names in the group table
    // above. A name that matches nothing gives a null sender, and its button would do nothing.
    connect(tool(QStringLiteral("imgCloseTools")), &QPushButton::clicked, this, [this] { imgCloseToolsClick(); });
    connect(tool(QStringLiteral("imgRorateR")), &QPushButton::clicked, this, [this] { rotateShownPicture(90); });
    // Three quarter turns make one quarter turn the other way.
    connect(tool(QStringLiteral("imgRorateL")), &QPushButton::clicked, this, [this] { rotateShownPicture(270); });
    connect(tool(QStringLiteral("btnResize")), &QPushButton::clicked, this, [this] { btnResizeClick(); });
    connect(tool(QStringLiteral("imgOpenfolder")), &QPushButton::clicked, this, [this] { imgOpenfolderClick(); });
    connect(tool(QStringLiteral("imgRecord")), &QPushButton::clicked, this, [this] { imgRecordClick(); });
    connect(tool(QStringLiteral("imgText")), &QPushButton::clicked, this, [this] { imgTextClick(); });
    connect(tool(QStringLiteral("imgOptions")), &QPushButton::clicked, this, [this] { imgOptionsClick(); });
    connect(tool(QStringLiteral("SpinButton1Up")), &QPushButton::clicked, this, [this] { SpinButton1UpClick(); });
    connect(tool(QStringLiteral("SpinButton1Down")), &QPushButton::clicked, this, [this] { SpinButton1DownClick(); });
    connect(m_btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(m_speedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });

    // Scanning order: previous, play, pause, next, close, sound, overview, stretch, normal
    // size, replay. A round counts at close; the replay's frame is that of its picture.
    m_scanner = new MediaWindowScanner(this, &m_media);
    m_scanner->setRoundElements({m_btnClose});
    m_scanner->onPress = [this](QWidget *element) { pressScanned(element); };
    buildScanList();

    setGeometry(screenRect());
    placeBar();
    // Reported last, so that the host is given a window whose controls, connections and scan list
    // are all in place.
    if (m_media.windowMade)
        m_media.windowMade(QStringLiteral("TfmFolderViewer"), this);
}

TfmFolderViewer::~TfmFolderViewer()
{
    // The player goes with the window; its end must not reach a half-destroyed window.
    disconnect(m_player, nullptr, this, nullptr);
    disconnect(m_video, nullptr, this, nullptr);
}

QPushButton *TfmFolderViewer::tool(const QString &name) const
{
    return m_pnlTools->findChild<QPushButton *>(name);
}

QRect TfmFolderViewer::screenRect() const
{
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // Without a screen a plain size is used, so the layout still has sensible numbers to work
    // with.
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

core::IniDocument *TfmFolderViewer::project() const
{
    return askHost(m_media.project);
}

QString TfmFolderViewer::folder() const
{
    // `fvBaseDir` is expected to end in a slash, as `OpenFolderViewer` sets it: "/data/" and "Dyr"
    // give "/data/Dyr".
    return QDir::cleanPath(fvBaseDir + folderViewerDir);
}

QString TfmFolderViewer::scope() const
{
    // Worked out at each call, because the shown folder and the project's data folder can both
    // change while the window lives. A host that names no data folder gives an empty string.
    return core::ShownFolderScope(folder(), m_host.projectDataFolder ? m_host.projectDataFolder() : QString());
}

core::ProjectFiles TfmFolderViewer::folderFiles() const
{
    return core::ProjectFiles::ofShownFolder(folder(), m_host.projectDataFolder ? m_host.projectDataFolder() : QString());
}

void TfmFolderViewer::listFolder()
{
    // Fills `m_fileList` alone. What is being shown comes from `FVStringlist`, which changes at
    // the next `FormShow`.
    m_fileList = core::ListFolderViewerItems(folder(), 0, scope());
}

QString TfmFolderViewer::currentItem() const
{
    // Empty when the folder has no items and after closing, when the list is cleared. The tools
    // test for that before they touch a file.
    return FVIndex >= 0 && FVIndex < FVStringlist.size() ? FVStringlist.at(FVIndex) : QString();
}

void TfmFolderViewer::buildScanList()
{
    m_scanner->setScanList({m_btnPrev, m_btnPlay, m_btnPause, m_btnNext, m_btnClose, m_imgPlaySound, m_btnThumbs,
                            m_imgFullScreen, m_imgNFullScreen, m_imgReplay});
}

// ---- opening ----

void TfmFolderViewer::showViewer()
{
    setGeometry(screenRect());
    show();
    raise();
    activateWindow();
    // Called by hand and not from a show event, so it also runs when the window was already
    // visible and a different folder has been listed.
    FormShow();
}

void TfmFolderViewer::toFolderViewer(int StartImageIndex)
{
    // Coming from the overview, the folder is the one the overview stands on, so both windows
    // agree. Without an overview the viewer keeps its own folder and lists it again.
    if (TfmThumbViewer *overview = fmThumbViewer()) {
        fvBaseDir = overview->tvRootDir;
        folderViewerDir = overview->thumbViewerDir;
    }
    listFolder();
    showViewer();
    // Must follow `showViewer`: the index is fitted to `FVStringlist`, which `FormShow` has just
    // filled.
    LoadFirstImage(StartImageIndex);
    mediaWindowEyeTracker().SetFolderViewerTobiiControls(this);
}

void TfmFolderViewer::FormShow()
{
    m_closing = false;
    m_pnlMain->move((width() - m_pnlMain->width()) / 2, m_pnlMain->y());
    // The copy is what gets reversed, and `m_fileList` keeps its order. Showing the window twice
    // therefore does not turn the order back.
    FVStringlist = m_fileList;
    // The order is read from the program's settings, not from the project. `btnOKClick` carries a
    // project's choice over when the host asks for it.
    if (core::SettingsIni().readInteger(kFvQtb, QStringLiteral("DisplayOrder"), 0) == 1)
        std::reverse(FVStringlist.begin(), FVStringlist.end());
    buildScanList();
    m_scanner->start(-1, 0);
}

void TfmFolderViewer::LoadFirstImage(int index)
{
    FVIndex = core::WrapFolderViewerIndex(index, int(FVStringlist.size()));
    m_btnPlay->show();
    m_btnPause->hide();
    const int h = screenRect().height();
    m_image1->resize(m_image1->width(), std::max(1, h - m_image1->y() - 100));
    m_btnTool->move((width() - m_btnTool->width()) / 2, m_btnTool->y());
    // An empty folder shows no item, but the count is still written, so no old count stays on the
    // screen.
    if (!FVStringlist.isEmpty())
        showItem(FVStringlist.at(FVIndex), false);
    updateCount();
}

void TfmFolderViewer::updateCount()
{
    m_lbCount->setText(core::FolderViewerCountText(FVIndex, int(FVStringlist.size())));
    // Sized before it is moved, since its left edge is worked out from its width to keep 10 pixels
    // free at the right.
    m_lbCount->adjustSize();
    m_lbCount->move(screenRect().width() - m_lbCount->width() - 10, 10);
}

// ---- showing an item ----

void TfmFolderViewer::showItem(const QString &item, bool keepSound)
{
    // `keepSound` is for showing the same item again, as after a rotation: the picture is read
    // anew while its sound plays on.
    const QString dir = folder();
    const QString where = scope();
    // An item changed into a link out after the folder was listed shows nothing.
    const QString file = core::IsProjectDataFile(where, dir + QLatin1Char('/') + item) ? dir + QLatin1Char('/') + item
                                                                                      : QString();
    // 1.
    const QString sound = core::FolderViewerItemSound(dir, item, where);
    m_imgPlaySound->setVisible(!sound.isEmpty());
    m_pnlReplay->hide();
    // 2.
    const bool picture = core::IsFolderViewerPicture(item);
    if (picture) {
        m_imgFullScreen->hide();
        m_imgNFullScreen->hide();
    } else {
        // The two buttons show the stored choice at once. `videoShown` sets them again from the
        // player itself when the video appears.
        const bool maximize = core::SettingsIni().readBool(kFvQtb, kFvVideoMaximize, true);
        m_imgNFullScreen->setVisible(maximize);
        m_imgFullScreen->setVisible(!maximize);
    }
    // 3. A sound that cannot be played ends at once, and its end counts as any other.
    if (sound.isEmpty()) {
        // With no sound there is nothing to wait for, so the slide show may move on at its next
        // tick.
        soundEnded = true;
        m_player->close();
    } else if (!keepSound) {
        // Cleared before playing starts. A sound that ends at once sets the flag again, and
        // clearing it afterwards would leave the slide show waiting for an end that had already
        // come.
        soundEnded = false;
        m_player->playFrom(core::pictures::GetShortPath(sound), 0);
    }
    // 4. and 5.
    if (picture) {
        // Stopped first: when a video was chosen less than a second ago, its pending timer would
        // bring the video up over this picture.
        m_tiVideo->stop();
        m_video->stop();
        m_video->hide();
        m_image1->show();
        m_image1->clear();
        showPicture(file);
    } else {
        m_image1->hide();
        m_image1->clear();
        // Kept hidden while the file starts, until `m_tiVideo` runs out and `videoShown` uncovers
        // it.
        m_video->hide();
        m_video->setURL(file);
        m_video->play();
        m_tiVideo->start();
    }
    // 6. and 7.
    setElementsPosition();
    showCaption(core::ReadFolderViewerCaption(dir, item, where));
    // 8.
    mediaWindowEyeTracker().SetFolderViewerTobiiControls(this);
}

void TfmFolderViewer::showPicture(const QString &file)
{
    // The layout has to come first, because the height of the picture area is taken from it just
    // below.
    setElementsPosition();
    const QRect screen = screenRect();
    const int areaHeight = std::max(1, m_image1->height());
    core::pictures::PngPicture png;
    // A file that is not a readable picture leaves the area empty.
    if (!core::pictures::LoadPictureAsPngForBox(file, screen.width(), areaHeight, png) || png.isEmpty())
        return;
    // The height is fixed and the width follows the picture. For an area 900 high, a 4000 by 3000
    // picture gets 900 * 4000 / 3000 = 1200, and on a screen 1920 wide it starts at x 360. The
    // lower limit of 1 keeps a very narrow picture from getting no width.
    const int w = std::max(1, int(std::lround(double(areaHeight) * png.width() / png.height())));
    m_image1->setGeometry((screen.width() - w) / 2, m_image1->y(), w, areaHeight);
    // Pictures are made smaller but not larger. One of 300 by 200 keeps its size and stands in the
    // middle of its label, which is aligned to the centre.
    if (png.width() > w || png.height() > areaHeight)
        core::pictures::ResizePng(png, w, areaHeight);
    m_image1->setPixmap(QPixmap::fromImage(png.toImage()));
}

void TfmFolderViewer::videoShown()
{
    m_video->show();
    setElementsPosition();
    // The stored choice is given to the player here, and the buttons below follow what the player
    // then reports.
    m_video->setStretchToFit(core::SettingsIni().readBool(kFvQtb, kFvVideoMaximize, true));
    m_imgNFullScreen->setVisible(m_video->stretchToFit());
    m_imgFullScreen->setVisible(!m_video->stretchToFit());
}

void TfmFolderViewer::showCaption(const QString &text)
{
    m_pnlCaption->setText(text);
    m_pnlCaption->setVisible(!text.isEmpty());
}

void TfmFolderViewer::refreshSoundButton()
{
    // Used after a recording, when the item has not changed but may have gained a sound.
    const QString item = currentItem();
    m_imgPlaySound->setVisible(!item.isEmpty() && !core::FolderViewerItemSound(folder(), item, scope()).isEmpty());
}

// ---- layout ----

void TfmFolderViewer::placeBar()
{
    // Asked for at each layout, so the bar follows a changed button size. The numbers below are
    // places counted in buttons: with a size of 100, next stands at 200. The position button is
    // half as large, at x 700 and y 25, which makes the bar 750 wide.
    const int b = BigButtonSize();
    const QList<QPair<QPushButton *, int>> places = {{m_btnPrev, 0},      {m_btnPlay, 1},       {m_btnPause, 1},
                                                    {m_btnNext, 2},      {m_btnClose, 3},      {m_imgPlaySound, 4},
                                                    {m_btnThumbs, 5},    {m_imgFullScreen, 6}, {m_imgNFullScreen, 6}};
    for (const auto &place : places) {
        place.first->setGeometry(place.second * b, 0, b, b);
        place.first->setIconSize(QSize(b, b));
    }
    const int pos = b / 2;
    m_imgPosTools->setGeometry(7 * b, (b - pos) / 2, pos, pos);
    m_imgPosTools->setIconSize(QSize(pos, pos));
    m_pnlMain->resize(7 * b + pos, b);
    m_pnlReplay->resize(b, b);
    m_imgReplay->setGeometry(10, 10, std::max(1, b - 20), std::max(1, b - 20));
    m_imgReplay->setIconSize(m_imgReplay->size());
}

void TfmFolderViewer::setElementsPosition()
{
    placeBar();
    const QRect screen = screenRect();
    const int h = screen.height();
    const int w = screen.width();
    const int t = GetTaskbarHeight();
    const bool atTop = core::SettingsIni().readBool(kFvQtb, kFvBarTop, true);
    const bool picture = core::IsFolderViewerPicture(currentItem());
    const int barX = (w - m_pnlMain->width()) / 2;
    // The caption leaves 150 pixels free on each side, matching the x of 150 it gets in both
    // layouts.
    m_pnlCaption->resize(std::max(1, w - 300), kFvCaptionHeight);
    int toolTop = 0;
    if (atTop) {
        m_pnlMain->move(barX, 10);
        m_pnlCaption->move(150, m_pnlMain->geometry().bottom() + 1);
        // `bottom()` is the last row inside a rectangle, so 1 more is the first free row. With
        // buttons of 100, a bar at y 10 ends at 110 and the caption at 158, where the picture area
        // begins.
        const int areaTop = m_pnlCaption->geometry().bottom() + 1;
        // x and width are passed back unchanged, because `showPicture` fits them to the picture
        // and `showItem` runs this layout again afterwards. On a screen 1080 high with a taskbar
        // of 40, the height is 1080 - 100 - 48 - 40 - 10 = 882, which ends at 1040, just above the
        // taskbar.
        m_image1->setGeometry(m_image1->x(), areaTop, m_image1->width(),
                              std::max(1, h - m_pnlMain->height() - kFvCaptionHeight - t - 10));
        m_video->setGeometry(0, areaTop, w, std::max(1, h - areaTop - t));
        // Over a picture the tools stand on the taskbar's upper edge. Over a video they start 110
        // pixels above its lower edge, so they overlap the video.
        toolTop = picture ? h - m_pnlTools->height() - t : m_video->geometry().bottom() + 1 - 110;
    } else {
        m_pnlCaption->move(150, 0);
        const int areaTop = m_pnlCaption->geometry().bottom() + 1;
        // With the bar below and the same numbers, the bar starts at 1080 - 100 - 40 - 10 = 930.
        // The picture then runs from 48 to 930, again 882 high, so moving the bar does not change
        // the picture's size.
        const int barTop = h - m_pnlMain->height() - t - 10;
        m_pnlMain->move(barX, barTop);
        m_image1->setGeometry(m_image1->x(), areaTop, m_image1->width(), std::max(1, barTop - areaTop));
        m_video->setGeometry(0, areaTop, w, std::max(1, barTop - areaTop));
        toolTop = picture ? barTop - m_pnlTools->height() : m_video->geometry().bottom() + 1 - 110;
    }
    m_pnlReplay->move((w - m_pnlReplay->width()) / 2, (h - m_pnlReplay->height()) / 2);
    // The tool button and the tool panel take turns. `isHidden` tells whether the panel itself was
    // hidden, even while the window is not on the screen; `isVisible` would be false then for both
    // cases.
    m_btnTool->setVisible(m_pnlTools->isHidden());
    m_btnTool->move(10, 10);
    m_pnlTools->move((w - m_pnlTools->width()) / 2, toolTop);
    // The control raised last lies on top: the bar covers the caption, the caption covers the
    // tools, and a replay button in view covers them all.
    m_btnTool->raise();
    m_pnlTools->raise();
    m_pnlCaption->raise();
    m_pnlMain->raise();
    m_lbCount->raise();
    if (m_pnlReplay->isVisible())
        m_pnlReplay->raise();
}

// ---- the bar ----

void TfmFolderViewer::stopSlideShow()
{
    // Ends a wait for a sound. A step already queued by `soundFinished` finds this false and does
    // nothing.
    m_waitingForSound = false;
    m_tiSlideShow->stop();
    m_btnPlay->show();
    m_btnPause->hide();
    // Set to true whenever the show is stopped and to false while it runs, so `soundFinished`
    // reads it as a second check before moving on.
    soundTimerTimeOut = true;
}

void TfmFolderViewer::btnPrevClick()
{
    stopSlideShow();
    if (FVStringlist.isEmpty())
        return;
    // Stepping back from the first item passes -1, which the wrapping brings back into the list.
    FVIndex = core::WrapFolderViewerIndex(FVIndex - 1, int(FVStringlist.size()));
    updateCount();
    soundEnded = true;
    showItem(currentItem(), false);
}

void TfmFolderViewer::btnNextClick(bool fromTimer)
{
    // A step by hand ends the slide show. The show's own steps pass true and leave it running.
    if (!fromTimer)
        stopSlideShow();
    if (FVStringlist.isEmpty())
        return;
    FVIndex = core::WrapFolderViewerIndex(FVIndex + 1, int(FVStringlist.size()));
    updateCount();
    showItem(currentItem(), false);
}

void TfmFolderViewer::btnPlayClick()
{
    m_waitingForSound = false;
    // The show starts with the next item at once rather than after a first interval. Passing true
    // avoids `stopSlideShow`, and the timer is started after the item has been set up.
    btnNextClick(true);
    m_tiSlideShow->start();
    soundTimerTimeOut = false;
    m_btnPlay->hide();
    m_btnPause->show();
}

void TfmFolderViewer::btnPauseClick()
{
    m_waitingForSound = false;
    m_tiSlideShow->stop();
    m_btnPlay->show();
    m_btnPause->hide();
    // Pausing stops the show but not a sound that is playing. The flag is set all the same, so
    // that sound holds nothing up later.
    soundEnded = true;
    soundTimerTimeOut = true;
}

void TfmFolderViewer::tiSlideShowTimer()
{
    // The show waits for the item's sound by switching its timer off; the sound's end,
    // however it comes, carries on (soundFinished), and a stop meanwhile ends the wait.
    if (!soundEnded) {
        m_tiSlideShow->stop();
        m_waitingForSound = true;
        return;
    }
    advanceSlideShow();
}

void TfmFolderViewer::advanceSlideShow()
{
    soundTimerTimeOut = false;
    // Started again so that each item gets its full interval. With 3 seconds and a sound of 8, the
    // timer runs out at 3, the sound's end moves on at 8, and the next item stays until 11 at the
    // earliest.
    m_tiSlideShow->start();
    btnNextClick(true);
}

void TfmFolderViewer::soundFinished()
{
    // Noted even when no show waits: if the sound ends before the timer runs out, the timer finds
    // the flag set and moves on by itself.
    soundEnded = true;
    if (!m_waitingForSound)
        return;
    // The next item's sound starts from here: not inside the player's own report.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Tested a second time, because pause, a step by hand or closing may have come between
            // the sound's end and this queued call. With the window as its context, the call is
            // dropped if the window is deleted first.
            if (!m_waitingForSound)
                return;
            m_waitingForSound = false;
            if (!soundTimerTimeOut)
                advanceSlideShow();
        },
        Qt::QueuedConnection);
}

void TfmFolderViewer::stopSoundAndVideo()
{
    m_player->stop();
    m_player->close();
    // The pending timer is stopped as well, or it would show the video again after it has been
    // hidden here.
    m_tiVideo->stop();
    m_video->stop();
    m_video->hide();
}

void TfmFolderViewer::btnCloseClick()
{
    closeViewer(true);
}

void TfmFolderViewer::closeViewer(bool handScanningBack)
{
    // The flags go first, so that a sound ending during the close starts no new item and a running
    // compression stops before its next picture.
    m_waitingForSound = false;
    soundTimerTimeOut = true;
    m_stopCompressing = true;
    stopSoundAndVideo();
    m_tiSlideShow->stop();
    if (handScanningBack) {
        m_scanner->handBack();
    } else {
        // The overview takes the switch keys over: this window only lets go of its own.
        m_scanner->ScanClick1()->setShortcut(QKeySequence());
        m_scanner->ManuelScan1()->setShortcut(QKeySequence());
        m_scanner->stop();
    }
    // From here on `currentItem` is empty, so the item tools return without doing anything.
    FVStringlist.clear();
    mediaWindowEyeTracker().SetMainformTobiiControls();
    // `close` comes back through `closeEvent` into `FormClose`. Without this flag set beforehand,
    // `FormClose` would call `closeViewer` again, and that would not end.
    m_closing = true;
    close();
}

void TfmFolderViewer::closeEvent(QCloseEvent *event)
{
    FormClose();
    QWidget::closeEvent(event);
}

void TfmFolderViewer::FormClose()
{
    // Closed by other means than its buttons (the desktop, the program's end).
    if (!m_closing)
        closeViewer(true);
    m_closing = false;
}

void TfmFolderViewer::imgPlaySoundClick()
{
    // `soundEnded` is left alone, so a sound played again by hand after its end does not hold up
    // the slide show.
    const QString sound = core::FolderViewerItemSound(folder(), currentItem(), scope());
    if (!sound.isEmpty())
        m_player->playFrom(sound, 0);
}

void TfmFolderViewer::btnThumbsClick()
{
    if (m_pnlTools->isHidden())
        m_btnTool->show();
    m_pnlOptions->hide();
    stopSoundAndVideo();
    const int index = FVIndex;
    // Asked before the overview opens, since the overview may take the scanning over. If scanning
    // ran here, the close below must not hand it back to the program's window.
    const bool scanned = m_scanner->scanningHere();
    TfmThumbViewer *overview = ensureThumbViewer();
    overview->toThumbViewer(index);
    // Closes after the overview is up, so the change is made between two open windows. The index
    // was copied before, because closing empties this window's list.
    closeViewer(!scanned);
    // The overview stays in front of the program's window that the close uncovers.
    overview->raise();
    overview->activateWindow();
}

void TfmFolderViewer::imgFullScreenClick()
{
    // Stored as well as applied: the next video reads the same setting and opens the same way. The
    // key is shared with `showItem` and `videoShown`.
    core::SettingsIni().writeBool(kFvQtb, kFvVideoMaximize, true);
    m_video->setStretchToFit(true);
    m_btnTool->show();
    m_pnlTools->hide();
    m_imgNFullScreen->show();
    m_imgFullScreen->hide();
}

void TfmFolderViewer::imgNFullScreenClick()
{
    core::SettingsIni().writeBool(kFvQtb, kFvVideoMaximize, false);
    m_video->setStretchToFit(false);
    m_btnTool->show();
    m_imgFullScreen->show();
    m_imgNFullScreen->hide();
}

void TfmFolderViewer::imgReplayClick()
{
    m_video->setCurrentPosition(0);
    m_video->play();
    m_pnlReplay->hide();
}

void TfmFolderViewer::videoStateChanged(int state)
{
    if (state == controls::wmppsMediaEnded) {
        // A stretched video returns to normal size when it ends. This goes through the button's
        // own handler, which also stores the choice, so the following video opens at normal size
        // too.
        if (m_video->stretchToFit())
            imgNFullScreenClick();
        m_pnlReplay->show();
        m_pnlReplay->raise();
    } else if (state == controls::wmppsPlaying) {
        m_pnlReplay->hide();
    }
}

void TfmFolderViewer::imgPosToolsClick()
{
    core::SettingsStore &settings = core::SettingsIni();
    // The default must be the same true as in `setElementsPosition`. With nothing stored the bar
    // stands at the top, and the first press moves it down.
    settings.writeBool(kFvQtb, kFvBarTop, !settings.readBool(kFvQtb, kFvBarTop, true));
    setElementsPosition();
}

void TfmFolderViewer::btnToolClick()
{
    m_pnlTools->show();
    m_pnlTools->raise();
    m_btnTool->hide();
}

void TfmFolderViewer::imgCloseToolsClick()
{
    m_pnlTools->hide();
    m_btnTool->show();
}

// ---- the tool panel ----

namespace {

/// Writes a turned picture back over its file in one step, through the folder's door. A
/// ".jpeg" is made as the ".jpg" the JPEG writer names its files, then put under the item's
/// own name.
core::Status writeRotatedPicture(const core::pictures::PngPicture &png, const QString &file, const core::ProjectFiles &files)
{
    if (core::pictures::pictureExtension(file) != QLatin1String(".jpeg"))
        return core::pictures::SavePngByExtension(png, file);
    // ".jpeg" has five characters, so "hest.jpeg" is first written as "hest.turning.jpg" in the
    // same folder.
    const QString temporary = file.chopped(5) + QStringLiteral(".turning.jpg");
    if (const core::Status saved = core::pictures::SavePngByExtension(png, temporary); !saved)
        return saved;
    // What the JPEG writer has just made of a picture the viewer could decode.
    constexpr qint64 kMaxTurnedBytes = qint64(1) << 30;
    const core::ProjectFileRead turned = files.read(temporary, kMaxTurnedBytes);
    // Removed before the result is looked at, so neither a good nor a failed read leaves the
    // temporary picture in the folder.
    QFile::remove(temporary);
    if (!turned.ok())
        return core::Status::failure(QStringLiteral("replace"), temporary);
    // Until this point the original has not been touched; a failure further up leaves it as it
    // was.
    return files.writeNow(file, turned.bytes);
}

} // namespace

bool TfmFolderViewer::mayChangeFolderFiles()
{
    const QString dir = folder();
    const QString data = m_host.projectDataFolder ? m_host.projectDataFolder() : QString();
    // Folders inside the project's data folder, and that folder itself, need no question. If the
    // host names no data folder, every folder counts as outside and is asked about.
    if (!data.isEmpty() && (core::isInsideFolder(dir, data) || QDir::cleanPath(dir) == QDir::cleanPath(data)))
        return true;
    // A single folder is remembered: agreeing to one and then to another means the first is asked
    // about again. A refusal is not kept, so the next tool asks anew.
    if (m_changesAgreedFor == dir)
        return true;
    // A project may show any folder of the machine, the user's own photos among them: what
    // the tools write there is the user's to allow.
    if (!core::dialogs().question(core::TranslateText("Mappen ligger uden for projektet:") + QLatin1Char('\n')
                                      + QDir::toNativeSeparators(dir) + QStringLiteral("\n\n")
                                      + core::TranslateText("Vil du ændre filerne i den?"))) {
        qInfo("Folder viewer: the files of %s outside the project are left as they are", qUtf8Printable(dir));
        return false;
    }
    m_changesAgreedFor = dir;
    return true;
}

bool TfmFolderViewer::mayWriteInFolder(const QString &target)
{
    // This is checked per target, after the user has agreed to changes in the folder as a whole.
    // Agreement does not cover a target outside the scope. The refusal is logged and shown here,
    // so callers simply return.
    if (core::IsProjectDataTarget(scope(), target))
        return true;
    const core::Status refused = core::ShownFolderWriteRefused(target);
    qWarning("Folder viewer: %s", qUtf8Printable(refused.details()));
    core::dialogs().warning(core::TranslateText(refused.message()) + QLatin1Char('\n') + QDir::toNativeSeparators(target));
    return false;
}

void TfmFolderViewer::rotateShownPicture(int degrees)
{
    const QString item = currentItem();
    if (item.isEmpty())
        return;
    if (!core::IsFolderViewerPicture(item)) {
        core::dialogs().information(core::TranslateText("Videoer kan ikke roteres!"));
        return;
    }
    if (!mayChangeFolderFiles())
        return;
    const QString file = core::resolvePath(folder(), item);
    // The item may be a link: the turned picture goes where it really lies, or nowhere.
    if (!mayWriteInFolder(file))
        return;
    // It may also become one while it is turned: what is read and written goes through the
    // folder's door, which never reads or writes past the folder.
    const core::ProjectFiles files = folderFiles();
    const core::HeldProjectFiles held(files);
    // No return may come between this and the restore, or the waiting cursor would stay. It is
    // also restored before any message is shown.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    core::pictures::PngPicture png;
    core::Status status = core::pictures::LoadPictureAsPng(file, png);
    // Each step runs only if the one before succeeded, so `status` holds the first failure and
    // nothing is written from a picture that did not load or turn.
    if (status)
        status = core::pictures::RotatePng(png, degrees);
    if (status)
        status = writeRotatedPicture(png, file, files);
    QGuiApplication::restoreOverrideCursor();
    if (!status) {
        // A read-only folder or a damaged file: the picture stays as it was, and says so.
        qWarning("Folder viewer: %s not turned: %s", qPrintable(file), qPrintable(status.details()));
        core::dialogs().warning(core::TranslateText("Billedet kunne ikke roteres."));
        return;
    }
    // Reads the turned file from the disk again, and passes true so that its sound does not start
    // over.
    showItem(item, true);
}

void TfmFolderViewer::btnResizeClick()
{
    if (!mayChangeFolderFiles())
        return;
    if (!core::dialogs().question(core::TranslateText("Vil du komprimere alle billeder?") + QLatin1Char('\n')
                                      + core::TranslateText("Det kan ikke fortrydes."),
                                  core::TranslateText("Bekræft komprimering!!")))
        return;
    // A copy, because `processEvents` in the loop lets the user close the window, which clears
    // `FVStringlist`. The loop would otherwise run over a list emptied beneath it.
    const QStringList items = FVStringlist;
    const QString dir = folder();
    m_progress->setRange(0, int(items.size()));
    m_progress->setValue(0);
    m_progress->setGeometry(m_pnlTools->x(), std::max(0, m_pnlTools->y() - 30), m_pnlTools->width(), 24);
    m_progress->show();
    m_progress->raise();
    m_compressing = true;
    // Each closing sets this to true, so it has to be cleared here or the loop would end before
    // its first picture.
    m_stopCompressing = false;
    const QString where = scope();
    // Each picture is read and written through the folder's door, as it is turned.
    const core::HeldProjectFiles held(folderFiles());
    int failed = 0;
    for (int i = 0; i < items.size(); ++i) {
        // Closing the window ends the work before the next picture.
        if (m_stopCompressing)
            break;
        // A picture that became a link out since it was listed is left as it is.
        if (!core::IsProjectDataTarget(where, core::resolvePath(dir, items.at(i)))) {
            ++failed;
            // Skipped items count as progress too, so that the bar reaches its end.
            m_progress->setValue(i + 1);
            continue;
        }
        // A picture already small enough is left alone; one that should shrink and did not
        // (a read-only folder, a damaged file) is counted.
        if (core::IsFolderViewerPicture(items.at(i)) && core::pictures::PlanFolderPicture(items.at(i), dir)
            && !core::pictures::ShrinkFolderPicture(items.at(i), dir)) {
            qWarning("Folder viewer: %s not compressed", qUtf8Printable(dir + QLatin1Char('/') + items.at(i)));
            ++failed;
        }
        m_progress->setValue(i + 1);
        // Keeps the window drawing and answering during the work. This is also where a press on
        // close gets through and sets `m_stopCompressing`.
        QCoreApplication::processEvents();
    }
    m_compressing = false;
    m_progress->hide();
    // One message however many failed, shown after the progress bar is gone.
    if (failed > 0)
        core::dialogs().warning(core::TranslateText("Nogle billeder kunne ikke komprimeres."));
}

void TfmFolderViewer::imgOpenfolderClick()
{
    const QString dir = folder();
    core::dialogs().information(core::TranslateText("Billedviseren lukkes, når billedmappen åbnes."));
    // The viewer covers the whole screen, so it goes before the folder is opened.
    closeViewer(true);
    OpenFolderInFileManager(m_host, dir);
}

void TfmFolderViewer::imgRecordClick()
{
    const QString item = currentItem();
    if (item.isEmpty() || !mayChangeFolderFiles())
        return;
    // The sound playing may be the file that is about to be recorded over, so the player lets go
    // of it first.
    m_player->stop();
    m_player->close();
    const QString dir = folder();
    const QString sounds = core::resolvePath(core::FolderViewerDataFolder(dir), QStringLiteral("Sounds"));
    // "Quorelle", "Sounds" or the sound itself may be links: a recording never lands
    // beside their targets.
    const QString stem = core::FolderViewerSoundStem(dir, item);
    // Each place the recording may touch is tested before anything is made: the data folder, its
    // "Sounds" folder, and the sound under both file endings. One refusal ends the recording.
    for (const QString &target : {core::FolderViewerDataFolder(dir), sounds, stem + QStringLiteral(".wav"),
                                  stem + QStringLiteral(".mp3")}) {
        if (!mayWriteInFolder(target))
            return;
    }
    // `mkpath` makes the missing folders on the way too, so the data folder needs no step of its
    // own.
    if (!QFileInfo(sounds).isDir() && !QDir().mkpath(sounds)) {
        qWarning("Folder viewer: %s cannot be made", qPrintable(sounds));
        core::dialogs().warning(core::TranslateText("Lyden kunne ikke gemmes."));
        return;
    }
    // A video would otherwise play on during the recording. The pending timer goes with it, so
    // that the video does not appear meanwhile.
    m_tiVideo->stop();
    m_video->stop();
    // The take is written, and kept in the sound's place, through the folder's door.
    const core::HeldProjectFiles held(folderFiles());
    TfmFolderviewerRec::recFolderviewer(stem);
    // Shows the sound button once the item has a sound, without showing the item again.
    refreshSoundButton();
}

void TfmFolderViewer::imgTextClick()
{
    editCaption();
}

void TfmFolderViewer::editCaption()
{
    const QString item = currentItem();
    if (item.isEmpty() || !mayChangeFolderFiles())
        return;
    const QString dir = folder();
    const QString where = scope();
    const QString data = core::FolderViewerDataFolder(dir);
    if (!mayWriteInFolder(data))
        return;
    if (!QFileInfo(data).isDir() && !QDir().mkpath(data)) {
        qWarning("Folder viewer: %s cannot be made", qPrintable(data));
        core::dialogs().warning(core::TranslateText("Teksten kunne ikke gemmes."));
        return;
    }
    const QString title = core::IsFolderViewerPicture(item) ? core::TranslateText("Tekst til billedet") : core::TranslateText("Tekst til videoen");
    const std::optional<QString> answer =
        core::dialogs().input(title, core::TranslateText("Skriv"), core::ReadFolderViewerCaption(dir, item, where));
    // No answer means the user cancelled, and the stored caption stays. An empty text is an answer
    // and is written like any other.
    if (!answer)
        return;
    const core::HeldProjectFiles held(folderFiles());
    if (const core::Status written = core::WriteFolderViewerCaption(dir, item, *answer, where); !written) {
        qWarning("Folder viewer: caption not written: %s", qPrintable(written.details()));
        core::dialogs().warning(core::TranslateText(written.message()));
        return;
    }
    // Read back from the disk rather than taken from the answer, so the label shows what was
    // really stored.
    showCaption(core::ReadFolderViewerCaption(dir, item, where));
}

void TfmFolderViewer::imgOptionsClick()
{
    const core::IniDocument *doc = project();
    const int order = doc ? doc->readInteger(fvTrigger, QStringLiteral("DisplayOrder"), 0) : 0;
    const int thumbs = doc ? doc->readInteger(fvTrigger, QStringLiteral("ShowThumbs"), 0) : 0;
    // Any stored value but 1 chooses the first button, which also covers a missing project. The
    // choices are read at each opening, from the object that opened the viewer.
    m_order[order == 1 ? 1 : 0]->setChecked(true);
    m_show[thumbs == 1 ? 1 : 0]->setChecked(true);
    m_pnlOptions->adjustSize();
    m_pnlOptions->move((width() - m_pnlOptions->width()) / 2, (height() - m_pnlOptions->height()) / 2);
    m_pnlOptions->show();
    m_pnlOptions->raise();
}

void TfmFolderViewer::btnOKClick()
{
    core::IniDocument *doc = project();
    // A copy of the name, since opening the viewer again can give `fvTrigger` a new value while
    // this one is still in use.
    const QString section = fvTrigger;
    const int order = m_order[1]->isChecked() ? 1 : 0;
    const int thumbs = m_show[1]->isChecked() ? 1 : 0;
    if (doc) {
        doc->writeInteger(section, QStringLiteral("DisplayOrder"), order);
        doc->writeInteger(section, QStringLiteral("ShowThumbs"), thumbs);
    }
    askHost(m_media.saveProject);
    m_pnlOptions->hide();
    // `FormShow` takes its order from the program's settings, so without this copy the new order
    // would be stored in the project but not used by the viewer.
    if (m_host.copyDisplayOrderOnReopen)
        core::SettingsIni().writeInteger(kFvQtb, QStringLiteral("DisplayOrder"), order);
    // Closed before it is opened again, so that the folder is listed and ordered from the start.
    // If the host offers no way to open it, the viewer stays closed.
    closeViewer(true);
    const QString link = doc ? doc->readString(section, QStringLiteral("ExeFile"), QStringLiteral("xyz")).toLower()
                             : QStringLiteral("xyz");
    const bool fromDest = doc && doc->readBool(section, QStringLiteral("ExecuteFromDest"), false);
    if (m_host.openImageFolderLink)
        m_host.openImageFolderLink(section, link, fromDest, thumbs == 1);
}

void TfmFolderViewer::SpeedButton1Click()
{
    // Nothing is stored. The buttons may keep the discarded choice, but `imgOptionsClick` sets
    // them from the project at the next opening.
    m_pnlOptions->hide();
}

void TfmFolderViewer::SpinButton1UpClick()
{
    // The interval is in milliseconds and the label in seconds: from 3000 one press gives 4000 and
    // shows 4.
    m_tiSlideShow->setInterval(m_tiSlideShow->interval() + 1000);
    m_lbInterval->setText(QString::number(m_tiSlideShow->interval() / 1000));
}

void TfmFolderViewer::SpinButton1DownClick()
{
    // Stops at one second: from 1000 a further press stays at 1000, and the interval cannot reach
    // zero.
    m_tiSlideShow->setInterval(std::max(1000, m_tiSlideShow->interval() - 1000));
    m_lbInterval->setText(QString::number(m_tiSlideShow->interval() / 1000));
}

// ---- keys and scanning ----

void TfmFolderViewer::keyPressEvent(QKeyEvent *event)
{
    // The scanner comes first. When it uses a key, that press goes no further, even if it is the
    // space bar over a video.
    if (m_scanner->handleKey(event->key(), event->modifiers()))
        return;
    if (event->key() == Qt::Key_Space && m_video->isVisible()) {
        if (m_video->stretchToFit())
            imgNFullScreenClick();
        else
            imgFullScreenClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TfmFolderViewer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pnlCaption && event->type() == QEvent::MouseButtonDblClick) {
        editCaption();
        // The double click is used up here; other events of the caption take their normal way.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TfmFolderViewer::pressScanned(QWidget *element)
{
    // `click` runs the same connection as the mouse and does nothing on a disabled button, so
    // scanning needs no handlers of its own.
    if (auto *button = qobject_cast<QPushButton *>(element))
        button->click();
}

// ---- the one window ----

TfmFolderViewer *fmFolderViewer()
{
    return folderViewerInstance();
}

TfmFolderViewer *ensureFolderViewer()
{
    // The installed host is read when the window is made, so a new window starts with the latest
    // one. An existing window is kept up to date by `setFolderViewerHost`.
    return EnsureMediaWindow(folderViewerInstance(), [] { return new TfmFolderViewer(installedFolderViewerHost(), mediaWindowHost()); });
}

void releaseFolderViewer()
{
    ReleaseMediaWindow(folderViewerInstance());
}

void OpenFolderViewer(const QString &folder, const QString &trigger, bool thumbs)
{
    TfmFolderViewer *viewer = ensureFolderViewer();
    // Cleaning removes a slash at the end, which would leave `fileName` empty. "/data/Dyr/" thus
    // becomes the base "/data/" and the name "Dyr", the form `folder` joins again.
    const QFileInfo info(QDir::cleanPath(folder));
    viewer->fvBaseDir = info.path() + QLatin1Char('/');
    viewer->folderViewerDir = info.fileName();
    viewer->listFolder();
    // Names the project section that the options are read from and written to, so it is set before
    // either window appears.
    viewer->fvTrigger = trigger;
    // The viewer now has its folder and list but stays unshown; the overview opens at the first
    // item instead.
    if (thumbs) {
        ensureThumbViewer()->toThumbViewer(0);
        return;
    }
    viewer->showViewer();
    viewer->LoadFirstImage(0);
    mediaWindowEyeTracker().SetFolderViewerTobiiControls(viewer);
}

bool FolderViewerShown()
{
    const TfmFolderViewer *viewer = fmFolderViewer();
    const TfmThumbViewer *overview = fmThumbViewer();
    // Either window counts, since each can take the other's place while the same folder is open.
    return (viewer && viewer->isVisible()) || (overview && overview->isVisible());
}

} // namespace quorelle::media

namespace quorelle::media {

GazeTargets TfmFolderViewer::gazeTargets(GazePath path)
{
    GazeTargets targets;
    struct Entry
    {
        qint32 id;
        QPushButton *control;
        std::function<void()> press;
    };
    // The ids belong to the controls and stay the same whichever path is asked for; just the order
    // and the selection differ below. The press functions hold `this`, so they must not be called
    // once the window is gone.
    const Entry close{1, m_btnClose, [this] { btnCloseClick(); }};
    const Entry next{2, m_btnNext, [this] { btnNextClick(); }};
    const Entry pause{3, m_btnPause, [this] { btnPauseClick(); }};
    const Entry play{4, m_btnPlay, [this] { btnPlayClick(); }};
    const Entry prev{5, m_btnPrev, [this] { btnPrevClick(); }};
    const Entry thumbs{6, m_btnThumbs, [this] { btnThumbsClick(); }};
    const Entry full{7, m_imgFullScreen, [this] { imgFullScreenClick(); }};
    const Entry notFull{8, m_imgNFullScreen, [this] { imgNFullScreenClick(); }};
    const Entry sound{9, m_imgPlaySound, [this] { imgPlaySoundClick(); }};
    const Entry posTools{10, m_imgPosTools, [this] { imgPosToolsClick(); }};
    const Entry replay{11, m_imgReplay, [this] { imgReplayClick(); }};
    const auto add = [&targets](const Entry &e, bool when) { addGazeTarget(targets, e.id, e.control, e.press, when); };
    if (path == GazePath::Engine) {
        // On this path each control is tested for itself, and the button that moves the bar is
        // among them.
        for (const Entry *e : {&close, &next, &pause, &play, &prev, &thumbs, &full, &notFull, &sound, &posTools})
            add(*e, gazeControlShown(e->control));
    } else if (gazeControlShown(m_pnlMain)) {
        // Here the bar is tested as a whole first. The five buttons that come and go are tested
        // singly, and the four after them count as shown whenever the bar is.
        for (const Entry *e : {&play, &pause, &sound, &full, &notFull})
            add(*e, gazeControlShown(e->control));
        for (const Entry *e : {&prev, &next, &thumbs, &close})
            add(*e, true);
    }
    // The replay button lies outside the bar, so both paths add it last and test its own panel.
    add(replay, gazeControlShown(m_pnlReplay) && gazeControlShown(m_imgReplay));
    return targets;
}

} // namespace quorelle::media
