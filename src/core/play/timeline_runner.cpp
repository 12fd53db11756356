/*
 * Runs the events of timelines after their delays from a single one-shot timer, and carries out an
 * event through callbacks. A start gives each event a named entry in m_pending and, when it has a
 * due time, one in m_schedule, so the two have to change together. The timer is armed for the
 * earliest entry; fireDue takes due entries out and passes their sections to the handler.
 * RunTimelineEvent takes a section, reads the event stored there and picks the matching action.
 */
#include "core/play/timeline_runner.h"

#include "core/play/event_keys.h"
#include "core/project/ini_document.h"
#include "core/project/timeline_store.h"
#include "platform/clock.h"
#include "platform/timer.h"

#include <algorithm>
#include <limits>

namespace quorelle::core {

namespace {
/// Two-digit counters 10..99: a start can collide at most this many times.
constexpr int kCounterValues = 90;
} // namespace

TimelineRunner::TimelineRunner(EventHandler handler)
    : m_handler(std::move(handler)), m_driver(std::make_unique<platform::Timer>())
{
    m_driver->setSingleShot(true);
    // The timer is also the connection's context, so the connection ends with it. The lambda holds
    // this runner's address, so the runner must stay where it was built.
    QObject::connect(m_driver.get(), &platform::Timer::timeout, m_driver.get(), [this] { fireDue(); });
}

TimelineRunner::~TimelineRunner() = default;

QString TimelineRunner::sectionOfTimerName(const QString &timerName)
{
    // Drops the letter and the two-digit counter that startOnce puts in front: "A10Intro_1" gives
    // "Intro_1". A counter of another width would break this.
    return timerName.mid(3);
}

void TimelineRunner::start(const IniDocument &project, const QString &name)
{
    const QStringList events = TimelineEventNames(project, name);
    if (events.isEmpty())
        return;
    // Each try takes the next counter, going from 99 back to 10. A failed try removes its own
    // entries again, so the armed time still fits; when all 90 collide, nothing starts.
    for (int attempt = 0; attempt < kCounterValues; ++attempt) {
        m_counter = m_counter >= 99 ? 10 : m_counter + 1;
        if (startOnce(project, name, events)) {
            arm();
            return;
        }
    }
}

bool TimelineRunner::startOnce(const IniDocument &project, const QString &name, const QStringList &events)
{
    const QString counter = QString::number(m_counter);
    // Read once, so that all events of this start are timed from the same moment.
    const quint64 now = platform::currentClock().milliseconds();
    QStringList made;
    made.reserve(events.size());
    for (qsizetype i = 0; i < events.size(); ++i) {
        const QString section = TimelineEventSection(name, events.at(i));
        const QString timerName =
            (i == events.size() - 1 ? QStringLiteral("L") : QStringLiteral("A")) + counter + section;
        if (m_pending.contains(timerName)) {
            // A start 90 starts earlier still pends under this counter. This start's own
            // timers have not fired yet (no event was handled meanwhile), so dropping them
            // keeps each event to one run per start.
            for (const QString &timer : std::as_const(made))
                remove(timer);
            return false;
        }
        // An interval of 0 never fires: the timer pends until it is cancelled.
        const int interval = TimelineInterval(project.readInteger(section, QStringLiteral("Left"), 1));
        // The creation number keeps the keys unique and lets events due in the same millisecond
        // fire in the order they were made. With now at 5000 and an interval of 250 the event is
        // due at 5250.
        const Slot slot{interval > 0 ? now + quint64(interval) : kNever, m_created++};
        m_pending.insert(timerName, slot);
        if (slot.first != kNever)
            m_schedule.emplace(slot, timerName);
        made.append(timerName);
    }
    return true;
}

void TimelineRunner::remove(const QString &timerName)
{
    const auto it = m_pending.constFind(timerName);
    if (it == m_pending.constEnd())
        return;
    // The slot is the key into m_schedule, so it is used before the m_pending entry goes. A timer
    // that never fires has no schedule entry, and erasing its key does nothing. Callers arm the
    // timer themselves.
    m_schedule.erase(it.value());
    m_pending.erase(it);
}

void TimelineRunner::stop(const QString &name)
{
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        const QString section = sectionOfTimerName(it.key());
        // The last underscore separates the timeline's name from the event, so names may hold
        // underscores themselves: "My_Line_2" belongs to "My_Line" and not to "My".
        const qsizetype cut = section.lastIndexOf(QLatin1Char('_'));
        if (cut >= 0 && QStringView(section).left(cut) == name) {
            m_schedule.erase(it.value());
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
    arm();
}

void TimelineRunner::stopAll()
{
    m_pending.clear();
    m_schedule.clear();
    m_driver->stop();
}

void TimelineRunner::fireDue()
{
    // Schedule and clock are read afresh on each turn, because the handler may start or stop
    // timelines, or take long enough for further events to fall due.
    while (!m_schedule.empty() && m_schedule.begin()->first.first <= platform::currentClock().milliseconds()) {
        const QString timerName = m_schedule.begin()->second;
        // The event runs once: its timer is gone before the handler runs, and the timer
        // source is armed for the next one, which may fall due inside the handler's waits.
        remove(timerName);
        arm();
        if (m_handler)
            m_handler(sectionOfTimerName(timerName));
    }
    // Needed when nothing was due yet, as after a wait that arm had to cut short: the one-shot
    // timer has run out and would not fire again.
    arm();
}

void TimelineRunner::arm()
{
    if (m_schedule.empty()) {
        m_driver->stop();
        return;
    }
    const quint64 now = platform::currentClock().milliseconds();
    const quint64 due = m_schedule.begin()->first.first;
    // The comparison keeps the unsigned subtraction from wrapping. Due at 5250, a call at 5100
    // waits 150 and one at 5300 waits 1; the line below cuts waits too long for an int.
    const quint64 wait = due > now ? due - now : 1;
    m_driver->start(int(std::min<quint64>(wait, quint64(std::numeric_limits<int>::max()))));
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
        // The special targets are matched above, so what remains below kPageRandom is taken as a
        // page number and anything greater changes nothing.
        return target < kPageRandom ? TimelinePageStep::Page : TimelinePageStep::Stay;
    }
}

namespace {

template <typename F, typename... Args>
void runAction(const F &action, Args &&...args)
{
    if (action)
        action(std::forward<Args>(args)...);
}

bool storable(const QString &name, const char *what)
{
    // The warning shows at most 80 characters of the name, so a damaged project cannot flood the
    // log with one entry.
    if (IsStorableTimelineName(name))
        return true;
    qWarning("%s \"%s\" is not a valid name; skipped", what, qUtf8Printable(name.left(80)));
    return false;
}

} // namespace

void RunTimelineEvent(const IniDocument &project, const QString &section, const TimelineEventActions &actions)
{
    // The order matters: a closing program does nothing more, and the section name is checked
    // before it is used to read the project.
    if (actions.closing && actions.closing())
        return;
    if (!storable(section, "Timeline event"))
        return;
    const TimelineEvent event = ReadTimelineEventSection(project, section);
    // One event that does not belong ends the whole run through stopAll, not just itself.
    if (actions.belongs && !actions.belongs(event)) {
        runAction(actions.stopAll);
        return;
    }
    switch (event.type) {
    case TimelineEventType::Show:
        runAction(actions.show, section);
        break;
    case TimelineEventType::Hide:
        runAction(actions.hide, section);
        break;
    case TimelineEventType::PageChange:
        runAction(actions.changePage, section);
        break;
    case TimelineEventType::Sound:
        runAction(actions.sound, section);
        break;
    case TimelineEventType::Link:
        runAction(actions.openMakerPage);
        break;
    case TimelineEventType::Close:
        runAction(actions.close);
        break;
    case TimelineEventType::Timeline:
        // An empty name is passed over silently; only a name that is present but not valid gives a
        // warning.
        if (!event.info.isEmpty() && storable(event.info, "Timeline"))
            runAction(actions.startTimeline, event.info);
        break;
    case TimelineEventType::StopTimeline:
        if (!event.info.isEmpty() && storable(event.info, "Timeline"))
            runAction(actions.stopTimeline, event.info);
        break;
    case TimelineEventType::StartNewVideo:
        runAction(actions.startNewVideo, event);
        break;
    case TimelineEventType::StartVideo:
        runAction(actions.startVideo, event);
        break;
    case TimelineEventType::None:
        break;
    }
}

} // namespace quorelle::core
