#include "core/files/regular_file.h"

#include "core/files/project_place.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorelle::core {

namespace {

const char *kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "no regular file";
}

} // namespace

void logNoRegularFile(const QString &path, unsigned mode)
{
    qWarning("%s is %s, not a file; it is read as missing", qUtf8Printable(path), kindOf(mode_t(mode)));
}

bool isRegularFile(const QString &path, struct stat *info)
{
    struct stat own = {};
    struct stat &status = info ? *info : own;
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    if (S_ISREG(status.st_mode))
        return true;
    logNoRegularFile(path, status.st_mode);
    return false;
}

bool openRegularFile(QFile &file, const QString &path)
{
    if (file.isOpen())
        file.close();
    if (path.isEmpty())
        return false;
    // A file of a project is opened through its door, held inside the project.
    if (const std::optional<ProjectFiles> door = ProjectFilesOf(path)) {
        const int fd = door->openForReading(path);
        if (fd < 0)
            return false;
        if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return false;
        }
        return true;
    }
    // Judged on what was opened, not on a name that may be replaced between a look and the open.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status = {};
    const bool statted = ::fstat(fd, &status) == 0;
    if (!statted || !S_ISREG(status.st_mode)) {
        if (statted)
            logNoRegularFile(path, status.st_mode);
        ::close(fd);
        return false;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1)
        (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

std::optional<QByteArray> readRegularFileUpTo(const QString &path, qint64 maxBytes, bool *tooLarge)
{
    if (tooLarge)
        *tooLarge = false;
    QFile file;
    if (!openRegularFile(file, path))
        return std::nullopt;
    return readOpenFileUpTo(file, path, maxBytes, tooLarge);
}

std::optional<QByteArray> readOpenFileUpTo(QFile &file, const QString &path, qint64 maxBytes, bool *tooLarge)
{
    if (tooLarge)
        *tooLarge = false;
    // The size is judged before the read and again by what the read gives, as the file may
    // grow in between.
    QByteArray bytes;
    if (file.size() <= maxBytes)
        bytes = file.read(maxBytes + 1);
    if (file.size() > maxBytes || bytes.size() > maxBytes) {
        qWarning("%s is too large (%lld bytes, at most %lld are read); it is read as missing", qUtf8Printable(path),
                 static_cast<long long>(qMax(file.size(), qint64(bytes.size()))), static_cast<long long>(maxBytes));
        if (tooLarge)
            *tooLarge = true;
        return std::nullopt;
    }
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

bool IsNeverHadFile(const QString &path, const QString &root)
{
    if (path.isEmpty())
        return false;
    struct stat status = {};
    const QByteArray name = QFile::encodeName(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    // Only "no such entry" says the file is not there; a stat that fails for any other reason
    // (a drive that fails, no right to look) leaves it unknown.
    if (::lstat(name.constData(), &status) == 0 || errno != ENOENT)
        return false;
    QString folder = QFileInfo(path).absolutePath();
    const QString top = root.isEmpty() ? folder : QDir::cleanPath(QFileInfo(root).absoluteFilePath());
    for (;;) {
        if (::stat(QFile::encodeName(folder).constData(), &status) == 0)
            return S_ISDIR(status.st_mode) && ::access(QFile::encodeName(folder).constData(), R_OK | X_OK) == 0;
        // The folder is not there: the project may never have had it, but only a folder of the
        // project that is still there can say so; the drive's own folders cannot.
        if (errno != ENOENT || folder == top || !folder.startsWith(top + QLatin1Char('/')))
            return false;
        folder = QFileInfo(folder).absolutePath();
    }
}

} // namespace quorelle::core
