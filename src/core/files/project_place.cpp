#include "core/files/project_place.h"

#include "core/files/folder_containment.h"
#include "core/files/path_resolver.h"
#include "core/text/translate.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QMutex>
#include <QMutexLocker>

#include <sys/stat.h>

namespace quorelle::core {

namespace {

QString withSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString refusedBecause(const QString &projectFile, const QString &why)
{
    return TranslateText(QStringLiteral("Projektet åbnes ikke, fordi dets mappe ligger et andet sted end projektfilen: "))
           + QDir::toNativeSeparators(projectFile) + QLatin1Char('\n') + why;
}

struct RememberedPlace
{
    QString named;
    ProjectPlace place;
};

QMutex &placesMutex()
{
    static QMutex mutex;
    return mutex;
}

QList<RememberedPlace> &rememberedPlaces()
{
    static QList<RememberedPlace> places;
    return places;
}

} // namespace

std::optional<ProjectPlace> ProjectPlace::judge(const QString &projectFile, QString *refusal)
{
    const auto refuse = [&](const QString &why) -> std::optional<ProjectPlace> {
        if (refusal)
            *refusal = refusedBecause(projectFile, why);
        qWarning("The project %s is refused: %s", qUtf8Printable(projectFile), qUtf8Printable(why));
        return std::nullopt;
    };
    if (projectFile.isEmpty())
        return refuse(QStringLiteral("no project file"));
    const std::optional<QString> realFile = resolvedAbsolutePath(projectFile);
    if (!realFile)
        return refuse(TranslateText(QStringLiteral("Projektfilen er et link, der ikke fører nogen steder hen.")));
    const int slash = realFile->lastIndexOf(QLatin1Char('/'));
    const QString fileName = realFile->mid(slash + 1);
    const QString name = fileName.left(std::max<qsizetype>(0, fileName.size() - 4));
    if (name.isEmpty())
        return refuse(QStringLiteral("no project name in ") + *realFile);

    ProjectPlace place;
    place.m_projectFile = *realFile;
    place.m_folder = withSlash(slash <= 0 ? QStringLiteral("/") : realFile->left(slash));
    // The data folder is found as every look-up in the project finds it, whatever its letter
    // case: it is that folder, not the one named exactly, that the project's files are read from.
    const QString dataFolder = resolvePath(place.m_folder, name);
    struct stat st;
    const QByteArray encoded = QFile::encodeName(dataFolder);
    if (::lstat(encoded.constData(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) {
            const std::optional<QString> target = resolvedAbsolutePath(dataFolder);
            return refuse(QDir::toNativeSeparators(dataFolder) + QStringLiteral(" → ")
                          + (target ? QDir::toNativeSeparators(*target) : QStringLiteral("?")));
        }
        if (resolvedAbsolutePath(dataFolder) != dataFolder)
            return refuse(QDir::toNativeSeparators(dataFolder));
    }
    place.m_dataFolder = withSlash(dataFolder);
    return place;
}

void RememberProjectPlace(const ProjectPlace &place, const QString &namedDataFolder)
{
    if (place.dataFolder().isEmpty())
        return;
    const QString named = namedDataFolder.isEmpty() ? place.dataFolder() : withSlash(QDir::cleanPath(namedDataFolder));
    QMutexLocker lock(&placesMutex());
    QList<RememberedPlace> &places = rememberedPlaces();
    for (RememberedPlace &kept : places) {
        if (kept.named == named) {
            kept = {named, place};
            return;
        }
    }
    places.append({named, place});
}

std::optional<ProjectPlace> RememberedProjectPlace(const QString &dataFolder)
{
    if (dataFolder.isEmpty())
        return std::nullopt;
    const QString asked = withSlash(QDir::cleanPath(dataFolder));
    QMutexLocker lock(&placesMutex());
    for (const RememberedPlace &kept : rememberedPlaces()) {
        if (kept.named == asked || kept.place.dataFolder() == asked)
            return kept.place;
    }
    return std::nullopt;
}

} // namespace quorelle::core
