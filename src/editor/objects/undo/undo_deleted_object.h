#pragma once

#include <QString>

namespace quorelle::editor {

// The "SletObjekt" entry: what an object's deletion keeps so that undo can make the
// object again under a new name.

/// Records the deleted object into the entry: every key of its section, `Name` and
/// `OriginalName`, its event, scanning, drag-and-drop and link sounds, its link sections
/// and, by its kind, its pictures, movies and text (a text field's text file is deleted
/// once its copy is made; a video's movie files are moved into the undo folder).
void SaveDeletedObjectSection(const QString &entry, const QString &name);

/// Makes the deleted object of the entry again through the object factory and gives it
/// its keys, files and sounds under its new name.
void RestoreDeletedObject(const QString &entry);

/// Puts the entry's saved section, link sections and sounds back under the new name and
/// renames the object in the older entries of the history.
void RestoreObjectSection(const QString &entry, const QString &newName);

/// Keeps the text field's link sections ("L" + field + "_" + link) in the entry.
void SaveLinkSectionsToUndo(const QString &entry, const QString &field);

/// Puts the link sections the entry kept back as the links of `field`, and forgets them.
void RestoreLinkSectionsFromUndo(const QString &entry, const QString &field);

/// Every older entry of the history that named the entry's object now names `newName`.
void RenameObjectInHistory(const QString &entry, const QString &newName);

} // namespace quorelle::editor
