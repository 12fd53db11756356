#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace quorelle::platform {
class Timer;
}

namespace quorelle::core {

class IniDocument;

/// Runs timelines: one pending run timer per event, kept in a registry under the timer's
/// name "A"/"L" + two-digit run counter + event section. Each is due at its own time from
/// the start of its run; one timer of the timer source is armed for the earliest of them,
/// so that cancelling thousands stays cheap. Both programs own one runner for their whole
/// run; what an event does is the owner's handler.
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
    int pendingCount() const { return int(m_pending.size()); }
    bool isPending(const QString &timerName) const { return m_pending.contains(timerName); }
    QStringList pendingNames() const { return m_pending.keys(); }

    /// The event section of a run timer's name (the name less its first three characters).
    static QString sectionOfTimerName(const QString &timerName);

private:
    /// Due time in clock milliseconds and the order of creation, which settles ties.
    using Slot = std::pair<quint64, quint64>;
    static constexpr quint64 kNever = ~quint64(0);

    bool startOnce(const IniDocument &project, const QString &name, const QStringList &events);
    void remove(const QString &timerName);
    void fireDue();
    void arm();

    EventHandler m_handler;
    QHash<QString, Slot> m_pending;
    std::map<Slot, QString> m_schedule; // the pending timers that will fire, earliest first
    std::unique_ptr<platform::Timer> m_driver;
    quint64 m_created = 0;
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

struct TimelineEvent;

/// What a program does for each kind of timeline event; empty actions do nothing.
struct TimelineEventActions
{
    /// True once the program's closing has begun: an event firing then does nothing.
    std::function<bool()> closing;
    /// False when the event does not belong to what is shown now (the editor's edit mode,
    /// another page): every timeline stops instead. Empty: every event belongs.
    std::function<bool(const TimelineEvent &event)> belongs;
    std::function<void()> stopAll;
    std::function<void(const QString &section)> show;
    std::function<void(const QString &section)> hide;
    std::function<void(const QString &section)> changePage;
    std::function<void(const QString &section)> sound;
    std::function<void()> openMakerPage;
    std::function<void()> close;
    /// Named timelines; the name was checked to be one the editor can store.
    std::function<void(const QString &name)> startTimeline;
    std::function<void(const QString &name)> stopTimeline;
    /// `etStartNewVideo` (the video named by the event) and `etStartVideo`.
    std::function<void(const TimelineEvent &event)> startNewVideo;
    std::function<void(const TimelineEvent &event)> startVideo;
};

/// Runs the event of the section `section` of `project`: both programs' timelines come
/// here. Names read from the file that could not have been written by the editor (a path,
/// "..") are skipped with a warning: they would name files of the file's choosing.
void RunTimelineEvent(const IniDocument &project, const QString &section, const TimelineEventActions &actions);

} // namespace quorelle::core
