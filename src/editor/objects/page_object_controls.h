#pragma once

#include "editor/common/my_object.h"

#include <QString>

class QMenu;
class QWidget;

namespace quorelle::editor {

// Small services on page object controls that the builders, the loader and later
// commands share.

/// The object-list node a control belongs to (the control's `Tag`), or none.
PMyObject ObjectNodeOf(const QWidget *control);
void setObjectNode(QWidget *control, PMyObject node);

/// Attaches a context menu of the main window to a control; none detaches it.
void setObjectPopupMenu(QWidget *control, QMenu *menu);
/// The context menu attached with setObjectPopupMenu(), or none.
QMenu *ObjectPopupMenu(const QWidget *control);
/// The control whose context menu `menu` was last opened on through setObjectPopupMenu(),
/// or none (also once that control is gone).
QWidget *PopupComponent(const QMenu *menu);

/// Starts or stops a GIF object's animation; other controls and GIFs without a picture are
/// left alone.
void SetGifAnimation(QWidget *control, bool animate);

/// Gives a text field a single-line border or none.
void setSingleBorder(QWidget *field, bool border);
/// True while a text field has a single-line border.
bool hasSingleBorder(const QWidget *field);

} // namespace quorelle::editor
