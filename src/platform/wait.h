#pragma once

#include <QtGlobal>

#include <functional>

class QObject;

namespace quorelle::platform {

/// The tick count that TicksSince() measures from: milliseconds of the clock in use,
/// cut to 32 bits as stored tick counts are.
quint32 tickCount();

/// Milliseconds since an earlier tickCount(). The difference is taken modulo 2^32, so a
/// counter that wrapped between the two readings still gives the right (small) answer.
quint32 TicksSince(quint32 start);

/// Waits the given number of milliseconds while events keep flowing: timers, clicks and
/// other handlers run inside the wait, so callers that must not be re-entered guard
/// themselves. A wait of 0 returns at once without handling any event. A wait started
/// inside another one ends before the outer one can. The wait ends early when the
/// application quits: a closed program must not stay alive for the rest of a long wait.
void WaitWithMessages(quint32 ms);

/// The rest of an input handler that must wait for something: `then` runs at once when
/// `ready()` already holds, else from the event loop once it does (looked at every `stepMs`
/// on the clock in use). A press, key or leave handler must not wait inside a nested loop:
/// Qt is still dispatching its event, and a second press, a page change or a timer run in
/// that loop may free the widgets it holds. Nothing runs once `guard` is gone.
void WhenReady(QObject *guard, std::function<bool()> ready, std::function<void()> then, int stepMs = 10);

} // namespace quorelle::platform
