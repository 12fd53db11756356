#pragma once

class QAction;
class QWidget;

namespace quorelle::editor {

/// The item of the main window's hidden menu named `name`: an action that exists for its
/// shortcut only. Made (hidden, shortcut bound to the main window) the first time it is
/// asked for, so the code that builds a command and the table of items and shortcuts can
/// each reach it by name, in any order.
QAction *MainMenuItem(QWidget *form, const char *name);

} // namespace quorelle::editor
