#include "core/folders.h"

#include "core/settings_store.h"
#include "platform/special_folders.h"

#include <QDir>
#include <QFileInfo>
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

/// Documents + sub, or Desktop + sub when there is no Documents folder.
QString inDocumentsOrDesktop(const QString &sub)
{
    const QString documents = documentsFolder();
    return (folderExists(documents) ? documents : desktopFolder()) + sub;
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

PictureEditor findPictureEditor()
{
    for (const char *program : {"kolourpaint", "pinta", "gimp"}) {
        const QString found = QStandardPaths::findExecutable(QLatin1String(program));
        if (!found.isEmpty())
            return {QFileInfo(found).absolutePath() + QLatin1Char('/'), QLatin1String(program)};
    }
    // Callers append the editor's name to the folder; without an editor they get the
    // original's "UnknownMSPaint.exe", which starts nothing.
    return {QStringLiteral("Unknown"), QStringLiteral("MSPaint.exe")};
}

} // namespace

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
    return inDocumentsOrDesktop(QStringLiteral("MQuorelle_Data/"));
}

QString GetProjectsFolder(const SettingsStore &settings)
{
    const QString documents = documentsFolder();
    QString candidate = settings.readString(QStringLiteral("QTB"), QStringLiteral("PlaceringAfProjekter"),
                                            documents + QStringLiteral("MQuorelle_Projects"));
    if (candidate.isEmpty() || !IsDriveReady(candidate.at(0)))
        candidate = documents;
    // Callers append a project's name directly, so the folder always ends in a separator;
    // a stored folder keeps its own form otherwise.
    if (folderExists(candidate)) {
        if (!candidate.endsWith(QLatin1Char('/')) && !candidate.endsWith(QLatin1Char('\\')))
            candidate += QLatin1Char('/');
        return candidate;
    }
    return inDocumentsOrDesktop(QStringLiteral("MQuorelle_Projects/"));
}

QString GetProjectsFolder()
{
    return GetProjectsFolder(SettingsIni());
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
