#pragma once

#include "core/base/status.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace quorelle::core {

class IniDocument;

/// The closing page's number: always the last line, never deleted, renamed or moved.
constexpr int ClosingPageNumber = 1000000;

/// The page order of a project as its two page-list files hold it: `tekster/sn.qtt` with
/// one page name a line and `tekster/st.qtt` with the page numbers in the same order (the
/// closing page "Slut", number 1000000, last). The editor writes them; the editor's page
/// list and the Viewer read them.
struct PageListFiles
{
    QStringList names;
    QStringList numbers;

    /// The number at a position as an integer; nothing when the position has no number
    /// (the files disagree in length) or the line is not a number.
    std::optional<int> numberAt(qsizetype index) const;
};

/// The page-list file names inside a project's data folder.
QString PageNamesFile(const QString &dataFolder);
QString PageNumbersFile(const QString &dataFolder);

/// Reads both files of the data folder (found without regard to letter case), one item a
/// line as the editor wrote them (CR LF or LF; the line break after the last line ends it).
/// Nothing when sn.qtt does not exist or either file cannot be read; a st.qtt the project
/// never had (IsNeverHadFile) gives no numbers. The two lists
/// are not repaired when their lengths differ: callers check numberAt().
std::optional<PageListFiles> ReadPageListFiles(const QString &dataFolder);

/// The largest list file (a page list, the list of recent projects, another project's page
/// list) either program reads: a project of a hundred thousand pages lists them in a
/// fraction of this.
inline constexpr qint64 kMaxListFileBytes = 8LL * 1024 * 1024;

/// Whether a line of a page-number list (st.qtt) reads as a page number: digits alone, at
/// most nine of them, blanks around them allowed.
bool IsPageNumberEntry(const QString &line);

/// Whether a page number is one of the project's: from 1 up to the highest page number given
/// out (`Siden` `MaxSidetal`, default 1), one the project file names (`Siden` key or `Side` +
/// the number section), or the closing page's.
bool IsProjectPageNumber(const IniDocument &project, int page);

/// The lines of both page lists whose number reads as a page number (IsPageNumberEntry) of
/// the project (IsProjectPageNumber), trimmed, each name kept beside its number; every other
/// line is left out with a line in the log naming `numbersFile`. A packer makes a page of
/// each entry, so a line such as "../../x" must never reach one, nor page "0" or a number the
/// project never gave out become a page of nothing.
PageListFiles ProjectPageEntries(const PageListFiles &lists, const IniDocument &project, const QString &numbersFile);

/// The lines of a text file as a list box loads them; an unreadable file gives nothing, and
/// so does one larger than kMaxListFileBytes (with a line in the log naming it as too large).
QStringList ReadTextLines(const QString &file);

// ---- The editor's side: the rules every writer of the lists keeps -------------------------

/// The lists of a new project in the interface language: "Side1" and "Slut" (translated),
/// numbers "1" and "1000000".
PageListFiles InitialPageList();

/// Reads both files as the editor does: leading tabs and blanks of every line are dropped
/// (they mark nesting), then names missing at the end are completed (see CompletePageNames).
/// Nothing when sn.qtt does not exist. `namesCompleted` tells whether sn.qtt needs saving.
std::optional<PageListFiles> ReadEditorPageLists(const QString &dataFolder, bool *namesCompleted = nullptr);

/// When there are fewer names than numbers, gives every number without a name the name
/// "Slut" (translated) for the closing page and "Side" (translated) + the number otherwise.
/// True when names were added.
bool CompletePageNames(PageListFiles &lists);

/// A page name as the files can hold it: a line break would split one page into two lines
/// and a leading tab or blank would read back as nesting, so both are taken out.
QString PageNameForList(const QString &name);

/// Saves sn.qtt, then st.qtt, of the data folder (tekster/ must exist), each atomically:
/// one line per item ended by CR LF, Windows-1252 without a mark (UTF-8 with a mark when a
/// name holds a character that code page lacks, rather than lose it). When both fail, the
/// names' failure is returned and the numbers' goes to `alsoFailed`: a caller that keeps the
/// lists reports both, so both are written again.
Status WritePageListFiles(const QString &dataFolder, const PageListFiles &lists, Status *alsoFailed = nullptr);
/// Saves sn.qtt alone.
Status WritePageNamesFile(const QString &dataFolder, const QStringList &names);

/// The line of a page number, or -1.
qsizetype IndexOfPageNumber(const PageListFiles &lists, int page);

/// The name of a page: the name on the line whose number is `page`, or "Side"
/// (translated) + the number when no line has it.
QString GetPageCaption(const PageListFiles &lists, int page);

/// Every line but the last gets "Side" (translated) + its 1-based position.
void RenumberPageNameLines(PageListFiles &lists);

/// Removes every line whose number comes again further down, so that the later of two
/// lines with the same number survives. True when a line was removed.
bool RemoveDuplicatePageNumberLines(PageListFiles &lists);

/// Moves the page on line `from` of both lists so that it stands directly before the page
/// on line `onto`; dropped on the closing page (or on a line past the end) it becomes the
/// last page before it. The closing page never moves. The moved page's new line, or
/// nothing when `from` is no line or is the closing page's.
std::optional<qsizetype> MovePageLine(PageListFiles &lists, qsizetype from, qsizetype onto);

/// Width and height of a page tile of the page list's thumbnail panel, and the step between
/// tile columns and rows.
constexpr int PageTileSize = 155;

/// Where the page list's tiles lie on a panel of a width: each tile's top left in page
/// order, and the panel height that holds them. Tiles fill a row from column 3 in steps of
/// 155 and a new row begins once the panel is narrower than the last column + 310.
struct PageTileLayout
{
    QList<QPoint> places;
    int panelHeight = 0;
};
PageTileLayout LayoutPageTiles(qsizetype count, int panelWidth);

/// Where a picture of a size is drawn inside a tile, its aspect kept: smaller than the tile
/// it keeps its size, larger it gets 150 pixels on its long side from 3; centred on the
/// other side (or both) with the offset truncated. An empty size gives an empty rectangle.
QRect PageThumbPictureRect(QSize picture);

/// Inserts a page at a line of both lists; a line after the closing page is refused (the
/// page goes just before it). Returns the line used.
qsizetype InsertPageLine(PageListFiles &lists, qsizetype index, const QString &name, int number);

/// Gives a page a new name (made fit for the files). The closing page keeps its name: the
/// editor and the Viewer know it by being last, and the author by "Slut"/"End". True when a
/// line was renamed.
bool RenamePageLine(PageListFiles &lists, int page, const QString &name);

/// Deletes the line of a page number from both lists among all lines but the last, so the
/// closing page's line stays whatever number is asked for. True when a line went.
bool DeletePageLine(PageListFiles &lists, int page);

/// Gives out the next page number: `Siden` `MaxSidetal` + 1 written back (never lowered;
/// numbers of deleted pages are not given out again). `maxPageNumber` is the editor's
/// `MaxPageNumber`; the result is the new page's number.
int GiveOutPageNumber(IniDocument &project, int &maxPageNumber);

/// Removes what a page owns in the project document and the data folder, in this order: its
/// timelines (sections and event sounds), its objects (each name of `Objstr` handed to
/// `deleteObject`, which owns object deletion), its sound, video, background and thumbnail
/// files, then the sections `Side<n>` and `Video<n>` and the key n of `Siden`; the document
/// is written (a failure only logged). Every file removed lies inside the data folder;
/// names read from the document that are not one path component are passed by.
void DeletePageData(IniDocument &project, const QString &dataFolder, int page,
                    const std::function<void(const QString &)> &deleteObject);

} // namespace quorelle::core
