#include "core/linked_project.h"

#include "core/path_resolver.h"

#include <QDir>
#include <QFileInfo>

namespace quorelle::core {

QString ResolveLinkedProject(const QString &projectFolder, const QString &remoteProject)
{
    QString stored = remoteProject.trimmed();
    if (stored.size() <= 4)
        return {};
    stored.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString full = QDir::cleanPath(QDir(projectFolder).absoluteFilePath(stored));
    // The stored extension says nothing: a packed copy may stand where the edited one was.
    const QString base = full.left(full.size() - 4);
    for (const char *extension : {".qtb", ".qtp"}) {
        const QString candidate = resolvePath(QString(), base + QLatin1String(extension));
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return {};
}

} // namespace quorelle::core
