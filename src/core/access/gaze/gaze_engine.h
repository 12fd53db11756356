#pragma once

#include "core/access/gaze/dwell_tracker.h"
#include "core/access/gaze/gaze_regions.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace quorelle::core::gaze {

/// Where a gaze source delivers its samples; push() may be called on any thread.
class GazeSampleSink
{
public:
    virtual ~GazeSampleSink() = default;
    virtual void push(const GazeSample &sample) = 0;
};

/// Something that sees where the user looks and says so, sample by sample.
class GazeSource
{
public:
    virtual ~GazeSource() = default;
    /// Starts delivering samples to `sink`; false (with the reason in `error`) when it cannot.
    virtual bool open(GazeSampleSink &sink, QString *error) = 0;
    /// Stops delivering; no sample follows the return.
    virtual void close() = 0;
};

/// The engine's connection states as its handler reports them.
enum GazeConnectionState { GazeConnected = 1, GazeConnectionLost = 2 };

/// The gaze engine: one worker thread runs the samples of its source through dwell selection
/// over the region list and reports, on that thread, the connection state, where the look is
/// (a region id, -1 off all regions), how far the dwell on it has come and the regions
/// pressed. The region list and the covered areas are replaced under `RegionMutex` and read
/// under it for each sample, so a sample never sees half a list.
class GazeEngine final : public GazeSampleSink
{
public:
    struct Handlers
    {
        std::function<void(int state)> connectionStateChanged;
        std::function<void(qint32 id)> focusChanged;
        std::function<void(qint32 id)> activated;
        /// The dwell on the region looked at, in thousandths (-1: no press coming); reported
        /// when it changes.
        std::function<void(int permille)> dwellProgress;
    };

    GazeEngine();
    ~GazeEngine() override;
    GazeEngine(const GazeEngine &) = delete;
    GazeEngine &operator=(const GazeEngine &) = delete;

    /// The handlers run on the engine's thread; set them before a source starts.
    void setHandlers(Handlers handlers);
    void setDwellMs(int ms);

    /// Closes the current source and opens `source` (nullptr: none). Reports the connection
    /// state on the engine thread: connected when the source opened, lost when it did not.
    /// False when the source did not open (a warning says why) or there is none.
    bool start(std::unique_ptr<GazeSource> source);
    /// Closes the source; samples still queued are dropped.
    void stop();
    bool hasSource() const { return m_source != nullptr; }

    /// Reports the connection state again (a newly bound window asks for it).
    void reportConnectionState();

    /// Replaces the region list with a copy of `regions`.
    void setRegions(const TActivatableRegions &regions);
    TActivatableRegions regions() const;
    /// Replaces the areas where other windows lie over the regions' window: a look there
    /// presses nothing.
    void setCoveredAreas(const std::vector<RegionBounds> &areas);
    /// The regions answering a query rectangle, read under the region mutex.
    TActivatableRegions answerQuery(const RegionBounds &query) const;

    void push(const GazeSample &sample) override;
    /// Blocks until everything queued so far has been handled (tests, the end of a source).
    void waitIdle();

private:
    struct Item
    {
        enum Kind { Sample, State, Reset } kind = Sample;
        GazeSample sample;
        int state = 0;
    };

    void enqueue(const Item &item);
    void run();
    void handle(const Item &item);

    mutable std::mutex RegionMutex;
    TActivatableRegions m_regions;
    std::vector<RegionBounds> m_covered;

    std::mutex m_queueMutex;
    std::condition_variable m_queueChanged;
    std::deque<Item> m_queue;
    bool m_busy = false;
    bool m_quit = false;

    std::mutex m_handlersMutex;
    Handlers m_handlers;
    DwellTracker m_tracker; // the worker thread's own
    std::atomic<int> m_dwellMs{1000};
    int m_lastProgress = -1; // the worker thread's own

    std::unique_ptr<GazeSource> m_source;
    std::thread m_worker;
};

/// A source that tests drive: each pushed sample goes to the engine in order and is
/// handled on the engine thread.
class ScriptedGazeSource final : public GazeSource
{
public:
    bool open(GazeSampleSink &sink, QString *error) override;
    void close() override;
    /// A sample taken now by the clock in use (the test clock in tests).
    void push(double x, double y, bool valid = true);
    void push(const GazeSample &sample);

private:
    std::mutex m_mutex;
    GazeSampleSink *m_sink = nullptr;
};

/// A device driver in a shared library (gaze_driver_abi.h), loaded from a trusted absolute
/// path. Samples with coordinates no screen has (not finite, beyond millions of pixels) or
/// times going backwards are passed on as invalid.
class LibraryGazeSource final : public GazeSource
{
public:
    explicit LibraryGazeSource(QString path);
    ~LibraryGazeSource() override;
    bool open(GazeSampleSink &sink, QString *error) override;
    void close() override;

private:
    static void sampleCallback(void *context, double x, double y, std::int64_t timeMs, std::int32_t valid);

    struct Private;
    QString m_path;
    std::unique_ptr<Private> d;
};

} // namespace quorelle::core::gaze
