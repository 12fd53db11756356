/*
 * Connects the shared jukebox to the Viewer's data folder, main player and "play:" link hook. The
 * window order's fmJukebox is set again wherever a call here may have made or freed the jukebox.
 */
#include "viewer/media/viewer_jukebox.h"

#include "media/sound/event_sound_rule.h"
#include "media/windows/jukebox.h"
#include "media/windows/media_window_host.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/page_engine.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_windows.h"

namespace quorelle::viewer {

void InstallViewerJukebox()
{
    media::JukeboxHost host;
    host.dataFolder = [] { return viewerState().dataFolder(); };
    media::setJukeboxHost(host);
    // The media-window host (the video window's) gains the main player's close, when it
    // has none yet: the jukebox's music replaces the page's sound.
    media::MediaWindowHost media = media::mediaWindowHost();
    if (!media.closeMainPlayer) {
        media.closeMainPlayer = [] {
            if (PageBehaviours &b = pageBehaviours(); b.StopMainPlayer)
                b.StopMainPlayer();
            // The stopped sound can no longer end by itself, so both flags are set here for
            // whoever asks whether it is over.
            ViewerSoundFlags().MouseSoundFree = true;
            ViewerSoundFlags().PageSoundFree = true;
        };
        media::setMediaWindowHost(media);
    }
    pageBehaviours().ExecuteJukebox = [](const QString &name, const QString &link, bool fromDest) {
        const bool taken = media::ExecuteJukeboxLink(name, link, fromDest);
        // The link may have made the jukebox, so the pointer is taken over whatever `taken` says.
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
    // Cleared even when there was nothing to release.
    viewerWindows().fmJukebox = nullptr;
}

} // namespace quorelle::viewer
