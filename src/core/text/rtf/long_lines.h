#pragma once

#include <QString>

class QTextCursor;
class QTextDocument;

namespace quorelle::core {

/// The longest paragraph and the longest stretch without a space or tab that a text field lays
/// out whole. The layout of a paragraph takes time that grows with the square of its length,
/// the more so where it has no place to wrap: one line of a megabyte kept both programs busy
/// for minutes, while the same text in paragraphs and stretches of these lengths is shown at
/// once. A page of real text stays far below both.
inline constexpr qsizetype kLongestTextLine = 10000;
inline constexpr qsizetype kLongestWord = 2000;

/// Breaks every line of `text` (lines end in '\n') longer than kLongestTextLine at its last
/// space or tab within that length, which the break replaces, so every character keeps its
/// offset; and a stretch without one longer than kLongestWord, where a break is put in. True
/// when anything was broken.
bool breakLongLines(QString &text);

/// The same for every paragraph of the document, its formats kept; the space where a
/// paragraph is broken stays at the end of its line (a removal in a large document takes as
/// long as the document). The caller holds an edit block open on `cursor`'s document, so
/// that nothing is laid out before the breaks are in.
bool breakLongParagraphs(QTextCursor &cursor);

/// Whether the document holds lines that were broken when it was read. Such a document is not
/// its file's text as it stands: saveRichTextFile() refuses to write it.
void markBrokenLines(QTextDocument *doc, bool broken);
bool hasBrokenLines(const QTextDocument *doc);

} // namespace quorelle::core
