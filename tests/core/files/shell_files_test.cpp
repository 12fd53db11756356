/*
 * Copies, moves, deletes and inspects real files below a temporary folder that each fixture test
 * gets anew. A test lays out its files by relative name, runs a routine and then looks at both the
 * answer and what is left on disk. Copying answers with a result code and can fill in a record of
 * what failed, while moving and deleting answer true or false. Tests that need file permissions or
 * a size limit to bite use guard objects, which act for as long as they live, and are skipped
 * where a guard cannot take hold. The folder of the running test program plays the part of the
 * installed program's folder.
 */
#include "core/base/short_date.h"
#include "core/files/shell_files.h"
#include "core/files/shell_progress.h"
#include "core/write_faults.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>


using namespace quorelle::core;

namespace {

// The temporary folder is a member, so it goes with all its content when the test's fixture is
// destroyed, and no test sees another's files.
class ShellFilesTest : public ::testing::Test
{
protected:
    QString path(const QString &relative) const { return m_dir.filePath(relative); }

    // Makes the missing parent folders first, then creates the file or empties an existing one.
    // The file is closed on return, so its content is on disk before a routine sees it, and the
    // full path returned can be handed straight on. The default content serves where only the
    // file's presence matters.
    QString write(const QString &relative, const QByteArray &content = QByteArray("x")) const
    {
        const QString full = path(relative);
        QDir().mkpath(QFileInfo(full).absolutePath());
        QFile file(full);
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return full;
    }

    // A file that cannot be opened gives "<missing>", so that it is not mistaken for an empty one
    // in a comparison.
    QByteArray read(const QString &relative) const
    {
        QFile file(path(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    bool exists(const QString &relative) const { return QFileInfo::exists(path(relative)); }

    QTemporaryDir m_dir;
};

// Noon is far from both ends of the day, so a small shift in time cannot move the file to another
// date. The assertions leave this helper only, not the test that called it.
void setModified(const QString &file, const QDate &date)
{
    QFile f(file);
    // The time can be set only on an open file, and opening for reading and writing keeps the
    // content, where writing alone would empty it.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime(date, QTime(12, 0)), QFileDevice::FileModificationTime));
}

} // namespace

// ---- copy ---------------------------------------------------------------------------------

TEST_F(ShellFilesTest, CopyPatternTakesEveryNameIntoTheFolder)
{
    write(QStringLiteral("data/billeder/a.png"), "A");
    // Taken as an ordinary wildcard, *.* would ask for a dot and miss this file. Here it stands
    // for every name, hidden files and folders included.
    write(QStringLiteral("data/billeder/README"), "no dot");
    write(QStringLiteral("data/billeder/.skjult"), "hidden");
    write(QStringLiteral("data/billeder/under/b.jpg"), "B");
    // Quotes, a dollar sign, backquotes and a semicolon all mean something to a command shell. The
    // name must arrive letter for letter.
    write(QStringLiteral("data/billeder/Æble \"citat\" $HOME `id` ; x.png"), "awkward");
    write(QStringLiteral("dest/a.png"), "old");

    // The last argument asks for a silent copy, without a progress window.
    EXPECT_EQ(ShellCopyFiles(path(QStringLiteral("data/billeder/*.*")), path(QStringLiteral("dest")), true), ShellResult::Ok);
    EXPECT_EQ(read(QStringLiteral("dest/a.png")), "A"); // replaced without a question
    EXPECT_EQ(read(QStringLiteral("dest/README")), "no dot");
    EXPECT_EQ(read(QStringLiteral("dest/.skjult")), "hidden");
    EXPECT_EQ(read(QStringLiteral("dest/under/b.jpg")), "B");
    EXPECT_EQ(read(QStringLiteral("dest/Æble \"citat\" $HOME `id` ; x.png")), "awkward");
    // A pattern names the content of the folder, so the folder itself does not come along.
    EXPECT_FALSE(exists(QStringLiteral("dest/billeder")));
}

TEST_F(ShellFilesTest, CopyPatternMatchesWithoutCaseAndMakesTheDestination)
{
    write(QStringLiteral("src/Foto.PNG"), "1");
    write(QStringLiteral("src/lyd.wav"), "2");
    // Neither "ny" nor "ny/mappe" exists, so both levels must be made. The file is matched by
    // "*.png" yet keeps its own spelling, "Foto.PNG".
    EXPECT_EQ(ShellCopyFiles(path(QStringLiteral("src/*.png")), path(QStringLiteral("ny/mappe")), true), ShellResult::Ok);
    EXPECT_EQ(read(QStringLiteral("ny/mappe/Foto.PNG")), "1");
    EXPECT_FALSE(exists(QStringLiteral("ny/mappe/lyd.wav")));
}

// Save-as copies the project folder into the new folder and renames the copy afterwards.
TEST_F(ShellFilesTest, CopyFolderIntoExistingFolderKeepsItsName)
{
    write(QStringLiteral("Projekt/billeder/p.png"), "P");
    write(QStringLiteral("Projekt/lyd/l.wav"), "L");
    // The existing folder decides where the copy goes: with it the result is Ny/Projekt, without
    // it Ny would become the copy itself, as the next test shows with Kopi.
    QDir().mkpath(path(QStringLiteral("Ny")));

    EXPECT_EQ(ShellCopyFiles(path(QStringLiteral("Projekt")), path(QStringLiteral("Ny")), true), ShellResult::Ok);
    EXPECT_EQ(read(QStringLiteral("Ny/Projekt/billeder/p.png")), "P");
    EXPECT_EQ(read(QStringLiteral("Ny/Projekt/lyd/l.wav")), "L");
    // The source must still be there, which tells a copy from a move.
    EXPECT_EQ(read(QStringLiteral("Projekt/lyd/l.wav")), "L");
}

TEST_F(ShellFilesTest, CopyToANewNameTakesThatName)
{
    write(QStringLiteral("Projekt/billeder/p.png"), "P");
    write(QStringLiteral("enkelt.txt"), "T");

    // Kopi does not exist, so it becomes the copy: Projekt/billeder/p.png arrives as
    // Kopi/billeder/p.png, with no Projekt level between.
    EXPECT_EQ(ShellCopyFiles(path(QStringLiteral("Projekt")), path(QStringLiteral("Kopi")), true), ShellResult::Ok);
    EXPECT_EQ(read(QStringLiteral("Kopi/billeder/p.png")), "P");
    // A single file follows the same rule, and its missing parent folder is made on the way.
    EXPECT_EQ(ShellCopyFiles(path(QStringLiteral("enkelt.txt")), path(QStringLiteral("under/andet navn.txt")), true),
              ShellResult::Ok);
    EXPECT_EQ(read(QStringLiteral("under/andet navn.txt")), "T");
}

// A copied player must keep its date, or the start-up's newer-file test would always copy again.
TEST_F(ShellFilesTest, CopyKeepsTheModificationDateAndReplacesReadOnlyFiles)
{
    const QString source = write(QStringLiteral("viewer"), "new");
    // A date well in the past, since a copy that took the present time would otherwise not show.
    setModified(source, QDate(2021, 3, 15));
    const QString old = write(QStringLiteral("user/viewer"), "old");
    // Takes the write permission from the file about to be replaced, which must not stop the copy.
    QFile::setPermissions(old, QFileDevice::ReadOwner);

    EXPECT_EQ(ShellCopyFiles(source, path(QStringLiteral("user")), true), ShellResult::Ok);
    EXPECT_EQ(read(QStringLiteral("user/viewer")), "new");
    // 15 March 2021 as year, month and day in two digits each: 21, 03, 15.
    EXPECT_EQ(GetFileDateNumber(path(QStringLiteral("user/viewer"))), 210315);
}

TEST_F(ShellFilesTest, CopyRefusalsReturnTheirCodesAndChangeNothing)
{
    write(QStringLiteral("Projekt/a.txt"), "A");
    write(QStringLiteral("fil.txt"), "F");
    // The target inside the source must exist, so that the refusal comes from the nesting and not
    // from a missing folder.
    QDir().mkpath(path(QStringLiteral("Projekt/under")));

    struct Case
    {
        QString source;
        QString destination;
        int expected;
    };
    // An empty source counts as missing, just like a path or a pattern whose folder is not there.
    // The last case aims at the test program's own folder, which the copy must not write to.
    const Case cases[] = {
        {path(QStringLiteral("findes-ikke")), path(QStringLiteral("x")), ShellResult::SourceMissing},
        {path(QStringLiteral("findes-ikke/*.*")), path(QStringLiteral("x")), ShellResult::SourceMissing},
        {QString(), path(QStringLiteral("x")), ShellResult::SourceMissing},
        {path(QStringLiteral("Projekt")), path(QStringLiteral("Projekt/under")), ShellResult::TargetInsideSource},
        {path(QStringLiteral("fil.txt")), path(QStringLiteral("fil.txt")), ShellResult::SameFile},
        {path(QStringLiteral("fil.txt")), QCoreApplication::applicationDirPath(), ShellResult::AccessDenied},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ShellCopyFiles(c.source, c.destination, true), c.expected) << c.source.toStdString();
    }
    // Three refused cases name this destination, and none of them may have made it.
    EXPECT_FALSE(exists(QStringLiteral("x")));
    EXPECT_FALSE(exists(QStringLiteral("Projekt/under/Projekt")));
    EXPECT_EQ(read(QStringLiteral("fil.txt")), "F");
    EXPECT_FALSE(QFileInfo::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/fil.txt")));

    // A folder named like the program's folder, copied beside it, would merge into it.
    const QFileInfo programFolder(QCoreApplication::applicationDirPath());
    write(programFolder.fileName() + QStringLiteral("/indtrænger.txt"));
    // The destination given is the parent, so a check of that path alone would let it through.
    // With the program in /x/bin, a folder "bin" copied into /x would land on /x/bin, and it is
    // this resulting path that must be refused.
    EXPECT_EQ(ShellCopyFiles(path(programFolder.fileName()), programFolder.absolutePath(), true), ShellResult::AccessDenied);
    EXPECT_FALSE(ShellMoveFiles(path(programFolder.fileName()), programFolder.absolutePath()));
    EXPECT_FALSE(QFileInfo::exists(programFolder.absoluteFilePath() + QStringLiteral("/indtrænger.txt")));
}

namespace {

// The copy routine owns the progress object and may destroy it before the test looks. What
// happened is therefore written to a log that the test owns and that outlives it.
struct RecordingProgress : ShellProgress
{
    // The value -1 in "started" tells a window that was not started from one started with no
    // items, and in "cancelAfter" it means that nothing is cancelled.
    struct Log
    {
        int started = -1;
        QStringList items;
        bool finished = false;
        int cancelAfter = -1;
    };
    explicit RecordingProgress(Log *log)
        : log(log)
    {
    }
    void start(int itemCount) override { log->started = itemCount; }
    void advance(const QString &item, int) override { log->items.append(item); }
    // Turns true once more items have been reported than "cancelAfter" allows: with 0, as soon as
    // the first is reported.
    bool cancelled() const override { return log->cancelAfter >= 0 && log->items.size() > log->cancelAfter; }
    void finish() override { log->finished = true; }
    Log *log;
};

} // namespace

TEST_F(ShellFilesTest, ProgressWindowOnlyWhenNotSilent)
{
    write(QStringLiteral("src/1.txt"));
    write(QStringLiteral("src/2.txt"));
    write(QStringLiteral("src/sub/3.txt"));
    RecordingProgress::Log log;
    int made = 0;
    // The function holds references to this test's local variables, so it must be taken away again
    // before the test returns.
    setShellProgressFactory([&] {
        ++made;
        return std::make_unique<RecordingProgress>(&log);
    });

    EXPECT_EQ(ShellCopyFiles(path(QStringLiteral("src/*.*")), path(QStringLiteral("silent")), true), ShellResult::Ok);
    // A silent copy does not even ask for a window.
    EXPECT_EQ(made, 0);

    EXPECT_EQ(ShellCopyFiles(path(QStringLiteral("src/*.*")), path(QStringLiteral("shown")), false), ShellResult::Ok);
    EXPECT_EQ(made, 1);
    // Three files are counted; the folder "sub" is not an item of its own.
    EXPECT_EQ(log.started, 3);
    EXPECT_EQ(log.items.size(), 3);
    EXPECT_TRUE(log.finished);

    // Cancelling in the window stops the copy after the current file.
    log = RecordingProgress::Log();
    // Assigning a fresh log keeps its address, so the function set above still hands out windows
    // that write to it and read this limit. The first item makes the size 1, which is greater than
    // 0, and the copy is cancelled.
    log.cancelAfter = 0;
    EXPECT_EQ(ShellCopyFiles(path(QStringLiteral("src/*.*")), path(QStringLiteral("cancelled")), false),
              ShellResult::Cancelled);
    // A cancelled copy must close its window too.
    EXPECT_TRUE(log.finished);
    // Counts files directly in the destination only, and gives 0 also when that folder was not
    // made.
    EXPECT_EQ(QDir(path(QStringLiteral("cancelled"))).entryList(QDir::Files).size(), 0);

    // Left in place, it would be called by a later copy that is not silent, after the variables it
    // refers to are gone.
    setShellProgressFactory({});
}

// ---- move ---------------------------------------------------------------------------------

TEST_F(ShellFilesTest, MoveIntoFoldersMergesAndReplaces)
{
    write(QStringLiteral("pakke/run"), "R");
    write(QStringLiteral("pakke/App/viewer"), "new viewer");
    write(QStringLiteral("pakke/Data/projekt.qtp"), "Q");
    // App exists on both sides: the moved viewer replaces this one, while "keep", which the
    // package lacks, must survive the merge.
    write(QStringLiteral("temp/App/viewer"), "old viewer");
    write(QStringLiteral("temp/App/keep"), "K");

    EXPECT_TRUE(ShellMoveFiles(path(QStringLiteral("pakke/*.*")), path(QStringLiteral("temp"))));
    EXPECT_EQ(read(QStringLiteral("temp/run")), "R");
    EXPECT_EQ(read(QStringLiteral("temp/App/viewer")), "new viewer");
    EXPECT_EQ(read(QStringLiteral("temp/App/keep")), "K");
    EXPECT_EQ(read(QStringLiteral("temp/Data/projekt.qtp")), "Q");
    // Nothing may stay behind, not even the App folder whose content was merged into the other.
    EXPECT_TRUE(QDir(path(QStringLiteral("pakke"))).isEmpty());

    // A folder moved to an existing folder lands inside it; missing folders are made.
    EXPECT_TRUE(ShellMoveFiles(path(QStringLiteral("temp")), path(QStringLiteral("ny/sti"))));
    // The path "ny/sti" did not exist, so the moved folder took that name and there is no "temp"
    // level below it. The next move meets an existing folder and therefore ends as andet/sti.
    EXPECT_EQ(read(QStringLiteral("ny/sti/App/keep")), "K");
    QDir().mkpath(path(QStringLiteral("andet")));
    EXPECT_TRUE(ShellMoveFiles(path(QStringLiteral("ny/sti")), path(QStringLiteral("andet"))));
    EXPECT_EQ(read(QStringLiteral("andet/sti/run")), "R");
}

TEST_F(ShellFilesTest, MoveRefusesWhatCannotBeDone)
{
    write(QStringLiteral("Projekt/a.txt"), "A");
    EXPECT_FALSE(ShellMoveFiles(path(QStringLiteral("findes-ikke")), path(QStringLiteral("x"))));
    // The target does not exist yet, so the refusal has to come from comparing the paths.
    EXPECT_FALSE(ShellMoveFiles(path(QStringLiteral("Projekt")), path(QStringLiteral("Projekt/under"))));
    EXPECT_FALSE(ShellMoveFiles(path(QStringLiteral("Projekt/a.txt")), QCoreApplication::applicationDirPath()));
    // Both refusals above that concern this folder must leave the file where it was.
    EXPECT_EQ(read(QStringLiteral("Projekt/a.txt")), "A");
}

// ---- delete -------------------------------------------------------------------------------

TEST_F(ShellFilesTest, DeleteFolderGoesWithEverythingInside)
{
    write(QStringLiteral("user/Undo/1/a.png"));
    const QString readOnly = write(QStringLiteral("user/Undo/2/b.wav"));
    // One read-only file deep inside must not stop the deletion of the whole folder.
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner);
    write(QStringLiteral("user/keep.txt"));

    // The second argument is the folder that the deletion must stay inside.
    EXPECT_TRUE(ShellDeleteFiles(path(QStringLiteral("user/Undo")), path(QStringLiteral("user"))));
    EXPECT_FALSE(exists(QStringLiteral("user/Undo")));
    EXPECT_TRUE(exists(QStringLiteral("user/keep.txt")));
}

TEST_F(ShellFilesTest, DeletePatternAndSingleFile)
{
    write(QStringLiteral("data/tekster/a.txt"));
    write(QStringLiteral("data/tekster/B.TXT"));
    write(QStringLiteral("data/tekster/c.rtf"));
    // The pattern ignores case, so B.TXT goes together with a.txt.
    EXPECT_TRUE(ShellDeleteFiles(path(QStringLiteral("data/tekster/*.txt")), path(QStringLiteral("data"))));
    EXPECT_EQ(QDir(path(QStringLiteral("data/tekster"))).entryList(QDir::Files), QStringList{QStringLiteral("c.rtf")});
    EXPECT_TRUE(ShellDeleteFiles(path(QStringLiteral("data/tekster/c.rtf")), path(QStringLiteral("data"))));
    EXPECT_FALSE(exists(QStringLiteral("data/tekster/c.rtf")));
    // The file is already gone, and deleting nothing is answered with false.
    EXPECT_FALSE(ShellDeleteFiles(path(QStringLiteral("data/tekster/c.rtf")), path(QStringLiteral("data"))));
}

// A path from a project file or a caller's mistake must never take more than its own folder.
TEST_F(ShellFilesTest, DeleteRefusesPathsOutsideTheAllowedFolder)
{
    write(QStringLiteral("data/billeder/p.png"));
    write(QStringLiteral("outside/important.txt"));
    const QString allowed = path(QStringLiteral("data"));
    // A path through this link begins with the allowed folder's name but leads out of it, so
    // comparing the text of the paths is not enough.
    QFile::link(path(QStringLiteral("outside")), path(QStringLiteral("data/link")));

    // Covers blank paths, the root and home folders, the allowed folder itself with and without a
    // slash at the end, plain outside paths, climbing with "..", and the way through the link. For
    // example data/billeder/../../outside/important.txt begins inside "data" but comes down to
    // outside/important.txt.
    const QString refused[] = {
        QString(),
        QStringLiteral("   "),
        QStringLiteral("/"),
        QDir::homePath(),
        allowed,
        allowed + QStringLiteral("/"),
        path(QStringLiteral("outside")),
        path(QStringLiteral("outside/*.*")),
        allowed + QStringLiteral("/../outside"),
        allowed + QStringLiteral("/billeder/../../outside/important.txt"),
        allowed + QStringLiteral("/link/important.txt"),
        allowed + QStringLiteral("/link/*.*"),
    };
    // These are real calls on real paths, the home folder among them, so the refusal must come
    // before anything is removed.
    for (const QString &p : refused)
        EXPECT_FALSE(ShellDeleteFiles(p, allowed)) << p.toStdString();
    // An empty allowed folder permits nothing rather than everything, and so does the root,
    // although the path in the next call lies below it.
    EXPECT_FALSE(ShellDeleteFiles(path(QStringLiteral("data/billeder")), QString()));
    EXPECT_FALSE(ShellDeleteFiles(QDir::homePath() + QStringLiteral("/x"), QStringLiteral("/")));

    // The files on both sides of the border must have survived all the refused calls.
    EXPECT_TRUE(exists(QStringLiteral("outside/important.txt")));
    EXPECT_TRUE(exists(QStringLiteral("data/billeder/p.png")));

    // The link itself lies inside and may go; what it points at stays.
    EXPECT_TRUE(ShellDeleteFiles(allowed + QStringLiteral("/link"), allowed));
    EXPECT_TRUE(exists(QStringLiteral("outside/important.txt")));
}

TEST_F(ShellFilesTest, DeleteNeverTouchesTheProgramFolder)
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    // The probe lies inside the folder given as allowed, so only the rule about the program's
    // folder can refuse it.
    const QString probe = programFolder + QStringLiteral("/shell-delete-probe.txt");
    {
        QFile file(probe);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(ShellDeleteFiles(probe, programFolder));
    EXPECT_FALSE(ShellDeleteFiles(programFolder + QStringLiteral("/*.*"), programFolder));
    EXPECT_TRUE(QFile::exists(probe));
    // Removed directly, because the routine under test refuses to. The checks above do not end the
    // test when they fail, so this line is still reached.
    QFile::remove(probe);
}

// ---- file facts ---------------------------------------------------------------------------

TEST_F(ShellFilesTest, CanWriteFolderProbesAndLeavesNothing)
{
    QDir().mkpath(path(QStringLiteral("ok")));
    EXPECT_TRUE(CanWriteFolder(path(QStringLiteral("ok"))));
    // A slash at the end of the path makes no difference.
    EXPECT_TRUE(CanWriteFolder(path(QStringLiteral("ok/"))));
    // The file made to try the folder out must be gone again.
    EXPECT_TRUE(QDir(path(QStringLiteral("ok"))).isEmpty());

    // Someone's own "chk.tmp" is neither used nor removed.
    write(QStringLiteral("taken/chk.tmp"), "mine");
    // The folder can be written, but the name of the trial file is taken, and the answer is then
    // no.
    EXPECT_FALSE(CanWriteFolder(path(QStringLiteral("taken"))));
    EXPECT_EQ(read(QStringLiteral("taken/chk.tmp")), "mine");

    EXPECT_FALSE(CanWriteFolder(path(QStringLiteral("findes-ikke"))));
    EXPECT_FALSE(CanWriteFolder(QString()));
    // A read-only file system refuses even the administrator.
    EXPECT_FALSE(CanWriteFolder(QStringLiteral("/proc")));

}

// Folders open to everyone, so that a test can act as an ordinary user inside them.
void openToEveryone(const QString &folder)
{
    // A temporary folder is made for its owner alone, so other users could not even pass through
    // it. The call sets the whole mode rather than adding to it, so the group is left without
    // access.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                      | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
}

// A read-only folder, an unreadable file and a full disk give the routines' own answers. The
// modes refuse the owner too: the tests may run as the owner of the files or, as root, as
// "nobody".
TEST_F(ShellFilesTest, ReadOnlyFolderAndUnreadableFile)
{
    // Reaching a file needs the right to enter every folder on the way, the outermost one
    // included.
    openToEveryone(m_dir.path());
    const QString source = write(QStringLiteral("kilde.txt"), "data");
    // Readable by others as well, so that a failed copy can only be due to the target.
    QFile::setPermissions(source, QFileDevice::ReadOwner | QFileDevice::ReadOther);
    const QString secret = write(QStringLiteral("hemmelig.txt"), "x");
    QFile::setPermissions(secret, QFileDevice::Permissions());
    QDir().mkpath(path(QStringLiteral("laast")));
    QFile::setPermissions(path(QStringLiteral("laast")), QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                                             | QFileDevice::ReadOther | QFileDevice::ExeOther);

    // From here to the end of the test the modes set above bind this process, even if it was
    // started as root. All files must therefore be laid out before this line.
    quorelle::test::FilePermissionsApply permissions;
    if (!permissions.active())
        GTEST_SKIP() << "file permissions cannot be made to apply here";
    EXPECT_FALSE(CanWriteFolder(path(QStringLiteral("laast"))));
    EXPECT_EQ(ShellCopyFiles(source, path(QStringLiteral("laast")), true), ShellResult::AccessDenied);
    // The subfolder does not exist and cannot be made in the locked folder, which gives the same
    // code as writing into that folder directly.
    EXPECT_EQ(ShellCopyFiles(source, path(QStringLiteral("laast/under")), true), ShellResult::AccessDenied);
    EXPECT_FALSE(ShellMoveFiles(source, path(QStringLiteral("laast"))));
    // The folder can be entered and would tell the size, yet a file that cannot be read gives no
    // length.
    EXPECT_EQ(GetFileLength(secret), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("laast/kilde.txt"))));
}

// A folder that may not be written cannot move to another parent (its ".." would change).
// That refusal is the answer: no copy is made and nothing of the folder is removed.
TEST_F(ShellFilesTest, AMoveTheFileSystemRefusesLeavesTheOriginalWhole)
{
    openToEveryone(m_dir.path());
    write(QStringLiteral("Dyr/billeder/kat.png"), "K");
    write(QStringLiteral("Dyr/tekster/sn.qtt"), "Side1");
    QDir().mkpath(path(QStringLiteral("data")));
    // The target folder is open to everyone, so only the mode of the moved folder can stand in the
    // way.
    openToEveryone(path(QStringLiteral("data")));
    // Each hexadecimal digit is one class of users, with 4 for read, 2 for write and 1 for
    // execute. 5 thus lets everyone list and enter the folder but not change it.
    QFile::setPermissions(path(QStringLiteral("Dyr")), QFileDevice::Permissions(0x5555));
    bool moved = true;
    {
        quorelle::test::FilePermissionsApply permissions;
        if (!permissions.active())
            GTEST_SKIP() << "file permissions cannot be made to apply here";
        // The guard lives only in this block, so the mode is set back below with the process's own
        // rights again.
        moved = ShellMoveFiles(path(QStringLiteral("Dyr")), path(QStringLiteral("data/Dyr")));
    }
    // Gives the write permission back, which is also needed to clear the temporary folder away.
    QFile::setPermissions(path(QStringLiteral("Dyr")), QFileDevice::Permissions(0x7777));
    EXPECT_FALSE(moved);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("data/Dyr"))));
    EXPECT_EQ(read(QStringLiteral("Dyr/billeder/kat.png")), "K");
    EXPECT_EQ(read(QStringLiteral("Dyr/tekster/sn.qtt")), "Side1");
}

TEST_F(ShellFilesTest, FullDiskLeavesNoHalfCopy)
{
    write(QStringLiteral("stor.wav"), QByteArray(64 * 1024, 'x'));
    int result = 0;
    {
        // Stands in for a full disk: the source has 65536 bytes and no file may grow beyond 4096,
        // so the copy breaks off part-way. The block ends the limit before the checks run.
        quorelle::test::FileSizeLimit limit(4096);
        if (!limit.active())
            GTEST_SKIP() << "the file size limit cannot be set here";
        result = ShellCopyFiles(path(QStringLiteral("stor.wav")), path(QStringLiteral("kopi")), true);
    }
    // A full disk shares its code with a refused one; the failure record in the next test tells
    // them apart.
    EXPECT_EQ(result, ShellResult::AccessDenied);
    EXPECT_FALSE(exists(QStringLiteral("kopi/stor.wav")));
    // The destination could be taken as a folder or as the name of the copy, so both places are
    // searched for a partial file. A folder left empty is accepted.
    EXPECT_FALSE(exists(QStringLiteral("kopi")) && QFileInfo(path(QStringLiteral("kopi"))).isFile());
}

// A folder that may not be read was copied as an empty one, and a copy that failed said
// nothing of why. Each failure names the file and the reason the user can act on.
TEST_F(ShellFilesTest, ACopyThatFailsSaysWhichFileAndWhy)
{
    openToEveryone(m_dir.path());
    write(QStringLiteral("Dyr/tekster/sn.qtt"), "Side1");
    write(QStringLiteral("Dyr/billeder/kat.png"), "K");
    QDir().mkpath(path(QStringLiteral("kopier")));
    for (const char *folder : {"Dyr", "Dyr/tekster", "kopier"})
        openToEveryone(path(QLatin1String(folder)));
    // Write permission alone does not let the folder be listed, so its content cannot be known.
    QFile::setPermissions(path(QStringLiteral("Dyr/billeder")), QFileDevice::WriteOwner);
    ShellFailure unreadable;
    int result = ShellResult::Ok;
    {
        quorelle::test::FilePermissionsApply permissions;
        if (!permissions.active())
            GTEST_SKIP() << "file permissions cannot be made to apply here";
        // The last argument may be left out, as in the other tests; given, it receives the side,
        // the path and the reason of the failure.
        result = ShellCopyFiles(path(QStringLiteral("Dyr")), path(QStringLiteral("kopier/Dyr")), true, &unreadable);
    }
    // The owner gets full access back, so that the folder can be removed at the end.
    QFile::setPermissions(path(QStringLiteral("Dyr/billeder")), QFileDevice::Permissions(0x7700));
    EXPECT_EQ(result, ShellResult::AccessDenied);
    // True means that the source side failed, false, as for the full drive below, the side being
    // written.
    EXPECT_TRUE(unreadable.reading);
    // It is the unreadable subfolder that is named, not the folder the copy was asked for, and a
    // folder's path ends in a slash here.
    EXPECT_EQ(unreadable.path, path(QStringLiteral("Dyr/billeder/")));
    // The Danish text is compared word for word, so a change of wording must be made here as well.
    EXPECT_EQ(unreadable.reason, QStringLiteral("Mappen kan ikke læses."));

    // The source gone (a pulled stick), and the drive full.
    ShellFailure gone;
    // Neither the source nor the folder above it exists, as when a drive has been taken out, and
    // the reason asks the user about just that.
    EXPECT_EQ(ShellCopyFiles(path(QStringLiteral("Stik/Dyr")), path(QStringLiteral("kopier/Andet")), true, &gone),
              ShellResult::SourceMissing);
    EXPECT_TRUE(gone.reading);
    EXPECT_EQ(gone.reason, QStringLiteral("Mappen findes ikke længere. Er drevet taget ud?"));
    write(QStringLiteral("stor.wav"), QByteArray(64 * 1024, 'x'));
    // A fresh record for each case, so that nothing carries over from the one before.
    ShellFailure full;
    {
        quorelle::test::FileSizeLimit limit(4096);
        if (!limit.active())
            GTEST_SKIP() << "the file size limit cannot be set here";
        result = ShellCopyFiles(path(QStringLiteral("stor.wav")), path(QStringLiteral("kopier/stor.wav")), true, &full);
    }
    EXPECT_EQ(result, ShellResult::AccessDenied);
    EXPECT_FALSE(full.reading);
    // The path is that of the copy, since it is the target that ran out of room.
    EXPECT_EQ(full.path, path(QStringLiteral("kopier/stor.wav")));
    EXPECT_EQ(full.reason, QStringLiteral("Der er ikke plads på drevet."));
}

TEST_F(ShellFilesTest, MakeFileWritableClearsReadOnlyAndLeavesMissingFilesAlone)
{
    const QString file = write(QStringLiteral("lyd/T1S1.wav"));
    QFile::setPermissions(file, QFileDevice::ReadOwner);
    MakeFileWritable(file);
    // Only the owner's write permission is looked at; the other permissions are not part of this
    // check.
    EXPECT_TRUE(QFile::permissions(file) & QFileDevice::WriteOwner);

    // A missing file is passed over without an error, and must not come into being through the
    // call.
    MakeFileWritable(path(QStringLiteral("lyd/T1S1.mp3")));
    EXPECT_FALSE(exists(QStringLiteral("lyd/T1S1.mp3")));
}

TEST_F(ShellFilesTest, FileLengthOrNothing)
{
    EXPECT_EQ(GetFileLength(write(QStringLiteral("fem"), "12345")), std::optional<qint64>(5));
    // An empty file has the length 0, which is an answer of its own and not the same as no length
    // at all.
    EXPECT_EQ(GetFileLength(write(QStringLiteral("tom"), QByteArray())), std::optional<qint64>(0));
    EXPECT_EQ(GetFileLength(path(QStringLiteral("findes-ikke"))), std::nullopt);
}

// The text keeps six digits, but the number loses its leading zeros: 1 January 2000 is "000101"
// and 101. An invalid date gives an empty text and 0. With two digits for the year, the numbers
// follow the order of the dates only within one century.
TEST(ShortDate, YearMonthDayWithoutSeparators)
{
    struct Case
    {
        QDate date;
        const char *text;
        int number;
    };
    const Case cases[] = {
        {QDate(2024, 1, 31), "240131", 240131},
        {QDate(2009, 12, 31), "091231", 91231},
        {QDate(2008, 3, 5), "080305", 80305},
        {QDate(2000, 1, 1), "000101", 101},
        {QDate(), "", 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ShortDateText(c.date), QString::fromLatin1(c.text));
        EXPECT_EQ(ShortDateNumber(c.date), c.number);
    }
}

// The date number must not leave a changed date format behind for the rest of the program.
TEST_F(ShellFilesTest, FileDateNumberLeavesTheDateFormatAlone)
{
    const QString file = write(QStringLiteral("dated"));
    setModified(file, QDate(2008, 3, 5));
    // Taken before the calls, so that the check afterwards compares with the state the program was
    // in.
    const QString before = QLocale().dateFormat(QLocale::ShortFormat);

    // 5 March 2008 is "080305", which as a number is 80305. A file that is not there gives 0, the
    // same as an invalid date.
    EXPECT_EQ(GetFileDateNumber(file), 80305);
    EXPECT_EQ(GetFileDateNumber(path(QStringLiteral("findes-ikke"))), 0);
    EXPECT_EQ(QLocale().dateFormat(QLocale::ShortFormat), before);
    // Formats a date as well, so that a changed default shows in the result and not only in the
    // format text.
    EXPECT_EQ(QLocale().toString(QDate(2008, 3, 5), QLocale::ShortFormat),
              QLocale::system().toString(QDate(2008, 3, 5), QLocale::ShortFormat));
}

// The comparison needs dates that the test controls, since files written one after another would
// all carry today's.
TEST_F(ShellFilesTest, IsFileNewerComparesWholeDays)
{
    const QString older = write(QStringLiteral("older"));
    const QString newer = write(QStringLiteral("newer"));
    const QString sameDay = write(QStringLiteral("sameDay"));
    setModified(older, QDate(2021, 3, 14));
    setModified(newer, QDate(2021, 3, 15));
    setModified(sameDay, QDate(2021, 3, 15));
    const QString missing = path(QStringLiteral("missing"));

    EXPECT_TRUE(IsFileNewer(newer, older));
    EXPECT_FALSE(IsFileNewer(older, newer));
    // Both files are of 15 March, and equal days do not count as newer.
    EXPECT_FALSE(IsFileNewer(newer, sameDay));
    EXPECT_FALSE(IsFileNewer(missing, older));
    // A missing file counts as older than one that is there, but it is itself newer than nothing,
    // not even than another missing file.
    EXPECT_TRUE(IsFileNewer(older, missing));
    EXPECT_FALSE(IsFileNewer(missing, missing));
}

TEST_F(ShellFilesTest, NormalizePathGivesTheCleanFullForm)
{
    write(QStringLiteral("Projekter/Mit projekt.qtb"));
    // The single dot drops out, "billeder" and the two dots cancel each other, and the double
    // slash becomes one. "billeder" does not exist, so this has to be worked out from the text and
    // not by walking the folders.
    const QString messy = path(QStringLiteral("Projekter/./billeder/..//Mit projekt.qtb"));
    EXPECT_EQ(NormalizePathThroughShell(messy), path(QStringLiteral("Projekter/Mit projekt.qtb")));
    // A folder loses the slash at its end, so that one folder has one form.
    EXPECT_EQ(NormalizePathThroughShell(path(QStringLiteral("Projekter/"))), path(QStringLiteral("Projekter")));
    // The full form is given only for what exists; a caller must be ready for an empty answer.
    EXPECT_TRUE(NormalizePathThroughShell(path(QStringLiteral("findes-ikke"))).isEmpty());
    EXPECT_TRUE(NormalizePathThroughShell(QString()).isEmpty());
}
