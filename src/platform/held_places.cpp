/*
 * Limits how many programs of a group run by counting locked files named "group.number". TakePlace
 * takes the folder's lock, tries the lock of each place to count the held ones and delete the
 * others, then creates its own. HeldPlace owns the open descriptor; a child that inherits it
 * shares the same lock, which lasts until the last copy is closed. KeepInheritedPlace finds such a
 * descriptor in the child through /proc/self/fd.
 */
#include "platform/held_places.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace quorelle::platform {

namespace {

// Has no dot, so groupOfPlaceFile rejects it and the sweep in TakePlace never removes it.
const QLatin1String kFolderLock("lock");

int openFile(const QString &path, int flags)
{
    int file = -1;
    do {
        // Close-on-exec is set in the open itself, so a program started by another thread at that
        // moment cannot inherit the file.
        file = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, 0600);
    } while (file < 0 && errno == EINTR);
    return file;
}

bool lockFile(int file, int how)
{
    int result = -1;
    do {
        result = ::flock(file, how);
    } while (result < 0 && errno == EINTR);
    return result == 0;
}

/// Letters and digits only: a group's name is part of a file name and nothing else.
bool isPlaceName(const QString &group)
{
    if (group.isEmpty() || group.size() > 32)
        return false;
    for (const QChar c : group) {
        if (!(c.isDigit() || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
              || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))))
            return false;
    }
    return true;
}

/// The group a place's file name ("group.number") belongs to; empty for any other name.
QString groupOfPlaceFile(const QString &fileName)
{
    // "view.1f3a" gives "view"; "lock", ".x" and "a.b.c" give nothing, the last because "b.c"
    // still holds a dot.
    const qsizetype dot = fileName.indexOf(QLatin1Char('.'));
    if (dot <= 0)
        return QString();
    const QString group = fileName.left(dot);
    return isPlaceName(group) && isPlaceName(fileName.mid(dot + 1)) ? group : QString();
}

/// Whether some process holds the place's file; one that none holds is removed.
bool placeHeld(const QString &path)
{
    const int file = openFile(path, O_RDONLY);
    if (file < 0)
        return false;
    // Call this only under the folder's lock: a place just created but not yet locked would look
    // free and be deleted. Separate opens conflict even within one process, so this program's own
    // places count as held.
    const bool free = lockFile(file, LOCK_EX | LOCK_NB);
    if (free)
        QFile::remove(path);
    ::close(file);
    return !free;
}

} // namespace

HeldPlace::HeldPlace(HeldPlace &&other) noexcept : m_file(other.m_file)
{
    other.m_file = -1;
}

HeldPlace &HeldPlace::operator=(HeldPlace &&other) noexcept
{
    if (this != &other) {
        letGo();
        m_file = other.m_file;
        other.m_file = -1;
    }
    return *this;
}

HeldPlace::~HeldPlace()
{
    letGo();
}

void HeldPlace::handOnToPrograms()
{
    if (m_file < 0)
        return;
    const int flags = ::fcntl(m_file, F_GETFD);
    if (flags >= 0)
        ::fcntl(m_file, F_SETFD, flags & ~FD_CLOEXEC);
}

void HeldPlace::letGo()
{
    // Closed, not unlocked: LOCK_UN would also end the hold of a child that inherited the
    // descriptor.
    if (m_file >= 0)
        ::close(m_file);
    m_file = -1;
}

std::optional<HeldPlace> TakePlace(const QString &folder, const QString &group, int most)
{
    const QDir dir(folder);
    const int lock = isPlaceName(group) && QDir().mkpath(folder)
                         ? openFile(dir.filePath(kFolderLock), O_RDWR | O_CREAT)
                         : -1;
    if (lock < 0 || !lockFile(lock, LOCK_EX)) {
        qWarning("The places of %s cannot be kept in %s: %s", qUtf8Printable(group), qUtf8Printable(folder),
                 strerror(errno));
        if (lock >= 0)
            ::close(lock);
        // Not nullopt, which tells the caller that the group is full; here no count could be made.
        return HeldPlace();
    }
    // The folder's lock makes the count and the new place one step for every program.
    struct Unlock
    {
        int file;
        ~Unlock() { ::close(file); }
    } unlock{lock};

    int held = 0;
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        const QString of = groupOfPlaceFile(name);
        // placeHeld comes before the group test so that dead places of other groups are removed
        // too, though only this group's are counted.
        if (!of.isEmpty() && placeHeld(dir.filePath(name)) && of == group)
            ++held;
    }
    if (held >= most)
        return std::nullopt;

    HeldPlace place;
    // O_EXCL refuses a name already in use, and the next attempt draws another number.
    for (int attempt = 0; attempt < 8 && place.m_file < 0; ++attempt) {
        const QString name =
            group + QLatin1Char('.') + QString::number(QRandomGenerator::system()->generate64(), 16);
        place.m_file = openFile(dir.filePath(name), O_RDWR | O_CREAT | O_EXCL);
    }
    if (place.m_file < 0 || !lockFile(place.m_file, LOCK_EX | LOCK_NB))
        qWarning("No place of %s could be made in %s: %s", qUtf8Printable(group), qUtf8Printable(folder),
                 strerror(errno));
    return place;
}

QString KeepInheritedPlace(const QString &folder)
{
    // The links in /proc/self/fd show resolved paths, so a folder given through a symbolic link
    // would never match without this.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty())
        return QString();
    QString group;
    const QDir open(QStringLiteral("/proc/self/fd"));
    const QStringList files = open.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &number : files) {
        bool isNumber = false;
        const int file = number.toInt(&isNumber);
        if (!isNumber || file < 0)
            continue;
        const QFileInfo target(QFile::symLinkTarget(open.filePath(number)));
        if (target.absolutePath() != canonical)
            continue;
        const QString of = groupOfPlaceFile(target.fileName());
        if (of.isEmpty())
            continue;
        // Held while this program runs; a program it starts runs on its own place, if any.
        const int flags = ::fcntl(file, F_GETFD);
        if (flags >= 0)
            ::fcntl(file, F_SETFD, flags | FD_CLOEXEC);
        // The first place found names the group, but the loop goes on so that further ones get
        // close-on-exec as well.
        if (group.isEmpty())
            group = of;
    }
    return group;
}

} // namespace quorelle::platform
