#pragma once

class QWidget;

namespace quorelle::viewer {

class TMainform;

/// Gives the shared video window the Viewer's side (project, scale, button size, page video
/// set-up) and tells the main window while the video window covers the page.
void InstallViewerVideoWindow(TMainform &window);

/// An object's (or, for the main window, the page's) link that plays a video in the video
/// window; true when the link was one.
bool PlayViewerVideoInWindow(QWidget *control);

/// Closes the video window when it is shown (a page video in it was hidden).
void CloseViewerVideoWindow();

} // namespace quorelle::viewer
