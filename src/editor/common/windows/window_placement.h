#pragma once

#include <QList>
#include <QRect>

class QWidget;

namespace quorelle::editor {

/// The place for a window of `size` on the screen area `screen` that covers the least of
/// `keepClear` (what the window asks the author to look at or click), all in global
/// coordinates. Beside the things first, then the screen's corners and edges; of equal
/// places the first. A window larger than the screen starts at its top left corner.
QPoint PlaceCoveringLeast(const QSize &size, const QRect &screen, const QList<QRect> &keepClear);

/// Moves a top-level window there on its screen (the primary one while it has none), its
/// size first held to the screen's available area.
void MoveCoveringLeast(QWidget *window, const QList<QRect> &keepClear);

/// Keeps the main window's tool-window switch ("Maxi", "Mini") off a crossword's cells: at its
/// usual top right corner unless a cell lies there, else at the corner of the page where it
/// covers least of the page's objects and arrows.
void KeepToolSwitchOffObjects();

/// The global rectangle of a widget.
QRect GlobalRect(const QWidget *widget);

} // namespace quorelle::editor
