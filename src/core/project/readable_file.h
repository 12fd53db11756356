#pragma once

#include <QString>

namespace quorelle::core {

/// The largest INI file (a project, the settings, a list) either program reads: far above
/// any real one, far below what would exhaust a classroom machine's memory.
inline constexpr qint64 kMaxIniFileBytes = 64LL * 1024 * 1024;

/// True when `filePath` names a regular file (links followed) of at most kMaxIniFileBytes,
/// judged from its metadata alone: a FIFO or a device is never opened, so it can neither
/// hang the reader nor flood it. IniDocument::load() reads nothing else.
bool IsReadableIniFile(const QString &filePath);

} // namespace quorelle::core
