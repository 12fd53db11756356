#pragma once

#include <QString>

#include <optional>

namespace quorelle::core {

/// The absolute form of a path with every symbolic link resolved as the file system would
/// follow it, including a link whose target does not exist yet (opening such a link for
/// writing creates its target) and "." and ".." taken where they stand. Components that
/// do not exist are kept as written. Nothing for a loop of links.
std::optional<QString> resolvedAbsolutePath(const QString &path);

/// True when `path` lies strictly below `folder` once both are resolved: "/a/b/../c" or a
/// link out of the folder is outside, "/a/bc" is not inside "/a/b", and the folder itself
/// is not inside itself (a delete of "" must never take the whole folder).
bool isInsideFolder(const QString &path, const QString &folder);

/// The path that a relative path stored in a file names below `folder` (found
/// case-insensitively, as resolvePath() does), or nothing when it would lead out of the
/// folder or to the folder itself. A stored absolute path (from the root, a network path
/// or a drive) is refused. Every delete, move or overwrite of a path read from a project,
/// package or log goes through this or isInsideFolder(). Refusals are logged.
std::optional<QString> resolveInsideFolder(const QString &folder, const QString &stored);

} // namespace quorelle::core
