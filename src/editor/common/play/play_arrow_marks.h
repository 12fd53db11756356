#pragma once

namespace quorelle::editor {

/// In edit mode the page shows, over everything on it, where the page-turn arrows will lie when
/// the Viewer plays the page full screen on the screen the editor runs on, wherever they reach
/// beyond the editor's own arrows: an object the author puts there lies under an arrow in play.
/// Called when a page has been built; the marks take no press.
void ShowPlayArrowMarks();

} // namespace quorelle::editor
