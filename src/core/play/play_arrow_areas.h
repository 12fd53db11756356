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
QList<QRect> PlayArrowAreas(const IniDocument &project, QSize design, QSize screen);

} // namespace quorelle::core
