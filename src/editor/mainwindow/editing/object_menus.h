#pragma once

// The context menus of the page objects (their items, the handlers that prepare them before
// they open and the commands only they reach), the text-answer OK button's menu, the page
// list's name menu and the main window's small commands of the hidden menu.

#include <QString>

class QMenu;
class QWidget;

namespace quorelle::editor {

class TMainForm;

/// The tool window's and the text window's commands these handlers start. The stand-ins do
/// nothing until those windows are built.
class ObjectMenuNeighbours
{
public:
    virtual ~ObjectMenuNeighbours();
    /// The tool window's "Test projektet".
    virtual void TestProject();
    /// The text window's "Definer" of the right answer.
    virtual void DefineRightText();
    /// The tool window's saved-pages command.
    virtual void SavedPages();
    /// The tool window's object-properties command.
    virtual void ObjectProperties();
    /// The page list's "Gem aktuel side".
    virtual void SaveCurrentPage();
};

ObjectMenuNeighbours &objectMenuNeighbours();

/// The object a context menu was opened on; the current selection when the menu was opened
/// some other way.
QWidget *MenuObject(TMainForm &form, QMenu *menu);

// The handlers run before an object menu opens. Each swallows every error, so the menu
// always opens.
void PopupMenuImagePopup(TMainForm &form, QWidget *object);
void PopupMenuTextPopup(TMainForm &form, QWidget *object);
void PopupMenuGifPopup(TMainForm &form, QWidget *object);
void PopupMenuHotSpotPopup(TMainForm &form, QWidget *object);
void PopupMenuFlashPopup(TMainForm &form, QWidget *object);
void PopupMenuButtonPopup(TMainForm &form, QWidget *object);

/// A right-clicked button not yet selected becomes the only selection (edit mode, not while
/// the target picker is open or an area is being cut).
void SelectRightClickedButton(TMainForm &form, QWidget *button);

/// "Sæt forrest" / "Sæt bagest" of the object menus, on the object the menu was opened on.
void BringToFrontImageClick(TMainForm &form, QWidget *object);
void SendToBackImageClick(TMainForm &form, QWidget *object);
/// "Åben videolink": the object becomes the selection and plays its linked video.
void OpenvideolinkButtonClick(TMainForm &form, QWidget *object);

/// Ctrl+I: the page's unselected objects become the selection (edit mode only).
void InvertSelection1Click(TMainForm &form);
/// Ctrl+Q: every selected object gets the stored size of the first one.
void SameSize1Click(TMainForm &form);

/// The speaker handle of an object ("TT" + object name): reads the object's text aloud.
void btnZuzeRavaClick(TMainForm &form, QWidget *handle);

/// The text-answer OK button: checks the current answer field in test mode.
void btnOkRightTextClick(TMainForm &form);
/// "Større" (factor 1.2) and "Mindre" (0.8) of the OK button's menu.
void ScaleOkButton(TMainForm &form, double factor);
/// "Farve" of the OK button's menu: the colour dialog colours all three answer buttons.
void OkButtonColorFarve1Click(TMainForm &form);

/// The page-name menu of the page list, made on first use.
QMenu *PopupMenuSidenavn(TMainForm &form);
void PopupMenuSidenavnPopup(TMainForm &form);

// Small commands of the hidden menu, the end panel and the selection handles.
void StopScanClick(TMainForm &form);
void ManuelScan1Click(TMainForm &form);
void Juster1Click(TMainForm &form);
void miFollowLinkClick(TMainForm &form);
void miFollowLinkInsNewPageClick(TMainForm &form, QWidget *button);
void miGoBackClick(TMainForm &form);
/// The drop-target handle ("DD" + object name) released: that object is the drop target.
void epSPointDropMouseUp(TMainForm &form, QWidget *handle);
/// The drag handle released: the action editor with its drag-and-drop group.
void epSPointDragMouseUp(TMainForm &form);

/// Names and fills the object menus' items and connects every command above.
void ConnectObjectMenus(TMainForm &form);

} // namespace quorelle::editor
