#pragma once

#include "core/base/status.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

namespace quorelle::core {

// The rules of the folder viewer and its thumbnail overview that need no window: which
// files of a linked folder are shown and in what order, the captions and sounds kept in
// the folder's "Quorelle" sub-folder, and the overview's pages and tile sizes. Both
// programs' windows use them, so an item index means the same item everywhere.

/// The item mask: "*.jpg;*.jpeg;*.png;*.avi;*.mts;*.mpg;*.mpeg;*.wmv;*.mov;*.mp4;*.ogv".
const QStringList &FolderViewerItemPatterns();
/// True when a file name matches the item mask (any letter case).
bool IsFolderViewerItem(const QString &fileName);
/// True for ".jpg", ".jpeg" and ".png" items; every other item is a video.
bool IsFolderViewerPicture(const QString &fileName);

/// The items of a folder (files only) in name order, reversed when `displayOrder` is 1.
/// `scope` is the folder's ShownFolderScope(): an item whose real path leads out of it is
/// left out with a log line.
QStringList ListFolderViewerItems(const QString &folder, int displayOrder, const QString &scope);

/// The count label: index + 1, " / ", the number of items.
QString FolderViewerCountText(int index, int count);
/// An index moved past either end comes round to the other (0 when there are no items).
int WrapFolderViewerIndex(int index, int count);

/// The folder's "Quorelle" sub-folder as it is on disk (any letter case), or where it
/// would be made.
QString FolderViewerDataFolder(const QString &folder);
/// The stem of an item's sound, "Quorelle/Sounds/" + the item's file name.
QString FolderViewerSoundStem(const QString &folder, const QString &item);
/// The item's sound file: stem + ".wav" first, then stem + ".mp3"; empty when it has none
/// or when it leads out of `scope`.
QString FolderViewerItemSound(const QString &folder, const QString &item, const QString &scope);

/// The caption key of an item: its file name made one INI name (a name holding "=", "["
/// or "]" would otherwise break the line it is stored in).
QString FolderViewerCaptionKey(const QString &item);
/// The item's caption from "Quorelle/text.ini" section "Captions" (empty when none, when
/// the file cannot be read or when it leads out of `scope`).
QString ReadFolderViewerCaption(const QString &folder, const QString &item, const QString &scope);
/// Stores the caption (an empty one removes the key), making "Quorelle" when missing. A
/// folder or file that cannot be written, or that leads out of `scope`, fails and says so.
Status WriteFolderViewerCaption(const QString &folder, const QString &item, const QString &text, const QString &scope);

/// The overview's pages: one entry per page holding the item indices each followed by "#"
/// ("0#1#2#"), full pages first; one empty page when there are no items.
QStringList ThumbPageList(int itemCount, int perPage);
/// The indices of a page entry; empty when it holds none.
QList<int> ThumbPageIndices(const QString &entry);

/// The tile size of the overview on a screen, and its rows after the rule at creation:
/// when a tile and its margin are lower than a big button, the rows become as many as fit.
struct ThumbTileLayout
{
    int width = 0;
    int height = 0;
    int rows = 0;
};
ThumbTileLayout ThumbTileLayoutFor(const QSize &screen, int cols, int rows, int margen, int bigButton);
/// The tile size for `cols` and `rows` (integer divisions of the screen less the margins).
QSize ThumbTileSize(const QSize &screen, int cols, int rows, int margen);

/// The size a thumbnail is drawn at on a tile: fitted to the tile less its margin at the
/// thumbnail's aspect, but never larger than the thumbnail is high.
QSize ThumbPictureSize(const QSize &thumbnail, const QSize &tile, int margen);

/// One level of the recorders' level display: the line at `x` from `top` to `bottom`
/// (around `middle`); `scroll` when the picture moves one pixel left instead of the point
/// moving on; `next` is the point of the following level.
struct LevelLine
{
    int x = 0;
    int middle = 0;
    int top = 0;
    int bottom = 0;
    bool scroll = false;
    int next = 0;
};
LevelLine LevelDisplayStep(int level, int drawpoint, int width, int height);

} // namespace quorelle::core
