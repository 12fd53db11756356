/*
 * Turns a special-folder number into a Linux folder in two steps: folderOf() picks the folder, and
 * specialFolderPath() gives it the closing slash. A stored path's first character is judged apart
 * from this, without touching the file system.
 */
#include "platform/special_folders.h"

#include <QStandardPaths>

namespace quorelle::platform {

namespace {

QString folderOf(int csidl)
{
    switch (csidl) {
    case Csidl::Desktop:
        return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    case Csidl::Personal:
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    case Csidl::CommonPrograms:
        return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    case Csidl::AppData:
    case Csidl::LocalAppData:
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    case Csidl::CommonAppData:
        return QStringLiteral("/usr/local/share");
    case Csidl::ProgramFiles:
        return QStringLiteral("/opt");
    case Csidl::System:
        return QStringLiteral("/usr/bin");
    case Csidl::Windows:
    default:
        return QString();
    }
}

} // namespace

QString specialFolderPath(int csidl)
{
    QString folder = folderOf(csidl);
    // An empty answer must stay empty, since a slash added to it would name the root folder.
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

bool isDriveReady(QChar first)
{
    return first == QLatin1Char('/') || first == QLatin1Char('\\');
}

} // namespace quorelle::platform
