/*
 * Derives the program, data and player paths from the folder of the running executable. This is
 * text work only: nothing here checks that a path exists.
 */
#include "core/files/program_folders.h"

#include <QCoreApplication>
#include <QDir>

namespace quorelle::core {

namespace {

QString programFoldersWithSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

QString ProgramFolder()
{
    if (!QCoreApplication::instance())
        return QString();
    return programFoldersWithSlash(QCoreApplication::applicationDirPath());
}

QString InstalledDataFolder(const QString &programFolder)
{
    if (programFolder.isEmpty())
        return QString();
    // cleanPath removes the ".." but leaves no trailing slash, so one is added again: "/opt/q/bin"
    // gives "/opt/q/share/quorelle/".
    return programFoldersWithSlash(QDir::cleanPath(programFoldersWithSlash(programFolder) + QStringLiteral("../share/quorelle")));
}

QString ViewerProgram(const QString &programFolder)
{
    if (programFolder.isEmpty())
        return QString();
    return programFoldersWithSlash(programFolder) + QStringLiteral("viewer");
}

} // namespace quorelle::core
