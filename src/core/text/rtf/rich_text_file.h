#pragma once

#include "core/base/status.h"

#include <QByteArray>
#include <QString>

#include <optional>

class QTextDocument;

namespace quorelle::core {

/// The most of one file a text field loads: a page of text is far less, and a document of
/// many megabytes keeps the program laying it out for minutes.
inline constexpr qint64 kLargestTextFieldBytes = 1024 * 1024;

/// The bytes of a text field's file, at most kLargestTextFieldBytes of them: a longer file is
/// cut at its last line break within that (at the limit when there is none near it), a line
/// goes to the log and `cut` is set. Nothing when the file cannot be read.
std::optional<QByteArray> readTextFieldBytes(const QString &path, bool *cut = nullptr);

/// Whether the document holds only the beginning of its file, or its lines were broken when
/// it was read (hasBrokenLines). saveRichTextFile() refuses to write such a document, so the
/// part left out is never overwritten, nor the file's lines changed.
void markCutText(QTextDocument *doc, bool cut);
bool isCutText(const QTextDocument *doc);
/// Whether the document holds only the beginning of its file (its lines may be broken too).
bool isCutAtTheLimit(const QTextDocument *doc);

/// Whether the document stands for a file that could not be read (a pulled stick, a file
/// not readable): it shows nothing of the text, and saveRichTextFile() refuses to write it
/// over the file. loadRichTextFile() sets and clears it.
void markUnreadText(QTextDocument *doc, bool unread);
bool isUnreadText(const QTextDocument *doc);

/// The text the document held when it was last read from its file or handed to a write of
/// it (made, or pending until the drive takes it): loadRichTextFile() and a load that kept the
/// document as it was mark it. A save of a document whose text is still that one would change
/// only its look (links marked as links, a new font table), which is nothing the user did, so
/// a key that moves the caret, or a page shown, writes no file. A document never marked
/// differs.
void markStoredText(QTextDocument *doc);
bool textDiffersFromStored(const QTextDocument *doc);

/// A line to the log when the document's lines were broken as it was read from `path`.
void logBrokenLines(const QTextDocument *doc, const QString &path);

/// Loads a text field's text file into the document: RTF when the file begins with "{\rtf",
/// otherwise plain text (Windows-1252 without a byte-order mark, else as the mark says), where
/// each line end (CR LF, CR or LF) is one paragraph break, as the rich-edit control loads it.
/// fontScale multiplies every RTF font size: a field made at `ppi` p shown on a screen of q
/// pixels per inch passes p / q * 0.97 (see RtfReadOptions::fontScale). An unreadable file
/// fails and leaves the document empty. At most kLargestTextFieldBytes are loaded
/// (readTextFieldBytes); the document is marked cut when the file was longer.
Status loadRichTextFile(const QString &path, QTextDocument *doc, double fontScale = 1.0);

/// True when a text file the author chose can fill a text field: it can be read, and a file
/// named ".rtf" really is rich text (loadRichTextFile would show any other as its raw bytes),
/// and any other holds no NUL byte in its head unless it is UTF-16 with its mark (a binary
/// file is no text).
bool isLoadableTextFile(const QString &path);

/// The text file of a text field, tekster/NAME.txt in the data folder (found whatever its
/// letter case), or empty when the name is not one path component or the file is a link out
/// of the data folder (logged): a name from a project file must lead neither a read nor a
/// write out of the project.
QString textFieldFilePath(const QString &dataFolder, const QString &name);

/// Writes the document as RTF to the file (the file is replaced whole or not at all). A
/// document marked cut or unread is not written: that fails.
Status saveRichTextFile(const QString &path, const QTextDocument *doc);

} // namespace quorelle::core
