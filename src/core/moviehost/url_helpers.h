#pragma once

#include <QString>

namespace quorelle::core {

// Helpers for the addresses a movie asks for: they come as URL-like texts, often with
// escaped characters and query parts that a local file name does not have.

/// True when a URL-like text names an existing local file: the text is taken in lower case
/// (found on disk without regard to case), the escapes %3f %3d %26 %20 %2d %2f are decoded,
/// a leading "file://" is dropped, "|" reads as ":" and anything from the first "&" or "?"
/// on is cut off.
bool LocalUrlFileExists(const QString &text);

/// The file name part of a URL-like text, in lower case: decoded and cut as for
/// LocalUrlFileExists, then the part after the last "/", ":", "|" or "\".
QString UrlFileName(const QString &text);

/// The text before its last "." (the text itself when it has none).
QString UrlStripExtension(const QString &text);

/// True when the address names an FLV video: ".flv" anywhere, in any letter case.
bool IsFlvAddress(const QString &text);
/// True when the address names a Flash movie: ".swf" anywhere, in any letter case.
bool IsSwfAddress(const QString &text);

} // namespace quorelle::core
