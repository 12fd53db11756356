#pragma once

#include <QColor>
#include <QPoint>

class QWidget;

namespace quorelle::editor {

// Picking a colour from the page. A property window's pick button calls WaitForPagePick():
// the main window's `ColorPickMode` is set and the cursor becomes "ColorPick"; the page's
// mouse-up (PickColorFromPage) reads the clicked colour into the main window's colour
// dialog `ColorDialog1`, spreads it with SetPickedColor() and clears the flag, which ends the
// wait. Every window picks through this one routine.

/// Sets `ColorPickMode`, loads the cursor "ColorPick" and waits in 10-ms steps with events
/// flowing until the flag is cleared, a key is released, the program begins to close or
/// `window` (when given) is closed or hidden. The flag is cleared and the default cursor
/// restored on every way out. True when the page's mouse-up took a colour (the flag was
/// cleared by it); the colour is then the colour dialog's current colour (PagePickColor()).
bool WaitForPagePick(QWidget *window = nullptr);

/// The colour dialog's current colour (white without a main window or dialog): what the
/// last pick or colour dialog chose.
QColor PagePickColor();

/// The colour of the main window's rendered client at a point of the window (its page
/// picture, MainWindowServices::PagePicture); black outside it or without a main window.
QColor GetPagePixel(const QPoint &windowPoint);

} // namespace quorelle::editor
