#include "viewer/objects/page_files.h"

#include "core/files/picture_file_names.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QThread>

#include <sys/stat.h>
#include <time.h>

namespace quorelle::viewer {

namespace {

// A folder's time advances in ticks of a few milliseconds on Linux file systems, in whole
// seconds where it carries no fraction: a listing read within that span of the folder's last
// change could miss a further change that leaves the time as it was.
constexpr qint64 kFineSettleNs = 50 * 1000000LL;
constexpr qint64 kCoarseSettleNs = 3 * 1000000000LL;
// Bounds a long session that visits many projects.
constexpr int kMaxFolders = 64;

struct Listing
{
    bool missing = false; // no such folder when the snapshot looked
    qint64 changeNs = 0;
    bool settled = false;
    bool checked = false; // its time was looked at in the open snapshot
    QSet<QString> names;
    QSet<QString> folded;
    QSet<QString> links;
};

struct Snapshots
{
    int depth = 0;
    QHash<QString, Listing> folders;
};

Snapshots &snapshots()
{
    static Snapshots s;
    return s;
}

bool onGuiThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

bool changeTimeOf(const QString &folder, qint64 *ns)
{
    struct stat st;
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    // Renames inside the folder move its status change time as well as its content time.
    const qint64 m = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    const qint64 c = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    *ns = qMax(m, c);
    return true;
}

qint64 nowNs()
{
    struct timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

/// The listing of a folder that can answer for the open snapshot; none when the folder is
/// missing, was changed too lately to be trusted, or no snapshot is open here.
const Listing *listing(const QString &folder)
{
    Snapshots &s = snapshots();
    if (s.depth == 0 || !onGuiThread())
        return nullptr;
    auto it = s.folders.find(folder);
    if (it != s.folders.end() && it->checked)
        return it->settled ? &*it : nullptr;
    qint64 changeNs = 0;
    if (!changeTimeOf(folder, &changeNs)) {
        // A project without sounds has no sound folder: nothing in it for this snapshot.
        Listing none;
        none.missing = true;
        none.checked = true;
        none.settled = true;
        if (it == s.folders.end() && s.folders.size() >= kMaxFolders)
            s.folders.clear();
        return &*s.folders.insert(folder, std::move(none));
    }
    if (it != s.folders.end() && !it->missing && it->changeNs == changeNs && it->settled) {
        it->checked = true;
        return &*it;
    }
    Listing listed;
    listed.changeNs = changeNs;
    listed.checked = true;
    listed.settled = nowNs() - changeNs > (changeNs % 1000000000 == 0 ? kCoarseSettleNs : kFineSettleNs);
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        const QString name = entries.fileName();
        listed.names.insert(name);
        listed.folded.insert(name.toCaseFolded());
        if (entries.fileInfo().isSymLink())
            listed.links.insert(name);
    }
    if (it == s.folders.end() && s.folders.size() >= kMaxFolders)
        s.folders.clear();
    const Listing &kept = *s.folders.insert(folder, std::move(listed));
    return kept.settled ? &kept : nullptr;
}

QString joined(const QString &folder, const QString &name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

/// Only a plain name is answered from a listing; paths and the folder's own entries go to
/// the disk as before.
bool plainEntryName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/'));
}

QString folderKey(const QString &folder)
{
    return folder.size() > 1 && folder.endsWith(QLatin1Char('/')) ? folder.chopped(1) : folder;
}

} // namespace

bool ProjectFileExists(const QString &folder, const QString &fileName)
{
    if (plainEntryName(fileName)) {
        if (const Listing *list = listing(folderKey(folder)); list && !list->links.contains(fileName))
            return list->names.contains(fileName);
    }
    return QFileInfo::exists(joined(folder, fileName));
}

QString FindProjectBmpOrPng(const QString &folder, const QString &baseName)
{
    if (plainEntryName(baseName)) {
        // A folder missing as spelt may be there in another letter case, which the full
        // look-up finds.
        if (const Listing *list = listing(folderKey(folder)); list && !list->missing) {
            const QString folded = baseName.toCaseFolded();
            if (!list->folded.contains(folded + QStringLiteral(".bmp")) && !list->folded.contains(folded + QStringLiteral(".png")))
                return QStringLiteral("notfound");
        }
    }
    return core::pictures::FindBmpOrPng(joined(folder, baseName));
}

PageFileSnapshot::PageFileSnapshot()
{
    Snapshots &s = snapshots();
    if (!onGuiThread())
        return;
    m_outermost = s.depth == 0;
    ++s.depth;
    if (m_outermost) {
        for (Listing &list : s.folders)
            list.checked = false;
    }
}

PageFileSnapshot::~PageFileSnapshot()
{
    if (!onGuiThread())
        return;
    --snapshots().depth;
}

} // namespace quorelle::viewer
