#pragma once

#include <QtGlobal>

namespace quorelle::platform {

/// Source of monotonic milliseconds behind tickCount() and the waits. The program uses the
/// steady clock; a test installs a ManualClock to make long waits end when it says so.
class Clock
{
public:
    virtual ~Clock() = default;
    /// Milliseconds since an arbitrary fixed start; never goes backwards.
    virtual quint64 milliseconds() const = 0;
};

/// A clock that moves only when told to, for tests of code that waits or measures time.
class ManualClock : public Clock
{
public:
    explicit ManualClock(quint64 start = 0) : m_now(start) {}
    quint64 milliseconds() const override { return m_now; }
    void advance(quint64 ms) { m_now += ms; }
    void set(quint64 ms) { m_now = ms; }

private:
    quint64 m_now;
};

/// The clock in use: the installed one, else the steady clock of the process.
const Clock &currentClock();

/// Installs a clock (the caller keeps ownership); nullptr restores the steady clock. A running
/// timer keeps what was left to its firing, counted on the new clock (carryTimersOver()).
void setClock(const Clock *clock);

/// True while an injected clock is installed.
bool isClockInjected();

} // namespace quorelle::platform
