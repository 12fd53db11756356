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
/// larger ones the Viewer and the browser show when they play the page full screen on this
/// screen or on any other screen the project meets (core::PlayScreenSizes). A template
/// that lays out a grid keeps its cells off all of them, whether the page shows its arrows now
/// or not: a page may show them later, and a press on an arrow turns the page.
QList<QRect> PageTurnArrowAreas();

/// Tells the author that targets a template made lie under the page-turn arrows on some
/// screen: partly (`middles` true: a press on their middle still reaches them) or so that a
/// press on them may turn the page.
void SayTargetsUnderArrows(bool middles);

/// The group of targets on the page kept clear of PageTurnArrowAreas within `room`
/// (core::KeepClearOfArrows); the author is told when the page cannot hold them clear.
/// `smallest` as there: 1 only lifts the group.
QList<QRect> KeepTargetsClearOfArrows(const QList<QRect> &targets, const QRect &room, double smallest = 0.6);

} // namespace quorelle::editor
