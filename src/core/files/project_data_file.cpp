/*
 * Decides whether a path belongs to a project before it is read or written. The checks hand the
 * question to a ProjectFiles built from the data folder, and an empty folder or path is refused
 * before that. Reading goes through IsProjectDataFile, writing through IsProjectDataTarget, which
 * logs a refusal; MayWriteProjectDataFile also reports it as a failed write.
 */
#include "core/files/project_data_file.h"

#include "core/files/path_resolver.h"
#include "core/files/project_place.h"
#include "core/files/safe_names.h"
#include "core/files/write_report.h"

namespace quorelle::core {

QString FindProjectDataFile(const QString &dataFolder, const QString &subFolder, const QString &fileName)
{
    if (!isSafePathComponent(fileName))
        return QString();
    // The name is checked before it is joined and the resolved path after, since resolvePath may
    // pick an entry with other letter case and also returns a path when nothing matches.
    const QString path = resolvePath(dataFolder, subFolder + QLatin1Char('/') + fileName);
    return IsProjectDataFile(dataFolder, path) ? path : QString();
}

bool IsProjectDataFile(const QString &dataFolder, const QString &path)
{
    return !dataFolder.isEmpty() && !path.isEmpty() && ProjectFiles::ofDataFolder(dataFolder).holdsFile(path);
}

bool IsProjectDataTarget(const QString &dataFolder, const QString &path)
{
    if (!dataFolder.isEmpty() && !path.isEmpty() && ProjectFiles::ofDataFolder(dataFolder).holds(path))
        return true;
    qWarning("%s leads out of the project %s; nothing is written there", qUtf8Printable(path), qUtf8Printable(dataFolder));
    return false;
}

Status ProjectDataWriteRefused(const QString &path)
{
    return Status::failure(QStringLiteral("Filen fører ud af projektets mappe, så der er ikke skrevet i den."),
                           path + QStringLiteral(" leads out of the project"));
}

QString ShownFolderScope(const QString &folder, const QString &dataFolder)
{
    // A shown folder with the same scope as the project's data folder is answered with the data
    // folder itself. Any other folder, or an empty data folder, leaves the shown folder as its own
    // scope.
    const ProjectFiles files = ProjectFiles::ofShownFolder(folder, dataFolder);
    return !dataFolder.isEmpty() && files.isPlace() && files.scope() == ProjectFiles::ofDataFolder(dataFolder).scope()
               ? dataFolder
               : folder;
}

Status ShownFolderWriteRefused(const QString &path)
{
    return Status::failure(QStringLiteral("Filen fører ud af mappen, så der er ikke skrevet i den."),
                           path + QStringLiteral(" leads out of the folder"));
}

bool MayWriteProjectDataFile(const QString &dataFolder, const QString &path)
{
    if (IsProjectDataTarget(dataFolder, path))
        return true;
    // The caller gets only false, so the reason must be reported here.
    ReportWrite(ProjectDataWriteRefused(path));
    return false;
}

} // namespace quorelle::core
