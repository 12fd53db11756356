#include "core/files/project_data_file.h"

#include "core/files/folder_containment.h"
#include "core/files/path_resolver.h"
#include "core/files/regular_file.h"
#include "core/files/safe_names.h"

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

} // namespace quorelle::core
