/*
 * Decides whether a path lies below a folder by resolving both to absolute paths without links and
 * comparing the text. The resolver walks one component at a time and keeps the part already
 * resolved apart from the components still pending. Stored paths first get uniform slashes and
 * lose any absolute form, then pass the same test.
 */
#include "core/files/folder_containment.h"

#include "core/files/path_resolver.h"
#include "core/files/safe_names.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

namespace quorelle::core {

namespace {

// The kernel's own limit on links followed in one path look-up.
constexpr int MaxLinksFollowed = 40;

QString parentOf(const QString &resolved)
{
    const int slash = resolved.lastIndexOf(QLatin1Char('/'));
    // "/a/b" gives "/a"; both "/a" and "/" give "/", so ".." never climbs above the root.
    return slash <= 0 ? QStringLiteral("/") : resolved.left(slash);
}

std::optional<QString> linkTarget(const QString &path)
{
    const QByteArray encoded = QFile::encodeName(path);
    QByteArray buffer(4096, '\0');
    const ssize_t n = ::readlink(encoded.constData(), buffer.data(), size_t(buffer.size()));
    // readlink() cuts a long target without an error, so a completely filled buffer may hold only
    // part of it and is refused.
    if (n < 0 || n >= buffer.size())
        return std::nullopt;
    buffer.truncate(int(n));
    return QFile::decodeName(buffer);
}

} // namespace

std::optional<QString> resolvedAbsolutePath(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    const QString absolute = path.startsWith(QLatin1Char('/'))
        ? path
        : QDir::currentPath() + QLatin1Char('/') + path;

    QStringList pending = absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current = QStringLiteral("/");
    int linksFollowed = 0;
    while (!pending.isEmpty()) {
        const QString part = pending.takeFirst();
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            // current never holds a link, so its textual parent is its real parent.
            current = parentOf(current);
            continue;
        }
        const QString next = current == QLatin1String("/") ? current + part
                                                            : current + QLatin1Char('/') + part;
        struct stat st;
        // lstat() looks at the link itself, so a link with a missing target is still followed. A
        // component that cannot be examined is kept as written.
        if (::lstat(QFile::encodeName(next).constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
            const std::optional<QString> target = linkTarget(next);
            // The 40th link is still followed and the 41st gives nothing, which also ends a loop.
            if (!target || ++linksFollowed > MaxLinksFollowed)
                return std::nullopt;
            if (target->startsWith(QLatin1Char('/')))
                current = QStringLiteral("/");
            // The target's parts go ahead of the rest. For "/a/l/x" with l pointing to "../b",
            // current is "/a" and pending becomes "..", "b", "x", giving "/b/x".
            pending = target->split(QLatin1Char('/'), Qt::SkipEmptyParts) + pending;
            continue;
        }
        current = next;
    }
    return current;
}

bool isInsideFolder(const QString &path, const QString &folder)
{
    const std::optional<QString> resolvedFolder = resolvedAbsolutePath(folder);
    const std::optional<QString> resolvedPath = resolvedAbsolutePath(path);
    if (!resolvedFolder || !resolvedPath)
        return false;
    // The root already ends in a slash; a second one would match no path.
    const QString prefix = resolvedFolder->endsWith(QLatin1Char('/'))
        ? *resolvedFolder
        : *resolvedFolder + QLatin1Char('/');
    return resolvedPath->startsWith(prefix) && resolvedPath->size() > prefix.size();
}

std::optional<QString> resolveInsideFolder(const QString &folder, const QString &stored)
{
    QString relative = stored;
    // Done before the tests, so that a leading backslash counts as absolute and "..\" as a step
    // up.
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (relative.startsWith(QLatin1Char('/')) || startsWithDriveLetter(relative)) {
        qWarning() << "Refused an absolute path stored in a file:" << stored;
        return std::nullopt;
    }
    const QString resolved = resolvePath(folder, relative);
    if (!isInsideFolder(resolved, folder)) {
        qWarning() << "Refused a stored path that leads out of" << folder << ':' << stored;
        return std::nullopt;
    }
    // The caller gets the path as resolvePath() spelled it; the form without links serves only the
    // test.
    return resolved;
}

} // namespace quorelle::core
