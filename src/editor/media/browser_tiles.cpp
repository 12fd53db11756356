/*
 * Lays out browser tiles row by row and rebuilds the menu of recent folders, working only on the
 * widgets passed in.
 */
#include "editor/media/browser_tiles.h"

#include "core/files/folders.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QWidget>

namespace quorelle::editor {

void ArrangeBrowserTiles(QWidget *panel, const QList<QWidget *> &tiles, int panelWidth, QSize tile, int margin)
{
    int x = margin;
    int y = margin;
    int height = margin;
    for (QWidget *each : tiles) {
        each->move(x, y);
        height = y + tile.height();
        // The next tile would end at x + 2 * width. With margin 10, width 100 and panel 350, tiles
        // start at 10, 110 and 210; a fourth would end at 410 and wraps.
        if (panelWidth < x + 2 * tile.width()) {
            x = margin;
            y += tile.height();
        } else {
            x += tile.width();
        }
    }
    panel->resize(panelWidth, height + margin);
}

void FillRecentFolderMenu(QMenu *menu, QAction *first, const QStringList &recent,
                          const std::function<void(const QString &)> &choose)
{
    for (QAction *action : menu->actions())
        if (action != first) {
            menu->removeAction(action);
            // Deleted later, as the rebuild may come from this action's own triggered signal.
            action->deleteLater();
        }
    for (const QString &folder : recent) {
        if (folder.isEmpty() || !core::IsDriveReady(folder.at(0)) || !QDir(folder).exists())
            continue;
        QAction *item = menu->addAction(folder);
        QObject::connect(item, &QAction::triggered, menu, [choose, folder] { choose(folder); });
    }
}

} // namespace quorelle::editor
