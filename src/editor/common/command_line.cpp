/*
 * Passes the project given as program parameters to the main window, as folder, name and
 * extension.
 */
#include "editor/common/command_line.h"

#include "core/command_line_project.h"
#include "editor/common/main_window_services.h"

#include <QCoreApplication>

namespace quorelle::editor {

void ParseCommandLineProject()
{
    // The first argument is the program itself, so parsing starts at the second.
    ParseCommandLineProject(QCoreApplication::arguments().mid(1));
}

void ParseCommandLineProject(const QStringList &parameters)
{
    // Without a main window the parameters are dropped, not kept for later.
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    const core::CommandLineProject project = core::parseCommandLineProject(parameters);
    w->setProjectPath(project.folder, project.name, project.ext);
}

} // namespace quorelle::editor
