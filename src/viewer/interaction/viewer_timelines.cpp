#include "viewer/interaction/viewer_timelines.h"

#include "controls/objects/windows_media_player2.h"
#include "core/files/desktop_documents.h"
#include "core/play/event_keys.h"
#include "core/play/timeline_runner.h"
#include "core/project/timeline_store.h"
#include "media/page/page_timelines.h"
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

/// The Viewer as the player of a timeline's events.
class ViewerTimelineHost final : public media::PageTimelineHost
{
public:
    const core::IniDocument &projectIni() const override { return viewerState().ProjectIni; }
    // A timeline goes on while the Viewer closes only if its events do nothing: a link
    // would open the maker's site, a video start replay what the closing just closed.
    bool closing() const override { return viewerState().Closing; }
    bool eventBelongs(const core::TimelineEvent &) const override { return true; }
    void startTimeline(const QString &name) override { StartViewerTimeline(name); }
    // The editor's timeline window makes these events; they stop their timeline here too.
    void stopTimeline(const QString &name) override { StopTimeline(name); }
    void stopAllTimelines() override { StopAllTimelines(); }
    void showListedObjects(const QString &section) override { ShowListedObjects(section, QStringLiteral("TimelineInfo")); }
    void hideListedObjects(const QString &section) override { HideListedObjects(section, QStringLiteral("TimelineInfo")); }
    void changePage(const QString &section) override { ChangeViewerPageOnTimelineEvent(section); }
    // The event's own sound in lyd, named by its section (the background ducks for it).
    void playSound(const QString &section) override { PlayViewerEventSound(QStringLiteral("Timeline"), section); }
    // The desktop's browser, unless a test stands in for it.
    void openExternally(const QUrl &address) override
    {
        if (!core::DesktopMayOpen(address))
            return;
        if (const auto &open = viewerLinkServices().openExternally)
            open(address);
        else
            QDesktopServices::openUrl(address);
    }
    void closePlay() override
    {
        if (TMainform *w = viewerWindows().Mainform)
            w->QuitViewer(false, false);
    }
    void startVideo(const core::TimelineEvent &, const QString &name) override { viewer::startVideo(name); }
};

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
    ViewerTimelineHost host;
    media::RunPageTimelineEvent(host, section);
}

void InstallViewerTimelines()
{
    PageBehaviours &b = pageBehaviours();
    b.StartTimeline = [](const QString &name) { StartViewerTimeline(name); };
    b.StopTimeline = [](const QString &name) { StopTimeline(name); };
    b.StopAllTimelines = [] { StopAllTimelines(); };
}

} // namespace quorelle::viewer
