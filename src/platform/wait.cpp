#include "platform/wait.h"

#include "platform/clock.h"
#include "platform/timer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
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

void WhenReady(QObject *guard, std::function<bool()> ready, std::function<void()> then, int stepMs)
{
    if (!guard)
        return;
    if (ready()) {
        then();
        return;
    }
    // Not a child of the guard: `then` may free the guard, and the timer with it, while the
    // timer is still emitting.
    auto *poll = new Timer;
    poll->setInterval(qMax(1, stepMs));
    QPointer<QObject> alive(guard);
    QObject::connect(poll, &Timer::timeout, poll, [poll, alive, ready = std::move(ready), then = std::move(then)] {
        if (alive && !ready())
            return;
        poll->stop();
        poll->deleteLater();
        if (alive)
            then();
    });
    poll->start();
}

} // namespace quorelle::platform
