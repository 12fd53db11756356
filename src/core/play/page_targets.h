#pragma once

#include "core/base/windows_color.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace quorelle::core {

class IniDocument;
class SettingsStore;
struct PageListFiles;

/// The colour of the closing page while the end panel shows (a Windows RGB value).
constexpr WinColor kEndPanelColor = 0xA25300;

// ---- Visit history ----------------------------------------------------------------------
// One entry per shown page, oldest first: the page number, "#", and the full path of the
// project file the page belongs to, so a history survives switches between linked projects.

/// The entry of a page of a project file.
QString VisitEntry(int page, const QString &projectFile);
/// The page of an entry: the text before the first "#" as a whole number; `currentPage`
/// when that is no number.
int HistoryEntryPage(const QString &entry, int currentPage);
/// The project file of an entry: the text after the first "#" up to a further "#"; empty
/// when the entry has no "#".
QString HistoryEntryProject(const QString &entry);

/// Where a jump back to the last visited page leads.
struct VisitedTarget
{
    int page = 0;
    /// The full path of the entry's project file; the pending change opens it even when it is
    /// the open project, so a page of a project left by a link is shown in that project.
    QString project;
};

/// Starts a jump back (999999): with two entries or more `QTB` `GoBackPage` is written
/// true and the entry before the last is the target. Nothing with fewer entries, nothing
/// when that entry names no page, and nothing (`GoBackPage` removed again) when the
/// settings store cannot be written.
std::optional<VisitedTarget> StartJumpBack(const QStringList &history, SettingsStore &settings);

/// Brings the history up to date after a page was shown: after a jump back (`QTB`
/// `GoBackPage` set) the last entry, the page just left, goes (never the only one);
/// otherwise the shown page's entry is appended unless it is already the last. `GoBackPage`
/// is deleted either way. `limit` above 0 keeps only that many newest entries.
void RecordVisitedPage(QStringList &history, int page, const QString &projectFile, SettingsStore &settings,
                       int limit = 0);

// ---- Targets along the page list --------------------------------------------------------
// The closing page "Slut" is the list's last line; the line before it is the last ordinary
// page. `pageIndex` is the line of the page shown.

/// A move along the page list.
struct PageStep
{
    int pageIndex = 0;
    /// The number at that line; none when the line has none (the two files disagree).
    std::optional<int> page;
    /// The move went past the last ordinary page: the end panel shows over the closing page.
    bool endPanel = false;
};

/// One line on ("#Frem"); past the last ordinary page the closing page with the end panel,
/// where a further step stays.
PageStep ForwardStep(const PageListFiles &lists, int pageIndex);
/// One line back ("#Tilbage"); nothing on the first line.
std::optional<PageStep> BackStep(const PageListFiles &lists, int pageIndex);
/// The closing page with the end panel ("Slut").
PageStep EndStep(const PageListFiles &lists);

/// What the next-page command does in a running test (and the Viewer).
struct NextPageTurn
{
    /// Past the last ordinary page with `AutoTerminate`: the test ends, nothing else.
    bool terminate = false;
    PageStep step;
};
/// Past the last ordinary page: `autoTerminate` ends the test; else `replay` turns to the
/// first line; else the closing page with the end panel.
NextPageTurn NextPage(const PageListFiles &lists, int pageIndex, bool autoTerminate, bool replay);

/// Where "#Sidste + 1" leads.
struct AfterVisitedTarget
{
    /// The page visited before the current one.
    int visited = 0;
    /// The page after it in the list; none when the visited page is not in the list (then
    /// the visited page itself is the target) or `endPage` is set.
    std::optional<int> page;
    /// The visited page is the last ordinary page or later: the closing page is the target.
    bool endPage = false;
};
/// Nothing with fewer than two history entries. The entry's project plays no part.
std::optional<AfterVisitedTarget> AfterLastVisited(const PageListFiles &lists, const QStringList &history,
                                                   int currentPage);

// ---- Random page --------------------------------------------------------------------------

/// One page the random-page window offers, with whether it takes part.
struct RandomPageChoice
{
    QString name;
    /// The page's number; none when the numbers file has no number on its line.
    std::optional<int> page;
    /// `Side<n>` `InRandomList` is set.
    bool taking = false;
};
/// Every line of the page list but the closing page, in list order: the lines the names
/// file and the numbers file both reach, the numbers file's last line being the closing
/// page. A key holding no number counts as not set.
QList<RandomPageChoice> RandomPageChoices(const IniDocument &project, const PageListFiles &lists);

/// The names of the pages taking part in random changes: the names of the choices above
/// that take part, in list order.
QStringList RandomPageNames(const IniDocument &project, const PageListFiles &lists);

/// A random page ("#Tilfældig") drawn from `names`. A name leads to the number of the last
/// line (the closing page excepted) carrying it; a name that matches no page takes no part.
/// An entry leading to `avoidPage` is not drawn, nor the entry at `previousIndex` (the last
/// draw, remembered by the caller for the program run) while another entry can be. When
/// every remaining entry leads to one page that page is taken without a draw, unless it is
/// `avoidPage`; so every draw ends. Nothing when no entry leads to a page.
std::optional<int> DrawRandomPage(const PageListFiles &lists, const QStringList &names, int avoidPage,
                                  int &previousIndex);

// ---- Other projects -------------------------------------------------------------------------

/// The project file a pending page change names: `remoteProject` (relative to the open
/// project's folder, or a full path) without its last four characters, with ".qtb" when
/// that file exists, else ".qtp"; else the name as it stands. Empty when none exists. The
/// process's current folder plays no part.
QString ResolveLinkedProject(const QString &projectFolder, const QString &remoteProject);

} // namespace quorelle::core
