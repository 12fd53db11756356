/*
 * Plays the sound files of one folder from a full-screen page of track tiles with a toolbar.
 * ExecuteJukeboxLink hands a jukebox link to the one window, where executeJukebox finds the
 * folder, lists its tracks, resumes the saved place and builds the page through ShowTrackPage.
 * Mouse, switch scanning and gaze end in the same handlers, which drive the player. The player
 * reports ended and failed tracks, and MediaPlayer1Notify picks the one that follows. A track is
 * known by its index in m_files, and its page must be shown before startTrack can mark its tile.
 */
#include "media/windows/jukebox.h"
#include "media/windows/media_window_parts.h"

#include "core/base/dialog_service.h"
#include "core/files/folder_containment.h"
#include "core/files/path_resolver.h"
#include "core/files/picture_file_names.h"
#include "core/files/project_place.h"
#include "core/project/ini_document.h"
#include "core/project/ini_names.h"
#include "core/project/settings_store.h"
#include "core/text/translate.h"
#include "media/play/eye_tracker_targets.h"
#include "media/sound/event_sound_player.h"
#include "media/windows/folder_viewer_pictures.h"
#include "media/windows/media_window_scanner.h"

#include <QAction>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

#include <cmath>
#include <optional>

namespace quorelle::media {

namespace {

const QString kJukeboxQtb = QStringLiteral("QTB");
const QString kJukeboxToolbarTop = QStringLiteral("CAT");
// Carries a tile's track number from ShowTrackPage to the code that marks, finds, plays or looks
// at tiles.
const char *const kJukeboxTagProperty = "tag";

// Calls a host callback that may not be set. An unset one gives the default value of its return
// type: a null pointer for the project, an empty string for the data folder.
template <typename F, typename... A>
auto jukeboxAsk(const F &f, A &&...args) -> decltype(f(std::forward<A>(args)...))
{
    using R = decltype(f(std::forward<A>(args)...));
    if (!f)
        return R();
    return f(std::forward<A>(args)...);
}

enum class JukeboxPicture { Prev, Play, Pause, Next, Close, ClosePlay, PosTools, PagePrev, PageNext, Folder };

/// The toolbar and arrow pictures: drawn here, white on the toolbar's dark grey.
QPixmap jukeboxPicture(JukeboxPicture kind)
{
    // The coordinates below belong to this 96-pixel square; the buttons scale the result through
    // their icon size.
    QPixmap pixmap(96, 96);
    // The page arrows stand directly on the black window, so their background is black and not the
    // toolbar's grey.
    pixmap.fill(kind == JukeboxPicture::PagePrev || kind == JukeboxPicture::PageNext ? Qt::black : QColor(31, 31, 31));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const auto triangle = [&p](QPointF a, QPointF b, QPointF c) {
        QPainterPath path;
        path.moveTo(a);
        path.lineTo(b);
        path.lineTo(c);
        path.closeSubpath();
        p.fillPath(path, Qt::white);
    };
    switch (kind) {
    case JukeboxPicture::Prev:
        p.drawLine(26, 26, 26, 70);
        triangle({70, 26}, {70, 70}, {32, 48});
        break;
    case JukeboxPicture::Play:
        triangle({32, 22}, {32, 74}, {76, 48});
        break;
    case JukeboxPicture::Pause:
        p.fillRect(28, 24, 14, 48, Qt::white);
        p.fillRect(54, 24, 14, 48, Qt::white);
        break;
    case JukeboxPicture::Next:
        p.drawLine(70, 26, 70, 70);
        triangle({26, 26}, {26, 70}, {64, 48});
        break;
    case JukeboxPicture::Close:
        p.drawLine(28, 28, 68, 68);
        p.drawLine(68, 28, 28, 68);
        break;
    case JukeboxPicture::ClosePlay:
        p.drawLine(20, 28, 52, 60);
        p.drawLine(52, 28, 20, 60);
        p.drawLine(72, 24, 72, 62);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(64, 66), 8, 6);
        break;
    case JukeboxPicture::PosTools:
        triangle({48, 12}, {30, 36}, {66, 36});
        triangle({48, 84}, {30, 60}, {66, 60});
        break;
    case JukeboxPicture::PagePrev:
        triangle({66, 14}, {66, 82}, {22, 48});
        break;
    case JukeboxPicture::PageNext:
        triangle({30, 14}, {30, 82}, {74, 48});
        break;
    case JukeboxPicture::Folder:
        p.setBrush(QColor(230, 190, 80));
        p.setPen(Qt::NoPen);
        p.drawRect(10, 30, 76, 50);
        p.drawRect(10, 22, 30, 12);
        break;
    }
    return pixmap;
}

QPushButton *jukeboxToolButton(QWidget *parent, const char *name, JukeboxPicture picture)
{
    return mediaPictureButton(parent, name, jukeboxPicture(picture));
}

QAction *jukeboxAction(QWidget *owner, const char *name, const QString &caption)
{
    auto *action = new QAction(caption, owner);
    action->setObjectName(QLatin1String(name));
    owner->addAction(action);
    return action;
}

QString jukeboxTileStyle(bool loaded)
{
    const QString face = loaded ? QStringLiteral("rgb(0,128,0)") : QStringLiteral("rgb(23,23,23)");
    // The hover rule repeats the same colour, so a tile under the mouse cannot be taken for the
    // loaded one. One arg() call fills both places of %1.
    return QStringLiteral("QPushButton { background: %1; color: white; font-size: 14pt; text-align: left;"
                          " border: none; padding-left: 10px; }"
                          " QPushButton:hover { background: %1; }")
        .arg(face);
}

QRect jukeboxScreen(const QWidget *window)
{
    const QScreen *screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    // Without any screen a fixed size is returned, so the layout still has a width and height to
    // divide.
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

/// The sound files of a folder, as the file list of the jukebox shows them, listed through the
/// folder's door: a track that is a link leading out of it is left out.
QStringList jukeboxSoundFiles(const QString &folder, const core::ProjectFiles &door)
{
    // Extensions compare without regard to case: "SANG.MP3" plays as "sang.mp3" does.
    QStringList files;
    for (const QString &name : door.items(folder, QDir::Files | QDir::Readable)) {
        const QString suffix = QFileInfo(name).suffix().toLower();
        if (suffix == QLatin1String("wav") || suffix == QLatin1String("mp3") || suffix == QLatin1String("wma"))
            files << name;
    }
    return files;
}

void jukeboxOpenFolder(const JukeboxHost &host, const QString &folder)
{
    // Only a folder opens: the desktop's opener would run a file of the same name.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    if (host.openFolder)
        host.openFolder(folder);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

QPointer<TfmJukebox> &jukeboxInstance()
{
    // The QPointer turns null by itself when the window is deleted, so callers of fmJukebox get
    // null and not a dangling pointer.
    static QPointer<TfmJukebox> instance;
    return instance;
}

JukeboxHost &installedJukeboxHost()
{
    static JukeboxHost host;
    return host;
}

} // namespace

// ---- the window ----

TfmJukebox::TfmJukebox(JukeboxHost host, MediaWindowHost media, QWidget *parent)
    : QWidget(parent, kMediaWindowFlags)
    , m_host(std::move(host))
    , m_media(std::move(media))
{
    SetUpMediaWindowLook(this, QStringLiteral("fmJukebox"), QStringLiteral("Jukebox"));

    m_image1 = new QLabel(this);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setGeometry(8, 8, 150, 150);
    m_image1->setAlignment(Qt::AlignCenter);

    m_imgOpenFolder = new QLabel(this);
    m_imgOpenFolder->setObjectName(QStringLiteral("imgOpenFolder"));
    m_imgOpenFolder->setPixmap(jukeboxPicture(JukeboxPicture::Folder).scaled(48, 48));
    m_imgOpenFolder->resize(48, 48);
    m_imgOpenFolder->setCursor(Qt::PointingHandCursor);
    m_imgOpenFolder->installEventFilter(this);
    m_lbOpenFolder = new QLabel(core::TranslateText(QStringLiteral("Lydmappe:")), this);
    m_lbOpenFolder->setObjectName(QStringLiteral("lbOpenFolder"));
    // White on the black window whatever style the program sets for labels.
    m_lbOpenFolder->setStyleSheet(QStringLiteral("color: white;"));
    m_lbOpenFolder->adjustSize();

    m_btnPrevTrackpage = jukeboxToolButton(this, "btnPrevTrackpage", JukeboxPicture::PagePrev);
    m_btnNextTrackpage = jukeboxToolButton(this, "btnNextTrackpage", JukeboxPicture::PageNext);

    m_pnlMain = new QWidget(this);
    m_pnlMain->setObjectName(QStringLiteral("pnlMain"));
    m_pnlMain->setAutoFillBackground(true);
    QPalette toolbar = m_pnlMain->palette();
    toolbar.setColor(QPalette::Window, QColor(31, 31, 31));
    m_pnlMain->setPalette(toolbar);
    m_btnPrev = jukeboxToolButton(m_pnlMain, "btnPrev", JukeboxPicture::Prev);
    m_btnPlay = jukeboxToolButton(m_pnlMain, "btnPlay", JukeboxPicture::Play);
    m_btnPause = jukeboxToolButton(m_pnlMain, "btnPause", JukeboxPicture::Pause);
    m_btnNext = jukeboxToolButton(m_pnlMain, "btnNext", JukeboxPicture::Next);
    m_btnClose = jukeboxToolButton(m_pnlMain, "btnClose", JukeboxPicture::Close);
    m_btnClosePlay = jukeboxToolButton(m_pnlMain, "btnClosePlay", JukeboxPicture::ClosePlay);
    m_imgPosTools = new QLabel(m_pnlMain);
    m_imgPosTools->setObjectName(QStringLiteral("imgPosTools"));
    m_imgPosTools->setScaledContents(true);
    m_imgPosTools->setPixmap(jukeboxPicture(JukeboxPicture::PosTools));
    m_imgPosTools->setCursor(Qt::PointingHandCursor);
    m_imgPosTools->installEventFilter(this);
    // Play and Pause share one place on the toolbar, and the handlers swap them. Play starts
    // hidden, and playButtonClick later reads a visible Play as "not playing now".
    m_btnPlay->hide();

    connect(m_btnPrev, &QPushButton::clicked, this, [this] { btnPrevClick(); });
    connect(m_btnPlay, &QPushButton::clicked, this, [this] { btnPlayClick(); });
    connect(m_btnPause, &QPushButton::clicked, this, [this] { btnPauseClick(); });
    connect(m_btnNext, &QPushButton::clicked, this, [this] { btnNextClick(); });
    connect(m_btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
    connect(m_btnClosePlay, &QPushButton::clicked, this, [this] { btnClosePlayClick(); });
    connect(m_btnPrevTrackpage, &QPushButton::clicked, this, [this] { btnPrevTrackpageClick(); });
    connect(m_btnNextTrackpage, &QPushButton::clicked, this, [this] { btnNextTrackpageClick(); });

    // On a toolbar button the frame is the button's own bounds; on a tile or an arrow it
    // stands 10 pixels out, on the window.
    m_scanner = new MediaWindowScanner(this, &m_media);
    // The scanner holds a pointer to m_media, so that member must live as long as the scanner
    // does.
    m_scanner->setRoundElements({m_btnClose});
    m_scanner->setDefaultFrameRule(10, MediaWindowScanner::FramePlace::Window);
    for (QWidget *button : {m_btnPrev, m_btnPause, m_btnPlay, m_btnNext, m_btnClose, m_btnClosePlay})
        m_scanner->setFrameRule(button, 0, MediaWindowScanner::FramePlace::OwnPanel);
    m_scanner->onPress = [this](QWidget *element) { pressScanned(element); };

    m_player = m_host.makePlayer ? m_host.makePlayer(this) : new MpvSoundPlayer(this);
    m_player->setObjectName(QStringLiteral("MediaPlayer1"));
    // A track played to its end breaks the run of failures, so the count starts again before the
    // next track is tried.
    connect(m_player, &EventSoundPlayer::playedToEnd, this, [this] {
        m_failedInRow = 0;
        MediaPlayer1Notify();
    });
    connect(m_player, &EventSoundPlayer::couldNotPlay, this, [this](const QString &file) { trackFailed(file); });

    QAction *savePosition = jukeboxAction(this, "Saveposition1", QStringLiteral("Save position"));
    jukeboxAction(this, "Setposition1", QStringLiteral("Set position"));
    connect(savePosition, &QAction::triggered, this, [this] { Saveposition1Click(); });

    // The window gets its size first, because placeToolbar centres the toolbar by the window's
    // width.
    setGeometry(jukeboxScreen(this));
    placeToolbar();
    // Called last, when the controls, the player and the scanner are all in place for whoever
    // receives the window.
    if (m_media.windowMade)
        m_media.windowMade(QStringLiteral("TfmJukebox"), this);
}

TfmJukebox::~TfmJukebox()
{
    // The player goes with the window; its end must not reach a half-destroyed window.
    disconnect(m_player, nullptr, this, nullptr);
}

QAction *TfmJukebox::menuItem(const QString &name) const
{
    // Finds an action by the object name from jukeboxAction, such as "Saveposition1"; null when
    // there is none.
    return findChild<QAction *>(name);
}

core::IniDocument *TfmJukebox::project() const
{
    return jukeboxAsk(m_media.project);
}

int TfmJukebox::bigButton() const
{
    return BigButtonSize();
}

QList<QPushButton *> TfmJukebox::tiles() const
{
    // Leaves out tiles already deleted. The rest keep the order in which ShowTrackPage made them,
    // which layoutTiles relies on to place them by position.
    QList<QPushButton *> out;
    for (const QPointer<QPushButton> &tile : m_tiles) {
        if (tile)
            out << tile.data();
    }
    return out;
}

QPushButton *TfmJukebox::tileOf(int track) const
{
    // Only the tiles of the page shown exist, so a track on another page gives null.
    for (QPushButton *tile : tiles()) {
        if (tile->property(kJukeboxTagProperty).toInt() == track)
            return tile;
    }
    return nullptr;
}

QString TfmJukebox::trackPath(int track) const
{
    // Any index outside the list, -1 included, gives an empty path, which playTrack takes as
    // nothing to play.
    if (track < 0 || track >= m_files.size())
        return QString();
    return m_folder + QLatin1Char('/') + m_files.at(track);
}

// ---- geometry ----

void TfmJukebox::placeToolbar()
{
    // With a button size of 100 the five buttons stand at x 0 to 400, the 50-pixel position
    // picture at 500, 25, and the panel becomes 550 x 100.
    const int b = bigButton();
    const QRect screen = jukeboxScreen(this);
    const QList<QPushButton *> buttons = {m_btnPrev, m_btnPlay, m_btnNext, m_btnClose, m_btnClosePlay};
    const int places[] = {0, 1, 2, 3, 4};
    for (int i = 0; i < buttons.size(); ++i) {
        buttons.at(i)->setGeometry(places[i] * b, 0, b, b);
        buttons.at(i)->setIconSize(QSize(b, b));
    }
    // Pause is not in the list above, since it lies exactly over Play.
    m_btnPause->setGeometry(m_btnPlay->geometry());
    m_btnPause->setIconSize(QSize(b, b));
    const int tools = b / 2;
    m_imgPosTools->setGeometry(5 * b, (b - tools) / 2, tools, tools);
    m_pnlMain->resize(5 * b + tools, b);
    const bool atTop = core::SettingsIni().readBool(kJukeboxQtb, kJukeboxToolbarTop, true);
    // At the bottom the panel ends 20 pixels above the taskbar: a screen of 1080 with a taskbar of
    // 40 and a panel of 100 gives 920.
    const int top = atTop ? 10 : screen.height() - m_pnlMain->height() - GetTaskbarHeight() - 20;
    m_pnlMain->move((width() - m_pnlMain->width()) / 2, top);
    for (QPushButton *arrow : {m_btnPrevTrackpage, m_btnNextTrackpage}) {
        arrow->resize(b, b);
        arrow->setIconSize(QSize(b, b));
    }
    m_imgOpenFolder->move(8, screen.height() - m_imgOpenFolder->height() - 45);
    // Placed from the folder picture's new position, so the picture has to be moved first.
    m_lbOpenFolder->move(8, m_imgOpenFolder->y() - 3 - m_lbOpenFolder->height());
}

void TfmJukebox::placePageArrows()
{
    const int b = bigButton();
    const QRect screen = jukeboxScreen(this);
    const bool atTop = core::SettingsIni().readBool(kJukeboxQtb, kJukeboxToolbarTop, true);
    // Must match the start in layoutTiles, or the arrows leave the middle of the tiles. The cover
    // ends at 157, as QRect::bottom() is the last row inside, so the tiles begin at 158.
    const int y0 = atTop ? m_image1->geometry().bottom() + 1 : 20;
    const int pitch = (screen.height() - 2 * b) / std::max(1, rows);
    // Centres an arrow on the height of the tile rows, less the 10-pixel gap under the last row.
    // With a screen height of 1080, a button size of 100 and 5 rows the pitch is 176 and the top
    // is 158 + 435 - 50 = 543.
    const int top = y0 + (pitch * rows - 10) / 2 - b / 2;
    // Each arrow keeps a quarter of a button to the screen's edge and ends a quarter before the
    // tile area, which begins one and a half buttons in.
    m_btnPrevTrackpage->move(int(std::lround(b * 0.25)), top);
    m_btnNextTrackpage->move(screen.width() - int(std::lround(b * 1.25)), top);
}

void TfmJukebox::layoutTiles()
{
    const int b = bigButton();
    const QRect screen = jukeboxScreen(this);
    const bool atTop = core::SettingsIni().readBool(kJukeboxQtb, kJukeboxToolbarTop, true);
    const int y0 = atTop ? m_image1->geometry().bottom() + 1 : 20;
    // Takes off 1.5 buttons at each side for the arrows, and a margin before, between and after
    // the columns. For a width of 1920, a button size of 100, 4 columns and a margin of 10 this is
    // 1570 / 4 = 392. Both cols and rows must be above zero here.
    const int w = (screen.width() - 3 * b - margin * (cols + 1)) / cols;
    const int pitch = (screen.height() - 2 * b) / rows;
    int i = 0;
    for (QPushButton *tile : tiles()) {
        const int c = i % cols;
        const int r = i / cols;
        // Tiles fill row by row. In the same example (height 1080, 5 rows) the sixth tile has i =
        // 5, so c = 1 and r = 1, and stands at 562, 334 with a size of 392 x 166. The lower limit
        // of 1 keeps the size positive on a small screen with large buttons.
        tile->setGeometry(int(std::lround(b * 1.5)) + margin + c * (w + margin), y0 + r * pitch, std::max(1, w),
                          std::max(1, pitch - margin));
        ++i;
    }
    placePageArrows();
}

// ---- opening a folder ----

bool TfmJukebox::executeJukebox(const QString &obj, const QString &input, bool localLink)
{
    core::IniDocument *doc = project();
    // Without a project, or without an entry in it, the link passed in is judged itself. The
    // result false means only that this is no jukebox link; a jukebox link that cannot be opened
    // still returns true, after telling the user.
    const QString stored = doc ? doc->readString(obj, QStringLiteral("ExeFile"), input) : input;
    if (!core::IsJukeboxLink(stored))
        return false;
    mediaWindowEyeTracker().RemoveAllTobiiControls();
    // 2.
    autoPlay = true;
    isPlaying = false;
    const QString folderText = core::JukeboxFolderText(input);
    // 3.
    placeToolbar();
    const QString lyd = core::resolvePath(jukeboxAsk(m_host.dataFolder), QStringLiteral("lyd"));
    // 4.
    // Only a folder of the project's "lyd" counts as loaded by its name: a folder linked in
    // place of the same name is another folder.
    if (!localLink && !m_loadedInPlace && !folderText.isEmpty() && folderText == JukeboxDir) {
        // btnClosePlayClick leaves JukeboxDir set, so the same link brings the window back without
        // starting the track again. btnCloseClick and StopPlayer clear it, and the next opening
        // then goes the long way and reads the saved place.
        show();
        raise();
        m_btnPause->show();
        m_btnPlay->hide();
        mediaWindowEyeTracker().SetJukeboxTobiiControls(this);
        return true;
    }
    // 5. A folder in place is named from the root; one of the project must stay in "lyd".
    std::optional<QString> folder;
    // A link in place with a relative path leaves the folder unset, and so does an empty text of
    // the other kind; both end in the message below.
    if (localLink) {
        if (!QDir::isRelativePath(folderText))
            folder = core::resolvePath(QString(), folderText);
    } else if (!folderText.isEmpty()) {
        folder = core::resolveInsideFolder(lyd, folderText);
    }
    // Catches an unset folder, a missing one and a path that is a file. Nothing of the loaded
    // folder has changed yet, so a track that is playing goes on.
    if (!folder || !QFileInfo(*folder).isDir()) {
        core::dialogs().information(core::TranslateText(QStringLiteral("Mappen, der linkes til, eksisterer ikke.")));
        return true;
    }
    // Also takes off a trailing slash, with which fileName() below would give an empty name.
    const QString path = QDir::cleanPath(*folder);
    // 6.
    const core::ProjectFiles door = core::ProjectFiles::ofShownFolder(path, jukeboxAsk(m_host.dataFolder));
    const QStringList files = jukeboxSoundFiles(path, door);
    // The folder is opened for the user instead. This comes before closeTrack, so the folder
    // loaded earlier stays loaded.
    if (files.isEmpty()) {
        core::dialogs().information(
            core::TranslateText(QStringLiteral("Mappen, der linkes til, indeholder ingen lydfiler. Mappen åbnes!")));
        jukeboxOpenFolder(m_host, path);
        return true;
    }
    // A new folder: the one playing stops before anything of it is forgotten.
    closeTrack();
    // A folder linked as "C:/Musik/Pop" gives JukeboxDir "Pop" and the base "C:/Musik/".
    JukeboxDir = localLink ? QFileInfo(path).fileName() : folderText;
    jukeboxBaseDir = QFileInfo(path).path() + QLatin1Char('/');
    m_folder = path;
    // The list is read once per opening. Tile tags, m_selected and the saved place are all indexes
    // into it.
    m_files = files;
    m_loadedInPlace = localLink;
    // Folders linked in place are known by their whole path: two folders of one name
    // elsewhere keep a place each.
    m_placeKey = core::EscapeIniName(localLink ? path : folderText);
    // 7.
    const core::JukeboxPlace place = core::JukeboxResumePlace(
        core::ParseJukeboxPlace(core::SettingsIni().readString(kJukeboxQtb, m_placeKey, QStringLiteral("0#0"))),
        int(m_files.size()));
    // 8.
    const core::JukeboxGrid grid =
        core::ParseJukeboxLayout(doc ? doc->readString(obj, QStringLiteral("JLayout"), QStringLiteral("4x5"))
                                     : QStringLiteral("4x5"));
    cols = grid.cols;
    rows = grid.rows;
    margin = 10;
    // Integer division finds the page: track 23 in a grid of 20 tiles is on page 1, which starts
    // at track 20.
    trackPageindex = place.track / (cols * rows);
    m_selected = place.track;
    // 9.
    if (m_media.closeMainPlayer)
        m_media.closeMainPlayer();
    // Play starts before the tiles are made, because ShowTrackPage colours the selected tile only
    // when the player is active.
    playTrack(m_selected, place.position);
    isPlaying = true;
    m_btnPause->show();
    m_btnPlay->hide();
    // 10.
    ShowTrackPage(trackPageindex * cols * rows);
    // The cover is read through the door too: the file shown is the file checked.
    constexpr qint64 kMaxCoverBytes = 64LL * 1024 * 1024;
    // At most 64 MiB is asked for, so a huge file named folder.jpg cannot fill the memory.
    const core::ProjectFileRead cover = door.read(core::resolvePath(path, QStringLiteral("folder.jpg")), kMaxCoverBytes);
    QPixmap picture;
    if (cover.ok())
        picture.loadFromData(cover.bytes);
    // A cover that is missing, refused or no picture leaves the pixmap null, and the label is
    // cleared so the last folder's cover does not stay. A cover of 1000x500 is shown as 150x75.
    if (!picture.isNull())
        m_image1->setPixmap(picture.scaled(m_image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        m_image1->clear();
    setWindowTitle(QStringLiteral("Jukebox"));
    // placeToolbar ran before this and may have centred by an older width; FormShow centres the
    // toolbar again when the window is shown.
    setGeometry(jukeboxScreen(this));
    show();
    raise();
    activateWindow();
    // Given after show(), because gazeTargets leaves some controls out by whether they are shown.
    mediaWindowEyeTracker().SetJukeboxTobiiControls(this);
    return true;
}

void TfmJukebox::ShowTrackPage(int first)
{
    const core::JukeboxTilePage page = core::JukeboxTilePageFrom(first, int(m_files.size()), {cols, rows});
    // Kept apart from trackPageindex: the handlers compare tracks with the first tile really
    // shown.
    m_pageFirst = page.first;
    // tiles() returns a list of its own, so deleting while walking through it is sound; the
    // pointers in m_tiles turn null meanwhile.
    for (QPushButton *tile : tiles())
        delete tile;
    m_tiles.clear();
    m_btnPrevTrackpage->setVisible(page.previousPage);
    m_btnNextTrackpage->setVisible(page.nextPage);
    for (int track = page.first; track <= page.last; ++track) {
        // Only the last extension goes: "01.sang.mp3" becomes "01.sang".
        auto *tile = new QPushButton(QFileInfo(m_files.at(track)).completeBaseName(), this);
        // gazeTargets knows a track tile by this "P" and number.
        tile->setObjectName(QStringLiteral("P") + QString::number(track));
        tile->setProperty(kJukeboxTagProperty, track);
        // A tile with focus would take Space and other keys itself; without it they reach
        // keyPressEvent and the scanner.
        tile->setFocusPolicy(Qt::NoFocus);
        tile->setCursor(Qt::PointingHandCursor);
        // A selected track that is not loaded in the player keeps the plain colour.
        tile->setStyleSheet(jukeboxTileStyle(track == m_selected && m_player->isActive()));
        connect(tile, &QPushButton::clicked, this, [this, tile] { playButtonClick(tile); });
        m_tiles << tile;
    }
    // Laid out while still hidden, so no tile flashes in the corner. A child added to a window
    // already visible stays hidden until its own show().
    layoutTiles();
    for (QPushButton *tile : tiles())
        tile->show();
    // The old scan list holds pointers to the tiles just deleted, so it is replaced before the
    // scanner steps.
    buildScanList();
    if (m_scanner->scanningHere()) {
        // -1 stands before the first element, so the step that follows lands on the first one of
        // the new page.
        m_scanner->setScanArrayIndex(-1);
        m_scanner->step();
    }
    m_scanner->setScRounds(1);
    mediaWindowEyeTracker().SetJukeboxTobiiControls(this);
}

void TfmJukebox::markTile(int track)
{
    // Goes over the whole page, so the mark leaves the old tile as the new one gets it. A track on
    // another page, or -1, leaves no tile marked.
    for (QPushButton *tile : tiles())
        tile->setStyleSheet(jukeboxTileStyle(tile->property(kJukeboxTagProperty).toInt() == track));
}

// ---- the player ----

void TfmJukebox::playTrack(int track, qint64 from)
{
    const QString file = trackPath(track);
    // A track outside the list leaves the player and the pause state untouched.
    if (file.isEmpty())
        return;
    m_paused = false;
    // A file that cannot be played is reported by the player (couldNotPlay) and skipped.
    m_player->playFrom(core::pictures::GetShortPath(file), from);
}

void TfmJukebox::pauseTrack()
{
    // The player's pause() works as a switch, and resumeTrack calls it again to go on. Without the
    // m_paused test a second pause would start the sound.
    if (m_player->isActive() && !m_paused) {
        m_player->pause();
        m_paused = true;
    }
}

void TfmJukebox::resumeTrack()
{
    if (m_player->isActive()) {
        if (m_paused)
            m_player->pause();
        m_paused = false;
    } else {
        // The track ended while nothing was to follow it: play plays it again.
        playTrack(m_selected, 0);
    }
}

void TfmJukebox::closeTrack()
{
    // Ends the sound but keeps m_selected and m_files, so resumeTrack can play the same track
    // again from its start.
    m_paused = false;
    m_player->stop();
    m_player->close();
}

void TfmJukebox::savePlace()
{
    // Before a folder is opened there is no key to save under.
    if (m_placeKey.isEmpty() || m_selected < 0)
        return;
    // The position is asked of the player, so this has to run before closeTrack. A negative
    // position is saved as 0.
    core::SettingsIni().writeString(kJukeboxQtb, m_placeKey,
                                    core::FormatJukeboxPlace({m_selected, std::max<qint64>(0, m_player->position())}));
}

void TfmJukebox::StopPlayer()
{
    closeTrack();
    isPlaying = false;
    // Makes the next opening of the same folder load it afresh. The place is not saved here and
    // the window stays as it is.
    JukeboxDir.clear();
}

// ---- handlers ----

void TfmJukebox::playButtonClick(QPushButton *tile)
{
    if (!tile)
        return;
    const int track = tile->property(kJukeboxTagProperty).toInt();
    // isVisibleTo looks at the button's own state, so the answer holds even while the window
    // itself is not on the screen. Pressing the tile of a paused track continues it where it was.
    if (track == m_selected && m_btnPlay->isVisibleTo(this)) {
        btnPlayClick();
        return;
    }
    // Pressing the tile of the track that plays does not start it over.
    if (track == m_selected && isPlaying)
        return;
    // A track chosen by the user gets a full new run of attempts if it and those after it fail.
    m_failedInRow = 0;
    startTrack(track);
}

void TfmJukebox::startTrack(int track)
{
    // Set before play begins, because MediaPlayer1Notify counts on from m_selected. The caller
    // turns the page first, since markTile can colour only tiles that exist.
    m_selected = track;
    markTile(track);
    playTrack(track, 0);
    isPlaying = true;
    m_btnPause->show();
    m_btnPlay->hide();
}

void TfmJukebox::btnPlayClick()
{
    // trackFailed takes the mark off every tile, so it is set again here.
    markTile(m_selected);
    // btnPauseClick turned this off; without it play would stop after the present track.
    autoPlay = true;
    resumeTrack();
    isPlaying = true;
    m_btnPause->show();
    m_btnPlay->hide();
    // Pause has just taken Play's place, so scanning goes on there and the next press of the
    // switch undoes this one.
    restartScanAt(m_btnPause);
}

void TfmJukebox::btnPauseClick()
{
    pauseTrack();
    isPlaying = false;
    m_btnPause->hide();
    m_btnPlay->show();
    // Keeps an end or a failure reported after the pause from starting the next track.
    autoPlay = false;
    restartScanAt(m_btnPlay);
}

void TfmJukebox::btnPrevClick()
{
    // The first track has none before it; only the automatic advance goes round the ends of the
    // list.
    if (m_selected <= 0)
        return;
    closeTrack();
    const int track = m_selected - 1;
    // From track 20 in a grid of 20 the track before is 19, below the page's first 20, so page 0
    // is shown before the track starts.
    if (track < m_pageFirst) {
        trackPageindex = std::max(0, trackPageindex - 1);
        ShowTrackPage(trackPageindex * cols * rows);
    }
    startTrack(track);
    // Scanning returns to the same button, so repeated presses walk back track by track.
    restartScanAt(m_btnPrev);
}

void TfmJukebox::btnNextClick()
{
    // The last track stops here and does not go round to the first, as it does in
    // MediaPlayer1Notify.
    if (m_selected < 0 || m_selected >= m_files.size() - 1)
        return;
    closeTrack();
    const int track = m_selected + 1;
    // With 20 tiles from track 0, track 20 is the first outside the page and opens page 20 / 20 =
    // 1.
    if (track >= m_pageFirst + cols * rows) {
        trackPageindex = track / (cols * rows);
        ShowTrackPage(trackPageindex * cols * rows);
    }
    startTrack(track);
    restartScanAt(m_btnNext);
}

void TfmJukebox::btnPrevTrackpageClick()
{
    if (m_pageFirst <= 0)
        return;
    // Turning a page changes only the tiles; the track goes on playing. A page starting at 40 with
    // 20 tiles gives 40 / 20 - 1 = 1, so tracks from 20 are shown.
    trackPageindex = std::max(0, m_pageFirst / (cols * rows) - 1);
    ShowTrackPage(trackPageindex * cols * rows);
}

void TfmJukebox::btnNextTrackpageClick()
{
    const int perPage = cols * rows;
    // With 45 tracks and 20 tiles the page from 40 is the last, since 60 is past the end.
    if (m_pageFirst + perPage >= m_files.size())
        return;
    trackPageindex = m_pageFirst / perPage + 1;
    ShowTrackPage(trackPageindex * perPage);
    // With nothing playing the user is looking for a track, so scanning begins at the first new
    // tile and not at the toolbar.
    if (!isPlaying) {
        const QList<QPushButton *> shown = tiles();
        if (!shown.isEmpty())
            restartScanAt(shown.first());
    }
}

void TfmJukebox::btnCloseClick()
{
    // Saved while the player still knows its position; closeTrack comes after.
    savePlace();
    closeTrack();
    isPlaying = false;
    // Without this the next opening of the folder would take it as still loaded and show the
    // window with no sound.
    JukeboxDir.clear();
    close();
}

void TfmJukebox::btnClosePlayClick()
{
    // The player and JukeboxDir are left alone, so the music goes on and the same link brings the
    // window back.
    close();
}

void TfmJukebox::imgOpenFolderClick()
{
    const QString folder = m_folder;
    core::dialogs().information(core::TranslateText(QStringLiteral("Lydafspilleren lukkes, når mappen åbnes.")));
    // Saves the place and stops the sound before the folder comes up.
    btnCloseClick();
    jukeboxOpenFolder(m_host, folder);
}

void TfmJukebox::imgPosToolsClick()
{
    core::SettingsStore &settings = core::SettingsIni();
    // Written first, because placeToolbar and layoutTiles read the setting back.
    settings.writeBool(kJukeboxQtb, kJukeboxToolbarTop, !settings.readBool(kJukeboxQtb, kJukeboxToolbarTop, true));
    placeToolbar();
    // The tiles and arrows move by the cover's height with the toolbar.
    layoutTiles();
    // The scanned element has moved, so scanning restarts on it; the index is one less because the
    // scanner steps on to the next.
    if (m_scanner->scObject() && m_scanner->pnlScan()->isVisible())
        m_scanner->restart(m_scanner->scanArrayIndex() - 1);
    mediaWindowEyeTracker().SetJukeboxTobiiControls(this);
}

void TfmJukebox::Saveposition1Click()
{
    savePlace();
}

void TfmJukebox::MediaPlayer1Notify()
{
    // Reached when a track ends and when one fails. After a pause nothing follows by itself.
    if (!autoPlay || m_files.isEmpty())
        return;
    isPlaying = false;
    closeTrack();
    const int ended = std::max(0, m_selected);
    // Goes round at the end: with 12 tracks, 11 is followed by 0.
    const int next = ended + 1 >= m_files.size() ? 0 : ended + 1;
    const int perPage = cols * rows;
    // The user may have turned to any page while the track played, so both ends of the page are
    // checked.
    if (next < m_pageFirst || next >= m_pageFirst + perPage) {
        trackPageindex = next / perPage;
        ShowTrackPage(next);
    }
    startTrack(next);
    setWindowTitle(QStringLiteral("Jukebox spiller nu: ") + m_files.at(m_selected) + QStringLiteral("  ")
                   + QString::number(m_selected) + QLatin1Char('/') + QString::number(m_files.size()));
}

void TfmJukebox::trackFailed(const QString &file)
{
    ++m_failedInRow;
    // Stops after as many failures in a row as there are tracks, or a folder of unplayable files
    // would go round for ever. With 3 such files the counts 1 and 2 go on to the next track, and 3
    // stops.
    if (autoPlay && m_failedInRow < m_files.size()) {
        qWarning("Jukebox: %s cannot be played; the next track follows", qPrintable(file));
        MediaPlayer1Notify();
        return;
    }
    qWarning("Jukebox: %s cannot be played; play stops", qPrintable(file));
    m_failedInRow = 0;
    closeTrack();
    isPlaying = false;
    // No track has the number -1, so every tile loses the mark. Play is offered again, and
    // pressing it retries m_selected from the start.
    markTile(-1);
    m_btnPause->hide();
    m_btnPlay->show();
}

void TfmJukebox::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous event comes from the window system, for example when a minimised window
    // returns, and must not start the scanning over.
    if (!event->spontaneous())
        FormShow();
}

void TfmJukebox::FormShow()
{
    m_pnlMain->move((width() - m_pnlMain->width()) / 2, m_pnlMain->y());
    // The list must be filled before the scanner starts on it; -1 again means before the first
    // element.
    buildScanList();
    m_scanner->start(-1, 0);
}

void TfmJukebox::closeEvent(QCloseEvent *event)
{
    // Every way of closing the window passes here, so scanning and gaze are handed back in one
    // place. The player is not touched: whether the sound stops is decided by the handler that
    // called close().
    FormClose();
    QWidget::closeEvent(event);
}

void TfmJukebox::FormClose()
{
    m_scanner->handBack();
    mediaWindowEyeTracker().SetMainformTobiiControls();
}

void TfmJukebox::keyPressEvent(QKeyEvent *event)
{
    // The scanner sees each key first, and only those it does not take go on to the usual
    // handling.
    if (m_scanner->handleKey(event->key(), event->modifiers()))
        return;
    QWidget::keyPressEvent(event);
}

bool TfmJukebox::eventFilter(QObject *watched, QEvent *event)
{
    // Only the folder and position pictures are watched. They are labels and have no clicked
    // signal of their own.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == m_imgOpenFolder) {
            imgOpenFolderClick();
            return true;
        }
        if (watched == m_imgPosTools) {
            imgPosToolsClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- switch scanning ----

void TfmJukebox::buildScanList()
{
    // The order is the scanning order: toolbar, previous page, tiles, next page. Play and Pause
    // are both listed though one of them is hidden. The folder and position pictures are left out,
    // as pressScanned can press only buttons.
    m_scanner->setScanList({m_btnPrev, m_btnPause, m_btnPlay, m_btnNext, m_btnClose, m_btnClosePlay, m_btnPrevTrackpage});
    for (QPushButton *tile : tiles())
        m_scanner->appendToScanList(tile);
    m_scanner->appendToScanList(m_btnNextTrackpage);
}

void TfmJukebox::pressScanned(QWidget *element)
{
    // Every element scanned is a button: a tile plays, the others run their handlers.
    if (auto *button = qobject_cast<QPushButton *>(element))
        button->click();
}

void TfmJukebox::restartScanAt(QWidget *element)
{
    if (!m_scanner->scanningHere())
        return;
    const int at = int(m_scanner->scanList().indexOf(element));
    // The scanner steps on by one: Pause at index 1 restarts from 0. An element not in the list
    // starts the scanning from the beginning.
    m_scanner->restart(at >= 0 ? at - 1 : -1);
}

// ---- the one window ----

void setJukeboxHost(const JukeboxHost &host)
{
    installedJukeboxHost() = host;
    // A window already made gets the new callbacks too, but keeps its player, since makePlayer is
    // asked only in the constructor.
    if (TfmJukebox *window = jukeboxInstance())
        window->host() = host;
}

TfmJukebox *fmJukebox()
{
    // Null while no window exists; ensureJukebox is the call that makes one.
    return jukeboxInstance();
}

TfmJukebox *ensureJukebox()
{
    return EnsureMediaWindow(jukeboxInstance(), [] { return new TfmJukebox(installedJukeboxHost(), mediaWindowHost()); });
}

void releaseJukebox()
{
    ReleaseMediaWindow(jukeboxInstance());
}

bool ExecuteJukeboxLink(const QString &obj, const QString &input, bool localLink)
{
    const core::IniDocument *doc = jukeboxAsk(mediaWindowHost().project);
    const QString stored = doc ? doc->readString(obj, QStringLiteral("ExeFile"), input) : input;
    // Tested before ensureJukebox, so a link of another kind never creates the window.
    // executeJukebox tests again for those who call it directly.
    if (!core::IsJukeboxLink(stored))
        return false;
    return ensureJukebox()->executeJukebox(obj, input, localLink);
}

} // namespace quorelle::media

namespace quorelle::media {

GazeTargets TfmJukebox::gazeTargets(GazePath path)
{
    GazeTargets targets;
    struct Entry
    {
        qint32 id;
        QWidget *control;
        std::function<void()> press;
    };
    const Entry close{101, m_btnClose, [this] { btnCloseClick(); }};
    const Entry closePlay{102, m_btnClosePlay, [this] { btnClosePlayClick(); }};
    const Entry next{103, m_btnNext, [this] { btnNextClick(); }};
    const Entry pause{104, m_btnPause, [this] { btnPauseClick(); }};
    const Entry play{105, m_btnPlay, [this] { btnPlayClick(); }};
    const Entry prev{106, m_btnPrev, [this] { btnPrevClick(); }};
    const Entry posTools{107, m_imgPosTools, [this] { imgPosToolsClick(); }};
    const Entry nextPage{108, m_btnNextTrackpage, [this] { btnNextTrackpageClick(); }};
    const Entry prevPage{109, m_btnPrevTrackpage, [this] { btnPrevTrackpageClick(); }};
    const auto add = [&targets](const Entry &e, bool when) { addGazeTarget(targets, e.id, e.control, e.press, when); };
    // The engine path offers just the controls that are shown. The other path asks that of Play,
    // Pause and the page arrows alone, and offers the rest and the tiles without asking.
    const bool engine = path == GazePath::Engine;
    if (engine) {
        for (const Entry *e : {&close, &closePlay, &next, &pause, &play, &prev, &posTools, &nextPage, &prevPage})
            add(*e, gazeControlShown(e->control));
    } else {
        for (const Entry *e : {&play, &pause})
            add(*e, gazeControlShown(e->control));
        for (const Entry *e : {&prev, &next})
            add(*e, true);
        for (const Entry *e : {&prevPage, &nextPage})
            add(*e, gazeControlShown(e->control));
        for (const Entry *e : {&close, &closePlay})
            add(*e, true);
    }
    // The track tiles: one per track of the page, the track number their tag.
    for (QPushButton *tile : tiles()) {
        if (tile->objectName().size() < 2 || !tile->objectName().startsWith(QLatin1Char('P')))
            continue;
        // A page turn deletes the tiles while a target may still be held, so a late look finds a
        // null pointer and does nothing.
        QPointer<QPushButton> guarded = tile;
        addGazeTarget(targets, tile->property(kJukeboxTagProperty).toInt(), tile,
                      [this, guarded] { if (guarded) playButtonClick(guarded); }, !engine || gazeControlShown(tile));
    }
    return targets;
}

} // namespace quorelle::media
