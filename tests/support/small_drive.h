#pragma once

#include "support/test_environment.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <string>

#include <memory>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace quorelle::test {

/// A real small drive (a tmpfs) mounted on `folder` while the object lives, for writes that
/// meet a full disk as an author's stick does. Mounting needs the right to: root has it, and
/// an ordinary user's test program in the user namespace the test environment gives it where
/// the machine allows one. Without it mounted() is false and the test skips what needs the
/// drive, saying why (whyNotMounted()).
class SmallDrive
{
public:
    SmallDrive(const QString &folder, const char *size)
        : m_folder(folder)
        , m_options(QByteArray("size=") + size)
    {
        QDir().mkpath(folder);
        m_mounted = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, m_options.constData()) == 0;
        if (!m_mounted) {
            const QString refusal = smallDriveRefusal();
            m_whyNot = refusal.isEmpty() ? QStringLiteral("a small drive could not be mounted (")
                                               + QString::fromLocal8Bit(std::strerror(errno)) + QLatin1Char(')')
                                         : refusal;
        }
    }
    ~SmallDrive()
    {
        if (m_held >= 0)
            ::close(m_held);
        if (m_pulled)
            ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
    }
    SmallDrive(const SmallDrive &) = delete;
    SmallDrive &operator=(const SmallDrive &) = delete;

    bool mounted() const { return m_mounted; }
    /// Why the drive is not there, for the test's skip.
    std::string whyNotMounted() const { return m_whyNot.toStdString(); }

    /// Fills what is left of the drive with one big file.
    void fill()
    {
        QFile fill(filler());
        if (!fill.open(QIODevice::WriteOnly))
            return;
        const QByteArray block(4096, 'x');
        while (fill.write(block) == block.size() && fill.flush()) {
        }
    }
    /// Room again: the big file goes.
    void free() { QFile::remove(filler()); }

    /// Takes the drive away as a pulled stick goes, while the programs hold it: what it holds
    /// is kept aside, and the folder it was on is left behind empty and not to be written in
    /// (an empty read-only drive takes its place, so that holds for root too). False when
    /// the drive is not mounted.
    bool pull()
    {
        if (!m_mounted)
            return false;
        m_aside = std::make_unique<QTemporaryDir>();
        if (!m_aside->isValid() || !copyFolder(m_folder, m_aside->path()))
            return false;
        const QByteArray at = QFile::encodeName(m_folder);
        // Held open, as a program holds a stick it reads: the drive stays a device of its own
        // until it is put back, and the empty one that takes its place is another.
        m_held = ::open(at.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (::umount2(at.constData(), MNT_DETACH) != 0)
            return false;
        m_mounted = false;
        m_pulled = ::mount("tmpfs", at.constData(), "tmpfs", MS_RDONLY, "size=4k") == 0;
        return true;
    }
    /// Puts the drive back with what it held when pulled.
    bool replug()
    {
        const QByteArray at = QFile::encodeName(m_folder);
        if (m_pulled && ::umount2(at.constData(), MNT_DETACH) == 0)
            m_pulled = false;
        if (m_pulled || !m_aside)
            return false;
        if (m_held >= 0)
            ::close(m_held);
        m_held = -1;
        m_mounted = ::mount("tmpfs", at.constData(), "tmpfs", 0, m_options.constData()) == 0;
        const bool copied = m_mounted && copyFolder(m_aside->path(), m_folder);
        m_aside.reset();
        return copied;
    }

private:
    QString filler() const { return m_folder + QStringLiteral("/.fyld"); }

    /// Every folder and file below `from` to the same place below `to`.
    static bool copyFolder(const QString &from, const QString &to)
    {
        QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo entry(it.next());
            const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(entry.filePath());
            const bool made = entry.isDir() ? QDir().mkpath(target)
                                            : QDir().mkpath(QFileInfo(target).absolutePath()) && QFile::copy(entry.filePath(), target);
            if (!made)
                return false;
        }
        return true;
    }

    QString m_folder;
    QByteArray m_options;
    bool m_mounted = false;
    QString m_whyNot;
    /// The empty read-only drive that stands where the pulled one was.
    bool m_pulled = false;
    /// The pulled drive, still held.
    int m_held = -1;
    std::unique_ptr<QTemporaryDir> m_aside;
};

/// The program's temporary folder moved onto `folder` (a small drive) while the object lives:
/// what a test makes there meanwhile (a test project) lies on that drive.
class TemporaryFolderOn
{
public:
    explicit TemporaryFolderOn(const QString &folder)
        : m_before(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(folder));
    }
    ~TemporaryFolderOn()
    {
        if (m_before.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_before);
    }
    TemporaryFolderOn(const TemporaryFolderOn &) = delete;
    TemporaryFolderOn &operator=(const TemporaryFolderOn &) = delete;

private:
    QByteArray m_before;
};

} // namespace quorelle::test
