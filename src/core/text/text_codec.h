#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace quorelle::core {

/// How a text file is stored. Files without a byte-order mark are Windows-1252 (the code page
/// of the systems that wrote them); files with a mark keep it when written back.
enum class TextEncoding {
    Windows1252,
    Utf8Bom,
    Utf16LeBom,
    Utf16BeBom,
};

/// Encoding named by the byte-order mark at the start of bytes, Windows1252 when there is none.
TextEncoding detectTextEncoding(const QByteArray &bytes);

/// Decodes bytes as their mark says (the mark itself is dropped); never fails: invalid
/// sequences become replacement characters.
QString decodeText(const QByteArray &bytes, TextEncoding *detected = nullptr);

/// Decodes bytes as Windows-1252 whatever they start with: for 8-bit strings inside other
/// data, where a byte-order mark cannot occur.
QString decodeWindows1252(QByteArrayView bytes);

/// Encodes text with the mark of the encoding.
QByteArray encodeText(const QString &text, TextEncoding encoding);

/// True when every character of text has a Windows-1252 byte.
bool fitsWindows1252(const QString &text);

/// The encoding to write text in: the wanted one, except that Windows-1252 text holding a
/// character that code page lacks is written as UTF-8 with a mark rather than lose it.
TextEncoding encodingForWriting(const QString &text, TextEncoding wanted);

/// Encodes text for writing in one pass: as encodingForWriting() would choose, with the mark.
/// `used` receives the encoding chosen. Faster than the two calls for large documents.
QByteArray encodeTextForWriting(const QString &text, TextEncoding wanted, TextEncoding *used = nullptr);

/// The Windows-1252 byte of a character, -1 when the code page lacks it.
int windows1252Byte(QChar c);

/// The byte-order mark that starts a file of the encoding (empty for Windows-1252).
QByteArray byteOrderMark(TextEncoding encoding);

} // namespace quorelle::core
