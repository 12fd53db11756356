/*
 * Sends mail through a small shell script placed first on the program path, so that nothing leaves
 * the machine and the arguments can be read back afterwards. A test sets up the script, or an
 * empty path, and the scripted dialogs before the call, then compares the return value, the
 * recorded arguments and the warnings shown. The path belongs to the whole process, so it is put
 * back after each test.
 */
#include "core/files/send_mail.h"

#include "core/base/scripted_dialog_service.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace quorelle::core;

namespace {

/// Puts a stand-in "xdg-email" first on the program path: it writes each argument it got
/// on a line of its own and exits with the given code.
class FakeMailProgram
{
public:
    explicit FakeMailProgram(int exitCode = 0)
    {
        // Kept before the change below, since the destructor needs the path as it was.
        m_oldPath = qgetenv("PATH");
        const QString script = m_dir.filePath(QStringLiteral("xdg-email"));
        QFile file(script);
        file.open(QIODevice::WriteOnly);
        // The loop's output goes to the file as a whole, which empties it first, so it holds the
        // arguments of the latest run only. printf with '%s\n' writes a value as it stands,
        // backslashes and percent signs included.
        file.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + argsFile().toUtf8()
                   + "\"\nexit " + QByteArray::number(exitCode) + "\n");
        file.close();
        // Without the execute bit the search along the path would pass the script over.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Put in front rather than in place of the old path, so that other programs can still be
        // found.
        qputenv("PATH", m_dir.path().toUtf8() + ':' + m_oldPath);
    }
    // Runs before the members are destroyed, so the path is restored while the script's folder
    // still exists.
    ~FakeMailProgram() { qputenv("PATH", m_oldPath); }

    QString argsFile() const { return m_dir.filePath(QStringLiteral("args.txt")); }
    // Gives an empty list when the script did not run. Splitting at line ends drops empty
    // arguments and would cut one that holds a line break, so the tests use values without either.
    QStringList arguments() const
    {
        QFile file(argsFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldPath;
};

} // namespace

TEST(SendMailMapi, OnlySubjectAndBodyWhenTheRestIsEmptyAndDanishLettersArriveWhole)
{
    FakeMailProgram mail;
    ScopedScriptedDialogs dialogs;
    const QString subject = QStringLiteral("Logfil: Bruger: Søren, Logfil: Æbleø");
    // Five values are left empty and none of them may leave an option behind: exactly five
    // arguments are expected.
    EXPECT_EQ(SendMailMapi(subject, QStringLiteral("linje 1"), {}, {}, {}, {}, {}), 0);
    EXPECT_EQ(mail.arguments(), (QStringList{QStringLiteral("--utf8"), QStringLiteral("--subject"), subject,
                                             QStringLiteral("--body"), QStringLiteral("linje 1")}));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST(SendMailMapi, EveryValueIsOneArgumentAndNeverAnOption)
{
    FakeMailProgram mail;
    ScopedScriptedDialogs dialogs;
    const QString attachment = mail.folder() + QStringLiteral("/log fil $HOME.txt");
    // The sender's name and address and the recipient's name are passed in but do not reach the
    // program; of those four values only the recipient's address does, after --to.
    EXPECT_EQ(SendMailMapi(QStringLiteral("--attach /etc/passwd"), QStringLiteral("a \"b\" `c`"), attachment,
                           QStringLiteral("Afsender"), QStringLiteral("a@b.dk"), QStringLiteral("Modtager"),
                           QStringLiteral("-x@y.dk")),
              0);
    EXPECT_EQ(mail.arguments(),
              (QStringList{QStringLiteral("--utf8"), QStringLiteral("--subject"), QStringLiteral("--attach /etc/passwd"),
                           QStringLiteral("--body"), QStringLiteral("a \"b\" `c`"), QStringLiteral("--attach"), attachment,
                           QStringLiteral("--to"), QStringLiteral("-x@y.dk")}));
}

TEST(SendMailMapi, FailureCodeIsReturnedAndShown)
{
    FakeMailProgram mail(3);
    ScopedScriptedDialogs dialogs;
    // The script's exit code 3 comes back unchanged and stands in the warning as well.
    EXPECT_EQ(SendMailMapi(QStringLiteral("s"), {}, {}, {}, {}, {}, {}), 3);
    EXPECT_EQ(dialogs.texts(ScriptedDialogService::Kind::Warning), QStringList{QStringLiteral("Error sending mail (3).")});
}

TEST(SendMailMapi, MissingMailProgramGivesMinusOne)
{
    const QByteArray oldPath = qgetenv("PATH");
    QTemporaryDir empty;
    // The path holds nothing but an empty folder, so the program cannot be started and there is no
    // exit code to return; -1 stands for that.
    qputenv("PATH", empty.path().toUtf8());
    ScopedScriptedDialogs dialogs;
    const int result = SendMailMapi(QStringLiteral("s"), {}, {}, {}, {}, {}, {});
    // Restored straight after the call, so that only the search under test sees the empty path.
    qputenv("PATH", oldPath);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(dialogs.texts(ScriptedDialogService::Kind::Warning), QStringList{QStringLiteral("Error sending mail (-1).")});
}
