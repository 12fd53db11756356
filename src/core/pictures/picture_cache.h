#pragma once

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QString>

#include <list>


namespace quorelle::core::pictures {

/// What a file was when a picture was made from it: a picture kept for one stamp is stale
/// once the file has another (replaced, edited, removed).
struct FileStamp
{
    qint64 size = -1;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    quint64 inode = 0;
    bool operator==(const FileStamp &other) const
    {
        return size == other.size && modifiedNs == other.modifiedNs && changedNs == other.changedNs && inode == other.inode;
    }
    /// Read before the file is decoded, so a change during the decoding makes the kept
    /// picture stale rather than new.
    static FileStamp of(const QString &file);
};

/// Decoded and fitted pictures kept by what they were made from, so that a page shown again
/// or prepared ahead needs no decoding. Bounded in bytes: the least recently used go first.
/// Safe to use from several threads at once.
class PictureCache
{
public:
    explicit PictureCache(qint64 byteLimit);

    /// The picture kept under `key` for a file of that stamp; a null image when there is
    /// none or it was made from another state of the file (which is then dropped).
    QImage find(const QString &key, const FileStamp &stamp);
    /// Keeps `picture` (not a null one, nor one larger than the whole bound).
    void insert(const QString &key, const FileStamp &stamp, const QImage &picture);
    void clear();

    qint64 bytes() const;
    int count() const;
    /// How many finds have given a picture back.
    qint64 hits() const;
    qint64 byteLimit() const { return m_limit; }

private:
    struct Entry
    {
        QString key;
        FileStamp stamp;
        QImage picture;
    };
    void dropLocked(std::list<Entry>::iterator it);

    const qint64 m_limit;
    mutable QMutex m_mutex;
    qint64 m_bytes = 0;
    qint64 m_hits = 0;
    std::list<Entry> m_order; // most recently used first
    QHash<QString, std::list<Entry>::iterator> m_index;
};

} // namespace quorelle::core::pictures
