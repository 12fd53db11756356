#pragma once

#include <QByteArray>

#include <condition_variable>
#include <mutex>

namespace quorelle::core {

/// Hands PCM from a synthesising thread to the thread that plays it. The producer waits
/// while the queue holds `capacity` bytes, so a long text never sits whole in memory;
/// cancel() releases a waiting producer and makes every further push fail.
class PcmQueue
{
public:
    explicit PcmQueue(qsizetype capacity);

    /// Appends bytes, waiting for room; false once the queue is cancelled.
    bool push(const char *data, qsizetype size);
    /// The producer is done: nothing more will come.
    void finish();
    /// Stops the producer and drops what is queued.
    void cancel();

    /// Up to maxSize queued bytes, without waiting.
    QByteArray take(qsizetype maxSize);
    /// True when the producer has finished (or was cancelled) and everything was taken.
    bool drained() const;
    bool cancelled() const;
    /// Bytes waiting to be taken.
    qsizetype queued() const;

private:
    const qsizetype m_capacity;
    mutable std::mutex m_mutex;
    std::condition_variable m_room;
    QByteArray m_bytes;
    bool m_finished = false;
    bool m_cancelled = false;
};

} // namespace quorelle::core
