#include "core/files/replace_file.h"

#include "core/files/project_place.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorelle::core {

namespace {

/// The umask from /proc, which reads it without changing it: setting it to learn it would
/// race with any other thread creating a file meanwhile.
mode_t currentUmask()
{
    if (FILE *status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status))
            found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(status);
        if (found)
            return mode_t(mask);
    }
    return 022;
}

} // namespace

unsigned PlainFileMode()
{
    return 0666u & ~unsigned(currentUmask());
}

bool PlaceNewFile(const QString &source, const QString &target)
{
    // A target in a project is reached through its door, held inside the project.
    if (const std::optional<ProjectFiles> door = ProjectFilesOf(target))
        return door->replace(source, target, true).ok();
    const QByteArray from = QFile::encodeName(source);
    const QByteArray to = QFile::encodeName(target);
    (void)::chmod(from.constData(), mode_t(PlainFileMode()));
    // The check and the move are one step, so a file that appears meanwhile is not lost.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without that rename: a hard link also refuses an existing name.
    if (::link(from.constData(), to.constData()) != 0)
        return false;
    ::unlink(from.constData());
    return true;
}

bool ReplaceFile(const QString &source, const QString &target)
{
    if (const std::optional<ProjectFiles> door = ProjectFilesOf(target))
        return door->replace(source, target).ok();
    const QByteArray from = QFile::encodeName(source);
    const QByteArray to = QFile::encodeName(target);
    struct stat existing;
    const mode_t mode = ::stat(to.constData(), &existing) == 0 ? (existing.st_mode & 07777) : mode_t(PlainFileMode());
    // A mode that cannot be set is no reason to keep the old content.
    (void)::chmod(from.constData(), mode);
    return std::rename(from.constData(), to.constData()) == 0;
}

} // namespace quorelle::core
