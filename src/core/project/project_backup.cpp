/*
 * Makes a dated copy of one project. The folder name is built first, both refusals are decided
 * before anything is written, and only then is the folder made and filled, the project file before
 * the data folder. Each failure after the folder exists goes through one clean-up step that
 * removes the folder again.
 */
#include "core/project/project_backup.h"

#include "core/files/folder_containment.h"
#include "core/files/shell_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quorelle::core {

QString ProjectBackupFolder(const QString &chosenFolder, const QString &projectName, const QDate &day)
{
    QString folder = QDir::fromNativeSeparators(chosenFolder);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + QStringLiteral("Backup_") + projectName + QLatin1Char('_') + day.toString(QStringLiteral("dd-MM-yyyy"));
}

ProjectBackupResult MakeProjectBackup(const QString &projectFolder, const QString &projectName,
                                      const QString &chosenFolder, const QDate &day)
{
    const QString target = ProjectBackupFolder(chosenFolder, projectName, day);
    const QString data = projectFolder + projectName;
    if (isInsideFolder(target, data))
        return ProjectBackupResult::InsideProject;
    // An existing folder has to be refused before mkpath, which also succeeds on a folder that is
    // already there: the clean-up below would then delete an earlier backup.
    if (QFileInfo::exists(target))
        return ProjectBackupResult::Exists;
    if (!QDir().mkpath(target))
        return ProjectBackupResult::Failed;

    const auto fail = [&](ProjectBackupResult result = ProjectBackupResult::Failed) {
        // Made by this backup a moment ago: nothing of the user's is in it.
        ShellDeleteFiles(target, QFileInfo(target).absolutePath());
        return result;
    };
    QString projectFile = projectFolder + projectName + QStringLiteral(".qtb");
    if (!QFileInfo::exists(projectFile))
        projectFile = projectFolder + projectName + QStringLiteral(".qtp");
    if (!QFile::copy(projectFile, target + QLatin1Char('/') + projectName + QStringLiteral(".qtb")))
        return fail();
    // A missing data folder is no failure: the backup then holds the project file alone.
    if (QFileInfo(data).isDir()) {
        const int copied = ShellCopyFiles(data, target + QLatin1Char('/') + projectName, false);
        if (copied == ShellResult::Cancelled)
            return fail(ProjectBackupResult::Cancelled);
        if (copied != ShellResult::Ok)
            return fail();
    }
    return ProjectBackupResult::Made;
}

} // namespace quorelle::core
