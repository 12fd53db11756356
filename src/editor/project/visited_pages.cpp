/*
 * Keeps the visit history in one function-local list, changed by reference and read as a copy.
 */
#include "editor/project/visited_pages.h"

namespace quorelle::editor {

QStringList &visitedPageHistory()
{
    static QStringList entries;
    return entries;
}

QStringList VisitedPageEntries()
{
    return visitedPageHistory();
}

void ClearVisitedPages()
{
    visitedPageHistory().clear();
}

} // namespace quorelle::editor
