#pragma once

#include "core/base/status.h"

#include <QByteArray>
#include <QStringList>
#include <QTextFormat>

class QTextCursor;
class QTextDocument;

namespace quorelle::core {

/// Character offsets.
///
/// Link ranges of text fields are stored as character offsets into the text as the rich-edit
/// control counts it, so the documents made here count the same way: a position in the
/// QTextDocument (QTextCursor::position(), an index into toRawText() or toPlainText(), which
/// has the same length though it shows U+2028 as "\n") is the control's offset.
///  - every paragraph break (\par, also \sect, \page and \row) is one character;
///  - a line break inside a paragraph (\line) is one character (U+2028);
///  - a tab (\tab, also \cell) is one character, and so is each character of text, a UTF-16
///    unit each as the control counts them (characters beyond the first plane are two \u);
///  - an embedded picture or object is one character (U+FFFC) that carries its RTF group;
///  - bullet and numbering texts (\pntext, \listtext) and all skipped destinations count nothing;
///  - the control writes a \par after its last paragraph too, and that final paragraph mark is
///    not a character of the text: a document ending "x\par}" holds the one paragraph "x", and
///    "x\par\par}" holds "x" and an empty paragraph. readRtf drops it, writeRtf writes it.

/// Property of the U+FFFC character that stands for an embedded picture or object: the
/// object's RTF group as read, written back unchanged so a picture survives a save.
constexpr int RtfObjectGroupProperty = QTextFormat::UserProperty + 0x5254;

struct RtfReadOptions
{
    /// Factor for every font size (\fs): used when the text was made for a screen with another
    /// resolution. Sizes in half-points are rounded to whole half-points, halves to even.
    double fontScale = 1.0;
};

/// What was mended while reading damaged RTF; empty for well-formed input.
struct RtfReadReport
{
    QStringList repairs;
};

/// True when the bytes begin as an RTF document does ("{\rtf").
bool looksLikeRtf(const QByteArray &bytes);

/// Replaces the document's content with the RTF text. Damaged input (unbalanced braces,
/// truncated binary data, bytes the code page lacks, absurd control words, very deep nesting)
/// gives what could be read, with the repairs listed in the report; only input that is not RTF
/// at all fails, and leaves the document empty.
Status readRtf(const QByteArray &rtf, QTextDocument *doc, const RtfReadOptions &options = {},
               RtfReadReport *report = nullptr);

/// Inserts the RTF text at the cursor, as a paste does. Unlike readRtf every paragraph mark is
/// inserted, the last one too, since a copied stretch ends with \par only when it held a break.
Status insertRtf(const QByteArray &rtf, QTextCursor &cursor, const RtfReadOptions &options = {},
                 RtfReadReport *report = nullptr);

} // namespace quorelle::core
