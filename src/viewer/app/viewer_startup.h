#pragma once

#include "core/base/status.h"
#include "core/project/settings_store.h"

#include <QString>
#include <QStringList>

class QApplication;

namespace quorelle::viewer {

/// How the program was started, told by its own file name.
enum class StartKind {
    /// "zereduvir" or "viewer" in any letter case: the command line names the project.
    CommandLine,
    /// Any other name: a copy named after the packed project that lies beside it.
    ProjectCopy,
    /// Exactly "update": the copy that replaces the per-user Viewer copy.
    SelfUpdate,
};

/// The program's own file name as the choice compares it (a ".exe" ending of a copy made
/// on Windows is not part of it).
QString ProgramBaseName(const QString &programFile);
StartKind KindOfStart(const QString &programFile);

/// Reads the command line into viewerState(): StartPage, ScaleMode, CustomPosition, the
/// project file and ProjectIni; writes or removes [CustomPosition] Space in the settings
/// store (the strip width for the screen width given) and deletes the per-user reload.ini.
/// A failure (an extension other than .qtp, .qtb, .qtw) carries the message to show; the
/// program then ends.
core::Status OpenProjectFromCommandLine(const QStringList &arguments, core::SettingsStore &settings,
                                        int screenWidth);

/// A copy of the Viewer named after a project plays the packed project of its own name in
/// its own folder; the command line is not read. Fails with "Projektet: " + name + ".qtp"
/// + " eksisterer ikke!" when that file is missing.
core::Status OpenProjectBesideProgram(const QString &programFile);

/// The files of the self-update in the per-user folder.
struct SelfUpdateFiles
{
    QString viewerCopy;    // "qrwebviewer": the per-user copy that is replaced
    QString newCopy;       // "new_qrwebviewer": its replacement
    QString updater;       // "update": the copy that does the replacing
    QString reloadIni;     // "reload.ini": [Reload] execute, what to start afterwards
    static SelfUpdateFiles in(const QString &appDataFolder);
};

/// The self-update: waits, replaces the per-user Viewer copy by its new version, waits
/// again, and restarts that copy when reload.ini asks for it. Only our own per-user copy is
/// ever started: a reload.ini that names any other program starts nothing. Returns the
/// program started, empty when none.
QString RunSelfUpdate(const QString &appDataFolder, int waitMs = 1500);

/// A normal start removes the leftovers of a self-update.
void RemoveSelfUpdateLeftovers(const QString &appDataFolder);

/// The whole program: title, version check, self-update or the bitmap kit and the windows
/// in their order, then the message loop. Returns the exit code.
int RunViewerProgram(QApplication &app);

/// The program's windows in their order, the page engine joined to the main window and the
/// project of the command line (or of the program's own name) opened by its creation. False
/// when the program must end (a message was shown); the windows exist either way.
bool CreateViewerWindows(const QString &programFile, const QStringList &arguments);
/// Frees the windows that CreateViewerWindows made.
void FreeViewerWindows();

} // namespace quorelle::viewer
