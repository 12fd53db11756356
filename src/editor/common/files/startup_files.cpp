#include "editor/common/files/startup_files.h"

#include "core/files/folders.h"
#include "core/files/program_folders.h"
#include "core/files/shell_files.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "platform/process.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace quorelle::editor {

QString ProgramDataFolder()
{
    return core::InstalledDataFolder();
}

int CopyMissingFiles(const QString &source, const QString &destination)
{
    const QDir from(source);
    if (!from.exists())
        return 0;
    int copied = 0;
    QDirIterator it(source, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = QDir(destination).filePath(from.relativeFilePath(file));
        if (QFileInfo::exists(target))
            continue;
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (QFile::copy(file, target))
            ++copied;
        else
            qWarning("Could not copy %s to %s", qPrintable(file), qPrintable(target));
    }
    return copied;
}

void CopyUserListsFromProgramData(const QString &programData, const QString &userFolder)
{
    for (const char *name : {"recent.txt", "profiler.txt", "recbr.txt", "sbr.txt"}) {
        const QString source = programData + QLatin1String(name);
        const QString target = userFolder + QLatin1String(name);
        if (QFileInfo::exists(source) && !QFileInfo::exists(target) && !QFile::copy(source, target))
            qWarning("Could not copy %s to the per-user folder", name);
    }
}

void InstallPictureLibraries(const QString &programData, const QString &dataFolder)
{
    for (const char *name : {"Pages", "symboler", "baggrunde", "billeder", "animationer", "Arrows"})
        QDir().mkpath(dataFolder + QLatin1String(name));
    for (const char *name : {"billeder", "animationer", "Arrows", "symboler", "baggrunde"})
        CopyMissingFiles(programData + QStringLiteral("data/") + QLatin1String(name), dataFolder + QLatin1String(name));
}

QString ReadLastOpenFolder(core::SettingsStore &settings, const QString &projectsFolder)
{
    const QString section = QStringLiteral("QTB");
    const QString key = QStringLiteral("lastOpenDir");
    const auto ready = [](const QString &folder) { return !folder.isEmpty() && core::IsDriveReady(folder.at(0)); };
    const QString stored = settings.readString(section, key, projectsFolder);
    // A stored folder on a medium that is gone, or a folder that is gone, is forgotten.
    if (!ready(stored) || !QDir(stored).exists()) {
        settings.deleteKey(section, key);
        return projectsFolder;
    }
    return stored;
}

void RefreshPlayerCopy(const QString &programFolder, const QString &userFolder)
{
    const QString player = core::ViewerProgram(programFolder);
    const QString copy = userFolder + QStringLiteral("zereduvir");
    if (!QFileInfo::exists(player) || !core::IsFileNewer(player, copy))
        return;
    core::MakeFileWritable(copy);
    QFile::remove(copy);
    if (!QFile::copy(player, copy))
        qWarning("Could not refresh the per-user copy of the player");
}

namespace {

/// A program file that is one of our players: the one beside the programs or a per-user copy.
bool isPlayerProgram(const QString &program)
{
    const QString name = QFileInfo(program).fileName();
    return name.compare(QLatin1String("viewer"), Qt::CaseInsensitive) == 0
           || name.compare(QLatin1String("zereduvir"), Qt::CaseInsensitive) == 0;
}

} // namespace

void RefreshAssociatedPlayer(const QString &programFolder, const QString &userFolder)
{
    const QString player = core::ViewerProgram(programFolder);
    // Without a player to bring the registered one up to date with, or the right to replace
    // it, the desktop need not be asked at all (a process at every start).
    if (!QFileInfo(player).isFile() || !core::IsUserAdministrator())
        return;
    const QString probe = userFolder + QStringLiteral("temp.qtp");
    QString program;
    {
        core::IniDocument ini(probe);
        ini.writeString(QStringLiteral("test"), QStringLiteral("test"), QStringLiteral("test"));
        if (ini.updateFile())
            program = platform::FindAssociatedProgram(probe);
    }
    QFile::remove(probe);
    // Only a player of ours is ever replaced: the desktop may name any program for the file
    // (a text editor, when the file type is not registered), and the program's own player
    // is already the newest.
    if (program.isEmpty() || !isPlayerProgram(program) || QFileInfo(program).isSymLink()
        || QFileInfo(program).canonicalFilePath() == QFileInfo(player).canonicalFilePath()
        || !core::IsFileNewer(player, program))
        return;
    core::MakeFileWritable(program);
    QFile::remove(program);
    if (!QFile::copy(player, program))
        qWarning("Could not refresh the player registered for packed projects: %s", qUtf8Printable(program));
}

} // namespace quorelle::editor
