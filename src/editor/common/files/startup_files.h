#pragma once

#include <QString>

namespace quorelle::core {
class SettingsStore;
}

namespace quorelle::editor {

// The file work of the editor's start. Nothing is ever written into or deleted from the
// program's own folder or its installed data: what the program brings is copied to the
// user, and only where the user has no copy yet.

/// The folder of the program's installed data: `share/quorelle` beside the program's
/// `bin` folder (in a build tree, beside the program's folder).
QString ProgramDataFolder();

/// Copies every file under source (recursively) to the same place under destination when
/// no file of that name is there; an existing file is never replaced. Missing folders are
/// made. Returns the number of files copied.
int CopyMissingFiles(const QString &source, const QString &destination);

/// The per-user lists the program may bring ("recent.txt", "profiler.txt", "recbr.txt",
/// "sbr.txt"): each one in the program data folder is copied to the per-user folder unless
/// a copy is already there.
void CopyUserListsFromProgramData(const QString &programData, const QString &userFolder);

/// Makes the data folder's sub-folders "Pages", "symboler", "baggrunde", "billeder",
/// "animationer" and "Arrows", and fills all but "Pages" with the program's picture
/// libraries (programData + "data/" + the same name) where the user lacks a file.
void InstallPictureLibraries(const QString &programData, const QString &dataFolder);

/// The folder the open dialogs start in: `lastOpenDir` of section `QTB`, else the projects
/// folder. A stored folder whose place cannot be read (a medium taken out) or that no
/// longer exists gives the projects folder, and the stored value is deleted.
QString ReadLastOpenFolder(core::SettingsStore &settings, const QString &projectsFolder);

/// Replaces the per-user copy of the player ("zereduvir" in the per-user folder) by the
/// player beside the program ("viewer") when the program's is newer by date.
void RefreshPlayerCopy(const QString &programFolder, const QString &userFolder);

/// Keeps the player registered for packed projects up to date: the program the desktop
/// names for a probe "temp.qtp" in the per-user folder (removed again) is replaced by the
/// player beside the program when that is newer by date and the user is an administrator.
/// Only a player of ours ("viewer" or "zereduvir", not a link, not the program's own) is
/// replaced; any other program the desktop names is left alone.
void RefreshAssociatedPlayer(const QString &programFolder, const QString &userFolder);

} // namespace quorelle::editor
