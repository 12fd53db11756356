#pragma once

#include <QColor>
#include <QString>

class QAction;
class QWidget;

namespace quorelle::editor {

class MainWindowServices;

// Routines about the selection and the main window's own controls that many commands share.
// They work on mainWindow() and the registered tool windows; controls of the main window
// are found by their names (`shaA`, `shScanFeltTop1`, `btnOkRightText`, ...), and one that
// is missing is passed by.

/// Ends the current selection: no control, no page tag, no picked button, no selected
/// link. Unless the program is closing it also resets the alignment window's caption,
/// hides the resize grips, frees the drag-and-drop handles and, when the action editor is
/// visible, hides its 33 action buttons and its link group and disables `cbMI`, `cbMu`
/// and `cbRT`.
void ClearSelection();

/// Shows or hides the eight resize grips and brings each to the front; outside edit mode
/// they are always hidden.
void ShowResizeGrips(bool show);

/// Shows or hides the four edges of the first (or second) scanning frame; shown edges come
/// to the front.
void ShowFirstScanFieldFrame(bool show);
void ShowSecondScanFieldFrame(bool show);

/// Sizes the main window's text-answer buttons from the project by the rule the Viewer
/// shares (controls::LayOutAnswerButtons).
void LayoutTextAnswerButtons();

/// Makes a colour picked from the page or a colour dialog current in the colour controls
/// of the button, text field, speech bubble and picture properties and of the main
/// window's colour dialog `ColorDialog1`.
void SetPickedColor(const QColor &colour);

/// True when any selected object (`meSelectList`) is of the kind word ("billede", "tekst",
/// "hotspot", ...), compared exactly.
bool IsSelectionOfKind(const QString &kind);

/// True when the object name begins with "B", "V", "G" or "T" (exactly, upper case).
bool IsImageName(const QString &name);
bool IsVideoName(const QString &name);
bool IsGifName(const QString &name);
bool IsTextFieldName(const QString &name);

/// True when the id is one of the current page's point events (exact, case-sensitive).
bool IsPointEvent(const QString &id);

/// Tells the user that a command needs edit mode: "Projektet er ikke i "Redigeringstilstand"".
void SayNotInEditMode();

/// The height cut from a video object's stored height when it is laid out: its control
/// bar's room, 0 in edit mode or while the player shows the full control bar.
int GetControlbarHeight(const MainWindowServices &window, QWidget *video);

/// The item of the main window's hidden menu named `name`: an action that exists for its
/// shortcut only. Made (hidden, shortcut bound to the main window) the first time it is
/// asked for, so the code that builds a command and the table of items and shortcuts can
/// each reach it by name, in any order.
QAction *MainMenuItem(QWidget *form, const char *name);

} // namespace quorelle::editor
