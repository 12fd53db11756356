/*
 * Fills the shared folder viewer's host with callbacks into the Viewer and looks after the two
 * windows it shows. The callbacks fetch the main window at each call and hold no pointer to it.
 * Opening a folder stores the display order, then ensures both windows, then opens.
 */
#include "viewer/media/viewer_folder_viewer.h"

#include "core/project/settings_store.h"
#include "media/windows/folder_viewer.h"
#include "media/windows/thumb_viewer.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/interaction/viewer_links.h"
#include "viewer/media/viewer_sound_recorder.h"

#include <QPushButton>
#include <QUrl>

namespace quorelle::viewer {

void InstallViewerFolderViewer(TMainform &window)
{
    media::FolderViewerHost host;
    host.openImageFolderLink = [](const QString &section, const QString &link, bool fromDest, bool thumbs) {
        return OpenPictureFolderLink(section, link, fromDest, thumbs);
    };
    host.openFolder = [](const QString &folder) {
        ViewerLinkServices &services = viewerLinkServices();
        // The fallback gets a default-made host instead of the installed one, whose openFolder is
        // this very lambda.
        if (services.openExternally)
            services.openExternally(QUrl::fromLocalFile(folder));
        else
            media::OpenFolderInFileManager(media::FolderViewerHost(), folder);
    };
    host.copyDisplayOrderOnReopen = true;
    host.projectDataFolder = [] { return viewerState().dataFolder(); };
    host.mainPlayer = []() -> media::EventSoundPlayer * {
        TMainform *main = viewerWindows().Mainform;
        return main ? main->MediaPlayer1() : nullptr;
    };
    host.paintRecordButton = [](bool red) {
        if (TMainform *main = viewerWindows().Mainform)
            PaintRecordButton(main->btnRec1(), red);
    };
    media::setFolderViewerHost(host);
    // A picture-folder link reaches the folder viewer from the links below it.
    pageBehaviours().OpenFolderViewer = OpenViewerFolderViewer;
    // The page commands wait while the viewer or the overview covers the page.
    auto shown = window.hooks().MediaWindowShown;
    // The hook found here is kept and asked first, so windows it already reported still count; an
    // empty one counts as false.
    window.hooks().MediaWindowShown = [shown] { return (shown && shown()) || media::FolderViewerShown(); };
}

void CreateViewerFolderViewers()
{
    viewerWindows().fmFolderViewer = media::ensureFolderViewer();
    viewerWindows().fmThumbViewer = media::ensureThumbViewer();
}

void FreeViewerFolderViewers()
{
    media::releaseThumbViewer();
    media::releaseFolderViewer();
    // Cleared so that the window order keeps no pointer to a window released above.
    viewerWindows().fmFolderViewer = nullptr;
    viewerWindows().fmThumbViewer = nullptr;
}

void OpenViewerFolderViewer(const QString &folder, const QString &trigger, bool thumbs, int displayOrder)
{
    // The order goes into the settings, as OpenFolderViewer below takes no such argument.
    core::SettingsIni().writeInteger(QStringLiteral("QTB"), QStringLiteral("DisplayOrder"), displayOrder);
    // Fetches both windows again, so a link also works after FreeViewerFolderViewers has cleared
    // the pointers.
    CreateViewerFolderViewers();
    media::OpenFolderViewer(folder, trigger, thumbs);
}

} // namespace quorelle::viewer
