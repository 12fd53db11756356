#pragma once

// The page change on an event, as the editor's test mode and the Viewer both decide it: which
// trigger reads which target in which section, the gates, the other project, the special
// targets and the jump back, and which of the four page-change timers carries the change out.
// Each program hands in its steps; showing the page, the end panel and the timers stay its own.

#include <QString>
#include <QStringList>

#include <functional>

namespace quorelle::core {

class IniDocument;
struct PageListFiles;

/// How long a page-shown change lets the page be seen before it goes on.
constexpr int kPageShownWaitMs = 1000;

/// The four page-change timers of the main window; each waits for its own kind of sound.
enum class PageChangeTimer {
    ObjectSound, ///< "tiObjektLydSideskift": clicks, links, mouse in and out, video positions
    PageSound,   ///< "tiSidelydSideskift": page shown, points, page visits
    AnswerSound, ///< "tiSuccesLydSideskift": right and wrong answers
    AtOnce,      ///< "tiSoundUndSideskift": memory game, drops, back, timelines
};
/// The main window's name of a page-change timer.
QLatin1String PageChangeTimerName(PageChangeTimer timer);

/// The steps of one page change. Empty queries answer false, empty texts are empty.
struct PageChangeSteps
{
    std::function<bool()> closing;
    /// False while editing without following a link: the editor's events change no page
    /// then. Empty: always true.
    std::function<bool()> mayChangePage;
    /// The special targets that turn back or end do nothing while editing.
    std::function<bool()> editMode;
    std::function<const IniDocument &()> project;
    std::function<int()> currentPage;
    std::function<void(int)> setCurrentPage;
    /// The project of the pending change (the program's `RemoteProject`), relative to the
    /// open project's folder or a full path; empty for this project.
    std::function<QString &()> remoteProject;

    /// A page object is selected: neither the page surface nor an arrow.
    std::function<bool()> pageObjectSelected;
    std::function<QString()> selectedName;
    /// The selection's tag: the clicked link's section, or a video position's key part.
    std::function<QString()> selectionTag;
    std::function<QString()> answeredField;
    std::function<QString()> draggedObject;
    std::function<QString()> dropTarget;
    /// The page's sound still plays: the mouse's and the links' changes wait for nothing.
    std::function<bool()> pageSoundPlaying;

    /// Starts a page-change timer.
    std::function<void(PageChangeTimer)> arm;
    int pageShownWaitMs = kPageShownWaitMs;

    /// A mouse-in or mouse-out target without its own other project keeps the pending one.
    bool mouseKeepsPendingProject = false;

    /// Following a link while editing: a link that points nowhere yet gets a new page.
    std::function<bool()> followingLink;
    std::function<void()> insertPageAndLink;
    /// An object click ends the following of a link.
    std::function<void()> endFollowingLink;

    // The special targets.
    std::function<PageListFiles()> pageLines;
    std::function<int()> pageListIndex;
    std::function<void(int)> setPageListIndex;
    /// The visit history, oldest first ("page#project file").
    std::function<QStringList()> visitedPages;
    std::function<QStringList()> randomPageNames;
    /// The entry of the previous random draw, kept for the program run.
    int *previousRandomDraw = nullptr;
    /// A random draw avoids the page on screen; else the page shown may be drawn again.
    bool randomAvoidsPageOnScreen = false;
    std::function<void()> showEndPanel;
    std::function<void()> hideEndPanel;

    // The page-turning commands.
    /// `AutoTerminate` past the last page: the play ends.
    std::function<void()> endPlay;
    /// The page on screen is about to be left by a turn back (its thumbnail is brought up
    /// to date).
    std::function<void()> leavingPage;
};

/// Reads the target of one trigger word ("ObjektKlikSideskift", "SideVisSkiftTil", ...) and
/// starts the change: `CurrentPage` (and the other project) become the target, the special
/// targets are resolved, and the trigger's timer is armed. A target that names no page, or
/// a special target that cannot be resolved, changes nothing and leaves any change already
/// pending as it was.
void RunPageChangeOnEvent(const PageChangeSteps &steps, const QString &trigger);

/// True when the section's other-project key (read with the pending project as default)
/// differs from the pending project, or its page key (read with `CurrentPage` as default)
/// from `CurrentPage`.
bool IsPageChangeTargetSet(const PageChangeSteps &steps, const QString &section, const QString &pageKey,
                           const QString &remoteKey);

/// A timeline's page change: the target of its event section (`TimelineInfo`, with its
/// other project `TimelineInfo_2P`), resolved as an event's and carried out at once.
void RunTimelinePageChange(const PageChangeSteps &steps, const QString &section);

/// The next-page command while playing (the arrow, its key, the automatic turn): one line
/// on, once the page sound allows; past the last ordinary page the play ends
/// (`AutoTerminate`), starts again at the first page (`Replay`) or shows the closing page.
void TurnToNextPage(const PageChangeSteps &steps);

/// The previous-page command: one line back, nothing on the first line; while playing only
/// once the page sound allows.
void TurnToPreviousPage(const PageChangeSteps &steps);

} // namespace quorelle::core
