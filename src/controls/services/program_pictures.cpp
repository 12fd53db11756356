/*
 * Loads an icon from the installed data folder, checking first that the file exists because QIcon
 * itself reports no error for a missing one.
 */
#include "controls/services/program_pictures.h"

#include "core/files/program_folders.h"

#include <QFileInfo>
#include <QtDebug>

namespace quorelle::controls {

QIcon ProgramPicture(const QString &relativePath)
{
    const QString file = core::InstalledDataFolder() + relativePath;
    if (!QFileInfo::exists(file)) {
        qWarning("The program picture %s is missing", qUtf8Printable(file));
        return QIcon();
    }
    return QIcon(file);
}

} // namespace quorelle::controls
