/*
 * Starts programs with their arguments as a list and works out which program opens a file.
 * RunAndWait runs a nested event loop until the process has ended or is to be stopped.
 * OpenCommandForMimeType asks xdg-mime for a desktop file id, finds that file in the application
 * folders and turns its Exec line into a command; FindAssociatedProgram and OpenAsPlainText build
 * on it. Along that chain an empty string or list means that nothing was found.
 */
#include "platform/process.h"

#include "platform/desktop_entry.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <cerrno>
#include <malloc.h>
#include <signal.h>
#include <sys/types.h>

namespace quorelle::platform {

namespace {

QString opener()
{
    return QStringLiteral("xdg-open");
}

// A file that exists and is not a program is a document: it is opened, not run.
bool isDocument(const QString &file)
{
    return QFileInfo::exists(file) && !IsProgramFile(file);
}

QStringList applicationFolders()
{
    // The user's own folder stands first, so an entry there wins over a system entry with the same
    // id. Unset and empty variables both get the defaults.
    QStringList folders;
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty())
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    folders.append(dataHome);
    QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dataDirs.isEmpty())
        dataDirs = QStringLiteral("/usr/local/share:/usr/share");
    folders.append(dataDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts));
    for (QString &folder : folders)
        folder += QStringLiteral("/applications/");
    return folders;
}

// A desktop file id names "applications/kde/x.desktop" as "kde-x.desktop".
QString findDesktopFile(const QString &desktopId)
{
    for (const QString &folder : applicationFolders()) {
        // "kde-my-app.desktop" is tried as it is, then as "kde/my-app.desktop", then as
        // "kde/my/app.desktop", before the next folder. Each pass uses up one dash, so the loop
        // ends.
        QString relative = desktopId;
        for (;;) {
            const QString candidate = folder + relative;
            if (QFileInfo(candidate).isFile())
                return candidate;
            const qsizetype dash = relative.indexOf(QLatin1Char('-'));
            if (dash < 0)
                break;
            relative[dash] = QLatin1Char('/');
        }
    }
    return QString();
}

QString queryDefaultDesktopId(const QString &mimeType)
{
    QProcess query;
    query.setStandardInputFile(QProcess::nullDevice());
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    // Blocks for at most ten seconds without processing events. A missing xdg-mime also ends here,
    // as the wait fails when nothing was started.
    if (!query.waitForFinished(10000) || query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return QString();
    const QString output = QString::fromLocal8Bit(query.readAllStandardOutput());
    // Only the first id of the first line counts: "a.desktop;b.desktop" gives "a.desktop".
    return output.split(QLatin1Char('\n')).value(0).split(QLatin1Char(';')).value(0).trimmed();
}

} // namespace

bool IsProgramFile(const QString &file)
{
    const QFileInfo info(file);
    if (!info.isFile() || !info.isExecutable())
        return false;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(4);
    // The literal is in two parts because "E" is a hex digit and would otherwise be read into the
    // \x escape.
    return head == QByteArrayLiteral("\x7f" "ELF") || head.startsWith("#!");
}

bool ProcessRuns(qint64 pid)
{
    if (pid <= 0)
        return false;
    // Signal 0 delivers nothing and only tests that the process exists; EPERM means it exists but
    // belongs to another user.
    if (::kill(pid_t(pid), 0) != 0 && errno != EPERM)
        return false;
    // The third field of the status line is the state; "Z" has ended.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.read(4096);
    // The name in brackets may itself hold ")" or spaces, so the last bracket counts: in "12 (a)
    // b) Z 1" the state stands two characters after it.
    const qsizetype end = line.lastIndexOf(')');
    return end < 0 || line.mid(end + 2, 1) != "Z";
}

bool StartProcess(const QString &program, const QStringList &arguments)
{
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, arguments);
}

RunResult RunAndWait(const QString &program, const QStringList &arguments, ShowMode show)
{
    // An empty StopRequest tests false, so no poll timer is started.
    return RunAndWait(program, arguments, show, StopRequest());
}

RunResult RunAndWait(const QString &program, const QStringList &arguments, ShowMode show, const StopRequest &stop)
{
    RunResult result;
    if (program.isEmpty()) {
        result.errorText = QStringLiteral("No program given");
        return result;
    }

    QProcess process;
    if (isDocument(program)) {
        process.setProgram(opener());
        process.setArguments({program}); // the opener takes the document alone
    } else {
        process.setProgram(program);
        process.setArguments(arguments);
    }
    // A program that asks on its input (a converter about an existing file) must not hang the wait.
    process.setStandardInputFile(QProcess::nullDevice());
    if (show == ShowMode::Hidden) {
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
    } else {
        process.setProcessChannelMode(QProcess::ForwardedChannels);
    }

    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // Other errors, such as a failed read, can leave the program running, and then the wait must
    // go on.
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart || process.state() == QProcess::NotRunning)
            loop.quit();
    });
    process.start();
    if (!process.waitForStarted(-1)) {
        result.errorText = process.errorString();
        return result;
    }
    result.started = true;
    // The request is polled rather than signalled: the asker is a window's state (shown or
    // closed), which may change inside any handler this wait lets run.
    QTimer poll;
    if (stop) {
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            // The state is tested first, so a program that has already ended is not reported as
            // stopped.
            if (process.state() == QProcess::NotRunning || !stop())
                return;
            result.stopped = true;
            process.kill();
            loop.quit();
        });
        poll.start(20);
    }
    // A quit() sent before exec() is lost, so a program that ended during the start must not enter
    // the loop. The request is asked once here too, so one already true ends the program without
    // the first 20 ms.
    if (process.state() != QProcess::NotRunning && !(stop && stop())) {
        loop.exec();
    } else if (stop && process.state() != QProcess::NotRunning) {
        result.stopped = true;
        process.kill();
    }
    poll.stop();
    // kill() only sends the signal; the exit status below is settled once the process has ended.
    if (process.state() != QProcess::NotRunning)
        process.waitForFinished(-1);
    // An exit with 3 gives 3; a crash gives -1, and so does a stop, however the process ended.
    result.exitCode = !result.stopped && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}

QString FindAssociatedProgram(const QString &file)
{
    if (file.isEmpty())
        return QString();
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file);
    if (!type.isValid())
        return QString();
    // Only the first item is wanted, so no file is passed. For an entry with "Terminal=true" that
    // item is the terminal emulator, not the program inside it.
    return OpenCommandForMimeType(type.name(), QString()).value(0);
}

QStringList OpenCommandForMimeType(const QString &mimeType, const QString &file)
{
    if (mimeType.isEmpty())
        return {};
    const QString desktopId = queryDefaultDesktopId(mimeType);
    if (desktopId.isEmpty())
        return {};
    const QString desktopFile = findDesktopFile(desktopId);
    if (desktopFile.isEmpty())
        return {};
    DesktopEntry entry;
    if (!entry.load(desktopFile))
        return {};
    // The whole command line: a launcher such as "env A=1 editor %U" or "sh -c '...' sh %f"
    // given only the file would run the file itself.
    QStringList command = DesktopEntry::openCommand(entry.value(QStringLiteral("Exec")), file);
    if (command.isEmpty())
        return {};
    const QString program = command.first();
    // An absolute path must name a file; a bare name is looked up in PATH. Either failure leaves
    // the first item empty for the test below.
    if (QFileInfo(program).isAbsolute())
        command.first() = QFileInfo(program).isFile() ? program : QString();
    else
        command.first() = QStandardPaths::findExecutable(program);
    if (command.first().isEmpty())
        return {};
    // A program that needs a terminal (vim, the usual text/plain program on Debian) does
    // nothing when started without one: it goes into the user's terminal emulator.
    if (entry.value(QStringLiteral("Terminal")).trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
        const QString terminal = QStandardPaths::findExecutable(QStringLiteral("x-terminal-emulator"));
        if (terminal.isEmpty())
            return {};
        // Prepended in reverse order: "vim a.txt" becomes the terminal's path, "-e", "vim",
        // "a.txt".
        command.prepend(QStringLiteral("-e"));
        command.prepend(terminal);
    }
    return command;
}

void TrimWorkingSet()
{
    // The 0 asks the allocator to keep no spare room at the top of the heap.
    malloc_trim(0);
}

bool OpenAsPlainText(const QString &file)
{
    const QStringList command = OpenCommandForMimeType(QStringLiteral("text/plain"), file);
    if (command.isEmpty()) {
        qWarning("No program for plain text; %s is not shown", qPrintable(file));
        return false;
    }
    // Success means only that the program was started; whether it could show the file is not known
    // here.
    if (!StartProcess(command.first(), command.mid(1))) {
        qWarning("Could not start %s", qPrintable(command.first()));
        return false;
    }
    return true;
}

} // namespace quorelle::platform
