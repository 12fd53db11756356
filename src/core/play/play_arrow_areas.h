#pragma once

#include <QList>
#include <QRect>
#include <QSize>

namespace quorelle::core {

class IniDocument;

/// Where the Viewer shows the page-turn arrows when it plays the project full screen on a screen
/// of `screen` pixels, in the project's own units (the page of `design` size the editor shows):
/// the back arrow, then the forward arrow. The Viewer scales the page to the screen and sizes
/// the arrows from its scaled window, so on a large screen they cover more of the page than
/// the editor's arrows do; a layout that keeps clear of these keeps clear of them in play.
/// The browser draws the page the same way and shows the same arrows.
QList<QRect> PlayArrowAreas(const IniDocument &project, QSize design, QSize screen);

/// The screens a project of `design` size meets: its own size, the 4:3, 5:4, 16:10 and 16:9
/// screens of today's PCs and a tablet held either way.
QList<QSize> PlayScreenSizes(QSize design);

/// The arrow areas of every one of PlayScreenSizes, in the project's units.
QList<QRect> PlayArrowAreasOnEveryScreen(const IniDocument &project, QSize design);

/// How well a group of targets was kept clear of the arrows.
enum class ArrowClearance {
    Whole,   ///< no target touches an arrow
    Middles, ///< every target's middle is clear, some edge still lies under an arrow
    None     ///< some middle stays under an arrow: a press there turns the page
};

struct ClearedGroup
{
    QList<QRect> targets;
    ArrowClearance clearance = ArrowClearance::Whole;
};

/// The group of `targets` (a keyboard, a row of letters, a board) kept clear of `arrows`, as
/// one piece so it keeps its look: lifted within `room` and, where lifting is not enough,
/// made smaller about its top middle, down to `smallest` of its size. Of the ways that keep
/// every middle clear the one that leaves least of the targets under an arrow is taken, then
/// the largest, then the least lifted. Where no way keeps every middle clear the targets
/// are given back as they came, with ArrowClearance::None.
ClearedGroup KeepClearOfArrows(const QList<QRect> &targets, const QList<QRect> &arrows, const QRect &room,
                               double smallest = 0.6);

/// Whether a press on the middle of `target` lands on one of `arrows`.
bool MiddleUnderArrow(const QRect &target, const QList<QRect> &arrows);

} // namespace quorelle::core
