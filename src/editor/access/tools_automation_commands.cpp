// The main tool window's command that opens the task-template window.

#include "editor/tools/tools_window.h"

#include "editor/access/automation_form.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QToolButton>

namespace quorelle::editor {

// Puts both command buttons in one group and keeps them in members. Each click handler captures
// this window, so the window has to be alive whenever a button can be clicked.
void TTools1::makeAutomationCommands()
{
    QGroupBox *group = addGroup(QStringLiteral("GroupBox7"), QStringLiteral("Funktioner"));
    btnAutomation = addCommandButton(group, QStringLiteral("btnAutomation"), QStringLiteral("Auto-funktioner"),
                                     [this] { btnAutomationClick(); });
    ToolButton2 = addCommandButton(group, QStringLiteral("ToolButton2"), QStringLiteral("Auto"),
                                   [this] { ToolButton2Click(); });
}

void TTools1::btnAutomationClick()
{
    // Creating and showing the window is left to this call; nothing is kept here.
    ShowAutomationWindow();
}

} // namespace quorelle::editor
