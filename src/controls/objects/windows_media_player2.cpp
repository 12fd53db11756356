#include "controls/objects/windows_media_player2.h"

#include "controls/players/mpv_player.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QSlider>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

namespace quorelle::controls {

namespace {
// How long a loaded file may take to tell its picture's size before it is told to play
// without one (a sound in a video control).
constexpr int kPictureSizeGraceMs = 300;

/// The file a stored URL names: a path as it stands, or a file address. Anything else is
/// given on as it is, and the player refuses it as no local file.
QString mediaFile(const QString &url)
{
    const QUrl parsed(url);
    if (parsed.isLocalFile() && !QFileInfo::exists(url))
        return parsed.toLocalFile();
    return url;
}

QToolButton *barButton(QWidget *bar, QStyle::StandardPixmap icon)
{
    auto *b = new QToolButton(bar);
    b->setIcon(bar->style()->standardIcon(icon));
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(true);
    return b;
}

/// The picture of the player: its last frame, scaled into the screen keeping its proportions,
/// on black. Painted like any widget, so grab() and the page's stills see it.
class VideoScreen : public QWidget
{
public:
    VideoScreen(MpvPlayer *player, QWidget *parent)
        : QWidget(parent)
        , m_player(player)
    {
        setObjectName(QStringLiteral("VideoScreen"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        const QImage frame = m_player->frame();
        if (frame.isNull())
            return;
        QRect target(QPoint(0, 0), frame.size().scaled(size(), Qt::KeepAspectRatio));
        target.moveCenter(rect().center());
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, frame);
    }

private:
    MpvPlayer *m_player;
};

} // namespace

TWindowsMediaPlayer2::TWindowsMediaPlayer2(QWidget *parent)
    : PageObjectEvents(parent)
    , m_player(new MpvPlayer(MpvPlayer::Kind::Video, this))
    , m_bar(new QWidget(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);

    m_video = new VideoScreen(m_player, this);
    m_bar->raise();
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
        if (m_playState == wmppsPlaying)
            pause();
        else
            play();
    });
    connect(m_stopButton, &QToolButton::clicked, this, &TWindowsMediaPlayer2::stop);
    connect(m_muteButton, &QToolButton::clicked, this, [this] { setMute(!m_mute); });
    connect(m_volumeSlider, &QSlider::valueChanged, this, &TWindowsMediaPlayer2::setVolume);
    connect(m_positionSlider, &QSlider::sliderMoved, this, [this](int ms) { setCurrentPosition(ms / 1000.0); });

    connect(m_player, &MpvPlayer::durationChanged, this, [this](quint64 load, qint64 ms) {
        if (load == m_load)
            m_positionSlider->setRange(0, int(ms));
    });
    connect(m_player, &MpvPlayer::positionChanged, this, [this](quint64 load, qint64 ms) {
        if (load == m_load && !m_positionSlider->isSliderDown())
            m_positionSlider->setValue(int(ms));
    });
    connect(m_player, &MpvPlayer::loaded, this, &TWindowsMediaPlayer2::playerLoaded);
    connect(m_player, &MpvPlayer::ended, this, &TWindowsMediaPlayer2::playerEnded);
    connect(m_player, &MpvPlayer::failed, this, &TWindowsMediaPlayer2::playerFailed);
    connect(m_player, &MpvPlayer::videoSizeChanged, this, &TWindowsMediaPlayer2::playerSizeKnown);
    connect(m_player, &MpvPlayer::frameChanged, m_video, qOverload<>(&QWidget::update));

    resize(100, 100);
    updateBar();
    layoutChildren();
}

TWindowsMediaPlayer2::~TWindowsMediaPlayer2() = default;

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

// The page run-time waits for the media to really play: playing is reported once it has loaded.
// What the player reports is told to the page from the event loop, as every state is.
// The picture's size comes a moment after the file's length. Callers size the control by the
// picture's proportions once it plays, so playing is told when the size is known, or after a
// short grace for a file that has no picture.
void TWindowsMediaPlayer2::playerLoaded(quint64 load)
{
    if (load != m_load)
        return;
    // The file holds the place asked while it opened.
    m_pendingPosition = -1;
    if (pictureSize().isEmpty()) {
        m_awaitingSize = true;
        const int load = ++m_loadNumber;
        QTimer::singleShot(kPictureSizeGraceMs, this, [this, load] {
            if (m_awaitingSize && load == m_loadNumber)
                tellLoaded();
        });
        return;
    }
    tellLoaded();
}

void TWindowsMediaPlayer2::playerSizeKnown()
{
    layoutChildren();
    if (m_awaitingSize && !pictureSize().isEmpty())
        tellLoaded();
}

void TWindowsMediaPlayer2::tellLoaded()
{
    m_awaitingSize = false;
    m_everLoaded = true;
    if (m_player->isPaused()) {
        if (m_started)
            setPlayState(wmppsPaused);
        else if (m_state == wmppsTransitioning)
            setPlayState(wmppsReady);
    } else
        setPlayState(wmppsPlaying);
}

void TWindowsMediaPlayer2::playerEnded(quint64 load)
{
    if (load != m_load)
        return;
    // A file too short to tell its size before its end has still played.
    if (m_awaitingSize)
        tellLoaded();
    setPlayState(wmppsMediaEnded);
    setPlayState(wmppsStopped);
}

// A file that cannot be played stands ready, as a missing one does.
void TWindowsMediaPlayer2::playerFailed(quint64 load)
{
    if (load != m_load)
        return;
    m_awaitingSize = false;
    if (m_url.isEmpty())
        return;
    setPlayState(wmppsReady);
}

void TWindowsMediaPlayer2::setURL(const QString &url)
{
    if (url.isEmpty()) {
        close();
        return;
    }
    // What the former media still had to report is dropped with it.
    dropStateReports();
    m_awaitingSize = false;
    const bool wasPlaying = m_player->isPlaying();
    m_url = url;
    m_pendingPosition = -1;
    m_soughtToEnd = false;
    m_started = m_autoStart;
    m_everLoaded = false;
    if (wasPlaying)
        setPlayState(wmppsStopped);
    // The page goes on at once: the file opens on the player's own threads.
    m_load = m_player->load(mediaFile(url), 0, !m_autoStart);
    setPlayState(wmppsTransitioning);
    reportPlayStates();
    m_video->update();
}

// The commands report the state they lead to before they return, as callers read it at once.
void TWindowsMediaPlayer2::play()
{
    if (m_url.isEmpty())
        return;
    m_started = true;
    // Dragged to the very end, the file has ended or is about to: it plays again from the
    // beginning, as after its end, and a report of the end on its way belongs to the load
    // this one replaces.
    const bool fromTheStart = m_soughtToEnd;
    m_soughtToEnd = false;
    if (fromTheStart)
        m_pendingPosition = -1;
    if (!m_player->hasFile() || fromTheStart) {
        // After the end or a failure the file opens again, from the place asked meanwhile.
        m_load = m_player->load(mediaFile(m_url), qMax<qint64>(0, m_pendingPosition));
        m_pendingPosition = -1;
        setPlayState(m_everLoaded ? wmppsPlaying : wmppsTransitioning);
    } else {
        m_player->play();
        if (m_player->isLoaded())
            setPlayState(wmppsPlaying);
    }
    reportPlayStates();
}

void TWindowsMediaPlayer2::pause()
{
    if (m_url.isEmpty())
        return;
    m_started = true;
    if (!m_player->hasFile()) {
        m_load = m_player->load(mediaFile(m_url), qMax<qint64>(0, m_pendingPosition), true);
        m_pendingPosition = -1;
    } else {
        m_player->pause();
    }
    setPlayState(wmppsPaused);
    reportPlayStates();
}

// A stop holds the file at its start, so that play plays it at once.
void TWindowsMediaPlayer2::stop()
{
    if (m_url.isEmpty())
        return;
    const bool running = m_state == wmppsPlaying || m_state == wmppsPaused
        || (m_state == wmppsTransitioning && m_started);
    m_player->pause();
    m_player->seek(0);
    m_soughtToEnd = false;
    m_started = false;
    if (running)
        setPlayState(wmppsStopped);
    reportPlayStates();
}

void TWindowsMediaPlayer2::close()
{
    dropStateReports();
    m_awaitingSize = false;
    m_url.clear();
    m_pendingPosition = -1;
    m_soughtToEnd = false;
    m_started = false;
    m_everLoaded = false;
    m_load = 0;
    m_player->stop();
    m_player->clearFrame();
    m_video->update();
    setPlayState(wmppsUndefined);
    reportPlayStates();
}

double TWindowsMediaPlayer2::currentPosition() const
{
    if (!m_player->hasFile())
        return m_pendingPosition >= 0 ? m_pendingPosition / 1000.0 : 0.0;
    return m_player->position() / 1000.0;
}

// Before the media has loaded the place is kept and taken once it has, so a page's start
// position holds for a video that waits for a click.
void TWindowsMediaPlayer2::setCurrentPosition(double seconds)
{
    const qint64 ms = qMax<qint64>(0, qint64(seconds * 1000.0));
    m_soughtToEnd = m_player->duration() > 0 && ms >= m_player->duration();
    if (m_player->hasFile())
        m_player->seek(ms);
    // Kept too while the file opens: if it fails to, the place asked still reads back and the
    // next play opens the file there.
    if (!m_player->isLoaded())
        m_pendingPosition = ms;
}

double TWindowsMediaPlayer2::duration() const
{
    return m_player->duration() / 1000.0;
}

void TWindowsMediaPlayer2::setMute(bool value)
{
    m_mute = value;
    m_player->setMuted(value);
    updateBar();
}

void TWindowsMediaPlayer2::setVolume(int value)
{
    m_volume = qBound(0, value, 100);
    m_player->setVolume(m_volume);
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
    const QSize s = m_player->videoSize();
    return s.isValid() && !s.isEmpty() ? s : QSize(0, 0);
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
    return m_player->frame();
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
