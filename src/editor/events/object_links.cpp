/*
 * Runs click and page links in test mode by handing the media runners a host, a bundle of
 * callbacks and settings bound to the editor's main window. A click goes first through the
 * object's link and, if that run returns true, on to its click events; a page link stops after the
 * link. A new host is built for each run, so what must last between runs is kept in the selection,
 * the services or a static. Without a main window the entry points do nothing or return false.
 */
#include "editor/events/object_links.h"

#include "controls/objects/windows_media_player2.h"
#include "core/play/click_links.h"
#include "core/play/event_keys.h"
#include "core/play/page_arrows.h"
#include "core/project/ini_document.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/common/play/page_runtime.h"
#include "editor/common/play/page_runtime_routines.h"
#include "editor/events/click_neighbour_services.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/project/project_neighbours.h"
#include "media/play/click_link_runner.h"
#include "media/sound/event_sound_rule.h"
#include "platform/timer.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

namespace quorelle::editor {

namespace {

// Before a program or the Viewer starts: the sounds and videos of the page stop, as they
// do when the editor ends.
void stopMediaBeforeLaunch(MainWindowServices *w)
{
    w->CloseMediaPlayer1();
    clickNeighbours().StopSoundRecorder();
    // The cast gives null for an empty selection or another kind of control, so stop() is reached
    // only when a video player is selected.
    if (auto *video = qobject_cast<controls::TWindowsMediaPlayer2 *>(w->SelectObject().Ctrl))
        video->stop();
    projectNeighbours().CloseAllPageVideos();
    if (w->BackgroundSoundOn())
        FreeBackgroundPlayer();
}

// Null both when the main form has no control of that name and when the control found is not a
// platform::Timer.
platform::Timer *afterExecuteFileTimer()
{
    QObject *found = nullptr;
    if (!FindMainFormControl(QStringLiteral("tiAfterExecuteFile"), &found))
        return nullptr;
    return qobject_cast<platform::Timer *>(found);
}

// The editor's side of a click in test mode.
media::ClickLinkHost clickHost(MainWindowServices *w)
{
    media::ClickLinkHost host;
    // A pointer, not a copy: the project document of the main window must outlive the host.
    host.project = &w->ProjectIni();
    host.dataFolder = w->DataFolder();
    // Evaluated at each call rather than when the host is built, so a close or project switch that
    // begins during a run is seen by the next check.
    host.blocked = [w] { return w->Closing() || clickNeighbours().OpeningOtherProject(); };
    host.executeJukebox = [](const QString &name, const QString &link, bool fromDest) {
        return clickNeighbours().ExecuteJukebox(name, link, fromDest);
    };
    host.openFolderViewer = [](const QString &folder, const QString &trigger, bool thumbs, int order) {
        clickNeighbours().OpenFolderViewer(folder, trigger, thumbs, order);
    };
    host.scanClickAfterMessage = [] { clickNeighbours().ScanClickAfterMessage(); };
    host.pauseScanning = [] { clickNeighbours().PauseScanning(); };
    host.showVideoServiceWindow = [](const VideoServiceRequest &r) { clickNeighbours().ShowVideoServiceWindow(r); };
    host.playVideoInWindow = [](QWidget *control) { return PlayVideoInWindow(control); };
    host.showImageFullScreen = [](QWidget *control) { ShowImageFullScreen(control); };
    host.openExternally = [](const QUrl &address) { clickNeighbours().OpenExternally(address); };
    host.stopMediaBeforeLaunch = [w] { stopMediaBeforeLaunch(w); };
    // No value when the project has not set KvibButton; otherwise the arrow size, worked out with
    // the form's current width, and the two colours. Without a form the width passed is 0.
    host.arrowsToPass = [w]() -> std::optional<media::ArrowSettings> {
        const core::IniDocument &project = w->ProjectIni();
        if (!project.readBool(QStringLiteral("Projekt"), core::clickkeys::KvibButton, false))
            return std::nullopt;
        const int clientWidth = w->Form() ? w->Form()->width() : 0;
        return media::ArrowSettings{core::ReadABSize(project, clientWidth), core::ReadLColor(project),
                                    core::ReadRColor(project)};
    };
    host.launch = [](const QString &program, const QStringList &arguments, const QString &folder, qint64 *process) {
        return clickNeighbours().LaunchProgram(program, arguments, folder, process);
    };
    // The test mode starts a linked project's Viewer once while it runs, as the Viewer does.
    static media::StartedViewers startedViewers;
    // Static because each run gets a new host; a record held in the host would forget the Viewers
    // started by earlier clicks.
    host.startedViewers = &startedViewers;
    host.wait = [](int ms) { clickNeighbours().WaitWithMessages(ms); };
    host.afterExecuteFile = afterExecuteFileTimer();

    host.showList = [](const QString &section, const QString &key) {
        clickNeighbours().ShowObjectsFromKey(section, key);
    };
    host.hideList = [](const QString &section, const QString &key) {
        clickNeighbours().HideObjectsFromKey(section, key);
    };
    host.hasAnyAction = [](const QString &name) { return HasClickAction(name, QStringLiteral("All")); };
    // Page changes read the negation of this flag as "page sound playing", so setting it tells
    // them that the sound is over.
    host.pageSoundDone = [] { SoundFree().PageSoundFree = true; };
    // The name is ignored; only the kind of click picks the trigger. A text link gives
    // LinkKlikSideskift, any other click ObjektKlikSideskift.
    host.changePage = [](const QString &, bool linkClick) {
        clickNeighbours().ChangePageOnEvent(linkClick ? QStringLiteral("LinkKlikSideskift")
                                                      : QStringLiteral("ObjektKlikSideskift"));
    };
    host.openingOtherProject = [] { return clickNeighbours().OpeningOtherProject(); };
    host.startTimeline = [](const QString &name) { clickNeighbours().StartTimeline(name); };
    host.stopTimeline = [](const QString &name) { clickNeighbours().StopTimeline(name); };
    host.quit = [] { clickNeighbours().EndTest(); };
    host.startVideo = [](const QString &section, const QString &key) { StartVideoFromTimeline(section, key); };
    return host;
}

} // namespace

void ExecuteObjectLink()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    // Guarded, because running the link may destroy the control; the pointer then turns null and
    // the second test below skips the click events.
    QPointer<QWidget> clicked = w->SelectObject().Ctrl;
    if (media::RunObjectLink(clickHost(w), clicked) && clicked)
        FireClickEvents(clicked);
}

void ExecutePageLink()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    media::RunPageLink(clickHost(w), core::pageSection(w->CurrentPage()), w->Form());
}

// Checks closing and project opening again, since the link that ran just before may have started
// either.
void FireClickEvents(QWidget *clicked)
{
    MainWindowServices *w = mainWindow();
    if (!w || !clicked || w->Closing() || clickNeighbours().OpeningOtherProject())
        return;
    // The selection must be set before the run, because the host's callbacks and other editor code
    // look the control up there.
    w->SelectObject().Ctrl = clicked;
    media::RunClickEvents(clickHost(w), clicked, w->LinkSelected(), w->SelectObject().sTag);
}

bool OpenImageFolderLink(const QString &name, const QString &link, bool fromDest, bool thumbs)
{
    // The short circuit keeps clickHost from being called with a null window, which it would
    // dereference at once.
    MainWindowServices *w = mainWindow();
    return w && media::RunPictureFolderLink(clickHost(w), name, link, fromDest, thumbs);
}

bool OpenVideoServiceLink(const QString &section)
{
    MainWindowServices *w = mainWindow();
    return w && media::RunVideoServiceLink(clickHost(w), section);
}

} // namespace quorelle::editor
