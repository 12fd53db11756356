/*
 * Supplies the default behaviour behind the calls that clicks, links and special buttons make to
 * other subsystems. Callers go through `clickNeighbours()`, which hands out an installed
 * replacement or else the shared default object. The default methods forward to editor routines,
 * to the main window and scanning services when these exist, or to slots that higher windows fill.
 * A slot must therefore be filled before its command can have any effect.
 */
#include "editor/events/click_neighbour_services.h"

#include "core/files/desktop_documents.h"
#include "core/play/video_bookmarks.h"
#include "core/project/ini_document.h"
#include "editor/common/call_if_filled.h"
#include "editor/common/main_window_services.h"
#include "editor/common/scanning_services.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/log_host.h"
#include "editor/events/pages/page_change.h"
#include "editor/events/pages/show_page_neighbours.h"
#include "editor/events/sounds/sound_recorder_form.h"
#include "editor/media/editor_folder_viewer.h"
#include "editor/media/editor_jukebox.h"
#include "editor/objects/show_hide_objects.h"
#include "editor/project/open_project.h"
#include "media/video/video_service_opener.h"
#include "platform/wait.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace quorelle::editor {

namespace {
ClickNeighbourServices clickStandIns;
// Not owned here; null selects `clickStandIns`.
ClickNeighbourServices *installedClickNeighbourServices = nullptr;
} // namespace

// The object is built at the first call and the same one is returned by reference afterwards, so a
// slot filled through it is seen by later callers.
ClickRoutines &clickRoutines()
{
    static ClickRoutines routines;
    return routines;
}

ClickNeighbourServices::~ClickNeighbourServices() = default;

void ClickNeighbourServices::ShowLogResults()
{
    ShowEditorLogResults();
}

void ClickNeighbourServices::LineReaderCommand(const QString &handler)
{
    callIfFilled(clickRoutines().lineReaderCommand, handler);
}

void ClickNeighbourServices::StopSoundRecorder()
{
    // The full qualification is needed: inside the class the bare name finds this method, which
    // would then call itself without end.
    quorelle::editor::StopSoundRecorder();
}

// The switch is clicked only outside edit mode, so a call while already editing changes nothing.
void ClickNeighbourServices::EndTest()
{
    MainWindowServices *w = mainWindow();
    if (w && !w->EditMode())
        w->designmode1Click();
}

void ClickNeighbourServices::ShowObjectsFromKey(const QString &section, const QString &key)
{
    editor::ShowObjectsFromKey(section, key);
}

void ClickNeighbourServices::HideObjectsFromKey(const QString &section, const QString &key)
{
    editor::HideObjectsFromKey(section, key);
}

// The timelines sit above this folder; the page show's slot, filled at start-up, serves the
// click links too.
void ClickNeighbourServices::StartTimeline(const QString &name)
{
    callIfFilled(showPageRoutines().startTimeline, name);
}

void ClickNeighbourServices::StopTimeline(const QString &name)
{
    callIfFilled(showPageRoutines().stopTimeline, name);
}

void ClickNeighbourServices::ChangePageOnEvent(const QString &trigger)
{
    editor::ChangePageOnEvent(trigger);
}

bool ClickNeighbourServices::OpeningOtherProject()
{
    return FollowLinksWhileEditing();
}

bool ClickNeighbourServices::ExecuteJukebox(const QString &name, const QString &link, bool fromDest)
{
    return ExecuteEditorJukebox(name, link, fromDest);
}

void ClickNeighbourServices::OpenFolderViewer(const QString &folder, const QString &trigger, bool thumbs,
                                              int displayOrder)
{
    OpenEditorFolderViewer(folder, trigger, thumbs, displayOrder);
}

// The request is passed on unchanged; what the window needs from the editor is set on the opener
// first, since `OpenVideoServiceWindow` receives both together.
void ClickNeighbourServices::ShowVideoServiceWindow(const VideoServiceRequest &request)
{
    media::VideoServiceOpener opener;
    media::VideoServiceHost &host = opener.host;
    // `BigButtonSize` and switch scanning come from the shared media-window host, as for the
    // video window: the opener enlarges the shared size around the simple window and sets it
    // back, and the window hands the main window its switch keys back when it closes.
    host.projectName = [] { return mainWindow() ? mainWindow()->ProjectName() : QString(); };
    opener.parent = mainWindow() ? mainWindow()->Form() : nullptr;
    // The window lists (`IsMediaWindowOpen` among them) find it while it is open.
    opener.windowMade = [](QWidget *window, const QString &className) { registerToolWindow(className, window); };
    media::OpenVideoServiceWindow(request, opener);
}

void ClickNeighbourServices::PauseScanning()
{
    const ScanningServices *s = scanning();
    if (MainWindowServices *w = mainWindow(); w && s && s->AutoScanOn())
        w->PauseSkanClick();
}

// Stricter than `PauseScanning`: automatic scanning must be on and scanning must also have
// started, otherwise no click is run.
void ClickNeighbourServices::ScanClickAfterMessage()
{
    const ScanningServices *s = scanning();
    if (MainWindowServices *w = mainWindow(); w && s && s->AutoScanOn() && s->ScanStarted())
        w->ScanClick1Click();
}

// An address that `DesktopMayOpen` refuses is dropped without a message, and the caller gets no
// answer either way.
void ClickNeighbourServices::OpenExternally(const QUrl &address)
{
    if (core::DesktopMayOpen(address))
        QDesktopServices::openUrl(address);
}

// A detached process keeps running after the editor closes. False means it could not be started.
bool ClickNeighbourServices::LaunchProgram(const QString &program, const QStringList &arguments,
                                           const QString &workingFolder, qint64 *process)
{
    return QProcess::startDetached(program, arguments, workingFolder, process);
}

void ClickNeighbourServices::WaitWithMessages(int ms)
{
    // `ms` must be 0 or more, because the cast turns -1 into 4294967295.
    platform::WaitWithMessages(quint32(ms));
}

ClickNeighbourServices &clickNeighbours()
{
    return installedClickNeighbourServices ? *installedClickNeighbourServices : clickStandIns;
}

// The caller must pass nullptr before its object dies, as only the pointer is kept.
void setClickNeighbours(ClickNeighbourServices *services)
{
    installedClickNeighbourServices = services;
}

} // namespace quorelle::editor
