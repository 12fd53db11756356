#pragma once

namespace quorelle::editor {

/// Deletes the per-user undo folder with every copy the undo history kept; the editor's
/// shutdown runs it, so the history lasts as long as the program.
void ClearUndoFolder();

} // namespace quorelle::editor
