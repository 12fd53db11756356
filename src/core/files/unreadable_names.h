#pragma once

#include <QString>

#include <optional>

namespace quorelle::core {

/// The path as a person can read it, when the system holds the name of the file it points
/// to (or of a folder on the way) in bytes that are not UTF-8, as names copied from an old
/// stick are (Latin-1 "G\xe5rden.qtb"). Such a name reaches the program with U+FFFD in
/// place of those bytes, and no file can be opened by it. The bytes are found in the folder
/// and read as Windows-1252, the code page of those names. Nothing when the path holds no
/// such name or no file on disk matches it.
std::optional<QString> UnreadableFileName(const QString &path);

/// The message, in the chosen language, for a project whose name UnreadableFileName() finds
/// unreadable: that its name cannot be read, what to do, and the name as it reads. Nothing
/// when the name is fine.
std::optional<QString> UnreadableProjectMessage(const QString &path);

} // namespace quorelle::core
