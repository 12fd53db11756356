#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace quorelle::core {

// Where the HTML package of a project and of the projects linked below it is written, and
// the tables the page writer turns a link into another project into a web address with.

/// The folder name of the HTML package inside the dated package folder.
QString WebPackageFolderName();

/// The HTML package root R: "<packagesFolder><projectName>_Pakning_<dd-mm-yyyy>/Html
/// package for Web - iPad - Android - Mac", without a trailing "/".
QString WebPackageRoot(const QString &packagesFolder, const QString &projectName, const QDate &date);

/// The projects of the package: first `projectName + projectExt`, then every file below the
/// data folder `projectFolder + projectName` whose extension is ".qtp" or ".qtb" in any
/// letter case, a folder's files (in name order) before its sub-folders; symbolic links are
/// not followed, so the walk stays inside the data folder. Each entry is relative to
/// `projectFolder` with "/" separators.
QStringList BuildProjectList(const QString &projectFolder, const QString &projectName, const QString &projectExt);

/// The relative part P of a list entry: empty for the first project; otherwise the entry
/// with as many leading characters removed as the open project's name has and every ".qtb"
/// and ".qtp" removed (any letter case).
QString WebRelativePart(const QString &entry, const QString &projectName, bool first);

/// The output folder W of a project: root + "/" + P + "/", doubled "/" reduced to one.
QString WebOutputFolder(const QString &root, const QString &relativePart);

/// The two cross-project tables: for every ordered pair (j outer, i inner, i != j, list
/// order) one entry each at the same index.
struct CrossProjectTables
{
    /// The path of project i's file relative to the folder of project j's file.
    QStringList source;
    /// The address of project i's first page (W_i + the open project's name +
    /// "/index.html") relative to the folder of project j's, with "/".
    QStringList web;
};

/// The tables of a project list. `desktopRoot` is the package root worked out with the
/// desktop as output root, whatever root the package is written to: the web paths are the
/// same between any two roots.
CrossProjectTables BuildCrossProjectTables(const QString &projectFolder, const QStringList &projects,
                                           const QString &projectName, const QString &desktopRoot);

} // namespace quorelle::core
