#include "controls/objects/windows_media_player2.h"

#include "controls/players/fresh_media_player.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QPointer>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

namespace quorelle::controls {

namespace {

QUrl mediaUrl(const QString &url)
{
    // Stored media are files; an address with a scheme (other than a drive letter) is
    // passed on as it is.
    const QUrl parsed(url);
    if (parsed.scheme().size() > 1 && !QFileInfo::exists(url))
        return parsed;
    return QUrl::fromLocalFile(url);
}

QToolButton *barButton(QWidget *bar, QStyle::StandardPixmap icon)
{
    auto *b = new QToolButton(bar);
    b->setIcon(bar->style()->standardIcon(icon));
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(true);
    return b;
}

} // namespace

TWindowsMediaPlayer2::TWindowsMediaPlayer2(QWidget *parent)
    : PageObjectEvents(parent)
    , m_bar(new QWidget(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);

    auto *row = new QHBoxLayout(m_bar);
    row->setContentsMargins(4, 4, 4, 4);
    m_playButton = barButton(m_bar, QStyle::SP_MediaPlay);
    m_stopButton = barButton(m_bar, QStyle::SP_MediaStop);
    m_positionSlider = new QSlider(Qt::Horizontal, m_bar);
    m_positionSlider->setFocusPolicy(Qt::NoFocus);
    m_muteButton = barButton(m_bar, QStyle::SP_MediaVolume);
    m_volumeSlider = new QSlider(Qt::Horizontal, m_bar);
    m_volumeSlider->setFocusPolicy(Qt::NoFocus);
    m_volumeSlider->setRange(0, 100);
    m_volumeSlider->setMaximumWidth(80);
    row->addWidget(m_playButton);
    row->addWidget(m_stopButton);
    row->addWidget(m_positionSlider, 1);
    row->addWidget(m_muteButton);
    row->addWidget(m_volumeSlider);

    connect(m_playButton, &QToolButton::clicked, this, [this] {
        if (m_player->playbackState() == QMediaPlayer::PlayingState)
            pause();
        else
            play();
    });
    connect(m_stopButton, &QToolButton::clicked, this, &TWindowsMediaPlayer2::stop);
    connect(m_muteButton, &QToolButton::clicked, this, [this] { setMute(!m_mute); });
    connect(m_volumeSlider, &QSlider::valueChanged, this, &TWindowsMediaPlayer2::setVolume);
    connect(m_positionSlider, &QSlider::sliderMoved, this, [this](int ms) { m_player->setPosition(ms); });

    m_fresh = std::make_unique<FreshMediaPlayer>(this, [this](QMediaPlayer *player) { wirePlayer(player); });
    m_fresh->setVolume(m_volume / 100.0f);
    // A player without a source stands ready, so that every command finds one.
    m_fresh->renew();

    resize(100, 100);
    updateBar();
    layoutChildren();
}

TWindowsMediaPlayer2::~TWindowsMediaPlayer2()
{
    // What the pipeline says on the way out is nobody's business; it is torn down once it may be.
    m_fresh.reset();
}

void TWindowsMediaPlayer2::wirePlayer(QMediaPlayer *player)
{
    m_player = player;
    // Each player draws into a video widget of its own, which goes with it: two pipelines
    // cannot share one video sink.
    m_video = new QVideoWidget(this);
    m_video->setAspectRatioMode(Qt::KeepAspectRatio);
    m_video->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_video->setFocusPolicy(Qt::NoFocus);
    m_fresh->keepWithPlayer(m_video);
    player->setVideoOutput(m_video);
    connect(player, &QMediaPlayer::durationChanged, this, [this](qint64 ms) { m_positionSlider->setRange(0, int(ms)); });
    connect(player, &QMediaPlayer::positionChanged, this, [this](qint64 ms) {
        if (!m_positionSlider->isSliderDown())
            m_positionSlider->setValue(int(ms));
    });
    // These run inside the player's own signals, where GStreamer's streaming thread may hold
    // a lock that a new source, a stop or a seek needs: they only note the state; its reports
    // (on which a page may play the next video) and any seek wait for the event loop, unless
    // a command of ours, which runs outside those signals, reports them at once.
    connect(player, &QMediaPlayer::playbackStateChanged, this, &TWindowsMediaPlayer2::followPlaybackState);
    connect(player, &QMediaPlayer::mediaStatusChanged, this, &TWindowsMediaPlayer2::followMediaStatus);
    connect(player, &QMediaPlayer::errorOccurred, this, [this] {
        m_endPending = false;
        if (!m_url.isEmpty())
            setPlayState(wmppsReady);
    });
    // Queued: the sink announces a new size while it still holds the lock that reading
    // the size takes, so a direct call would deadlock.
    connect(m_video->videoSink(), &QVideoSink::videoSizeChanged, this, &TWindowsMediaPlayer2::layoutChildren,
            Qt::QueuedConnection);
    m_bar->raise();
    layoutChildren();
}

void TWindowsMediaPlayer2::setPlayState(int state)
{
    if (m_state == state)
        return;
    m_state = state;
    m_stateReports.append(state);
    if (m_reportsQueued)
        return;
    m_reportsQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_reportsQueued = false;
            reportPlayStates();
        },
        Qt::QueuedConnection);
}

void TWindowsMediaPlayer2::reportPlayStates()
{
    // A listener may give a new file (whose states then follow in turn) or delete the player.
    const QPointer<TWindowsMediaPlayer2> self(this);
    while (!m_stateReports.isEmpty()) {
        m_playState = m_stateReports.takeFirst();
        updateBar();
        emit playStateChange(m_playState);
        if (!self)
            return;
    }
}

void TWindowsMediaPlayer2::dropStateReports()
{
    m_stateReports.clear();
    m_state = m_playState;
}

void TWindowsMediaPlayer2::queuePendingPosition()
{
    if (m_pendingPosition >= 0)
        QMetaObject::invokeMethod(this, &TWindowsMediaPlayer2::takePendingPosition, Qt::QueuedConnection);
}

void TWindowsMediaPlayer2::takePendingPosition()
{
    if (m_pendingPosition < 0 || !mediaIsReady() || m_player->playbackState() == QMediaPlayer::StoppedState)
        return;
    m_player->setPosition(m_pendingPosition);
    m_pendingPosition = -1;
}

void TWindowsMediaPlayer2::followPlaybackState()
{
    queuePendingPosition();
    switch (m_player->playbackState()) {
    case QMediaPlayer::PlayingState:
        m_endPending = false;
        // Qt reports playing as soon as it is asked to play; the page run-time waits for
        // the media to really play, so the state follows once the media is loaded.
        if (mediaIsReady())
            setPlayState(wmppsPlaying);
        break;
    case QMediaPlayer::PausedState:
        setPlayState(wmppsPaused);
        break;
    case QMediaPlayer::StoppedState:
        if (m_url.isEmpty())
            break; // closing reports its own state
        if (m_stopRequested) {
            m_stopRequested = false;
            setPlayState(wmppsStopped);
            break;
        }
        // A stop nobody asked for is the end of the media, which Qt may announce just
        // after the stop; the end is reported first, then the stop.
        m_endPending = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                followEnd();
                reportPlayStates();
            },
            Qt::QueuedConnection);
        break;
    }
}

void TWindowsMediaPlayer2::followEnd()
{
    if (!m_endPending)
        return;
    m_endPending = false;
    if (m_player->mediaStatus() == QMediaPlayer::EndOfMedia)
        setPlayState(wmppsMediaEnded);
    setPlayState(wmppsStopped);
}

bool TWindowsMediaPlayer2::mediaIsReady() const
{
    const QMediaPlayer::MediaStatus status = m_player->mediaStatus();
    return status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferingMedia
        || status == QMediaPlayer::BufferedMedia || status == QMediaPlayer::EndOfMedia;
}

void TWindowsMediaPlayer2::followMediaStatus()
{
    switch (m_player->mediaStatus()) {
    case QMediaPlayer::EndOfMedia:
        if (m_player->playbackState() == QMediaPlayer::StoppedState) {
            m_endPending = true;
            followEnd();
        }
        break;
    case QMediaPlayer::InvalidMedia:
        m_endPending = false;
        setPlayState(wmppsReady);
        break;
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferingMedia:
    case QMediaPlayer::BufferedMedia:
        queuePendingPosition();
        if (m_player->playbackState() == QMediaPlayer::PlayingState)
            setPlayState(wmppsPlaying);
        else if (m_state == wmppsTransitioning && m_player->playbackState() == QMediaPlayer::StoppedState)
            setPlayState(wmppsReady);
        break;
    default:
        break;
    }
}

void TWindowsMediaPlayer2::setURL(const QString &url)
{
    if (url.isEmpty()) {
        close();
        return;
    }
    // What the former media still had to report is dropped with it.
    dropStateReports();
    m_url = url;
    m_endPending = false;
    m_pendingPosition = -1;
    m_stopRequested = false;
    // Every file gets a fresh player: the one that played the last may still be wiring it.
    const bool wasPlaying = m_player->playbackState() != QMediaPlayer::StoppedState;
    if (!m_player->source().isEmpty())
        m_fresh->renew();
    if (wasPlaying)
        setPlayState(wmppsStopped);
    m_player->setSource(mediaUrl(url));
    setPlayState(wmppsTransitioning);
    if (m_autoStart)
        m_player->play();
    reportPlayStates();
}

// The commands report the state they lead to before they return, as callers read it at
// once; the player announced it inside its own signals, where it was only noted.
void TWindowsMediaPlayer2::play()
{
    if (m_url.isEmpty())
        return;
    m_player->play();
    takePendingPosition();
    reportPlayStates();
}

void TWindowsMediaPlayer2::pause()
{
    if (m_url.isEmpty())
        return;
    m_player->pause();
    takePendingPosition();
    reportPlayStates();
}

void TWindowsMediaPlayer2::stop()
{
    if (m_url.isEmpty())
        return;
    m_stopRequested = m_player->playbackState() != QMediaPlayer::StoppedState;
    m_player->stop();
    reportPlayStates();
}

void TWindowsMediaPlayer2::close()
{
    dropStateReports();
    m_url.clear();
    m_endPending = false;
    m_pendingPosition = -1;
    if (!m_player->source().isEmpty())
        m_fresh->renew();
    setPlayState(wmppsUndefined);
    reportPlayStates();
}

double TWindowsMediaPlayer2::currentPosition() const
{
    if (m_pendingPosition >= 0)
        return m_pendingPosition / 1000.0;
    return m_player->position() / 1000.0;
}

void TWindowsMediaPlayer2::setCurrentPosition(double seconds)
{
    const qint64 ms = qint64(seconds * 1000.0);
    // A stopped pipeline drops a seek, and one made while the media still loads can deadlock
    // GStreamer against its own pad linking; the position is kept and taken when the media has
    // loaded and plays or pauses, so a page's start position holds for a video that waits for a
    // click.
    const bool settled = mediaIsReady() && m_player->playbackState() != QMediaPlayer::StoppedState;
    m_pendingPosition = settled ? -1 : ms;
    if (settled)
        m_player->setPosition(ms);
}

double TWindowsMediaPlayer2::duration() const
{
    return m_player->duration() / 1000.0;
}

void TWindowsMediaPlayer2::setMute(bool value)
{
    m_mute = value;
    m_fresh->setMuted(value);
    updateBar();
}

void TWindowsMediaPlayer2::setVolume(int value)
{
    m_volume = qBound(0, value, 100);
    m_fresh->setVolume(m_volume / 100.0f);
    updateBar();
}

void TWindowsMediaPlayer2::setAutoStart(bool value)
{
    m_autoStart = value;
}

void TWindowsMediaPlayer2::setUiMode(const QString &mode)
{
    m_uiMode = mode;
    updateBar();
    layoutChildren();
}

int TWindowsMediaPlayer2::controlBarHeight() const
{
    const QString mode = m_uiMode.toLower();
    return mode == QLatin1String("full") || mode == QLatin1String("mini") ? kControlBarHeight : 0;
}

void TWindowsMediaPlayer2::setStretchToFit(bool value)
{
    m_stretchToFit = value;
    layoutChildren();
}

QSize TWindowsMediaPlayer2::pictureSize() const
{
    QSize s = m_video->videoSink()->videoSize();
    if (!s.isValid() || s.isEmpty())
        s = m_player->metaData().value(QMediaMetaData::Resolution).toSize();
    return s.isValid() ? s : QSize(0, 0);
}

int TWindowsMediaPlayer2::imageSourceWidth() const
{
    return pictureSize().width();
}

int TWindowsMediaPlayer2::imageSourceHeight() const
{
    return pictureSize().height();
}

QImage TWindowsMediaPlayer2::currentFrame() const
{
    const QVideoFrame frame = m_video->videoSink()->videoFrame();
    return frame.isValid() ? frame.toImage() : QImage();
}

void TWindowsMediaPlayer2::updateBar()
{
    const bool playing = m_playState == wmppsPlaying;
    m_playButton->setIcon(style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    m_muteButton->setIcon(style()->standardIcon(m_mute ? QStyle::SP_MediaVolumeMuted : QStyle::SP_MediaVolume));
    const QSignalBlocker block(m_volumeSlider);
    m_volumeSlider->setValue(m_volume);
}

// Without stretching, a picture smaller than the area keeps its own size, centred; a
// larger one is scaled down to fit, keeping its proportions.
void TWindowsMediaPlayer2::layoutChildren()
{
    const int bar = controlBarHeight();
    m_bar->setVisible(bar > 0);
    m_bar->setGeometry(0, height() - bar, width(), bar);
    const QRect area(0, 0, width(), height() - bar);
    m_video->setVisible(m_uiMode.compare(QLatin1String("invisible"), Qt::CaseInsensitive) != 0);
    const QSize native = pictureSize();
    if (!m_stretchToFit && native.width() > 0 && native.height() > 0 && native.width() <= area.width()
        && native.height() <= area.height()) {
        QRect r(QPoint(0, 0), native);
        r.moveCenter(area.center());
        m_video->setGeometry(r);
    } else {
        m_video->setGeometry(area);
    }
}

void TWindowsMediaPlayer2::resizeEvent(QResizeEvent *event)
{
    PageObjectEvents::resizeEvent(event);
    layoutChildren();
}

// The player wants every key while it has the focus: shortcuts and the dialog keys
// (Return, Escape, Tab) reach its own key events first and go no further.
bool TWindowsMediaPlayer2::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    return PageObjectEvents::event(event);
}

bool TWindowsMediaPlayer2::focusNextPrevChild(bool)
{
    return false;
}

void TWindowsMediaPlayer2::keyPressEvent(QKeyEvent *event)
{
    event->accept();
    emit keyDown(event->key(), event->modifiers());
    if (!event->text().isEmpty())
        emit keyPress(event->text());
}

void TWindowsMediaPlayer2::keyReleaseEvent(QKeyEvent *event)
{
    event->accept();
    emit keyUp(event->key(), event->modifiers());
}

} // namespace quorelle::controls
