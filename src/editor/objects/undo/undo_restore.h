#pragma once

#include <QString>

namespace quorelle::editor {

/// Undoes the newest entry of the shown page's history: takes it off the history list and
/// its file, puts back the keys, files and control properties it kept and refreshes the
/// affected windows; the entry is gone afterwards. Nothing while another restore runs or
/// when the page has no history file. The store's UndoLast() runs it.
void RestoreLastUndoEntry();

/// Whether the newest entry can be undone now. Not while the project's data folder cannot be
/// reached (a pulled stick): the restore would use up the entry and its copies and put back
/// nothing. The author is then told why, and the entry stays for a "Fortryd" once the drive
/// is back. True with nothing to undo.
bool UndoPossibleNow();

/// Draws the label picture of the selected image object again at a stored box width and
/// font size, through the label editor.
void RefitTextLabel(int FontSize, int BoxWidth);

/// Selects the object an entry names; when it has left the page the author is told. False
/// without telling for an entry that names no object.
bool SelectUndoObject(const QString &name);

/// The message shown when the object an entry names is no longer on the page.
QString objectGoneMessage();

} // namespace quorelle::editor
