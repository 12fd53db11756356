/*
 * Finds or makes shortcut actions on a window, with the object name as the only key.
 */
#include "editor/mainwindow/main_menu.h"

#include <QAction>
#include <QWidget>

namespace quorelle::editor {

QAction *MainMenuItem(QWidget *form, const char *name)
{
    if (!form)
        return nullptr;
    const QString itemName = QLatin1String(name);
    if (auto *item = form->findChild<QAction *>(itemName, Qt::FindDirectChildrenOnly))
        return item;
    auto *item = new QAction(form);
    item->setObjectName(itemName);
    item->setShortcutContext(Qt::WindowShortcut);
    // A shortcut works only for an action that a widget holds; being its child is not enough.
    form->addAction(item);
    return item;
}

} // namespace quorelle::editor
