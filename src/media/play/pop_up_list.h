#pragma once

#include <QString>

class QWidget;

namespace quorelle::core {
class IniDocument;
}

namespace quorelle::media {

// The page's run-time closes pop-up windows by object name; the list knows them only as
// widgets with a hidden label `lbName`, so it needs nothing of the window that shows them.

/// Every window that shows a page object outside the page (`TfmPopUp`) registers here
/// when it is made; its label `lbName` holds the object's name. The list keeps the order
/// they were made in; a window that is freed drops out by itself.
void registerObjectPopUp(QWidget *popUp);

/// The open pop-up window of the object, or none.
QWidget *findObjectPopUp(const QString &name);

// A pop-up window that is freed leaves the list and the screen at once and is destroyed
// when the event in hand is over, so an action fired from inside a pop-up may close it.

/// At a page show and a change of edit mode: frees each pop-up window, newest first,
/// whose object closes on a page change (`CloseOnPageChange`, default true), or every one
/// when `closeEvery` (edit mode); the others get the focus. Events flow for 10 ms after
/// each window.
void ClosePopUpsOnPageChange(const core::IniDocument &projectIni, bool closeEvery);

/// Frees every pop-up window that shows another object than `name`, newest first, with
/// events flowing for 1 ms after each one freed.
void CloseOtherPopUps(const QString &name);

/// Frees every pop-up window that shows the object.
void ClosePopUpOf(const QString &name);

} // namespace quorelle::media
