#pragma once

#include <QString>

class QWidget;

namespace quorelle::viewer {

/// Gives the page display the Viewer's show and hide of listed objects and its object
/// pop-up windows (`ShowViewerObjectPopUp`, `ClosePopUpsOnPageChange`,
/// `ShowListedObjects`, `HideListedObjects`), built on the steps both programs share.
void InstallViewerShowHide();

/// Shows or hides every object named in [section] key. Each object runs its own show or
/// hide effect (`ShowEffect`/`HideEffect` and their times), as the editor stores them; a
/// timeline event's list (key "TimelineInfo") runs the event's `Effect` and `EffectTime`.
/// A name that fails never ends a list.
void ShowListedObjects(const QString &section, const QString &key);
void HideListedObjects(const QString &section, const QString &key);

/// Shows an object in its pop-up window when it is a pop-up object; true when shown there
/// (or its open window got the focus). "read" is the page loader's call.
bool ShowViewerObjectPopUp(const QString &name, const QString &mode);

/// Frees every pop-up window of the object.
void ClosePopUpOf(const QString &name);

/// The text field that receives typed answers, set when a shown field asks for it
/// (`ShowTextTarget`); none when there is none.
QWidget *ViewerTextTarget();
/// Makes a text field the one that receives sent texts (the page loader's `TextTarget`).
void SetViewerTextTarget(QWidget *field);

/// Lays out the main window's answer buttons from the project's stored width and colour.
void LayOutViewerAnswerButtons();

} // namespace quorelle::viewer
