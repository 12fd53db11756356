#pragma once

#include <QString>

class QWidget;

namespace quorelle::editor {

// One property window is open at a time, and they share one place on the screen: a new
// selection replaces the open window by the one that fits it, where the open one was.
// The windows are found by class name among the registered tool windows; one that is not
// made yet is passed by.

/// Closes the property windows (the GIF, action editor, label editor, scanning,
/// choice-board, picture, text-field, button, page design and shape windows), all but
/// `keep` (a class name, or none).
void ClosePropertyForms(const QString &keep = QString());

/// After a new selection: the open property window's place given to all seven, then,
/// unless Shift is held for a multi-select, the open window replaced by the one that fits
/// the selection (none for a Flash movie, a video or a hotspot). With no window open
/// nothing is shown.
void SwitchPropertyForm();

/// One of the seven windows SwitchPropertyForm swaps (picture, GIF, label, text field, button,
/// shape, page design).
bool IsPropertyWindow(const QWidget *window);

/// A window centred over the main window's frame.
void CentreOverMainWindow(const QWidget &form, QWidget *window);
/// Raises and activates a window that is shown.
void BringToFrontWhenShown(QWidget *window);

/// The double clicks' road: the other windows closed, `mainName` centred over the main
/// window, `shownName` shown unless `mayShow` is false, a multi-select runs or the target
/// picker is open, and `mainName` brought to the front.
void OpenPropertyWindow(const QWidget &form, const QString &mainName, const QString &shownName, bool mayShow);

} // namespace quorelle::editor
