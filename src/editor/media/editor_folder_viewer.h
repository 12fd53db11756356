#pragma once

#include <QString>

namespace quorelle::media {
class TfmThumbViewer;
}

namespace quorelle::editor {

/// The thumbnail overview in the editor's window order (made at start-up, registered as
/// "TfmThumbViewer"); the folder viewer itself is made on its first use.
media::TfmThumbViewer *EditorThumbViewer();

/// A picture-folder link in test mode: the folder viewer (registered as "TfmFolderViewer")
/// or, with `thumbs`, the overview on the folder, remembering the object `trigger`.
void OpenEditorFolderViewer(const QString &folder, const QString &trigger, bool thumbs, int displayOrder);

} // namespace quorelle::editor
