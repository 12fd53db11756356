#pragma once

#include <QString>

class QWidget;

namespace quorelle::editor {

// The editor's places for the shared pop-up list (media/popup_window.h): the windows
// that show page objects outside the page at run time.

/// Registers a pop-up window; its label `lbName` holds the object's name.
void registerObjectPopUp(QWidget *popUp);

/// At a page show and a change of edit mode: frees each pop-up window whose object closes
/// on a page change (`CloseOnPageChange`, default true), every one in edit mode; the
/// others get the focus.
void ClosePopUpsOnPageChange();

/// Frees every pop-up window that shows another object than `name`.
void CloseOtherPopUps(const QString &name);

} // namespace quorelle::editor
