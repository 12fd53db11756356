#pragma once

#include <QString>
#include <QStringList>

namespace quorelle::platform {
class Timer;
}

namespace quorelle::editor {

/// The special page targets of an event key, resolved when the event fires: each sets
/// `CurrentPage` and enables `timer`, the page-change timer the caller chose; a target that
/// cannot be resolved changes nothing.
void GoToForwardTarget(platform::Timer *timer);    ///< 999998, "#Frem"
void GoToBackTarget(platform::Timer *timer);       ///< 999997, "#Tilbage"
void GoToEndPage(platform::Timer *timer);          ///< 999996, "Slut"
void GoToAfterLastVisited(platform::Timer *timer); ///< 999995, "#Sidste + 1"
void GoToRandomTarget(platform::Timer *timer);     ///< 999994, "#Tilfældig"

/// The page of a visit-history entry ("page#project file"): `CurrentPage` when it has none.
int HistoryEntryPage(const QString &entry);
/// The project file of a visit-history entry; empty when it names none.
QString HistoryEntryProject(const QString &entry);
/// The visit history, oldest first, as the page-list window's `olLastPage` holds it.
QStringList VisitedPageEntries();
/// Empties the visit history, as the switch into test mode does.
void ClearVisitedPages();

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
