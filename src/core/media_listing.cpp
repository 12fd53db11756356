#include "core/media_listing.h"

#include "core/path_resolver.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>

namespace quorelle::core {

namespace {

/// The folder's change time in the file system's own steps (nanoseconds here), so that a
/// change in the same millisecond as the listing is still seen; -1 when it is no folder.
qint64 changeTimeOf(const QString &path)
{
    std::error_code error;
    const std::filesystem::path folder(path.toStdString());
    if (path.isEmpty() || !std::filesystem::is_directory(folder, error))
        return -1;
    const auto time = std::filesystem::last_write_time(folder, error);
    return error ? -1 : qint64(time.time_since_epoch().count());
}

} // namespace

void MediaListing::setPage(const QString &dataFolder, int page)
{
    if (dataFolder == m_dataFolder && page == m_page)
        return;
    m_dataFolder = dataFolder;
    m_page = page;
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
    // A missing folder is looked for again only once the data folder changed (it may have
    // been made since): a project without sounds must not search for `lyd` at every question.
    if (it != m_folders.end() && it->path.isEmpty() && it->changeTime >= 0 &&
        changeTimeOf(m_dataFolder) == it->changeTime)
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
        listed.path.clear();
        listed.changeTime = changeTimeOf(m_dataFolder);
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
