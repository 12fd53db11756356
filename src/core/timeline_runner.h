#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace quorelle::platform {
class Timer;
}

namespace quorelle::core {

class IniDocument;

/// Runs timelines: one single-shot timer per pending event, kept in a registry under the
/// timer's name "A"/"L" + two-digit run counter + event section. Both programs own one
/// runner for their whole run; what an event does is the owner's handler.
class TimelineRunner
{
public:
    /// Called with the event section when an event's time has come. The handler may start
    /// and stop timelines, also the one that fired.
    using EventHandler = std::function<void(const QString &section)>;

    explicit TimelineRunner(EventHandler handler = {});
    ~TimelineRunner();
    TimelineRunner(const TimelineRunner &) = delete;
    TimelineRunner &operator=(const TimelineRunner &) = delete;

    void setHandler(EventHandler handler) { m_handler = std::move(handler); }

    /// Starts the timeline `name` of `project` with the next run counter: each event of
    /// `Eventstr` fires once, `Left` (default 1) pixels of 1/30 s after now. When a timer
    /// name is still pending from an earlier start with the same counter, the timers this
    /// start made are discarded and it starts again with the next counter; when every
    /// counter is taken nothing starts.
    void start(const IniDocument &project, const QString &name);
    /// Cancels every pending event of every run of the timeline `name`.
    void stop(const QString &name);
    /// Cancels every pending event.
    void stopAll();

    /// The run counter of the latest start (10..99; 10 before the first).
    int runCounter() const { return m_counter; }
    int pendingCount() const { return int(m_timers.size()); }
    bool isPending(const QString &timerName) const { return m_timers.contains(timerName); }
    QStringList pendingNames() const { return m_timers.keys(); }

    /// The event section of a run timer's name (the name less its first three characters).
    static QString sectionOfTimerName(const QString &timerName);

private:
    bool startOnce(const IniDocument &project, const QString &name, const QStringList &events);
    void fire(const QString &timerName);
    void release(platform::Timer *timer);

    EventHandler m_handler;
    QHash<QString, platform::Timer *> m_timers;
    QSet<platform::Timer *> m_running; // timers whose handler is on the stack
    int m_counter = 10;
};

/// What a page-change event does with its target.
enum class TimelinePageStep {
    Page,           ///< below 999994: that page
    Back,           ///< 999999: the page visited before
    Forward,        ///< 999998
    Previous,       ///< 999997
    Closing,        ///< 999996
    AfterLastVisit, ///< 999995
    Random,         ///< 999994
    Stay,           ///< any other number at or above 999994: the page stays
};
TimelinePageStep timelinePageStep(int target);

} // namespace quorelle::core
