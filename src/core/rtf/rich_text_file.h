#pragma once

#include "core/status.h"

#include <QString>

class QTextDocument;

namespace quorelle::core {

/// Loads a text field's text file into the document: RTF when the file begins with "{\rtf",
/// otherwise plain text (Windows-1252 without a byte-order mark, else as the mark says), where
/// each line end (CR LF, CR or LF) is one paragraph break, as the rich-edit control loads it.
/// fontScale multiplies every RTF font size: a field made at `ppi` p shown on a screen of q
/// pixels per inch passes p / q * 0.97 (see RtfReadOptions::fontScale). An unreadable file
/// fails and leaves the document empty.
Status loadRichTextFile(const QString &path, QTextDocument *doc, double fontScale = 1.0);

} // namespace quorelle::core
