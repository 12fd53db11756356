#pragma once

#include <QString>

class QWidget;

namespace quorelle::editor {

/// Every window that shows a page object outside the page at run time (`TfmPopUp`)
/// registers here when it is made; its label `lbName` holds the object's name. The list
/// keeps the order they were made in; a window that is freed drops out by itself.
void registerObjectPopUp(QWidget *popUp);

// A pop-up window that is freed leaves the list and the screen at once and is destroyed
// when the event in hand is over, so an action fired from inside a pop-up may close it.

/// At a page show and a change of edit mode: frees each pop-up window, newest first,
/// whose object closes on a page change (`CloseOnPageChange`, default true) or every one
/// in edit mode; the others get the focus. Events flow for 10 ms after each window.
void ClosePopUpsOnPageChange();

/// Frees every pop-up window that shows another object than `name`, newest first, with
/// events flowing for 1 ms after each one freed.
void CloseOtherPopUps(const QString &name);

} // namespace quorelle::editor
