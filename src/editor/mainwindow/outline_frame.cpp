/*
 * Every function here has an empty body, so calling one changes neither the control passed in nor
 * any state.
 */
#include "editor/mainwindow/outline_frame.h"

namespace quorelle::editor {

void ToggleOutlineFrame() {}
void DragOutlineFrame(QWidget *, int, int) {}
void EndOutlineDrag(int, int, QWidget *) {}
void ApplyOutlineFrame(QWidget *) {}
void MoveRubberBand(int, int) {}
void EndRubberBand(int, int) {}
void SetAreaFrameFromPress(int, int) {}
void DrawPictureAreaFrame(int, int, QWidget *) {}

} // namespace quorelle::editor
