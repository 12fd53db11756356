#include "media/page/show_page_sequence.h"

#include "media/page/page_log.h"
#include "media/page/page_player.h"
#include "media/page/page_run.h"

#include "core/play/event_keys.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "platform/timer.h"
#include "platform/wait.h"

#include <QWidget>

Q_LOGGING_CATEGORY(lcPages, "quorelle.pages", QtWarningMsg)

namespace quorelle::media {

ShowPageHost::~ShowPageHost() = default;

namespace {

int pageBuildDepth = 0;
std::function<void()> turnAfterBuild;

void startTimer(const ShowPageHost &host, const char *name)
{
    if (platform::Timer *timer = host.timer(name))
        timer->start();
}

void stopTimer(const ShowPageHost &host, const char *name)
{
    if (platform::Timer *timer = host.timer(name))
        timer->stop();
}

/// Deletes a key of the page's scratch settings. Each write of the store locks and saves
/// the file, so keys that are not there are passed by: a page of a hundred objects would
/// otherwise cost a hundred locked writes.
void forgetPageSetting(core::SettingsStore &settings, const QString &key)
{
    if (settings.valueExists(QStringLiteral("QTB/Temp"), key))
        settings.deleteKey(QStringLiteral("QTB/Temp"), key);
}

/// The end panel stays only over the last two pages of the list, asked of the page itself:
/// a page that is not in the list is no closing page.
bool endPanelStays(const ShowPageHost &host, int page)
{
    const int length = host.pageListLength();
    for (int line = qMax(0, length - 2); line < length; ++line) {
        if (host.pageListNumberAt(line) == page)
            return true;
    }
    return false;
}

/// Everything of the page being left is ended; false when a later page change took over
/// meanwhile, which then has the page.
bool leavePage(ShowPageHost &host, const PageRun::Guard &current, PageRun &run, bool running)
{
    core::SettingsStore &settings = core::SettingsIni();
    host.beginPageChange();
    host.hideScanFrames();
    if (QWidget *grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    // Blocks the test commands while the page is built; ends by itself should a build stop.
    startTimer(host, "tiChangingPage");
    // The two settings only ever hold what the page being left wrote; failures are harmless.
    if (settings.sectionExists(QStringLiteral("QTB/Dropped")))
        settings.eraseSection(QStringLiteral("QTB/Dropped"));
    forgetPageSetting(settings, QStringLiteral("countWrong"));
    host.forgetPendingPlay();
    host.closePopUpsOnPageChange();
    host.stopAllTimelines();

    host.resetRunState();
    for (QWidget *bar : host.highlightBars()) {
        if (bar)
            bar->hide();
    }
    host.resetRecordButtons();
    if (QWidget *panel = host.answerPanel())
        panel->hide();
    host.freeObjectHandles();
    // The old page is captured before anything of it changes.
    host.prepareTransition();
    host.quietPlayers();
    // Closing the pop-ups, stopping the timelines and players and capturing the page let
    // messages through: a page change that took over meanwhile has shown its page, whose
    // arrows, visit, selection and scanning are not this one's to touch.
    if (current.gone())
        return false;

    // The arrows come back once the page sound lets them (`tiArrows`).
    if (running) {
        for (QWidget *arrow : host.arrows()) {
            if (arrow)
                arrow->setEnabled(false);
        }
        run.arrowsTimer()->start();
    }
    host.visitBeforeBuild();

    host.clearSelection();
    host.mainWindow()->unsetCursor();
    for (const QString &name : host.pageObjectNames())
        forgetPageSetting(settings, name);
    host.stopScanning();
    return true;
}

void buildPage(ShowPageHost &host, bool running, int page)
{
    // The end panel belongs to the closing page only, and while it shows, the page's colours
    // are not applied and its arrows are not decided: a page reached from under it (by a
    // page change of the closing page, say) would keep the closing colour and no arrows at
    // all. It goes before the page is built, once the page being left has been captured for
    // the transition.
    if (QWidget *panel = host.endPanel(); panel && !endPanelStays(host, page))
        panel->hide();
    host.clearPage();
    host.setLastShownPage(page);
    host.paintBackground();
    host.loadPageObjects();
    host.setPageSoundFree();
    host.shuffleBlendObjects();
    if (running)
        host.restartObjectAnimation();
    host.showBlendButtons();
}

void showBuiltPage(ShowPageHost &host, bool running, const QString &section)
{
    host.stopRecorder();
    for (QWidget *arrow : host.arrows()) {
        if (arrow)
            arrow->raise();
    }
    host.runTransition();
    host.transitionDone();
    if (host.closing())
        return;
    host.startBackgroundSound();
    if (host.closing())
        return;

    const core::IniDocument &ini = host.projectIni();
    if (running && ini.readBool(QStringLiteral("Siden"), QStringLiteral("KanSideKlarLyd"), true))
        host.playPageSound();
    if (!host.closing())
        platform::WaitWithMessages(quint32(qMax(0, host.pageSoundWaitMs())));
    if (host.closing())
        return;
    host.buildScanList();
    host.pageInWindows();
    host.showInPageList();
    if (running && !host.pageShownActionsHeld())
        host.showAndHidePageShownObjects(section);
    if (running)
        host.logPageShown();
}

/// Points, the page's own page change and timelines, its link: what a shown page starts.
void startShownPage(ShowPageHost &host, bool running, int page, const QString &section)
{
    const core::IniDocument &ini = host.projectIni();
    const QStringList pointEvents =
        ini.readString(section, core::keys::PEvents, QString()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The visit of this page is counted when it is left; the counters count it already.
    const bool visitCounts = pointEvents.contains(QString::number(page) + QStringLiteral("_SV"));
    host.startPagePoints(pointEvents, host.pageVisitCounter() + (visitCounts ? 1 : 0));
    if (running) {
        host.changePageOnEvent(QStringLiteral("SideVisSkiftTil"));
        if (host.closing())
            return;
        if (!host.timelineTestRunning()) {
            const QString start = core::readTimelineName(ini, section, core::keys::StartTimelineSideVis);
            if (!start.isEmpty())
                host.startTimeline(start);
        }
        const QString stop = core::readTimelineName(ini, section, core::keys::StopTimelineSideVis);
        if (!stop.isEmpty())
            host.stopTimeline(stop);
    }
    // A scanning page takes the keyboard, so the switches reach it.
    if (host.scanningActive())
        host.mainWindow()->setFocus();
    if (QWidget *panel = host.endPanel(); panel && !endPanelStays(host, page))
        panel->hide();
    host.beforePageLink();
    if (running)
        host.runPageLink();
    host.afterPageLink();
    host.bindScanKeys();
}

} // namespace

bool PageBuildRunning()
{
    return pageBuildDepth > 0;
}

PageBuildScope::PageBuildScope(std::function<bool()> closing) : m_closing(std::move(closing))
{
    ++pageBuildDepth;
}

PageBuildScope::~PageBuildScope()
{
    if (--pageBuildDepth > 0 || !turnAfterBuild)
        return;
    const std::function<void()> turn = std::move(turnAfterBuild);
    turnAfterBuild = nullptr;
    if (!(m_closing && m_closing()))
        turn();
}

void RunAfterPageBuild(std::function<void()> turn)
{
    if (pageBuildDepth > 0) {
        if (!turnAfterBuild)
            turnAfterBuild = std::move(turn);
        return;
    }
    turn();
}

void RunShowPage(ShowPageHost &host, PagePlayer &player)
{
    if (host.closing())
        return;
    const PageBuildScope building([&host] { return host.closing(); });
    const bool running = host.running();
    // Nothing armed on the page being left fires on the next one. The visit counted next
    // belongs to the coming page's run: a change it asks must still happen.
    PageRun &run = *player.beginPageRun();
    // A page change asked while this one waits (a visit's action, a timer's tick while messages
    // are handled) begins a run of its own and ends this one, which may then be deleted: that
    // later show has the page, and this one stops where it notices.
    const PageRun::Guard current(&run);
    // Presses arm a click again once the new page's objects are built, or once this show
    // stops early with the page it left still on screen.
    struct OpenForPresses
    {
        const PageRun::Guard &current;
        PageRun &run;
        ~OpenForPresses()
        {
            if (!current.gone())
                run.pageBuilt();
        }
    } const openForPresses{current, run};
    if (running && host.countLeftPageVisit())
        return;
    if (current.gone())
        return;
    // Read once the visit is counted: the actions of the visits may have changed the page.
    const int page = host.currentPage();
    const QString section = core::pageSection(page);
    // Asked before anything is torn down: a refused change leaves the page as it was.
    if (host.recorderRecording()) {
        host.tell(QStringLiteral("Stop lydoptageren"));
        // The page stays: its arrows come back once its sound lets them.
        if (running)
            run.arrowsTimer()->start();
        return;
    }
    if (!leavePage(host, current, run, running) || current.gone())
        return;
    buildPage(host, running, page);
    if (host.closing() || current.gone())
        return;
    run.pageBuilt();
    showBuiltPage(host, running, section);
    if (host.closing() || current.gone())
        return;
    startShownPage(host, running, page, section);
    if (host.closing() || current.gone())
        return;

    const core::IniDocument &ini = host.projectIni();
    platform::Timer *autoTurn = run.autoTurnTimer();
    autoTurn->setInterval(ini.readInteger(QStringLiteral("Lyd"), QStringLiteral("Delay"), 1000));
    const QWidget *panel = host.endPanel();
    if (running && !(panel && panel->isVisible())
        && ini.readBool(QStringLiteral("Projekt"), QStringLiteral("Autoskift"), false))
        autoTurn->start();
    host.setupLineReader();
    host.pageReady();
    qCInfo(lcPages, "page %d shown%s", page, running ? " (played)" : "");
    if (running && core::readEventFlag(ini, section, core::keys::AfslutSideVis)) {
        platform::WaitWithMessages(quint32(qMax(0, host.endWaitMs())));
        if (host.closing())
            return;
        host.endRun();
        if (host.closing())
            return;
    }
    stopTimer(host, "tiChangingPage");
    host.pageDone();
}

} // namespace quorelle::media
