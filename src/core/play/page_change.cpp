#include "core/play/page_change.h"

#include "core/play/event_keys.h"
#include "core/play/page_targets.h"
#include "core/project/ini_document.h"
#include "core/project/page_list.h"
#include "core/project/settings_store.h"
#include "platform/wait.h"

#include <optional>

namespace quorelle::core {

namespace {

/// How a trigger behaves beyond its keys (those are the event keys' table).
struct TriggerRule
{
    const char *word;
    bool needsSelection; ///< a page object (not the page, not an arrow) must be selected
    bool soundGate;      ///< dropped while the page sound plays, unless the project allows it
    bool followLinkInsertion;
    bool mouseMove;
    PageChangeTimer timer;
};

const TriggerRule kRules[] = {
    {"LinkKlikSideskift", true, true, true, false, PageChangeTimer::ObjectSound},
    {"MusIndSideskift", true, true, false, true, PageChangeTimer::ObjectSound},
    {"MusUdSideskift", true, true, false, true, PageChangeTimer::ObjectSound},
    {"ObjektKlikSideskift", true, false, true, false, PageChangeTimer::ObjectSound},
    {"SideVisSkiftTil", false, false, false, false, PageChangeTimer::PageSound},
    {"OnVideoPos", true, false, false, false, PageChangeTimer::ObjectSound},
    {"OnScore", false, false, false, false, PageChangeTimer::PageSound},
    {"PageVisited", false, false, false, false, PageChangeTimer::PageSound},
    {"GoToSuccesPage", false, false, false, false, PageChangeTimer::AnswerSound},
    {"GoToErrorPage", false, false, false, false, PageChangeTimer::AnswerSound},
    {"GoToMemoryPage", false, false, false, false, PageChangeTimer::AtOnce},
    {"GoToMemoryPageMR", false, false, false, false, PageChangeTimer::AtOnce},
    {"GoToMemoryPageMW", false, false, false, false, PageChangeTimer::AtOnce},
    {"DragDrop", false, false, false, false, PageChangeTimer::AtOnce},
    {"GoBackPage", false, false, false, false, PageChangeTimer::AtOnce},
};

template <typename T, typename F>
T ask(const F &step, T whenEmpty = T())
{
    return step ? step() : whenEmpty;
}

/// A stored page target; `whenMissing` for a missing key, text, a number out of range and a
/// negative page other than the sub-project mark -1, which name no page.
int pageTargetOf(const IniDocument &ini, const QString &section, const QString &key, int whenMissing)
{
    const int target = readPageTarget(ini, section, key, whenMissing);
    return target < kSubProjectTarget ? whenMissing : target;
}

bool pageSoundHolds(const PageChangeSteps &s)
{
    return ask<bool>(s.pageSoundPlaying)
        && !s.project().readBool(QStringLiteral("Projekt"), QStringLiteral("AllowPConPS"), false);
}

/// The section a trigger reads and the part its key names carry; an empty section when the
/// trigger has nothing to read.
struct TriggerSource
{
    QString section;
    QString part;
};

TriggerSource sourceOf(const PageChangeSteps &s, const PageChangeTrigger &row, int page)
{
    switch (row.subject) {
    case PageChangeSubject::ClickedObject:
        return {ask<QString>(s.selectedName), {}};
    case PageChangeSubject::VideoObject:
        return {ask<QString>(s.selectedName), ask<QString>(s.selectionTag)};
    case PageChangeSubject::Link:
        return {ask<QString>(s.selectionTag), {}};
    case PageChangeSubject::Page:
        return {pageSection(page), {}};
    case PageChangeSubject::Project:
        return {QStringLiteral("Project"), {}};
    case PageChangeSubject::AnsweredField:
        return {ask<QString>(s.answeredField), {}};
    case PageChangeSubject::DraggedObject: {
        const QString target = ask<QString>(s.dropTarget);
        if (target.isEmpty())
            return {};
        return {ask<QString>(s.draggedObject), target};
    }
    case PageChangeSubject::None:
        break;
    }
    return {};
}

/// Moves to a step's line; a line whose number cannot be read names no page.
bool takeStep(const PageChangeSteps &s, const PageStep &step)
{
    s.setPageListIndex(step.pageIndex);
    if (step.page)
        s.setCurrentPage(*step.page);
    return step.page.has_value();
}

// The special targets. Each starts from the page on screen in `CurrentPage` and answers
// whether it found a page to change to.

bool backToLastVisited(const PageChangeSteps &s)
{
    const std::optional<VisitedTarget> target = StartJumpBack(ask<QStringList>(s.visitedPages), SettingsIni());
    if (!target)
        return false;
    s.setCurrentPage(target->page);
    // The entry's full path is opened even when it names the open project: the page left
    // may belong to a project reached by a link.
    s.remoteProject() = target->project;
    return true;
}

bool forward(const PageChangeSteps &s)
{
    const PageStep step = ForwardStep(s.pageLines(), s.pageListIndex());
    if (step.endPanel && s.showEndPanel)
        s.showEndPanel();
    return takeStep(s, step);
}

bool back(const PageChangeSteps &s)
{
    if (ask<bool>(s.editMode))
        return false;
    const std::optional<PageStep> step = BackStep(s.pageLines(), s.pageListIndex());
    if (!step)
        return false;
    if (s.hideEndPanel)
        s.hideEndPanel();
    return takeStep(s, *step);
}

bool toEnd(const PageChangeSteps &s)
{
    if (ask<bool>(s.editMode))
        return false;
    if (s.showEndPanel)
        s.showEndPanel();
    return takeStep(s, EndStep(s.pageLines()));
}

bool afterLastVisited(const PageChangeSteps &s)
{
    const std::optional<AfterVisitedTarget> target =
        AfterLastVisited(s.pageLines(), ask<QStringList>(s.visitedPages), s.currentPage());
    if (!target)
        return false;
    if (target->endPage)
        return toEnd(s);
    s.setCurrentPage(target->page.value_or(target->visited));
    return true;
}

bool random(const PageChangeSteps &s)
{
    int previous = 0;
    int &previousDraw = s.previousRandomDraw ? *s.previousRandomDraw : previous;
    const int avoid = s.randomAvoidsPageOnScreen ? s.currentPage() : kPageRandom;
    const std::optional<int> page =
        DrawRandomPage(s.pageLines(), ask<QStringList>(s.randomPageNames), avoid, previousDraw);
    if (!page)
        return false;
    s.setCurrentPage(*page);
    return true;
}

/// The special target of a code; none for a code that is no special target.
bool (*specialTarget(int code))(const PageChangeSteps &)
{
    switch (code) {
    case kPageBack:
        return backToLastVisited;
    case kPageNextInList:
        return forward;
    case kPagePreviousInList:
        return back;
    case kPageClosing:
        return toEnd;
    case kPageAfterLastVisit:
        return afterLastVisited;
    case kPageRandom:
        return random;
    default:
        return nullptr;
    }
}

/// The target in `CurrentPage` made a page and `timer` armed for it; when it names none,
/// `CurrentPage` and the pending project go back to what they were, so a change already
/// pending is carried out as it was and none starts.
void settleTarget(const PageChangeSteps &s, int from, const QString &fromRemote, PageChangeTimer timer)
{
    const int target = s.currentPage();
    bool resolved = false;
    if (const auto special = specialTarget(target)) {
        s.setCurrentPage(from);
        resolved = special(s);
    } else {
        // The closing page's number and the codes above the special ones name no page; the
        // sub-project mark names one only in another project.
        resolved = target < kPageRandom && (target != kSubProjectTarget || !s.remoteProject().isEmpty());
    }
    if (resolved) {
        s.arm(timer);
        return;
    }
    s.setCurrentPage(from);
    s.remoteProject() = fromRemote;
}

} // namespace

QLatin1String PageChangeTimerName(PageChangeTimer timer)
{
    switch (timer) {
    case PageChangeTimer::ObjectSound:
        return QLatin1String("tiObjektLydSideskift");
    case PageChangeTimer::PageSound:
        return QLatin1String("tiSidelydSideskift");
    case PageChangeTimer::AnswerSound:
        return QLatin1String("tiSuccesLydSideskift");
    case PageChangeTimer::AtOnce:
        break;
    }
    return QLatin1String("tiSoundUndSideskift");
}

bool IsPageChangeTargetSet(const PageChangeSteps &steps, const QString &section, const QString &pageKey,
                           const QString &remoteKey)
{
    const IniDocument &ini = steps.project();
    const QString &pending = steps.remoteProject();
    if (readOtherProject(ini, section, remoteKey, pending) != pending)
        return true;
    const int page = steps.currentPage();
    return pageTargetOf(ini, section, pageKey, page) != page;
}

void RunPageChangeOnEvent(const PageChangeSteps &s, const QString &trigger)
{
    if (ask<bool>(s.closing))
        return;
    if (s.mayChangePage && !s.mayChangePage())
        return;
    const PageChangeTrigger *row = findPageChangeTrigger(trigger);
    const TriggerRule *rule = findByWord(kRules, trigger);
    if (!row || !rule)
        return;
    if (rule->needsSelection && !ask<bool>(s.pageObjectSelected))
        return;
    if (rule->soundGate && pageSoundHolds(s))
        return;
    const int from = s.currentPage();
    QString &remote = s.remoteProject();
    const QString fromRemote = remote;

    if (row->subject == PageChangeSubject::None) {
        s.setCurrentPage(row->fixedTarget);
    } else {
        const TriggerSource source = sourceOf(s, *row, from);
        if (source.section.isEmpty())
            return;
        const QString pageKey = eventKeyName(row->targetKey, source.part);
        const QString remoteKey = eventKeyName(row->otherProjectKey, source.part);
        const bool objectClick = trigger == QLatin1String("ObjektKlikSideskift");
        const bool targetSet = IsPageChangeTargetSet(s, source.section, pageKey, remoteKey);
        if (targetSet) {
            const IniDocument &ini = s.project();
            s.setCurrentPage(pageTargetOf(ini, source.section, pageKey, from));
            const bool keepPending = rule->mouseMove && s.mouseKeepsPendingProject;
            remote = readOtherProject(ini, source.section, remoteKey, keepPending ? fromRemote : QString());
        }
        // A link that points nowhere yet is made while it is followed.
        if (rule->followLinkInsertion && s.insertPageAndLink && ask<bool>(s.followingLink)
            && s.currentPage() == from && (!objectClick || remote.isEmpty()))
            s.insertPageAndLink();
        if (objectClick && s.endFollowingLink)
            s.endFollowingLink();
        if (!targetSet && s.currentPage() == from)
            return;
        if (remote.isEmpty() && s.currentPage() == from) {
            remote = fromRemote;
            return;
        }
        if (trigger == QLatin1String("SideVisSkiftTil")) {
            platform::WaitWithMessages(quint32(qMax(0, s.pageShownWaitMs)));
            if (ask<bool>(s.closing))
                return;
        }
    }
    settleTarget(s, from, fromRemote, rule->timer);
}

void RunTimelinePageChange(const PageChangeSteps &s, const QString &section)
{
    const IniDocument &ini = s.project();
    const int from = s.currentPage();
    QString &remote = s.remoteProject();
    const QString fromRemote = remote;
    // Unlike an event's, a timeline's target to the page on screen shows it afresh; a negative
    // page other than the sub-project mark names none.
    const int stored = readPageTarget(ini, section, QStringLiteral("TimelineInfo"), from);
    s.setCurrentPage(stored < kSubProjectTarget ? kNoTarget : stored);
    remote = readOtherProject(ini, section, QStringLiteral("TimelineInfo_2P"), QString());
    settleTarget(s, from, fromRemote, PageChangeTimer::AtOnce);
}

void TurnToNextPage(const PageChangeSteps &s)
{
    if (pageSoundHolds(s))
        return;
    const IniDocument &ini = s.project();
    const NextPageTurn turn =
        NextPage(s.pageLines(), s.pageListIndex(), ini.readBool(QStringLiteral("Projekt"), QStringLiteral("AutoTerminate"), false),
                 ini.readBool(QStringLiteral("Projekt"), QStringLiteral("Replay"), false));
    if (turn.terminate) {
        if (s.endPlay)
            s.endPlay();
        return;
    }
    if (turn.step.endPanel && s.showEndPanel)
        s.showEndPanel();
    // A line whose number cannot be read shows the page on screen again.
    takeStep(s, turn.step);
    s.arm(PageChangeTimer::PageSound);
}

void TurnToPreviousPage(const PageChangeSteps &s)
{
    if (!ask<bool>(s.editMode) && pageSoundHolds(s))
        return;
    const std::optional<PageStep> step = BackStep(s.pageLines(), s.pageListIndex());
    if (!step)
        return;
    if (s.hideEndPanel)
        s.hideEndPanel();
    if (s.leavingPage)
        s.leavingPage();
    takeStep(s, *step);
    s.arm(PageChangeTimer::PageSound);
}

} // namespace quorelle::core
