#pragma once

#include "core/base/status.h"
#include "core/play/link_ranges.h"

#include <QStringList>

class QTextDocument;

namespace quorelle::controls {
class TRichEditWithLinks;
}

namespace quorelle::editor {

/// The path of a text field's text file tekster/NAME.txt (found whatever its letter case),
/// or empty when the name is not one path component.
QString TextFieldFilePath(const QString &name);

/// Tells the author once a run for each file, after the event being handled, that the field's
/// text could not be read (its drive pulled, no right to read it): the field is empty and
/// takes no typing until a later showing reads it.
void TellIfTextUnread(const QTextDocument *document, const QString &path);

/// Loads tekster/NAME.txt into the field as rich text, its font sizes scaled as
/// media::LoadTextFieldText scales them, and tells the author once a run when the text shown
/// is cut. Fails when the file is missing or unreadable.
core::Status LoadTextFieldContent(controls::TRichEditWithLinks *field);
/// The same for the text field named `name`, read into `document`.
core::Status LoadTextFieldText(const QString &name, QTextDocument *document);
/// Whether the field holds its text: it fails, with the reason, when the field's file could
/// not be read when it was loaded, so the field shows nothing of it and may not be edited.
core::Status TextFieldTextHeld(const controls::TRichEditWithLinks *field);
/// Tells the author, once a run for each file, that the text just loaded from `path` into
/// `document` shows only in part (cut or with its lines broken), so it will not be saved.
void TellIfTextCut(const QTextDocument *document, const QString &path);

/// Saves the field's rich text to tekster/NAME.txt and, once it is written, sets the
/// field's `ppi` to the screen's (the project file is written when it changes).
core::Status SaveTextFieldContent(controls::TRichEditWithLinks *field);

/// Loads the field's stored link ranges (`Linkstr`) into the main window's link list and
/// returns them; entries that do not fit the text are skipped with a warning. When `mark` is
/// true each range is marked as a link. The user's selection is kept.
QStringList MarkTextFieldLinks(controls::TRichEditWithLinks *field, bool mark);

/// Writes the main window's link list as the field's `Linkstr` (the key goes when the list is
/// empty) and writes the project file.
void StoreTextFieldLinks(const QString &name);

/// True when a link of the link list covers the character position; the first such entry
/// becomes the current link, which is emptied when none does.
bool FindLinkAtPosition(int position);

/// Renames project sections and the event sounds named by them in the project's `lyd`, in
/// order, with one write of the project file; the sounds follow once the file holds the new
/// sections (`core::MoveObjectSectionsAndSounds`).
void MoveObjectSectionsAndSounds(const QList<core::SectionRename> &renames);

} // namespace quorelle::editor
