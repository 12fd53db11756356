/*
 * A bounded byte buffer under one mutex, in which only push ever waits, and only for room, so the
 * taking side can poll it without blocking.
 */
#include "core/text/speech/pcm_queue.h"

#include <algorithm>

namespace quorelle::core {

// With a capacity of 0 push would wait for room that never comes.
PcmQueue::PcmQueue(qsizetype capacity)
    : m_capacity(std::max<qsizetype>(capacity, 1))
{
}

bool PcmQueue::push(const char *data, qsizetype size)
{
    while (size > 0) {
        std::unique_lock lock(m_mutex);
        m_room.wait(lock, [this] { return m_cancelled || m_bytes.size() < m_capacity; });
        if (m_cancelled)
            return false;
        // A block larger than the free room goes in by parts; the lock is released between them so
        // that take can run.
        const qsizetype part = std::min(size, m_capacity - m_bytes.size());
        m_bytes.append(data, part);
        data += part;
        size -= part;
    }
    return true;
}

void PcmQueue::finish()
{
    std::lock_guard lock(m_mutex);
    m_finished = true;
}

void PcmQueue::cancel()
{
    {
        std::lock_guard lock(m_mutex);
        m_cancelled = true;
        // Makes drained() true at once, without waiting for the producer to call finish().
        m_finished = true;
        m_bytes.clear();
    }
    m_room.notify_all();
}

QByteArray PcmQueue::take(qsizetype maxSize)
{
    QByteArray part;
    {
        std::lock_guard lock(m_mutex);
        const qsizetype n = std::min(maxSize, m_bytes.size());
        if (n <= 0)
            return part;
        part = m_bytes.left(n);
        m_bytes.remove(0, n);
    }
    m_room.notify_all();
    return part;
}

bool PcmQueue::drained() const
{
    std::lock_guard lock(m_mutex);
    return m_finished && m_bytes.isEmpty();
}

qsizetype PcmQueue::queued() const
{
    std::lock_guard lock(m_mutex);
    return m_bytes.size();
}

bool PcmQueue::cancelled() const
{
    std::lock_guard lock(m_mutex);
    return m_cancelled;
}

} // namespace quorelle::core
