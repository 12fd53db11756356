#pragma once

#include "editor/common/main_window_routines.h"

#include <QKeyCombination>

class QAction;
class QWidget;

namespace quorelle::editor {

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
