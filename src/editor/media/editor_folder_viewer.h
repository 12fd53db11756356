#pragma once

#include <QString>

#include <functional>

namespace quorelle::media {
class TfmThumbViewer;
}

namespace quorelle::editor {

/// The routine above this folder that the folder viewer reaches: the test-mode click links
/// include this folder, so the main window fills the slot at start-up. An empty slot opens
/// nothing and answers "no".
struct FolderViewerRoutines
{
    /// True when [section] `ExeFile` is a picture-folder link, which it then opens.
    std::function<bool(const QString &section, const QString &link, bool fromDest, bool thumbs)> openImageFolderLink;
};

/// The slot the click links fill; the folder viewer calls through it.
FolderViewerRoutines &folderViewerRoutines();

/// The thumbnail overview in the editor's window order (made at start-up, registered as
/// "TfmThumbViewer"); the folder viewer itself is made on its first use.
media::TfmThumbViewer *EditorThumbViewer();

/// A picture-folder link in test mode: the folder viewer (registered as "TfmFolderViewer")
/// or, with `thumbs`, the overview on the folder, remembering the object `trigger`.
void OpenEditorFolderViewer(const QString &folder, const QString &trigger, bool thumbs, int displayOrder);

} // namespace quorelle::editor
