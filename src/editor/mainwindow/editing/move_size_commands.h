#pragma once

#include "editor/common/move_step.h"

#include <QString>

class QWidget;

namespace quorelle::editor {

/// One named move or size command ("op", "ned", "højre", "venstre", "right190",
/// "down190", "up190", "centrer", "straek", "tilpas", "natsize", "størreWidth",
/// "mindreWidth", "størreHeight", "mindreHeight") on the selected object, with its undo
/// step first and its keys written last. Locked objects and test mode are left alone; an
/// unknown command changes nothing but still records and writes.
void MoveSizeSelectedObject(const QString &command, QWidget *control);

/// The selected label picture's font two points larger or smaller (never below 2).
void ResizeLabelFont(bool larger);

/// Gives the label editor the font size, widens its window to the widest line plus
/// `extraWidth`, stores the box width and font size and renders the label picture again.
/// Nothing happens while no label editor is there to measure with.
void ApplyLabelFontSize(QWidget *picture, int fontSize, int extraWidth);

/// Writes the selected object's keys through its kind's writer.
void WriteSelectedObjectKeys(QWidget *control);
/// Lays a button's picture (billeder/<name> ".bmp" or ".png") out again at the button's
/// size, with its `Margen` (default a twentieth of the width).
void RelayoutButtonPicture(QWidget *control);
/// Loads a picture object's file again at the control's size.
void ReloadObjectPicture(QWidget *control);

} // namespace quorelle::editor
