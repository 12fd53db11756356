#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

/// The longest gap between ticks of a 10 ms timer while it lives: how long the program's thread
/// was held.
class ThreadStalls
{
public:
    ThreadStalls()
    {
        m_clock.start();
        QObject::connect(&m_tick, &QTimer::timeout, [this] {
            const qint64 now = m_clock.elapsed();
            m_longest = qMax(m_longest, now - m_last);
            m_last = now;
        });
        m_tick.start(10);
    }
    qint64 longestMs() const { return m_longest; }

private:
    QTimer m_tick;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};
