#include "editor/common/files/command_line.h"

#include "core/base/queued_messages.h"
#include "core/project/command_line_project.h"
#include "editor/common/main_window_services.h"

#include <QCoreApplication>

namespace quorelle::editor {

void ParseCommandLineProject()
{
    ParseCommandLineProject(QCoreApplication::arguments().mid(1));
}

void ParseCommandLineProject(const QStringList &parameters)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    // Made absolute before anything keeps it: the project folder and the recent list must
    // still name the project when the current folder has changed.
    const QString joined = parameters.join(QLatin1Char(' '));
    // Told once the start-up has shown its window; the start window then shows, no project named.
    if (const std::optional<QString> refused = core::LinkedProjectFileRefusal(joined)) {
        core::QueueWarning(*refused);
        w->setProjectPath(QString(), QString(), QString());
        return;
    }
    const core::CommandLineProject project =
        core::parseCommandLineProject(joined.isEmpty() ? QStringList() : QStringList{core::absoluteProjectPath(joined)});
    w->setProjectPath(project.folder, project.name, project.ext);
}

} // namespace quorelle::editor
