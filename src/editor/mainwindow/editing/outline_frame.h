#pragma once

#include "editor/mainwindow/editing/move_size_geometry.h"

class QWidget;

namespace quorelle::editor {

/// The dotted frame that follows an object while it is dragged or sized in edit mode: a
/// second toggle at the same place takes it away again.
void ToggleOutlineFrame();
/// A mouse move over a pressed object in edit mode (x, y inside the control).
void DragOutlineFrame(QWidget *control, int x, int y);
/// The frame's last place at the release of an object drag, without drawing.
void EndOutlineDrag(int x, int y, QWidget *control);
/// Gives the control the frame's rectangle, or puts a dragged picture on a button.
void ApplyOutlineFrame(QWidget *control);
/// The rubber band on the page, and its end, which selects the objects inside it.
void MoveRubberBand(int x, int y);
void EndRubberBand(int x, int y);
/// The frame of the cut-area and copy-area modes of pictures.
void SetAreaFrameFromPress(int x, int y);
void DrawPictureAreaFrame(int x, int y, QWidget *picture);

/// The frame's corners in window client coordinates, and setting them without drawing.
movesize::Frame OutlineFrame();
void setOutlineFrame(const movesize::Frame &frame);
/// Takes every frame off the screen, as a repaint of the window does.
void ClearOutlineFrame();

/// An object is being dragged in edit mode (set by the object press).
bool ObjectDragActive();
void setObjectDragActive(bool active);
/// A resize grip is being dragged.
bool GripDragActive();
void setGripDragActive(bool active);

/// True when the page's `LockScanObjects` and the object's `Locked` are both set.
bool IsObjectLocked(const QString &name);
/// The button object of the page under the mouse cursor, or none.
QWidget *FindButtonUnderCursor();
/// Picks every object with a corner strictly inside the frame.
void SelectObjectsInFrame();
/// Gives every object of the page selection points and puts it on the selection list.
void SelectAllObjects();

} // namespace quorelle::editor
