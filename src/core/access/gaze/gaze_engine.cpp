/*
 * Turns gaze samples into focus, progress and press calls on one worker thread, and supplies a
 * scripted source and one that loads a driver library. Samples, connection states and resets go
 * through a single queue, so the worker handles them in order and is the only thread to touch the
 * tracker. The queue, the regions and the handlers have a lock each, and none of these is held
 * while a handler runs. Handlers are therefore called on the worker, not on the thread that set
 * them.
 */
#include "core/access/gaze/gaze_engine.h"

#include "core/access/gaze/gaze_driver_abi.h"
#include "platform/clock.h"
#include "platform/trusted_library.h"

#include <QDebug>

namespace quorelle::core::gaze {

// The thread starts here and may enter run() at once, so the members it uses must be declared
// before m_worker.
GazeEngine::GazeEngine()
    : m_worker([this] { run(); })
{
}

GazeEngine::~GazeEngine()
{
    // The source goes first so that it pushes nothing into an engine being torn down. The worker
    // empties the queue before it quits, and join() must not be reached from a handler, which runs
    // on that same thread.
    stop();
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_quit = true;
    }
    m_queueChanged.notify_all();
    m_worker.join();
}

void GazeEngine::setHandlers(Handlers handlers)
{
    std::lock_guard<std::mutex> lock(m_handlersMutex);
    // An item already being handled goes on with the handlers it copied, so the old ones may still
    // be called just after this returns.
    m_handlers = std::move(handlers);
}

void GazeEngine::setDwellMs(int ms)
{
    m_dwellMs.store(ms);
}

bool GazeEngine::start(std::unique_ptr<GazeSource> source)
{
    stop();
    bool opened = false;
    if (source) {
        QString error;
        opened = source->open(*this, &error);
        if (opened)
            m_source = std::move(source);
        else
            qWarning().noquote() << "gaze source not started:" << error;
    }
    // Without a source there is no connection to report; the host says so when it binds.
    if (source || opened) {
        // After a success the pointer has been moved from and is null, hence the test of opened; a
        // source that failed is still held here and reports GazeConnectionLost.
        Item item;
        item.kind = Item::State;
        item.state = opened ? GazeConnected : GazeConnectionLost;
        enqueue(item);
    }
    return opened;
}

void GazeEngine::stop()
{
    // Closed before the queue is cleared, or late samples of the old source could land behind the
    // clearing. Waiting state items are dropped as well.
    if (m_source) {
        m_source->close();
        m_source.reset();
    }
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_queue.clear();
    }
    // A new source starts a new look.
    Item item;
    item.kind = Item::Reset;
    enqueue(item);
}

void GazeEngine::reportConnectionState()
{
    // m_source has no lock of its own, so this belongs on the thread that calls start and stop.
    Item item;
    item.kind = Item::State;
    item.state = m_source ? GazeConnected : GazeConnectionLost;
    enqueue(item);
}

void GazeEngine::setRegions(const TActivatableRegions &regions)
{
    // Copied before the lock and swapped under it, so the worker waits only for the swap; the old
    // list is freed after the lock is released.
    TActivatableRegions copy = regions;
    std::lock_guard<std::mutex> lock(RegionMutex);
    m_regions.swap(copy);
}

TActivatableRegions GazeEngine::regions() const
{
    std::lock_guard<std::mutex> lock(RegionMutex);
    return m_regions;
}

void GazeEngine::setCoveredAreas(const std::vector<RegionBounds> &areas)
{
    std::vector<RegionBounds> copy = areas;
    std::lock_guard<std::mutex> lock(RegionMutex);
    m_covered.swap(copy);
}

TActivatableRegions GazeEngine::answerQuery(const RegionBounds &query) const
{
    std::lock_guard<std::mutex> lock(RegionMutex);
    return RegionsAnsweringQuery(m_regions, query);
}

void GazeEngine::push(const GazeSample &sample)
{
    Item item;
    item.sample = sample;
    enqueue(item);
}

void GazeEngine::enqueue(const Item &item)
{
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_queue.push_back(item);
    }
    // The worker and waitIdle wait on the same condition, so waking just one could wake the wrong
    // one.
    m_queueChanged.notify_all();
}

// Must not be called from a handler: m_busy stays true until the handler returns, and the wait
// would never end.
void GazeEngine::waitIdle()
{
    std::unique_lock<std::mutex> lock(m_queueMutex);
    m_queueChanged.wait(lock, [this] { return m_queue.empty() && !m_busy; });
}

void GazeEngine::run()
{
    std::unique_lock<std::mutex> lock(m_queueMutex);
    for (;;) {
        m_queueChanged.wait(lock, [this] { return m_quit || !m_queue.empty(); });
        if (m_queue.empty() && m_quit)
            return;
        const Item item = m_queue.front();
        m_queue.pop_front();
        // Set under the same lock as the removal, so waitIdle cannot take an empty queue for idle
        // while its last item is still being handled.
        m_busy = true;
        lock.unlock();
        handle(item);
        lock.lock();
        m_busy = false;
        m_queueChanged.notify_all();
    }
}

void GazeEngine::handle(const Item &item)
{
    Handlers handlers;
    {
        std::lock_guard<std::mutex> lock(m_handlersMutex);
        handlers = m_handlers;
    }
    switch (item.kind) {
    case Item::Reset:
        m_tracker.reset();
        m_lastProgress = -1;
        return;
    case Item::State:
        if (handlers.connectionStateChanged)
            handlers.connectionStateChanged(item.state);
        return;
    case Item::Sample:
        break;
    }
    m_tracker.setDwellMs(m_dwellMs.load());
    DwellStep step;
    {
        std::lock_guard<std::mutex> lock(RegionMutex);
        // The lock covers the whole step, because the tracker uses its index into m_regions again
        // after finding it.
        step = m_tracker.feed(item.sample, m_regions, m_covered);
    }
    // Progress goes out in whole thousandths, so 250 ms of a 1000 ms dwell is 250, and -1 still
    // means that no press is coming.
    const int progress = step.progress < 0 ? -1 : qBound(0, int(step.progress * 1000.0), 1000);
    // The handlers run without the lock, so they may replace the list themselves.
    if (step.focusChanged && handlers.focusChanged)
        handlers.focusChanged(step.focusId);
    if (progress != m_lastProgress) {
        m_lastProgress = progress;
        if (handlers.dwellProgress)
            handlers.dwellProgress(progress);
    }
    // A step that presses carries progress -1, so the progress handler hears of the end of the
    // count before the press is reported.
    if (step.activated && handlers.activated)
        handlers.activated(step.activatedId);
}

// ---- Scripted source ----

bool ScriptedGazeSource::open(GazeSampleSink &sink, QString *)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sink = &sink;
    return true;
}

void ScriptedGazeSource::close()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sink = nullptr;
}

void ScriptedGazeSource::push(double x, double y, bool valid)
{
    GazeSample sample;
    sample.timeMs = qint64(platform::currentClock().milliseconds());
    sample.x = x;
    sample.y = y;
    sample.valid = valid;
    push(sample);
}

void ScriptedGazeSource::push(const GazeSample &sample)
{
    // Held during the push, so close() waits for a sample under way and none reaches the sink
    // after it returns.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_sink)
        m_sink->push(sample);
}

// ---- Driver in a shared library ----

struct LibraryGazeSource::Private
{
    platform::TrustedLibrary library;
    // Set only while the driver is running, which tells close() whether there is anything to stop.
    quorelle_gaze_source_close_fn close = nullptr;
    std::mutex mutex;
    GazeSampleSink *sink = nullptr;
    bool hasLast = false;
    qint64 lastMs = 0;
};

LibraryGazeSource::LibraryGazeSource(QString path)
    : m_path(std::move(path))
    , d(std::make_unique<Private>())
{
}

LibraryGazeSource::~LibraryGazeSource()
{
    close();
}

bool LibraryGazeSource::open(GazeSampleSink &sink, QString *error)
{
    close();
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        d->library.unload();
        return false;
    };
    if (!d->library.load(m_path))
        return fail(d->library.errorString());
    const auto version = reinterpret_cast<quorelle_gaze_source_version_fn>(d->library.resolve("quorelle_gaze_source_version"));
    const auto openFn = reinterpret_cast<quorelle_gaze_source_open_fn>(d->library.resolve("quorelle_gaze_source_open"));
    const auto closeFn = reinterpret_cast<quorelle_gaze_source_close_fn>(d->library.resolve("quorelle_gaze_source_close"));
    if (!version || !openFn || !closeFn)
        return fail(QStringLiteral("not a gaze driver: ") + m_path);
    // Asked before the driver is opened, so one of another version is never given the callback.
    const int spoken = version();
    if (spoken != QUORELLE_GAZE_SOURCE_VERSION)
        return fail(QStringLiteral("gaze driver of version %1, not %2: ").arg(spoken).arg(QUORELLE_GAZE_SOURCE_VERSION) + m_path);
    {
        // The sink is in place before the driver opens, as samples may arrive before openFn
        // returns. The last time is forgotten because another run may count from a different
        // start.
        std::lock_guard<std::mutex> lock(d->mutex);
        d->sink = &sink;
        d->hasLast = false;
    }
    if (openFn(&LibraryGazeSource::sampleCallback, d.get()) != 1) {
        std::lock_guard<std::mutex> lock(d->mutex);
        d->sink = nullptr;
        return fail(QStringLiteral("the gaze driver did not start: ") + m_path);
    }
    d->close = closeFn;
    return true;
}

void LibraryGazeSource::close()
{
    // The driver is stopped without the mutex, since it may wait for a callback that needs it.
    // Only then is the sink cleared and the library unloaded, when no driver code is calling back.
    if (d->close) {
        d->close();
        d->close = nullptr;
    }
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        d->sink = nullptr;
    }
    d->library.unload();
}

void LibraryGazeSource::sampleCallback(void *context, double x, double y, std::int64_t timeMs, std::int32_t valid)
{
    auto *p = static_cast<Private *>(context);
    if (!p)
        return;
    std::lock_guard<std::mutex> lock(p->mutex);
    if (!p->sink)
        return;
    GazeSample sample;
    sample.x = x;
    sample.y = y;
    sample.valid = valid != 0 && IsPlausibleGazePoint(x, y);
    if (p->hasLast && timeMs < p->lastMs) {
        // A time going backwards is not believed; the sample counts as a lost look.
        sample.valid = false;
        // Passed on at the last accepted time, so the tracker's clock never runs back: after 500,
        // a sample at 480 goes out as lost at 500, and one at 520 is taken as usual.
        sample.timeMs = p->lastMs;
    } else {
        sample.timeMs = timeMs;
        p->lastMs = timeMs;
        p->hasLast = true;
    }
    p->sink->push(sample);
}

} // namespace quorelle::core::gaze
