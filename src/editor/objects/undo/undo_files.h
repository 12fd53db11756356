#pragma once

#include <QString>

namespace quorelle::editor {

// File steps of the undo restore. Names come from the undo document, which took them from
// the project file: every name must be one path component, and every file touched stays
// inside the project's data folder or the undo folder.

/// Undo folder + entry + suffix, or empty when that is not one file name.
QString undoCopyPath(const QString &entry, const QString &suffix);
/// The data folder's file `folder`/`fileName` (found whatever its letter case), or empty
/// when the name is not one path component or the path leads out of the project (logged).
QString dataFilePath(const QString &folder, const QString &fileName);

/// Why the project's data folder cannot be reached now (Danish, translated when shown): its
/// folder or the drive it lay on is gone, as with a pulled stick. Empty when it is there.
QString UnreachedDataFolderReason();

/// Copies when the source exists and, unless `overwrite`, the target does not; false when
/// nothing was copied.
bool copyUndoFile(const QString &source, const QString &target, bool overwrite);
/// Makes the file writable and deletes it; nothing for an empty path or a missing file.
void deleteUndoFile(const QString &path);

} // namespace quorelle::editor
