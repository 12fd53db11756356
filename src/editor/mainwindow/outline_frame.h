#pragma once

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

} // namespace quorelle::editor
