#pragma once

namespace quorelle::editor {

/// Installs the editor's side of the media windows (`media::setVideoWindowHost`): the open
/// project, the main window and its big-button size, its player, the page video commands,
/// the stills' way onto a button or the page, and the page's switch scanning (which runs
/// only once the scanning run-time exists). Called when the main window is made.
void InstallEditorMediaWindowHost();

} // namespace quorelle::editor
