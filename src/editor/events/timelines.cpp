/*
 * Plays a page's timelines and runs their events. StartTimeline hands a name and the project
 * document to the one shared runner, which later calls tiExecuteTimelineTimer with the section of
 * the event that is due; that handler reads the section and passes the work on by event type. The
 * same state keeps the current timeline's name, which the timeline window also reads and sets, and
 * the start of play from which its moving line is measured.
 */
#include "editor/events/timelines.h"

#include "core/context_help.h"
#include "core/event_keys.h"
#include "core/ini_document.h"
#include "core/timeline_runner.h"
#include "core/timeline_store.h"
#include "editor/common/main_window_services.h"
#include "editor/common/page_runtime_routines.h"
#include "editor/events/click_neighbour_services.h"
#include "editor/events/event_sounds.h"
#include "editor/events/page_change.h"
#include "editor/events/show_hide_objects.h"
#include "editor/events/timeline_event_list.h"
#include "editor/events/timeline_form.h"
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

void changePage(MainWindowServices *w, const QString &section)
{
    const core::IniDocument &ini = w->ProjectIni();
    // Taken before setCurrentPage overwrites it: the target is worked out from the page being
    // left, and ChangePageToTarget needs that page too.
    const int from = w->CurrentPage();
    const int target = core::readPageTarget(ini, section, QStringLiteral("TimelineInfo"), from);
    RemoteProject() = ini.readString(section, QStringLiteral("TimelineInfo_2P"), QString());
    // Later events of this and every other timeline belong to the page being left.
    FreeTimelineTimers();
    w->setCurrentPage(target);
    ChangePageToTarget(from, MainFormTimer(QStringLiteral("tiSoundUndSideskift")));
}

} // namespace

void StartTimeline(const QString &name)
{
    MainWindowServices *w = mainWindow();
    if (!w || name.isEmpty())
        return;
    TimelineWindowState &s = state();
    // A timeline started by another timeline's event passes here too, so it becomes the current
    // one and the play clock starts again from zero.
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

// An event stored for page 3 that comes due while page 4 is shown, or in edit mode, does nothing
// itself and drops the whole schedule, so no later event has to find out the same.
void tiExecuteTimelineTimer(const QString &section)
{
    MainWindowServices *w = mainWindow();
    if (!w) {
        FreeTimelineTimers();
        return;
    }
    const core::TimelineEvent event = core::ReadTimelineEventSection(w->ProjectIni(), section);
    // An event without `ActivePage` (-1) never belongs to the page shown.
    if (w->EditMode() || event.activePage != w->CurrentPage()) {
        FreeTimelineTimers();
        return;
    }
    const QString &info = event.info;
    switch (event.type) {
    case core::TimelineEventType::Show:
        ShowObjectsFromKey(section, QStringLiteral("TimelineInfo"));
        break;
    case core::TimelineEventType::Hide:
        HideObjectsFromKey(section, QStringLiteral("TimelineInfo"));
        break;
    case core::TimelineEventType::PageChange:
        changePage(w, section);
        break;
    case core::TimelineEventType::Sound:
        PlayEventSound(QStringLiteral("Timeline"), section);
        break;
    case core::TimelineEventType::Link:
        openMakerPage();
        break;
    case core::TimelineEventType::Close:
        if (!w->EditMode())
            w->designmode1Click();
        break;
    case core::TimelineEventType::Timeline:
        StartTimeline(info);
        break;
    case core::TimelineEventType::StopTimeline:
        StopTimeline(info);
        break;
    case core::TimelineEventType::StartNewVideo:
        StartVideoFromTimeline(section, QStringLiteral("etStartNewVideo"));
        break;
    case core::TimelineEventType::StartVideo:
        StartVideoFromTimeline(section, QStringLiteral("etStartVideo"));
        break;
    case core::TimelineEventType::None:
        break;
    }
}

QString CurrentTimeline()
{
    return state().current;
}

// Changes the name alone; loading the events or starting them is a separate call.
void setCurrentTimeline(const QString &name)
{
    state().current = name;
}

quint64 TimelinePlayStart()
{
    return state().playStart;
}

// The events leave the list without being erased from the project. The name is cleared before the
// captions are set, because the window title is built from it.
void ForgetCurrentTimeline()
{
    ClearTimelineEvents();
    state().current.clear();
    TranslateTimelineForm();
}

} // namespace quorelle::editor
