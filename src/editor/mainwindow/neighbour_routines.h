#pragma once

namespace quorelle::editor {

/// Fills the neighbour slots (`editorWindowRoutines()`, `factoryRoutines()`) with the
/// windows and routines of the folders above them: the page design, the sound recorder, the
/// property and label editors, the picture board, the crossword maker, the timelines and the
/// line reader. Called when the main window is made.
void InstallNeighbourRoutines();

} // namespace quorelle::editor
