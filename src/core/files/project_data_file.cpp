#include "core/files/project_data_file.h"

#include "core/files/folder_containment.h"
#include "core/files/path_resolver.h"
#include "core/files/regular_file.h"
#include "core/files/safe_names.h"
#include "core/files/write_report.h"

namespace quorelle::core {

QString FindProjectDataFile(const QString &dataFolder, const QString &subFolder, const QString &fileName)
{
    if (!isSafePathComponent(fileName))
        return QString();
    const QString path = resolvePath(dataFolder, subFolder + QLatin1Char('/') + fileName);
    return IsProjectDataFile(dataFolder, path) ? path : QString();
}

bool IsProjectDataFile(const QString &dataFolder, const QString &path)
{
    if (dataFolder.isEmpty() || !isRegularFile(path))
        return false;
    if (isInsideFolder(path, dataFolder))
        return true;
    qWarning("%s leads out of the project %s; it is read as missing", qUtf8Printable(path), qUtf8Printable(dataFolder));
    return false;
}

bool IsProjectDataTarget(const QString &dataFolder, const QString &path)
{
    if (!dataFolder.isEmpty() && !path.isEmpty() && isInsideFolder(path, dataFolder))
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
    if (!dataFolder.isEmpty()) {
        if (isInsideFolder(folder, dataFolder))
            return dataFolder;
        const std::optional<QString> shown = resolvedAbsolutePath(folder);
        if (shown && shown == resolvedAbsolutePath(dataFolder))
            return dataFolder;
    }
    return folder;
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
    ReportWrite(ProjectDataWriteRefused(path));
    return false;
}

} // namespace quorelle::core
