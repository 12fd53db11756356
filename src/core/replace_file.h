#pragma once

#include <QString>

namespace quorelle::core {

/// Puts the file source in place of target in one step (a rename; both in one folder), so
/// that target is never missing or half written: it is the old file until the new one is
/// there. False, with both files as they were, when the rename fails.
bool ReplaceFile(const QString &source, const QString &target);

} // namespace quorelle::core
