#pragma once

#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>

namespace quorelle::core {

/// Finds a file or folder named by a stored path whose letter case may differ from the
/// disk's: projects and packages are made on Windows, where "Billeder\B0S1.PNG" and
/// "billeder/b0s1.png" name the same file.
///
/// The stored path may use "\" and "/" in any mix; empty and "." components are skipped,
/// ".." steps up as the file system does. Each component that exists as written is taken
/// as it is; otherwise the folder's entries are compared case-insensitively. When several
/// entries differ from the stored name only by case, the one that sorts first by plain
/// UTF-16 code units wins (so "BILLEDER" before "Billeder" before "billeder"): the same
/// entry every time, whatever order the file system lists them in.
///
/// From the first component that matches nothing on, the rest is joined as stored (with
/// "/"), so a caller can create the missing file or folder under the name it asked for.
/// A trailing separator stays. A stored path that begins with a separator is taken from
/// the root of the file system, not from the base.
///
/// Folder listings are cached, keyed by folder and checked against the folder's change
/// time on every use. Where that time cannot show a change yet (the listing was read
/// within one tick of the folder's last change; a FAT stick keeps times in 2-second
/// steps), a name the listing lacks is looked for in a fresh listing; a cached name that
/// is gone is always listed again. So files added or renamed between two look-ups are
/// found, while a folder that has been quiet answers misses from the cache. Only a case
/// twin added beside a cached match within such a tick can go unseen until the folder's
/// time moves.
class PathResolver
{
public:
    /// The path of `stored` below `base` as it exists on disk (see the class comment).
    QString resolve(const QString &base, const QString &stored);

    /// Forgets every cached listing.
    void clear();

private:
    struct Listing
    {
        qint64 changeTimeNs = 0;
        bool settled = false; // read long enough after the folder's last change to be whole
        QHash<QString, QString> byFoldedName; // folded name -> the entry chosen for it
    };

    QString matchEntry(const QString &folder, const QString &name);
    const Listing *listing(const QString &folder, bool fresh, bool *read);

    QHash<QString, Listing> m_listings;
    QMutex m_mutex;
};

/// resolve() of the program's shared resolver: the one to use for look-ups in project,
/// package and per-user folders, so they share its cache.
QString resolvePath(const QString &base, const QString &stored);

} // namespace quorelle::core
