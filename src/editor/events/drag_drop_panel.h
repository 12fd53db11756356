#pragma once

// The action editor's drag-and-drop panel (`gbDragDrop`: which objects can be dragged, onto
// which targets, and what each drop does) and its points tab (the events that give points,
// the score and page-visit counts that fire actions, counter buttons).

#include <QString>
#include <QStringList>

class QListWidget;
class QListWidgetItem;
class QObject;

namespace quorelle::editor {

class TfmStatus;

/// Lays out the panel and the points tab in the action editor and connects their
/// handlers. Expects the window's `gbDragDrop` (holding `pnlDragDrop` with the drop row),
/// `gbScore` and `gbVisits`.
void BuildDragDropPanel(TfmStatus *status);
/// Sets the captions of the panel and the points tab in the chosen language.
void TranslateDragDropPanel(TfmStatus *status);

/// Makes the entry of the target list equal to `name` (the last such entry) the current
/// drop target, refills the drop row and marks the target on the page. Nothing without a
/// selected object or without such an entry.
void SelectDropTarget(const QString &name);
/// True when `name` is an entry of the target list box.
bool IsInDropTargetList(const QString &name);
/// Fills the target list box with `names`, each shown with its caption (ObjectLabel) and
/// found by its bare name.
void FillDropTargetList(QListWidget *list, const QStringList &names);
/// The object name of a target list entry.
QString DropTargetName(const QListWidgetItem *item);
/// The last row of the target list naming `name`, or -1.
int DropTargetRow(const QListWidget *list, const QString &name);
/// Removes the last occurrence of `id` from the main window's point-event list.
void RemovePointEvent(const QString &id);

/// The summary's drop handles for the selected `object`: a drop-target handle for each of
/// `targets`, `chosen` marked and chosen, and the object's drag handle when `dragable`.
void PlaceDropTargetHandles(const QString &object, const QStringList &targets, const QString &chosen,
                            bool dragable);
/// Shows or hides the note that the page's maximum score exceeds its point events.
void SetMaxPointNoteVisible(bool visible);

// Handlers of the panel's controls.
void btnDragDropClick();
void btnAddDDClick();
void btnDeleteDDClick();
void ListBox1MouseUp();
void cbDragableClick();
void cbJumpBackClick();
void cbCentrerClick();
void cbLockOnDropClick();
void seMaxPointChange();
void cbScoreOnlyOnceMouseUp();
/// Shared by the six point check boxes; `sender` tells which.
void cbMKMouseUp(QObject *sender);
void sePageVisitChange();
void btnAddCounterClick();
void btnAddCounter2Click();

} // namespace quorelle::editor
