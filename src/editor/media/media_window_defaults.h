#pragma once

namespace quorelle::editor {

/// Fills the entries the media windows cannot do without (the project, its save and the
/// main player's close) where no host installed them yet: the windows made before the main
/// window's host, and the tests that make them alone.
void CompleteEditorMediaWindowHost();

} // namespace quorelle::editor
