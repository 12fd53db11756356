#pragma once

#include "controls/services/button_texts.h"
#include "core/base/project_scale.h"

#include <QCursor>
#include <QString>

class QPushButton;
class QWidget;

namespace quorelle::editor {

using core::IntMax;
using core::LastDelimiterBeforeEnd;

/// In edit mode stores the current page's thumbnail, billeder/pgt/<page>.jpg 300 pixels
/// wide in the main window's proportions, and redraws the page's tiles ("Image" + page) in
/// the page list window; without a tile the page list makes all its tiles anew.
void UpdatePageThumb();

/// The page's name from the editor's page list, or the translated "Side" and the number.
QString GetPageName(int page);

/// The property editors' "visible" box: `VisObjekt` of every selected object becomes the
/// value and its selection points are made again; "Vælg mindst 1 objekt" without a selection.
void SetSelectionVisible(bool visible);

/// Deletes the section's keys with an empty value and those holding "1234567" (except
/// `Caption`), then writes the project file. Nothing for an empty name.
void PurgeObjectKeys(const QString &section);

/// Returns whether [Project] open_editing was set, then sets it and writes the project file.
bool TestAndSetOpenEditing();

/// Sets `ProjectScale` from the main window's outer size.
void ComputeProjectScale();
/// A layout length scaled by `ProjectScale`.
int ScaleToProject(int value, bool roundUp);
/// 1536 / the main window's height.
double PictureScaleFactor();

/// Sets the screen cursor back to the default and `ObjectCursor` to 1, and loads the named
/// cursor ("BigRed" and "Speaker" only in test mode; "FloodFill", "CutCursor",
/// "CopyAreaCursor", "ColorPick", "Link") as custom cursor 1. "Default" and other names
/// leave custom cursor 1 as it was.
void LoadNamedCursor(const QString &name);
/// The program's custom cursor of a number (the arrow until one is loaded).
QCursor CustomCursor(int number);

/// Centres a form over another form, or on the screen when `other` is none.
void CenterFormOver(QWidget *form, QWidget *other);

// A window's "Luk" button: the windows' changes are stored as they are made, so it closes a
// window as its title-bar close does.
using controls::AddWindowCloseButton;
using controls::MakeWindowCloseButton;

} // namespace quorelle::editor
