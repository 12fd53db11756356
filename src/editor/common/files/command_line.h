#pragma once

#include <QStringList>

namespace quorelle::editor {

/// Takes the project to open from the program's parameters (all but the program itself,
/// by default those of this run) and sets `ProjectFolder`, `ProjectName` and `ProjectExt`
/// of the main window; see core::parseCommandLineProject. Called once when the main
/// window is made.
void ParseCommandLineProject();
void ParseCommandLineProject(const QStringList &parameters);

} // namespace quorelle::editor
