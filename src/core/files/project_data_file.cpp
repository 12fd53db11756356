#include "core/files/project_data_file.h"

#include "core/files/folder_containment.h"
#include "core/files/path_resolver.h"
#include "core/files/safe_names.h"

#include <QFileInfo>

namespace quorelle::core {

QString FindProjectDataFile(const QString &dataFolder, const QString &subFolder, const QString &fileName)
{
    if (!isSafePathComponent(fileName))
        return QString();
    const QString path = resolvePath(dataFolder, subFolder + QLatin1Char('/') + fileName);
    return QFileInfo(path).isFile() && isInsideFolder(path, dataFolder) ? path : QString();
}

} // namespace quorelle::core
