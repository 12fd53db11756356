/*
 * Maps class names to tool windows and their hooks in one table shared by the program. The table
 * does not own the windows: it holds guarded pointers, which turn null when a window is destroyed,
 * so lookups report such an entry as not registered although it stays in the table.
 */
#include "editor/common/tool_window_registry.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace quorelle::editor {

namespace {

struct Entry
{
    QPointer<QWidget> window;
    ToolWindowHooks hooks;
};

QHash<QString, Entry> &registry()
{
    static QHash<QString, Entry> entries;
    return entries;
}

} // namespace

void registerToolWindow(const QString &className, QWidget *window, ToolWindowHooks hooks)
{
    registry().insert(className, Entry{window, std::move(hooks)});
}

void keepToolWindowRegistered(const QString &className, QWidget *window, ToolWindowHooks hooks)
{
    // A destroyed window reads as null here, so its successor is registered; a window still
    // registered keeps its first hooks.
    if (toolWindow(className) != window)
        registerToolWindow(className, window, std::move(hooks));
}

QWidget *toolWindow(const QString &className)
{
    const auto it = registry().constFind(className);
    return it == registry().constEnd() ? nullptr : it->window.data();
}

ToolWindowHooks toolWindowHooks(const QString &className)
{
    const auto it = registry().constFind(className);
    if (it == registry().constEnd() || !it->window)
        return {};
    return it->hooks;
}

void clearToolWindows()
{
    registry().clear();
}

} // namespace quorelle::editor
