#pragma once

namespace quorelle::viewer {

class TMainform;

/// Every modal window the Viewer shows (message boxes, the key picker, the user choice, file
/// choosers) gives the keyboard back when it closes: to the window that had it before, else
/// to the main window. Without it, and without a window manager to do it, a switch that sends
/// keys stops working after the first message until the pointer clicks the page.
void InstallModalFocusReturn(TMainform &window);

/// After the main window was brought to the front: a modal window open meanwhile (the user
/// choice at the start) is put above it again and keeps the keyboard. True when there was one.
bool KeepModalWindowInFront();

} // namespace quorelle::viewer
