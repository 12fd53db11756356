#pragma once

#include "support/test_environment.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <string>

#include <sys/mount.h>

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
    {
        QDir().mkpath(folder);
        const QByteArray options = QByteArray("size=") + size;
        m_mounted = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) == 0;
        if (!m_mounted) {
            const QString refusal = smallDriveRefusal();
            m_whyNot = refusal.isEmpty() ? QStringLiteral("a small drive could not be mounted (")
                                               + QString::fromLocal8Bit(std::strerror(errno)) + QLatin1Char(')')
                                         : refusal;
        }
    }
    ~SmallDrive()
    {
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

private:
    QString filler() const { return m_folder + QStringLiteral("/.fyld"); }

    QString m_folder;
    bool m_mounted = false;
    QString m_whyNot;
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
