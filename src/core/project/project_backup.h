#pragma once

#include <QDate>
#include <QString>

namespace quorelle::core {

/// The backup folder of a project in a chosen folder: <folder>/Backup_<name>_<dd-mm-yyyy>
/// (the date always in that form, whatever the desktop's date format).
QString ProjectBackupFolder(const QString &chosenFolder, const QString &projectName, const QDate &day);

enum class ProjectBackupResult {
    Made,
    /// A backup of that day lies in the chosen folder already.
    Exists,
    /// The chosen folder lies inside the project's data folder: the copy would hold itself.
    InsideProject,
    /// The copy failed; the half-made backup folder is gone again.
    Failed,
    /// The user stopped the copy; the half-made backup folder is gone again.
    Cancelled,
};

/// Copies a project into its backup folder in `chosenFolder`: the project file as
/// <name>.qtb (a project kept only as <name>.qtp is stored under .qtb) and the data folder
/// <name>/ with the shell copy and its progress window. `projectFolder` ends with "/".
ProjectBackupResult MakeProjectBackup(const QString &projectFolder, const QString &projectName,
                                      const QString &chosenFolder, const QDate &day);

} // namespace quorelle::core
