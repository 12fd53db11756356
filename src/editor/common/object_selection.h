#pragma once

#include <QString>

class QObject;
class QWidget;

namespace quorelle::editor {

// Tests of what the current selection of the main window (mainWindow()) is. Each is false
// while the program is closing, when nothing is selected, when the page itself (`Siden`) is
// selected and when the selected control has no name; otherwise it looks at the name's
// first letter (and for "Q" names at the object's `AShape`).

bool IsImageSelected();
/// An image whose text file tekster/NAME.txt exists: a speech bubble or text label.
bool IsLabelImageSelected();
bool IsTextFieldSelected();
bool IsButtonSelected();
bool IsFlashSelected();
bool IsVideoSelected();
bool IsGifSelected();
bool IsShapeSelected();
bool IsHotspotSelected();

/// True when the page itself (`Siden`) is selected.
bool IsPageSelected();
/// True when something other than the page and the two page-turn arrows is selected.
bool IsAnyObjectSelected();

/// The first component of the main window, in component order, whose name is exactly `name`;
/// false (and `control` left alone) while closing or when none has it.
bool FindMainFormControl(const QString &name, QObject **control);

/// The main window's component named `name` when it is a widget; none while closing.
QWidget *MainFormWidget(const QString &name);

/// What the author sees of the object `name`: a button's caption or the first line of a
/// text field's text, shortened; empty when it shows no words.
QString ObjectShownText(const QString &name);
/// `name` followed by its shown text in quotes, or the name alone. Only for showing: code
/// finds objects by the bare name.
QString ObjectLabel(const QString &name);
/// A line of a list of the page's objects: `name`, its kind ("Knap", "Billede", ...) and its
/// shown text in quotes or, for a picture, the file it was made from. Only for showing.
QString ObjectListLabel(const QString &name);
/// The labels of a stored list of names (blank-separated), joined by blanks; the list as it
/// stands when it names nothing.
QString ObjectLabels(const QString &names);

/// The name of the selected control; empty when nothing is selected or there is no main window.
QString SelectedObjectName();

/// The first component of the main window whose section in the project document has
/// `Function` "ttt:spellbtn": the page's spelling button. None while closing.
QWidget *FindSpellButton();

/// Makes an object the current selection (`Ctrl` set, `sTag` emptied) and returns true.
/// An empty name selects `control` when one is given; otherwise the page's object list is
/// searched from its head, then "Frem" and "Tilbage" name the arrows. False while closing and
/// when nothing matches; the selection is then unchanged.
bool SelectObjectByName(const QString &name, QWidget *control = nullptr);

} // namespace quorelle::editor
