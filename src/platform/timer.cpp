#include "platform/timer.h"

#include "platform/clock.h"

#include <QList>

#include <limits>

namespace quorelle::platform {

namespace {
// With a test clock, real time says nothing about when a timer is due, so an armed timer
// looks at the clock this often.
constexpr int TestClockPollMs = 5;

QList<Timer *> &armedTimers()
{
    static QList<Timer *> timers;
    return timers;
}

quint64 now()
{
    return currentClock().milliseconds();
}
} // namespace

Timer::Timer(QObject *parent)
    : QObject(parent)
{
    m_tick.setTimerType(Qt::PreciseTimer);
    connect(&m_tick, &QTimer::timeout, this, &Timer::onTick);
}

Timer::~Timer()
{
    armedTimers().removeAll(this);
}

void Timer::setInterval(int ms)
{
    m_interval = qMax(0, ms);
    if (m_active)
        start();
}

int Timer::remainingTime() const
{
    if (!m_active)
        return -1;
    const quint64 t = now();
    return t >= m_due ? 0 : int(m_due - t);
}

void Timer::start(int ms)
{
    m_interval = qMax(0, ms);
    start();
}

void Timer::start()
{
    // A 0 ms timer is switched off: were it to count as running, every gate that waits for
    // it to end would stay shut for ever.
    if (m_interval == 0) {
        stop();
        return;
    }
    m_active = true;
    m_due = now() + quint64(m_interval);
    arm();
}

void Timer::stop()
{
    m_active = false;
    m_tick.stop();
    armedTimers().removeAll(this);
}

void Timer::arm(int firstMs)
{
    armedTimers().removeAll(this);
    if (!m_active || m_interval == 0) {
        m_tick.stop();
        return;
    }
    armedTimers().append(this);
    if (isClockInjected()) {
        m_tick.setSingleShot(false);
        m_tick.start(qMin(m_interval, TestClockPollMs));
    } else {
        m_tick.setSingleShot(m_singleShot);
        m_tick.start(firstMs >= 0 ? firstMs : m_interval);
    }
}

void Timer::onTick()
{
    if (!m_active)
        return;
    if (!isClockInjected()) {
        // The steady clock and QTimer agree: the tick is the firing. A first firing carried
        // over from another clock came after what was left; the next ones keep the interval.
        m_due = now() + quint64(m_interval);
        if (m_singleShot)
            stop();
        else if (m_tick.interval() != m_interval)
            m_tick.setInterval(m_interval);
        emit timeout();
        return;
    }
    fireDueTimers();
}

void fireDueTimers()
{
    for (;;) {
        const quint64 t = now();
        Timer *next = nullptr;
        for (Timer *timer : armedTimers())
            if (timer->m_active && timer->m_interval > 0 && timer->m_due <= t
                && (!next || timer->m_due < next->m_due))
                next = timer;
        if (!next)
            return;
        next->m_due += quint64(next->m_interval);
        if (next->m_singleShot)
            next->stop();
        // A handler may delete this timer or others: the list is searched afresh each round.
        emit next->timeout();
    }
}

void carryTimersOver(quint64 before, quint64 after)
{
    // Arming moves a timer to the end of the list: the timers are taken from a copy.
    const QList<Timer *> timers = armedTimers();
    for (Timer *timer : timers) {
        const quint64 left = timer->m_due > before ? timer->m_due - before : 0;
        timer->m_due = after + left;
        timer->arm(int(qMin<quint64>(left, quint64(std::numeric_limits<int>::max()))));
    }
}

} // namespace quorelle::platform
