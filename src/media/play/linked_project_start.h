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

/// The Viewers a program has started for linked projects. A page that shows itself again,
/// or shows a link on every visit, would otherwise start one more Viewer each time.
struct StartedViewers
{
    struct Started
    {
        QString project; ///< the project, as RefuseLinkedProject compares them
        qint64 process = 0; ///< its Viewer's process; 0 when the launcher gave none
    };
    QList<Started> running;
    /// Every Viewer started so far, running or ended.
    int count = 0;
};

/// The most Viewers one program starts for linked projects in all.
constexpr int kMostStartedViewers = 5;

/// The Viewers that links start, over the whole tree of them that one program started by
/// the user began (by hand, from Run or a shortcut, or the editor's test mode): each holds a
/// place named for the tree in the user's runtime folder while it runs, and no more than
/// kMostStartedViewers are held at once. A sibling's or a grandchild's Viewer counts as much
/// as one's own, and a Viewer that ends, is killed or crashes frees its place.
struct LinkedViewerTree
{
    QString folder; ///< where the places are kept
    QString name;   ///< the tree's name, letters and digits
};

/// This program's tree: the one whose place was handed to it by the link that started it,
/// else a new one of its own. The Viewer asks as it starts, so that the place it holds is
/// handed to none of the programs it starts in turn.
const LinkedViewerTree &ThisProgramsViewerTree();

/// What the start of a linked packed project needs of its program.
struct LinkedProjectHost
{
    /// Starts a program with an argument list in a working folder; true when it started,
    /// with its process id in `process` when the launcher knows it (else it stays 0).
    /// Default: a detached process, never a shell.
    std::function<bool(const QString &program, const QStringList &arguments, const QString &workingFolder,
                       qint64 *process)>
        launch;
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
    /// The Viewers this program started; none: each start counts alone.
    StartedViewers *started = nullptr;
    /// Whether a started Viewer's process still runs; default: platform::ProcessRuns, and a
    /// Viewer whose process is unknown (0) counts as running.
    std::function<bool(qint64 process)> processRuns;
    /// The tree of Viewers the started one joins; none: ThisProgramsViewerTree().
    std::optional<LinkedViewerTree> tree;
};

/// The most projects that may start one another in a row, the first one counted.
constexpr int kLongestLinkChain = 8;

/// Why the project at `projectPath` may not start from the chain of projects that led to
/// it (the message to show, in the interface language): it is one of them (a project that
/// links to itself, or A to B to A), or the chain is already kLongestLinkChain long.
/// Nothing when it may. Paths are compared once links and "." and ".." are resolved.
std::optional<QString> RefuseLinkedProject(const QStringList &linkChain, const QString &projectPath);

/// Why the project may not start another Viewer from this program: a Viewer this program
/// started for it still runs (nothing to say: the user sees that one), or kMostStartedViewers
/// have been started already (the message to show). Ended Viewers are dropped from `started`.
/// The tree's Viewers are counted as the Viewer starts (StartLinkedPackedProject).
std::optional<QString> RefuseStartedAgain(StartedViewers &started, const QString &projectPath,
                                          const std::function<bool(qint64 process)> &processRuns,
                                          bool *stillRunning);

/// Opens a packed project (".qtp") that a project links in our `viewer`: `QTB` "SFP" + the
/// file name without ".qtp" is set true (the started Viewer then shows no closing logo),
/// the arrows go to mp.ini when given, the Viewer starts with the path and the chain as its
/// command line (core::BuildViewerCommandLine) in the project's folder, holding a place of
/// the tree (LinkedViewerTree) while it runs, and the call returns once `afterExecuteFile`
/// has run out. False when the Viewer could not be started, or when RefuseLinkedProject or
/// RefuseStartedAgain refused it or the tree's places are all held, whose message is then
/// shown and nothing else done; a Viewer started for the project that still runs is left as
/// it is, and nothing else done either.
bool StartLinkedPackedProject(const QString &projectPath, const std::optional<ArrowSettings> &arrows,
                              const LinkedProjectHost &host);

} // namespace quorelle::media
