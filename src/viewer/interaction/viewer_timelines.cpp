#include "viewer/interaction/viewer_timelines.h"

#include "controls/objects/windows_media_player2.h"
#include "core/help/context_help.h"
#include "core/play/event_keys.h"
#include "core/play/timeline_runner.h"
#include "core/project/timeline_store.h"
#include "platform/timer.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/page_engine.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_translation.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/interaction/viewer_links.h"
#include "viewer/interaction/viewer_show_hide.h"
#include "viewer/interaction/viewer_sounds.h"

#include <QDesktopServices>
#include <QUrl>

namespace quorelle::viewer {

namespace {

void openMakerPage()
{
    // The desktop's browser, unless a test stands in for it; the site is the editor's
    // setting, and without one nothing opens.
    const QString site = core::makerHomePage();
    if (site.isEmpty())
        return;
    const QUrl address(site);
    if (const auto &open = viewerLinkServices().openExternally)
        open(address);
    else
        QDesktopServices::openUrl(address);
}

void changePage(const QString &section)
{
    // Later events of this and every other timeline belong to the page being left.
    StopAllTimelines();
    ChangeViewerPageOnTimelineEvent(section);
}

void startVideo(const QString &name)
{
    TMainform *w = viewerWindows().Mainform;
    if (!w || name.isEmpty())
        return;
    if (auto *player = w->findChild<controls::TWindowsMediaPlayer2 *>(name)) {
        player->play();
        player->show();
    }
}

} // namespace

core::TimelineRunner &ViewerTimelineRunner()
{
    // Never destroyed: its timer must not outlive the timer source's own statics at exit.
    static auto *r = new core::TimelineRunner([](const QString &section) { tiExecuteTimelineTimer(section); });
    return *r;
}

void StartViewerTimeline(const QString &name)
{
    if (name.isEmpty())
        return;
    // The name comes from the project file and ends up in event sections and sound files.
    if (!core::IsStorableTimelineName(name)) {
        qWarning("Timeline name \"%s\" is not a valid name; not started", qUtf8Printable(name.left(80)));
        return;
    }
    ViewerTimelineRunner().start(viewerState().ProjectIni, name);
}

void StopTimeline(const QString &name)
{
    ViewerTimelineRunner().stop(name);
}

void StopAllTimelines()
{
    ViewerTimelineRunner().stopAll();
}

void tiExecuteTimelineTimer(const QString &section)
{
    ViewerState &state = viewerState();
    core::TimelineEventActions actions;
    // A timeline goes on while the Viewer closes only if its events do nothing: a link
    // would open the maker's site, a video start replay what the closing just closed.
    actions.closing = [&state] { return state.Closing; };
    actions.stopAll = [] { StopAllTimelines(); };
    actions.show = [](const QString &s) { ShowListedObjects(s, QStringLiteral("TimelineInfo")); };
    actions.hide = [](const QString &s) { HideListedObjects(s, QStringLiteral("TimelineInfo")); };
    actions.changePage = [](const QString &s) { changePage(s); };
    // The event's own sound in lyd, named by its section, by the play rule of every event
    // sound (the background ducks for it).
    actions.sound = [](const QString &s) { PlayViewerEventSound(QStringLiteral("Timeline"), s); };
    actions.openMakerPage = [] { openMakerPage(); };
    actions.close = [] {
        if (TMainform *w = viewerWindows().Mainform)
            w->QuitViewer(false, false);
    };
    actions.startTimeline = [](const QString &name) { StartViewerTimeline(name); };
    // The editor's timeline window makes these events; they stop their timeline here too.
    actions.stopTimeline = [](const QString &name) { StopTimeline(name); };
    actions.startNewVideo = [](const core::TimelineEvent &event) { startVideo(event.info); };
    actions.startVideo = [](const core::TimelineEvent &) { startVideo(QStringLiteral("Video")); };
    core::RunTimelineEvent(state.ProjectIni, section, actions);
}

void InstallViewerTimelines()
{
    PageBehaviours &b = pageBehaviours();
    b.StartTimeline = [](const QString &name) { StartViewerTimeline(name); };
    b.StopTimeline = [](const QString &name) { StopTimeline(name); };
    b.StopAllTimelines = [] { StopAllTimelines(); };
}

} // namespace quorelle::viewer
