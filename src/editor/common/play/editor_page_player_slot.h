#pragma once

namespace quorelle::media {
class PagePlayer;
}

namespace quorelle::editor {

/// The page player of the main window, for the folders below it; nothing while no window
/// is made (or before the main window fills the slot at start-up).
media::PagePlayer *editorPagePlayer();

/// Filled once by the main window's start-up with the routine that finds its player.
void setEditorPagePlayerSource(media::PagePlayer *(*source)());

} // namespace quorelle::editor
