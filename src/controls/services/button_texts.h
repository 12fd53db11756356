#pragma once

#include <QString>

class QPushButton;
class QWidget;

class QAbstractButton;
class QKeyEvent;

namespace quorelle::controls {

/// Gives a button its caption from its Danish text in the interface language, again each
/// time the button is shown.
void CaptionButton(QAbstractButton *button, const QString &danish);

/// Gives a button whose face is a picture a name a screen reader reads (its accessible name,
/// and its tool tip unless the window gives it one): `danish` in the interface language, again
/// each time the button is shown, so a language chosen since it was made shows too.
void NameButton(QAbstractButton *button, const QString &danish);

/// A window's "Luk" button ("btnClose"), for the caller to place: it closes the window as its
/// title-bar close does. Its caption follows the interface language each time the window is
/// shown.
QPushButton *MakeWindowCloseButton(QWidget *window);

/// Closes `window` on a plain Esc and takes the key; false for any other key.
bool CloseOnEscape(QWidget *window, QKeyEvent *event);

/// The same button, put at the end of the window's own layout (a last row, at the right) or,
/// for a window placed by hand, in its bottom right corner.
QPushButton *AddWindowCloseButton(QWidget *window);

} // namespace quorelle::controls
