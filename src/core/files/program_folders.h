#pragma once

#include <QString>

namespace quorelle::core {

// Where the programs find each other and their data. The four programs lie in one folder
// (`bin/`), with their data in `share/quorelle/` beside it; the build tree keeps the same
// layout, so a program started from the build finds what an installed one finds.

/// The folder of the running program with a trailing "/"; empty without an application.
QString ProgramFolder();
/// The installed program data (`share/quorelle/` beside the program's folder), with a
/// trailing "/".
QString InstalledDataFolder(const QString &programFolder = ProgramFolder());
/// The player program ("viewer") in the program folder.
QString ViewerProgram(const QString &programFolder = ProgramFolder());

} // namespace quorelle::core
