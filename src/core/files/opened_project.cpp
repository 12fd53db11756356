/*
 * Judges a project's place and remembers it only when accepted; a refusal returns its reason
 * before anything is kept.
 */
#include "core/files/opened_project.h"

#include "core/files/project_place.h"

#include <QDir>
#include <QFileInfo>

namespace quorelle::core {

std::optional<QString> RefuseOrRememberOpenedProject(const QString &projectFile, const QString &namedDataFolder)
{
    QString refusal;
    const std::optional<ProjectPlace> place = ProjectPlace::judge(projectFile, &refusal);
    if (!place)
        return refusal;
    QString named = namedDataFolder;
    if (named.isEmpty()) {
        const QFileInfo given(projectFile);
        const QString fileName = given.fileName();
        // Four characters are cut, whatever they are: "/home/a/Demo.qtp" gives "/home/a/Demo". A
        // shorter name gives an empty one, as left() with a negative length would keep it whole.
        named = QDir::cleanPath(given.absolutePath()) + QLatin1Char('/')
                + fileName.left(std::max<qsizetype>(0, fileName.size() - 4));
    }
    RememberProjectPlace(*place, named);
    return std::nullopt;
}

} // namespace quorelle::core
