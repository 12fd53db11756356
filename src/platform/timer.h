#pragma once

#include <QObject>
#include <QTimer>

namespace quorelle::platform {

/// The program's timer: the interface of QTimer, timed by the clock in use (clock.h).
///
/// Two things differ from QTimer. An interval of 0 never fires: stored projects and the
/// windows they came from treat a timer of 0 ms as switched off, whereas a QTimer of 0 ms
/// fires on every pass of the event loop. And while a test clock is installed, a timer
/// fires when that clock has passed its due time (checked every few milliseconds, or at
/// once through fireDueTimers()), so tests drive long intervals without waiting them out.
class Timer : public QObject
{
    Q_OBJECT
public:
    explicit Timer(QObject *parent = nullptr);
    ~Timer() override;

    void setInterval(int ms);
    int interval() const { return m_interval; }
    void setSingleShot(bool singleShot) { m_singleShot = singleShot; }
    bool isSingleShot() const { return m_singleShot; }
    /// True from start() to stop() (or to the one firing of a single-shot timer). A timer
    /// of 0 ms is switched off, so it never counts as running: a delay of 0 blocks nothing.
    bool isActive() const { return m_active; }
    /// Milliseconds until the next firing; -1 when inactive.
    int remainingTime() const;

public Q_SLOTS:
    void start();
    void start(int ms);
    void stop();

Q_SIGNALS:
    void timeout();

private:
    /// Arms the tick; `firstMs`, when given, is the time to the first firing on the steady clock.
    void arm(int firstMs = -1);
    void onTick();
    friend void fireDueTimers();

/// Called by setClock() with the time of the clock before and of the one after: every running
/// timer keeps what was left to its firing, now counted on the new clock. A due time is a
/// time of the clock it was set on, and read on another clock it would fire a timer at once,
/// or not for as long as that clock lags behind.
void carryTimersOver(quint64 before, quint64 after);
    friend void carryTimersOver(quint64 before, quint64 after);

    QTimer m_tick;
    int m_interval = 0;
    bool m_singleShot = false;
    bool m_active = false;
    quint64 m_due = 0; // clock milliseconds of the next firing
};

/// Fires, in order of their due times, every active timer whose due time the clock in use
/// has passed; a periodic timer fires once for each interval passed. With the steady clock
/// the event loop does this by itself; tests with a test clock call it after advancing.
void fireDueTimers();

/// Called by setClock() with the time of the clock before and of the one after: every running
/// timer keeps what was left to its firing, now counted on the new clock. A due time is a
/// time of the clock it was set on, and read on another clock it would fire a timer at once,
/// or not for as long as that clock lags behind.
void carryTimersOver(quint64 before, quint64 after);

} // namespace quorelle::platform
