/*
 * Splits the command line's project path, makes paths absolute and refuses certain links.
 * LinkedProjectFileRefusal must get the path as the user gave it: absoluteProjectPath already
 * replaces a link by its target, which no longer counts as one. Paths with a drive letter bypass
 * both.
 */
#include "core/project/command_line_project.h"

#include "core/text/translate.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace quorelle::core {

CommandLineProject parseCommandLineProject(const QStringList &parameters)
{
    CommandLineProject project;
    if (parameters.isEmpty())
        return project;
    const QString path = parameters.join(QLatin1Char(' '));
    // With no separator both searches give -1, so slash + 1 is 0: the folder is empty and the
    // whole path is the file name.
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    project.folder = path.left(slash + 1);
    const QString fileName = path.mid(slash + 1);
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        project.ext = fileName.mid(dot);
    // Four characters go whatever the extension: "demo.qtb" gives "demo", "demo.html" gives
    // "demo.".
    project.name = fileName.left(std::max<qsizetype>(0, fileName.size() - 4));
    return project;
}

namespace {

bool isDrivePath(const QString &path)
{
    return path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter();
}

} // namespace

QString absoluteProjectPath(const QString &path)
{
    if (path.isEmpty() || isDrivePath(path))
        return path;
    QString absolute = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    // A folder given with its separator keeps it: it names no file, whatever it is called.
    if ((path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))) && !absolute.endsWith(QLatin1Char('/')))
        absolute += QLatin1Char('/');
    const QFileInfo info(absolute);
    if (info.isSymLink()) {
        const QString target = info.canonicalFilePath();
        // canonicalFilePath is empty for a link whose target does not exist; the link's own path
        // is then kept.
        if (!target.isEmpty())
            return target;
    }
    return absolute;
}

} // namespace quorelle::core

namespace quorelle::core {

std::optional<QString> LinkedProjectFileRefusal(const QString &path)
{
    if (path.isEmpty() || isDrivePath(path))
        return std::nullopt;
    const QFileInfo given(QDir::cleanPath(QDir::current().absoluteFilePath(path)));
    const QString target = given.isSymLink() ? given.canonicalFilePath() : QString();
    if (target.isEmpty())
        return std::nullopt;
    const QFileInfo real(target);
    const QString fileName = real.fileName();
    const QString dataName = fileName.left(std::max<qsizetype>(0, fileName.size() - 4));
    // An empty name would test the parent folder itself, which exists, so a file name of four
    // characters or fewer would pass without a data folder.
    if (!dataName.isEmpty() && QFileInfo(real.absolutePath() + QLatin1Char('/') + dataName).isDir())
        return std::nullopt;
    return TranslateText(QStringLiteral("Projektfilen er et link til en fil uden sin projektmappe ved siden af, og den åbnes ikke: "))
           + given.absoluteFilePath() + QStringLiteral("\n→ ") + target;
}

} // namespace quorelle::core
