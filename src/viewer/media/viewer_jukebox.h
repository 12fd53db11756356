#pragma once

namespace quorelle::viewer {

/// Gives the shared jukebox the Viewer's side (project, data folder, button size, the main
/// player) and makes "play:" links open it.
void InstallViewerJukebox();

/// The jukebox in the Viewer's window order, made at start-up.
void CreateViewerJukebox();

/// The page change frees the jukebox, its music with it.
void FreeViewerJukebox();

} // namespace quorelle::viewer
