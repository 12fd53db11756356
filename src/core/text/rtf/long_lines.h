#pragma once

#include <QString>

class QTextCursor;
class QTextDocument;

namespace quorelle::core {

/// The longest paragraph a text field lays out whole. The layout of one paragraph takes time
/// that grows with the square of its length when it has no place to wrap: one line of a
/// megabyte kept both programs busy for minutes, while the same text in lines of this length
/// is shown at once.
inline constexpr qsizetype kLongestTextLine = 2000;

/// Breaks every line of `text` (lines end in '\n') longer than kLongestTextLine: at the last
/// space or tab of the line's second thousand characters, which the break replaces, so every
/// character keeps its offset; where there is none, a break is put in at the limit. True
/// when anything was broken.
bool breakLongLines(QString &text);

/// The same for every paragraph of the document, its formats kept. The caller holds an edit
/// block open on `cursor`'s document, so that nothing is laid out before the breaks are in.
bool breakLongParagraphs(QTextCursor &cursor);

/// Whether the document holds lines that were broken when it was read. Such a document is not
/// its file's text as it stands: saveRichTextFile() refuses to write it.
void markBrokenLines(QTextDocument *doc, bool broken);
bool hasBrokenLines(const QTextDocument *doc);

} // namespace quorelle::core
