#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include <sched.h>

namespace quorelle::test {

/// The cores this process may run on: a run held to some of the machine's cores (taskset, a
/// container's share) has fewer than the machine counts.
inline unsigned usableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return unsigned(CPU_COUNT(&set));
    return std::thread::hardware_concurrency();
}

/// Keeps every core the process may use busy for the life of the scope, as a loaded classroom
/// computer is: races between the program's thread and a media back end's own threads show
/// far more often when neither gets the processor when it wants it. One thread per usable core,
/// so that a run held to two cores of a larger machine is loaded as a two-core machine is.
class BusyCores
{
public:
    BusyCores()
    {
        const unsigned count = std::max(2u, usableCores());
        for (unsigned i = 0; i < count; ++i)
            m_threads.emplace_back([this] {
                volatile unsigned long spin = 0;
                while (!m_stop.load(std::memory_order_relaxed))
                    spin = spin + 1;
            });
    }
    ~BusyCores()
    {
        m_stop = true;
        for (std::thread &t : m_threads)
            t.join();
    }
    unsigned count() const { return unsigned(m_threads.size()); }
    BusyCores(const BusyCores &) = delete;
    BusyCores &operator=(const BusyCores &) = delete;

private:
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
};

/// Ends the test program with a message when the count it watches has not moved for
/// `stallSeconds`: a main thread that froze for good cannot report anything itself, and a
/// frozen suite would otherwise only end at the test runner's limit, minutes later.
class StallWatchdog
{
public:
    StallWatchdog(const std::atomic<int> &progress, int stallSeconds, const char *what)
        : m_thread([this, &progress, stallSeconds, what] {
            int last = progress.load();
            auto lastMove = std::chrono::steady_clock::now();
            std::unique_lock<std::mutex> lock(m_mutex);
            while (!m_done) {
                m_wake.wait_for(lock, std::chrono::milliseconds(200));
                const int now = progress.load();
                if (now != last) {
                    last = now;
                    lastMove = std::chrono::steady_clock::now();
                } else if (!m_done && std::chrono::steady_clock::now() - lastMove > std::chrono::seconds(stallSeconds)) {
                    std::fprintf(stderr, "FROZEN: %s stood still at %d for %d s\n", what, now, stallSeconds);
                    std::fflush(stderr);
                    std::abort();
                }
            }
        })
    {
    }
    ~StallWatchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    StallWatchdog(const StallWatchdog &) = delete;
    StallWatchdog &operator=(const StallWatchdog &) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_thread; // last: it reads the members above
};

} // namespace quorelle::test
