/*
 * Binds the actions of timeline events to calls on the host and hands them, with the due section,
 * to core::RunTimelineEvent. The page change, the maker page and the two video starts add
 * something of their own; the others pass straight through.
 */
#include "media/page/page_timelines.h"

#include "core/help/context_help.h"
#include "core/play/timeline_runner.h"
#include "core/project/timeline_store.h"

#include <QString>
#include <QUrl>

namespace quorelle::media {

PageTimelineHost::~PageTimelineHost() = default;

void RunPageTimelineEvent(PageTimelineHost &host, const QString &section)
{
    // The actions hold the host by reference, so none may be called once the host is gone.
    core::TimelineEventActions actions;
    actions.closing = [&host] { return host.closing(); };
    actions.belongs = [&host](const core::TimelineEvent &event) { return host.eventBelongs(event); };
    actions.stopAll = [&host] { host.stopAllTimelines(); };
    actions.show = [&host](const QString &s) { host.showListedObjects(s); };
    actions.hide = [&host](const QString &s) { host.hideListedObjects(s); };
    actions.changePage = [&host](const QString &s) {
        // Later events of this and every other timeline belong to the page being left.
        host.stopAllTimelines();
        // Comes after the stop: the other way round, timelines the new page had already started
        // could be stopped too.
        host.changePage(s);
    };
    actions.sound = [&host](const QString &s) { host.playSound(s); };
    actions.openMakerPage = [&host] {
        // The site is the editor's setting; without one nothing opens.
        const QString site = core::makerHomePage();
        if (!site.isEmpty())
            host.openExternally(QUrl(site));
    };
    actions.close = [&host] { host.closePlay(); };
    actions.startTimeline = [&host](const QString &name) { host.startTimeline(name); };
    actions.stopTimeline = [&host](const QString &name) { host.stopTimeline(name); };
    // This event names its video in `info`; the plain one below passes "Video" whatever its `info`
    // holds.
    actions.startNewVideo = [&host](const core::TimelineEvent &event) { host.startVideo(event, event.info); };
    actions.startVideo = [&host](const core::TimelineEvent &event) { host.startVideo(event, QStringLiteral("Video")); };
    core::RunTimelineEvent(host.projectIni(), section, actions);
}

} // namespace quorelle::media
