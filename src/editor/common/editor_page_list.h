#pragma once

#include "core/project/page_list.h"

#include <QString>

class QImage;
class QLabel;

namespace quorelle::editor {

/// The open project's page order as the editor holds it: the page list window's two lists
/// (`olSideNavn` names, `olSidetal` numbers, one item per page, the closing page last) and
/// `MaxPageNumber` (the highest page number given out). Every change is made to both lists
/// and then both files are saved. The line of the page shown, `CurrentPageIndex`, is the
/// main window's.
struct EditorPageList
{
    core::PageListFiles lists = core::InitialPageList();
    int MaxPageNumber = 1;
};

/// The number of the picked-pictures page and the suffix of every name made for it.
inline constexpr int kPickedPicturesPage = 10000;

/// The editor's one page list.
EditorPageList &pageList();

/// The name of a page in the lists, or "Side" (translated) + the number.
QString GetPageCaption(int page);

/// The caption of the page-name menu's renumbering item for `pageNames` names (the closing
/// page included).
QString RenumberPagesCaption(int pageNames);

/// Draws a page's tile: the picture in its place keeping its aspect (reduced when larger
/// than the tile) on the button face, the page's name at the foot on white.
void DrawPageTile(QLabel *tile, const QImage &picture, const QString &pageName);

} // namespace quorelle::editor
