#pragma once

namespace quorelle::viewer {

/// Installs the page-key filter (controls::PageKeyFilter) on the application once, with the
/// page keys of section Project; it acts all the time (the Viewer has no edit mode).
void setPageChangeHook();
/// Takes the page-key filter away again (the main window goes); a later set installs anew.
void removePageChangeHook();

} // namespace quorelle::viewer
