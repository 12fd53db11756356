#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace quorelle::platform {
class Timer;
}

namespace quorelle::media {

/// The page-turn arrows' size and colours that a project with `KvibButton` hands to the
/// Viewer it starts, through the per-user mp.ini ([AB] size, LColor, RColor).
struct ArrowSettings
{
    int size = 0;
    int lColor = 0;
    int rColor = 0;
};

/// What the start of a linked packed project needs of its program.
struct LinkedProjectHost
{
    /// Starts a program with an argument list in a working folder; true when it started.
    /// Default: a detached process, never a shell.
    std::function<bool(const QString &program, const QStringList &arguments, const QString &workingFolder)> launch;
    /// Waits the given milliseconds while events flow. Default: platform::WaitWithMessages.
    std::function<void(int ms)> wait;
    /// The main window's one-run `tiAfterExecuteFile`; none skips the wait.
    platform::Timer *afterExecuteFile = nullptr;
    /// The folder of our programs; default QCoreApplication::applicationDirPath().
    QString programFolder;
    /// The per-user folder that holds mp.ini; default core::GetAppDataFolder().
    QString perUserFolder;
    /// The projects that started one another up to the running one, the running one last.
    /// The started Viewer is told them, and none of them is started again.
    QStringList linkChain;
};

/// The most projects that may start one another in a row, the first one counted.
constexpr int kLongestLinkChain = 8;

/// Why the project at `projectPath` may not start from the chain of projects that led to
/// it (the message to show, in the interface language): it is one of them (a project that
/// links to itself, or A to B to A), or the chain is already kLongestLinkChain long.
/// Nothing when it may. Paths are compared once links and "." and ".." are resolved.
std::optional<QString> RefuseLinkedProject(const QStringList &linkChain, const QString &projectPath);

/// Opens a packed project (".qtp") that a project links in our `viewer`: `QTB` "SFP" + the
/// file name without ".qtp" is set true (the started Viewer then shows no closing logo),
/// the arrows go to mp.ini when given, the Viewer starts with the path and the chain as its
/// command line (core::BuildViewerCommandLine) in the project's folder, and the call returns
/// once `afterExecuteFile` has run out. False when the Viewer could not be started, or
/// when RefuseLinkedProject refused it, whose message is then shown and nothing else done.
bool StartLinkedPackedProject(const QString &projectPath, const std::optional<ArrowSettings> &arrows,
                              const LinkedProjectHost &host);

} // namespace quorelle::media
