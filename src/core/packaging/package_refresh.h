#pragma once

#include "core/base/status.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace quorelle::core {

// Brings a package made by an older editor (ours or the Windows program's) to the current
// layout of package_layout: the packed project, its data folder and the user list under
// data/, our program data in App/, the launchers and desktop entry, autorun.inf rewritten.
// The project data itself is moved, never opened or changed. Only a folder that is a
// package is touched, and only the entries named here.

/// A package as found from one of its packed project files.
struct RefreshablePackage
{
    /// The package folder P, absolute, without a trailing "/".
    QString folder;
    /// True when the packed project lies in P itself (the old layout), false when it lies
    /// in P's data folder.
    bool oldLayout = false;
};

/// True when the folder holds one of the files that make a folder a package: autorun.inf,
/// install.ini, run.exe or run.sh, in any letter case.
bool HoldsPackageMarker(const QString &folder);

/// The package that holds a chosen packed project file: the file in a folder named "data"
/// (any letter case) whose parent holds a package marker (P = that parent), or the file
/// beside a marker (P = its folder, the old layout). Any other file is in no package.
std::optional<RefreshablePackage> FindPackageOfPackedProject(const QString &packedProject);

/// What a refresh writes that is not the package's own: the editor's language and the
/// folder of the program data that App/ is filled from.
struct PackageRefreshSettings
{
    /// "dan" or "eng": autorun.inf's [Projekt] Sprog.
    QString language = QStringLiteral("dan");
    /// The folder holding BigRed.cur and bogP.ico.
    QString programDataFolder;
};

/// Whether a packed project can be refreshed: a file read whole that holds a [Project] or
/// a [Siden] section. Anything else (another file under the name, a damaged or unreadable
/// one) fails with a message naming it, and a refresh must then change nothing: its keys
/// would be read as defaults and the file rewritten as nearly empty.
Status CheckPackedProject(const QString &packedProject);

/// Refreshes package folder P for the packed project named fileName (its file name, with
/// ".qtp"). In the old layout the packed project, the folder of its base name and Log.ini
/// move into P/data/ (through a temporary folder inside P; a move that fails part-way
/// moves back what it moved). Then App/ is made, the old run-time files are removed by
/// name (in P and P/App only), App/BigRed.cur and App/bogP.ico copied from the program
/// data, run.sh, setup.sh and "<Name>.desktop" written and autorun.inf set, keeping its
/// other keys, less an `icon` key whose file the refresh removed. A name that is not one
/// path component, a folder that is not a package, or a packed project CheckPackedProject()
/// refuses, is refused before anything changes. On success *packedProject (when given) is the
/// packed project's path after the refresh.
Status RefreshPackage(const QString &packageFolder, const QString &fileName, const PackageRefreshSettings &settings,
                      QString *packedProject = nullptr);

/// A package the folder search found.
struct FoundPackage
{
    QString folder;
    bool oldLayout = false;
};

/// Walks folder and every folder below it (links are not followed, hidden folders and the
/// inside of a package found are passed by) and reports each package whose packed project
/// it can see, in the old or the current layout, through found. keepGoing is asked before
/// each folder is read; false ends the walk. Returns false when it was ended so.
bool FindPackagesBelow(const QString &folder, const std::function<bool()> &keepGoing,
                       const std::function<void(const FoundPackage &)> &found);

} // namespace quorelle::core
