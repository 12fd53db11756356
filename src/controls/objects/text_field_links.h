#pragma once

#include <QStringList>
#include <QTextCharFormat>

namespace quorelle::core {
struct LinkEditSnapshot;
}

namespace quorelle::controls {

class TRichEditWithLinks;

/// The number of characters of a text field in the offsets that stored link ranges use
/// (a paragraph break counts as one, the document's closing break not at all).
int TextFieldLength(const TRichEditWithLinks *field);

/// The format of a marked link: underlined, in the link colour, an anchor.
QTextCharFormat MarkedLinkFormat();

/// Marks each range "<start>_<length>" of the list as a link of the field, selecting it and
/// applying the field's link style; entries that do not read as a range are passed over.
/// The user's caret, selection and scroll place come back afterwards. All ranges are marked
/// in one edit, so the field is laid out and its document's listeners told once.
void MarkLinkRanges(TRichEditWithLinks *field, const QStringList &entries);

/// A key is about to change the field: the range it replaces (the selection, or the caret)
/// and the text length are kept in `edit`, which stays taken until the key-up.
void BeginLinkEdit(const TRichEditWithLinks *field, core::LinkEditSnapshot &edit);

} // namespace quorelle::controls
