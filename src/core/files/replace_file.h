#pragma once

#include <QString>

namespace quorelle::core {

/// Puts the file source in place of target in one step (a rename; both in one folder), so
/// that target is never missing or half written: it is the old file until the new one is
/// there. The target gets the mode a plain write would give it: an existing target's own
/// mode, a new one the default of the user's umask (a temporary file's private 0600 would
/// hide a project's sounds and pictures from every other account). False, with both files
/// as they were, when the rename fails.
bool ReplaceFile(const QString &source, const QString &target);

/// As ReplaceFile, but only where target does not exist yet: a file that holds the name is
/// never replaced (false, both files as they were).
bool PlaceNewFile(const QString &source, const QString &target);

/// The mode bits a file newly created by a plain write gets under the process's umask.
unsigned PlainFileMode();

} // namespace quorelle::core
