#pragma once

#include <functional>

#include "core/play/click_links.h"
#include "media/play/click_link_runner.h"

#include <QString>
#include <QStringList>
#include <QUrl>

namespace quorelle::editor {

/// What the video-service link asks of the video-service windows.
using VideoServiceRequest = media::VideoServiceRequest;

/// The routines of the windows above this folder that the default `ClickNeighbourServices`
/// reach. Those windows include this folder, so they fill these slots instead of being
/// included: the main window installs them at start-up. An empty slot does nothing and
/// answers "no".
struct ClickRoutines
{
    std::function<void(const QString &)> lineReaderCommand;
};

/// The slots the windows fill; the default neighbours call through them.
ClickRoutines &clickRoutines();

/// The routines of neighbouring subsystems that a click, a link and the special buttons
/// call: the show and hide lists, the page change, timelines, the end of the test, the
/// jukebox, folder and video-service windows, scanning, the line reader, the sound
/// recorder and the user log. Until each is built the stand-ins below do nothing; the
/// last three reach outside the program and do their work.
class ClickNeighbourServices
{
public:
    virtual ~ClickNeighbourServices();

    /// Shows, or hides, the objects that [section] key names, with their effects.
    virtual void ShowObjectsFromKey(const QString &section, const QString &key);
    virtual void HideObjectsFromKey(const QString &section, const QString &key);
    /// Changes page by the trigger word's page target ("ObjektKlikSideskift", ...).
    virtual void ChangePageOnEvent(const QString &trigger);
    /// True while a page change is opening another project.
    virtual bool OpeningOtherProject();
    /// Starts or stops the named timeline of the page.
    virtual void StartTimeline(const QString &name);
    virtual void StopTimeline(const QString &name);
    /// Ends the test: the switch back to edit mode.
    virtual void EndTest();

    /// The jukebox on a "play:" link; true when it took the link.
    virtual bool ExecuteJukebox(const QString &name, const QString &link, bool fromDest);
    /// The folder viewer (or with `thumbs` the thumbnail overview) on a picture folder,
    /// remembering the object that opened it.
    virtual void OpenFolderViewer(const QString &folder, const QString &trigger, bool thumbs, int displayOrder);
    /// Shows the simple or the full video-service window modally, unless one is open.
    virtual void ShowVideoServiceWindow(const VideoServiceRequest &request);
    /// Stops the sound recorder's recording or playing.
    virtual void StopSoundRecorder();
    /// Pauses switch scanning while automatic scanning is on.
    virtual void PauseScanning();
    /// When switch scanning has started with automatic scanning, runs the scan click once.
    virtual void ScanClickAfterMessage();
    /// Runs the line reader's command of that handler name ("btnSLDForwardClick", ...).
    virtual void LineReaderCommand(const QString &handler);
    /// Centres the user-log window over the main window, shows it and opens its results.
    virtual void ShowLogResults();

    /// Opens a document, a picture, a folder or a web address with the desktop's program
    /// for it.
    virtual void OpenExternally(const QUrl &address);
    /// Starts one of our programs with an argument list in a folder; true when it started,
    /// its process id in `process` when known.
    virtual bool LaunchProgram(const QString &program, const QStringList &arguments, const QString &workingFolder,
                               qint64 *process);
    /// Waits while events flow (the wait after starting the Viewer).
    virtual void WaitWithMessages(int ms);
};

ClickNeighbourServices &clickNeighbours();
/// Installs the services (the caller keeps ownership); nullptr restores the stand-ins.
void setClickNeighbours(ClickNeighbourServices *services);

} // namespace quorelle::editor
