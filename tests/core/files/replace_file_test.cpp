#include "core/files/replace_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace quorelle;

namespace {

unsigned replaceFileModeOf(const QString &path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 07777) : 0u;
}

QString replaceFileScratch(const QTemporaryDir &dir)
{
    QTemporaryFile scratch(dir.filePath(QStringLiteral("scratch-XXXXXX")));
    scratch.setAutoRemove(false);
    EXPECT_TRUE(scratch.open());
    scratch.write("new");
    return scratch.fileName();
}

} // namespace

// Putting a written temporary file in place must give what a plain write would: a new file
// the umask's default, an existing one its own mode (a read-only picture stays read-only).
TEST(ReplaceFile, TheTargetGetsTheModeAPlainWriteWouldGive)
{
    const mode_t old = ::umask(022);
    QTemporaryDir dir;
    const QString fresh = dir.filePath(QStringLiteral("MemoryBack3.png"));
    ASSERT_TRUE(core::ReplaceFile(replaceFileScratch(dir), fresh));
    EXPECT_EQ(replaceFileModeOf(fresh), 0644u);

    const QString existing = dir.filePath(QStringLiteral("own.png"));
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_EQ(::chmod(QFile::encodeName(existing).constData(), 0640), 0);
    ASSERT_TRUE(core::ReplaceFile(replaceFileScratch(dir), existing));
    EXPECT_EQ(replaceFileModeOf(existing), 0640u);
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("new"));

    ::umask(002);
    EXPECT_EQ(core::PlainFileMode(), 0664u);
    ::umask(old);
}
