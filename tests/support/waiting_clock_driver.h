#pragma once

#include "platform/clock.h"

#include <QThread>
#include <QTimer>

namespace quorelle::test {

/// Lets code that waits on a test clock get to the end of its wait. While such code waits
/// (in an event loop it started itself), a real-time timer moves the installed test clock
/// on by `step` milliseconds a tick (one by default, so waits end close to their time).
/// The test's own processEvents() and fireDueTimers() run at the test's loop level and
/// never move it, so a test still decides the time between its own steps. With the
/// program's clock installed it does nothing.
class WaitingClockDriver
{
public:
    explicit WaitingClockDriver(quint64 step = 1) : m_level(QThread::currentThread()->loopLevel())
    {
        m_tick.setInterval(1);
        m_tick.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_tick, &QTimer::timeout, [this, step] {
            if (QThread::currentThread()->loopLevel() <= m_level)
                return;
            // The clocks tests install are their own objects, never const ones.
            if (auto *clock = dynamic_cast<const platform::ManualClock *>(&platform::currentClock()))
                const_cast<platform::ManualClock *>(clock)->advance(step);
        });
        m_tick.start();
    }
    WaitingClockDriver(const WaitingClockDriver &) = delete;
    WaitingClockDriver &operator=(const WaitingClockDriver &) = delete;

private:
    int m_level;
    QTimer m_tick;
};

} // namespace quorelle::test
