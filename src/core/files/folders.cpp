#include "core/files/folders.h"

#include "core/files/shell_link.h"
#include "platform/process.h"
#include "platform/special_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QtDebug>

namespace quorelle::core {

namespace {

QString documentsFolder()
{
    return platform::specialFolderPath(platform::Csidl::Personal);
}

QString desktopFolder()
{
    return platform::specialFolderPath(platform::Csidl::Desktop);
}

bool folderExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

// The folder is given either way: its callers report nothing, and a copy into a folder
// that could not be made fails on its own. The failure is still worth a warning.
QString createdFolder(const QString &path)
{
    if (!QDir().mkpath(path))
        qWarning("Folder could not be created: %s", qPrintable(path));
    return path;
}

struct PictureEditor
{
    QString folder;
    QString program;
};

/// The launcher `xdg-mime` names as the desktop's default application for PNG pictures; empty
/// when it names none or does not answer at once.
QString askDesktopPictureLauncher(const QString &query)
{
    QProcess process;
    process.start(query, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("image/png")});
    // The query reads a few small files; a desktop that does not answer at once offers nothing.
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(1000);
        return QString();
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString();
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

/// The desktop's answer, asked once per program: on a loaded machine the query may answer one
/// time and not the next, and the editor's "Standard" editor must not change between two
/// windows, nor between a window and the command it starts. The answer is kept for the
/// `xdg-mime` the program path finds, so a path that finds another one asks that one.
QString desktopPictureLauncher(const QString &query)
{
    static QMutex lock;
    static QHash<QString, QString> answers;
    const QMutexLocker hold(&lock);
    const auto known = answers.constFind(query);
    if (known != answers.constEnd())
        return known.value();
    const QString launcher = askDesktopPictureLauncher(query);
    answers.insert(query, launcher);
    return launcher;
}

/// The program of the desktop's default application for PNG pictures: the launcher that
/// `xdg-mime` names, looked up among the desktop's applications.
QString desktopPictureProgram()
{
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (query.isEmpty())
        return QString();
    const QString launcher = desktopPictureLauncher(query);
    if (!launcher.endsWith(QLatin1String(".desktop")) || launcher.contains(QLatin1Char('/')))
        return QString();
    const QString file = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, launcher);
    if (file.isEmpty())
        return QString();
    const QString program = ResolveShellLink(file);
    return !program.isEmpty() && platform::IsProgramFile(program) ? program : QString();
}

PictureEditor findPictureEditor()
{
    const QString desktopDefault = desktopPictureProgram();
    if (!desktopDefault.isEmpty()) {
        const QFileInfo info(desktopDefault);
        return {info.absolutePath() + QLatin1Char('/'), info.fileName()};
    }
    for (const char *program : {"kolourpaint", "pinta", "gimp"}) {
        const QString found = QStandardPaths::findExecutable(QLatin1String(program));
        if (!found.isEmpty())
            return {QFileInfo(found).absolutePath() + QLatin1Char('/'), QLatin1String(program)};
    }
    // None found is none chosen: the edit commands then ask for a choice.
    return {};
}

} // namespace

QString InDocumentsOrDesktop(const QString &sub)
{
    const QString documents = documentsFolder();
    return (folderExists(documents) ? documents : desktopFolder()) + sub;
}

QString GetAppDataFolder()
{
    return platform::specialFolderPath(platform::Csidl::AppData) + QStringLiteral("Tessarin/Quorelle/");
}

QString GetUndoFolder()
{
    return createdFolder(GetAppDataFolder() + QStringLiteral("Undo/"));
}

QString GetTemplatesFolder()
{
    return createdFolder(GetAppDataFolder() + QStringLiteral("Templates/"));
}

QString GetDataFolder()
{
    return InDocumentsOrDesktop(QStringLiteral("MQuorelle_Data/"));
}

QString GetSpecialFolder(const QString &name)
{
    static const struct {
        const char *name;
        int csidl;
    } table[] = {
        {"DESKTOP", platform::Csidl::Desktop},
        {"PERSONAL", platform::Csidl::Personal},
        {"COMMON_PROGRAMS", platform::Csidl::CommonPrograms},
        {"APPDATA", platform::Csidl::AppData},
        {"LOCALAPPDATA", platform::Csidl::LocalAppData},
        {"COMMON_APPDATA", platform::Csidl::CommonAppData},
        {"WINDOWS", platform::Csidl::Windows},
        {"SYSTEM", platform::Csidl::System},
        {"PROGRAM_FILES", platform::Csidl::ProgramFiles},
    };
    for (const auto &entry : table) {
        if (name == QLatin1String(entry.name))
            return GetSpecialFolderPath(entry.csidl);
    }
    return QString();
}

QString GetSpecialFolderPath(int csidl)
{
    return platform::specialFolderPath(csidl);
}

bool IsDriveReady(QChar first)
{
    return platform::isDriveReady(first);
}

QString GetPaintFolder()
{
    return findPictureEditor().folder;
}

QString DefaultPictureEditor()
{
    const PictureEditor editor = findPictureEditor();
    return editor.folder + editor.program;
}

QString PictureEditorFromStored(const QString &stored)
{
    if (stored.endsWith(QLatin1String("mspaint.exe"), Qt::CaseInsensitive))
        return DefaultPictureEditor();
    return stored;
}

} // namespace quorelle::core
