#pragma once

#include <QString>

namespace quorelle::core {

/// Gives a folder its own icon in file managers (the packers mark the package folders this
/// way): the folder is made with any missing parents and its ".directory" file names the
/// icon; other entries of an existing ".directory" stay. When the file cannot be written the
/// user is told "Invalid directory setting... no changes have been made" and the caller goes on.
void SetFolderIcon(const QString &folder, const QString &iconFile);

} // namespace quorelle::core
