#pragma once

#include <QString>

namespace quorelle::editor {

/// The command "Gem projekt som": in edit mode its save dialog (the open project's folder,
/// project files only), then SaveProjectAs with the chosen file; cancel saves nothing.
/// Outside edit mode, or with no project open, it does nothing here: there the command's
/// key plays the page's sound instead, which the caller does.
void SaveProjectAsWithDialog();

/// "Gem projekt som" after its save dialog returned `chosenFile`: when that file exists the
/// user is told so and asked for another name (cancel ends the save-as); otherwise the
/// project is copied (SaveProjectCopy).
void SaveProjectAs(const QString &chosenFile);

/// Copies the open project to a new folder named by the chosen file's name (cleaned with
/// CleanProjectName) beside the chosen file: the folder holds the project file
/// NAME.qtb (section `Projekt` `Navn` = the cleaned name, section `Project` `Titel` = the name
/// as chosen) and the data folder NAME/. Then switches the editor to it. Refuses, with a
/// message and without writing anything, a name that cleans to nothing and a folder that
/// exists already or lies inside the open project's data folder. The copy is whole or none:
/// a project of which a part cannot be read (its drive pulled) is refused with the reason
/// before anything is written; the copy is made in a hidden folder beside the new one and
/// takes its name only when whole, and one that fails on the way is removed. A refusal
/// names the file and why (no room, may not be written, the drive gone), and the editor
/// stays on the open project. True when the editor switched to the copy.
bool SaveProjectCopy(const QString &chosenFile);

/// True when "Gem som" can copy the open project whole now: its project file (or what is
/// pending for it) and its data folder can be read.
bool ProjectCanBeCopied();

/// Switches the editor to a project just saved as `newProjectFile`: edit mode off, then,
/// when the file exists, the notice "Åbent projekt er nu: " + file is shown centred at the
/// top for 10 seconds (events keep flowing), the project's data folders are made when
/// missing and the project is loaded.
void SwitchToSavedProject(const QString &newProjectFile);

/// Makes the pending writes again; true when some of the open project's still fail.
bool ProjectHasPendingWrites();

/// Asked before the open project is left (the program ends, another project opens) while
/// writes of it have failed and are still pending: says the project is not saved and why,
/// and offers "Gem som", going on without saving, or staying. True when the caller may go on:
/// nothing was pending (once more written first), the project was saved elsewhere, or the
/// user chose to go on without saving.
bool ConfirmLeavingUnsavedProject();

/// Writes the project document to its file; true when that failed (a read-only project,
/// a full disk).
bool ProjectSaveFails();

} // namespace quorelle::editor
