#include "platform/wait.h"

#include "platform/clock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <limits>


namespace quorelle::platform {

namespace {
// With an injected clock, real time says nothing about when the wait ends, so the loop
// wakes this often to look at the clock instead of sleeping out the whole rest.
constexpr quint32 InjectedClockPollMs = 5;
} // namespace

quint32 tickCount()
{
    return quint32(currentClock().milliseconds());
}

quint32 TicksSince(quint32 start)
{
    return tickCount() - start;
}

void WaitWithMessages(quint32 ms)
{
    if (ms == 0)
        return;
    const quint32 start = tickCount();
    if (!QCoreApplication::instance()) {
        // No event loop to keep alive (a tool without an application object).
        QThread::msleep(ms);
        return;
    }
    quint32 passed = 0;
    while ((passed = TicksSince(start)) < ms) {
        quint32 slice = ms - passed;
        if (isClockInjected())
            slice = qMin(slice, InjectedClockPollMs);
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        // A coarse timer may fire up to 5 % early; the caller asked for at least ms.
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        timer.start(int(qMin<quint32>(slice, quint32(std::numeric_limits<int>::max()))));
        loop.exec();
        // The loop ended before its own timer: the application quits, which ends every loop
        // at once from now on. Going round again would only spin.
        if (timer.isActive())
            return;
    }
}

} // namespace quorelle::platform
