#include "core/files/path_resolver.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <time.h>

namespace quorelle::core {

namespace {

// Bounds the memory of a long session that visits many folders.
constexpr int MaxCachedFolders = 512;

// How long after a folder's last change a listing of it can still miss that change's
// neighbours: file times advance in ticks of a few milliseconds on Linux file systems,
// and in whole seconds (2 s on FAT) where they carry no fraction at all.
constexpr qint64 FineSettleNs = 50 * 1000000LL;
constexpr qint64 CoarseSettleNs = 3 * 1000000000LL;

qint64 wallClockNs()
{
    struct timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

QString joined(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return name;
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

// lstat, so that a symbolic link whose target is missing still counts as an entry.
bool entryExists(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

bool pathResolverChangeTimeOf(const QString &folder, qint64 *ns)
{
    struct stat st;
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    // The later of content change and status change: renames inside the folder move both.
    const qint64 m = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    const qint64 c = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    *ns = qMax(m, c);
    return true;
}

} // namespace

const PathResolver::Listing *PathResolver::listing(const QString &folder, bool fresh, bool *read)
{
    *read = false;
    qint64 changeTime = 0;
    if (!pathResolverChangeTimeOf(folder.isEmpty() ? QStringLiteral(".") : folder, &changeTime)) {
        m_listings.remove(folder);
        return nullptr;
    }
    auto it = m_listings.find(folder);
    if (!fresh && it != m_listings.end() && it->changeTimeNs == changeTime)
        return &*it;

    *read = true;
    Listing list;
    list.changeTimeNs = changeTime;
    const qint64 settle = changeTime % 1000000000 == 0 ? CoarseSettleNs : FineSettleNs;
    list.settled = wallClockNs() - changeTime > settle;
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        QString &chosen = list.byFoldedName[entry.toCaseFolded()];
        if (chosen.isEmpty() || entry < chosen)
            chosen = entry;
    }
    if (it == m_listings.end() && m_listings.size() >= MaxCachedFolders)
        m_listings.clear();
    return &*m_listings.insert(folder, std::move(list));
}

QString PathResolver::matchEntry(const QString &folder, const QString &name)
{
    const QString folded = name.toCaseFolded();
    bool read = false;
    for (bool fresh : {false, true}) {
        const Listing *list = listing(folder, fresh, &read);
        if (!list)
            return QString();
        const auto found = list->byFoldedName.constFind(folded);
        if (found != list->byFoldedName.constEnd() && entryExists(joined(folder, *found)))
            return *found;
        // A miss or a vanished entry in a cached listing of a folder that changed just
        // before it was read may be a change that the folder's time did not show (same
        // tick): look once more in a fresh listing.
        if (read || (list->settled && found == list->byFoldedName.constEnd()))
            break;
    }
    return QString();
}

QString PathResolver::resolve(const QString &base, const QString &stored)
{
    QString path = stored;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const bool fromRoot = path.startsWith(QLatin1Char('/'));
    const bool trailing = path.endsWith(QLatin1Char('/'));
    QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    parts.removeAll(QStringLiteral("."));

    QString current = fromRoot ? QStringLiteral("/") : base;
    if (current.size() > 1 && current.endsWith(QLatin1Char('/')))
        current.chop(1);

    const auto finish = [&](QString result) {
        if (trailing && !parts.isEmpty() && !result.endsWith(QLatin1Char('/')))
            result += QLatin1Char('/');
        return result;
    };

    // The common case: the stored form already names what is on disk.
    const QString asStored = joined(current, parts.join(QLatin1Char('/')));
    if (parts.isEmpty() || entryExists(asStored))
        return finish(parts.isEmpty() ? current : asStored);

    QMutexLocker lock(&m_mutex);
    for (int i = 0; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        const QString exact = joined(current, part);
        if (part == QLatin1String("..") || entryExists(exact)) {
            current = exact;
            continue;
        }
        const QString match = matchEntry(current, part);
        if (match.isEmpty())
            return finish(joined(current, parts.mid(i).join(QLatin1Char('/'))));
        current = joined(current, match);
    }
    return finish(current);
}

void PathResolver::clear()
{
    QMutexLocker lock(&m_mutex);
    m_listings.clear();
}

QString resolvePath(const QString &base, const QString &stored)
{
    static PathResolver shared;
    return shared.resolve(base, stored);
}

} // namespace quorelle::core
