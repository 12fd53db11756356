#pragma once

#include <QString>

namespace quorelle::core {

/// Outside text (search words, and later jukebox places and captions) made safe as an INI
/// section or key name: "[", "]", "=", ";" and "%" are percent-encoded and nothing else, so
/// an ordinary name such as aeble+groed is stored as it reads. A line break is encoded too,
/// as a name cannot hold one.
QString EscapeIniName(const QString &text);

// The sections of a page, its video and a text field's link: every reader and writer of
// the project document takes their names from here.
QString pageSection(int page);
QString videoSection(int page);
QString linkSection(const QString &textField, const QString &linkId);

} // namespace quorelle::core
