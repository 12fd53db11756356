/*
 * Keeps pictures in a list ordered by last use, with a hash from key to list position, so that
 * lookups, moves to the front and evictions need no search of the list. On a miss the caller
 * decodes the file and inserts the picture under the stamp it read beforehand. List, hash and byte
 * total change together under one mutex.
 */
#include "core/pictures/picture_cache.h"

#include "core/files/regular_file.h"

#include <QFile>

#include <sys/stat.h>

namespace quorelle::core::pictures {

FileStamp FileStamp::of(const QString &file)
{
    // To the nanosecond, with the change time and the inode: a file rewritten within the
    // same millisecond at the same size, or replaced by another, is still told apart.
    struct stat info = {};
    if (!isRegularFile(file, &info))
        return {};
    const auto ns = [](const timespec &t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; };
    return {qint64(info.st_size), ns(info.st_mtim), ns(info.st_ctim), quint64(info.st_ino)};
}

PictureCache::PictureCache(qint64 byteLimit)
    : m_limit(byteLimit)
{
}

QImage PictureCache::find(const QString &key, const FileStamp &stamp)
{
    const QMutexLocker lock(&m_mutex);
    const auto found = m_index.constFind(key);
    if (found == m_index.cend())
        return QImage();
    const auto it = *found;
    // A size below 0 marks a file that could not be stamped. Two such stamps compare equal, so
    // they are refused explicitly.
    if (!(it->stamp == stamp) || stamp.size < 0) {
        dropLocked(it);
        return QImage();
    }
    // Splicing moves the node without copying it, so the iterator in the hash stays valid.
    m_order.splice(m_order.begin(), m_order, it);
    ++m_hits;
    return it->picture;
}

void PictureCache::insert(const QString &key, const FileStamp &stamp, const QImage &picture)
{
    if (picture.isNull() || stamp.size < 0 || picture.sizeInBytes() > m_limit)
        return;
    const QMutexLocker lock(&m_mutex);
    if (const auto found = m_index.constFind(key); found != m_index.cend())
        dropLocked(*found);
    m_order.push_front({key, stamp, picture});
    m_index.insert(key, m_order.begin());
    m_bytes += picture.sizeInBytes();
    // The new entry fits the limit by itself, so it survives: with a limit of 100 and 80 held,
    // adding 50 drops old entries until at most 100 remain.
    while (m_bytes > m_limit && !m_order.empty())
        dropLocked(std::prev(m_order.end()));
}

void PictureCache::clear()
{
    const QMutexLocker lock(&m_mutex);
    m_order.clear();
    m_index.clear();
    m_bytes = 0;
}

qint64 PictureCache::bytes() const
{
    const QMutexLocker lock(&m_mutex);
    return m_bytes;
}

qint64 PictureCache::hits() const
{
    const QMutexLocker lock(&m_mutex);
    return m_hits;
}

int PictureCache::count() const
{
    const QMutexLocker lock(&m_mutex);
    return int(m_order.size());
}

// The caller must already hold the mutex, which is not recursive. The key lives in the entry, so
// the hash is updated before the entry is erased.
void PictureCache::dropLocked(std::list<Entry>::iterator it)
{
    m_bytes -= it->picture.sizeInBytes();
    m_index.remove(it->key);
    m_order.erase(it);
}

} // namespace quorelle::core::pictures
