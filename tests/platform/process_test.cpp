/*
 * Starts real programs and checks what reaches them, what comes back and which command would open
 * a file. RunAndWait keeps going until the program ends or a stop request comes true, and answers
 * with a RunResult; StartProcess returns at once, so its child is observed through a pipe or a
 * file. Several children are shell scripts that write their arguments with a NUL after each, which
 * splitNulSeparated turns back into a list. The DesktopDefault tests set up a default program for
 * plain text in the test home and ask for the program or command that belongs to it.
 */
#include "platform/process.h"

#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtCore/qtestsupport_core.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace quorelle::platform;

namespace {

QString shell()
{
    return QStringLiteral("/bin/sh");
}

// A file that cannot be opened reads as empty, so a child that wrote nothing shows up as a failed
// comparison of arguments.
QByteArray processReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Names that a shell would split, expand or run; each must arrive as one argument.
const QStringList awkwardArguments{
    QStringLiteral("Mit projekt med blanke.qtb"),
    QStringLiteral("\"citat\" og 'enkelt'"),
    QStringLiteral("$HOME `id` $(id)"),
    QStringLiteral("blåbærgrød æøå ÆØÅ"),
    QStringLiteral("; touch hacked | cat > x & #"),
    QString(),
    QStringLiteral("*"),
};

// NUL cannot occur inside a program argument, so it separates them without doubt. The bytes a,
// NUL, NUL split into "a", "" and ""; dropping the last part leaves "a" and a genuine empty
// argument.
QStringList splitNulSeparated(const QByteArray &bytes)
{
    QStringList out;
    for (const QByteArray &part : bytes.split('\0'))
        out.append(QString::fromUtf8(part));
    out.removeLast(); // after the last terminator
    return out;
}

} // namespace

TEST(RunAndWait, ReturnsTheExitCodeOfARealProgram)
{
    const RunResult ok = RunAndWait(QStringLiteral("/bin/true"), {}, ShowMode::Hidden);
    EXPECT_TRUE(ok.started);
    EXPECT_EQ(ok.exitCode, 0);

    const RunResult three = RunAndWait(shell(), {QStringLiteral("-c"), QStringLiteral("exit 3")}, ShowMode::Hidden);
    EXPECT_TRUE(three.started);
    EXPECT_EQ(three.exitCode, 3);
}

TEST(RunAndWait, ArgumentsArriveUnchangedAndOneEach)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("args"));
    // After -c and its script, sh takes the next word as $0. The output path goes there, so "$@"
    // holds just the awkward arguments, and printf repeats its format for each of them.
    const QStringList arguments = QStringList{QStringLiteral("-c"), QStringLiteral("printf '%s\\0' \"$@\" > \"$0\""), out}
                                  + awkwardArguments;
    const RunResult result = RunAndWait(shell(), arguments, ShowMode::Hidden);
    ASSERT_TRUE(result.started);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(splitNulSeparated(processReadAll(out)), awkwardArguments);
    // A shell that ran the argument "; touch hacked" would leave this file in its working
    // directory, so both likely places are checked.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("hacked"))));
    EXPECT_FALSE(QFile::exists(QStringLiteral("hacked")));
}

// The wait must keep our events flowing: the program ends only after a timer of ours fires.
TEST(RunAndWait, EventsAreProcessedWhileWaiting)
{
    QTemporaryDir dir;
    const QString flag = dir.filePath(QStringLiteral("flag"));
    bool fired = false;
    QTimer::singleShot(5, [&] {
        fired = true;
        QFile file(flag);
        file.open(QIODevice::WriteOnly);
    });
    // The child gives up by itself after 3000 rounds of 0.01 seconds, about half a minute, with
    // exit code 1. If the timer were never served, the test would fail instead of hanging.
    const QString script = QStringLiteral("i=0; while [ ! -e \"$0\" ]; do i=$((i+1)); "
                                          "[ $i -gt 3000 ] && exit 1; sleep 0.01; done; exit 0");
    const RunResult result = RunAndWait(shell(), {QStringLiteral("-c"), script, flag}, ShowMode::Hidden);
    EXPECT_TRUE(fired);
    EXPECT_EQ(result.exitCode, 0);
}

// A stop request ends a program that would run for minutes; a request that never comes
// leaves the program's own exit code.
TEST(RunAndWait, AStopRequestEndsTheRunningProgram)
{
    QTemporaryDir dir;
    const QString started = dir.filePath(QStringLiteral("started"));
    // exec turns the shell into sleep, so the process that was started is also the one to end.
    // Without it, killing the shell could leave a sleep running for five minutes.
    const QString script = QStringLiteral(": > \"$0\"; exec sleep 300");
    // The request comes true only when the script has made its file, so the stop meets a program
    // that is really running.
    const RunResult stopped = RunAndWait(shell(), {QStringLiteral("-c"), script, started}, ShowMode::Hidden,
                                         [&] { return QFile::exists(started); });
    EXPECT_TRUE(stopped.started);
    EXPECT_TRUE(stopped.stopped);
    // A stopped program still counts as started, but has no exit code of its own; -1 is given
    // instead.
    EXPECT_EQ(stopped.exitCode, -1);

    const RunResult whole = RunAndWait(shell(), {QStringLiteral("-c"), QStringLiteral("exit 4")}, ShowMode::Hidden,
                                       [] { return false; });
    EXPECT_FALSE(whole.stopped);
    EXPECT_EQ(whole.exitCode, 4);
}

TEST(RunAndWait, MissingProgramReportsInsteadOfCrashing)
{
    // A full path, a bare name to be searched for and an empty name can fail at different points,
    // yet each must give started as false and a text to show.
    for (const QString &program : {QStringLiteral("/nonexistent/ffmpeg"), QStringLiteral("no-such-program-xyz"), QString()}) {
        const RunResult result = RunAndWait(program, {QStringLiteral("-i")}, ShowMode::Hidden);
        EXPECT_FALSE(result.started) << program.toStdString();
        EXPECT_FALSE(result.errorText.isEmpty()) << program.toStdString();
    }
}

// A document goes to the desktop's opener, which hands it on and returns at once.
TEST(RunAndWait, DocumentIsHandedToTheOpener)
{
    QTemporaryDir dir;
    const QString bin = dir.filePath(QStringLiteral("bin"));
    QDir().mkpath(bin);
    const QString opener = bin + QStringLiteral("/xdg-open");
    const QString log = dir.filePath(QStringLiteral("opened"));
    {
        // The braces close the script before it is run: Linux refuses to execute a file that is
        // still open for writing.
        QFile file(opener);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\nprintf '%s\\0' \"$@\" > \"" + log.toUtf8() + "\"\n");
    }
    QFile::setPermissions(opener, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString document = dir.filePath(QStringLiteral("billede med blanke.png"));
    {
        QFile file(document);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    const QByteArray oldPath = qgetenv("PATH");
    // With the new folder first in PATH, a search for xdg-open meets this script before an
    // installed one. The environment belongs to the whole test program, so the old value is put
    // back right after the call.
    qputenv("PATH", bin.toUtf8() + ':' + oldPath);
    const RunResult result = RunAndWait(document, {}, ShowMode::Normal);
    qputenv("PATH", oldPath);

    EXPECT_TRUE(result.started);
    EXPECT_EQ(splitNulSeparated(processReadAll(log)), QStringList{document});
}

TEST(StartProcess, StartsWithoutWaitingAndKeepsArgumentsWhole)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    // StartProcess does not tell when the child is done. A pipe gives end of file only when the
    // writer closes it, whereas a plain file could be read half written.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    // The child writes its arguments into the pipe; opening it for reading waits for the child.
    ASSERT_TRUE(StartProcess(shell(), QStringList{QStringLiteral("-c"), QStringLiteral("printf '%s\\0' \"$@\" > \"$0\""), fifo}
                                          + awkwardArguments));
    EXPECT_EQ(splitNulSeparated(processReadAll(fifo)), awkwardArguments);

    EXPECT_FALSE(StartProcess(QStringLiteral("/nonexistent/viewer"), {}));
    EXPECT_FALSE(StartProcess(QString(), {}));
}

/// The desktop's default program for plain text, named by a desktop entry of the test home.
class DesktopDefault : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir().mkpath(applications);
        QDir().mkpath(home + QStringLiteral("/.config"));
        QFile defaults(home + QStringLiteral("/.config/mimeapps.list"));
        ASSERT_TRUE(defaults.open(QIODevice::WriteOnly));
        // The entry named here does not exist yet; each test writes it through writeEntry with the
        // Exec line it needs.
        defaults.write("[Default Applications]\ntext/plain=quorelle-test-reader.desktop\n");
    }
    void TearDown() override
    {
        // These files lie in the test home and not in the fixture's own folder, so they would
        // outlive the test and keep naming a default for plain text.
        QFile::remove(home + QStringLiteral("/.config/mimeapps.list"));
        QFile::remove(applications + QStringLiteral("/quorelle-test-reader.desktop"));
    }
    // Opening with WriteOnly empties the file, so repeated calls leave just the latest Exec line.
    // The text goes in as given: callers must supply the escapes that the entry format needs.
    void writeEntry(const QString &exec)
    {
        QFile desktop(applications + QStringLiteral("/quorelle-test-reader.desktop"));
        ASSERT_TRUE(desktop.open(QIODevice::WriteOnly));
        desktop.write("[Desktop Entry]\nType=Application\nName=Reader\nExec=" + exec.toUtf8() + "\n");
    }
    /// A file that the desktop takes for text and that leaves a mark if it is ever run.
    QString executableText(const QString &mark)
    {
        const QString text = dir.filePath(QStringLiteral("noter med blanke.txt"));
        QFile file(text);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\ntouch '" + mark.toUtf8() + "'\n");
        file.close();
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        return text;
    }

    // Must stay before applications, whose initialiser uses it.
    const QString home = quorelle::test::testHome();
    const QString applications = home + QStringLiteral("/.local/share/applications");
    QTemporaryDir dir;
};

TEST_F(DesktopDefault, TheAssociatedProgramIsReadFromTheDesktopDefault)
{
    // The entry holds a bare name, while the answer is expected as a full path such as
    // /usr/bin/cat.
    writeEntry(QStringLiteral("cat %f"));
    const QString text = executableText(dir.filePath(QStringLiteral("ran")));
    const QString program = FindAssociatedProgram(text);
    EXPECT_TRUE(program.endsWith(QStringLiteral("/cat"))) << program.toStdString();
    EXPECT_TRUE(QFileInfo(program).isExecutable());
    EXPECT_TRUE(FindAssociatedProgram(QString()).isEmpty());
}

// A launcher in front of the program ("env", "sh -c") must get its whole command line: given
// only the file, it would run the file itself.
TEST_F(DesktopDefault, TheOpenCommandRunsTheEntrysProgramWithItsOptionsAndTheFile)
{
    // The reader records the arguments it was given, one per NUL.
    const QString log = dir.filePath(QStringLiteral("arguments"));
    const QString reader = dir.filePath(QStringLiteral("reader"));
    {
        QFile script(reader);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The arguments go to a .part file that is renamed when complete. The rename is a single
        // step, so the wait for the log cannot end on a half-written one.
        script.write("#!/bin/sh\nprintf '%s\\0' \"$@\" > '" + log.toUtf8() + ".part' && mv '" + log.toUtf8()
                     + ".part' '" + log.toUtf8() + "'\n");
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    }
    const QString mark = dir.filePath(QStringLiteral("ran"));
    const QString text = executableText(mark);
    // In the sh -c case, \\" in the file becomes \" as a value and " once the Exec quoting is
    // read, so the shell gets exec "reader path" --from-sh "$1". The following sh becomes $0 and
    // the file $1, which reaches the reader as one argument.
    const struct
    {
        QString exec;
        QStringList arguments; ///< what the reader receives
    } cases[] = {
        {reader + QStringLiteral(" %f"), {text}},
        {QStringLiteral("env QUORELLE_A=1 ") + reader + QStringLiteral(" %U"), {text}},
        {reader + QStringLiteral(" --new-window %F"), {QStringLiteral("--new-window"), text}},
        {QStringLiteral("sh -c \"exec \\\\\"") + reader + QStringLiteral("\\\\\" --from-sh \\\\\"\\\\$1\\\\\"\" sh %f"),
         {QStringLiteral("--from-sh"), text}},
        {reader, {text}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.exec.toStdString());
        writeEntry(c.exec);
        // The wait below ends as soon as a log exists, so the one from the previous case has to go
        // before the reader starts.
        QFile::remove(log);
        const QStringList command = OpenCommandForMimeType(QStringLiteral("text/plain"), text);
        // An empty command ends the test here, because first() may not be called on an empty list.
        ASSERT_FALSE(command.isEmpty());
        ASSERT_TRUE(StartProcess(command.first(), command.mid(1)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(log); }, 10000));
        EXPECT_EQ(splitNulSeparated(processReadAll(log)), c.arguments);
        EXPECT_FALSE(QFile::exists(mark)) << "the text file was run as a program";
    }
    // A type no program takes: no command.
    EXPECT_TRUE(OpenCommandForMimeType(QStringLiteral("application/x-quorelle-none"), text).isEmpty());
}
