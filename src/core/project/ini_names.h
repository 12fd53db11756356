#pragma once

#include <QString>

namespace quorelle::core {

/// Outside text (search words, and later jukebox places and captions) made safe as an INI
/// section or key name: "[", "]", "=", ";" and "%" are percent-encoded and nothing else, so
/// an ordinary name such as aeble+groed is stored as it reads. A line break is encoded too,
/// as a name cannot hold one.
QString EscapeIniName(const QString &text);

} // namespace quorelle::core
