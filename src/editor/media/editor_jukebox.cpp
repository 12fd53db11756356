#include "editor/media/editor_jukebox.h"

#include "editor/common/editor_window_neighbours.h"
#include "editor/common/editor_window_routines.h"
#include "editor/common/main_window_services.h"
#include "media/jukebox.h"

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
    host.project = []() -> core::IniDocument * {
        MainWindowServices *w = mainWindow();
        return w ? &w->ProjectIni() : nullptr;
    };
    host.dataFolder = [] {
        MainWindowServices *w = mainWindow();
        return w ? w->DataFolder() : QString();
    };
    host.taskbarHeight = [] { return GetTaskbarHeight(); };
    host.closeMainPlayer = [] {
        if (MainWindowServices *w = mainWindow())
            w->CloseMediaPlayer1();
        editorWindowNeighbours().SetEventSoundsDone();
    };
    // The editor's scanning does not reach media windows yet: its entries stay empty.
    media::setJukeboxHost(host);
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
