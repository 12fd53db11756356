#pragma once

#include <QString>

namespace quorelle::viewer {

class TMainform;

/// Gives the shared folder viewer, overview and recorder the Viewer's side (its picture-folder
/// link, main player and record button; no MP4 conversion, no volume windows) and makes
/// the page commands wait while either window covers the page.
void InstallViewerFolderViewer(TMainform &window);

/// The folder viewer and the overview in the Viewer's window order, made at start-up.
void CreateViewerFolderViewers();
void FreeViewerFolderViewers();

/// A picture-folder link: the folder viewer on the folder, or with `thumbs` the overview.
void OpenViewerFolderViewer(const QString &folder, const QString &trigger, bool thumbs, int displayOrder);

} // namespace quorelle::viewer
