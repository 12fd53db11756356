/*
 * Completes the media windows' host with fallbacks for the project, its save and the main player's
 * close. The current host is fetched as a copy, its empty entries are filled and the result is
 * installed again, so entries that a host already supplied stay in force.
 */
#include "editor/media/media_window_defaults.h"

#include "core/files/write_report.h"
#include "core/project/ini_document.h"
#include "editor/common/editor_window_neighbours.h"
#include "editor/common/main_window_services.h"
#include "media/windows/media_window_host.h"

namespace quorelle::editor {

void CompleteEditorMediaWindowHost()
{
    media::MediaWindowHost media = media::mediaWindowHost();
    if (!media.project) {
        // The main window is looked up at each call, not captured here, so one made later is still
        // found; without one the project is null.
        media.project = []() -> core::IniDocument * {
            MainWindowServices *w = mainWindow();
            return w ? &w->ProjectIni() : nullptr;
        };
    }
    if (!media.saveProject) {
        media.saveProject = [] {
            if (MainWindowServices *w = mainWindow())
                core::ReportWrite(w->ProjectIni().updateFile());
        };
    }
    if (!media.closeMainPlayer) {
        media.closeMainPlayer = [] {
            if (MainWindowServices *w = mainWindow())
                w->CloseMediaPlayer1();
            editorWindowNeighbours().SetEventSoundsDone();
        };
    }
    media::setMediaWindowHost(media);
}

} // namespace quorelle::editor
