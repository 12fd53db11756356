#pragma once

#include "editor/common/my_object.h"

#include <QList>
#include <QString>
#include <QStringList>

class QObject;
class QWidget;

namespace quorelle::core {
class IniDocument;
}

namespace quorelle::editor {

/// What the editor's subsystems use of the main window: the open project, the page's object
/// list and names, the selection, the mode flags and the main window's own controls.
/// The main window implements it; tests use a fake. Reached through mainWindow().
class MainWindowServices
{
public:
    virtual ~MainWindowServices();

    /// The project document of the open project file.
    virtual core::IniDocument &ProjectIni() = 0;

    /// Set once the program begins to shut down; long routines return at their next check.
    virtual bool Closing() const = 0;
    /// True in edit mode ("Redigeringstilstand"), false in test mode.
    virtual bool EditMode() const = 0;
    /// Number of the page shown.
    virtual int CurrentPage() const = 0;

    /// Folder of the project file, with a trailing "/".
    virtual QString ProjectFolder() const = 0;
    /// Project file name without extension.
    virtual QString ProjectName() const = 0;
    /// Extension of the project file with its dot (".qtb" while edited).
    virtual QString ProjectExt() const = 0;
    /// ProjectFolder + ProjectName + "/": holds billeder, lyd and tekster.
    QString DataFolder() const { return ProjectFolder() + ProjectName() + QLatin1Char('/'); }

    /// Head of the current page's object list (back-most first), or none.
    virtual PMyObject FirstObject() const = 0;
    /// The current page's object names in list order (the hidden memo `meObject`).
    virtual QStringList meObject() const = 0;
    /// The one selection record.
    virtual TSelectObject &SelectObject() = 0;

    /// The page background control.
    virtual QWidget *Siden() const = 0;
    /// The forward and back page-turn arrows.
    virtual QWidget *Frem() const = 0;
    virtual QWidget *Tilbage() const = 0;

    /// The components the main window owns, in the order they were made; look-ups by name
    /// take the first match.
    virtual QList<QObject *> components() const = 0;

    // The main window's own controls are components found by name (`lbSaveas`, the grips
    // `shaA`..., the timer `tiZuzerava`, `ColorDialog1`); what follows is state and routines.

    /// The main window itself: its caption, client size and frame.
    virtual QWidget *MainForm() const = 0;
    /// Switches between edit mode and test mode (the flag only).
    virtual void setEditMode(bool editMode) = 0;
    /// Sets `ProjectFolder` (with a trailing "/"), `ProjectName` and `ProjectExt`.
    virtual void setProjectPath(const QString &folder, const QString &name, const QString &ext) = 0;
    /// True while a project is named (`ProjectName` not empty).
    bool ProjectOpen() const { return !ProjectName().isEmpty(); }

    /// Closes the event-sound player `MediaPlayer1`; a player with nothing open is no error.
    virtual void CloseMediaPlayer1() = 0;
    /// Shows the start window and closes it again at once.
    virtual void ShowAndCloseStartForm() = 0;
    /// First display of the opened project (`ProjectIni` already holds it); switches edit
    /// mode on, or shows the read-only message and the start window when it cannot be saved.
    virtual void LoadProjectIntoEditor() = 0;
    /// Hides the action editor's drag-and-drop buttons and frees every object's drag handle.
    virtual void FreeAllDragDropHandles() = 0;

    /// The button picked while the dotted cut frame is shown, or none.
    virtual QWidget *PickedButton() const = 0;
    virtual void setPickedButton(QWidget *button) = 0;
    /// True when a link inside a text field is the selection.
    virtual bool LinkSelected() const = 0;
    virtual void setLinkSelected(bool selected) = 0;
    /// Names of the selected objects in selection order (`meSelectList`).
    virtual QStringList meSelectList() const = 0;
    /// The current page's point events (from the page key `PEvents`).
    virtual QStringList PointEventList() const = 0;
};

/// The editor's one main window; none before it is made and after it is gone.
MainWindowServices *mainWindow();
/// Called by the main window when it is made (with itself) and when it goes (with none).
void setMainWindow(MainWindowServices *window);

} // namespace quorelle::editor
