/*
 * Plays a timeline by giving each of its events a single-shot timer, whose timeout passes the
 * event's section name to the handler. A timer's name, also its key in m_timers, is a letter, a
 * counter and the section, so firing and stopping can recover the section from the key alone. The
 * handler may stop timers while one is firing; m_running marks those whose deletion must then
 * wait.
 */
#include "core/timeline_runner.h"

#include "core/event_keys.h"
#include "core/ini_document.h"
#include "core/timeline_store.h"
#include "platform/timer.h"

namespace quorelle::core {

namespace {
/// Two-digit counters 10..99: a start can collide at most this many times.
constexpr int kCounterValues = 90;
} // namespace

TimelineRunner::TimelineRunner(EventHandler handler) : m_handler(std::move(handler)) {}

TimelineRunner::~TimelineRunner()
{
    stopAll();
}

QString TimelineRunner::sectionOfTimerName(const QString &timerName)
{
    // Drops the letter and the two counter digits: "A12Intro_3" gives "Intro_3".
    return timerName.mid(3);
}

void TimelineRunner::start(const IniDocument &project, const QString &name)
{
    const QStringList events = TimelineEventNames(project, name);
    if (events.isEmpty())
        return;
    for (int attempt = 0; attempt < kCounterValues; ++attempt) {
        // After 99 comes 10, which keeps the counter at the two digits sectionOfTimerName() cuts
        // off.
        m_counter = m_counter >= 99 ? 10 : m_counter + 1;
        if (startOnce(project, name, events))
            return;
    }
}

// All or nothing: on false, none of the timers made by this call remain.
bool TimelineRunner::startOnce(const IniDocument &project, const QString &name, const QStringList &events)
{
    const QString counter = QString::number(m_counter);
    QList<platform::Timer *> made;
    made.reserve(events.size());
    for (qsizetype i = 0; i < events.size(); ++i) {
        const QString section = TimelineEventSection(name, events.at(i));
        // Only the last event gets "L": three events under counter 12 start with A12, A12 and L12.
        const QString timerName =
            (i == events.size() - 1 ? QStringLiteral("L") : QStringLiteral("A")) + counter + section;
        if (m_timers.contains(timerName)) {
            // A start 90 starts earlier still pends under this counter. Its own timers
            // have not fired yet (no event was handled meanwhile), so dropping them keeps
            // each event to one run per start.
            for (platform::Timer *timer : std::as_const(made)) {
                // The key is read from the timer itself, so this must come before release() can
                // delete it.
                m_timers.remove(timer->objectName());
                release(timer);
            }
            return false;
        }
        auto *timer = new platform::Timer;
        timer->setObjectName(timerName);
        timer->setSingleShot(true);
        timer->setInterval(TimelineInterval(project.readInteger(section, QStringLiteral("Left"), 1)));
        QObject::connect(timer, &platform::Timer::timeout, timer, [this, timerName] { fire(timerName); });
        m_timers.insert(timerName, timer);
        made.append(timer);
        timer->start();
    }
    return true;
}

void TimelineRunner::stop(const QString &name)
{
    for (auto it = m_timers.begin(); it != m_timers.end();) {
        const QString section = sectionOfTimerName(it.key());
        const qsizetype cut = section.lastIndexOf(QLatin1Char('_'));
        // Cutting at the last underscore allows underscores in the name: "Intro_2_5" belongs to
        // "Intro_2", not "Intro".
        if (cut >= 0 && QStringView(section).left(cut) == name) {
            platform::Timer *timer = it.value();
            it = m_timers.erase(it);
            release(timer);
        } else {
            ++it;
        }
    }
}

void TimelineRunner::stopAll()
{
    // The map is emptied first, so it never holds a pointer to a deleted timer.
    const QHash<QString, platform::Timer *> timers = std::exchange(m_timers, {});
    for (platform::Timer *timer : timers)
        release(timer);
}

void TimelineRunner::fire(const QString &timerName)
{
    platform::Timer *timer = m_timers.value(timerName);
    if (!timer)
        return;
    timer->stop();
    // From here until the handler returns, release() defers deletion, so a handler that stops its
    // own timeline does not destroy the emitting timer.
    m_running.insert(timer);
    if (m_handler)
        m_handler(sectionOfTimerName(timerName));
    m_running.remove(timer);
    // The event has run once; the handler may already have freed its timer.
    if (m_timers.value(timerName) == timer) {
        m_timers.remove(timerName);
        timer->deleteLater();
    }
}

void TimelineRunner::release(platform::Timer *timer)
{
    timer->stop();
    // A timer whose event is being handled is still inside its own signal.
    if (m_running.contains(timer))
        timer->deleteLater();
    else
        delete timer;
}

TimelinePageStep timelinePageStep(int target)
{
    switch (target) {
    case kPageBack:
        return TimelinePageStep::Back;
    case kPageNextInList:
        return TimelinePageStep::Forward;
    case kPagePreviousInList:
        return TimelinePageStep::Previous;
    case kPageClosing:
        return TimelinePageStep::Closing;
    case kPageAfterLastVisit:
        return TimelinePageStep::AfterLastVisit;
    case kPageRandom:
        return TimelinePageStep::Random;
    default:
        // Reached only by numbers no case took: those below kPageRandom are pages, those above it
        // change nothing.
        return target < kPageRandom ? TimelinePageStep::Page : TimelinePageStep::Stay;
    }
}

} // namespace quorelle::core
