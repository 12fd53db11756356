/*
 * Answers the named properties and methods of a movie host either by playing a video through
 * MpvPlayer or by showing a still picture made from a SWF header. LoadMovie picks the mode:
 * "flvplayback.swf" switches to video, whose address follows in the variable flv.contentPath,
 * while another address is fetched from the bind host at once and becomes a placeholder. New
 * frames and state changes emit invalidate, and draw later paints the picture, or the frame with
 * its control bar, into m_rect. A video address is ignored until the bind host is set and activate
 * has run.
 */
#include "controls/moviehost/mpv_movie_engine.h"

#include "controls/players/mpv_player.h"

#include "core/moviehost/movie_bind_host.h"
#include "core/moviehost/url_helpers.h"

#include <QBuffer>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryFile>

namespace quorelle::controls {

namespace {

// Ready states as movie players number them.
constexpr int kReadyLoading = 0;
constexpr int kReadyComplete = 4;
// The two event numbers must match those TsfFlashPlayer lists in its EventDispIDs, which turn them
// into handler indexes.
constexpr int kEventReadyStateChange = -609;
constexpr int kEventProgress = 1958;
// Fits the 12 pixel button with 6 pixels above and below it (6 + 12 + 6); barRect also derives the
// smallest control height from it.
constexpr int kBarHeight = 24;

const QLatin1String kPlaybackMovie("flvplayback.swf");

struct BarColors
{
    QColor ground;
    QColor face;
};

// The default case serves Clear, whose ground has alpha 110 so that the video shows through. None
// also lands there, but barRect is empty for it and no bar is drawn.
BarColors barColors(MovieBarStyle style)
{
    switch (style) {
    case MovieBarStyle::Steel: return {QColor(96, 104, 112), QColor(220, 224, 228)};
    case MovieBarStyle::Mojave: return {QColor(150, 112, 70), QColor(250, 236, 205)};
    default: return {QColor(0, 0, 0, 110), QColor(255, 255, 255)};
    }
}

// Only the start of the skin's file name counts, in either case: "Steel.swf" gives Steel. An empty
// name means no bar, and an unknown one such as "clearoverall.swf" falls back to Clear.
MovieBarStyle styleOfSkin(const QString &skin)
{
    const QString s = skin.toLower();
    if (s.isEmpty())
        return MovieBarStyle::None;
    if (s.startsWith(QLatin1String("steel")))
        return MovieBarStyle::Steel;
    if (s.startsWith(QLatin1String("mojave")))
        return MovieBarStyle::Mojave;
    return MovieBarStyle::Clear;
}

} // namespace

// TsfFlashPlayer asks for its engine by this text and the default factory compares against it, so
// both sides must go on using this one method.
QString MpvMovieEngine::ClassID()
{
    return QStringLiteral("D27CDB6E-AE6D-11CF-96B8-444553540000");
}

MpvMovieEngine::MpvMovieEngine(QObject *parent)
    : MovieEngine(parent)
{
}

// Defined here because the header only forward-declares QTemporaryFile, and the unique_ptr holding
// one needs the complete type to delete it.
MpvMovieEngine::~MpvMovieEngine() = default;

// Merely sets the flag that loadVideo checks; a placeholder loads without it.
bool MpvMovieEngine::activate()
{
    m_active = true;
    return true;
}

// Only stores the area and emits nothing. A cached placeholder of another size is remade by the
// next draw.
void MpvMovieEngine::setRect(const QRect &rect)
{
    m_rect = rect;
}

// The names tested here hide entries of the same name in m_properties: a "ReadyState" put from
// outside is stored but not read back. A name nobody has put yields an invalid QVariant.
QVariant MpvMovieEngine::getProperty(const QString &name) const
{
    if (name == QLatin1String("ReadyState"))
        return m_readyState;
    if (name == QLatin1String("TotalFrames"))
        return m_mode == Mode::Placeholder ? m_header.frameCount : 0;
    if (name == QLatin1String("Playing"))
        return m_player && m_player->isPlaying();
    if (name == QLatin1String("FrameNum"))
        return 0;
    if (name == QLatin1String("Volume"))
        return m_volume;
    return m_properties.value(name);
}

// "Playing" acts as a command instead of being stored. The volume is kept in m_volume even without
// a player, and loadVideo hands it to the player once that is made.
void MpvMovieEngine::putProperty(const QString &name, const QVariant &value)
{
    if (name == QLatin1String("Playing")) {
        value.toBool() ? playVideo() : stopVideo();
    } else if (name == QLatin1String("Volume")) {
        m_volume = qBound(0, value.toInt(), 100);
        if (m_player)
            m_player->setVolume(m_volume);
    } else {
        m_properties.insert(name, value);
    }
}

QVariant MpvMovieEngine::invoke(const QString &method, const QVariantList &args)
{
    // A missing argument becomes an invalid QVariant, which converts to 0 or an empty string, so
    // short argument lists are tolerated.
    const auto arg = [&args](int i) { return i < args.size() ? args.at(i) : QVariant(); };
    if (method == QLatin1String("LoadMovie")) {
        loadMovie(arg(0).toInt(), arg(1).toString());
    } else if (method == QLatin1String("Play")) {
        playVideo();
    } else if (method == QLatin1String("Stop") || method == QLatin1String("StopPlay")) {
        stopVideo();
    } else if (method == QLatin1String("Rewind") || method == QLatin1String("GotoFrame")) {
        // Both methods go to the start; the frame number given to GotoFrame is not looked at.
        if (m_player)
            m_player->seek(0);
    } else if (method == QLatin1String("SetVariable")) {
        setVariable(arg(0).toString(), arg(1).toString());
    } else if (method == QLatin1String("GetVariable")) {
        return getVariable(arg(0).toString());
    } else if (method == QLatin1String("CallFunction")) {
        // The XML request is searched for the name attribute as plain text and not parsed, so its
        // spelling and double quotes must match what playRequest in TsfFlashPlayer builds.
        const QString request = arg(0).toString();
        if (request.contains(QLatin1String("name=\"playflv\"")))
            playVideo();
        else if (request.contains(QLatin1String("name=\"stopflv\"")))
            stopVideo();
        return QString();
    } else if (method == QLatin1String("FlashVersion")) {
        return kVersion;
    } else if (method == QLatin1String("IsPlaying")) {
        return getProperty(QStringLiteral("Playing"));
    } else if (method == QLatin1String("PercentLoaded")) {
        return m_readyState == kReadyComplete ? 100 : 0;
    } else if (method == QLatin1String("CurrentFrame")) {
        return 0;
    }
    // Unknown methods also end here, so the caller sees them as 0, false or empty text after
    // conversion.
    return QVariant();
}

void MpvMovieEngine::loadMovie(int layer, const QString &address)
{
    // The name is compared whole, so it must arrive without the placeholder address in front.
    if (address.compare(kPlaybackMovie, Qt::CaseInsensitive) == 0) {
        // The built-in video playback: the video itself follows through "flv.contentPath".
        stopVideo();
        m_mode = Mode::Video;
        m_variables.clear();
        m_barStyle = MovieBarStyle::Clear;
        (void)m_frame.SetSize(0, 0);
        // The state stays at loading until videoLoaded hears from the player.
        setReadyState(kReadyLoading);
        return;
    }
    if (layer != 0 || !m_host || !m_host->ResolveUrl(address))
        return; // other levels hold nothing this engine shows
    // BindToStorage takes no address of its own, so it relies on the ResolveUrl call just above.
    const core::MovieDelivery d = m_host->BindToStorage();
    core::SwfHeader header;
    core::Status read = core::Status::failure(QString());
    QString name = core::UrlFileName(address);
    if (d.kind == core::MovieDelivery::File) {
        read = core::ReadSwfHeaderFromFile(d.fileName, header);
        name = QFileInfo(d.fileName).fileName();
    } else if (d.kind == core::MovieDelivery::Bytes) {
        // QBuffer wants a non-const array; opening it read-only keeps the delivered bytes
        // unchanged.
        QBuffer buffer(const_cast<QByteArray *>(&d.bytes));
        buffer.open(QIODevice::ReadOnly);
        read = core::ReadSwfHeader(&buffer, header);
    } else if (d.kind == core::MovieDelivery::Device && d.device) {
        read = core::ReadSwfHeader(d.device, header);
    } else {
        return;
    }
    // Stopping waits until something has been delivered, so an address that yields nothing leaves
    // the present movie as it was.
    stopVideo();
    if (name.startsWith(QLatin1String("<")))
        name.clear(); // a stream has no name of its own
    m_movieName = name;
    // Data with an unreadable header still gets a placeholder, but with a fresh header instead of
    // a partly filled one.
    m_header = read ? header : core::SwfHeader();
    m_mode = Mode::Placeholder;
    // draw compares only the size of the cached picture, so without this a new movie of equal size
    // would show the old one's name.
    m_placeholder = QImage();
    // setReadyState drops a repeated state. Passing through loading makes the step to complete
    // count even if the previous movie had already left it there.
    setReadyState(kReadyLoading);
    setReadyState(kReadyComplete);
    emit fireEvent(kEventProgress, {100});
    emit invalidate(QRect());
}

// Each variable is stored, but takes effect only in video mode. As loading the playback movie
// clears them, LoadMovie has to come before the flv variables.
void MpvMovieEngine::setVariable(const QString &name, const QString &value)
{
    m_variables.insert(name, value);
    if (m_mode != Mode::Video)
        return;
    if (name == QLatin1String("flv.contentPath")) {
        loadVideo(value);
    } else if (name == QLatin1String("flv.skin")) {
        m_barStyle = styleOfSkin(value);
        emit invalidate(QRect());
    } else if (name == QLatin1String("flv.volume")) {
        putProperty(QStringLiteral("Volume"), value.toInt());
    }
}

QString MpvMovieEngine::getVariable(const QString &name) const
{
    return m_variables.value(name);
}

void MpvMovieEngine::loadVideo(const QString &address)
{
    if (!m_host || !m_active || !m_host->ResolveUrl(address))
        return;
    const core::MovieDelivery d = m_host->BindToStorage();
    // Destroying the previous QTemporaryFile also removes its file from disk.
    m_videoCopy.reset();
    QString source;
    if (d.kind == core::MovieDelivery::File) {
        source = d.fileName;
    } else if (d.kind == core::MovieDelivery::Bytes || (d.kind == core::MovieDelivery::Device && d.device)) {
        // The player plays files: a video held in memory goes through a temporary copy that
        // lives as long as the video is loaded.
        m_videoCopy = std::make_unique<QTemporaryFile>();
        if (!m_videoCopy->open())
            return;
        m_videoCopy->write(d.kind == core::MovieDelivery::Bytes ? d.bytes : d.device->readAll());
        // The player opens the copy by name, so buffered bytes have to reach the file first.
        m_videoCopy->flush();
        source = m_videoCopy->fileName();
    } else {
        return;
    }
    // The player and its connections are made once and reused by later videos; connecting again
    // for each load would run the slots several times per signal.
    if (!m_player) {
        m_player = new MpvPlayer(MpvPlayer::Kind::Video, this);
        m_player->setVolume(m_volume);
        connect(m_player, &MpvPlayer::frameChanged, this, &MpvMovieEngine::frameArrived);
        connect(m_player, &MpvPlayer::loaded, this, &MpvMovieEngine::videoLoaded);
        connect(m_player, &MpvPlayer::ended, this, &MpvMovieEngine::videoEnded);
        connect(m_player, &MpvPlayer::pausedChanged, this, [this] { emit invalidate(barRect()); });
    }
    // Kept so that videoEnded and playVideo can open the same file again.
    m_videoFile = source;
    setReadyState(kReadyLoading);
    // The playback starts by itself, as the playback component is set to.
    m_load = m_player->load(source);
    emit invalidate(barRect());
}

void MpvMovieEngine::videoLoaded(quint64 load)
{
    if (load != m_load)
        return;
    // The reload made by videoEnded reports as loaded too; the state is complete by then, so the
    // host gets no second round of events.
    if (m_readyState != kReadyComplete) {
        setReadyState(kReadyComplete);
        emit fireEvent(kEventProgress, {100});
    }
}

// The playback rewinds at the end and waits on its first frame.
void MpvMovieEngine::videoEnded(quint64 load)
{
    if (load != m_load)
        return;
    // A new load has its own number, and m_load must take it or the next end report would be
    // discarded as stale.
    m_load = m_player->load(m_videoFile, 0, true);
    emit invalidate(barRect());
}

void MpvMovieEngine::setReadyState(int state)
{
    if (m_readyState == state)
        return;
    // Stored before the event goes out, so a handler that asks for ReadyState gets the new value.
    m_readyState = state;
    emit fireEvent(kEventReadyStateChange, {state});
}

void MpvMovieEngine::frameArrived()
{
    const QImage frame = m_player->frame();
    if (frame.isNull())
        return;
    // A null frame has already returned above, so the last good picture stays on show. The blend
    // flags are set after each Assign to have the frame cover its area opaquely.
    m_frame.Assign(frame);
    m_frame.SetAlphaBlend(false);
    m_frame.SetTransparent(false);
    emit invalidate(QRect());
}

// Pauses without unloading, so playVideo can resume from the same position.
void MpvMovieEngine::stopVideo()
{
    if (m_player && m_player->isPlaying()) {
        m_player->pause();
        emit invalidate(barRect());
    }
}

void MpvMovieEngine::playVideo()
{
    if (m_player && m_mode == Mode::Video && !m_videoFile.isEmpty()) {
        // A video that failed opens again, as a load of its own.
        if (m_player->hasFile())
            m_player->play();
        else
            m_load = m_player->load(m_videoFile);
        emit invalidate(barRect());
    }
}

// The single source of the bar's place for painting, mouse hits and repaints. QRect::bottom() is
// top + height - 1, hence the + 1: with top 0 and height 100 the bar starts at 76 and ends at 99.
// Controls lower than 48 pixels get none.
QRect MpvMovieEngine::barRect() const
{
    if (m_mode != Mode::Video || m_barStyle == MovieBarStyle::None || m_rect.height() < 2 * kBarHeight)
        return QRect();
    return QRect(m_rect.left(), m_rect.bottom() + 1 - kBarHeight, m_rect.width(), kBarHeight);
}

QImage MpvMovieEngine::PlaceholderPicture(const QString &name, const core::SwfHeader &header, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(QColor(224, 224, 224));
    QPainter p(&image);
    p.setPen(QColor(128, 128, 128));
    // A one pixel outline reaches one pixel past the rectangle's width and height, so the
    // unadjusted right and bottom edges would fall outside the image.
    p.drawRect(image.rect().adjusted(0, 0, -1, -1));
    QStringList lines;
    if (!name.isEmpty())
        lines << name;
    const QSize stage = header.size();
    if (stage.width() > 0 && stage.height() > 0)
        lines << QStringLiteral("%1 × %2").arg(stage.width()).arg(stage.height());
    p.setPen(QColor(64, 64, 64));
    p.drawText(image.rect().adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap,
               lines.join(QLatin1Char('\n')));
    return image;
}

// Paints into m_rect and ignores the bounds and aspect passed in, so setRect must have given the
// area. The bar comes after the frame to lie on top of it, and appears alone until a first frame
// exists.
void MpvMovieEngine::draw(QPainter *painter, const QRect &, MovieDrawAspect)
{
    if (!painter || m_rect.isEmpty())
        return;
    if (m_mode == Mode::Placeholder) {
        if (m_placeholder.size() != m_rect.size())
            m_placeholder = PlaceholderPicture(m_movieName, m_header, m_rect.size());
        painter->drawImage(m_rect.topLeft(), m_placeholder);
        return;
    }
    if (m_mode != Mode::Video)
        return;
    if (!m_frame.Empty())
        m_frame.Draw(painter, core::TRect::fromQRect(m_rect));
    drawBar(painter);
}

void MpvMovieEngine::drawBar(QPainter *painter)
{
    const QRect bar = barRect();
    if (bar.isEmpty())
        return;
    const BarColors c = barColors(m_barStyle);
    // The painter belongs to the caller, so its pen, brush and render hint are put back at the
    // end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillRect(bar, c.ground);
    painter->setPen(Qt::NoPen);
    painter->setBrush(c.face);
    const QRect button(bar.left() + 6, bar.top() + 6, 12, 12);
    if (m_player && m_player->isPlaying()) {
        painter->drawRect(button.left(), button.top(), 4, 12);
        painter->drawRect(button.left() + 8, button.top(), 4, 12);
    } else {
        painter->drawPolygon(QPolygon({button.topLeft(), QPoint(button.right(), button.center().y()),
                                       button.bottomLeft()}));
    }
    const QRect track(bar.left() + 28, bar.center().y() - 2, qMax(0, bar.width() - 36), 4);
    painter->setBrush(c.face.darker(160));
    painter->drawRect(track);
    const qint64 duration = m_player ? m_player->duration() : 0;
    if (duration > 0) {
        painter->setBrush(c.face);
        // With a track of 400 pixels, position 15000 of 60000 fills 400 * 15000 / 60000 = 100
        // pixels. An unknown duration of 0 skips this and avoids dividing by zero.
        painter->drawRect(track.left(), track.top(), int(track.width() * m_player->position() / duration), 4);
    }
    painter->restore();
}

// Returns true for each event over the bar, not only for clicks that do something, so the movie
// beneath does not get them. The position must be in the same coordinates as m_rect.
bool MpvMovieEngine::mouseEvent(QMouseEvent *event)
{
    const QRect bar = barRect();
    const QPoint pos = event->position().toPoint();
    if (bar.isEmpty() || !bar.contains(pos)) {
        m_cursor.reset();
        return false;
    }
    m_cursor = QCursor(Qt::PointingHandCursor);
    if (event->type() != QEvent::MouseButtonPress || event->button() != Qt::LeftButton || !m_player)
        return true;
    if (pos.x() < bar.left() + 24) {
        if (m_player->isPlaying())
            stopVideo();
        else
            playVideo();
    } else if (m_player->duration() > 0) {
        const int trackLeft = bar.left() + 28, trackWidth = qMax(1, bar.width() - 36);
        // Mirrors the track in drawBar. On a 436 pixel bar the track is 400 wide, so a click 128
        // pixels from its left edge gives 60000 * 100 / 400 = 15000. Clicks beside the track are
        // bounded to its ends.
        const qint64 at = m_player->duration() * qBound(0, pos.x() - trackLeft, trackWidth) / trackWidth;
        m_player->seek(at);
    }
    return true;
}

// --- the factory -----------------------------------------------------------------------------

namespace {

// Built on first use, so it does not depend on the start-up order of other statics. The reference
// lets setMovieEngineFactory replace the stored function.
MovieEngineFactory &factorySlot()
{
    static MovieEngineFactory factory = defaultMovieEngineFactory();
    return factory;
}

} // namespace

// Class ids are compared without regard to case; another class gets nullptr, which callers must
// expect.
MovieEngineFactory defaultMovieEngineFactory()
{
    return [](const QString &classId) -> std::unique_ptr<MovieEngine> {
        if (classId.compare(MpvMovieEngine::ClassID(), Qt::CaseInsensitive) == 0)
            return std::make_unique<MpvMovieEngine>();
        return nullptr;
    };
}

MovieEngineFactory movieEngineFactory()
{
    return factorySlot();
}

// Affects factories fetched from now on; a copy returned earlier by movieEngineFactory keeps its
// old function.
void setMovieEngineFactory(MovieEngineFactory factory)
{
    factorySlot() = std::move(factory);
}

} // namespace quorelle::controls
