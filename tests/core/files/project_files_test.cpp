#include "core/files/project_place.h"

#include "core/files/project_data_file.h"
#include "core/files/replace_file.h"
#include "core/files/save_file.h"
#include "core/files/write_report.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace quorelle::core;

namespace {

// The marker keeps an unreadable or missing file apart from an empty one.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unread>");
}

// A file that vanished hashes the marker text instead, so its loss shows up as a changed hash as
// well.
std::string hashOf(const QString &path)
{
    return QCryptographicHash::hash(contentOf(path), QCryptographicHash::Sha256).toHex().toStdString();
}

// Opening for writing empties an existing file first. The file is closed when the helper returns,
// so the bytes are on hand for the next reader.
void put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// Uses lstat because stat would follow the link and report its target. A missing path gives false.
bool isLink(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Every case runs on the kernel's held look-up and on the walk by hand that stands in for it
// where the kernel has none: both must give the same answers.
class ProjectFilesTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        // Chosen before any file is touched, so the whole test runs on one kind of look-up.
        detail::LookUpBeneathByHand(GetParam());
        ResetWriteFailures();
        ASSERT_TRUE(dir.isValid());
        // The temporary folder may itself be reached through a link, while judged places are real
        // paths; without this the string comparisons could fail.
        root = QFileInfo(dir.path()).canonicalFilePath();
        // Ends in a slash, since the tests append relative names straight to it.
        data = root + QStringLiteral("/MQ/Gaarden/");
        ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("billeder")));
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/home/Pictures/billeder")));
        put(data + QStringLiteral("billeder/a.jpg"), "project picture");
        photo = root + QStringLiteral("/home/Pictures/photo2.jpg");
        put(photo, "the user's photo");
        put(root + QStringLiteral("/home/Pictures/billeder/a.jpg"), "the user's other photo");
    }

    // Puts the usual look-up back and drops recorded failures, so that later tests in the same
    // process do not inherit them.
    void TearDown() override
    {
        detail::LookUpBeneathByHand(false);
        ResetWriteFailures();
    }

    QTemporaryDir dir;
    QString root;
    QString data;
    QString photo;
};

TEST_P(ProjectFilesTest, AWriteNeverGoesThroughALinkSwappedInAfterItsCheck)
{
    // A stranger's thread swaps an item (or its folder) with a link to the user's files while
    // the learner presses: the check and the write are one step, so the user's files never change.
    const struct {
        const char *name;
        // The path inside the project that the thread keeps turning into a link and back.
        QString swapped;
        QString linkTarget;
        // The file whose content must not change. It differs from linkTarget in the folder cases,
        // where the link names a folder and the write would land on a.jpg inside it.
        QString outside;
        // Picks how the thread swaps: exchanging two names for a folder, replacing one name for a
        // file.
        bool folder;
        bool throughSaveFile;
    } cases[] = {
        {"the item, through the door", data + QStringLiteral("billeder/a.jpg"), photo, photo, false, false},
        {"its folder, through the door", data + QStringLiteral("billeder"), root + QStringLiteral("/home/Pictures/billeder"),
         root + QStringLiteral("/home/Pictures/billeder/a.jpg"), true, false},
        {"the item, through SaveFile of an opened project", data + QStringLiteral("billeder/a.jpg"), photo, photo, false, true},
        {"its folder, through SaveFile of an opened project", data + QStringLiteral("billeder"),
         root + QStringLiteral("/home/Pictures/billeder"), root + QStringLiteral("/home/Pictures/billeder/a.jpg"), true, true},
    };
    // The fixture never creates Gaarden.qtb; judging succeeds on the data folder beside that name.
    const auto place = ProjectPlace::judge(root + QStringLiteral("/MQ/Gaarden.qtb"));
    ASSERT_TRUE(place);
    // SaveFile is given only a path, so the place has to be remembered before the cases that write
    // through it.
    RememberProjectPlace(*place);
    const ProjectFiles files(*place);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = hashOf(c.outside);
        // The spare name lies beside the swapped one, on the same file system, which rename and
        // exchange both need. A leftover is removed first because QFile::link does not replace an
        // existing name.
        const QString link = c.swapped + QStringLiteral(".swap");
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(c.linkTarget, link));
        std::atomic<bool> stop{false};
        // The thread uses locals of this round by reference, so it must be joined before the round
        // ends. An ASSERT must not be put between here and the join: returning with the thread
        // still running would end the program.
        std::thread swapper([&] {
            const QByteArray name = QFile::encodeName(c.swapped);
            const QByteArray swap = QFile::encodeName(link);
            const QByteArray target = QFile::encodeName(c.linkTarget);
            const QByteArray plain = name + ".plain";
            while (!stop) {
                if (c.folder) {
                    // A folder cannot be renamed over a link: the two change places, and back.
                    ::renameat2(AT_FDCWD, swap.constData(), AT_FDCWD, name.constData(), RENAME_EXCHANGE);
                    ::renameat2(AT_FDCWD, swap.constData(), AT_FDCWD, name.constData(), RENAME_EXCHANGE);
                    continue;
                }
                // As `ln -sf` and `mv` do: the name becomes a link, then a file again.
                ::unlink(swap.constData());
                // The link is made under the spare name and renamed over the item in one step, so
                // the item's name is never missing in between.
                if (::symlink(target.constData(), swap.constData()) == 0)
                    ::rename(swap.constData(), name.constData());
                // The plain file is complete and closed before it takes the name, so a writer
                // meets either the link or a whole file.
                if (FILE *f = std::fopen(plain.constData(), "w")) {
                    std::fputs("project picture", f);
                    std::fclose(f);
                    ::rename(plain.constData(), name.constData());
                }
            }
        });
        const QString target = data + QStringLiteral("billeder/a.jpg");
        const auto write = [&](const QByteArray &bytes) {
            return c.throughSaveFile ? SaveFile::writeFile(target, bytes) : files.write(target, bytes);
        };
        // Results are dropped because a write may rightly be refused while the link is in place.
        // Many tries give the swap a chance to fall between a check and its write.
        for (int i = 0; i < 400; ++i)
            (void)write("turned " + QByteArray::number(i));
        // The swapping has to be over before the hash is compared and the names are put back.
        stop = true;
        swapper.join();
        EXPECT_EQ(hashOf(c.outside), before);
        // Put the item or its folder back in its place for the next case.
        if (isLink(c.swapped) && c.folder)
            ::renameat2(AT_FDCWD, QFile::encodeName(c.swapped).constData(), AT_FDCWD, QFile::encodeName(link).constData(),
                        RENAME_EXCHANGE);
        // Removing a link takes away the link alone, never what it points to. In the item cases
        // the thread may have stopped with the link under the item's name, so that one goes too,
        // and the write below creates the file anew.
        QFile::remove(link);
        if (isLink(c.swapped))
            QFile::remove(c.swapped);
        // Left alone, the item is written as ever.
        EXPECT_TRUE(write("turned"));
        EXPECT_EQ(contentOf(target), QByteArray("turned"));
    }
    ResetWriteFailures();
}

// Builds links of several kinds and asks the read, the two checks and the write about each. All
// four must give the same verdict on one path, or a caller could pass a check and then be refused.
TEST_P(ProjectFilesTest, ALinkThatStaysInsideIsFollowedAndOneLeadingOutIsNeverOpened)
{
    const QString picture = data + QStringLiteral("billeder/a.jpg");
    ASSERT_TRUE(QFile::link(QStringLiteral("a.jpg"), data + QStringLiteral("billeder/alias.jpg")));
    ASSERT_TRUE(QFile::link(QStringLiteral("billeder"), data + QStringLiteral("lyd")));
    // A relative target counts from the folder that holds the link: from billeder, three steps up
    // pass Gaarden and MQ and reach the root, then go down to the photo.
    ASSERT_TRUE(QFile::link(QStringLiteral("../../../home/Pictures/photo2.jpg"), data + QStringLiteral("billeder/ud.jpg")));
    // An absolute target is fine as long as it ends inside the project.
    ASSERT_TRUE(QFile::link(picture, data + QStringLiteral("billeder/absolut.jpg")));
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/home/Pictures"), data + QStringLiteral("fotos")));
    ASSERT_TRUE(QFile::link(QStringLiteral("../../home/Pictures"), data + QStringLiteral("op")));
    const ProjectFiles files = ProjectFiles::ofDataFolder(data);
    ASSERT_TRUE(files.isPlace());

    // The path lyd/alias.jpg goes through two links in a row. The last row has no link at all: its
    // parent steps alone climb out, and it is refused the same way.
    const struct {
        const char *name;
        bool inside;
    } cases[] = {
        {"billeder/alias.jpg", true},  {"lyd/a.jpg", true},        {"lyd/alias.jpg", true},
        {"billeder/ud.jpg", false},    {"billeder/absolut.jpg", true}, {"fotos/photo2.jpg", false},
        {"op/photo2.jpg", false},      {"billeder/../../../home/Pictures/photo2.jpg", false},
    };
    const std::string photoBefore = hashOf(photo);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = data + QString::fromUtf8(c.name);
        const ProjectFileRead read = files.read(path, 1 << 20);
        EXPECT_EQ(read.outcome, c.inside ? ProjectFileRead::Outcome::Read : ProjectFileRead::Outcome::LeadsOut);
        EXPECT_EQ(read.bytes, c.inside ? QByteArray("project picture") : QByteArray());
        EXPECT_EQ(files.holdsFile(path), c.inside);
        EXPECT_EQ(IsProjectDataFile(data, path), c.inside);
        const Status written = files.write(path, "turned");
        EXPECT_EQ(written.ok(), c.inside) << written.details().toStdString();
        if (!c.inside) {
            // Refused as leading out: nothing tried, nothing kept pending.
            EXPECT_EQ(written.message(), QStringLiteral("Filen fører ud af projektets mappe, så der er ikke skrevet i den."));
            // The empty path is what sets a refusal apart from a failed write, which names its
            // file.
            EXPECT_TRUE(written.filePath().isEmpty());
            continue;
        }
        // The write went where the link leads, and the link is still a link.
        EXPECT_EQ(contentOf(picture), QByteArray("turned"));
        EXPECT_TRUE(isLink(data + QStringLiteral("billeder/alias.jpg")));
        // Each inside case ends at this same picture, so its content is put back for the next one
        // to read.
        put(picture, "project picture");
    }
    EXPECT_EQ(hashOf(photo), photoBefore);
    // The listing leaves out ud.jpg, whose link leads out, and comes sorted by name.
    EXPECT_EQ(files.items(data + QStringLiteral("billeder")),
              (QStringList{QStringLiteral("a.jpg"), QStringLiteral("absolut.jpg"), QStringLiteral("alias.jpg")}));
}

TEST_P(ProjectFilesTest, WhatIsNoRegularFileIsUnreadWithoutWaitingAndOnlyWhatWasNeverThereIsNeverHad)
{
    // Opening a fifo for reading normally waits for a writer, and there is none here, so a plain
    // open would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(data + QStringLiteral("billeder/fifo.jpg")).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("billeder/folder.jpg")));
    // Making a device node takes privileges and can fail even for root. Without the node the name
    // does not exist, and the expected outcome below becomes NeverHad. This local hides the
    // fixture's root path.
    const bool root = ::geteuid() == 0
                      && ::mknod(QFile::encodeName(data + QStringLiteral("billeder/zero.jpg")).constData(),
                                 S_IFCHR | 0600, makedev(1, 5)) == 0;
    const ProjectFiles files = ProjectFiles::ofDataFolder(data);
    // The folder lyd does not exist here, so a missing parent folder counts as never had, just
    // like a missing file.
    const struct {
        const char *name;
        ProjectFileRead::Outcome outcome;
    } cases[] = {
        {"billeder/fifo.jpg", ProjectFileRead::Outcome::Unread},
        {"billeder/folder.jpg", ProjectFileRead::Outcome::Unread},
        {"billeder/zero.jpg", root ? ProjectFileRead::Outcome::Unread : ProjectFileRead::Outcome::NeverHad},
        {"billeder/none.jpg", ProjectFileRead::Outcome::NeverHad},
        {"lyd/none.wav", ProjectFileRead::Outcome::NeverHad},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ProjectFileRead read = files.read(data + QString::fromUtf8(c.name), 1 << 20);
        EXPECT_EQ(read.outcome, c.outcome);
        EXPECT_TRUE(read.bytes.isEmpty());
    }
    // A file over the bound is unread and said to be too large.
    const ProjectFileRead large = files.read(data + QStringLiteral("billeder/a.jpg"), 4);
    // The picture holds 15 bytes against a bound of 4. The read is refused as a whole, not cut
    // short.
    EXPECT_EQ(large.outcome, ProjectFileRead::Outcome::Unread);
    EXPECT_TRUE(large.tooLarge);
}

TEST_P(ProjectFilesTest, AWriteWhereTheFolderIsGoneFailsWithTheReasonAndStaysPending)
{
    const auto place = ProjectPlace::judge(root + QStringLiteral("/MQ/Gaarden.qtb"));
    ASSERT_TRUE(place);
    const ProjectFiles files(*place);
    const QString target = data + QStringLiteral("billeder/a.jpg");
    // The folder goes after the place was judged, so files still points at a place that is no
    // longer there.
    ASSERT_TRUE(QDir(data).removeRecursively());
    const Status written = files.write(target, "turned");
    EXPECT_FALSE(written);
    EXPECT_EQ(written.message(), QStringLiteral("Mappen findes ikke længere. Er drevet taget ud?"));
    // The path and the bytes are both kept, so the write can be tried again later.
    EXPECT_EQ(written.filePath(), target);
    EXPECT_FALSE(ReportWrite(written));
    EXPECT_TRUE(HasPendingWrites(target));
    EXPECT_EQ(PendingContent(target), std::optional<QByteArray>("turned"));
    // With the whole data folder gone the answer is Unread, not NeverHad: the file may still exist
    // on a drive that was taken out.
    EXPECT_EQ(files.read(target, 100).outcome, ProjectFileRead::Outcome::Unread);

    // A data folder swapped for a link since it was judged is no way in: the link leads out.
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/home/Pictures"), root + QStringLiteral("/MQ/Gaarden")));
    // Through the new link the target names an existing picture of the user, so a plain open would
    // succeed and overwrite it.
    const std::string before = hashOf(root + QStringLiteral("/home/Pictures/billeder/a.jpg"));
    EXPECT_EQ(files.read(target, 100).outcome, ProjectFileRead::Outcome::LeadsOut);
    EXPECT_TRUE(files.write(target, "turned").filePath().isEmpty());
    EXPECT_EQ(hashOf(root + QStringLiteral("/home/Pictures/billeder/a.jpg")), before);
}

TEST_P(ProjectFilesTest, TheChecksOfAnOpenedProjectJudgeThePlaceJudgedAtItsOpening)
{
    // Judged when opened; the data folder is later swapped for a link to the user's pictures.
    const auto place = ProjectPlace::judge(root + QStringLiteral("/MQ/Gaarden.qtb"));
    ASSERT_TRUE(place);
    RememberProjectPlace(*place);
    // The real folder moves aside under another name, and its old name then becomes the link.
    ASSERT_TRUE(QDir().rename(root + QStringLiteral("/MQ/Gaarden"), root + QStringLiteral("/MQ/Gammel")));
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/home/Pictures"), root + QStringLiteral("/MQ/Gaarden")));
    // This path exists through the link, so a check that only asked whether the file is there
    // would say yes.
    const QString inside = data + QStringLiteral("billeder/a.jpg");
    EXPECT_FALSE(IsProjectDataFile(data, inside));
    EXPECT_FALSE(IsProjectDataTarget(data, inside));
    EXPECT_TRUE(FindProjectDataFile(data, QStringLiteral("billeder"), QStringLiteral("a.jpg")).isEmpty());
    // A folder no opening judged is judged on the spot by the same rule: a link is no place.
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/home/Pictures"), root + QStringLiteral("/MQ/Fremmed")));
    EXPECT_FALSE(ProjectFiles::ofDataFolder(root + QStringLiteral("/MQ/Fremmed")).isPlace());
    EXPECT_FALSE(IsProjectDataFile(root + QStringLiteral("/MQ/Fremmed"), root + QStringLiteral("/MQ/Fremmed/photo2.jpg")));
    // The moved folder was never judged under this name, but it is a real folder and so passes.
    EXPECT_TRUE(ProjectFiles::ofDataFolder(root + QStringLiteral("/MQ/Gammel")).isPlace());
    // The shown folder of the project lies in the project; one of the machine is its own scope.
    EXPECT_EQ(ShownFolderScope(root + QStringLiteral("/MQ/Gammel/billeder"), root + QStringLiteral("/MQ/Gammel")),
              root + QStringLiteral("/MQ/Gammel"));
    EXPECT_EQ(ShownFolderScope(root + QStringLiteral("/home/Pictures"), root + QStringLiteral("/MQ/Gammel")),
              root + QStringLiteral("/home/Pictures"));
}

TEST_P(ProjectFilesTest, ANewFileGetsThePlainModeAndAnExistingOneKeepsItsOwn)
{
    const ProjectFiles files = ProjectFiles::ofDataFolder(data);
    const QString existing = data + QStringLiteral("billeder/a.jpg");
    // Sets a mode of its own on the file, so a write that replaces it without copying the mode
    // would show.
    ASSERT_EQ(::chmod(QFile::encodeName(existing).constData(), 0640), 0);
    ASSERT_TRUE(files.write(existing, "turned"));
    // With a.jpg this makes two files, the count expected at the end, where hidden leftovers would
    // be counted too.
    ASSERT_TRUE(files.write(data + QStringLiteral("billeder/new.jpg"), "new"));
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(existing).constData(), &st), 0);
    // The mask drops the file type and keeps the permission bits with the set-id and sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    ASSERT_EQ(::stat(QFile::encodeName(data + QStringLiteral("billeder/new.jpg")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, PlainFileMode());
    // Nothing of the write is left beside it.
    EXPECT_EQ(QDir(data + QStringLiteral("billeder")).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

INSTANTIATE_TEST_SUITE_P(BothLookUps, ProjectFilesTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             // The names must differ, as gtest builds each test's full name from
                             // them; a failure then tells which look-up it ran on.
                             return info.param ? std::string("ByHand") : std::string("HeldByTheKernel");
                         });

} // namespace
