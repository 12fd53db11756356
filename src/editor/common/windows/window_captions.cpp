/*
 * Composes the main window's title from the project settings and passes it on to the tool windows.
 */
#include "editor/common/windows/window_captions.h"

#include "core/project/ini_document.h"
#include "editor/common/main_window_services.h"
#include "editor/common/tool_window_registry.h"

#include <QWidget>

namespace quorelle::editor {

void UpdateWindowCaptions()
{
    MainWindowServices *w = mainWindow();
    if (!w || w->Closing())
        return;
    QWidget *main = w->Form();
    if (w->ProjectOpen()) {
        const core::IniDocument &ini = w->ProjectIni();
        // The default "-" lets a missing version take the same path as a stored "-".
        const QString version = ini.readString(QStringLiteral("Project"), QStringLiteral("Version"), QStringLiteral("-"));
        const QString suffix = version == QLatin1String("-") ? QString() : QStringLiteral(" - Version: ") + version;
        main->setWindowTitle(ini.readString(QStringLiteral("Project"), QStringLiteral("Titel"), w->ProjectName()) + suffix);
    }
    // Reads the title back from the main window after it was set, so this step serves with and
    // without a project.
    for (const QString &tools : {QStringLiteral("TTools1"), QStringLiteral("TTools2")}) {
        if (QWidget *window = toolWindow(tools))
            window->setWindowTitle(main->windowTitle());
    }
}

} // namespace quorelle::editor
