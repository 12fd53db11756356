#include "media/page/page_player.h"

#include "controls/page/page_key_filter.h"
#include "core/files/opened_project.h"
#include "core/play/page_change.h"
#include "core/play/page_targets.h"
#include "core/project/ini_document.h"
#include "media/page/end_panel.h"
#include "media/page/page_log.h"
#include "media/page/page_player_host.h"
#include "media/page/page_run.h"
#include "media/page/pending_click.h"
#include "media/page/show_page_sequence.h"
#include "platform/timer.h"
#include "platform/wait.h"

#include <QCoreApplication>
#include <QWidget>

namespace quorelle::media {

PageTurnHost::~PageTurnHost() = default;
PagePlayerHost::~PagePlayerHost() = default;

namespace {

/// The rounds in which the automatic page turn waits for the page sound.
constexpr quint32 kAutoTurnRoundMs = 1000;

constexpr core::PageChangeTimer kWaits[] = {core::PageChangeTimer::ObjectSound, core::PageChangeTimer::PageSound,
                                            core::PageChangeTimer::AnswerSound, core::PageChangeTimer::AtOnce};

/// [Projekt] `AllowPConPS`: the page sound holds up neither the page change nor the arrows.
bool pageSoundMayPlayOn(const PageTurnHost &host)
{
    return host.projectIni().readBool(QStringLiteral("Projekt"), QStringLiteral("AllowPConPS"), false);
}

bool soundDone(const PageTurnHost &host, core::PageChangeTimer which)
{
    switch (which) {
    case core::PageChangeTimer::ObjectSound:
        return host.objectSoundDone();
    case core::PageChangeTimer::PageSound:
        return host.pageSoundDone() || pageSoundMayPlayOn(host);
    case core::PageChangeTimer::AnswerSound:
        return host.answerSoundDone();
    case core::PageChangeTimer::AtOnce:
        break;
    }
    return true;
}

/// The waits for the page's and the answer's sound let the pending messages run first:
/// the end of the sound may be among them.
bool handlesMessagesFirst(core::PageChangeTimer which)
{
    return which == core::PageChangeTimer::PageSound || which == core::PageChangeTimer::AnswerSound;
}

} // namespace

PagePlayer::PagePlayer(PagePlayerHost &host, QObject *parent) : QObject(parent), m_host(host)
{
    m_run = makeRun();
}

PagePlayer::~PagePlayer() = default;

PageRun *PagePlayer::run() const
{
    return m_run;
}

PageRun *PagePlayer::makeRun()
{
    PageRun::Intervals intervals;
    intervals.objectSoundMs = m_host.pageChangeIntervalMs(core::PageChangeTimer::ObjectSound);
    intervals.pageSoundMs = m_host.pageChangeIntervalMs(core::PageChangeTimer::PageSound);
    intervals.answerSoundMs = m_host.pageChangeIntervalMs(core::PageChangeTimer::AnswerSound);
    intervals.atOnceMs = m_host.pageChangeIntervalMs(core::PageChangeTimer::AtOnce);
    intervals.arrowsMs = m_host.arrowsIntervalMs();
    auto *run = new PageRun(intervals, this);
    // The run's timers are the context of their handlers: a deleted run takes them along.
    for (core::PageChangeTimer which : kWaits) {
        platform::Timer *timer = run->timer(which);
        connect(timer, &platform::Timer::timeout, timer, [this, run, which] { waitTick(run, which); });
    }
    connect(run->arrowsTimer(), &platform::Timer::timeout, run->arrowsTimer(), [this, run] { arrowsTick(run); });
    connect(run->autoTurnTimer(), &platform::Timer::timeout, run->autoTurnTimer(), [this, run] { autoTurnTick(run); });
    return run;
}

PageRun *PagePlayer::beginPageRun()
{
    if (PageRun *left = m_run) {
        left->end();
        // A tick of the left page, or a wait of it, may be on the stack.
        left->deleteLater();
    }
    m_run = makeRun();
    // The page is about to be built: until it is, a press on what is on screen arms nothing.
    m_run->pendingClick()->closePage();
    return m_run;
}

PendingClick &PagePlayer::pendingClick() const
{
    return *m_run->pendingClick();
}

std::shared_ptr<PendingClick> PagePlayer::pendingClickHandle() const
{
    return m_run->pendingClickHandle();
}

SoundFreeFlags &PagePlayer::soundFlags() const
{
    return m_run->soundFlags();
}

core::PageChangeSteps PagePlayer::pageChangeSteps()
{
    core::PageChangeSteps steps = m_host.pageChangeSteps();
    steps.arm = [this](core::PageChangeTimer which) { arm(which); };
    steps.showEndPanel = [this] { showEndPanel(); };
    return steps;
}

void PagePlayer::arm(core::PageChangeTimer which)
{
    if (m_run)
        m_run->timer(which)->start();
}

void PagePlayer::stopSoundWaits()
{
    if (m_run) {
        for (core::PageChangeTimer which : kWaits)
            m_run->timer(which)->stop();
    }
    m_host.markSoundsDone();
}

void PagePlayer::stopTurns()
{
    if (!m_run)
        return;
    for (core::PageChangeTimer which : kWaits)
        m_run->timer(which)->stop();
    m_run->autoTurnTimer()->stop();
    if (PendingClick *click = m_run->pendingClick())
        click->forget();
}

void PagePlayer::runPendingPageChange()
{
    if (m_host.closing())
        return;
    QString &pending = m_host.remoteProject();
    const QString remote = pending;
    pending.clear();
    if (remote.isEmpty()) {
        m_host.showCurrentPage();
        return;
    }
    const QString file = core::ResolveLinkedProject(m_host.projectFolder(), remote);
    if (file.isEmpty()) {
        m_host.tell(QStringLiteral("Kan ikke finde projektet der linkes til."));
        // The page of the link was never shown: the page on screen stays the current one.
        if (m_host.lastShownPage() > 0)
            m_host.setCurrentPage(m_host.lastShownPage());
        return;
    }
    // The project is judged where it lies before the open one is left: a refused one leaves
    // the page on screen as it is.
    if (const std::optional<QString> refused = core::RefuseOrRememberOpenedProject(file)) {
        // Already in the user's language: no row of the table matches it, so it shows as it is.
        m_host.tell(*refused);
        if (m_host.lastShownPage() > 0)
            m_host.setCurrentPage(m_host.lastShownPage());
        return;
    }
    m_host.openLinkedProject(file, m_host.currentPage());
}

void PagePlayer::changePageOnEvent(const QString &trigger)
{
    core::RunPageChangeOnEvent(pageChangeSteps(), trigger);
}

void PagePlayer::changePageOnTimelineEvent(const QString &section)
{
    core::RunTimelinePageChange(pageChangeSteps(), section);
}

void PagePlayer::stepForward()
{
    m_host.beforePageTurn();
    core::TurnToNextPage(pageChangeSteps());
}

void PagePlayer::stepBack()
{
    m_host.beforePageTurn();
    core::TurnToPreviousPage(pageChangeSteps());
}

void PagePlayer::showEndPanel()
{
    ShowEndPanel(m_host);
}

void PagePlayer::setPageChangeHook()
{
    if (m_pageKeyFilter || !QCoreApplication::instance())
        return;
    // Read anew for each key: the project, or the user's settings, may change them.
    const auto key = [this](const char *name, int fallback) {
        return [this, name, fallback] {
            return m_host.projectIni().readInteger(m_host.pageKeySection(), QLatin1String(name), fallback);
        };
    };
    auto *filter = new controls::PageKeyFilter(key("SideskiftFremTast", 34), key("SideskiftTilbageTast", 33),
                                               [this] { return m_host.playing(); }, this);
    QCoreApplication::instance()->installEventFilter(filter);
    m_pageKeyFilter = filter;
}

void PagePlayer::removePageChangeHook()
{
    delete m_pageKeyFilter.data();
}

void PagePlayer::waitTick(PageRun *run, core::PageChangeTimer which)
{
    const PageRun::Guard guard(run);
    if (guard.gone())
        return;
    if (handlesMessagesFirst(which)) {
        // The timer may come due again while the messages are handled: that nested tick
        // waits for this one.
        if (m_handlingMessages)
            return;
        m_handlingMessages = true;
        QCoreApplication::processEvents();
        m_handlingMessages = false;
        // Another of the four may have turned the page meanwhile, or the page been left.
        if (guard.gone() || !run->timer(which)->isActive())
            return;
    }
    // A change that falls due while a page is being built waits for the next tick: the
    // build lets events run in its waits, and a second build inside it would tear down a
    // half-built page.
    if (m_host.closing() || PageBuildRunning() || !soundDone(m_host, which))
        return;
    stopSoundWaits();
    runPendingPageChange();
}

void PagePlayer::arrowsTick(PageRun *run)
{
    if (run->ended() || !(m_host.pageSoundDone() || pageSoundMayPlayOn(m_host)))
        return;
    for (QWidget *arrow : m_host.arrows()) {
        if (arrow)
            arrow->setEnabled(true);
    }
    run->arrowsTimer()->stop();
    qCInfo(lcPages, "page %d: the arrows turn it", m_host.currentPage());
}

void PagePlayer::autoTurnTick(PageRun *run)
{
    const PageRun::Guard guard(run);
    if (guard.gone() || m_host.closing() || PageBuildRunning())
        return;
    run->autoTurnTimer()->stop();
    // The wait ends when the page is left, when the program begins to close (the page sound
    // may never end then) and when the editor leaves test mode: in edit mode the turn would
    // turn the author's page, or add one after the last.
    const auto waitEnds = [this, &guard] { return guard.gone() || m_host.closing() || !m_host.playing(); };
    while (!m_host.pageSoundDone() && !waitEnds())
        platform::WaitWithMessages(kAutoTurnRoundMs);
    if (waitEnds())
        return;
    stepForward();
}

} // namespace quorelle::media
