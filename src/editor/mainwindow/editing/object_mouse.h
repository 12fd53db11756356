#pragma once

#include "editor/common/object_press_fields.h"
#include "editor/mainwindow/base/mouse_neighbours.h"
#include "media/page/page_mouse.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <Qt>

class QWidget;

namespace quorelle::editor {

class TMainForm;

/// The link buttons for the object: by its `SkiftTil` (default the current page) and `MK_2P`.
ObjectLinkButtons ObjectLinkButtonsFor(const QString &skiftTil, const QString &mk2p, int currentPage);

/// The press dispatcher of every object kind; x and y are in the control's coordinates.
void ObjectMouseDown(TMainForm &form, int x, int y, Qt::MouseButton button, QWidget *control);
/// The release dispatcher.
void ObjectMouseUp(TMainForm &form, int x, int y, Qt::MouseButton button, QWidget *control);
/// The actions of the mouse entering and leaving an object in test mode.
void RunMouseInActions(TMainForm &form, QWidget *control);
void RunMouseOutActions(TMainForm &form);
/// The road of a click in test mode, run by `tiExecuteAFile`.
void tiExecuteAFileTimer(TMainForm &form);
/// Brings the tool windows to the front when the backdrop window is shown over the screen.
void BringToolWindowsToFrontOverBackdrop();

} // namespace quorelle::editor
