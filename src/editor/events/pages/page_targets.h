#pragma once

#include "editor/project/visited_pages.h"

#include <QString>
#include <QStringList>

namespace quorelle::core {
struct PageChangeSteps;
}

namespace quorelle::editor {

/// Hands a page change the page list, the visit history, the random pages and the end
/// panel, through which it resolves the special page targets.
void BindPageTargetSteps(core::PageChangeSteps &steps);

/// Page turning by one line of the page list (arrows, keys, automatic turn, line reader).
void GoToNextPage();
void GoToPreviousPage();
/// The end panel `pnlSlut` over the closing page.
void ShowEndPanel();
/// Edit mode: a new page before the closing page.
void AppendNewPage();
/// Brings the visit history up to date after a page is shown.
void RecordVisitedPage();

} // namespace quorelle::editor
