#include "core/files/save_file.h"

#include "core/write_faults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorelle::core;
using quorelle::test::FileSizeLimit;

namespace {

QByteArray saveFileReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class SaveFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("doc.qtb"));
        ASSERT_TRUE(SaveFile::writeFile(path, previous).ok());
    }

    // Nothing but the document itself may be left in the folder.
    QStringList folderEntries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir dir;
    QString path;
    const QByteArray previous = QByteArrayLiteral("[A]\r\nx=1\r\n\r\n");
};

} // namespace

TEST_F(SaveFileTest, ReplacesTheWholeFile)
{
    SaveFile file(path);
    file.write("[B]\r\n");
    file.write("y=2\r\n");
    EXPECT_EQ(saveFileReadAll(path), previous) << "the target changes only at commit";
    const Status status = file.commit();
    EXPECT_TRUE(status.ok()) << status.details().toStdString();
    EXPECT_EQ(saveFileReadAll(path), QByteArrayLiteral("[B]\r\ny=2\r\n"));
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("doc.qtb")});
}

// A crash or a cancelled save part-way must leave the previous file as it was.
TEST_F(SaveFileTest, UncommittedWriteLeavesThePreviousFile)
{
    {
        SaveFile file(path);
        file.write(QByteArray(100000, 'x'));
    }
    {
        SaveFile file(path);
        file.write("half");
        file.cancel();
        EXPECT_FALSE(file.commit().ok());
    }
    EXPECT_EQ(saveFileReadAll(path), previous);
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("doc.qtb")});
}

// A disk that fills up in the middle of the write. The small size stays in the file
// buffer until commit, where Qt's own save file used to put a cut-off file in place.
TEST_F(SaveFileTest, FullDiskFailsAndLeavesThePreviousFile)
{
    for (const int size : {8 * 1024, 64 * 1024}) {
        SCOPED_TRACE(size);
        Status status;
        {
            FileSizeLimit limit(4096);
            ASSERT_TRUE(limit.active());
            status = SaveFile::writeFile(path, QByteArray(size, 'x'));
        }
        EXPECT_FALSE(status.ok());
        EXPECT_FALSE(status.message().isEmpty());
        EXPECT_TRUE(status.details().contains(QStringLiteral("doc.qtb"))) << status.details().toStdString();
        EXPECT_EQ(saveFileReadAll(path), previous);
        EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("doc.qtb")});
    }
}

// The writer creates the file only: a folder that is not there is an error, not made.
TEST_F(SaveFileTest, MissingFolderFailsAndIsNotCreated)
{
    const QString missing = dir.filePath(QStringLiteral("gone/doc.qtb"));
    EXPECT_FALSE(SaveFile::writeFile(missing, previous).ok());
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("gone"))).exists());
    EXPECT_FALSE(SaveFile::writeFile(QString(), previous).ok());
}

TEST_F(SaveFileTest, CommitsOnce)
{
    SaveFile file(path);
    file.write("one");
    EXPECT_TRUE(file.commit().ok());
    EXPECT_FALSE(file.commit().ok());
    EXPECT_EQ(saveFileReadAll(path), QByteArrayLiteral("one"));
}
