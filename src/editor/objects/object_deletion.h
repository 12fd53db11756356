#pragma once

#include "editor/common/my_object.h"

#include <QString>

namespace quorelle::editor {

// Removing objects: for good with their files and settings (the delete command), or only
// from the screen (a page change, a rebuild, a mode switch, a project open, shutdown).
// Deleting leaves nothing behind that a later object of the same name could pick up.

/// The editor's delete command for whatever is selected: an object is deleted for good;
/// the page itself only after the author confirms. The resize grips are hidden after.
void DeleteSelection();
/// Deletes the selected object (or the selected link section) for good.
void DeleteSelectedObject();
/// Deletes an object's files in the data folder (pictures, movies, texts, every event
/// sound, drag-and-drop and link sounds) and its sections (its own, its link sections and
/// its event texts), and the page's `TextTarget` when it names the object. Only files inside
/// the data folder are touched; a name that is not one path component deletes no file.
void DeleteObjectData(const QString &name);
/// Removes the first entry of the scanning window's object list that names the selected
/// control; true when the list had entries (the caller then stores the page's list again).
bool RemoveSelectionFromScanList();
/// Takes the first object of that name off the page: unlinks and frees its node and
/// control, takes the name off the name list (also when it has no node) and rebuilds the
/// list; files, sections and `Objstr` stay.
void RemovePageObject(const QString &name);
/// Frees a node that is off the list and every control that hangs on it.
void FreeObjectNode(PMyObject node);
/// Takes every object off the page; the project document and all files stay as they are.
void ClearPageObjects();

} // namespace quorelle::editor
