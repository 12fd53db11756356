#pragma once

#include "platform/clock.h"
#include "platform/timer.h"

namespace quorelle::test {

/// Installs a test clock for the life of the scope, so timers and waits move only when the
/// test advances it (platform::fireDueTimers() fires what has come due).
struct ManualClockScope
{
    platform::ManualClock clock;
    explicit ManualClockScope(quint64 start = 0) : clock(start) { platform::setClock(&clock); }
    ~ManualClockScope() { platform::setClock(nullptr); }
    /// Moves the clock on by `ms` in steps of 5 ms, firing the timers due at each step.
    void pass(quint64 ms)
    {
        for (quint64 passed = 0; passed < ms; passed += 5) {
            clock.advance(5);
            platform::fireDueTimers();
        }
    }
    ManualClockScope(const ManualClockScope &) = delete;
    ManualClockScope &operator=(const ManualClockScope &) = delete;
};

} // namespace quorelle::test
