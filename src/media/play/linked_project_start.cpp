/*
 * Starts another Viewer for a project that the current one links to, and keeps such links from
 * starting programs without end. A start passes a series of checks: the chain of links that led
 * here, the opened-project check, the caller's own list of started Viewers, and a count of places
 * shared by a whole tree of Viewers. Only then are settings written and the program launched. A
 * refusal becomes a queued warning and a false result. After the launch the caller's timer, if it
 * has one, holds the function back while messages are still handled.
 */
#include "media/play/linked_project_start.h"

#include "core/base/dialog_service.h"
#include "core/base/queued_messages.h"
#include "core/base/viewer_command_line.h"
#include "core/files/folders.h"
#include "core/files/opened_project.h"
#include "core/files/program_folders.h"
#include "core/files/write_report.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/text/translate.h"
#include "platform/held_places.h"
#include "platform/process.h"
#include "platform/timer.h"
#include "platform/wait.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>

namespace quorelle::media {

namespace {

/// One name for one file, however the path reached it.
QString sameFileName(const QString &path)
{
    // The canonical path resolves links but is empty for a file that does not exist, so the
    // cleaned absolute path stands in. "a/../b.x" and "b.x" therefore compare equal in the same
    // working folder even when the file is missing.
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString canonical = QFileInfo(clean).canonicalFilePath();
    return canonical.isEmpty() ? clean : canonical;
}

QString tooManyStarted(const QString &projectPath)
{
    return core::TranslateText(QStringLiteral("Projektet åbnes ikke, for der er allerede startet %1 projekter herfra:"))
               .arg(kMostStartedViewers)
        + QLatin1Char('\n') + QDir::toNativeSeparators(projectPath);
}

} // namespace

const LinkedViewerTree &ThisProgramsViewerTree()
{
    // Made once per process, so each later start counts its places under the same name.
    static const LinkedViewerTree tree = [] {
        LinkedViewerTree made;
        made.folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
            + QStringLiteral("/quorelle-linked-viewers");
        // A name inherited from the program that started this one keeps both in one tree. Without
        // one, this program begins a new tree under a random 64-bit number in hex, so that
        // separate trees do not share their places.
        made.name = platform::KeepInheritedPlace(made.folder);
        if (made.name.isEmpty())
            made.name = QString::number(QRandomGenerator::system()->generate64(), 16);
        return made;
    }();
    return tree;
}

// Returns the message to show, or nothing when the link may be followed. The repeat check comes
// before the length check, so a loop is reported as already open even when the chain is also full.
std::optional<QString> RefuseLinkedProject(const QStringList &linkChain, const QString &projectPath)
{
    const QString shown = QLatin1Char('\n') + QDir::toNativeSeparators(projectPath);
    const QString project = sameFileName(projectPath);
    for (const QString &before : linkChain) {
        if (sameFileName(before) == project)
            return core::TranslateText(QStringLiteral("Projektet åbnes ikke, for det er allerede åbent:")) + shown;
    }
    if (linkChain.size() >= kLongestLinkChain)
        return core::TranslateText(
                   QStringLiteral("Projektet åbnes ikke, for der er allerede åbnet %1 projekter fra hinanden:"))
                   .arg(kLongestLinkChain)
            + shown;
    return std::nullopt;
}

// Sets `stillRunning` and returns nothing when the project's Viewer still runs, so the caller must
// look at both results. Ended Viewers leave `running` but `count` stays as it is: the limit is on
// starts made, not on Viewers open now.
std::optional<QString> RefuseStartedAgain(StartedViewers &started, const QString &projectPath,
                                          const std::function<bool(qint64 process)> &processRuns,
                                          bool *stillRunning)
{
    const auto runs = [&processRuns](qint64 process) {
        if (processRuns)
            return processRuns(process);
        // A process number of 0 tells nothing about the process, so such a Viewer is taken as
        // still running.
        return process == 0 || platform::ProcessRuns(process);
    };
    started.running.removeIf([&runs](const StartedViewers::Started &viewer) { return !runs(viewer.process); });
    const QString project = sameFileName(projectPath);
    *stillRunning = false;
    for (const StartedViewers::Started &viewer : std::as_const(started.running)) {
        if (viewer.project == project) {
            *stillRunning = true;
            // Found before the limit is judged, so a project that is already open gives no refusal
            // even when the count is full.
            return std::nullopt;
        }
    }
    if (started.count >= kMostStartedViewers)
        return tooManyStarted(projectPath);
    return std::nullopt;
}

// Returns true only when a Viewer was launched; false covers refusals, a failed launch and a
// project that is already open.
bool StartLinkedPackedProject(const QString &projectPath, const std::optional<ArrowSettings> &arrows,
                              const LinkedProjectHost &host)
{
    // A project that leads back to itself would start Viewers without end, each one starting
    // the next as its page shows.
    if (const std::optional<QString> refusal = RefuseLinkedProject(host.linkChain, projectPath)) {
        qWarning("%s", qPrintable(*refusal));
        core::QueueWarning(*refusal);
        return false;
    }
    // Judged here too, before a setting is written or a Viewer started for it.
    if (const std::optional<QString> refusal = core::RefuseOrRememberOpenedProject(projectPath)) {
        core::QueueWarning(*refusal);
        return false;
    }
    if (host.started) {
        bool stillRunning = false;
        if (const std::optional<QString> refusal =
                RefuseStartedAgain(*host.started, projectPath, host.processRuns, &stillRunning)) {
            qWarning("%s", qPrintable(*refusal));
            core::QueueWarning(*refusal);
            return false;
        }
        if (stillRunning) {
            qInfo("%s is open in the Viewer started for it; it is not started again", qUtf8Printable(projectPath));
            return false;
        }
    }
    // Different projects linking one another (A to B1..B5, each of them to five more) would
    // fan out over the whole chain: the Viewers of one tree are counted together.
    const LinkedViewerTree &tree = host.tree ? *host.tree : ThisProgramsViewerTree();
    // Taken before the settings below are written, so a full tree leaves them untouched.
    std::optional<platform::HeldPlace> place = platform::TakePlace(tree.folder, tree.name, kMostStartedViewers);
    if (!place) {
        const QString refusal = tooManyStarted(projectPath);
        qWarning("%s", qPrintable(refusal));
        core::QueueWarning(refusal);
        return false;
    }
    const QFileInfo info(projectPath);
    // The key is `SFP` and the file name without its last four characters: "tour.abc" gives
    // "SFPtour".
    core::SettingsIni().writeBool(QStringLiteral("QTB"), QStringLiteral("SFP") + info.fileName().chopped(4), true);

    // Without arrow settings `mp.ini` is left as it is. Otherwise it is written before the launch,
    // so the new Viewer can find the values when it starts.
    if (arrows) {
        const QString folder = host.perUserFolder.isEmpty() ? core::GetAppDataFolder() : host.perUserFolder;
        QDir().mkpath(folder);
        core::IniDocument mp(QDir(folder).filePath(QStringLiteral("mp.ini")));
        const QString ab = QStringLiteral("AB");
        mp.writeInteger(ab, QStringLiteral("size"), arrows->size);
        mp.writeInteger(ab, QStringLiteral("LColor"), arrows->lColor);
        mp.writeInteger(ab, QStringLiteral("RColor"), arrows->rColor);
        core::ReportWrite(mp.updateFileIfModified());
    }

    const QString programFolder =
        host.programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : host.programFolder;
    const QString viewer = core::ViewerProgram(programFolder);
    const QStringList arguments = core::BuildViewerCommandLine(projectPath, -1, -1, -1, 0, host.linkChain);
    const QString workingFolder = info.absolutePath();
    qint64 process = 0;
    // The started Viewer holds the place for as long as it runs; this program lets go of it.
    place->handOnToPrograms();
    // The place must be handed on before this call, as the new process inherits it at its start,
    // and let go only afterwards, or it could be free for a moment in between.
    const bool started = host.launch ? host.launch(viewer, arguments, workingFolder, &process)
                                     : QProcess::startDetached(viewer, arguments, workingFolder, &process);
    place->letGo();
    // Only a launch that succeeded uses up one of the caller's starts. The name is stored in the
    // same form that `RefuseStartedAgain` compares.
    if (started && host.started) {
        host.started->running.append({sameFileName(projectPath), process});
        ++host.started->count;
    }

    // A timer of 0 ms never fires, so it cannot end the wait.
    // The wait ends when the timer has run out once, whether or not its handler stops it.
    platform::Timer *timer = host.afterExecuteFile;
    if (timer && timer->interval() > 0) {
        bool fired = false;
        const QMetaObject::Connection done =
            QObject::connect(timer, &platform::Timer::timeout, [&fired] { fired = true; });
        timer->start();
        // Also ends when something stops the timer before it fires, since `fired` would then stay
        // false for good.
        while (!fired && timer->isActive()) {
            if (host.wait)
                host.wait(10);
            else
                platform::WaitWithMessages(10);
        }
        // The handler refers to the local `fired`, so it must be gone before that variable is; the
        // timer itself lives on with its owner.
        QObject::disconnect(done);
    }
    return started;
}

} // namespace quorelle::media
