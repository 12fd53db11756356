/*
 * Serves the steady clock unless another is installed; changing clocks also re-bases the running
 * timers.
 */
#include "platform/clock.h"

#include "platform/timer.h"

#include <QElapsedTimer>

namespace quorelle::platform {

namespace {

class SteadyClock : public Clock
{
public:
    SteadyClock() { m_timer.start(); }
    quint64 milliseconds() const override { return quint64(m_timer.elapsed()); }

private:
    QElapsedTimer m_timer; // monotonic: not moved by changes of the wall clock
};

const Clock *g_injected = nullptr;

// Built at first use, so its zero is that moment.
const SteadyClock &steadyClock()
{
    static const SteadyClock instance;
    return instance;
}

} // namespace

const Clock &currentClock()
{
    return g_injected ? *g_injected : steadyClock();
}

void setClock(const Clock *clock)
{
    // Must be read before the swap: afterwards the old clock's reading, from which the timers'
    // remaining time follows, is out of reach.
    const quint64 before = currentClock().milliseconds();
    g_injected = clock;
    carryTimersOver(before, currentClock().milliseconds());
}

bool isClockInjected()
{
    return g_injected != nullptr;
}

} // namespace quorelle::platform
