/*
 * Deletes the undo folder through the shell helper; a failure is only logged, so the caller
 * carries on regardless.
 */
#include "editor/objects/undo/clear_undo_folder.h"

#include "core/files/folders.h"
#include "core/files/shell_files.h"

namespace quorelle::editor {

void ClearUndoFolder()
{
    const QString folder = core::GetUndoFolder();
    if (!core::ShellDeleteFiles(folder, core::GetAppDataFolder()))
        qWarning("Could not delete the undo folder %s", qPrintable(folder));
}

} // namespace quorelle::editor
