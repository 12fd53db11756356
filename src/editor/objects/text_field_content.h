#pragma once

#include "core/status.h"

#include <QStringList>

namespace quorelle::controls {
class TRichEditWithLinks;
}

namespace quorelle::editor {

/// The path of a text field's text file tekster/NAME.txt (found whatever its letter case),
/// or empty when the name is not one path component.
QString TextFieldFilePath(const QString &name);

/// Loads tekster/NAME.txt into the field as rich text. When the field's stored `ppi`
/// (default 96) differs from the screen's, the font sizes are scaled by ppi / screen x 0.97;
/// `ppi` itself is left alone, as the file keeps its sizes until the field is next saved.
/// Fails when the file is missing or unreadable.
core::Status LoadTextFieldContent(controls::TRichEditWithLinks *field);

/// Saves the field's rich text to tekster/NAME.txt and, once it is written, sets the
/// field's `ppi` to the screen's (the project file is written when it changes).
core::Status SaveTextFieldContent(controls::TRichEditWithLinks *field);

/// Reads the field's stored link ranges (`Linkstr`: blank-separated "<start>_<length>" in
/// character offsets) and returns those that lie inside the text; when `mark` is true each
/// is marked as a link. The user's selection is kept.
QStringList MarkTextFieldLinks(controls::TRichEditWithLinks *field, bool mark);

} // namespace quorelle::editor
