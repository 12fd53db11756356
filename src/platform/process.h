#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace quorelle::platform {

/// How a started program's window should appear. Only console output can be hidden
/// here: a hidden program's output is discarded, a shown one writes to ours.
enum class ShowMode {
    Hidden,
    Normal,
};

/// Outcome of RunAndWait.
struct RunResult
{
    /// False when the program could not be started; errorText then says why.
    bool started = false;
    /// The program's exit code once it ended (-1 when it crashed or never started).
    int exitCode = -1;
    QString errorText;
    /// True when the stop request ended the program before it ended by itself.
    bool stopped = false;
};

/// Asked while a program runs; true ends it (a long conversion stopped by its window).
using StopRequest = std::function<bool()>;

/// True when the file is a program this system can run: a file marked executable that holds
/// a machine program or begins with "#!". Files on a stick or a Windows drive are often all
/// marked executable; a picture among them is still a document.
bool IsProgramFile(const QString &file);

/// Starts a program with its arguments and does not wait. The arguments reach the program
/// exactly as given, one each, with no shell in between; the program runs in our current
/// folder with our environment. True when it started (callers may ignore it).
bool StartProcess(const QString &program, const QStringList &arguments);

/// True while the process `pid` runs (a process that has ended but is not yet reaped does
/// not count).
bool ProcessRuns(qint64 pid);

/// Starts a program, or opens a document with the program registered for it, and returns
/// when the started process has ended. Our windows stay alive meanwhile: events keep being
/// processed, so other handlers may run inside the call and callers that must not be
/// re-entered guard themselves. Arguments go to the program one each, never through a shell.
/// A document handed to an opener that returns at once (a program already running) makes
/// the call return at once too.
RunResult RunAndWait(const QString &program, const QStringList &arguments, ShowMode show);
/// The same, with a stop request asked every few milliseconds while the program runs: once
/// it answers true the program is killed, the call returns with `stopped` set and exitCode -1.
RunResult RunAndWait(const QString &program, const QStringList &arguments, ShowMode show, const StopRequest &stop);

/// Path of the program registered to open the file (the default application of its type,
/// as the desktop's MIME associations name it); empty when there is none. The program alone
/// may be a launcher ("env", "sh"): start a file with OpenCommandForMimeType's whole command.
QString FindAssociatedProgram(const QString &file);

/// The command that opens `file` with the desktop's default program for a MIME type
/// ("text/plain" gives the plain-text editor): the program's path, then the arguments of its
/// desktop entry with the file put where the entry asks for it (DesktopEntry::openCommand);
/// empty when there is no such program. A program whose entry says "Terminal=true" is run
/// in the user's terminal emulator ("x-terminal-emulator -e" + the command); without one
/// the command is empty.
QStringList OpenCommandForMimeType(const QString &mimeType, const QString &file);

/// Shows a file as text in the desktop's plain-text program, never in the program its own
/// type names (a project file would go to the editor). False, with a warning, when there
/// is no such program or it would not start.
bool OpenAsPlainText(const QString &file);

/// Gives freed memory back to the system; called after a project load or a page change.
void TrimWorkingSet();

} // namespace quorelle::platform
