#include "editor/events/timelines/timelines.h"

#include "core/help/context_help.h"
#include "core/play/event_keys.h"
#include "core/play/timeline_runner.h"
#include "core/project/ini_document.h"
#include "core/project/timeline_store.h"
#include "editor/common/main_window_services.h"
#include "editor/common/play/page_runtime_routines.h"
#include "editor/events/click_neighbour_services.h"
#include "editor/events/pages/page_change.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/events/timelines/timeline_event_list.h"
#include "editor/events/timelines/timeline_form.h"
#include "editor/objects/show_hide_objects.h"
#include "platform/clock.h"

#include <QUrl>


namespace quorelle::editor {

namespace {

/// The timeline window's own state; one for the program's whole run.
struct TimelineWindowState
{
    core::TimelineRunner runner{[](const QString &section) { tiExecuteTimelineTimer(section); }};
    QString current;
    quint64 playStart = 0;
};

TimelineWindowState &state()
{
    // Never destroyed: its timer must not outlive the timer source's own statics at exit.
    static TimelineWindowState *s = new TimelineWindowState;
    return *s;
}

void openMakerPage()
{
    const QString address = core::makerHomePage();
    if (!address.isEmpty())
        clickNeighbours().OpenExternally(QUrl(address));
}

void changePage(const QString &section)
{
    // Later events of this and every other timeline belong to the page being left.
    FreeTimelineTimers();
    ChangePageOnTimelineEvent(section);
}

} // namespace

void StartTimeline(const QString &name)
{
    MainWindowServices *w = mainWindow();
    if (!w || name.isEmpty())
        return;
    TimelineWindowState &s = state();
    s.playStart = platform::currentClock().milliseconds();
    s.current = name;
    s.runner.start(w->ProjectIni(), name);
}

void StopTimeline(const QString &name)
{
    state().runner.stop(name);
}

void FreeTimelineTimers()
{
    state().runner.stopAll();
}

void tiExecuteTimelineTimer(const QString &section)
{
    MainWindowServices *w = mainWindow();
    if (!w) {
        FreeTimelineTimers();
        return;
    }
    core::TimelineEventActions actions;
    actions.closing = [w] { return w->Closing(); };
    // An event without `ActivePage` (-1) never belongs to the page shown.
    actions.belongs = [w](const core::TimelineEvent &event) {
        return !w->EditMode() && event.activePage == w->CurrentPage();
    };
    actions.stopAll = [] { FreeTimelineTimers(); };
    actions.show = [](const QString &s) { ShowObjectsFromKey(s, QStringLiteral("TimelineInfo")); };
    actions.hide = [](const QString &s) { HideObjectsFromKey(s, QStringLiteral("TimelineInfo")); };
    actions.changePage = [](const QString &s) { changePage(s); };
    actions.sound = [](const QString &s) { PlayEventSound(QStringLiteral("Timeline"), s); };
    actions.openMakerPage = [] { openMakerPage(); };
    actions.close = [w] {
        if (!w->EditMode())
            w->designmode1Click();
    };
    actions.startTimeline = [](const QString &name) { StartTimeline(name); };
    actions.stopTimeline = [](const QString &name) { StopTimeline(name); };
    actions.startNewVideo = [](const core::TimelineEvent &event) {
        StartVideoFromTimeline(event.section, QStringLiteral("etStartNewVideo"));
    };
    actions.startVideo = [](const core::TimelineEvent &event) {
        StartVideoFromTimeline(event.section, QStringLiteral("etStartVideo"));
    };
    core::RunTimelineEvent(w->ProjectIni(), section, actions);
}

QString CurrentTimeline()
{
    return state().current;
}

void setCurrentTimeline(const QString &name)
{
    state().current = name;
}

quint64 TimelinePlayStart()
{
    return state().playStart;
}

void ForgetCurrentTimeline()
{
    ClearTimelineEvents();
    state().current.clear();
    TranslateTimelineForm();
}

} // namespace quorelle::editor
