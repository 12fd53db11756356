#include "controls/players/mpv_player.h"

#include "platform/clock.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>

#include <malloc.h>
#include <mpv/client.h>
#include <mpv/render.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace quorelle::controls {

namespace {

// ---- the ends of handles, off this thread ----

std::mutex &endsMutex()
{
    static std::mutex m;
    return m;
}
std::condition_variable &endsDone()
{
    static std::condition_variable c;
    return c;
}
int &endsPending()
{
    static int n = 0;
    return n;
}

void endSpare();
void restOrEnd(mpv_handle *mpv, mpv_render_context *render, bool soundToNothing);

/// Numbers for loads and seeks, never the same twice in the program: a video's handle serves one
/// player after another, and an answer meant for the last must not match a number of the next.
quint64 nextNumber()
{
    static std::atomic<quint64> last{0};
    return ++last;
}

/// At the program's end, the handles still ending are given a moment to finish: a library
/// thread still running while the process unloads would crash it on the way out.
void awaitEnds()
{
    endSpare();
    std::unique_lock<std::mutex> lock(endsMutex());
    endsDone().wait_for(lock, std::chrono::seconds(5), [] { return endsPending() == 0; });
}

std::atomic<int> &liveHandles()
{
    static std::atomic<int> n{0};
    return n;
}

void threadStarts()
{
    std::lock_guard<std::mutex> lock(endsMutex());
    ++endsPending();
}

void threadEnds()
{
    std::lock_guard<std::mutex> lock(endsMutex());
    --endsPending();
    endsDone().notify_all();
    // A handle's decoders free their buffers on threads of their own, each with its own
    // heap: once the last handle is gone, what those heaps hold free goes back to the
    // system instead of growing the program with every page that had a video.
    if (endsPending() == 0)
        malloc_trim(0);
}

std::mutex &hookMutex()
{
    static std::mutex m;
    return m;
}
MpvPlayer::HandleEndingHook &endingHook()
{
    static MpvPlayer::HandleEndingHook hook = nullptr;
    return hook;
}

void destroyHandle(mpv_handle *mpv, mpv_render_context *render)
{
    MpvPlayer::HandleEndingHook hook = nullptr;
    {
        std::lock_guard<std::mutex> lock(hookMutex());
        hook = endingHook();
    }
    if (hook)
        hook();
    if (render)
        mpv_render_context_free(render);
    if (mpv)
        mpv_terminate_destroy(mpv);
    --liveHandles();
}

/// Ending a handle waits for its threads (a decoder in the middle of a file, an audio output
/// that drains): never on the program's thread. `before` runs first on that thread.
template<typename Before>
void endHandle(mpv_handle *mpv, mpv_render_context *render, Before before)
{
    threadStarts();
    std::thread([mpv, render, before] {
        before();
        destroyHandle(mpv, render);
        threadEnds();
    }).detach();
}

void endHandle(mpv_handle *mpv, mpv_render_context *render)
{
    endHandle(mpv, render, [] {});
}

MpvPlayer::HandleMakingHook &makingHook()
{
    static MpvPlayer::HandleMakingHook hook = nullptr;
    return hook;
}

void setOption(mpv_handle *mpv, const char *name, const char *value)
{
    mpv_set_option_string(mpv, name, value);
}

/// The outputs tried in turn: the desktop's sound server, else the sound card, else nowhere.
constexpr const char *kSoundOutputs = "pulse,alsa,null";

/// How long a machine found without a sound server and without a sound card is believed to have
/// none: trying both for every file can take longer than a short sound lasts, but a card plugged in
/// meanwhile is heard from the next file after this.
constexpr quint64 kNoSoundDeviceMs = 60000;

/// When a player last found neither the sound server nor a sound card; on the program's thread only.
struct NoSoundDevice
{
    bool found = false;
    quint64 at = 0;
};

NoSoundDevice &noSoundDevice()
{
    static NoSoundDevice none;
    return none;
}

/// True while later players go to nothing at once instead of trying the outputs again.
bool noSoundOutput()
{
    NoSoundDevice &none = noSoundDevice();
    if (!none.found)
        return false;
    const quint64 now = platform::currentClock().milliseconds();
    // Another clock than the one it was found by (a test's) counts as a while gone by.
    if (now < none.at || now - none.at >= kNoSoundDeviceMs)
        none.found = false;
    return none.found;
}

void rememberNoSoundOutput()
{
    noSoundDevice() = {true, platform::currentClock().milliseconds()};
}

/// A sound output's error that says the device is there but held by another player (a sound card
/// without mixing while another sound plays): the card is tried again with the next file. The
/// library words it as the system does, in the program's language.
bool tellsDeviceBusy(const char *text)
{
    return std::strstr(text, "busy") || std::strstr(text, std::strerror(EBUSY));
}

/// How far short of the place a file was sent to the library may read the place it landed on.
constexpr qint64 kLandingRoundingMs = 5;

/// The answer to a seek carries this mark; a load's carries the load's number.
constexpr quint64 kSeekReply = quint64(1) << 62;

QByteArray seconds(qint64 ms)
{
    return QByteArray::number(double(ms) / 1000.0, 'f', 3);
}

} // namespace

struct MpvPlayer::Handle
{
    /// The handle in use, on the program's thread only; null until it is made.
    mpv_handle *mpv = nullptr;
    mpv_render_context *render = nullptr;
    /// The thread making the handle is still at work, or its handle has not been taken yet.
    bool making = false;

    /// Between the making thread and the player: the player while it lives, and the handle
    /// made, until the player takes it.
    std::mutex handover;
    MpvPlayer *owner = nullptr;
    mpv_handle *made = nullptr;
    mpv_render_context *madeRender = nullptr;

    /// A wake-up already queued to the program's thread.
    std::atomic<bool> eventsQueued{false};
    /// Its sound goes nowhere from the next file on: the outputs are not tried again.
    bool soundToNothing = false;

    /// The drawing thread of a video's handle. The library's video output waits for the
    /// render context to be served (each new file's set-up runs through it), so it is served
    /// on a thread of its own: a busy program's thread never holds a video back.
    std::thread drawer;
    std::mutex drawing;
    std::condition_variable drawWake;
    bool drawPoked = false;
    bool drawStop = false;
    /// The size to draw in, from the video's events on the program's thread: used only if the
    /// drawing thread cannot follow the size itself.
    QSize drawSize;
    /// The last frame drawn, for the program's thread to take.
    QImage drawn;
    bool drawnNew = false;
    /// The thread's own: a frame is ready in the library, not drawn yet (its size was not known).
    bool frameWaiting = false;
    /// A frame drawn is already announced to the program's thread.
    std::atomic<bool> frameQueued{false};

    void pokeDrawer()
    {
        std::lock_guard<std::mutex> lock(drawing);
        drawPoked = true;
        drawWake.notify_one();
    }
    void stopDrawer()
    {
        if (!drawer.joinable())
            return;
        {
            std::lock_guard<std::mutex> lock(drawing);
            drawStop = true;
            drawWake.notify_one();
        }
        drawer.join();
    }
    void drawLoop(mpv_handle *mpv, mpv_render_context *context);
};

MpvPlayer::MpvPlayer(Kind kind, QObject *parent)
    : QObject(parent)
    , m_kind(kind)
{
}

MpvPlayer::~MpvPlayer()
{
    if (!m_handle)
        return;
    {
        // A handle still being made is ended by its making thread; one made and not yet
        // taken, never wired to this player, is ended here.
        std::lock_guard<std::mutex> lock(m_handle->handover);
        m_handle->owner = nullptr;
        if (m_handle->made)
            endHandle(m_handle->made, m_handle->madeRender);
        m_handle->made = nullptr;
        m_handle->madeRender = nullptr;
    }
    if (!m_handle->mpv)
        return;
    // Both call-backs are taken back first; the library holds the lock they are called under,
    // so none is running when this returns and none comes later.
    mpv_set_wakeup_callback(m_handle->mpv, nullptr, nullptr);
    if (m_handle->render)
        mpv_render_context_set_update_callback(m_handle->render, nullptr, nullptr);
    // The drawing thread may be inside the library: it is stopped on the ending thread too. A
    // video's handle rests there for the next video instead of ending, if the pool has room.
    if (m_kind == Kind::Video && m_handle->render) {
        threadStarts();
        std::thread([handle = m_handle, mpv = m_handle->mpv, render = m_handle->render] {
            handle->stopDrawer();
            restOrEnd(mpv, render, handle->soundToNothing);
            threadEnds();
        }).detach();
    } else {
        endHandle(m_handle->mpv, m_handle->render, [handle = m_handle] { handle->stopDrawer(); });
    }
    m_handle->mpv = nullptr;
    m_handle->render = nullptr;
}

QString MpvPlayer::BackEndName()
{
    const unsigned long v = mpv_client_api_version();
    return QStringLiteral("libmpv (client API %1.%2)").arg(v >> 16).arg(v & 0xffff);
}

void MpvPlayer::SetHandleMakingHook(HandleMakingHook hook)
{
    std::lock_guard<std::mutex> lock(hookMutex());
    makingHook() = hook;
}

void MpvPlayer::SetHandleEndingHook(HandleEndingHook hook)
{
    std::lock_guard<std::mutex> lock(hookMutex());
    endingHook() = hook;
}

int MpvPlayer::LiveHandleCount()
{
    return liveHandles();
}

namespace {

/// Makes a handle with everything set that the player needs from its start; null if the library
/// refused. Under load this takes the better part of a second: never on the program's thread.
mpv_handle *makeHandle(MpvPlayer::Kind kind, bool soundToNothing, mpv_render_context **render)
{
    *render = nullptr;
    MpvPlayer::HandleMakingHook hook = nullptr;
    {
        std::lock_guard<std::mutex> lock(hookMutex());
        hook = makingHook();
    }
    if (hook && !hook())
        return nullptr;
    mpv_handle *mpv = mpv_create();
    if (!mpv)
        return nullptr;
    // Nothing of the user's own set-up of the library is read, nothing is fetched, and no key
    // or on-screen control of its own comes into play: it only plays the files we give it.
    setOption(mpv, "config", "no");
    setOption(mpv, "load-scripts", "no");
    setOption(mpv, "ytdl", "no");
    setOption(mpv, "input-default-bindings", "no");
    setOption(mpv, "input-vo-keyboard", "no");
    setOption(mpv, "osc", "no");
    setOption(mpv, "osd-level", "0");
    setOption(mpv, "terminal", "no");
    setOption(mpv, "load-stats-overlay", "no");
    setOption(mpv, "load-osd-console", "no");
    setOption(mpv, "load-auto-profiles", "no");
    setOption(mpv, "resume-playback", "no");
    setOption(mpv, "access-references", "no");
    setOption(mpv, "sub-auto", "no");
    setOption(mpv, "audio-file-auto", "no");
    setOption(mpv, "idle", "yes");
    setOption(mpv, "keep-open", "no");
    setOption(mpv, "hwdec", "no");
    // A decoder thread per core plus one, started anew for every file, held a page's first frame
    // back on a busy machine (a frame-threaded decoder gives its first frame only once every thread
    // has a frame of its own); the videos of a page are small, and two keep up with a large one.
    setOption(mpv, "vd-lavc-threads", "2");
    // The desktop's sound server, else the sound card, else nowhere: a machine without sound
    // plays on in silence and in real time.
    setOption(mpv, "ao", soundToNothing ? "null" : kSoundOutputs);
    setOption(mpv, "audio-fallback-to-null", "yes");
    if (kind == MpvPlayer::Kind::Video) {
        setOption(mpv, "vo", "libmpv");
    } else {
        setOption(mpv, "vo", "null");
        setOption(mpv, "vid", "no");
        setOption(mpv, "audio-display", "no");
    }
    if (mpv_initialize(mpv) < 0) {
        mpv_terminate_destroy(mpv);
        return nullptr;
    }
    if (kind == MpvPlayer::Kind::Video) {
        mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(MPV_RENDER_API_TYPE_SW)},
                                     {MPV_RENDER_PARAM_INVALID, nullptr}};
        if (mpv_render_context_create(render, mpv, params) < 0)
            *render = nullptr;
    }
    // Which sound output a file got, and why the card failed if it did, are told only in the
    // library's messages (the output's own report is dropped if the file ends before it is read):
    // the few it gives at this level are read, nothing more.
    mpv_request_log_messages(mpv, "info");
    mpv_observe_property(mpv, 0, "time-pos", MPV_FORMAT_DOUBLE);
    mpv_observe_property(mpv, 0, "duration", MPV_FORMAT_DOUBLE);
    if (kind == MpvPlayer::Kind::Video) {
        mpv_observe_property(mpv, 0, "dwidth", MPV_FORMAT_INT64);
        mpv_observe_property(mpv, 0, "dheight", MPV_FORMAT_INT64);
    }
    return mpv;
}

/// Video handles at rest, with no file and no player: made ahead once the program has shown a
/// video, or handed back by a video player that went with its page. The next page's video starts
/// on one at once instead of waiting for a handle of its own, which under load takes longer than
/// its first frame may; and a handle used again, instead of one made and ended for every page,
/// neither pays for its making nor leaves its decoders' memory spread over the heaps. Not counted
/// among the live handles.
struct Pool
{
    struct Rest
    {
        mpv_handle *mpv = nullptr;
        mpv_render_context *render = nullptr;
        bool soundToNothing = false;
    };
    std::mutex mutex;
    std::vector<Rest> resting;
    int making = 0;
    /// The program ends: no handle is made ahead or kept any more.
    bool closed = false;
};

/// Enough for a page's video and the next page's, with one more on its way back.
constexpr size_t kPoolSize = 2;

Pool &pool()
{
    static Pool p;
    return p;
}

void makeSpare()
{
    Pool &p = pool();
    {
        std::lock_guard<std::mutex> lock(p.mutex);
        if (p.closed || p.resting.size() + size_t(p.making) >= kPoolSize)
            return;
        ++p.making;
    }
    threadStarts();
    std::thread([soundToNothing = noSoundOutput()] {
        Pool &p = pool();
        mpv_render_context *render = nullptr;
        mpv_handle *mpv = makeHandle(MpvPlayer::Kind::Video, soundToNothing, &render);
        std::unique_lock<std::mutex> lock(p.mutex);
        --p.making;
        if (p.closed || !mpv || p.resting.size() >= kPoolSize) {
            lock.unlock();
            if (render)
                mpv_render_context_free(render);
            if (mpv)
                mpv_terminate_destroy(mpv);
        } else {
            p.resting.push_back({mpv, render, soundToNothing});
        }
        threadEnds();
    }).detach();
}

/// A handle at rest, if there is one; it is a live handle from here on.
bool takeSpare(mpv_handle **mpv, mpv_render_context **render, bool *soundToNothing)
{
    Pool &p = pool();
    std::lock_guard<std::mutex> lock(p.mutex);
    if (p.resting.empty())
        return false;
    const Pool::Rest rest = p.resting.back();
    p.resting.pop_back();
    *mpv = rest.mpv;
    *render = rest.render;
    *soundToNothing = rest.soundToNothing;
    ++liveHandles();
    return true;
}

/// On the ending thread of a video player's handle, its call-backs taken back and its drawing
/// thread stopped: the file is stopped and what the handle still had to say is read, and the
/// handle rests for the next video, or ends when enough rest already.
void restOrEnd(mpv_handle *mpv, mpv_render_context *render, bool soundToNothing)
{
    const char *stop[] = {"stop", nullptr};
    const bool stopped = mpv_command(mpv, stop) >= 0;
    while (mpv_wait_event(mpv, 0)->event_id != MPV_EVENT_NONE) {
    }
    {
        Pool &p = pool();
        std::lock_guard<std::mutex> lock(p.mutex);
        if (stopped && render && !p.closed && p.resting.size() < kPoolSize) {
            p.resting.push_back({mpv, render, soundToNothing});
            --liveHandles();
            return;
        }
    }
    destroyHandle(mpv, render);
}

void endSpare()
{
    std::vector<Pool::Rest> resting;
    {
        std::lock_guard<std::mutex> lock(pool().mutex);
        pool().closed = true;
        resting.swap(pool().resting);
    }
    for (const Pool::Rest &rest : resting) {
        ++liveHandles();
        endHandle(rest.mpv, rest.render);
    }
}

} // namespace

int MpvPlayer::HandlesMadeAhead()
{
    std::lock_guard<std::mutex> lock(pool().mutex);
    return int(pool().resting.size());
}

bool MpvPlayer::ensureHandle()
{
    if (m_handle)
        return m_handle->mpv || m_handle->making;
    m_handle = std::make_shared<Handle>();
    static bool endsAwaited = false;
    if (!endsAwaited && QCoreApplication::instance()) {
        endsAwaited = true;
        qAddPostRoutine(awaitEnds);
    }
    // The library refuses to start under a locale whose numbers are not written its way; the
    // locale is the whole program's, so it is set here rather than on the making thread.
    std::setlocale(LC_NUMERIC, "C");
    m_handle->owner = this;
    if (m_kind == Kind::Video
        && takeSpare(&m_handle->mpv, &m_handle->render, &m_handle->soundToNothing)) {
        wireHandle();
        return true;
    }
    m_handle->soundToNothing = noSoundOutput();
    m_handle->making = true;
    ++liveHandles();
    threadStarts();
    std::thread([handle = m_handle, kind = m_kind, soundToNothing = m_handle->soundToNothing] {
        mpv_render_context *render = nullptr;
        mpv_handle *mpv = makeHandle(kind, soundToNothing, &render);
        std::unique_lock<std::mutex> lock(handle->handover);
        if (handle->owner) {
            handle->made = mpv;
            handle->madeRender = render;
            // The player cannot be deleted while the handover is held, so the call reaches it
            // or is dropped with it.
            QMetaObject::invokeMethod(handle->owner, &MpvPlayer::takeHandle, Qt::QueuedConnection);
            lock.unlock();
            if (!mpv)
                --liveHandles();
        } else {
            lock.unlock();
            // The player went while its handle was made: the handle ends here, unused.
            destroyHandle(mpv, render);
        }
        threadEnds();
    }).detach();
    return true;
}

bool MpvPlayer::handleReady() const
{
    return m_handle && m_handle->mpv;
}

void MpvPlayer::takeHandle()
{
    {
        std::lock_guard<std::mutex> lock(m_handle->handover);
        m_handle->mpv = m_handle->made;
        m_handle->render = m_handle->madeRender;
        m_handle->made = nullptr;
        m_handle->madeRender = nullptr;
    }
    m_handle->making = false;
    if (!m_handle->mpv) {
        const bool waiting = m_loadWaiting && m_state != State::Idle;
        m_loadWaiting = false;
        if (waiting)
            reportEnd(QStringLiteral("no player"));
        return;
    }
    wireHandle();
    if (m_loadWaiting && m_state != State::Idle)
        startLoad();
    m_loadWaiting = false;
}

void MpvPlayer::wireHandle()
{
    // The call-backs name this player: they are set only once it holds the handle, on this
    // thread, and taken back in its destructor.
    if (m_handle->render) {
        m_handle->drawer = std::thread([handle = m_handle.get(), mpv = m_handle->mpv, context = m_handle->render] {
            handle->drawLoop(mpv, context);
        });
        mpv_render_context_set_update_callback(
            m_handle->render,
            // The library's own thread: only the drawing thread is woken.
            [](void *ctx) { static_cast<Handle *>(ctx)->pokeDrawer(); },
            m_handle.get());
    }
    mpv_set_wakeup_callback(
        m_handle->mpv,
        [](void *ctx) {
            auto *self = static_cast<MpvPlayer *>(ctx);
            if (!self->m_handle->eventsQueued.exchange(true))
                QMetaObject::invokeMethod(self, &MpvPlayer::drainEvents, Qt::QueuedConnection);
        },
        this);
    // The loudness chosen before the handle was there.
    setVolume(m_volume);
    setMuted(m_muted);
}

void MpvPlayer::command(std::initializer_list<const char *> args)
{
    if (!m_handle || !m_handle->mpv)
        return;
    const char *argv[8] = {};
    int i = 0;
    for (const char *a : args)
        if (i < 7)
            argv[i++] = a;
    mpv_command_async(m_handle->mpv, 0, argv);
}

void MpvPlayer::setFlag(const char *name, bool value)
{
    if (!m_handle || !m_handle->mpv)
        return;
    int flag = value ? 1 : 0;
    mpv_set_property_async(m_handle->mpv, 0, name, MPV_FORMAT_FLAG, &flag);
}

quint64 MpvPlayer::load(const QString &file, qint64 startMs, bool paused)
{
    m_file = file;
    m_positionMs = 0;
    m_durationMs = 0;
    m_pendingSeekMs = -1;
    m_startMs = startMs;
    m_floorMs = qMax<qint64>(0, startMs);
    m_loadWaiting = false;
    m_seek = Seek::None;
    m_loadedUntold = false;
    m_playedOut = false;
    m_entry = -1;
    m_paused = paused;
    m_state = State::Loading;
    clearFrame();
    const quint64 load = m_loadCount = nextNumber();
    const QFileInfo info(file);
    // Local files only: an address, a device or a folder never reaches the library.
    const bool local = !file.isEmpty() && info.isFile() && !file.contains(QLatin1String("://"));
    if (!local || !ensureHandle()) {
        // The last file goes all the same.
        command({"stop"});
        const QString reason = local ? QStringLiteral("no player") : QStringLiteral("not a local file");
        // Reported from the event loop, as every other end is.
        QMetaObject::invokeMethod(
            this,
            [this, load, reason] {
                if (load != m_loadCount || m_state == State::Idle)
                    return;
                reportEnd(reason);
            },
            Qt::QueuedConnection);
        return load;
    }
    if (!handleReady()) {
        m_loadWaiting = true;
        return load;
    }
    startLoad();
    return load;
}

void MpvPlayer::startLoad()
{
    // Each file opens the sound output anew: a player made before the machine was found to
    // have none stops trying the server and the card, which on a loaded machine can take
    // longer than a short sound lasts; once that is long enough ago, it tries them again.
    const bool toNothing = noSoundOutput();
    if (toNothing != m_handle->soundToNothing) {
        m_handle->soundToNothing = toNothing;
        command({"set", "ao", toNothing ? "null" : kSoundOutputs});
    }
    m_soundDeviceBusy = false;
    setFlag("pause", m_paused);
    const QByteArray path = QFileInfo(m_file).absoluteFilePath().toLocal8Bit();
    const QByteArray options = m_startMs > 0 ? QByteArray("start=") + seconds(m_startMs) : QByteArray();
    const char *argv[] = {"loadfile", path.constData(), "replace", options.constData(), nullptr};
    mpv_command_async(m_handle->mpv, m_loadCount, argv);
}

void MpvPlayer::play()
{
    if (m_state == State::Idle) {
        if (!m_file.isEmpty())
            load(m_file);
        return;
    }
    if (!m_paused)
        return;
    m_paused = false;
    setFlag("pause", false);
    emit pausedChanged(false);
}

void MpvPlayer::pause()
{
    if (m_state == State::Idle || m_paused)
        return;
    m_paused = true;
    setFlag("pause", true);
    emit pausedChanged(true);
}

void MpvPlayer::stop()
{
    if (m_state == State::Idle)
        return;
    command({"stop"});
    finishFile();
    // No file, no picture: what the last one measured is not this player's any more.
    if (m_videoSize.isValid()) {
        m_videoSize = QSize();
        setDrawSize(m_videoSize);
        emit videoSizeChanged(m_videoSize);
    }
}

void MpvPlayer::finishFile()
{
    m_state = State::Idle;
    m_loadWaiting = false;
    m_entry = -1;
    m_paused = false;
    m_pendingSeekMs = -1;
    m_seek = Seek::None;
    m_loadedUntold = false;
    m_playedOut = false;
    // Any answer still on its way is for a load that is over.
    m_loadCount = nextNumber();
}

void MpvPlayer::reportEnd(const QString &failure)
{
    const quint64 load = m_loadCount;
    finishFile();
    if (failure.isEmpty())
        emit ended(load);
    else
        emit failed(load, failure);
}

void MpvPlayer::seek(qint64 ms)
{
    if (m_state == State::Idle)
        return;
    m_pendingSeekMs = qMax<qint64>(0, ms);
    applyPendingSeek();
}

void MpvPlayer::applyPendingSeek()
{
    if (m_pendingSeekMs < 0 || m_state != State::Loaded)
        return;
    const QByteArray at = seconds(m_pendingSeekMs);
    m_seekForward = m_pendingSeekMs > m_positionMs;
    m_positionMs = m_pendingSeekMs;
    m_floorBeforeSeek = m_floorMs;
    m_floorMs = m_pendingSeekMs;
    m_pendingSeekMs = -1;
    // The places read until the library has moved are those the seek leaves.
    m_seek = Seek::Sent;
    const char *argv[] = {"seek", at.constData(), "absolute+exact", nullptr};
    m_seekCount = nextNumber();
    mpv_command_async(m_handle->mpv, kSeekReply | m_seekCount, argv);
}

void MpvPlayer::seekAnswered(quint64 seek, int error)
{
    if (m_seek != Seek::Sent || seek != (kSeekReply | m_seekCount))
        return;
    if (error < 0) {
        // Refused (a file that cannot seek): nothing moves, the places reported are true again.
        m_seek = Seek::None;
        m_floorMs = m_floorBeforeSeek;
        return;
    }
    // Taken: the library moves there at its next turn, and says so (a seek event); a restart
    // before that is of what went before (the file's own start).
    m_seek = Seek::Taken;
}


qint64 MpvPlayer::position() const
{
    if (m_state == State::Idle)
        return 0;
    return m_pendingSeekMs >= 0 ? m_pendingSeekMs : m_positionMs;
}

void MpvPlayer::setVolume(int volume)
{
    m_volume = qBound(0, volume, 100);
    if (!m_handle || !m_handle->mpv)
        return;
    double v = m_volume;
    mpv_set_property_async(m_handle->mpv, 0, "volume", MPV_FORMAT_DOUBLE, &v);
}

void MpvPlayer::setMuted(bool muted)
{
    m_muted = muted;
    setFlag("mute", muted);
}

void MpvPlayer::drainEvents()
{
    if (!m_handle || !m_handle->mpv)
        return;
    m_handle->eventsQueued = false;
    // A listener may delete this player; what is left of the queue goes with it.
    const QPointer<MpvPlayer> self(this);
    for (;;) {
        mpv_event *event = mpv_wait_event(m_handle->mpv, 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        handleEvent(event);
        if (!self)
            return;
    }
}

void MpvPlayer::handleEvent(const void *raw)
{
    const auto *event = static_cast<const mpv_event *>(raw);
    switch (event->event_id) {
    case MPV_EVENT_COMMAND_REPLY: {
        if (event->reply_userdata & kSeekReply) {
            seekAnswered(event->reply_userdata, event->error);
            return;
        }
        if (event->reply_userdata == 0 || event->reply_userdata != m_loadCount || m_state == State::Idle)
            return;
        if (event->error < 0) {
            reportEnd(QString::fromUtf8(mpv_error_string(event->error)));
            return;
        }
        const auto *result = static_cast<const mpv_event_command *>(event->data);
        if (result && result->result.format == MPV_FORMAT_NODE_MAP) {
            const mpv_node_list *map = result->result.u.list;
            for (int i = 0; i < map->num; ++i)
                if (std::strcmp(map->keys[i], "playlist_entry_id") == 0 && map->values[i].format == MPV_FORMAT_INT64)
                    m_entry = map->values[i].u.int64;
        }
        return;
    }
    case MPV_EVENT_SEEK:
        // A seek the library takes is done at its next turn: only one taken before this is it.
        if (m_seek == Seek::Taken && m_startedEntry == m_entry)
            m_seek = Seek::Moved;
        return;
    case MPV_EVENT_PLAYBACK_RESTART:
        if (m_state != State::Loaded || m_startedEntry != m_entry)
            return;
        announceLoaded();
        if (m_seek == Seek::Moved && !m_seekForward)
            m_seek = Seek::None;
        return;
    case MPV_EVENT_LOG_MESSAGE: {
        const auto *message = static_cast<const mpv_event_log_message *>(event->data);
        if (std::strncmp(message->prefix, "ao", 2) == 0 && tellsDeviceBusy(message->text)) {
            m_soundDeviceBusy = true;
        } else if (std::strcmp(message->prefix, "cplayer") == 0 && std::strncmp(message->text, "AO: [null]", 10) == 0) {
            // The outputs were tried and the sound goes nowhere: if no card said it was busy, the
            // machine has none to offer, and later files go nowhere at once for a while.
            if (!m_soundDeviceBusy && !m_handle->soundToNothing)
                rememberNoSoundOutput();
        }
        return;
    }
    case MPV_EVENT_START_FILE:
        m_startedEntry = static_cast<const mpv_event_start_file *>(event->data)->playlist_entry_id;
        return;
    case MPV_EVENT_FILE_LOADED:
        // A file replaced while it opened may still say it has opened: only the wanted one counts.
        if (m_state != State::Loading || m_entry < 0 || m_startedEntry != m_entry)
            return;
        m_state = State::Loaded;
        // A place asked while the file opened is sought before its start plays.
        applyPendingSeek();
        // Told once its length is known too, or once it plays, whichever comes first.
        m_loadedUntold = true;
        if (m_durationMs > 0)
            announceLoaded();
        return;
    case MPV_EVENT_IDLE:
        if (m_playedOut && m_state != State::Idle)
            reportEnd();
        return;
    case MPV_EVENT_END_FILE: {
        const auto *end = static_cast<const mpv_event_end_file *>(event->data);
        if (m_state == State::Idle || m_entry < 0 || end->playlist_entry_id != m_entry)
            return;
        if (end->reason == MPV_END_FILE_REASON_EOF) {
            // Told once the library is idle: it says a file has ended as soon as the last of it is
            // handed to the sound output, which then still plays what it holds (a short sound
            // whole), and lets go of it only before it goes idle. The next sound a listener starts
            // is heard after this one, not while it still sounds.
            m_playedOut = true;
            return;
        }
        // A list of other files is not followed: only the files we give are played.
        if (end->reason == MPV_END_FILE_REASON_REDIRECT)
            command({"stop"});
        const QString reason = end->reason == MPV_END_FILE_REASON_ERROR
            ? QString::fromUtf8(mpv_error_string(end->error))
            : QStringLiteral("not a media file");
        reportEnd(reason);
        return;
    }
    case MPV_EVENT_PROPERTY_CHANGE: {
        const auto *property = static_cast<const mpv_event_property *>(event->data);
        const bool known = property->format != MPV_FORMAT_NONE && property->data;
        // What the library says of the file it plays is of the wanted one only once that started.
        const bool ours = m_state != State::Idle && m_entry >= 0 && m_startedEntry == m_entry;
        if (std::strcmp(property->name, "time-pos") == 0) {
            if (!known || !ours || m_state != State::Loaded || m_pendingSeekMs >= 0)
                return;
            qint64 at = qint64(*static_cast<double *>(property->data) * 1000.0);
            // A place before the one the file was last sent to (its start or start place, the last
            // seek's target) is its sound output's delay talking, not a place of the file: the
            // library reads the place it has handed out less what the output still holds and takes
            // to be heard, which just after a start or a seek lies before it, and for as long as
            // that delay lasts, not only until the seek has landed (a sound sought exactly to 0.1 s
            // and held paused reads -0.08 s; an output that takes 0.3 s to be heard, as a sound
            // server's or a wireless headset's, reads the target first and then 0.3 s before it).
            if (at < m_floorMs) {
                // A few milliseconds short is the library's rounding of the place it landed on
                // (1.19999 s for 1.2 s), which is the place sent to.
                if (m_floorMs - at > kLandingRoundingMs)
                    return;
                at = m_floorMs;
            }
            // Until the seek has landed, the places read are those it leaves or those of its way
            // there; the library reports a place when it is read, not when the seek lands, so no
            // nearness to the target tells. Going forward, the places it leaves lie before the
            // target, so any place read once the seek is taken is the new one; going back they lie
            // past it, and only the restart that follows the seek ends it.
            if (m_seek == Seek::Sent)
                return;
            if (m_seek == Seek::Taken || m_seek == Seek::Moved) {
                if (!m_seekForward)
                    return;
                m_seek = Seek::None;
            }
            m_positionMs = at;
            emit positionChanged(m_loadCount, m_positionMs);
        } else if (std::strcmp(property->name, "duration") == 0) {
            if (!known || !ours)
                return;
            m_durationMs = qint64(*static_cast<double *>(property->data) * 1000.0);
            emit durationChanged(m_loadCount, m_durationMs);
            announceLoaded();
        } else if (std::strcmp(property->name, "dwidth") == 0 || std::strcmp(property->name, "dheight") == 0) {
            if (!known)
                return;
            const int value = int(*static_cast<int64_t *>(property->data));
            QSize size = m_videoSize;
            if (property->name[1] == 'w')
                size.setWidth(value);
            else
                size.setHeight(value);
            if (size == m_videoSize)
                return;
            m_videoSize = size;
            setDrawSize(size);
            emit videoSizeChanged(size);
        }
        return;
    }
    default:
        return;
    }
}

void MpvPlayer::announceLoaded()
{
    if (!m_loadedUntold || m_state != State::Loaded)
        return;
    m_loadedUntold = false;
    emit loaded(m_loadCount);
}

void MpvPlayer::clearFrame()
{
    m_frame = QImage();
}

void MpvPlayer::setDrawSize(const QSize &size)
{
    if (!m_handle || !m_handle->render)
        return;
    {
        std::lock_guard<std::mutex> lock(m_handle->drawing);
        m_handle->drawSize = size;
    }
    // A frame that came before its size is drawn now.
    m_handle->pokeDrawer();
}

namespace {

/// The size the library reports, 0 while it has none.
int sizeValue(const mpv_event_property *property)
{
    if (property->format != MPV_FORMAT_INT64 || !property->data)
        return 0;
    return int(*static_cast<int64_t *>(property->data));
}

/// Draws the library's current frame into `frame`, scaled to its size.
bool renderInto(mpv_render_context *context, QImage &frame)
{
    int wh[2] = {frame.width(), frame.height()};
    size_t stride = size_t(frame.bytesPerLine());
    // A frame is drawn as soon as it is ready, never held for its time to come.
    int block = 0;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_SW_SIZE, wh},
        {MPV_RENDER_PARAM_SW_FORMAT, const_cast<char *>("bgr0")},
        {MPV_RENDER_PARAM_SW_STRIDE, &stride},
        {MPV_RENDER_PARAM_SW_POINTER, frame.bits()},
        {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &block},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    return mpv_render_context_render(context, params) >= 0;
}

} // namespace

void MpvPlayer::Handle::drawLoop(mpv_handle *mpv, mpv_render_context *context)
{
    // The video's size is followed here, on a client of the handle of this thread's own: the
    // library's video output waits for each frame to be drawn, and a first frame whose size had to
    // come through the program's thread waited while that thread built the page around it.
    mpv_handle *sizes = mpv_create_client(mpv, nullptr);
    if (sizes) {
        mpv_observe_property(sizes, 0, "dwidth", MPV_FORMAT_INT64);
        mpv_observe_property(sizes, 0, "dheight", MPV_FORMAT_INT64);
        mpv_set_wakeup_callback(sizes, [](void *ctx) { static_cast<Handle *>(ctx)->pokeDrawer(); }, this);
    }
    QSize ownSize;
    // The last frame was drawn only to let the library go on: it is drawn again once sized.
    bool drawnUnsized = false;
    for (;;) {
        QSize size;
        {
            std::unique_lock<std::mutex> lock(drawing);
            drawWake.wait(lock, [this] { return drawPoked || drawStop; });
            if (drawStop)
                break;
            drawPoked = false;
            size = drawSize;
        }
        if (sizes) {
            for (;;) {
                const mpv_event *event = mpv_wait_event(sizes, 0);
                if (event->event_id == MPV_EVENT_NONE || event->event_id == MPV_EVENT_SHUTDOWN)
                    break;
                if (event->event_id != MPV_EVENT_PROPERTY_CHANGE)
                    continue;
                const auto *property = static_cast<const mpv_event_property *>(event->data);
                if (std::strcmp(property->name, "dwidth") == 0)
                    ownSize.setWidth(sizeValue(property));
                else if (std::strcmp(property->name, "dheight") == 0)
                    ownSize.setHeight(sizeValue(property));
            }
            size = ownSize;
        }
        if (mpv_render_context_update(context) & MPV_RENDER_UPDATE_FRAME)
            frameWaiting = true;
        const bool sized = size.width() > 0 && size.height() > 0 && size.width() <= 16384 && size.height() <= 16384;
        if (frameWaiting && !sized) {
            // The library tells a new file's size only once its first frame has been drawn, and
            // waits a good while for that: the frame is drawn small and dropped, so that it goes
            // on, and drawn again as soon as the size is here.
            QImage scratch(16, 16, QImage::Format_RGB32);
            if (renderInto(context, scratch))
                drawnUnsized = true;
            frameWaiting = false;
            continue;
        }
        if (sized && drawnUnsized) {
            drawnUnsized = false;
            frameWaiting = true;
        }
        if (!frameWaiting)
            continue;
        frameWaiting = false;
        QImage frame(size, QImage::Format_RGB32);
        if (!renderInto(context, frame))
            continue;
        // The fourth byte is left as garbage; this image format wants it opaque.
        for (int y = 0; y < size.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(frame.scanLine(y));
            for (int x = 0; x < size.width(); ++x)
                line[x] |= 0xff000000u;
        }
        {
            std::lock_guard<std::mutex> lock(drawing);
            drawn = std::move(frame);
            drawnNew = true;
        }
        if (frameQueued.exchange(true))
            continue;
        // The player may be going: the call is queued only while it lives.
        std::lock_guard<std::mutex> lock(handover);
        if (owner)
            QMetaObject::invokeMethod(owner, &MpvPlayer::takeFrame, Qt::QueuedConnection);
    }
    // Before the handle ends: the library's end waits for every client of it.
    if (sizes)
        mpv_destroy(sizes);
}

void MpvPlayer::takeFrame()
{
    if (!m_handle)
        return;
    m_handle->frameQueued = false;
    {
        std::lock_guard<std::mutex> lock(m_handle->drawing);
        if (!m_handle->drawnNew)
            return;
        m_frame = m_handle->drawn;
        m_handle->drawnNew = false;
    }
    // The drawing thread knows the size before the program's thread hears of it: a frame
    // shown comes with its size.
    if (m_state != State::Idle && !m_videoSize.isValid() && !m_frame.isNull()) {
        m_videoSize = m_frame.size();
        emit videoSizeChanged(m_videoSize);
    }
    // The next video's handle is made once this one shows, not while it opens.
    makeSpare();
    emit frameChanged();
}

} // namespace quorelle::controls
