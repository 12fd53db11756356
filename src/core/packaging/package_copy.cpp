#include "core/packaging/package_copy.h"

#include "core/files/project_place.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>

#include <unistd.h>

namespace quorelle::core {

namespace {

class PackageCopy
{
public:
    PackageCopy(const QString &dataFolder, QStringList *leftOut, QString *failedFile)
        : m_dataFolder(dataFolder)
        , m_files(ProjectFiles::ofDataFolder(dataFolder))
        , m_leftOut(leftOut)
        , m_failedFile(failedFile)
    {
    }

    bool copyFolder(const QString &from, const QString &to)
    {
        // A link to a folder above it would lead round for ever.
        const QString real = QFileInfo(from).canonicalFilePath();
        if (real.isEmpty() || m_folders.contains(real))
            return true;
        m_folders.insert(real);
        if (!QDir().mkpath(to))
            return failedAt(to);
        const QFileInfoList children =
            QDir(from).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        bool ok = true;
        for (const QFileInfo &child : children)
            ok = copyEntry(child, to + QLatin1Char('/') + child.fileName()) && ok;
        m_folders.remove(real);
        return ok;
    }

private:
    bool copyEntry(const QFileInfo &entry, const QString &to)
    {
        const QString path = entry.absoluteFilePath();
        if (entry.isSymLink() && !m_files.holds(path))
            return leaveOut(path);
        if (entry.isDir())
            return copyFolder(path, to);
        // Each file is read through the project's door: one that has become a link out since
        // the folder was listed is never opened.
        const int fd = m_files.openForReading(path);
        if (fd < 0)
            return errno == EXDEV || errno == ELOOP ? leaveOut(path) : true; // no file: left out, as a reader leaves it
        QFile in;
        if (!in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return true;
        }
        return copyFile(in, path, to) || failedAt(to);
    }

    bool leaveOut(const QString &path)
    {
        qWarning("%s leads out of the project and is left out of the package", qUtf8Printable(path));
        if (m_leftOut)
            m_leftOut->append(QDir(m_dataFolder).relativeFilePath(path));
        return true;
    }

    /// Keeps the first target that could not be written; always false.
    bool failedAt(const QString &to)
    {
        if (m_failedFile && m_failedFile->isEmpty())
            *m_failedFile = to;
        return false;
    }

    static bool copyFile(QFile &in, const QString &from, const QString &to)
    {
        const QFileInfo target(to);
        if (target.exists() || target.isSymLink()) {
            if (target.isDir() && !target.isSymLink())
                return false;
            QFile::setPermissions(to, QFile::permissions(to) | QFileDevice::WriteOwner);
            if (!QFile::remove(to))
                return false;
        }
        QFile out(to);
        bool ok = out.open(QIODevice::WriteOnly);
        while (ok && !in.atEnd()) {
            const QByteArray chunk = in.read(1 << 20);
            ok = !chunk.isEmpty() && out.write(chunk) == chunk.size();
        }
        ok = ok && out.flush();
        if (ok)
            ok = out.setFileTime(QFileInfo(from).lastModified(), QFileDevice::FileModificationTime);
        out.close();
        if (!ok) {
            // A half-written copy on a full disk is worse than none.
            QFile::remove(to);
            qWarning("%s could not be copied to %s", qUtf8Printable(from), qUtf8Printable(to));
        }
        return ok;
    }

    QString m_dataFolder;
    ProjectFiles m_files;
    QStringList *m_leftOut;
    QString *m_failedFile;
    QSet<QString> m_folders;
};

} // namespace

bool CopyProjectFilesForPackage(const QString &dataFolder, const QString &sourceFolder, const QString &targetFolder,
                                QStringList *leftOut, QString *failedFile)
{
    if (!QFileInfo(sourceFolder).isDir())
        return true;
    // A copy into the folder it copies would meet its own copy and copy it again, level by
    // level, until a path is too long.
    if (isInsideFolder(targetFolder, sourceFolder) || resolvedAbsolutePath(targetFolder) == resolvedAbsolutePath(sourceFolder)) {
        qWarning("%s lies inside %s, which it would be copied from; nothing is copied", qUtf8Printable(targetFolder),
                 qUtf8Printable(sourceFolder));
        if (failedFile && failedFile->isEmpty())
            *failedFile = targetFolder;
        return false;
    }
    // The whole data folder is the project itself, as judged where the project lies (a data
    // folder that is a link is no project); any folder below it must stay inside.
    const ProjectFiles files = ProjectFiles::ofDataFolder(dataFolder);
    const bool wholeProject = files.namesScope(sourceFolder);
    if (!files.isPlace() || (!wholeProject && !files.holds(sourceFolder))) {
        qWarning("%s leads out of the project and is left out of the package", qUtf8Printable(sourceFolder));
        if (leftOut)
            leftOut->append(QDir(dataFolder).relativeFilePath(sourceFolder));
        return true;
    }
    return PackageCopy(dataFolder, leftOut, failedFile).copyFolder(sourceFolder, targetFolder);
}

} // namespace quorelle::core
