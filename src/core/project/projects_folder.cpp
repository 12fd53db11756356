#include "core/project/projects_folder.h"

#include "core/files/folders.h"
#include "core/project/settings_store.h"
#include "platform/special_folders.h"

#include <QFileInfo>

namespace quorelle::core {

QString GetProjectsFolder(const SettingsStore &settings)
{
    const QString documents = GetSpecialFolderPath(platform::Csidl::Personal);
    QString candidate = settings.readString(QStringLiteral("QTB"), QStringLiteral("PlaceringAfProjekter"),
                                            documents + QStringLiteral("MQuorelle_Projects"));
    if (candidate.isEmpty() || !IsDriveReady(candidate.at(0)))
        candidate = documents;
    // Callers append a project's name directly, so the folder always ends in a separator;
    // a stored folder keeps its own form otherwise.
    if (!candidate.isEmpty() && QFileInfo(candidate).isDir()) {
        if (!candidate.endsWith(QLatin1Char('/')) && !candidate.endsWith(QLatin1Char('\\')))
            candidate += QLatin1Char('/');
        return candidate;
    }
    return InDocumentsOrDesktop(QStringLiteral("MQuorelle_Projects/"));
}

QString GetProjectsFolder()
{
    return GetProjectsFolder(SettingsIni());
}

} // namespace quorelle::core
