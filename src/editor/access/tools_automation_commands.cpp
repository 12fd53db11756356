// The main tool window's command that opens the task-template window.

#include "editor/project/tools_window.h"

#include "editor/access/automation_form.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QToolButton>

namespace quorelle::editor {

void TTools1::makeAutomationCommands()
{
    auto *group = Panel1->findChild<QGroupBox *>(QStringLiteral("GroupBox3"));
    if (!group)
        group = addGroup(QStringLiteral("GroupBox3"), QStringLiteral("Funktioner"));
    btnAutomation = addCommandButton(group, QStringLiteral("btnAutomation"), QStringLiteral("Auto-funktioner"),
                                     [this] { btnAutomationClick(); });
}

void TTools1::btnAutomationClick()
{
    ShowAutomationWindow();
}

} // namespace quorelle::editor
