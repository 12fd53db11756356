/*
 * Runs the common half of a video window: a grid of thumbnails is filled from a search or the
 * favourites file, paged through, and a chosen video is shown in an embedded page. Ids land in
 * youtubeIDList, LoadThumbs maps the page YoutubeIDLevel onto the tiles, and each picture arrives
 * later through its own network reply. Several calls let events flow while they wait, so m_busy
 * holds back ordinary commands, m_closing ends work early, and guarded pointers are tested after
 * such waits. Derived windows create the paging and favourites buttons and lay out the tiles, and
 * must do so before a search or a page is loaded.
 */
#include "media/video/video_service_form.h"

#include "controls/objects/zel_button.h"
#include "core/files/download/limited_fetch.h"
#include "core/files/download/system_proxies.h"
#include "core/files/folders.h"
#include "core/files/save_file.h"
#include "core/files/write_report.h"
#include "core/text/text_codec.h"
#include "core/text/translate.h"
#include "core/video_service/video_service.h"
#include "media/play/eye_tracker_targets.h"
#include "media/video/player_page.h"
#include "media/windows/media_window_scanner.h"
#include "platform/timer.h"
#include "platform/wait.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QShowEvent>
#include <QtDebug>

#include <cmath>
#include <memory>
#include <utility>

namespace quorelle::media {

namespace {

/// The Tag of the tiles and keys: the property the media-window scanner's skip rule reads.
constexpr char kServiceTileTagProperty[] = "Tag";
/// A favourites file is a short list of ids: more than this is no such file.
constexpr qint64 kMaxFavouritesBytes = 1024 * 1024;
constexpr int kDefaultBigButtonSize = 140;

/// The large picture buttons: a square that answers a left click.
class VideoServicePictureButton : public QLabel
{
public:
    VideoServicePictureButton(QWidget *parent, std::function<void()> onClick)
        : QLabel(parent), m_onClick(std::move(onClick))
    {
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The release must still lie inside the button, so a press dragged off it before letting
        // go does nothing.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onClick)
            m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

/// A line of white text on the window's dark grey, hidden until it has something to say.
QLabel *makeNoticeLabel(QWidget *parent, const QString &name, int fontPixels)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(
        QStringLiteral("QLabel { color: white; background: rgb(31,31,31); font-size: %1px; }").arg(fontPixels));
    label->hide();
    return label;
}

// The result type follows the fallback, and an empty std::function counts as false, so an unset
// host entry yields the fallback instead of throwing when called.
template <typename R, typename F>
R videoServiceAsk(const F &f, R fallback)
{
    return f ? f() : fallback;
}

} // namespace

VideoServiceForm::VideoServiceForm(VideoServiceHost host, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint), m_host(std::move(host))
{
    // runVideoServiceWindow deletes the window itself after the modal run, so closing must not
    // delete it as well.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    const QString project = videoServiceAsk(m_host.projectName, QString());
    // Each project has its own list: a project named Demo gives YTFavoriteDemo.txt, and no project
    // name gives YTFavorite.txt.
    favoriteFilename = core::GetAppDataFolder() + QStringLiteral("YTFavorite") + project + QStringLiteral(".txt");

    m_pnlSearch = new QWidget(this);
    m_pnlSearch->setObjectName(QStringLiteral("pnlSearch"));
    m_scanner = new MediaWindowScanner(this, &m_host.media);
    // A press waits while a search runs (but a close), and does nothing once closing.
    m_scanner->onPress = [this](QWidget *element) {
        if (!m_closing && (!busy() || m_closeButtons.contains(element)))
            scanPress(element);
    };

    m_lbNotSetUp = makeNoticeLabel(this, QStringLiteral("lbNotSetUp"), 20);
    // Said in the grid's place when a search shows nothing, so the window is never just empty.
    m_lbSearchNotice = makeNoticeLabel(m_pnlSearch, QStringLiteral("lbSearchNotice"), 24);

    m_network = new QNetworkAccessManager(this);
    // The network manager takes ownership of the factory, so nothing here deletes it.
    m_network->setProxyFactory(new core::SystemProxies);
}

VideoServiceForm::~VideoServiceForm()
{
    // Set before the aborts below, because they run the finished handlers at once and those must
    // not fill a tile any more.
    m_closing = true;
    // The thumbnails on their way end while the window can still take their end.
    stopThumbnails();
    // Deleted here and not left to the parent's clean-up, since the finished handlers use
    // m_thumbReplies, which is gone by the time QObject deletes its children.
    delete m_network;
}

// A null or untagged control gives 0, which is also the index of the first video; a tile without a
// video carries -1, so test for that and not for 0.
int VideoServiceForm::tagOf(const QWidget *control)
{
    const QVariant tag = control ? control->property(kServiceTileTagProperty) : QVariant();
    return tag.isValid() ? tag.toInt() : 0;
}

void VideoServiceForm::setTag(QWidget *control, int tag)
{
    control->setProperty(kServiceTileTagProperty, tag);
}

// Asks the host on each call, so a changed size takes effect for controls made afterwards. A size
// of zero or less is replaced by the default too.
int VideoServiceForm::B() const
{
    const int size = videoServiceAsk(m_host.buttonSize, kDefaultBigButtonSize);
    return size > 0 ? size : kDefaultBigButtonSize;
}

QSize VideoServiceForm::screenSize() const
{
    if (m_host.screen)
        return m_host.screen().size();
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

// Without a host entry this is the full height less the usable height: 1080 less 1040 gives 40. It
// counts whatever the desktop reserves at the top as well as at the bottom.
int VideoServiceForm::taskbarHeight() const
{
    if (m_host.taskbarHeight)
        return m_host.taskbarHeight();
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() - screen->availableGeometry().height() : 0;
}

// Events are handled during the wait, so the window may be closing when this returns. ms must not
// be negative, as the cast to quint32 would make it a very long wait.
void VideoServiceForm::wait(int ms)
{
    if (m_host.wait)
        m_host.wait(ms);
    else
        platform::WaitWithMessages(quint32(ms));
}

// The test is made when the returned function runs, not when it is wrapped, so one wrapped handler
// can serve the window for its whole life. A command refused while busy is dropped, not queued.
std::function<void()> VideoServiceForm::command(std::function<void()> f)
{
    return [this, f = std::move(f)] {
        if (!busy() && !m_closing)
            f();
    };
}

std::function<void()> VideoServiceForm::closeCommand(std::function<void()> f)
{
    return [this, f = std::move(f)] {
        if (!m_closing)
            f();
    };
}

// The choice is made now, when the handler is wrapped, so a close button must already be in
// m_closeButtons. The const_cast only serves the lookup in a list of non-const pointers.
std::function<void()> VideoServiceForm::guardedCommand(const QWidget *control, std::function<void()> f)
{
    return m_closeButtons.contains(const_cast<QWidget *>(control)) ? closeCommand(std::move(f)) : command(std::move(f));
}

QLabel *VideoServiceForm::makeImageButton(QWidget *parent, const QString &name, const QString &symbol,
                                          const QString &hint, std::function<void()> onClick, bool closes)
{
    auto *button = new VideoServicePictureButton(parent, closes ? closeCommand(std::move(onClick))
                                                                : command(std::move(onClick)));
    // The scanner's press handler and guardedCommand both read this list, which is how a close
    // button works by switch during a search as it does by mouse.
    if (closes)
        m_closeButtons.append(button);
    button->setObjectName(name);
    button->setText(symbol);
    button->setToolTip(hint);
    // Kept apart from the tooltip because it can carry state: on the favourites button, searchFor
    // later writes "0" and loadFavouritesIntoGrid "1".
    button->setProperty("Hint", hint);
    button->setAlignment(Qt::AlignCenter);
    button->setCursor(Qt::PointingHandCursor);
    // See-through inside its outline: the scan frame stands behind the button and shows
    // through it, at its edge or as a square around its picture.
    button->setStyleSheet(QStringLiteral("QLabel { color: white; background: transparent; border: 2px solid rgb(90,90,90);"
                                         " border-radius: 12px; font-size: %1px; }")
                              .arg(qMax(8, B() / 3)));
    button->resize(B(), B());
    return button;
}

controls::TZelbutton *VideoServiceForm::makePagingButton(QWidget *parent, const QString &name, const QString &symbol,
                                                         std::function<void()> onClick)
{
    auto *button = new controls::TZelbutton(parent);
    button->setObjectName(name);
    button->setCaption(symbol);
    button->setColor(core::WinColor(0x171717));
    button->setColorOver(core::WinColor(0x303030));
    button->setFontColor(core::clWhite);
    QFont font = button->font();
    // A third of the button's edge, so 140 gives 46 pixels; a very small button still gets 8.
    font.setPixelSize(qMax(8, B() / 3));
    button->setFont(font);
    button->resize(B(), B());
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &controls::TZelbutton::click, this, command(std::move(onClick)));
    return button;
}

// Deletes the old tiles outright, so pointers taken from m_tiles are invalid afterwards, while
// thumbnail handlers hold a QPointer and see null. geometry is called once for each index from 0
// to count - 1.
void VideoServiceForm::makeTiles(QWidget *parent, int count, const std::function<QRect(int index)> &geometry)
{
    // Tiles of an earlier showing go first.
    for (controls::TZelbutton *old : std::as_const(m_tiles))
        delete old;
    m_tiles.clear();
    for (int i = 0; i < count; ++i) {
        auto *tile = new controls::TZelbutton(parent);
        tile->setObjectName(QStringLiteral("S%1").arg(i));
        // RGB(23,23,23) also under the mouse.
        tile->setColor(core::WinColor(0x171717));
        tile->setColorOver(core::WinColor(0x171717));
        tile->setColorDown(core::WinColor(0x171717));
        tile->setFontColor(core::clWhite);
        tile->setTextAlignment(controls::atBottom);
        tile->setTextAlignmentHorizontal(controls::atLeft);
        tile->setShowBorder(false);
        tile->setCursor(Qt::PointingHandCursor);
        tile->setToolTip(tile->objectName());
        tile->setGeometry(geometry(i));
        // -1 marks a tile that shows no video; AddYoutubeImage replaces it with the index in
        // youtubeIDList.
        setTag(tile, -1);
        m_tiles.append(tile);
    }
}

void VideoServiceForm::emptyTiles()
{
    for (controls::TZelbutton *tile : std::as_const(m_tiles)) {
        setTag(tile, -1);
        tile->setButtonPng(QImage());
        tile->setCaption(QString());
    }
}

// Whole division counts one page too many when the last page is exactly full. With 15 tiles, 50
// ids give 3 and stay at 3, while 45 ids give 3 and drop to 2. No ids give -1, which is raised to
// 0.
int VideoServiceForm::lastPage() const
{
    // At least 1, so that a grid without rows or columns cannot cause a division by zero.
    const int n = qMax(1, Rows * Cols);
    int last = int(youtubeIDList.size()) / n;
    if (youtubeIDList.size() % n == 0)
        --last;
    return qMax(0, last);
}

// Order and duplicates are kept; only ids that fail the rule after trimming are dropped.
QStringList VideoServiceForm::validIds(const QStringList &ids)
{
    QStringList valid;
    for (const QString &id : ids) {
        const QString trimmed = id.trimmed();
        if (core::IsValidVideoId(trimmed))
            valid.append(trimmed);
    }
    return valid;
}

// Clears the grid, drops downloads of the page before, then fills one tile for each id on the
// page. A short last page leaves its remaining tiles empty and tagged -1.
void VideoServiceForm::LoadThumbs()
{
    emptyTiles();
    // Thumbnails of an earlier page still on their way belong to no tile now.
    stopThumbnails();
    const int n = Rows * Cols;
    // Asking for a title can let events flow, and the window may be destroyed meanwhile; this
    // pointer tells without touching a member.
    QPointer<VideoServiceForm> self(this);
    // A favourite's title may be asked of the service: the window's commands wait meanwhile.
    ++m_busy;
    // With 15 tiles, page 1 covers ids 15 to 29 and puts them on tiles 0 to 14. The size is read
    // afresh each round because done() clears the list. m_tiles.value gives null beyond the last
    // tile, which AddYoutubeImage ignores.
    for (int i = YoutubeIDLevel * n; i < YoutubeIDLevel * n + n && i < youtubeIDList.size(); ++i) {
        AddYoutubeImage(youtubeIDList.at(i), m_tiles.value(i - YoutubeIDLevel * n), i);
        if (!self)
            return;
        // Leaves by break and not by return, so that m_busy is still counted down below.
        if (m_closing)
            break;
    }
    --m_busy;
    if (!m_closing)
        refreshGazeTargets();
}

void VideoServiceForm::stopThumbnails()
{
    // A new round number makes the handlers of older replies return before they touch a tile, even
    // for a reply that had already finished.
    ++m_thumbRound;
    // An abort reports the reply finished at once, and that takes it off the list.
    const QList<QPointer<QNetworkReply>> running = std::exchange(m_thumbReplies, {});
    for (const QPointer<QNetworkReply> &reply : running)
        if (reply)
            reply->abort();
}

void VideoServiceForm::AddYoutubeImage(const QString &id, controls::TZelbutton *tile, int index)
{
    if (!tile)
        return;
    // The Tag is the index in the whole id list, not the place on the page, so it leads straight
    // back to the id.
    setTag(tile, index);
    QString host = core::VideoServiceThumbnailAddress();
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    // The picture fills its tile when it arrives; the window answers meanwhile, and a silent
    // or huge answer ends by the picture limits and leaves the tile without picture.
    const QUrl address(host + QStringLiteral("/vi/") + id + QStringLiteral("/0.jpg"), QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    if (address.isValid() && !address.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))) {
        QNetworkReply *reply = m_network->get(core::LimitedRequest(address, core::kPictureDownload, true));
        // The flags live on the heap because the reply ends long after this method returns. The
        // finished handler holds a share of each, which keeps the raw pointers given to the two
        // limit functions valid.
        auto tooLarge = std::make_shared<bool>(false);
        auto late = std::make_shared<bool>(false);
        core::CapReplySize(reply, core::kPictureDownload.maxBytes, tooLarge.get());
        core::EndReplyAtDeadline(reply, core::kPictureDownload.deadlineMs, late.get());
        m_thumbReplies.append(reply);
        // Copied into the handler, which compares it with m_thumbRound to find out whether the
        // grid has moved on since the request.
        const int round = m_thumbRound;
        QPointer<controls::TZelbutton> target(tile);
        connect(reply, &QNetworkReply::finished, this, [this, reply, round, target, tooLarge, late] {
            // The reply is still emitting its signal here, so it is deleted from the event loop
            // and not directly.
            reply->deleteLater();
            m_thumbReplies.removeAll(reply);
            if (round != m_thumbRound || !target || m_closing || *tooLarge || *late
                || reply->error() != QNetworkReply::NoError)
                return;
            showThumbnail(target, QImage::fromData(reply->readAll()));
        });
    } else {
        qWarning("The video thumbnail address is not an http or https address");
    }
    // This reads the favourites file again for each tile. Only a favourite gets a caption, and
    // asking for its title can hold up the filling of the next tile.
    if (favouritesListed(id)) {
        QPointer<controls::TZelbutton> target(tile);
        const QString title = core::GetVideoTitle(id);
        // The tile is tested first: if the window went during the title request and took its tiles
        // along, m_closing must not be read.
        if (target && !m_closing)
            target->setCaption(title);
    }
}

// Fits the picture into the tile less margen, keeping its proportions. A 480 by 360 picture in a
// 300 by 200 tile has a = 0.75 and b = 0.67, so height decides: 190 high and 253 wide. A null
// picture leaves the tile as it is.
void VideoServiceForm::showThumbnail(controls::TZelbutton *tile, const QImage &picture)
{
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0)
        return;
    const double a = double(picture.height()) / picture.width();
    const double b = double(tile->height()) / qMax(1, tile->width());
    int width;
    int height;
    // The picture is relatively flatter than the tile, or equal to it, so the width is the tighter
    // limit and the height follows from it.
    if (a <= b) {
        width = tile->width() - margen;
        height = int(std::lround(a * width));
    } else {
        height = tile->height() - margen;
        width = int(std::lround(height / a));
    }
    // No enlarging.
    if (picture.height() < height)
        tile->setButtonPng(picture);
    else
        tile->setButtonPng(picture.scaled(qMax(1, width), qMax(1, height), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    tile->update();
}

void VideoServiceForm::btnNextClick()
{
    YoutubeIDLevel = qMin(YoutubeIDLevel + 1, lastPage());
    // Stopped before loading, as events may flow while titles are fetched and the scan would
    // otherwise step through half-filled tiles. restartScanning sets it going again.
    m_scanner->tiScan()->stop();
    LoadThumbs();
    m_btnPrev->show();
    // Hidden on the last page, so with 50 ids on 15 tiles it disappears on page 3.
    m_btnNext->setVisible(YoutubeIDLevel < lastPage());
    restartScanning(pagingRestartIndex(), 1);
}

void VideoServiceForm::btnPrevClick()
{
    YoutubeIDLevel = qMax(0, YoutubeIDLevel - 1);
    // Stopped for the same reason as in btnNextClick: loading the page may let events flow.
    m_scanner->tiScan()->stop();
    LoadThumbs();
    m_btnPrev->setVisible(YoutubeIDLevel > 0);
    m_btnNext->show();
    restartScanning(pagingRestartIndex(), 1);
}

// Read from disk on each call, with nothing cached, so a change shows at once. A missing,
// oversized or unreadable file counts as an empty list.
QStringList VideoServiceForm::favouriteIds() const
{
    QFile file(favoriteFilename);
    if (!file.exists() || file.size() > kMaxFavouritesBytes || !file.open(QIODevice::ReadOnly))
        return {};
    const QString text = core::decodeText(file.readAll());
    // Splitting at either character copes with both kinds of line end; the empty piece inside each
    // CR LF pair is skipped.
    return validIds(text.split(QRegularExpression(QStringLiteral("[\r\n]")), Qt::SkipEmptyParts));
}

bool VideoServiceForm::favouritesListed(const QString &id) const
{
    return !id.isEmpty() && favouriteIds().contains(id);
}

// Replaces the whole file, one id to a line, so callers pass the complete list; an empty list
// leaves an empty file. The ids must be plain Latin-1 text, as other characters would be lost.
bool VideoServiceForm::writeFavourites(const QStringList &ids) const
{
    QDir().mkpath(QFileInfo(favoriteFilename).absolutePath());
    QByteArray text;
    for (const QString &id : ids)
        text += id.toLatin1() + "\r\n";
    return core::ReportWrite(core::SaveFile::writeFile(favoriteFilename, text));
}

// False for an invalid id, for one already listed, and when the write is reported as failed, so
// false alone does not tell whether the id is in the file.
bool VideoServiceForm::addFavourite(const QString &id)
{
    if (!core::IsValidVideoId(id))
        return false;
    QStringList ids = favouriteIds();
    if (ids.contains(id))
        return false;
    ids.prepend(id);
    return writeFavourites(ids);
}

bool VideoServiceForm::removeFavourite(const QString &id)
{
    QStringList ids = favouriteIds();
    // removeAll returns how many entries it took out, so duplicates go together, and zero means
    // that the file need not be rewritten.
    if (!ids.removeAll(id))
        return false;
    return writeFavourites(ids);
}

bool VideoServiceForm::changeFavourite(bool add)
{
    // Adding needs a video that is not yet listed, removing one that is. An empty url fails both
    // ways, since favouritesListed answers false for it.
    if (add ? url.isEmpty() || favouritesListed(url) : !favouritesListed(url))
        return false;
    // The grid changes under the look: no target stays until the window lists them again.
    eyeTrackerTargets().RemoveAllTobiiControls();
    if (add)
        addFavourite(url);
    else
        removeFavourite(url);
    m_imgDeleteFavorite->setVisible(add);
    m_imgAddDFavorite->setVisible(!add);
    return true;
}

QWidget *VideoServiceForm::WebBrowser1() const
{
    return m_player ? m_player->widget() : nullptr;
}

void VideoServiceForm::setVisible(bool visible)
{
    QDialog::setVisible(visible);
    // The first showing starts the window once it is on the screen: a search that waits for
    // the service then waits in a window the user sees, not in one still to appear.
    if (visible && !m_shown && isVisible()) {
        // Set before FormShow, which may let events flow: a further show during that time must not
        // start the window a second time.
        m_shown = true;
        FormShow();
    }
}

// Blocks its caller until the service answers or the search is stopped, with events flowing
// meanwhile. Afterwards the grid stands at page 0 of the new ids, or is empty under a notice that
// gives the reason.
void VideoServiceForm::searchFor(const QString &words)
{
    const QString text = words.trimmed();
    if (text.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_imgFavorites->setProperty("Hint", QStringLiteral("0"));
    ++m_busy;
    QPointer<VideoServiceForm> self(this);
    // Starts as NoAnswer, so a search that ends without setting it is reported as unanswered and
    // not as having found nothing.
    core::VideoSearchOutcome outcome = core::VideoSearchOutcome::NoAnswer;
    const QString ids = core::SearchVideosCached(text, 50, QDate::currentDate(), &outcome);
    // The override cursor belongs to the whole application, so it is restored before the check
    // that may return because the window is gone.
    QApplication::restoreOverrideCursor();
    if (!self)
        return;
    // m_busy is a member, so it is counted down only once the window is known to exist, and before
    // the closing test, so that the count stays balanced.
    --m_busy;
    if (m_closing)
        return;
    youtubeIDList = validIds(ids.split(QLatin1Char(' '), Qt::SkipEmptyParts));
    m_btnNext->setVisible(youtubeIDList.size() > Rows * Cols);
    m_btnPrev->hide();
    YoutubeIDLevel = 0;
    if (youtubeIDList.isEmpty())
        showSearchNotice(outcome == core::VideoSearchOutcome::NotSetUp
                             ? QStringLiteral("Videosøgningen er ikke sat op: videotjenestens dataadresse eller nøgle mangler.")
                         : outcome == core::VideoSearchOutcome::NoAnswer
                             ? QStringLiteral("Videotjenesten svarede ikke. Prøv igen senere.")
                             : QStringLiteral("Der blev ikke fundet nogen videoer."));
    else
        showSearchNotice(QString());
    // Called for an empty answer too, because it clears the tiles of the search before.
    LoadThumbs();
}

void VideoServiceForm::showSearchNotice(const QString &danish)
{
    if (danish.isEmpty() || m_tiles.isEmpty()) {
        m_lbSearchNotice->hide();
        return;
    }
    // The union of the tile rectangles, in the coordinates of the tiles' parent. The notice lies
    // on pnlSearch, so it covers the grid exactly when the tiles lie there too.
    QRect grid;
    for (const controls::TZelbutton *tile : std::as_const(m_tiles))
        grid |= tile->geometry();
    m_lbSearchNotice->setText(core::TranslateText(danish));
    m_lbSearchNotice->setGeometry(grid);
    m_lbSearchNotice->show();
    // The label is made in the constructor, before the tiles, and would otherwise be stacked
    // beneath them.
    m_lbSearchNotice->raise();
}

// Any notice left by a search is hidden first. An empty favourites list shows an empty grid
// without a message.
void VideoServiceForm::loadFavouritesIntoGrid()
{
    showSearchNotice(QString());
    m_imgFavorites->setProperty("Hint", QStringLiteral("1"));
    YoutubeIDLevel = 0;
    emptyTiles();
    youtubeIDList = favouriteIds();
    m_btnNext->setVisible(youtubeIDList.size() > Rows * Cols);
    m_btnPrev->hide();
    LoadThumbs();
}

// parent matters only when the page is created; while a player exists, later calls return it where
// it is. freePlayer must run before a player can be made in another parent.
PlayerPage *VideoServiceForm::ensurePlayer(QWidget *parent)
{
    if (!m_player) {
        m_player = makePlayerPage(parent);
        m_player->widget()->setObjectName(QStringLiteral("WebBrowser1"));
        connect(m_player, &PlayerPage::navigateComplete, this, [this] { WebBrowser1NavigateComplete2(); });
    }
    return m_player;
}

void VideoServiceForm::navigatePlayer(const QString &page)
{
    if (!m_player)
        return;
    // An empty address has two causes: url is no valid video id, which is passed over in silence,
    // or there is no web address to play from, which the notice reports.
    const QUrl address = PlayerPageAddress(page, url);
    if (!address.isEmpty()) {
        m_lbNotSetUp->hide();
        m_player->navigate(address);
        return;
    }
    if (core::IsValidVideoId(url)) {
        // Without the maker's web address there is no page to play in.
        m_lbNotSetUp->setText(core::TranslateText(QStringLiteral("Videoafspilleren er ikke sat op: programmets webadresse mangler.")));
        m_lbNotSetUp->setGeometry(m_player->widget()->geometry());
        m_lbNotSetUp->show();
        m_lbNotSetUp->raise();
    }
}

// May be called when there is no player. The pointer is cleared so that WebBrowser1 answers null
// and ensurePlayer makes a new page.
void VideoServiceForm::freePlayer()
{
    if (!m_player)
        return;
    m_player->stop();
    delete m_player;
    m_player = nullptr;
    m_lbNotSetUp->hide();
}

// ---- switch scanning ----

QFrame *VideoServiceForm::pnlScan() const
{
    return m_scanner->pnlScan();
}

platform::Timer *VideoServiceForm::tiScan() const
{
    return m_scanner->tiScan();
}

platform::Timer *VideoServiceForm::tiBlink() const
{
    return m_scanner->tiBlink();
}

bool VideoServiceForm::scanningHere() const
{
    return m_scanner->scanningHere();
}

// One before the first tile, because the scanner steps on from the index it is given: with the
// tile at index 4 this gives 3, and the next step lands on 4.
int VideoServiceForm::pagingRestartIndex() const
{
    return indexOfScanElement(tile(0)) - 1;
}

// Gives -1 both for null and for an element that is not in the scan list.
int VideoServiceForm::indexOfScanElement(QWidget *element) const
{
    return element ? int(m_scanner->scanList().indexOf(element)) : -1;
}

void VideoServiceForm::startScanning(int index, int rounds)
{
    if (!m_closing)
        m_scanner->start(index, rounds);
}

void VideoServiceForm::restartScanning(int index, int rounds)
{
    // Paging by mouse while this window is not being scanned must not start scanning, so this acts
    // only on a scan already running here.
    if (!scanningHere() || m_closing)
        return;
    m_scanner->setScRounds(rounds);
    m_scanner->restart(index);
}

void VideoServiceForm::keyPressEvent(QKeyEvent *event)
{
    // The scanner sees each key first, and only what it leaves reaches handleKey. QDialog's own
    // handler is not called, so Escape closes the window only if the scanner or handleKey makes it
    // do so.
    if (m_scanner->handleKey(event->key(), event->modifiers())) {
        event->accept();
        return;
    }
    handleKey(event);
}

// The scanner gives up scanning first, then the gaze targets are set back to those of the main
// window.
void VideoServiceForm::handScanningBack()
{
    m_scanner->handBack();
    eyeTrackerTargets().SetMainformTobiiControls();
}

int VideoServiceForm::exec()
{
    // The first showing starts the window, and its searches and waits let events flow: a
    // close pressed meanwhile ends the window, instead of leaving exec waiting on a hidden one.
    show();
    if (m_closing)
        return result();
    return QDialog::exec();
}

void VideoServiceForm::done(int result)
{
    // The clean-up runs once however often done() is called. This class never clears m_closing
    // again, so a closed window is not meant to be shown anew: its commands and scanning stay off.
    if (!m_closing) {
        m_closing = true;
        // A search, title or duration still waiting for the service ends now, with no answer.
        if (core::VideoServiceRequestRunning())
            core::StopVideoServiceRequests();
        stopThumbnails();
        FormClose();
        // Cleared after FormClose, so a derived window can still read the ids there; a LoadThumbs
        // waiting further up the call stack finds m_closing set and stops.
        youtubeIDList.clear();
        handScanningBack();
    }
    QDialog::done(result);
}

} // namespace quorelle::media
