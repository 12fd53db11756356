#pragma once

#include "editor/common/main_window_services.h"
#include "editor/mainwindow/base/cut_frame_drag.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace quorelle::editor {

class TMainForm;

/// A rectangle of a picture file in its own pixels (right and bottom exclusive).
struct PictureArea
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const PictureArea &other) const
    {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
};

/// The pixels of a picture file of `pictureSize`, shown stretched over `object`, that lie
/// under `frame` (both in window coordinates). Each edge is scaled and rounded on its own,
/// halves to even.
PictureArea PictureAreaUnderFrame(QSize pictureSize, const QRect &object, const QRect &frame);
/// The same area as a cut takes it: the corner as above, the width and height scaled from
/// the frame's own and kept inside the picture.
PictureArea PictureCutArea(QSize pictureSize, const QRect &object, const QRect &frame);

/// The zone under a press at `at` in a frame of `frame` size: the 8-pixel bands of the left
/// and right edges first, then those of the top and bottom, else the inside (a move).
CutFrameZone CutFrameZoneAt(QSize frame, QPoint at);
/// The frame's cursor at `at`: a horizontal-size cursor within 12 pixels of the left or
/// right edge, a vertical-size one near the top or bottom, else the size-all cursor.
Qt::CursorShape CutFrameCursorAt(QSize frame, QPoint at);

/// The frame after the mouse moved to `at` (frame coordinates) while `drag` holds a zone,
/// kept on the picture `picture`; `drag.last` follows the right and bottom edges.
QRect DragCutFrame(const QRect &frame, const QRect &picture, QPoint at, CutFrameDrag &drag);

/// Starts choosing an area of the selected picture: the cut (solid frame), the copy as a
/// new picture (dashed) or the copy to a button (dotted). The next drag on a picture lays
/// the frame.
void BeginPictureAreaMode(TMainForm &form, PictureAreaPen pen);

/// Hides the frame and ends its area mode, whichever pen it has (Esc).
void CancelCutFrame(TMainForm &form);

/// The frame's mouse signals and its menu `PopupCut` with "Kopier område til klipbordet".
void ConnectCutFrame(TMainForm &form);

} // namespace quorelle::editor
