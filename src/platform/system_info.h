#pragma once

namespace quorelle::platform {

/// The Windows version ordinal that callers compare against (below 5 refuses to start,
/// below 9 picks the plain-bitmap picture route, 6 is the XP video workaround). Linux
/// answers with the newest index the program knows, so no version gate refuses it.
int GetWindowsVersionIndex();

/// Newest version index known to the program (version 6.2 and later).
constexpr int NewestWindowsVersionIndex = 10;

/// True when the program runs with administrator rights: the effective user is root.
bool IsUserAdministrator();

} // namespace quorelle::platform
