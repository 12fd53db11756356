#pragma once

#include "platform/clock.h"

namespace quorelle::test {

/// Installs a test clock for the life of the scope, so timers and waits move only when the
/// test advances it (platform::fireDueTimers() fires what has come due).
struct ManualClockScope
{
    platform::ManualClock clock;
    explicit ManualClockScope(quint64 start = 0) : clock(start) { platform::setClock(&clock); }
    ~ManualClockScope() { platform::setClock(nullptr); }
    ManualClockScope(const ManualClockScope &) = delete;
    ManualClockScope &operator=(const ManualClockScope &) = delete;
};

} // namespace quorelle::test
