/*
 * Plays video in one frameless window that survives an ordinary close and is used again. It shows
 * either a linked file in its own player, started by PlayVideoInWindow(), or a page's video object
 * lent by TogglePageVideoFullScreen(); whether `VideoObject` is set decides which of them the
 * sizing, menu and closing code acts on. That pointer must be right before the window is shown,
 * since showing it runs FormShow(). Mouse, switch scanning and gaze targets meet in Exit2Click(),
 * FullScreen1Click() and N1001Click(). Bookmarks are kept in the project under the video's file
 * name.
 */
#include "media/video/video_window.h"

#include "controls/objects/windows_media_player2.h"
#include "core/base/dialog_service.h"
#include "core/base/numbers.h"
#include "core/base/virtual_keys.h"
#include "core/files/path_resolver.h"
#include "core/files/project_data_file.h"
#include "core/files/safe_names.h"
#include "core/play/video_bookmarks.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/text/translate.h"
#include "media/play/eye_tracker_targets.h"
#include "media/windows/media_window_scanner.h"
#include "platform/timer.h"
#include "platform/wait.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <exception>

namespace quorelle::media {

namespace {

const QString kQtb = QStringLiteral("QTB");
const QString kFullScreenKey = QStringLiteral("WVFullScreen");
const QString kAlwaysMaxKey = QStringLiteral("WVAWMax");
// Marks the menu items built from a stored bookmark list, so that a rebuild deletes those and
// leaves the fixed commands of the same menu alone.
constexpr int kBookmarkTag = 1234;
const char *const kTagProperty = "tag";

/// The pictures of the big buttons: drawn here, white on a dark square.
QPixmap buttonPicture(int kind)
{
    QPixmap pixmap(96, 96);
    pixmap.fill(QColor(40, 40, 40));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 8, Qt::SolidLine, Qt::RoundCap));
    if (kind == 101) { // close
        p.drawLine(24, 24, 72, 72);
        p.drawLine(72, 24, 24, 72);
    } else if (kind == 102) { // full screen
        p.drawLine(16, 16, 36, 16);
        p.drawLine(16, 16, 16, 36);
        p.drawLine(80, 80, 60, 80);
        p.drawLine(80, 80, 80, 60);
        p.drawLine(80, 16, 60, 16);
        p.drawLine(80, 16, 80, 36);
        p.drawLine(16, 80, 36, 80);
        p.drawLine(16, 80, 16, 60);
    } else { // 100 %
        p.drawRect(28, 28, 40, 40);
    }
    return pixmap;
}

// The tag also picks the picture, so a button and its drawing cannot drift apart. The 96 pixel
// picture is stretched to whatever size the label gets later.
QLabel *bigButton(QWidget *parent, const char *name, int tag)
{
    auto *image = new QLabel(parent);
    image->setObjectName(QLatin1String(name));
    image->setProperty(kTagProperty, tag);
    image->setScaledContents(true);
    image->setPixmap(buttonPicture(tag));
    image->setCursor(Qt::PointingHandCursor);
    return image;
}

QAction *namedAction(QObject *parent, const char *name, const QString &caption)
{
    auto *action = new QAction(caption, parent);
    action->setObjectName(QLatin1String(name));
    return action;
}

// Compares two positions as they would be written, with two decimals: the entry "12,5" and the
// position 12.504 both become "12,50" and match. An entry that is no number matches nothing.
bool samePosition(const QString &entry, double position)
{
    const std::optional<double> value = core::readDecimal(entry);
    return value && formatBookmarkPosition(*value) == formatBookmarkPosition(position);
}

// Returned by reference so that callers can also replace it. The QPointer turns null by itself
// when the window is deleted, whoever deletes it.
QPointer<TfmWindowsVideoDisplay> &windowInstance()
{
    static QPointer<TfmWindowsVideoDisplay> instance;
    return instance;
}

QPointer<TfmVideoDisplayButtons> &buttonsInstance()
{
    static QPointer<TfmVideoDisplayButtons> instance;
    return instance;
}

} // namespace

VideoWindowAccess::~VideoWindowAccess() = default;

// Returns true only when the video has just been lent to the window. A second call for the same
// video finds it inside the window, sends it home through Exit2Click() and returns false.
bool TogglePageVideoFullScreen(VideoWindowAccess *window, controls::TWindowsMediaPlayer2 *video, const QString &url)
{
    if (!window || !video)
        return false;
    if (window->window() && window->window()->isAncestorOf(video)) {
        window->Exit2Click();
        return false;
    }
    if (!window->ensureCreated() || !window->window())
        return false;
    // Read before the video changes its parent, while it still tells which screen its page is on.
    QScreen *screen = video->screen() ? video->screen() : QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->geometry().size() : QSize(1024, 768);
    video->setParent(window->window());
    // On a 1920 × 1080 screen the video gets 1920 × 1030 from y = 20, which leaves 20 pixels above
    // it and 30 below.
    video->setGeometry(0, 20, screenSize.width(), screenSize.height() - 50);
    video->setStretchToFit(true);
    video->setURL(url);
    // Qt hides a widget when its parent changes, so the video has to be shown again.
    video->show();
    // Must come before the window is shown: FormShow() picks the bookmark menu by it, and
    // FullScreen1Click() below stretches the borrowed video rather than the window's own player
    // only when it is set.
    window->setVideoObject(video);
    window->setPlayerVisible(false);
    window->setLinkControl(nullptr);
    window->window()->show();
    window->window()->raise();
    window->FullScreen1Click();
    return true;
}

// Writes a position with two decimals, a comma and no leading zero: 12.5 gives "12,50", 0.5 gives
// ",50" and -0.25 gives "-,25". The text serves both as an entry of `wBookmarks` and as the key of
// that bookmark's title, so a change here would lose the titles already stored.
QString formatBookmarkPosition(double seconds)
{
    QString text = QString::number(seconds, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
    if (text.startsWith(QLatin1String("0,")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0,")))
        text.remove(1, 1);
    return text;
}

// ---- the window ----

TfmWindowsVideoDisplay::TfmWindowsVideoDisplay(VideoWindowHost host, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_host(std::move(host))
{
    setObjectName(QStringLiteral("fmWindowsVideoDisplay"));
    // Closing only hides the window, so the next video can use it again. FormClose() deletes it
    // itself in the one case where it must go.
    setAttribute(Qt::WA_DeleteOnClose, false);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);

    m_player = new controls::TWindowsMediaPlayer2(this);
    m_player->setObjectName(QStringLiteral("WindowsMediaPlayer1"));
    m_player->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_player, &controls::TWindowsMediaPlayer2::playStateChange, this,
            &TfmWindowsVideoDisplay::WindowsMediaPlayer1PlayStateChange);
    // The player takes every key while it has the focus; the window's keys still count.
    connect(m_player, &controls::TWindowsMediaPlayer2::keyDown, this,
            [this](int key, Qt::KeyboardModifiers modifiers) { handleKey(key, modifiers); });
    connect(m_player, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        if (VideoObject)
            return;
        // The list is rebuilt before each opening, since the player may hold another file by now
        // and the bookmarks belong to the file.
        PopupMenuVideoBookmarksPopup();
        m_bookmarkMenu->popup(m_player->mapToGlobal(pos));
    });

    m_pnlControls = new QWidget(this);
    m_pnlControls->setObjectName(QStringLiteral("pnlControls"));
    m_imgClose = bigButton(m_pnlControls, "imgClose", 101);
    m_img100procent = bigButton(m_pnlControls, "img100procent", 103);
    m_imgFullscreen = bigButton(m_pnlControls, "imgFullscreen", 102);
    // FullScreen1Click() and N1001Click() decide which of these two shows; until one of them has
    // run, neither does.
    m_img100procent->hide();
    m_imgFullscreen->hide();
    for (QLabel *image : {m_imgClose, m_img100procent, m_imgFullscreen})
        image->installEventFilter(this);

    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("MainMenu1"));
    QAction *pageBookmarks = namedAction(this, "Bogmrker2", QStringLiteral("Bogmærker"));
    connect(pageBookmarks, &QAction::triggered, this, [this] { Bogmrker2Click(); });
    m_menuBar->addAction(pageBookmarks);
    m_bookmarkMenu = new QMenu(QStringLiteral("Bogmærker"), this);
    m_bookmarkMenu->setObjectName(QStringLiteral("PopupMenuVideoBookmarks"));
    // One menu serves both the menu bar and the right click on the player, so its items and ticks
    // are the same in both places.
    QAction *ownBookmarks = m_bookmarkMenu->menuAction();
    ownBookmarks->setObjectName(QStringLiteral("Bogmrker1"));
    m_menuBar->addAction(ownBookmarks);
    QAction *define = namedAction(m_bookmarkMenu, "Definerbogmrke1", QStringLiteral("Definer bogmærke"));
    connect(define, &QAction::triggered, this, [this] { Definerbogmrke1Click(); });
    QAction *startPosition = namedAction(m_bookmarkMenu, "Definerstartposition1", QStringLiteral("Definer startposition"));
    connect(startPosition, &QAction::triggered, this, [this] { Definerstartposition1Click(); });
    QAction *remove = namedAction(m_bookmarkMenu, "Sletbogmrke1", QStringLiteral("Slet bogmærke"));
    connect(remove, &QAction::triggered, this, [this] { Sletbogmrke1Click(); });
    QAction *autostart = namedAction(m_bookmarkMenu, "Autostartvedbogmrke1", QStringLiteral("Autostart ved bogmærke"));
    autostart->setCheckable(true);
    for (QAction *item : {define, startPosition, remove, autostart})
        m_bookmarkMenu->addAction(item);
    QAction *separator = m_bookmarkMenu->addSeparator();
    separator->setObjectName(QStringLiteral("N1"));
    define->setVisible(m_host.bookmarkEditing);
    remove->setVisible(m_host.bookmarkEditing);
    startPosition->setVisible(m_host.bookmarkEditing && m_host.editorCommands);
    separator->setVisible(m_host.bookmarkEditing);
    // The editor's player keeps its own start position: the autostart choice is the Viewer's.
    autostart->setVisible(!m_host.editorCommands);

    QAction *full = namedAction(this, "FullScreen1", QStringLiteral("Full Screen     "));
    connect(full, &QAction::triggered, this, [this, full] { FullScreen1Click(full); });
    QAction *normal = namedAction(this, "N1001", QStringLiteral("100%      "));
    connect(normal, &QAction::triggered, this, [this, normal] { N1001Click(normal); });
    QAction *double100 = namedAction(this, "N2001", QStringLiteral("200%      "));
    QAction *toButton = namedAction(this, "KopierbilledetilKnap", QStringLiteral("Kopier billede til knap    "));
    connect(toButton, &QAction::triggered, this, [this, toButton] { KopierbilledetilKnapClick(toButton); });
    QAction *toClipboard =
        namedAction(this, "Kopierbilledetilklipbordet1", QStringLiteral("Kopier billede til klipbordet    "));
    connect(toClipboard, &QAction::triggered, this, [this, toClipboard] { Kopierbilledetilklipbordet1Click(toClipboard); });
    QAction *close = namedAction(this, "Exit2", m_host.editorCommands ? QStringLiteral("Luk video") : QStringLiteral("Luk"));
    connect(close, &QAction::triggered, this, [this] { Exit2Click(); });
    QAction *simple = namedAction(this, "miEnkeltLayout1", QStringLiteral("Enkelt layout"));
    simple->setCheckable(true);
    connect(simple, &QAction::triggered, this, [this] { miEnkeltLayout1Click(); });
    // All start hidden, and FormShow() brings out the ones the editor needs. A hidden item still
    // has its use: menuItem() finds it, and gazeTargets() passes it as the sender that marks a
    // size change as the user's own choice.
    for (QAction *item : {full, normal, double100, toButton, toClipboard, close, simple}) {
        m_menuBar->addAction(item);
        item->setVisible(false);
    }
    m_button1 = new QPushButton(QStringLiteral("Button1"), this);
    m_button1->setObjectName(QStringLiteral("Button1"));
    m_button1->hide();
    connect(m_button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    // The focused player takes every key before a shortcut sees it: handleKey() matches the
    // keys it reports against Esc and the scanner's two switch keys.
    QAction *escape = namedAction(this, "Action1", QString());
    escape->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(escape, &QAction::triggered, this, [this] { Action1Execute(); });
    // With this context the shortcut fires only while the window itself has the focus; keys
    // pressed in the player arrive through handleKey() instead.
    escape->setShortcutContext(Qt::WidgetShortcut);
    addAction(escape);

    m_scanner = new MediaWindowScanner(this, &m_host);
    m_scanner->stepKeyAlwaysSteps = false;
    m_scanner->setScanList({m_imgClose, m_imgFullscreen, m_img100procent});
    m_scanner->setRoundElements({m_imgClose});
    // A press by switch does what a click on the same picture does. The picture goes along as the
    // sender, so the chosen size is stored as well.
    m_scanner->onPress = [this](QWidget *element) {
        if (element == m_imgClose)
            Exit2Click();
        else if (element == m_imgFullscreen)
            FullScreen1Click(m_imgFullscreen);
        else if (element == m_img100procent)
            N1001Click(m_img100procent);
    };

    FormCreate();
    setWindowState(Qt::WindowMaximized);
}

TfmWindowsVideoDisplay::~TfmWindowsVideoDisplay()
{
    // A borrowed page video is no part of this window: it goes home rather than die here.
    if (VideoObject) {
        if (QWidget *home = askHost(m_host.mainWindow))
            VideoObject->setParent(home);
    }
}

// Items are found by the object name set in the constructor. Callers such as FormShow() use the
// result without a null check, so a name changed in one place must be changed in the other.
QAction *TfmWindowsVideoDisplay::menuItem(const QString &name) const
{
    return findChild<QAction *>(name);
}

core::IniDocument *TfmWindowsVideoDisplay::project() const
{
    return askHost(m_host.project);
}

// Events are handled while the default wait runs, so windows may close and objects may be deleted
// before it returns. Callers must check again whatever they need afterwards, as giveVideoBack()
// does with its video.
void TfmWindowsVideoDisplay::wait(int ms)
{
    if (m_host.wait)
        m_host.wait(ms);
    else
        platform::WaitWithMessages(quint32(ms));
}

void TfmWindowsVideoDisplay::FormCreate()
{
    const int size = BigButtonSize();
    m_imgClose->setGeometry(0, 50, size, size);
    // QRect's bottom() is the last row inside, hence the + 1. With a size of 100 the close button
    // covers rows 50 to 149, the next one starts at 150 + 50 = 200, and the panel becomes 300
    // high.
    m_img100procent->setGeometry(0, m_imgClose->geometry().bottom() + 1 + 50, size, size);
    // The two size buttons share one place, because showing one goes with hiding the other.
    m_imgFullscreen->setGeometry(m_img100procent->geometry());
    m_pnlControls->resize(size, m_imgFullscreen->geometry().bottom() + 1);
}

// Places the children by the size the window really has when shown, with the button panel 20
// pixels from the right edge and above the player.
void TfmWindowsVideoDisplay::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_menuBar->setGeometry(0, 0, width(), m_menuBar->sizeHint().height());
    m_player->setGeometry(0, m_menuBar->height(), width(), height() - m_menuBar->height());
    m_pnlControls->move(width() - m_pnlControls->width() - 20, 0);
    m_pnlControls->raise();
    // A spontaneous show comes from the window system, for instance when the window is restored
    // after being minimized. Setting up again then would undo what the user has changed since.
    if (!event->spontaneous())
        FormShow();
}

// Prepares the window for the video it is about to show. The menus depend on whose video it is,
// then the stored size choice is applied, and scanning starts last, when the buttons have got
// their final visibility.
void TfmWindowsVideoDisplay::FormShow()
{
    // Arms FormClose() again; without this the second closing of a reused window would skip its
    // cleanup.
    m_closing = false;
    const bool borrowed = !VideoObject.isNull();
    core::SettingsStore &settings = core::SettingsIni();
    const bool alwaysMax = settings.readBool(kQtb, kAlwaysMaxKey, false);
    if (m_host.editorCommands) {
        menuItem(QStringLiteral("miEnkeltLayout1"))->setVisible(askHost(m_host.editMode));
        setLayoutItem(alwaysMax);
        // For the window's own video exactly one of the two copy commands appears: copying to the
        // button when a button is selected, else copying to the clipboard. A borrowed video gets
        // neither.
        const bool button = !borrowed && askHost(m_host.buttonSelected);
        menuItem(QStringLiteral("KopierbilledetilKnap"))->setVisible(!borrowed && button);
        menuItem(QStringLiteral("Kopierbilledetilklipbordet1"))->setVisible(!borrowed && !button);
    }
    menuItem(QStringLiteral("Bogmrker1"))->setVisible(!borrowed);
    menuItem(QStringLiteral("Bogmrker2"))->setVisible(borrowed);
    if (!borrowed)
        CreateWindowsVideoBooksmarks();
    // The null sender says that a stored choice is being applied, not made, so nothing is written
    // back and the scan is not restarted.
    if (settings.readBool(kQtb, kFullScreenKey, false) || alwaysMax)
        FullScreen1Click(nullptr);
    // FullScreen1Click() has just shown the 100 % button. In the simple layout both size buttons
    // stay away, so it is hidden again here.
    if (alwaysMax) {
        m_imgFullscreen->hide();
        m_img100procent->hide();
    }
    PrepareVideoScan();
    if (scanningHere())
        RestartVideoScan(false);
}

bool TfmWindowsVideoDisplay::scanningHere() const
{
    return m_scanner->scanningHere();
}

// Sizing follows the video on show: the borrowed one when there is one, else the window's own
// player.
void TfmWindowsVideoDisplay::setStretch(bool stretch)
{
    if (VideoObject)
        VideoObject->setStretchToFit(stretch);
    else
        m_player->setStretchToFit(stretch);
}

// The sender tells who asks. The menu item or the picture means the user chose, so the choice is
// stored and the scan starts over; a null sender only applies the size. The pictures and gaze
// targets are brought up to date in both cases.
void TfmWindowsVideoDisplay::FullScreen1Click(QObject *sender)
{
    if (m_host.editorCommands)
        setWindowState(Qt::WindowMaximized);
    setStretch(true);
    if (sender && (sender == menuItem(QStringLiteral("FullScreen1")) || sender == m_imgFullscreen)) {
        core::SettingsIni().writeBool(kQtb, kFullScreenKey, true);
        if (scanningHere())
            RestartVideoScan(true);
    }
    m_imgFullscreen->hide();
    m_img100procent->show();
    eyeTrackerTargets().SetWMPTobiiControls();
}

void TfmWindowsVideoDisplay::N1001Click(QObject *sender)
{
    if (m_host.editorCommands)
        setWindowState(Qt::WindowNoState);
    setStretch(false);
    if (sender && (sender == menuItem(QStringLiteral("N1001")) || sender == m_img100procent)) {
        // Deleted rather than written as false: FormShow() reads a missing key as false, so the
        // result is the same.
        core::SettingsIni().deleteKey(kQtb, kFullScreenKey);
        if (scanningHere())
            RestartVideoScan(true);
    }
    m_imgFullscreen->show();
    m_img100procent->hide();
    eyeTrackerTargets().SetWMPTobiiControls();
}

// Returns the borrowed video to its page: parent, stored place, file, and then the host's own
// follow-up. Does nothing when no video is borrowed or it has been deleted meanwhile.
void TfmWindowsVideoDisplay::giveVideoBack()
{
    QPointer<controls::TWindowsMediaPlayer2> video = VideoObject;
    // Cleared before anything else, since the wait below handles events. A close that arrives then
    // finds no borrowed video and cannot start a second return.
    VideoObject = nullptr;
    if (!video)
        return;
    // A failing host callback ends the return here, so that Exit2Click() still goes on to close
    // the window.
    try {
        const QString name = video->objectName();
        const core::IniDocument *doc = project();
        const auto stored = [doc, &name](const char *key) {
            // The video's place is read from the project section with the video's own name.
            // Without a project, or without the key, each value is 100.
            return doc ? doc->readInteger(name, QLatin1String(key), 100) : 100;
        };
        const auto scale = [this](int value) { return m_host.scaleToProject ? m_host.scaleToProject(value) : value; };
        const int bar = m_host.controlbarHeight ? m_host.controlbarHeight(video) : video->controlBarHeight();
        QWidget *home = askHost(m_host.mainWindow);
        video->setParent(home);
        // The control bar does not scale with the page, so it is taken off before scaling and
        // added after. With a stored height of 300, a bar of 40 and a scale of 2, the height is
        // 260 × 2 + 40 = 560.
        video->setGeometry(scale(stored("left")), scale(stored("top")), scale(stored("width")),
                           scale(stored("height") - bar) + bar);
        video->show();
        if (m_host.videoFile)
            video->setURL(m_host.videoFile(name));
        wait(500);
        // The page may have been left during the wait and taken the video with it.
        if (!video)
            return;
        video->setStretchToFit(true);
        if (m_host.videoReturned)
            m_host.videoReturned(video);
    } catch (const std::exception &) {
    }
}

// The ordinary way out. A borrowed video goes home first, which clears `VideoObject`, so the
// FormClose() that close() leads to takes its plain path and the window is kept for the next
// video. The window's own player is stopped and emptied, so no sound goes on behind a hidden
// window.
void TfmWindowsVideoDisplay::Exit2Click()
{
    if (VideoObject) {
        giveVideoBack();
    } else {
        try {
            m_player->close();
            m_player->setURL(QString());
        } catch (const std::exception &) {
        }
        LinkControl = nullptr;
    }
    close();
    eyeTrackerTargets().SetMainformTobiiControls();
}

void TfmWindowsVideoDisplay::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // A refused close leaves the window open, so nothing may be cleaned up then.
    if (event->isAccepted())
        FormClose();
}

// Cleans up after any accepted close, whether it came through Exit2Click() or from the window
// system. It must be able to run when Exit2Click() has already emptied the player.
void TfmWindowsVideoDisplay::FormClose()
{
    // Giving a video back handles events, and one of them may close the window again. The flag
    // lets the cleanup run once for each showing; FormShow() resets it.
    if (m_closing)
        return;
    m_closing = true;
    try {
        m_player->close();
        m_player->setURL(QString());
    } catch (const std::exception &) {
    }
    if (VideoObject) {
        // However the window closes, a borrowed page video goes back to its page first.
        giveVideoBack();
        LinkControl = nullptr;
        // Forgotten at once, so that ensureVideoWindow() builds a new window even if it is called
        // before the deferred deletion has happened.
        if (windowInstance() == this)
            windowInstance() = nullptr;
        // The window is still inside its own close event here, so it may only be deleted once
        // control is back in the event loop.
        deleteLater();
        // Override cursors are stacked, and each call takes off one, so the loop runs until none
        // is left.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
    m_scanner->handBack();
    eyeTrackerTargets().SetMainformTobiiControls();
}

void TfmWindowsVideoDisplay::WindowsMediaPlayer1PlayStateChange(int newState)
{
    // While the author edits, a video that ends stays in the window for its commands.
    if (newState == controls::wmppsMediaEnded && isVisible() && !askHost(m_host.editMode))
        Exit2Click();
}

// Serves both the player's key signal and the window's own key event. Esc is tried before the
// scanner's keys, and modifiers are part of the match, so Shift+Esc does not count as Esc. Returns
// true when the key was used; otherwise keyPressEvent() passes it on to Qt.
bool TfmWindowsVideoDisplay::handleKey(int key, Qt::KeyboardModifiers modifiers)
{
    const QKeySequence pressed(QKeyCombination(modifiers, Qt::Key(key)));
    if (menuItem(QStringLiteral("Action1"))->shortcut() == pressed) {
        Action1Execute();
        return true;
    }
    return m_scanner->handleKey(key, modifiers);
}

void TfmWindowsVideoDisplay::keyPressEvent(QKeyEvent *event)
{
    if (handleKey(event->key(), event->modifiers()))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

// ---- bookmarks ----

QString TfmWindowsVideoDisplay::bookmarkSection() const
{
    // Only the file name without its folder is used. PlayVideoInWindow() reads the start position
    // from a section named in the same way, so the two must stay alike.
    return QFileInfo(m_player->URL()).fileName();
}

void TfmWindowsVideoDisplay::Bogmrker2Click()
{
    // The bookmarks of a borrowed video belong to its page, so the host supplies the menu. The
    // video is paused only when there is something to show; otherwise it plays on undisturbed.
    if (!VideoObject || !m_host.pageVideoBookmarks)
        return;
    QMenu *menu = m_host.pageVideoBookmarks(VideoObject);
    if (!menu || menu->isEmpty())
        return;
    VideoObject->pause();
    // popup() takes screen coordinates, so the menu opens at the top left of the screen, not of
    // the window.
    menu->popup(QPoint(0, 5));
}

// Rebuilds the bookmark part of the menu from `wBookmarks`, a list of positions separated by
// blanks. Without a project the old items are still removed, so no bookmark of an earlier video
// stays behind.
void TfmWindowsVideoDisplay::CreateWindowsVideoBooksmarks()
{
    // actions() returns a list of its own, so items may be removed from the menu during the loop.
    for (QAction *item : m_bookmarkMenu->actions()) {
        if (item->property(kTagProperty).toInt() == kBookmarkTag) {
            m_bookmarkMenu->removeAction(item);
            delete item;
        }
    }
    const core::IniDocument *doc = project();
    if (!doc)
        return;
    const QString section = bookmarkSection();
    const QString start = doc->readString(section, QStringLiteral("wStartPos"), QStringLiteral("0"));
    const QStringList entries =
        doc->readString(section, QStringLiteral("wBookmarks"), QString()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &entry : entries) {
        // A hand-edited list may hold words, negative or huge numbers: those are skipped.
        const std::optional<double> value = core::readDecimal(entry);
        if (!value || *value < 0 || *value > 1e9)
            continue;
        // Rounded for the caption alone, 83.6 being shown as 84 seconds; the click uses the exact
        // entry. The limit of 1e9 above keeps the result within an int.
        const int seconds = int(std::lround(*value));
        const QString at = core::FormatVideoPosition(seconds);
        // The entry written exactly like `wStartPos` is captioned as the start position. Another
        // entry shows the title stored under its own text as the key, or the translated default
        // word when it has none.
        const QString caption = entry == start
            ? QStringLiteral("Startpos:  ") + at
            : doc->readString(section, entry, core::TranslateText(QStringLiteral("Bogmærke"))) + QStringLiteral(":  ") + at;
        // The position travels in the object name: "12,50" becomes "wb12_50", and
        // btnWindowsVideoBookmarkItemClick() cuts off the first two characters and turns "_" back
        // into a comma. Both ends must change together.
        QString name = entry;
        name.replace(QLatin1Char('.'), QLatin1Char('_')).replace(QLatin1Char(','), QLatin1Char('_'));
        auto *item = new QAction(caption, m_bookmarkMenu);
        item->setObjectName(QStringLiteral("wb") + name);
        item->setProperty(kTagProperty, kBookmarkTag);
        item->setCheckable(m_host.editorCommands);
        connect(item, &QAction::triggered, this, [this, item] { btnWindowsVideoBookmarkItemClick(item); });
        m_bookmarkMenu->addAction(item);
    }
}

// Jumps to a bookmark in one of three ways: the editor's, which ticks the item; the autostart one;
// and the plain Viewer jump, which mostly ends in a pause. An unreadable name, or the position the
// player is at already, changes nothing.
void TfmWindowsVideoDisplay::btnWindowsVideoBookmarkItemClick(QAction *item)
{
    if (!item)
        return;
    // Stored lists hold "," or "." as the decimal mark; both read the same.
    const std::optional<double> position = core::readDecimal(item->objectName().mid(2).replace(QLatin1Char('_'), QLatin1Char(',')));
    if (!position || *position == m_player->currentPosition())
        return;
    if (m_host.editorCommands) {
        // The sound is off during the jump and gets its earlier state back a second later, so a
        // video the user had muted stays muted.
        const bool muted = m_player->mute();
        m_player->setMute(true);
        m_player->setCurrentPosition(*position);
        const int state = m_player->playState();
        if (state != controls::wmppsPaused && state != controls::wmppsStopped) {
            // While playing the item gets no tick (a checkable item ticks itself on a click).
            item->setChecked(false);
            wait(1000);
            m_player->setMute(muted);
            return;
        }
        m_player->play();
        m_player->pause();
        // Set once more, since the short play just before can have moved the position on.
        m_player->setCurrentPosition(*position);
        // Leaves a tick on the clicked item alone. The fixed commands lack the tag, so the tick of
        // the autostart command is not touched.
        for (QAction *other : m_bookmarkMenu->actions()) {
            if (other->property(kTagProperty).toInt() == kBookmarkTag)
                other->setChecked(other == item);
        }
        wait(1000);
        m_player->setMute(muted);
        return;
    }
    if (menuItem(QStringLiteral("Autostartvedbogmrke1"))->isChecked()) {
        m_player->setCurrentPosition(*position);
        // A stopped player only takes over the new position; one that was playing or paused goes
        // on from it.
        if (m_player->playState() != controls::wmppsStopped)
            m_player->play();
        return;
    }
    const bool wasMuted = m_player->mute();
    // From a stop, the position is set and the player paused there. Otherwise it jumps with the
    // sound off.
    if (m_player->playState() == controls::wmppsStopped) {
        m_player->setCurrentPosition(*position);
        m_player->pause();
    } else {
        m_player->setMute(true);
        m_player->setCurrentPosition(*position);
        m_player->play();
        // In the player's "full" mode the video goes on playing from the bookmark; in the other
        // modes it is paused there.
        if (m_player->uiMode().compare(QLatin1String("full"), Qt::CaseInsensitive) != 0)
            m_player->pause();
    }
    m_player->setMute(wasMuted);
}

void TfmWindowsVideoDisplay::Definerbogmrke1Click()
{
    core::IniDocument *doc = project();
    if (!doc)
        return;
    const QString section = bookmarkSection();
    // Taken before the dialog opens, so the bookmark lies where the command was given, however
    // long the typing takes.
    const double current = m_player->currentPosition();
    const QString key = formatBookmarkPosition(current);
    const QString title = core::dialogs()
                              .input(core::TranslateText(QStringLiteral("Bogmærke")), core::TranslateText(QStringLiteral("Titel")))
                              .value_or(QString());
    // An empty title and a cancelled dialog come out the same: the stored title goes, the bookmark
    // is still added, and the menu shows the default word for it.
    if (!title.isEmpty())
        doc->writeString(section, key, title);
    else
        doc->deleteKey(section, key);
    // At the start position only the title is changed and saved; the list stays as it is. With no
    // `wStartPos` stored, position 0 counts as the start.
    if (samePosition(doc->readString(section, QStringLiteral("wStartPos"), QStringLiteral("0")), current)) {
        askHost(m_host.saveProject);
        return;
    }
    addBookmarkOnce(section, current);
}

// Adds the position unless an entry for it is there, whichever decimal mark that entry uses. With
// "12.5" in the list, 12.50 adds nothing. The list is stored and the project saved in either case.
void TfmWindowsVideoDisplay::addBookmarkOnce(const QString &section, double position)
{
    const core::IniDocument *doc = project();
    QStringList entries = doc ? doc->readString(section, QStringLiteral("wBookmarks"), QString())
                                    .split(QLatin1Char(' '), Qt::SkipEmptyParts)
                              : QStringList();
    if (std::none_of(entries.begin(), entries.end(), [position](const QString &e) { return samePosition(e, position); }))
        entries << formatBookmarkPosition(position);
    QString stored;
    // Each entry gets a blank in front, so the stored list begins with one. Its readers skip empty
    // parts, and that blank therefore makes no entry.
    for (const QString &entry : entries)
        stored += QLatin1Char(' ') + entry;
    storeBookmarks(section, stored);
}

void TfmWindowsVideoDisplay::storeBookmarks(const QString &section, const QString &list)
{
    if (core::IniDocument *doc = project())
        doc->writeString(section, QStringLiteral("wBookmarks"), list);
    // When saving fails, the changed list stays in the open project, and the menu below is rebuilt
    // from it all the same.
    try {
        askHost(m_host.saveProject);
    } catch (const std::exception &) {
    }
    CreateWindowsVideoBooksmarks();
}

// Removes the bookmark at the player's present position. In the editor there must be one there,
// else the user is asked to choose one and nothing changes; a start position at that spot is
// removed too. The Viewer goes straight to the removal.
void TfmWindowsVideoDisplay::Sletbogmrke1Click()
{
    core::IniDocument *doc = project();
    if (!doc)
        return;
    const QString section = bookmarkSection();
    const double current = m_player->currentPosition();
    if (m_host.editorCommands) {
        const QStringList present =
            doc->readString(section, QStringLiteral("wBookmarks"), QString()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (std::none_of(present.begin(), present.end(), [current](const QString &e) { return samePosition(e, current); })) {
            m_player->pause();
            core::dialogs().information(core::TranslateText(QStringLiteral("Vælg et bogmærke")));
            return;
        }
        if (samePosition(doc->readString(section, QStringLiteral("wStartPos"), QString()), current))
            doc->deleteKey(section, QStringLiteral("wStartPos"));
    }
    doc->deleteKey(section, formatBookmarkPosition(current));
    QString stored;
    const QStringList entries =
        doc->readString(section, QStringLiteral("wBookmarks"), QString()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &entry : entries) {
        // Each entry for this position is dropped, so "12,5" and "12.50" go together; the others
        // are kept as they were written.
        if (samePosition(entry, current))
            doc->deleteKey(section, entry); // a title stored under the other decimal mark
        else
            stored += QLatin1Char(' ') + entry;
    }
    storeBookmarks(section, stored);
}

void TfmWindowsVideoDisplay::Definerstartposition1Click()
{
    core::IniDocument *doc = project();
    if (!doc)
        return;
    const QString section = bookmarkSection();
    const double current = m_player->currentPosition();
    doc->writeString(section, QStringLiteral("wStartPos"), formatBookmarkPosition(current));
    // This also saves the project and rebuilds the menu, so the start position has to be written
    // before it to be part of both.
    addBookmarkOnce(section, current);
}

void TfmWindowsVideoDisplay::PopupMenuVideoBookmarksPopup()
{
    CreateWindowsVideoBooksmarks();
}

// ---- the editor's commands ----

void TfmWindowsVideoDisplay::SetVideoAccelereation(controls::TWindowsMediaPlayer2 *MyVideo, bool before)
{
    // Our player decodes the picture itself: a still never needs the player's
    // acceleration switched off, so no setting is read or written around it.
    (void)MyVideo;
    (void)before;
}

// Pauses the player and hands back the present picture at about the size the window shows it. When
// there is no picture, or an error occurs, `TempBmp` is left as it was; takeStill() passes in an
// empty image and takes an empty result as "no still".
void TfmWindowsVideoDisplay::GetVideoScreenShot(QImage &TempBmp)
{
    try {
        m_player->pause();
        const QImage frame = m_player->currentFrame();
        if (frame.isNull())
            return;
        // Until the player knows the size of its source, the frame's own size is used. The frame
        // is not empty here, so the division below never has a zero width.
        const int h = m_player->imageSourceHeight() > 0 ? m_player->imageSourceHeight() : frame.height();
        const int w = m_player->imageSourceWidth() > 0 ? m_player->imageSourceWidth() : frame.width();
        const QScreen *shown = screen() ? screen() : QGuiApplication::primaryScreen();
        const QSize screenSize = shown ? shown->geometry().size() : QSize(1024, 768);
        // The size the window shows the picture at: limited by the height less the menu
        // and bars, or by the width; a video smaller than that shows at its own size.
        const double r = double(h) / double(w);
        const int H = screenSize.height() - 84;
        const int W = screenSize.width();
        int width = 0;
        int height = 0;
        int top = 0;
        // On a 1920 × 1080 screen H is 996, so the limit is 996 / 1920 = 0.519. A 1920 × 1080
        // video has the ratio 0.5625 and is limited by height: 1771 × 996 with `top` 20.
        if (r > double(H) / double(W)) {
            height = H;
            width = int(std::lround(H / r));
            top = 20;
        } else {
            width = W;
            // A video of 1920 × 800 on that screen is limited by width: it stays 800 high, and
            // `top` is (1080 - 884) / 2 + 20 = 118.
            height = int(std::lround(r * W));
            top = (screenSize.height() - (height + 84)) / 2 + 20;
        }
        // With the 996 and 20 from above the mark is 976: a video 720 high keeps the frame's own
        // size, while one 1080 high is scaled.
        if (h < height - top || width < 1 || height < 1) {
            TempBmp = frame.convertToFormat(QImage::Format_RGB32);
            return;
        }
        // Width and height already follow the video's ratio, so Qt need not work it out again and
        // the result has exactly these sizes.
        TempBmp = frame.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                      .convertToFormat(QImage::Format_RGB32);
    } catch (const std::exception &) {
    }
}

// A link control that is the main window itself stands for the page; a link from a button has
// another control. False without a link or a main window.
bool TfmWindowsVideoDisplay::linkedToPage() const
{
    const QWidget *main = askHost(m_host.mainWindow);
    return LinkControl && main && LinkControl.data() == main;
}

// Takes the still for the copy commands and leaves it on the clipboard, where the host's paste
// functions look for it. The button panel is hidden on the way and stays hidden, so each caller
// must show it again. With `stretchOff` the stretching is off only while the picture is taken.
QImage TfmWindowsVideoDisplay::takeStill(bool stretchOff)
{
    SetVideoAccelereation(m_player, true);
    m_pnlControls->hide();
    wait(50);
    m_player->pause();
    const bool stretched = m_player->stretchToFit();
    if (stretchOff)
        m_player->setStretchToFit(false);
    QImage still;
    GetVideoScreenShot(still);
    if (stretchOff)
        m_player->setStretchToFit(stretched);
    // Without a picture the clipboard keeps what it held; callers test the returned image before
    // they paste.
    if (!still.isNull())
        QApplication::clipboard()->setImage(still);
    return still;
}

void TfmWindowsVideoDisplay::Kopierbilledetilklipbordet1Click(QObject *sender)
{
    takeStill(false);
    m_pnlControls->show();
    SetVideoAccelereation(m_player, false);
    // The menu passes its own action, for which the window stays open; it closes only when the
    // sender is the copy-to-button item.
    if (sender && sender == menuItem(QStringLiteral("KopierbilledetilKnap")))
        Exit2Click();
}

void TfmWindowsVideoDisplay::KopierbilledetilKnapClick(QObject *sender)
{
    // A page's video has no button to take its picture; a borrowed one has no link.
    if (linkedToPage() || !LinkControl)
        return;
    const QImage still = takeStill(true);
    // The button the video was linked from is selected first, because the question whether a
    // button is selected, and the paste itself, concern the current selection.
    if (m_host.selectControl)
        m_host.selectControl(LinkControl);
    m_pnlControls->show();
    if (!still.isNull() && askHost(m_host.buttonSelected) && m_host.pasteClipboardIntoButton)
        m_host.pasteClipboardIntoButton();
    // Comes after the paste, since closing clears `LinkControl` and empties the player.
    if (sender && sender == menuItem(QStringLiteral("KopierbilledetilKnap")))
        Exit2Click();
    SetVideoAccelereation(m_player, false);
}

// The counterpart of KopierbilledetilKnapClick() for a link on the page itself: the still is
// pasted onto the page, and the window stays open.
void TfmWindowsVideoDisplay::KopierbilledetilSideClick()
{
    if (!linkedToPage())
        return;
    const QImage still = takeStill(true);
    if (!still.isNull() && m_host.pasteClipboardOntoPage)
        m_host.pasteClipboardOntoPage();
    m_pnlControls->show();
    SetVideoAccelereation(m_player, false);
}

void TfmWindowsVideoDisplay::setLayoutItem(bool simple)
{
    QAction *item = menuItem(QStringLiteral("miEnkeltLayout1"));
    item->setChecked(simple);
    // The caption names what the next click brings, so it offers the normal layout while the
    // simple one is on.
    item->setText(simple ? QStringLiteral("Normalt layout") : QStringLiteral("Enkelt layout"));
}

// Switches the stored layout and applies it at once. Turning the simple layout on passes the
// full-screen picture as sender, so full screen is stored as chosen too and remains in force when
// the layout is turned off again.
void TfmWindowsVideoDisplay::miEnkeltLayout1Click()
{
    core::SettingsStore &settings = core::SettingsIni();
    const bool simple = !settings.readBool(kQtb, kAlwaysMaxKey, false);
    settings.writeBool(kQtb, kAlwaysMaxKey, simple);
    setLayoutItem(simple);
    if (simple) {
        FullScreen1Click(m_imgFullscreen);
        m_imgFullscreen->hide();
        m_img100procent->hide();
    } else {
        m_imgFullscreen->setVisible(!m_player->stretchToFit());
        // isHidden() looks at the button's own flag, whereas isVisible() would also be false while
        // the panel or the window is not shown. This way exactly one of the two buttons comes
        // back.
        m_img100procent->setVisible(m_imgFullscreen->isHidden());
    }
}

void TfmWindowsVideoDisplay::Button1Click()
{
    core::dialogs().information(formatBookmarkPosition(m_player->currentPosition()));
}

// ---- switch scanning ----

void TfmWindowsVideoDisplay::PrepareVideoScan()
{
    if (!scanningHere())
        return;
    m_player->setUiMode(QStringLiteral("none"));
    // With the player's own controls gone, the autostart choice goes as well; it is hidden only if
    // the player has really taken the mode.
    menuItem(QStringLiteral("Autostartvedbogmrke1"))->setVisible(m_player->uiMode() != QLatin1String("none"));
    m_scanner->start(0, 0);
}

void TfmWindowsVideoDisplay::ScanClick1Click()
{
    m_scanner->press();
}

void TfmWindowsVideoDisplay::ManuelScan1Click()
{
    m_scanner->manualStep();
}

void TfmWindowsVideoDisplay::RestartVideoScan(bool fromFirst)
{
    if (fromFirst)
        m_scanner->restart(-1);
    else
        m_scanner->restart();
}

QFrame *TfmWindowsVideoDisplay::pnlScan() const
{
    return m_scanner->pnlScan();
}

platform::Timer *TfmWindowsVideoDisplay::tiScan() const
{
    return m_scanner->tiScan();
}

platform::Timer *TfmWindowsVideoDisplay::tiBlink() const
{
    return m_scanner->tiBlink();
}

QWidget *TfmWindowsVideoDisplay::scObject() const
{
    return m_scanner->scObject();
}

bool TfmWindowsVideoDisplay::eventFilter(QObject *watched, QEvent *event)
{
    // The pictures act when the left button is released, and the event ends here. Passing the
    // picture as sender makes the new size a stored choice.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == m_imgClose) {
            Exit2Click();
            return true;
        }
        if (watched == m_imgFullscreen) {
            FullScreen1Click(m_imgFullscreen);
            return true;
        }
        if (watched == m_img100procent) {
            N1001Click(m_img100procent);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Lists what can be chosen by gaze. On the engine's path there is nothing while the button panel
// is away. On the other path the close target moves to the companion window when that one is
// visible. The numbers are the tags of the pictures.
GazeTargets TfmWindowsVideoDisplay::gazeTargets(GazePath path)
{
    GazeTargets targets;
    const auto close = [this] { Exit2Click(); };
    // Sent as the menu item, so a size chosen by gaze is stored and restarts the scan just as a
    // click does.
    const auto full = [this] { FullScreen1Click(menuItem(QStringLiteral("FullScreen1"))); };
    const auto actual = [this] { N1001Click(menuItem(QStringLiteral("N1001"))); };
    if (path == GazePath::Engine) {
        if (!gazeControlShown(m_pnlControls))
            return targets;
        addGazeTarget(targets, 101, m_imgClose, close, gazeControlShown(m_imgClose));
    } else {
        TfmVideoDisplayButtons *companion = buttonsInstance();
        if (companion && companion->isVisible()) {
            addGazeTarget(targets, 101, companion->imgClose(), close);
            // Belongs to the target just added: its button lies in the companion window, not in
            // this one.
            targets.back().frame = companion;
        } else {
            addGazeTarget(targets, 101, m_imgClose, close);
        }
    }
    addGazeTarget(targets, 102, m_imgFullscreen, full, gazeControlShown(m_imgFullscreen));
    addGazeTarget(targets, 103, m_img100procent, actual, gazeControlShown(m_img100procent));
    return targets;
}

// ---- the companion window ----

TfmVideoDisplayButtons::TfmVideoDisplayButtons(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fmVideoDisplayButtons"));
    m_imgClose = bigButton(this, "imgClose", 101);
    m_imgClose->setGeometry(0, 0, 100, 100);
    m_imgClose->installEventFilter(this);
    setFixedSize(100, 100);
}

void TfmVideoDisplayButtons::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // gazeTargets() picks the companion's close button only while that window is visible, so the
    // targets are set anew once it is.
    eyeTrackerTargets().SetWMPTobiiControls();
}

bool TfmVideoDisplayButtons::eventFilter(QObject *watched, QEvent *event)
{
    // Reacts to the press itself, with any mouse button. Without a video window the press is still
    // used up.
    if (watched == m_imgClose && event->type() == QEvent::MouseButtonPress) {
        if (TfmWindowsVideoDisplay *window = fmWindowsVideoDisplay())
            window->Exit2Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- the one window ----

void setVideoWindowHost(const VideoWindowHost &host)
{
    // The shared host serves windows made later. A window that exists already holds a host of its
    // own, which is replaced separately below.
    setMediaWindowHost(host);
    if (TfmWindowsVideoDisplay *window = windowInstance())
        window->host() = host;
}

TfmWindowsVideoDisplay *fmWindowsVideoDisplay()
{
    return windowInstance();
}

// Creates the window on first need and again after it was deleted, with the host that is installed
// at that moment. The host hears of each new window once, before this returns.
TfmWindowsVideoDisplay *ensureVideoWindow()
{
    if (!windowInstance()) {
        windowInstance() = new TfmWindowsVideoDisplay(mediaWindowHost());
        if (mediaWindowHost().windowMade)
            mediaWindowHost().windowMade(QStringLiteral("TfmWindowsVideoDisplay"), windowInstance());
    }
    return windowInstance();
}

// Unlike fmWindowsVideoDisplay(), which may return null, this makes the companion when it is
// missing. It has no parent, so releaseVideoWindow() has to free it.
TfmVideoDisplayButtons *fmVideoDisplayButtons()
{
    if (!buttonsInstance())
        buttonsInstance() = new TfmVideoDisplayButtons();
    return buttonsInstance();
}

bool VideoWindowShown()
{
    TfmWindowsVideoDisplay *window = windowInstance();
    return window && window->isVisible();
}

void releaseVideoWindow()
{
    // Deleted at once, not deferred; the destructor sends a borrowed video home first. With no
    // window this deletes null, which does nothing, so a second call is harmless.
    delete windowInstance().data();
    windowInstance() = nullptr;
    delete buttonsInstance().data();
    buttonsInstance() = nullptr;
}

namespace {

/// The one window as linked videos and page videos drive it.
class OneVideoWindow : public VideoWindowAccess
{
public:
    // The class keeps no pointer of its own but looks the window up at each call. It therefore
    // stays usable after the window is deleted, and its commands do nothing until there is a new
    // one.
    bool ensureCreated() override { return ensureVideoWindow() != nullptr; }
    QWidget *window() const override { return fmWindowsVideoDisplay(); }
    void setVideoObject(QWidget *video) override
    {
        if (TfmWindowsVideoDisplay *w = fmWindowsVideoDisplay())
            w->VideoObject = qobject_cast<controls::TWindowsMediaPlayer2 *>(video);
    }
    void setLinkControl(QWidget *control) override
    {
        if (TfmWindowsVideoDisplay *w = fmWindowsVideoDisplay())
            w->LinkControl = control;
    }
    void setURL(const QString &url) override
    {
        if (controls::TWindowsMediaPlayer2 *p = player())
            p->setURL(url);
    }
    void setMute(bool mute) override
    {
        if (controls::TWindowsMediaPlayer2 *p = player())
            p->setMute(mute);
    }
    void setCurrentPosition(double seconds) override
    {
        if (controls::TWindowsMediaPlayer2 *p = player())
            p->setCurrentPosition(seconds);
    }
    void play() override
    {
        if (controls::TWindowsMediaPlayer2 *p = player())
            p->play();
    }
    int playState() const override
    {
        controls::TWindowsMediaPlayer2 *p = player();
        return p ? p->playState() : 0;
    }
    void N1001Click() override
    {
        if (TfmWindowsVideoDisplay *w = fmWindowsVideoDisplay())
            w->N1001Click(nullptr);
    }
    QSize videoSize() const override
    {
        controls::TWindowsMediaPlayer2 *p = player();
        return p ? QSize(p->imageSourceWidth(), p->imageSourceHeight()) : QSize();
    }
    void setStretchToFit(bool stretch) override
    {
        // Reaches the window's own player even while a video is borrowed, unlike the window's
        // setStretch().
        if (controls::TWindowsMediaPlayer2 *p = player())
            p->setStretchToFit(stretch);
    }
    void Exit2Click() override
    {
        if (TfmWindowsVideoDisplay *w = fmWindowsVideoDisplay())
            w->Exit2Click();
    }
    void FullScreen1Click() override
    {
        if (TfmWindowsVideoDisplay *w = fmWindowsVideoDisplay())
            w->FullScreen1Click(nullptr);
    }
    void setPlayerVisible(bool visible) override
    {
        if (controls::TWindowsMediaPlayer2 *p = player())
            p->setVisible(visible);
    }

private:
    static controls::TWindowsMediaPlayer2 *player()
    {
        TfmWindowsVideoDisplay *w = fmWindowsVideoDisplay();
        return w ? w->WindowsMediaPlayer1() : nullptr;
    }
};

} // namespace

VideoWindowAccess &videoWindowAccess()
{
    // Made at the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static OneVideoWindow access;
    return access;
}

// ---- a linked video ----

bool PlayVideoInWindow(VideoWindowAccess *video, const VideoLinkRequest &request)
{
    // False means that no video was started here: the request is incomplete, the section does not
    // ask for this window, the file name is refused, or there is no window.
    if (!request.project || !request.control)
        return false;
    const core::IniDocument &doc = *request.project;
    if (!doc.readBool(request.section, QStringLiteral("ExVideoIV"), false))
        return false;
    const QString file = doc.readString(request.section, QStringLiteral("ExeFile"), QStringLiteral("xyz"));
    // The name comes from the project file: it must stay one file of the billeder folder.
    if (!core::isSafePathComponent(file)) {
        qWarning("Linked video refused: %s", qPrintable(file));
        return false;
    }
    if (!video || !video->ensureCreated() || !video->window())
        return false;
    video->window()->setGeometry(request.area);
    // Cleared before the window is shown, or FormShow() would treat the linked video as one
    // borrowed from a page.
    video->setVideoObject(nullptr);
    // A link there that leads out of the project (or a FIFO in the video's place) plays
    // nothing, as a missing file does.
    const QString path = core::resolvePath(request.dataFolder, QStringLiteral("billeder/") + file);
    const bool refused = QFileInfo::exists(path) && !core::IsProjectDataFile(request.dataFolder, path);
    video->setURL(refused ? QString() : path);
    video->setMute(false);
    // The section is named after the file, as in bookmarkSection(), so the start position set in
    // the window's menu applies here. A missing or unreadable value means the beginning.
    video->setCurrentPosition(core::readDecimal(doc.readString(file, QStringLiteral("wStartPos"), QStringLiteral("0")), 0.0));
    video->play();
    video->window()->setWindowTitle(request.caption);
    // Waits at most 200 × 10 ms, about two seconds, for the player to get going, since the picture
    // size is asked for next. When the time is up the window opens anyway.
    for (int step = 0; step < 200 && video->playState() != 3; ++step) {
        if (request.wait)
            request.wait(10);
        else
            platform::WaitWithMessages(10);
    }
    const QSize size = video->videoSize();
    video->setStretchToFit(size.width() > request.screen.width() - 10 || size.height() > request.screen.height() - 60);
    // Keeps the stored full-screen choice, so FormShow() can still apply it when the window is
    // shown below.
    video->N1001Click();
    video->setLinkControl(request.control);
    video->window()->show();
    video->window()->raise();
    if (request.closeMainPlayer)
        request.closeMainPlayer();
    return true;
}

} // namespace quorelle::media
