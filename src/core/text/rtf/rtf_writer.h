#pragma once

#include <QByteArray>

class QTextDocument;

namespace quorelle::core {

/// Writes the document as the RTF a Windows rich-edit control writes and reads: code page 1252,
/// a font and a colour table, \pard with alignment and indents where a paragraph's format
/// changes, character formats as they change, 1252 characters above 127 as \'hh and all others
/// as \uN?, anchors with an address as HYPERLINK fields, and \par after every paragraph, the
/// last one too (see the offset rules in rtf_reader.h). Reading the result gives the same text,
/// formats and character offsets.
QByteArray writeRtf(const QTextDocument *doc);

} // namespace quorelle::core
