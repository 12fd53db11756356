#pragma once

#include "editor/common/editor_page_list.h"

#include <QString>

#include <functional>

class QObject;

namespace quorelle::editor {

/// The main window's `CurrentPageIndex` (0 without a main window), and its setter.
int CurrentPageIndex();
void setCurrentPageIndex(int index);

/// Resets the lists to a new project's two pages ("Side1"/1 and "Slut"/1000000, in the
/// interface language) after taking the page's objects off the screen, and clears the
/// tool window's page-name box. Nothing is saved.
void RydOp();

/// Calls `listener` after every change of the lists (each save, load, reset and renaming)
/// until `owner` is destroyed: the windows that show the page list follow it so.
void onPageListChanged(QObject *owner, std::function<void()> listener);
/// Calls the listeners; every routine here that changes the lists ends in it.
void NotifyPageListChanged();

/// Saves both files of the open project from the lists (sn.qtt first). A failure is told to
/// the author on the write road (ReportWrite) and the lists stay as they are, for the next
/// save; false then.
bool SavePageLists();
/// SavePageLists() for a caller that takes its change back on failure and tells the author
/// itself.
core::Status WritePageLists(core::Status *alsoFailed = nullptr);

/// Reads both files of the open project into the lists. A missing sn.qtt changes nothing.
/// Names missing at the end are completed and sn.qtt saved (atomically). The first name
/// goes into the page-name box and `CurrentPage` becomes the first number.
void LoadPageLists();

/// Renames every page but the closing page to "Side1", "Side2", ... after the author says
/// Yes to "Skal alle siderne omdøbes?", saves sn.qtt and shows the current page's new name.
void RenumberPageNames();

/// Removes every line whose number comes again later (the later line survives) and, when a
/// line went, saves both files; lists without such a line are not written.
void RemoveDuplicatePageLines();

/// Deletes page `page` with everything it owns (asks nothing; the caller confirmed).
/// `fromPageListMenu` is true when the page list's "Slet markeret side" asked: only
/// otherwise is the page shown left first (to the previous page, or the next when it is
/// the first line).
void DeletePage(bool fromPageListMenu, int page);

/// Puts a name into the main tool window's page-name box `edSideNavn` when that window
/// exists.
void SetPageNameBox(const QString &name);

} // namespace quorelle::editor
