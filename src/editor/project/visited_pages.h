#pragma once

#include <QStringList>

namespace quorelle::editor {

// The visit history sits with the page list, which shows it, below the page changes that
// fill it.

/// The visit history (`olLastPage`), oldest first; it outlives project switches, since every
/// entry names its project.
QStringList &visitedPageHistory();

/// The visit history, oldest first, as the page-list window's `olLastPage` holds it.
QStringList VisitedPageEntries();
/// Empties the visit history, as the switch into test mode does.
void ClearVisitedPages();

} // namespace quorelle::editor
