#pragma once

#include <QString>
#include <QStringList>

namespace quorelle::core {

/// Copies what lies in `sourceFolder`, a folder of the project whose data folder is
/// `dataFolder`, into `targetFolder`, subfolders as subfolders, as a package takes it: the
/// contents of every file, never a link, since a package travels to another machine where a
/// link leads nowhere or somewhere else. A link into the project is copied as the file or
/// folder it leads to; a link that leads out of the project is left out, its path below the
/// data folder added to `leftOut` for the packer's report. Anything that is no file or folder
/// (a FIFO, a device) is left out as missing. Files of the same name are replaced and keep
/// their modification time. False when a copy could not be written, or when `targetFolder`
/// lies in `sourceFolder` (links followed), where nothing is copied; `failedFile` then names
/// the first file or folder of the target that could not be (the packer tells it).
bool CopyProjectFilesForPackage(const QString &dataFolder, const QString &sourceFolder, const QString &targetFolder,
                                QStringList *leftOut, QString *failedFile = nullptr);

} // namespace quorelle::core
