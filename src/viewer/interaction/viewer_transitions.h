#pragma once

namespace quorelle::viewer {

/// Gives the page display its transition: before the old page is cleared its picture covers
/// the window, after the new page is built an effect by the page's and the project's keys
/// reveals it. The first page of a session comes without one.
void InstallViewerTransitions();

/// Before the old page is cleared: chooses the effect of the page about to be shown
/// (`CurrentPage`) and covers the window with the old page's picture. For the first page
/// of a session it only shows the window.
void PreparePageTransition();

/// After the new page is built: reveals it with the prepared effect and returns when it is
/// over. For the first page of a session it only ends the session's start.
void RunPageTransition();

/// Marks the start of a session: its first page shows without a transition. A flag of its
/// own, so the finished start (`StartupDone`) stays set.
void SkipFirstPageTransition();

} // namespace quorelle::viewer
