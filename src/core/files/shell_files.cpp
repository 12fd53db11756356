#include "core/files/shell_files.h"

#include "core/base/short_date.h"
#include "core/files/folder_containment.h"
#include "core/files/program_folders.h"
#include "core/files/shell_progress.h"
#include "core/files/write_report.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace quorelle::core {

namespace {

bool hasWildcard(const QString &name)
{
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

// Windows wildcards: "*.*" is every name (also names without a dot), and case does not count.
QRegularExpression wildcardExpression(const QString &pattern)
{
    const QString effective = pattern == QStringLiteral("*.*") ? QStringLiteral("*") : pattern;
    return QRegularExpression(QRegularExpression::wildcardToRegularExpression(effective),
                              QRegularExpression::CaseInsensitiveOption);
}

/// The entries a source names: the source itself, or every entry of its folder whose name
/// matches the pattern in its last part. patterned tells which of the two it was.
QStringList expandSource(const QString &source, bool *patterned)
{
    const QFileInfo info(QDir::cleanPath(source));
    *patterned = hasWildcard(info.fileName());
    if (!*patterned)
        return info.exists() || info.isSymLink() ? QStringList{info.absoluteFilePath()} : QStringList{};
    const QRegularExpression expression = wildcardExpression(info.fileName());
    QStringList entries;
    const QDir folder = info.absoluteDir();
    const QFileInfoList list =
        folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : list) {
        if (expression.match(entry.fileName()).hasMatch())
            entries.append(entry.absoluteFilePath());
    }
    return entries;
}

bool samePlace(const QString &a, const QString &b)
{
    const std::optional<QString> resolvedA = resolvedAbsolutePath(a);
    return resolvedA && resolvedA == resolvedAbsolutePath(b);
}

bool isSameOrInside(const QString &path, const QString &folder)
{
    return samePlace(path, folder) || isInsideFolder(path, folder);
}

/// Where a link lies is judged by its folder, not by where it points: removing a link
/// inside a folder is fine even when its target is elsewhere.
bool liesInside(const QString &entry, const QString &folder)
{
    const QFileInfo info(entry);
    if (info.isSymLink())
        return isSameOrInside(info.absolutePath(), folder);
    return isInsideFolder(entry, folder);
}

// The program's folder and the data installed beside it are never written to or deleted from.
bool isInProgramFolder(const QString &path)
{
    if (!QCoreApplication::instance())
        return false;
    const QString bin = ProgramFolder();
    for (const QString &folder : {bin, InstalledDataFolder(bin)}) {
        if (isSameOrInside(path, folder))
            return true;
    }
    return false;
}

void copyModificationTime(const QString &from, const QString &to)
{
    struct stat sourceStat;
    if (::lstat(QFile::encodeName(from).constData(), &sourceStat) != 0)
        return;
    const struct timespec times[2] = {sourceStat.st_atim, sourceStat.st_mtim};
    ::utimensat(AT_FDCWD, QFile::encodeName(to).constData(), times, AT_SYMLINK_NOFOLLOW);
}

int countFiles(const QStringList &entries)
{
    int count = 0;
    for (const QString &entry : entries) {
        const QFileInfo info(entry);
        if (info.isDir() && !info.isSymLink()) {
            QDirIterator it(entry, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                it.next();
                ++count;
            }
        } else {
            ++count;
        }
    }
    return count;
}

/// One copy or move run: the entries of the source, each to its target, with progress.
class Transfer
{
public:
    explicit Transfer(ShellProgress *progress, ShellFailure *failure = nullptr)
        : m_progress(progress)
        , m_failure(failure)
    {
    }

    /// The source `path` could not be read.
    int failedReading(const QString &path, int result = ShellResult::AccessDenied)
    {
        if (m_failure)
            *m_failure = ShellFailure{path, ReadFailureReason(path), true};
        return result;
    }

    /// `path` could not be written; `systemError` says what the system said, `bytes` what
    /// was to be written there.
    int failedWriting(const QString &path, const QString &systemError, qint64 bytes)
    {
        if (m_failure)
            *m_failure = ShellFailure{path, WriteFailureReason(path, systemError, bytes), false};
        return ShellResult::AccessDenied;
    }

    int copyEntry(const QString &from, const QString &to)
    {
        const QFileInfo info(from);
        if (samePlace(from, to))
            return ShellResult::SameFile;
        if (info.isDir() && !info.isSymLink()) {
            if (isInsideFolder(to, from))
                return ShellResult::TargetInsideSource;
            // A folder whose entries cannot be listed would be copied as an empty one.
            if (!CanListFolder(from))
                return failedReading(from + QLatin1Char('/'));
            errno = 0;
            if (!QDir().mkpath(to))
                return failedWriting(to, systemError(), 0);
            const QFileInfoList children = QDir(from).entryInfoList(
                QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
            for (const QFileInfo &child : children) {
                const int result = copyEntry(child.absoluteFilePath(), to + QLatin1Char('/') + child.fileName());
                if (result != ShellResult::Ok)
                    return result;
            }
            return ShellResult::Ok;
        }
        if (!report(info.fileName()))
            return ShellResult::Cancelled;
        const QFileInfo target(to);
        if (target.isDir() && !target.isSymLink())
            return failedWriting(to, QString(), 0);
        if (target.exists() || target.isSymLink()) {
            MakeFileWritable(to);
            errno = 0;
            if (!QFile::remove(to))
                return failedWriting(to, systemError(), 0);
        }
        errno = 0;
        if (info.isSymLink()) {
            // A link is copied as a link; following it could copy a whole tree from elsewhere.
            return QFile::link(info.symLinkTarget(), to) ? ShellResult::Ok : failedWriting(to, systemError(), 0);
        }
        QFile source(from);
        if (!source.copy(to)) {
            const QString said = source.errorString() + QStringLiteral(" (") + systemError() + QLatin1Char(')');
            QFile::remove(to); // a half-written copy on a full disk is worse than none
            // Which side failed: a source that no longer opens was not read (its drive gone).
            if (QFile again(from); !again.open(QIODevice::ReadOnly))
                return failedReading(from);
            return failedWriting(to, said, info.size());
        }
        copyModificationTime(from, to);
        return ShellResult::Ok;
    }

    bool moveEntry(const QString &from, const QString &to)
    {
        const QFileInfo info(from);
        if (samePlace(from, to))
            return true;
        const QFileInfo target(to);
        const bool fromIsDir = info.isDir() && !info.isSymLink();
        if (fromIsDir && isInsideFolder(to, from))
            return false;
        if (fromIsDir && target.isDir() && !target.isSymLink()) {
            // A folder of the same name is there: merge into it.
            bool ok = true;
            const QFileInfoList children = QDir(from).entryInfoList(
                QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
            for (const QFileInfo &child : children)
                ok = moveEntry(child.absoluteFilePath(), to + QLatin1Char('/') + child.fileName()) && ok;
            return ok && QDir().rmdir(from);
        }
        if (!fromIsDir && !report(info.fileName()))
            return false;
        if (target.exists() || target.isSymLink()) {
            if (target.isDir() && !target.isSymLink())
                return false;
            MakeFileWritable(to);
            if (!QFile::remove(to))
                return false;
        }
        if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
            return true;
        // Only another file system is worked round: a copy, the original removed only when the
        // copy is whole. Any other refusal (a folder that may not be written, ...) is the
        // answer; a copy then would leave a half-removed original beside a whole copy.
        if (errno != EXDEV)
            return false;
        if (copyEntry(from, to) != ShellResult::Ok)
            return false;
        return fromIsDir ? QDir(from).removeRecursively() : QFile::remove(from);
    }

private:
    static QString systemError() { return errno != 0 ? qt_error_string(errno) : QString(); }

    bool report(const QString &item)
    {
        if (!m_progress)
            return true;
        m_progress->advance(item, m_done++);
        QCoreApplication::processEvents();
        return !m_progress->cancelled();
    }

    ShellProgress *m_progress;
    ShellFailure *m_failure;
    int m_done = 0;
};

/// Where an entry of the source goes: into an existing folder (always for a pattern), or to
/// the destination name itself.
QString targetFor(const QString &entry, const QString &destination, bool intoFolder)
{
    if (intoFolder)
        return QDir::cleanPath(destination) + QLatin1Char('/') + QFileInfo(entry).fileName();
    return QDir::cleanPath(QFileInfo(destination).absoluteFilePath());
}

} // namespace

int ShellCopyFiles(const QString &source, const QString &destination, bool silent, ShellFailure *failure)
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
    Transfer told(nullptr, failure);
    if (source.isEmpty() || destination.isEmpty())
        return told.failedReading(source, ShellResult::SourceMissing);
    if (isInProgramFolder(destination))
        return told.failedWriting(destination, QString(), 0);

    bool patterned = false;
    const QStringList entries = expandSource(source, &patterned);
    if (entries.isEmpty()) {
        if (patterned && QFileInfo(source).absoluteDir().exists())
            return ShellResult::Ok;
        return told.failedReading(source, ShellResult::SourceMissing);
    }

    const bool intoFolder = patterned || QFileInfo(destination).isDir();
    const QString folderToMake = intoFolder ? destination : QFileInfo(destination).absolutePath();
    errno = 0;
    if (!QDir().mkpath(folderToMake))
        return told.failedWriting(folderToMake, errno ? qt_error_string(errno) : QString(), 0);

    std::unique_ptr<ShellProgress> progress = silent ? nullptr : createShellProgress();
    if (progress)
        progress->start(countFiles(entries));
    Transfer transfer(progress.get(), failure);
    int result = ShellResult::Ok;
    for (const QString &entry : entries) {
        const QString target = targetFor(entry, destination, intoFolder);
        // A folder copied beside the program under the program folder's name would land in it.
        result = isInProgramFolder(target) ? told.failedWriting(target, QString(), 0) : transfer.copyEntry(entry, target);
        if (result != ShellResult::Ok)
            break;
    }
    if (progress)
        progress->finish();
    return result;
}

bool ShellMoveFiles(const QString &source, const QString &destination)
{
    if (source.isEmpty() || destination.isEmpty() || isInProgramFolder(destination))
        return false;
    bool patterned = false;
    const QStringList entries = expandSource(source, &patterned);
    if (entries.isEmpty())
        return patterned && QFileInfo(source).absoluteDir().exists();
    for (const QString &entry : entries) {
        if (isInProgramFolder(entry))
            return false;
    }

    const bool intoFolder = patterned || QFileInfo(destination).isDir();
    const QString folderToMake = intoFolder ? destination : QFileInfo(destination).absolutePath();
    if (!QDir().mkpath(folderToMake))
        return false;

    Transfer transfer(nullptr);
    bool ok = true;
    for (const QString &entry : entries) {
        const QString target = targetFor(entry, destination, intoFolder);
        ok = !isInProgramFolder(target) && transfer.moveEntry(entry, target) && ok;
    }
    return ok;
}

bool ShellDeleteFiles(const QString &path, const QString &allowedFolder)
{
    if (path.trimmed().isEmpty() || allowedFolder.trimmed().isEmpty())
        return false;
    const QString home = QDir::homePath();
    if (samePlace(allowedFolder, QStringLiteral("/")) || !QFileInfo(allowedFolder).isDir())
        return false;

    const QString named = QDir::cleanPath(path);
    bool patterned = false;
    const QStringList entries = expandSource(named, &patterned);
    // Judge the path as given as well as what it names, so a pattern outside is refused
    // even when it matches nothing.
    const bool containerOk = patterned ? isSameOrInside(QFileInfo(named).absolutePath(), allowedFolder)
                                       : liesInside(named, allowedFolder);
    if (!containerOk)
        return false;
    for (const QString &entry : entries) {
        if (!liesInside(entry, allowedFolder) || samePlace(entry, home) || samePlace(entry, QStringLiteral("/"))
            || isInProgramFolder(entry))
            return false;
    }
    if (entries.isEmpty())
        return patterned && QFileInfo(named).absoluteDir().exists();

    bool ok = true;
    for (const QString &entry : entries) {
        const QFileInfo info(entry);
        if (info.isDir() && !info.isSymLink())
            ok = QDir(entry).removeRecursively() && ok;
        else
            ok = QFile::remove(entry) && ok;
    }
    return ok;
}

void MakeFileWritable(const QString &file)
{
    const QFileInfo info(file);
    if (!info.exists() || info.isDir())
        return;
    QFile::setPermissions(file, info.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);
}

bool CanWriteFolder(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    const QString probe = QDir::cleanPath(folder) + QStringLiteral("/chk.tmp");
    QFile file(probe);
    // NewOnly: an existing "chk.tmp" is someone else's file and makes the test fail.
    if (!file.open(QIODevice::ReadWrite | QIODevice::NewOnly))
        return false;
    file.close();
    file.remove();
    return true;
}

bool CanListFolder(const QString &folder)
{
    // Asked of the system as the program's own user: the file information's rights answer
    // for the user who started it.
    DIR *entries = ::opendir(QFile::encodeName(folder).constData());
    if (!entries)
        return false;
    ::closedir(entries);
    return true;
}

std::optional<qint64> GetFileLength(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.size();
}

int GetFileDateNumber(const QString &file)
{
    const QFileInfo info(file);
    if (file.isEmpty() || !info.exists())
        return 0;
    return ShortDateNumber(info.lastModified().toLocalTime().date());
}

bool IsFileNewer(const QString &a, const QString &b)
{
    return GetFileDateNumber(a) > GetFileDateNumber(b);
}

QString NormalizePathThroughShell(const QString &path)
{
    if (path.isEmpty())
        return QString();
    // Lexically, as the shell parses a path: "sub/.." needs no existing "sub".
    const QString full = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return QFileInfo::exists(full) ? full : QString();
}

} // namespace quorelle::core
