/*
 * Answers file questions from sets of case-folded names, one set per sub-folder. A question goes
 * through folder(), which compares the folder's change time with the stored one and lists the disk
 * again only when they differ.
 */
#include "core/project/media_listing.h"

#include "core/files/path_resolver.h"

#include <QDir>
#include <QFileInfo>

namespace quorelle::core {

namespace {

// A missing path or a plain file gives -1, which folder() takes as "no folder here".
qint64 changeTimeOf(const QString &path)
{
    const QFileInfo info(path);
    return info.isDir() ? info.lastModified().toMSecsSinceEpoch() : -1;
}

} // namespace

void MediaListing::setPage(const QString &dataFolder, int page)
{
    if (dataFolder == m_dataFolder && page == m_page)
        return;
    m_dataFolder = dataFolder;
    m_page = page;
    // The keys are sub-folder names only, so kept entries would answer for the previous data
    // folder.
    m_folders.clear();
}

void MediaListing::forget()
{
    m_folders.clear();
}

const MediaListing::Folder &MediaListing::folder(const QString &subFolder)
{
    const QString key = subFolder.toCaseFolded();
    auto it = m_folders.find(key);
    // One look at the folder's time per question; its names only when it changed.
    if (it != m_folders.end() && !it->path.isEmpty() && changeTimeOf(it->path) == it->changeTime)
        return *it;

    Folder listed;
    // The folder itself may be spelt in any case on disk.
    listed.path = resolvePath(m_dataFolder, subFolder);
    listed.changeTime = changeTimeOf(listed.path);
    if (listed.changeTime >= 0) {
        ++m_reads;
        for (const QString &name : QDir(listed.path).entryList(QDir::Files | QDir::Hidden | QDir::System))
            listed.names.insert(name.toCaseFolded());
    } else {
        // An empty path fails the reuse test above, so a folder made later is found by the next
        // question.
        listed.path.clear();
    }
    return *m_folders.insert(key, std::move(listed));
}

bool MediaListing::exists(const QString &subFolder, const QString &fileName)
{
    return folder(subFolder).names.contains(fileName.toCaseFolded());
}

MediaListing &mediaListing()
{
    static MediaListing listing;
    return listing;
}

void forgetMediaListing()
{
    mediaListing().forget();
}

} // namespace quorelle::core
