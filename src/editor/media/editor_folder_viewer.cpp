/*
 * Connects the picture-folder windows of the media side to the editor. Both entry points install
 * the host callbacks first, then have the windows made that they need, and last put those that
 * exist into the tool-window registry. The callbacks keep no window pointer: each looks up the
 * main window or a routine slot when it is called, so a slot filled after the installation still
 * takes effect.
 */
#include "editor/media/editor_folder_viewer.h"

#include "core/project/settings_store.h"
#include "editor/common/call_if_filled.h"
#include "editor/common/editor_window_neighbours.h"
#include "editor/common/main_window_services.h"
#include "editor/common/tool_window_registry.h"
#include "editor/common/windows/tool_window_routines.h"
#include "editor/media/convert_video_form.h"
#include "editor/media/media_window_defaults.h"
#include "media/windows/folder_viewer.h"
#include "media/windows/media_window_host.h"
#include "media/windows/thumb_viewer.h"

#include <QApplication>
#include <QPalette>

namespace quorelle::editor {

namespace {

/// The editor's side of the folder viewer, its overview and recorder; every entry asks the
/// main window when it runs.
void installEditorFolderViewerHost()
{
    // Kept for the whole run, so opening many folders hands the callbacks to the media side just
    // once.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    media::FolderViewerHost host;
    host.openImageFolderLink = [](const QString &section, const QString &link, bool fromDest, bool thumbs) {
        return callIfFilled(folderViewerRoutines().openImageFolderLink, section, link, fromDest, thumbs);
    };
    host.convertVideos = [](const QString &folder) { ShowConvertVideoForFolder(folder); };
    host.projectDataFolder = [] {
        MainWindowServices *w = mainWindow();
        return w ? w->DataFolder() : QString();
    };
    host.mainPlayer = []() -> media::EventSoundPlayer * {
        MainWindowServices *w = mainWindow();
        return w ? w->MediaPlayer1() : nullptr;
    };
    // Paints nothing without a main window, a form or a direct child of it named btnRec1. Turning
    // red off takes the button colour from the application's palette, so no earlier colour has to
    // be stored.
    host.paintRecordButton = [](bool red) {
        MainWindowServices *w = mainWindow();
        QWidget *form = w ? w->Form() : nullptr;
        QWidget *button =
            form ? form->findChild<QWidget *>(QStringLiteral("btnRec1"), Qt::FindDirectChildrenOnly) : nullptr;
        if (!button)
            return;
        QPalette palette = button->palette();
        palette.setColor(QPalette::Button, red ? QColor(255, 0, 0) : QApplication::palette().color(QPalette::Button));
        button->setPalette(palette);
        button->setAutoFillBackground(red);
    };
    host.playbackVolume = [] { callIfFilled(toolWindowRoutines().playbackVolume); };
    host.recordingVolume = [] { callIfFilled(toolWindowRoutines().recordingVolume); };
    media::setFolderViewerHost(host);
    // Where the main window has installed no media-window host, the windows still need the
    // project and the main player.
    CompleteEditorMediaWindowHost();
}

// Skips a window that does not exist yet: after EditorThumbViewer the folder viewer may still be
// null.
void registerEditorFolderViewers()
{
    if (media::TfmThumbViewer *overview = media::fmThumbViewer())
        keepToolWindowRegistered(QStringLiteral("TfmThumbViewer"), overview);
    if (media::TfmFolderViewer *viewer = media::fmFolderViewer())
        keepToolWindowRegistered(QStringLiteral("TfmFolderViewer"), viewer);
}

} // namespace

FolderViewerRoutines &folderViewerRoutines()
{
    static FolderViewerRoutines routines;
    return routines;
}

media::TfmThumbViewer *EditorThumbViewer()
{
    installEditorFolderViewerHost();
    media::TfmThumbViewer *overview = media::ensureThumbViewer();
    registerEditorFolderViewers();
    return overview;
}

void OpenEditorFolderViewer(const QString &folder, const QString &trigger, bool thumbs, int displayOrder)
{
    installEditorFolderViewerHost();
    // The display order is no argument of OpenFolderViewer, so it is put into the settings before
    // the viewer opens.
    core::SettingsIni().writeInteger(QStringLiteral("QTB"), QStringLiteral("DisplayOrder"), displayOrder);
    // Both windows are made, whichever of them `thumbs` selects, so both can be registered before
    // one opens.
    media::ensureThumbViewer();
    media::ensureFolderViewer();
    registerEditorFolderViewers();
    media::OpenFolderViewer(folder, trigger, thumbs);
}

} // namespace quorelle::editor
