#pragma once

#include <QString>
#include <QtGlobal>

namespace quorelle::platform {

/// What tells one version of a file from the next without reading it: existence, size,
/// modification and status-change times to the nanosecond, and the file's identity (an
/// atomic save replaces the file, so the identity changes even within one clock tick).
struct FileStamp
{
    bool exists = false;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    quint64 device = 0;
    quint64 inode = 0;

    friend bool operator==(const FileStamp &a, const FileStamp &b)
    {
        return a.exists == b.exists && a.size == b.size && a.modifiedNs == b.modifiedNs
            && a.changedNs == b.changedNs && a.device == b.device && a.inode == b.inode;
    }
    friend bool operator!=(const FileStamp &a, const FileStamp &b) { return !(a == b); }
};

/// The stamp of the file now; a missing file gives a stamp with exists false.
FileStamp fileStamp(const QString &path);

} // namespace quorelle::platform
