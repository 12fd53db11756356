/*
 * Runs the page's timelines during a test and keeps the timeline window's state: the runner, the
 * current timeline's name and the clock reading of the latest start. A start hands the project
 * document and a name to the runner, which calls back with an event's section. That callback
 * builds a short-lived host around the main window, and the media code acts on the page through
 * it. Some host methods lead back to starting and stopping timelines, so the runner can change
 * while one of its events is being handled.
 */
#include "editor/events/timelines/timelines.h"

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
#include "media/page/page_timelines.h"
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

/// Test mode as the player of a timeline's events.
class EditorTimelineHost final : public media::PageTimelineHost
{
public:
    explicit EditorTimelineHost(MainWindowServices &w) : m_w(w) {}
    const core::IniDocument &projectIni() const override { return m_w.ProjectIni(); }
    bool closing() const override { return m_w.Closing(); }
    // An event without `ActivePage` (-1) never belongs to the page shown.
    bool eventBelongs(const core::TimelineEvent &event) const override
    {
        // With the project on page 3 in test mode, an event with `activePage` 3 belongs; after a
        // turn to page 4 it no longer does.
        return !m_w.EditMode() && event.activePage == m_w.CurrentPage();
    }
    void startTimeline(const QString &name) override { StartTimeline(name); }
    void stopTimeline(const QString &name) override { StopTimeline(name); }
    void stopAllTimelines() override { FreeTimelineTimers(); }
    void showListedObjects(const QString &section) override { ShowObjectsFromKey(section, QStringLiteral("TimelineInfo")); }
    void hideListedObjects(const QString &section) override { HideObjectsFromKey(section, QStringLiteral("TimelineInfo")); }
    void changePage(const QString &section) override { ChangePageOnTimelineEvent(section); }
    void playSound(const QString &section) override { PlayEventSound(QStringLiteral("Timeline"), section); }
    void openExternally(const QUrl &address) override { clickNeighbours().OpenExternally(address); }
    void closePlay() override
    {
        if (!m_w.EditMode())
            m_w.designmode1Click();
    }
    void startVideo(const core::TimelineEvent &event, const QString &) override
    {
        // The event's type says where the video's name is read, as for every video start.
        StartVideoFromTimeline(event.section, event.typeWord);
    }

private:
    // A plain reference is enough, since a host lives only for the one event it carries out.
    MainWindowServices &m_w;
};

} // namespace

void StartTimeline(const QString &name)
{
    MainWindowServices *w = mainWindow();
    // Returning here leaves the current name, the play start and running timelines as they were.
    if (!w || name.isEmpty())
        return;
    TimelineWindowState &s = state();
    // One value serves all timelines: with one started at 1000 and another at 4000, the play line
    // counts from 4000, though nothing here stops the first.
    s.playStart = platform::currentClock().milliseconds();
    s.current = name;
    s.runner.start(w->ProjectIni(), name);
}

void StopTimeline(const QString &name)
{
    // The current name and the play start stay, so the window still shows the stopped timeline.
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
    EditorTimelineHost host(*w);
    media::RunPageTimelineEvent(host, section);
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
    // Comes after the clearing, because the caption is made from the current name.
    TranslateTimelineForm();
}

} // namespace quorelle::editor
