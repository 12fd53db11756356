/*
 * Connects the shared jukebox to the Viewer's state and page hooks, and keeps
 * viewerWindows().fmJukebox equal to the form that the media module holds.
 */
#include "viewer/viewer_jukebox.h"

#include "media/jukebox.h"
#include "viewer/page_behaviours.h"
#include "viewer/viewer_state.h"
#include "viewer/viewer_windows.h"

namespace quorelle::viewer {

void InstallViewerJukebox()
{
    media::JukeboxHost host;
    // The callbacks look the state up at each call, so later changes to it are seen.
    host.project = [] { return &viewerState().ProjectIni; };
    host.dataFolder = [] { return viewerState().dataFolder(); };
    host.buttonSize = [] { return viewerState().GazeButtonSize; };
    host.closeMainPlayer = [] {
        // The hook may be unset; the sound flags are set regardless.
        if (PageBehaviours &b = pageBehaviours(); b.StopMainPlayer)
            b.StopMainPlayer();
        viewerState().ObjectSoundDone = true;
        viewerState().PageSoundDone = true;
    };
    // The Viewer's switch scanning fills the scanning entries.
    media::setJukeboxHost(host);
    pageBehaviours().ExecuteJukebox = [](const QString &name, const QString &link, bool fromDest) {
        const bool taken = media::ExecuteJukeboxLink(name, link, fromDest);
        // Fetched again after the link has run, so the window list holds the form as it is now.
        viewerWindows().fmJukebox = media::fmJukebox();
        return taken;
    };
}

void CreateViewerJukebox()
{
    viewerWindows().fmJukebox = media::ensureJukebox();
}

void FreeViewerJukebox()
{
    if (media::fmJukebox())
        media::releaseJukebox();
    // Cleared in every case, so no pointer to a released form stays behind.
    viewerWindows().fmJukebox = nullptr;
}

} // namespace quorelle::viewer
