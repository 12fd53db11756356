#pragma once

namespace quorelle::media {
class PagePlayer;
}

namespace quorelle::viewer {

class TMainform;

/// Makes the Viewer's page player, owned by the main window and answering over the
/// Viewer's state and that window.
void InstallViewerPagePlayer(TMainform &form);

/// The Viewer's page player; nothing before the main window is made or after it is gone.
media::PagePlayer *ViewerPagePlayer();

} // namespace quorelle::viewer
