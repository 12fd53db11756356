#pragma once

namespace quorelle::viewer {

/// Gives the page display its transition: before the old page is cleared its picture covers
/// the window, after the new page is built an effect by the page's and the project's keys
/// reveals it. The first page of a session comes without one.
void InstallViewerTransitions();

/// Marks the start of a session: its first page shows without a transition.
void SkipFirstPageTransition();

} // namespace quorelle::viewer
