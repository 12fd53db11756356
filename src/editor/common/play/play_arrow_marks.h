#pragma once

#include <QList>
#include <QRect>

namespace quorelle::editor {

/// In edit mode the page shows, over everything on it, where the page-turn arrows will lie when
/// the Viewer plays the page full screen on the screen the editor runs on, wherever they reach
/// beyond the editor's own arrows: an object the author puts there lies under an arrow in play.
/// Called when a page has been built; the marks take no press.
void ShowPlayArrowMarks();

/// Where page-turn arrows lie over the page, in page pixels: the editor's own two arrows and the
/// larger ones the Viewer shows when it plays the page full screen on this screen. A template
/// that lays out a grid keeps its cells off all of them, whether the page shows its arrows now
/// or not: a page may show them later, and a press on an arrow turns the page.
QList<QRect> PageTurnArrowAreas();

} // namespace quorelle::editor
