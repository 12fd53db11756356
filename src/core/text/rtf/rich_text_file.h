#pragma once

#include "core/base/status.h"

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

/// True when a text file the author chose can fill a text field: it can be read, and a file
/// named ".rtf" really is rich text (loadRichTextFile would show any other as its raw bytes),
/// and any other holds no NUL byte in its head unless it is UTF-16 with its mark (a binary
/// file is no text).
bool isLoadableTextFile(const QString &path);

/// The text file of a text field, tekster/NAME.txt in the data folder (found whatever its
/// letter case), or empty when the name is not one path component: a name from a project
/// file must not lead a write out of the project.
QString textFieldFilePath(const QString &dataFolder, const QString &name);

/// Writes the document as RTF to the file (the file is replaced whole or not at all).
Status saveRichTextFile(const QString &path, const QTextDocument *doc);

} // namespace quorelle::core
