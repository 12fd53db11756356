// The dated backup copy of a project: its folder and files, and what is refused or undone.

#include "core/project/project_backup.h"

#include "core/files/shell_progress.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quorelle::core;

namespace {

// A fixed day keeps the folder name predictable. Both day and month have one digit, which shows
// the padding with zeros and the order: 05-03-2024.
const QDate kBackupDay(2024, 3, 5);

/// A progress window whose cancel button is pressed at once.
struct BackupCancellingProgress : ShellProgress
{
    void start(int) override {}
    void advance(const QString &, int) override {}
    // True from the first time it is asked, so the copy is broken off as early as it can be.
    bool cancelled() const override { return true; }
    void finish() override {}
};

// Sets up a project Dyr with a data folder and an empty place to copy to. The project file is left
// out, because each test writes the kind it needs beside the data folder.
class ProjectBackupTest : public ::testing::Test
{
protected:
    ProjectBackupTest()
    {
        projects = dir.path() + QStringLiteral("/projects/");
        chosen = dir.path() + QStringLiteral("/usb");
        QDir().mkpath(projects + QStringLiteral("Dyr/billeder"));
        QDir().mkpath(chosen);
        write(projects + QStringLiteral("Dyr/billeder/ko.png"), "png");
        write(projects + QStringLiteral("Dyr/sn.qtt"), "Side1");
    }
    // The factory is set for the whole program. Clearing it here keeps a cancelling window out of
    // the next test, even when a test ends early.
    ~ProjectBackupTest() override { setShellProgressFactory({}); }

    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        // A failed ASSERT leaves only this helper, not the test that called it. The file is
        // closed, and its bytes written out, when the function returns.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray read(const QString &path)
    {
        QFile file(path);
        // The marker text tells a missing file from an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Spelled out by hand, so that ProjectBackupFolder is checked against something other than
    // itself.
    QString target() const { return chosen + QStringLiteral("/Backup_Dyr_05-03-2024"); }

    QTemporaryDir dir;
    QString projects;
    QString chosen;
};

TEST_F(ProjectBackupTest, ADatedFolderHoldsTheProjectFileAndTheDataFolderOnce)
{
    write(projects + QStringLiteral("Dyr.qtb"), "[Projekt]\r\nNavn=Dyr\r\n");
    EXPECT_EQ(ProjectBackupFolder(chosen, QStringLiteral("Dyr"), kBackupDay), target());

    ASSERT_EQ(MakeProjectBackup(projects, QStringLiteral("Dyr"), chosen, kBackupDay), ProjectBackupResult::Made);
    EXPECT_EQ(read(target() + QStringLiteral("/Dyr.qtb")), QByteArray("[Projekt]\r\nNavn=Dyr\r\n"));
    EXPECT_EQ(read(target() + QStringLiteral("/Dyr/billeder/ko.png")), QByteArray("png"));
    EXPECT_EQ(read(target() + QStringLiteral("/Dyr/sn.qtt")), QByteArray("Side1"));

    // The same day to the same place is refused and changes nothing there.
    write(projects + QStringLiteral("Dyr/sn.qtt"), "Side2");
    // The place is now given with a closing slash and must still be recognised as the same folder.
    // The source was changed to Side2 first, so an overwritten copy would show.
    EXPECT_EQ(MakeProjectBackup(projects, QStringLiteral("Dyr"), chosen + QLatin1Char('/'), kBackupDay),
              ProjectBackupResult::Exists);
    EXPECT_EQ(read(target() + QStringLiteral("/Dyr/sn.qtt")), QByteArray("Side1"));
}

TEST_F(ProjectBackupTest, APackedProjectIsStoredAsAProjectFile)
{
    write(projects + QStringLiteral("Dyr.qtp"), "packed");
    ASSERT_EQ(MakeProjectBackup(projects, QStringLiteral("Dyr"), chosen, kBackupDay), ProjectBackupResult::Made);
    // Only the ending changes; the bytes are copied as they are.
    EXPECT_EQ(read(target() + QStringLiteral("/Dyr.qtb")), QByteArray("packed"));
    EXPECT_FALSE(QFileInfo::exists(target() + QStringLiteral("/Dyr.qtp")));
}

TEST_F(ProjectBackupTest, ACancelledOrImpossibleCopyLeavesNoFolder)
{
    write(projects + QStringLiteral("Dyr.qtb"), "x");
    setShellProgressFactory([] { return std::make_unique<BackupCancellingProgress>(); });
    EXPECT_EQ(MakeProjectBackup(projects, QStringLiteral("Dyr"), chosen, kBackupDay), ProjectBackupResult::Cancelled);
    EXPECT_FALSE(QFileInfo::exists(target()));
    setShellProgressFactory({});

    // No project file at all.
    QFile::remove(projects + QStringLiteral("Dyr.qtb"));
    // The data folder is still there, but without a .qtb or .qtp the backup fails and must not
    // leave a folder holding the data alone.
    EXPECT_EQ(MakeProjectBackup(projects, QStringLiteral("Dyr"), chosen, kBackupDay), ProjectBackupResult::Failed);
    EXPECT_FALSE(QFileInfo::exists(target()));
}

// A backup placed in the data folder would become part of what is being copied. It is refused
// before the dated folder is made.
TEST_F(ProjectBackupTest, AFolderInsideTheProjectsDataIsRefused)
{
    write(projects + QStringLiteral("Dyr.qtb"), "x");
    EXPECT_EQ(MakeProjectBackup(projects, QStringLiteral("Dyr"), projects + QStringLiteral("Dyr/billeder"), kBackupDay),
              ProjectBackupResult::InsideProject);
    EXPECT_FALSE(QFileInfo::exists(projects + QStringLiteral("Dyr/billeder/Backup_Dyr_05-03-2024")));
}

} // namespace
