/*
 * Gives the page-target functions bodies without effect: the navigation calls return at once, and
 * the history queries answer with page 0, an empty project name and an empty list.
 */
#include "editor/events/page_targets.h"

namespace quorelle::editor {

void GoToForwardTarget(platform::Timer *) {}
void GoToBackTarget(platform::Timer *) {}
void GoToEndPage(platform::Timer *) {}
void GoToAfterLastVisited(platform::Timer *) {}
void GoToRandomTarget(platform::Timer *) {}

int HistoryEntryPage(const QString &)
{
    return 0;
}

QString HistoryEntryProject(const QString &)
{
    return {};
}

QStringList VisitedPageEntries()
{
    return {};
}

void GoToNextPage() {}
void GoToPreviousPage() {}
void ShowEndPanel() {}
void AppendNewPage() {}
void RecordVisitedPage() {}

} // namespace quorelle::editor
