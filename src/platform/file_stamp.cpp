/*
 * Fills a FileStamp from one stat call on the path, following symbolic links to the target.
 */
#include "platform/file_stamp.h"

#include <QFile>

#include <sys/stat.h>

namespace quorelle::platform {

FileStamp fileStamp(const QString &path)
{
    FileStamp stamp;
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return stamp;
    stamp.exists = true;
    stamp.size = st.st_size;
    // Seconds become 64-bit before the multiplication: 2 s and 5 ns give 2000000005.
    stamp.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.changedNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    return stamp;
}

} // namespace quorelle::platform
