/*
 * Links the shared video window to the Viewer. InstallViewerVideoWindow fills a host with
 * callbacks that read the Viewer's state when they are called, so a change of project or scale
 * needs no new installation. It also registers the play and close functions as page behaviours,
 * through which links and show/hide reach them. PlayViewerVideoInWindow turns a control into a
 * request for the media layer, and CloseViewerVideoWindow leaves the window by its own exit
 * command.
 */
#include "viewer/media/viewer_video_window.h"

#include "controls/objects/windows_media_player2.h"
#include "core/files/picture_file_names.h"
#include "core/files/write_report.h"
#include "core/play/event_keys.h"
#include "core/project/settings_store.h"
#include "media/sound/event_sound_rule.h"
#include "media/video/video_window.h"
#include "platform/wait.h"
#include "viewer/access/viewer_scanning.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/page_engine.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/interaction/viewer_links.h"
#include "viewer/media/viewer_videos.h"
#include "viewer/objects/project_scale.h"

#include <QGuiApplication>
#include <QScreen>

namespace quorelle::viewer {

namespace {

// Falls back from the window's screen to the primary one, and to a fixed 1024 x 768 area when
// there is no screen at all, so callers get a usable rectangle.
QRect screenOf(const QWidget *window)
{
    const QScreen *screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

// A wait function set in the link services takes precedence over the platform's. `ms` must not be
// negative: the cast to quint32 would turn -1 into 4294967295.
void viewerWait(int ms)
{
    if (ViewerLinkServices &services = viewerLinkServices(); services.wait)
        services.wait(ms);
    else
        platform::WaitWithMessages(quint32(ms));
}

} // namespace

void InstallViewerVideoWindow(TMainform &window)
{
    media::VideoWindowHost host;
    host.project = [] { return &viewerState().ProjectIni; };
    host.saveProject = [] { core::ReportWrite(viewerState().ProjectIni.updateFileWithOwnChanges()); };
    host.mainWindow = []() -> QWidget * { return viewerWindows().Mainform; };
    host.buttonSize = [] { return viewerState().GazeButtonSize; };
    host.scaleToProject = [](int value) { return ScaleToProject(value, viewerState().ProjectScale); };
    host.videoFile = [](const QString &name) {
        return core::pictures::FindObjectVideoFile(viewerState().dataFolder(), name);
    };
    host.controlbarHeight = [](const controls::TWindowsMediaPlayer2 *video) { return GetControlbarHeight(video); };
    // Back on its page the video gets its command pictures again, the full-screen one too.
    host.videoReturned = [](controls::TWindowsMediaPlayer2 *video) { LayVideoCommandPictures(video, true); };
    // The menu is shared by the videos, so it is rebuilt for this one before it is returned.
    host.pageVideoBookmarks = [](controls::TWindowsMediaPlayer2 *video) -> QMenu * {
        CreateWindowsVideoBooksmarks(video);
        return PopupMenuVideoBookmarks();
    };
    host.wait = viewerWait;
    // Read under the project's name in the settings, not in the project file. Without an entry
    // scanning stays enabled.
    host.scanDisabled = [] {
        return core::SettingsIni().readBool(viewerState().ProjectName, QStringLiteral("disableScan"), false);
    };
    // Adds the scanning entries, so it comes before the host is handed over on the next line.
    FillViewerMediaScanEntries(host);
    media::setVideoWindowHost(host);
    // Counts two windows as covering the page: the shared video window and the video service's.
    window.hooks().MediaWindowShown = [] { return media::VideoWindowShown() || ViewerVideoServiceWindowShown(); };
    // The links and show/hide reach the video window from below it.
    pageBehaviours().PlayVideoInWindow = PlayViewerVideoInWindow;
    pageBehaviours().CloseVideoWindow = CloseViewerVideoWindow;
}

bool PlayViewerVideoInWindow(QWidget *control)
{
    TMainform *main = viewerWindows().Mainform;
    if (!main || !control)
        return false;
    ViewerState &state = viewerState();
    media::VideoLinkRequest request;
    request.project = &state.ProjectIni;
    // The main window stands for the page and uses the current page's section, while another
    // control uses the section named after it. A control "K3" reads its link from section "K3".
    request.section = control == main ? core::pageSection(state.CurrentPage) : control->objectName();
    request.dataFolder = state.dataFolder();
    request.control = control;
    // Area and size come from the screen the main window is on, so the request follows the Viewer
    // to a second monitor.
    request.area = screenOf(main);
    request.screen = request.area.size();
    request.caption = main->windowTitle();
    request.wait = viewerWait;
    // Stopping the player depends on the behaviour being set, but the two sound flags are set to
    // true either way.
    request.closeMainPlayer = [] {
        if (PageBehaviours &b = pageBehaviours(); b.StopMainPlayer)
            b.StopMainPlayer();
        ViewerSoundFlags().MouseSoundFree = true;
        ViewerSoundFlags().PageSoundFree = true;
    };
    return media::PlayVideoInWindow(&media::videoWindowAccess(), request);
}

void CloseViewerVideoWindow()
{
    // The check comes first because the next line dereferences the window.
    if (media::VideoWindowShown())
        media::fmWindowsVideoDisplay()->Exit2Click();
}

} // namespace quorelle::viewer
