#pragma once

#include <QStringList>

namespace quorelle::controls {

class TRichEditWithLinks;

/// The number of characters of a text field in the offsets that stored link ranges use
/// (a paragraph break counts as one, the document's closing break not at all).
int TextFieldLength(const TRichEditWithLinks *field);

/// Marks each range "<start>_<length>" of the list as a link of the field; entries that do
/// not read as a range are passed over. The user's caret and selection stay where they were.
void MarkLinkRanges(TRichEditWithLinks *field, const QStringList &entries);

} // namespace quorelle::controls
