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
};

/// The editor's one main window; none before it is made and after it is gone.
MainWindowServices *mainWindow();
/// Called by the main window when it is made (with itself) and when it goes (with none).
void setMainWindow(MainWindowServices *window);

} // namespace quorelle::editor
