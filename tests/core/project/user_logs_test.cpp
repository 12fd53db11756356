/*
 * Checks how learners' answers are decided on, stored and read back in per-user log files. The
 * fixture gives each test a fresh project name, from which the user list, the user folders and the
 * log paths are built; tests then either go through the library's calls or plant files on disk to
 * imitate other programs, crashes and damaged data. Project documents are parsed from text in
 * memory and supply the rules for which click logs what. Later tests cover variable lists, printed
 * text and the Viewer's resume page, the last of which also writes to the shared settings file.
 */
#include "core/project/user_logs.h"

#include "core/files/folders.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/write_faults.h"
#include "support/status_check.h"
#include "support/test_project.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QThread>
#include <QUuid>

using namespace quorelle::core;
using quorelle::test::fileBytes;

namespace {

/// A project name of its own per test, so the per-user folder of the test program is
/// shared without one test seeing another's users.
class UserLogsTest : public ::testing::Test
{
protected:
    // The first 8 of the UUID's 32 hex digits are appended, giving names like Logprove1a2b3c4d: 16
    // characters that are valid as a folder name and as an INI section.
    void SetUp() override
    {
        project = QStringLiteral("Logprove") + QUuid::createUuid().toString(QUuid::Id128).left(8);
    }
    // Runs after a failed assertion or a skip as well, so the folder goes whatever the test left
    // in it. A refused project name gives no folder and nothing to remove.
    void TearDown() override
    {
        if (const auto folder = UserLogsFolder(project))
            QDir(*folder).removeRecursively();
    }
    // Use this with acceptable names: value() throws when UserLogFile refuses one, which is why
    // tests of refused names call UserLogFile themselves.
    QString logFile(const QString &user = QStringLiteral("Anna"), const QString &log = QStringLiteral("240131")) const
    {
        return UserLogFile(project, user, log).value();
    }
    // Puts bytes on disk directly, past the log code and its lock, making the parent folder first.
    // A failed ASSERT leaves just this helper, and the calling test runs on.
    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QString project;
};

// Text goes in as one byte per character, so the å of "Måske" arrives as a single byte, as in a
// real project file; characters outside Latin-1 would be lost.
IniDocument projectOf(const QString &text)
{
    IniDocument doc;
    // Project files without a mark are Windows-1252.
    doc.loadFromBytes(text.toLatin1());
    return doc;
}

TEST_F(UserLogsTest, PathsLieBelowThePerUserFolder)
{
    EXPECT_EQ(UserListFile(project), GetAppDataFolder() + QStringLiteral("Userlogs/") + project + QStringLiteral("/Log.ini"));
    EXPECT_EQ(logFile(), GetAppDataFolder() + QStringLiteral("Userlogs/") + project + QStringLiteral("/Anna/240131.ini"));
    // A user or project name that would climb out of the folder yields an empty optional instead
    // of a path, so callers have to test the result before using it.
    EXPECT_FALSE(UserLogFile(project, QStringLiteral(".."), QStringLiteral("x")));
    EXPECT_FALSE(UserLogFile(QStringLiteral("../p"), QStringLiteral("Anna"), QStringLiteral("x")));
}

TEST_F(UserLogsTest, UserListIsWrittenWithHashesAndAnEmptyListStaysEmpty)
{
    ASSERT_TRUE(SaveUserList(project, {QStringLiteral("Anna"), QStringLiteral("Bo")}));
    // A hash ends each name rather than standing between names, so two users give two hashes and
    // the last one opens no empty third entry.
    EXPECT_TRUE(fileBytes(*UserListFile(project)).contains("Users=Anna#Bo#"));
    EXPECT_EQ(ReadUserList(project), (QStringList{QStringLiteral("Anna"), QStringLiteral("Bo")}));
    // Deleting the last user must not bring the user back at the next start.
    ASSERT_TRUE(SaveUserList(project, {}));
    EXPECT_TRUE(ReadUserList(project).isEmpty());
}

TEST_F(UserLogsTest, NamesThatCannotBeOneFolderAreRefused)
{
    struct Case
    {
        const char *name;
        bool usable;
    };
    // Refused are names with path separators, a drive colon, a leading blank or the hash that ends
    // a name in the user list, as well as the empty name and the parent folder.
    const Case cases[] = {
        {"Anna", true},        {"Bø Åse", true}, {"../x", false}, {"a/b", false}, {"a\\b", false},
        {"Bo#", false},        {"", false},      {"..", false},   {" Anna", false}, {"C:x", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsUsableUserName(QString::fromUtf8(c.name)), c.usable) << c.name;
    EXPECT_TRUE(IsUsableLogName(QStringLiteral("240131")));
    EXPECT_FALSE(IsUsableLogName(QStringLiteral("../240131")));
}

TEST_F(UserLogsTest, APackagedListWithForeignNamesLeavesThemOut)
{
    // Two of these four names hold a slash and are dropped while their neighbours stay: Anna and
    // Bo plus the 10000 generated names make the 10002 expected below.
    QByteArray users = "[Log]\r\nUsers=Anna#../../x#a/b#Bo#";
    for (int i = 0; i < 10000; ++i)
        users += "U" + QByteArray::number(i) + "#";
    writeFile(*UserListFile(project), users + "\r\n");
    const QStringList read = ReadUserList(project);
    EXPECT_EQ(read.size(), 10002);
    EXPECT_EQ(read.mid(0, 2), (QStringList{QStringLiteral("Anna"), QStringLiteral("Bo")}));
    EXPECT_FALSE(read.contains(QStringLiteral("../../x")));
}

TEST_F(UserLogsTest, DeletingAUserRemovesOnlyHerFolderEvenThroughALink)
{
    const QString anna = *UserLogFolder(project, QStringLiteral("Anna"));
    writeFile(logFile(), "[x]\r\nSvar1=Ja\r\n");
    writeFile(logFile(QStringLiteral("Bo")), "[x]\r\nSvar1=Nej\r\n");
    QTemporaryDir outside;
    const QString precious = outside.filePath(QStringLiteral("keep.txt"));
    writeFile(precious, "keep");
    // A recursive delete that followed this link would empty the outside folder; the link itself
    // has to go and its target stay.
    ASSERT_TRUE(QFile::link(outside.path(), anna + QStringLiteral("/out")));

    ASSERT_TRUE(DeleteUserFolder(project, QStringLiteral("Anna")));
    EXPECT_FALSE(QFileInfo::exists(anna));
    EXPECT_TRUE(QFile::exists(precious)) << "the link's target outside must stay";
    EXPECT_TRUE(QFile::exists(logFile(QStringLiteral("Bo"))));
    // With ".." as the user the path would be the folder holding all users of the project, so the
    // call must refuse it, and Bo's log with it survives.
    EXPECT_FALSE(DeleteUserFolder(project, QStringLiteral(".."))) << "never the project's log folder";
    EXPECT_TRUE(QFileInfo::exists(*UserLogsFolder(project)));
}

TEST_F(UserLogsTest, ListLogFilesShowsIniFilesOnlyAndNoStaleTemporaries)
{
    const QString folder = *UserLogFolder(project, QStringLiteral("Anna"));
    writeFile(folder + QStringLiteral("/240131.ini"), "[p]\r\n");
    writeFile(folder + QStringLiteral("/.skjult.ini"), "[p]\r\n");
    writeFile(folder + QStringLiteral("/240131.ini.Xk3tmp"), "[p]\r\nhalf");
    writeFile(folder + QStringLiteral("/240131.ini.lock"), "1\n");
    writeFile(folder + QStringLiteral("/noter.txt"), "x");
    // A write-protected log and one whose name starts with a dot are both still listed. The dot
    // sorts before the digits, which gives the order expected below.
    QFile(folder + QStringLiteral("/240131.ini")).setPermissions(QFile::ReadOwner);
    EXPECT_EQ(ListLogFiles(folder), (QStringList{QStringLiteral(".skjult.ini"), QStringLiteral("240131.ini")}));
}

TEST_F(UserLogsTest, LoggingRule)
{
    // LValueCap=1 lets a button's caption stand in for a missing LValue. LKey alone decides
    // whether a click logs at all, so K1S1, with just an LValue, gives no answer.
    const IniDocument doc = projectOf(QStringLiteral("[Project]\nLValueCap=1\n"
                                                     "[K0S1]\nLKey=Svar1\n"
                                                     "[K1S1]\nLValue=Ja\n"
                                                     "[K2S1]\nLKey=Svar2\nLValue=Måske\n"
                                                     "[B0S1]\nLKey=Svar3\n"));
    const IniDocument noCap = projectOf(QStringLiteral("[K0S1]\nLKey=Svar1\n"));
    struct Case
    {
        const IniDocument *doc;
        const char *object;
        bool button;
        const char *caption;
        bool logs;
        const char *key;
        const char *value;
    };
    // The caption "Ja~" is logged as "Ja", without its tilde. In the last case LValueCap is
    // absent, so the key is still logged but with an empty value.
    const Case cases[] = {
        {&doc, "K0S1", true, "Ja~", true, "Svar1", "Ja"},
        {&doc, "K1S1", true, "Ja~", false, "", ""},        // a value without a variable logs nothing
        {&doc, "K2S1", true, "Ja~", true, "Svar2", "Måske"}, // LValue wins over the caption
        {&doc, "B0S1", false, "", true, "Svar3", ""},       // no caption on a picture
        {&noCap, "K0S1", true, "Ja~", true, "Svar1", ""},   // LValueCap missing is off
    };
    for (const Case &c : cases) {
        const auto answer = AnswerOfClick(*c.doc, QLatin1String(c.object), c.button, QString::fromUtf8(c.caption));
        ASSERT_EQ(answer.has_value(), c.logs) << c.object;
        // A click that logs nothing has no answer to look into; the ASSERT above has already
        // matched that against the table.
        if (answer) {
            EXPECT_EQ(answer->key, QString::fromUtf8(c.key));
            EXPECT_EQ(answer->value, QString::fromUtf8(c.value));
        }
    }
}

TEST_F(UserLogsTest, AnAnswerIsLoggedUnderTheProjectSection)
{
    ASSERT_TRUE(WriteLogValue(logFile(), project, QStringLiteral("Svar1"), QStringLiteral("Ja")));
    IniDocument log(logFile());
    ASSERT_TRUE(quorelle::test::Succeeded(log.load(logFile())));
    EXPECT_EQ(log.readString(project, QStringLiteral("Svar1"), QString()), QStringLiteral("Ja"));
    // Values come back in the order of the keys asked for, with an empty string for a key that is
    // not there, so both lists can be walked by the same index. A log file that does not exist
    // reads the same way.
    EXPECT_EQ(ReadLogValues(logFile(), project, {QStringLiteral("Svar1"), QStringLiteral("Svar9")}),
              (QStringList{QStringLiteral("Ja"), QString()}));
    EXPECT_EQ(ReadLogValues(logFile(QStringLiteral("Ingen")), project, {QStringLiteral("Svar1")}), QStringList{QString()});
}

TEST_F(UserLogsTest, KeysThatAreNoIniKeysAreRefusedAndLongOnesKept)
{
    for (const QString &bad : {QStringLiteral("a=b"), QStringLiteral("[x]"), QStringLiteral("a\nb"), QStringLiteral(" ")})
        EXPECT_FALSE(WriteLogValue(logFile(), project, bad, QStringLiteral("v"))) << bad.toStdString();
    // Refusal has to come before the file is touched: not even an empty log may be left behind.
    EXPECT_FALSE(QFile::exists(logFile()));
    const QString longKey(10 * 1024, QLatin1Char('k'));
    ASSERT_TRUE(WriteLogValue(logFile(), project, longKey, QStringLiteral("v")));
    EXPECT_EQ(ReadLogValues(logFile(), project, {longKey}), QStringList{QStringLiteral("v")});
    // A value with a line break would make a second key of its rest.
    ASSERT_TRUE(WriteLogValue(logFile(), project, QStringLiteral("Svar"), QStringLiteral("a\nSvar2=b")));
    EXPECT_TRUE(ReadLogValues(logFile(), project, {QStringLiteral("Svar2")}).value(0).isEmpty());
}

// The editor's test mode and the Viewer may log into one file at once.
TEST_F(UserLogsTest, TwoWritersAlternatingKeepAllTheirKeys)
{
    constexpr int kEach = 100;
    auto writer = [this](const QString &prefix) {
        // The prefix is captured by value because the parameter is gone once writer returns, while
        // the thread starts later.
        return QThread::create([this, prefix] {
            for (int k = 0; k < kEach; ++k)
                EXPECT_TRUE(quorelle::test::Succeeded(
                    WriteLogValue(logFile(), project, prefix + QString::number(k), QString::number(k))))
                    << prefix.toStdString() << k;
        });
    };
    QThread *editor = writer(QStringLiteral("E"));
    QThread *viewer = writer(QStringLiteral("V"));
    editor->start();
    viewer->start();
    // Both threads must have ended before they are deleted and before the file is counted.
    editor->wait();
    viewer->wait();
    delete editor;
    delete viewer;
    IniDocument log;
    ASSERT_TRUE(quorelle::test::Succeeded(log.load(logFile())));
    // The keys E0 to E99 and V0 to V99 are all different, so 200 must remain. A writer that saved
    // a stale copy of the file over the other's work would leave fewer.
    EXPECT_EQ(log.readSection(project).size(), 2 * kEach);
}

TEST_F(UserLogsTest, AFailedWriteLeavesTheEarlierLogWhole)
{
    ASSERT_TRUE(WriteLogValue(logFile(), project, QStringLiteral("Svar1"), QStringLiteral("Ja")));
    const QByteArray before = fileBytes(logFile());
    const QString folder = QFileInfo(logFile()).absolutePath();
    // The folder can still be entered and read, by the owner and by others, but no file can be
    // created in it, which stops the write while the log stays readable for the comparison.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    {
        quorelle::test::FilePermissionsApply asNobody;
        if (!asNobody.active())
            GTEST_SKIP() << "file permissions cannot be made to apply";
        EXPECT_FALSE(WriteLogValue(logFile(), project, QStringLiteral("Svar2"), QStringLiteral("Nej")));
    }
    // Write permission has to return before TearDown, which could not remove the log from the
    // folder without it.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(fileBytes(logFile()), before);
}

// A program that died while writing leaves its temporary file and its lock beside the log.
TEST_F(UserLogsTest, ACrashMidWriteLeavesTheEarlierLogReadable)
{
    ASSERT_TRUE(WriteLogValue(logFile(), project, QStringLiteral("Svar1"), QStringLiteral("Ja")));
    const QByteArray before = fileBytes(logFile());
    // The temporary breaks off inside the value, "J" instead of "Ja", so a reader that picked it
    // up would show a wrong answer.
    writeFile(logFile() + QStringLiteral(".a1B2c3"), "[" + project.toUtf8() + "]\r\nSvar1=J");
    // A writer that takes the lock and dies before it lets go.
    const QString lockPath = logFile() + QStringLiteral(".lock");
    const pid_t child = fork();
    if (child == 0) {
        QLockFile lock(lockPath);
        lock.lock();
        // _exit runs no destructors; a normal return would destroy the QLockFile, which unlocks
        // and deletes the lock file the test needs.
        _exit(0);
    }
    ASSERT_GT(child, 0);
    // Waiting also reaps the child. Until then its process id still exists, and QLockFile would
    // take the lock for one held by a living process.
    waitpid(child, nullptr, 0);
    ASSERT_TRUE(QFile::exists(lockPath));
    EXPECT_EQ(fileBytes(logFile()), before);
    EXPECT_EQ(ReadLogValues(logFile(), project, {QStringLiteral("Svar1")}), QStringList{QStringLiteral("Ja")});
    EXPECT_TRUE(ListLogFiles(QFileInfo(logFile()).absolutePath()).contains(QStringLiteral("240131.ini")));
    // The lock left behind names a dead process, so this writer must take it over rather than
    // fail, and must keep Svar1 while adding Svar2.
    ASSERT_TRUE(WriteLogValue(logFile(), project, QStringLiteral("Svar2"), QStringLiteral("Nej")));
    EXPECT_EQ(ReadLogValues(logFile(), project, {QStringLiteral("Svar1"), QStringLiteral("Svar2")}),
              (QStringList{QStringLiteral("Ja"), QStringLiteral("Nej")}));
}

TEST_F(UserLogsTest, ALogThatIsNoIniTextOrIsLargeIsNeverTruncated)
{
    // Text before any section would be lost by writing the file back: it is not written.
    const QByteArray noIni = "Dette er ikke en INI-fil\r\nmen noter\r\n";
    writeFile(logFile(), noIni);
    EXPECT_FALSE(WriteLogValue(logFile(), project, QStringLiteral("Svar1"), QStringLiteral("Ja")));
    EXPECT_EQ(fileBytes(logFile()), noIni);
    EXPECT_EQ(ReadLogValues(logFile(), project, {QStringLiteral("Svar1")}), QStringList{QString()});

    QByteArray big = "[" + project.toUtf8() + "]\r\n";
    // Using the current size as the key's number keeps the keys distinct: the header is 20 bytes
    // long, so the first key is Fyld20, and the number grows with each line up to 10 MiB.
    while (big.size() < 10 * 1024 * 1024)
        big += "Fyld" + QByteArray::number(big.size()) + "=xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\r\n";
    writeFile(logFile(QStringLiteral("Bo")), big);
    ASSERT_TRUE(WriteLogValue(logFile(QStringLiteral("Bo")), project, QStringLiteral("Svar1"), QStringLiteral("Ja")));
    EXPECT_GT(fileBytes(logFile(QStringLiteral("Bo"))).size(), big.size());
}

TEST_F(UserLogsTest, VariablesOfEveryPageOnceInPageOrder)
{
    quorelle::test::TestProject fixture;
    fixture.writeDataFile(QStringLiteral("tekster/sn.qtt"), "Start\r\nMidt\r\nSlut\r\n");
    // These numbers set the page order, 3, 1, 1000000, which is neither sorted nor the order of
    // the sections in the project text.
    fixture.writeDataFile(QStringLiteral("tekster/st.qtt"), "3\r\n1\r\n1000000\r\n");
    const IniDocument doc = projectOf(QStringLiteral("[Side3]\nObjstr= K0S3 K1S3\n"
                                                     "[Side1]\nObjstr= K0S1 B0S1\n"
                                                     "[Side1000000]\nObjstr= K0S1000000\n"
                                                     "[K0S3]\nLKey=Navn\n[K1S3]\nLKey=Alder\n"
                                                     "[K0S1]\nLKey=Navn\n[B0S1]\nLKey=Farve\n"
                                                     "[K0S1000000]\nLKey=Slutsvar\n"));
    const QStringList pages = PageSectionsInOrder(fixture.dataFolder());
    EXPECT_EQ(pages, (QStringList{QStringLiteral("Side3"), QStringLiteral("Side1"), QStringLiteral("Side1000000")}));
    // Navn is used on page 3 and again on page 1 but is listed once, at its first place; within a
    // page the objects follow Objstr.
    EXPECT_EQ(ProjectLogVariables(doc, pages),
              (QStringList{QStringLiteral("Navn"), QStringLiteral("Alder"), QStringLiteral("Farve"), QStringLiteral("Slutsvar")}));

    IniDocument editable = doc;
    // Removing a variable takes the LKey from the objects on both pages that use it and leaves
    // Alder, on the same page, alone. It works on a copy, as the document is changed in place.
    EXPECT_TRUE(RemoveLogVariable(editable, pages, QStringLiteral("Navn")));
    EXPECT_FALSE(editable.valueExists(QStringLiteral("K0S3"), QStringLiteral("LKey")));
    EXPECT_FALSE(editable.valueExists(QStringLiteral("K0S1"), QStringLiteral("LKey")));
    EXPECT_EQ(editable.readString(QStringLiteral("K1S3"), QStringLiteral("LKey"), QString()), QStringLiteral("Alder"));
}

TEST_F(UserLogsTest, LogTextForPrintAndMail)
{
    // Two variables but one value: the one without a value still gets its line, ending after the
    // equals sign.
    EXPECT_EQ(LogText(QStringLiteral("Prove"), QStringLiteral("Anna"), QStringLiteral("240131"),
                      {QStringLiteral("Svar1"), QStringLiteral("Svar2")}, {QStringLiteral("Ja")}),
              QStringLiteral("\n\nQuorelle. Udskrift af logfil.\n\nProjektnavn: Prove\nBruger: Anna, Logfil: 240131\n\n"
                             "Svar1=Ja\nSvar2="));
}

TEST_F(UserLogsTest, LoggedChoiceComparesTheButtonsAnswer)
{
    const IniDocument doc = projectOf(QStringLiteral("[Project]\nLValueCap=1\n[K0S1]\nLKey=Svar1\n[K1S1]\nLKey=Svar1\nLValue=Nej\n"));
    // The stored answer is compared with what a click would log, not with the raw caption: K0S1
    // gives "Ja" from "Ja~", while K1S1 gives its LValue "Nej". With nothing logged, no button
    // counts as chosen.
    EXPECT_TRUE(IsLoggedChoice(doc, QStringLiteral("K0S1"), QStringLiteral("Ja~"), QStringLiteral("Ja")));
    EXPECT_FALSE(IsLoggedChoice(doc, QStringLiteral("K1S1"), QStringLiteral("Nej~"), QStringLiteral("Ja")));
    EXPECT_FALSE(IsLoggedChoice(doc, QStringLiteral("K0S1"), QStringLiteral("Ja"), QString()));
}

TEST_F(UserLogsTest, ViewerUserListAndResumePage)
{
    // Each name is preceded by a blank, the separator when splitting, so a viewer name may hold
    // none: "Anna B" is refused below, although the other user list accepts "Bø Åse".
    EXPECT_EQ(JoinViewerUsers({QStringLiteral("Anna"), QStringLiteral("Bo")}), QStringLiteral(" Anna Bo"));
    EXPECT_EQ(SplitViewerUsers(QStringLiteral(" Anna Bo")), (QStringList{QStringLiteral("Anna"), QStringLiteral("Bo")}));
    for (const char *bad : {"Anna B", "", "a=b", "[x]", "x]"})
        EXPECT_FALSE(IsUsableViewerUserName(QString::fromUtf8(bad))) << bad;
    EXPECT_TRUE(IsUsableViewerUserName(QStringLiteral("Åse")));

    const QList<int> pages{1, 4, 7, 1000000};
    EXPECT_EQ(ViewerResumePage(project, QStringLiteral("Anna"), 1, pages), 1) << "no LastPage yet: the start page";
    struct Case
    {
        const char *stored;
        int expected;
    };
    // A stored page counts if it is a number in the page list: 7 is, and " 4" is despite its
    // blank. 5 is a number but no page here, and "tekst" is no number, so both fall back to start
    // page 1.
    for (const Case c : {Case{"7", 7}, Case{"tekst", 1}, Case{"5", 1}, Case{" 4", 4}}) {
        SettingsIni().writeString(project, QStringLiteral("AnnaLastPage"), QLatin1String(c.stored));
        EXPECT_EQ(ViewerResumePage(project, QStringLiteral("Anna"), 1, pages), c.expected) << c.stored;
    }
    // These keys went to the user's settings file, outside the log folder that TearDown removes,
    // so the test clears its own section.
    SettingsIni().eraseSection(project);
}

} // namespace
