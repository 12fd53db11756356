#include "editor/media/editor_jukebox.h"

#include "editor/common/editor_window_neighbours.h"
#include "editor/common/main_window_services.h"
#include "editor/media/media_window_defaults.h"
#include "media/windows/jukebox.h"
#include "media/windows/media_window_host.h"

namespace quorelle::editor {

namespace {

/// The editor's side of the jukebox; every entry asks the main window when it runs.
void installEditorJukeboxHost()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    media::JukeboxHost host;
    host.dataFolder = [] {
        MainWindowServices *w = mainWindow();
        return w ? w->DataFolder() : QString();
    };
    media::setJukeboxHost(host);
    // Where the main window has installed no media-window host, the jukebox still needs
    // the project and the main player.
    CompleteEditorMediaWindowHost();
}

} // namespace

bool ExecuteEditorJukebox(const QString &name, const QString &link, bool fromDest)
{
    installEditorJukeboxHost();
    return media::ExecuteJukeboxLink(name, link, fromDest);
}

void StopEditorJukebox()
{
    if (media::TfmJukebox *jukebox = media::fmJukebox())
        jukebox->StopPlayer();
}

} // namespace quorelle::editor
