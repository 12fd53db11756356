/*
 * Carries out what showing a page asks of other windows and subsystems. The default methods call a
 * slot that another window has filled, act on a window if there is one, or call a subsystem's
 * routine directly; with nothing to reach, they do nothing or give an empty answer.
 * showPageRoutines() holds one shared table of slots, read again at each call, so a slot filled
 * later works from then on. Callers go through showPageNeighbours(), which prefers an installed
 * object to the built-in one, so a subclass can replace some methods and inherit the rest.
 */
#include "editor/events/pages/show_page_neighbours.h"

#include "editor/common/call_if_filled.h"
#include "editor/common/scanning_services.h"

#include "core/base/windows_color.h"
#include "core/play/event_keys.h"
#include "editor/common/editing_routines.h"
#include "editor/common/editor_window_neighbours.h"
#include "editor/common/main_window_services.h"
#include "editor/common/tool_window_registry.h"
#include "editor/events/pages/page_transitions.h"
#include "editor/events/sounds/sound_recorder_form.h"
#include "editor/objects/page_neighbour_services.h"
#include "editor/objects/show_hide_objects.h"
#include "editor/project/page_list_form.h"
#include "editor/project/project_neighbours.h"
#include "editor/project/side_design.h"
#include "media/windows/backdrop_frame.h"

#include <QCheckBox>

namespace quorelle::editor {

namespace {
ShowPageNeighbours showPageStandIns;
// Not owned; null means that showPageStandIns answers.
ShowPageNeighbours *installedShowPageNeighbours = nullptr;
} // namespace

ShowPageRoutines &showPageRoutines()
{
    // Made on the first call, so slots can be filled from any static initialiser, whatever order
    // the source files are initialised in.
    static ShowPageRoutines routines;
    return routines;
}

ShowPageNeighbours::~ShowPageNeighbours() = default;

void ShowPageNeighbours::ClearDragState()
{
    callIfFilled(showPageRoutines().clearDragState);
}

void ShowPageNeighbours::ResetScanningState()
{
    if (ScanningServices *scan = scanning())
        scan->ResetScanningState();
}

void ShowPageNeighbours::LoadAutoScanSetting()
{
    callIfFilled(showPageRoutines().loadAutoScanSetting);
}

void ShowPageNeighbours::RestartObjectAnimation()
{
    callIfFilled(showPageRoutines().restartObjectAnimation);
}

void ShowPageNeighbours::ShowPageDesignFlags(bool autoTerminate, bool replay, bool allowPConPS, bool autoskift)
{
    // The window is made on first use: without one there is nothing to show the flags in.
    if (TSideDesign *design = existingSideDesign())
        design->ShowPageDesignFlags(autoTerminate, replay, allowPConPS, autoskift);
}

void ShowPageNeighbours::SetPageToolButtons()
{
    callIfFilled(showPageRoutines().setPageToolButtons);
}

void ShowPageNeighbours::RefreshBackgroundCopyLabels()
{
    // This slot is in the editor window's table; filling showPageRoutines() alone does not bring
    // it to life.
    callIfFilled(editorWindowRoutines().refreshBackgroundCopyLabels);
}

void ShowPageNeighbours::SetupLineReader()
{
    callIfFilled(showPageRoutines().setupLineReader);
}

bool ShowPageNeighbours::SoundRecorderRecording()
{
    // The full qualification is needed: the bare name would find this method first and call itself
    // without end.
    return quorelle::editor::SoundRecorderRecording();
}

void ShowPageNeighbours::FillRecorderEvents(const QString &event)
{
    quorelle::editor::ListRecordableEvents(QStringLiteral("Siden"), event);
}

bool ShowPageNeighbours::CountLeftPageVisit(int page)
{
    // With the slot empty the answer is false, which tells the caller that the test goes on.
    return callIfFilled(showPageRoutines().countLeftPageVisit, page);
}

void ShowPageNeighbours::ShowPointCounters(int points, int visits)
{
    callIfFilled(showPageRoutines().showPointCounters, points, visits);
}

void ShowPageNeighbours::SetPointNoteVisible(bool visible)
{
    callIfFilled(showPageRoutines().setPointNoteVisible, visible);
}

std::optional<int> ShowPageNeighbours::InsertNewPage(const QString &name)
{
    const auto &insert = editingRoutines().insertNewPage;
    // The slot is tested before the call because calling an empty std::function throws. An empty
    // slot and a refused insertion give the caller the same empty result.
    if (!insert || !insert(PageInsertCaller::General, name, true, true))
        return std::nullopt;
    // The new page is the one shown now.
    MainWindowServices *w = mainWindow();
    // The slot only tells whether a page was inserted, so the number is read from the main window
    // straight afterwards, before anything else can turn the page.
    return w ? std::optional<int>(w->CurrentPage()) : std::nullopt;
}

void ShowPageNeighbours::ExecutePageLink()
{
    callIfFilled(showPageRoutines().executePageLink);
}

void ShowPageNeighbours::StopAllTimelines()
{
    callIfFilled(showPageRoutines().stopAllTimelines);
}

void ShowPageNeighbours::ClearTimelineEventList()
{
    callIfFilled(showPageRoutines().clearTimelineEventList);
}

void ShowPageNeighbours::ResetRecordButtons()
{
    if (MainWindowServices *w = mainWindow())
        w->SetRecButtons(nullptr, false);
}

void ShowPageNeighbours::SetActionEditorCaption(const QString &caption)
{
    // Looked up by name and used as a plain QWidget, so the window's class need not be known here.
    if (QWidget *status = toolWindow(QStringLiteral("TfmStatus")))
        status->setWindowTitle(caption);
}

void ShowPageNeighbours::SetBackgroundSoundExists(bool exists)
{
    // findChild() wants both the object name and the type to match: if the box is renamed or
    // becomes another kind of widget, this silently stops working.
    if (QWidget *status = toolWindow(QStringLiteral("TfmStatus")))
        if (auto *box = status->findChild<QCheckBox *>(QStringLiteral("cbSoundEx")))
            box->setChecked(exists);
}

void ShowPageNeighbours::SetBackdropColor(int color)
{
    if (media::TfmFrame *frame = fmFrame())
        frame->setColor(core::colorFromWindows(color));
}

void ShowPageNeighbours::SelectPageListLine(int line)
{
    if (TfmSideliste *pageListWindow = existingFmSideliste())
        pageListWindow->SelectLine(line);
}

void ShowPageNeighbours::ShowPageShownObjects(int page)
{
    // Both lists come from the same page section. Hiding is asked for last, so an object named in
    // both is told to show and then to hide.
    const QString section = core::pageSection(page);
    ShowObjectsFromKey(section, core::keys::SideVisVisObjekt);
    HideObjectsFromKey(section, core::keys::SideVisSkjulObjekt);
}

bool ShowPageNeighbours::TimelineTestRunning()
{
    return callIfFilled(showPageRoutines().timelineTestRunning);
}

void ShowPageNeighbours::ClearTurnedMemoryCards()
{
    callIfFilled(showPageRoutines().clearTurnedMemoryCards);
}

void ShowPageNeighbours::ListPageTimelines()
{
    callIfFilled(showPageRoutines().listPageTimelines);
}

void ShowPageNeighbours::StartTimeline(const QString &name)
{
    callIfFilled(showPageRoutines().startTimeline, name);
}

void ShowPageNeighbours::StopTimeline(const QString &name)
{
    callIfFilled(showPageRoutines().stopTimeline, name);
}

void ShowPageNeighbours::ShowPageInActionEditor()
{
    callIfFilled(pageRoutines().updateActionEditor, QStringLiteral("Siden"));
}

void ShowPageNeighbours::UpdateCrosswordButtons()
{
    callIfFilled(showPageRoutines().updateCrosswordButtons);
}

void ShowPageNeighbours::LoadMemorySettings()
{
    callIfFilled(showPageRoutines().loadMemorySettings);
}

void ShowPageNeighbours::ShowMemoryBack(int page)
{
    callIfFilled(showPageRoutines().showMemoryBack, page);
}

void ShowPageNeighbours::EndTest()
{
    // The mode is checked first, so a call in edit mode, or a second call after the test has
    // ended, does not run the mode switch.
    MainWindowServices *w = mainWindow();
    if (w && !w->EditMode())
        w->designmode1Click();
}

ShowPageNeighbours &showPageNeighbours()
{
    // Chosen anew at each call. A reference kept by a caller does not follow a later
    // setShowPageNeighbours().
    return installedShowPageNeighbours ? *installedShowPageNeighbours : showPageStandIns;
}

void setShowPageNeighbours(ShowPageNeighbours *neighbours)
{
    // Only the pointer is kept, so the caller must pass nullptr before its object is destroyed;
    // otherwise the next showPageNeighbours() would return a dead object.
    installedShowPageNeighbours = neighbours;
}

void ShowPageNeighbours::ShowShuffleButtons()
{
    callIfFilled(projectRoutines().showBlendButtons);
}

} // namespace quorelle::editor
