#pragma once

namespace quorelle::viewer {

/// Installs the page-key filter of the Viewer's page player (media::PagePlayer) once, with the
/// page keys of section Project; it acts all the time (the Viewer has no edit mode). Defined
/// by the page engine (pages/), which owns the player.
void setPageChangeHook();
/// Takes the page-key filter away again (the main window goes); a later set installs anew.
void removePageChangeHook();

} // namespace quorelle::viewer
