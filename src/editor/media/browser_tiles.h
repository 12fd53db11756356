#pragma once

// What the image and the sound browser share: their tiles laid out in rows and their menu
// of recent folders.

#include <QList>
#include <QSize>
#include <QStringList>

#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace quorelle::editor {

/// Places `tiles` in creation order from (margin, margin), a new row whenever the next tile
/// would not fit `panelWidth`, and sizes `panel` to hold them.
void ArrangeBrowserTiles(QWidget *panel, const QList<QWidget *> &tiles, int panelWidth, QSize tile, int margin);

/// Rebuilds the recent-folders menu: `first` ("Find mappe i Stifinder") and then each folder of
/// `recent` whose place is ready and that exists; choosing one calls `choose` with it.
void FillRecentFolderMenu(QMenu *menu, QAction *first, const QStringList &recent,
                          const std::function<void(const QString &)> &choose);

} // namespace quorelle::editor
