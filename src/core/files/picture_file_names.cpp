/*
 * Finds pictures and videos by trying extensions in a fixed order through resolvePath, so the
 * letter case on disk does not matter, and does small text work on paths. The two searches report
 * a miss with a marker text, while GetShortPath gives an empty one.
 */
#include "core/files/picture_file_names.h"

#include "core/files/path_resolver.h"
#include "core/files/project_data_file.h"
#include "core/files/safe_names.h"

#include <QDir>
#include <QFileInfo>

namespace quorelle::core::pictures {

namespace {

QString existing(const QString &path)
{
    // With an empty base, a relative path is looked up from the working directory. resolvePath
    // returns a path even when nothing matches, hence the check that follows.
    const QString found = resolvePath(QString(), path);
    return QFileInfo::exists(found) ? found : QString();
}

} // namespace

QString FindBmpOrPng(const QString &basePath)
{
    for (const QLatin1String ext : { QLatin1String(".bmp"), QLatin1String(".png") }) {
        const QString found = existing(basePath + ext);
        if (!found.isEmpty())
            return found;
    }
    return QStringLiteral("notfound");
}

const QStringList &objectVideoExtensions()
{
    static const QStringList list = { QStringLiteral(".avi"), QStringLiteral(".wmv"), QStringLiteral(".mpg"),
                                      QStringLiteral(".mov"), QStringLiteral(".mp4"), QStringLiteral(".webm"),
                                      QStringLiteral(".mts"), QStringLiteral(".ogv"), QStringLiteral(".flv"),
                                      QStringLiteral(".mpeg") };
    return list;
}

QString FindObjectVideoFile(const QString &dataFolder, const QString &objectName)
{
    if (isSafePathComponent(objectName)) {
        for (const QString &ext : objectVideoExtensions()) {
            const QString found = resolvePath(dataFolder, QStringLiteral("billeder/") + objectName + ext);
            // A path that is refused here does not end the search; the next extension is tried.
            if (IsProjectDataFile(dataFolder, found))
                return found;
        }
    }
    // The text is the three characters n\a, so a caller cannot detect a miss with isEmpty().
    return QStringLiteral("n\\a");
}

QString StripExtension(const QString &fileName)
{
    // "clip.tar.gz" gives "clip.tar", and "a.b/clip" gives "a".
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.left(dot);
}

QString GetShortPath(const QString &path)
{
    // One file has one form here, as it has one short name on Windows: a player that
    // holds it can be asked whether it holds a file by comparing the two texts.
    return path.isEmpty() ? QString() : existing(QDir::cleanPath(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'))));
}

QString AppendBackslash(const QString &path)
{
    // An empty path stays empty because a lone "/" would name the root of the file system.
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))
        return path;
    return path + QLatin1Char('/');
}

} // namespace quorelle::core::pictures
