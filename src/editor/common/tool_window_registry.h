#pragma once

#include <QColor>
#include <QString>

#include <functional>

class QWidget;

namespace quorelle::editor {

/// What a tool window offers the routines that walk over the tool windows, beyond showing
/// and hiding it.
struct ToolWindowHooks
{
    /// Shows the window filled with the page's current content (the templates and objects
    /// windows); without it restoring shows the window as it is.
    std::function<void()> showFilled;
    /// Makes a colour picked from the page or a colour dialog current in the window's
    /// colour controls.
    std::function<void(const QColor &)> takePickedColor;
};

/// Every editor tool window registers itself under its class name ("TTools1", "TfmStatus",
/// ...) when it is made. A window that has not been made, or is gone, is not registered,
/// and the routines that walk over the tool windows pass it by.
void registerToolWindow(const QString &className, QWidget *window, ToolWindowHooks hooks = {});

/// Registers a window made once and kept for the program's life, unless its class name
/// already holds it: tests forget the registrations between cases while the window stays,
/// so each getter of such a window registers it again when asked for it.
void keepToolWindowRegistered(const QString &className, QWidget *window, ToolWindowHooks hooks = {});

/// The window registered under a class name, or none.
QWidget *toolWindow(const QString &className);

/// The hooks of a registered window; empty hooks when none is registered.
ToolWindowHooks toolWindowHooks(const QString &className);

/// Forgets every registration (tests).
void clearToolWindows();

} // namespace quorelle::editor
