#pragma once

#include <QString>

class QTextEdit;
class QWidget;

namespace quorelle::editor {

// The link list of the text-field window: the main window's `TextFieldLinks()` holds one
// field's entries at a time, in the order the links were made. These routines make, merge
// and delete links of the selected field; the arithmetic lives in core/link_ranges.

/// Before a new link over [start, start + length) of `edit`: counts the links of the
/// selected field that overlap it. With exactly one, the selection of `edit` is widened to
/// cover both, the link's section and sounds move to the widened entry and its entry leaves
/// the list; with two or more nothing changes. The count; 0 without a selected text field.
int MergeOverlappingLink(QTextEdit *edit, int start, int length);

/// Deletes every link of the selected field that overlaps [start, start + length] with its
/// section, sounds and copied file, and stores the shortened list. The number deleted.
int RemoveLinksInRange(int start, int length);

/// Deletes one link of `field`: its sounds lyd/L<field>_<entry>.wav, .mp3 and .wma, a file
/// it copied into the data folder, and its section; writes the project file.
void DeleteLink(const QString &field, const QString &entry);

/// Deletes every link of the field (before it is deleted or its text replaced) and its
/// `Linkstr`; the link list is left empty for that field.
void DeleteTextFieldLinks(const QString &field);

} // namespace quorelle::editor
