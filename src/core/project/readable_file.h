#pragma once

#include <QString>

namespace quorelle::core {

/// The largest INI file (a project, the settings, a list) either program reads: far above
/// any real one, far below what would exhaust a classroom machine's memory.
inline constexpr qint64 kMaxIniFileBytes = 64LL * 1024 * 1024;

/// The most lines and sections an INI file may hold to be read. Within the byte cap a file of
/// short lines holds millions of them, and each costs the document some hundred bytes and a
/// few microseconds when read: four million sections took over ten seconds and a gigabyte
/// before the Viewer's window showed. A large project of 12,000 sections and 180,000 lines
/// lies far below both; the largest file allowed is read in about a second.
inline constexpr qsizetype kMaxIniLines = 1000000;
inline constexpr qsizetype kMaxIniSections = 200000;

/// The longest line, in bytes as the file holds them, an INI file may hold to be read. The
/// longest real values are name lists (a page's objects in `Objstr`, the objects an event shows
/// or hides: some ten bytes a name, a few thousand names on the busiest page), a button's
/// caption, an answer, a title and a path: tens of kilobytes at the very most. A line of 60 MB,
/// within the byte cap, took 13-17 s and 400 MB to open, and every read of its key copied it
/// whole; a megabyte is far above any real line and costs nothing to hold.
inline constexpr qsizetype kMaxIniLineBytes = qsizetype(1) << 20;

/// True when `filePath` names a regular file (links followed) of at most kMaxIniFileBytes,
/// judged from its metadata alone: a FIFO or a device is never opened, so it can neither
/// hang the reader nor flood it. IniDocument::load() reads nothing else.
bool IsReadableIniFile(const QString &filePath);

} // namespace quorelle::core
