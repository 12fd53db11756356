#pragma once

#include <QKeyCombination>

class QAction;
class QWidget;

namespace quorelle::editor {

/// The item of the main window's hidden menu named `name`: an action that exists for its
/// shortcut only. Made (hidden, shortcut bound to the main window) the first time it is
/// asked for, so the code that builds a command and the table of items and shortcuts can
/// each reach it by name, in any order.
QAction *MainMenuItem(QWidget *form, const char *name);

/// One item of the hidden menu `MainMenu1`: its name, the hidden sub-menu it sits in and
/// its shortcut (none when the item has no key or gets one from the mode switch).
struct MainMenuEntry
{
    const char *name;
    const char *subMenu;
    QKeyCombination keys;
};

/// Builds `MainMenu1` on the window: its sub-menus and every item with its shortcut.
/// Commands are connected to the items by the code that builds them.
void CreateMainMenu(QWidget *form);

} // namespace quorelle::editor
