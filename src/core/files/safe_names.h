#pragma once

#include <QString>

#include <optional>

namespace quorelle::core {

/// True when a name taken from a file (an object, page, user, log, timeline or template
/// name, or a package entry) is exactly one path component, so that joining it to a folder
/// cannot leave that folder: not empty, not "." or "..", without "/", "\" or NUL, and not
/// beginning with a drive ("C:", which Windows reads as a drive even without "\").
/// Every other character is allowed: Danish letters, blanks, quotes, "$", further dots.
bool isSafePathComponent(const QString &name);

/// True when a stored name or path begins with a Windows drive ("C:", "c:\x", "D:foo").
bool startsWithDriveLetter(const QString &text);

/// The name itself when it is one safe component; otherwise nothing, and the refusal is
/// logged (a name that is not a component comes from a broken or hostile file).
std::optional<QString> safePathComponent(const QString &name);

/// folder + "/" + name when the name is one safe component; otherwise nothing (logged).
std::optional<QString> safeChildPath(const QString &folder, const QString &name);

} // namespace quorelle::core
