/*
 * Creates the timers of one shown page with the run as their parent, and stops them together with
 * closing the pending click. Nothing is started here: callers start a timer through its accessor.
 */
#include "media/page/page_run.h"

#include "core/play/page_change.h"
#include "media/page/pending_click.h"
#include "platform/timer.h"

namespace quorelle::media {

namespace {

platform::Timer *makeTimer(QObject *run, QLatin1String name, int intervalMs)
{
    auto *timer = new platform::Timer(run);
    timer->setObjectName(name);
    timer->setInterval(intervalMs);
    return timer;
}

// The result indexes m_waits unchecked, so the enumerators must keep to 0 to 3.
int indexOf(core::PageChangeTimer which)
{
    return static_cast<int>(which);
}

} // namespace

PageRun::PageRun(const Intervals &intervals, QObject *parent)
    : QObject(parent)
    , m_click(std::make_shared<PendingClick>())
{
    const std::pair<core::PageChangeTimer, int> waits[] = {
        {core::PageChangeTimer::ObjectSound, intervals.objectSoundMs},
        {core::PageChangeTimer::PageSound, intervals.pageSoundMs},
        {core::PageChangeTimer::AnswerSound, intervals.answerSoundMs},
        {core::PageChangeTimer::AtOnce, intervals.atOnceMs},
    };
    for (const auto &[which, ms] : waits)
        m_waits[indexOf(which)] = makeTimer(this, core::PageChangeTimerName(which), ms);
    m_arrows = makeTimer(this, QLatin1String("tiArrows"), intervals.arrowsMs);
    m_autoTurn = makeTimer(this, QLatin1String("tiAutoskift"), intervals.autoTurnMs);
}

PageRun::~PageRun() = default;

platform::Timer *PageRun::timer(core::PageChangeTimer which) const
{
    return m_waits[indexOf(which)];
}

void PageRun::pageBuilt()
{
    // A build that finishes after end() must not let presses arm a click on a page already left.
    if (!m_ended)
        m_click->openPage();
}

void PageRun::end()
{
    m_ended = true;
    // A click still running may share this object through its handle, so it too finds no pressed
    // control from here on.
    m_click->closePage();
    for (platform::Timer *wait : m_waits)
        wait->stop();
    m_arrows->stop();
    m_autoTurn->stop();
}

} // namespace quorelle::media
