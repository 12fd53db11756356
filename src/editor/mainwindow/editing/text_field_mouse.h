#pragma once

#include <QPoint>
#include <QString>
#include <Qt>

class QMenu;
class QWidget;

namespace quorelle::controls {
class TRichEditWithLinks;
}

namespace quorelle::editor {

class TMainForm;

/// What the text fields' mouse handling asks of the text property window, which is built
/// elsewhere. Until it is built the stand-ins do nothing (the window is closed).
class TextFieldMouseNeighbours
{
public:
    virtual ~TextFieldMouseNeighbours();
    /// The text property window (`TFmTekst`).
    virtual bool TextPropertyWindowVisible() const;
    /// Closes the other property windows and shows the text property window centred over
    /// the main window, in front.
    virtual void ShowTextPropertyWindow();
};

TextFieldMouseNeighbours &textFieldMouseNeighbours();
/// Installs the services (the caller keeps ownership); nullptr restores the stand-ins.
void setTextFieldMouseNeighbours(TextFieldMouseNeighbours *services);

/// The main window's handlers of a text field's mouse and focus; positions are in the
/// field's viewport, as its mouse signals give them.
void TextFieldMouseEnter(TMainForm &form, QWidget *field);
void TextFieldMouseLeave(TMainForm &form, QWidget *field);
void TextFieldFocused(TMainForm &form, QWidget *field);
void TextFieldMouseDown(TMainForm &form, QWidget *field, Qt::MouseButton button, const QPoint &at);
void TextFieldMouseMove(TMainForm &form, QWidget *field, const QPoint &at);
void TextFieldMouseUp(TMainForm &form, QWidget *field, Qt::MouseButton button, const QPoint &at);
void TextFieldLinkClicked(TMainForm &form, const QString &linkText);

/// A double click on a text field: in edit mode it opens the text property window; in
/// test mode it sends the selected word when the project picks words by double click.
void TextFieldDoubleClicked(QWidget *field);

/// Spells the word on the page's spell button and says it, unless a spelling runs
/// (`tiSpell` is active for the length of one).
void SpellWord(TMainForm &form, const QString &word);

/// The height of a text field fitted to `lines` (1 or 2) lines of `lineHeight` pixels.
int FittedTextFieldHeight(int lineHeight, int lines);

/// The text fields' menu items: "Skrivebeskyt felt" (`Skrivebeskytfelt1`),
/// "Tilpas højde til 1 linie" (`ilpashjdetil1linie1`) and "Tilpas til 2 linier"
/// (`ilpastil2linier1`), added to `menu`.
void CreateTextFieldMenuItems(TMainForm &form, QMenu *menu);
/// Inverts the write protection of the selected text field.
void Skrivebeskytfelt1Click(TMainForm &form);
/// Fits the selected text field to one or two lines of its font.
void ilpashjdetil1linie1Click(TMainForm &form);
void ilpastil2linier1Click(TMainForm &form);

} // namespace quorelle::editor
