#pragma once

#include "core/base/status.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace quorelle::editor {

// The two ways the pack window takes the open project (mainWindow()) out of the editor.
// Both read the pack window's choices (fmPak()) and report in its status label.

/// Builds the Linux package of the open project in the packages folder: the dated package
/// folder with "Package for Linux" and the zip of it beside. True when the package is
/// whole; a failed step is reported with the file's name and ends the pack.
bool BuildWindowsPackage();

/// Puts a packed project file beside the project file and a desktop shortcut that plays it
/// in the Viewer.
void InstallPackedProjectLocally();

/// The packages folder of the stored output root (`QTB` `QRPackDir`, the desktop when unset).
QString CurrentPackagesFolder();

/// The project's name as one folder name, or the author is told and nothing.
std::optional<QString> PackableProjectName(const QString &name);

/// True when the open project and every project linked below its data folder lie where
/// their files lie (each judged and its place kept, core::RefuseOrRememberOpenedProject) and
/// `packagesFolder` lies outside each data folder (links followed), since a pack copies a
/// data folder whole and one into itself would copy the package again at every level.
/// Otherwise the author is told why (once the click has returned) and nothing has been made,
/// copied or removed.
bool ProjectMayBePacked(const QString &packagesFolder);

/// Makes the packages folder, with its suitcase icon, when it does not exist.
void EnsurePackagesFolder(const QString &packages);

/// When a zip was refused for a link that leads out of the package, tells the author its
/// entry ("Pakningen er beskadiget: <entry>") and returns true; false for any other result.
bool TellLinkLeavingPackage(const core::Status &zipped);

/// The date package folders are named by: today, unless a test sets its own source.
QDate PackageDate();
void setPackageDateSource(std::function<QDate()> source);

} // namespace quorelle::editor
