#pragma once

class QWidget;

namespace quorelle::controls {

/// How much of a click a press without a pointer sends.
enum class ObjectPress { DownUp, DownClickUp };

/// Sends a page object the mouse events of a press that points nowhere: its mouse-down, (with
/// DownClickUp) its click, and its mouse-up, with the left button, no modifiers and the point
/// (0, 0). The events reach each program's own mouse road, so the press counts and starts the
/// object's actions as a press of the mouse does. A handler that takes the control away (a page
/// change) ends the sequence. Returns false, sending nothing, for a control that is no page
/// object with a mouse road (pictures and GIFs, shapes and hotspots, buttons, text fields,
/// movies and videos have one).
bool SendObjectPress(QWidget *control, ObjectPress press);

/// What a mouse click gives a page object, for a switch's select: SendObjectPress with the
/// click, so a memory card turns and a letter key types its letter as under the mouse.
inline bool ClickPageObject(QWidget *control)
{
    return SendObjectPress(control, ObjectPress::DownClickUp);
}

} // namespace quorelle::controls
