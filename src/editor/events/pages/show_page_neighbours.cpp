#include "editor/events/pages/show_page_neighbours.h"
#include "editor/access/crossword_form.h"
#include "editor/access/memory_form.h"
#include "editor/access/scan_form.h"
#include "editor/common/scanning_services.h"

#include "editor/events/sounds/sound_recorder_form.h"
#include "core/play/event_keys.h"
#include "core/base/windows_color.h"
#include "editor/common/main_window_services.h"
#include "editor/common/tool_window_registry.h"
#include "editor/events/action_editor.h"
#include "editor/events/drag_drop_panel.h"
#include "editor/events/pages/page_transitions.h"
#include "editor/events/show_hide_objects.h"
#include "editor/events/object_links.h"
#include "editor/events/timelines/timeline_event_list.h"
#include "editor/events/timelines/timeline_form.h"
#include "editor/events/timelines/timelines.h"
#include "editor/mainwindow/testmode/line_reader.h"
#include "editor/mainwindow/testmode/memory_game.h"
#include "editor/mainwindow/testmode/object_animation.h"
#include "editor/mainwindow/editing/outline_frame.h"
#include "editor/mainwindow/editing/page_insert.h"
#include "editor/mainwindow/testmode/scoring.h"
#include "editor/properties/tekst_label_form.h"
#include "editor/project/page_list_form.h"
#include "editor/project/side_design.h"
#include "editor/project/tools/tools_window.h"
#include "media/windows/backdrop_frame.h"

#include <QCheckBox>

namespace quorelle::editor {

namespace {
ShowPageNeighbours showPageStandIns;
ShowPageNeighbours *installedShowPageNeighbours = nullptr;
} // namespace

ShowPageNeighbours::~ShowPageNeighbours() = default;

void ShowPageNeighbours::ClearDragState()
{
    // A press on the page being left must not drag an object of the next one.
    setTestDragActive(false);
}

void ShowPageNeighbours::ResetScanningState()
{
    if (ScanningServices *scan = scanning())
        scan->ResetScanningState();
}

void ShowPageNeighbours::LoadAutoScanSetting()
{
    editor::LoadAutoScanSetting();
}

void ShowPageNeighbours::RestartObjectAnimation()
{
    editor::RestartObjectAnimation();
}

void ShowPageNeighbours::ShowPageDesignFlags(bool autoTerminate, bool replay, bool allowPConPS, bool autoskift)
{
    if (TSideDesign *design = existingSideDesign())
        design->ShowPageDesignFlags(autoTerminate, replay, allowPConPS, autoskift);
}

void ShowPageNeighbours::SetPageToolButtons()
{
    if (TTools1 *tools = existingTools1())
        tools->SetPageLinkButtons();
}

void ShowPageNeighbours::RefreshBackgroundCopyLabels()
{
    editor::RefreshBackgroundCopyLabels();
}

void ShowPageNeighbours::SetupLineReader()
{
    editor::SetupLineReader();
}

bool ShowPageNeighbours::SoundRecorderRecording()
{
    return quorelle::editor::SoundRecorderRecording();
}

void ShowPageNeighbours::FillRecorderEvents(const QString &event)
{
    quorelle::editor::ListRecordableEvents(QStringLiteral("Siden"), event);
}

bool ShowPageNeighbours::CountLeftPageVisit(int page)
{
    return CountPageVisit(QString::number(page) + QStringLiteral("_SV"));
}

void ShowPageNeighbours::ShowPointCounters(int points, int visits)
{
    ShowPointCounterInButtons(points);
    ShowVisitCounterInButtons(visits);
}

void ShowPageNeighbours::SetPointNoteVisible(bool visible)
{
    SetMaxPointNoteVisible(visible);
}

std::optional<int> ShowPageNeighbours::InsertNewPage(const QString &name)
{
    if (!editor::InsertNewPage(PageInsertCaller::General, name, true, true))
        return std::nullopt;
    // The new page is the one shown now.
    return mainWindow()->CurrentPage();
}

void ShowPageNeighbours::ExecutePageLink()
{
    editor::ExecutePageLink();
}

void ShowPageNeighbours::StopAllTimelines()
{
    FreeTimelineTimers();
}

void ShowPageNeighbours::ClearTimelineEventList()
{
    ClearTimelineEvents();
}

void ShowPageNeighbours::ResetRecordButtons()
{
    if (MainWindowServices *w = mainWindow())
        w->SetRecButtons(nullptr, false);
}

void ShowPageNeighbours::SetActionEditorCaption(const QString &caption)
{
    if (QWidget *status = toolWindow(QStringLiteral("TfmStatus")))
        status->setWindowTitle(caption);
}

void ShowPageNeighbours::SetBackgroundSoundExists(bool exists)
{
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
    const QString section = core::pageSection(page);
    ShowObjectsFromKey(section, core::keys::SideVisVisObjekt);
    HideObjectsFromKey(section, core::keys::SideVisSkjulObjekt);
}

bool ShowPageNeighbours::TimelineTestRunning()
{
    TfmTimeline *window = fmTimelineIfMade();
    return window && window->TimelineTestRunning;
}

void ShowPageNeighbours::ClearTurnedMemoryCards()
{
    editor::ClearTurnedMemoryCards();
}

void ShowPageNeighbours::ListPageTimelines()
{
    LoadPageTimelines();
}

void ShowPageNeighbours::StartTimeline(const QString &name)
{
    editor::StartTimeline(name);
}

void ShowPageNeighbours::StopTimeline(const QString &name)
{
    editor::StopTimeline(name);
}

void ShowPageNeighbours::ShowPageInActionEditor()
{
    UpdateActionEditor(QStringLiteral("Siden"));
}

void ShowPageNeighbours::UpdateCrosswordButtons()
{
    if (TfmCrossword *crossword = existingFmCrossword())
        crossword->UpdateCrosswordButtons();
}

void ShowPageNeighbours::LoadMemorySettings()
{
    if (TfmMemory *memory = existingFmMemory())
        memory->LoadMemorySettings();
}

void ShowPageNeighbours::ShowMemoryBack(int page)
{
    TfmMemory *memory = existingFmMemory();
    if (memory && memory->isVisible())
        memory->ShowMemoryBack(page);
}

void ShowPageNeighbours::EndTest()
{
    MainWindowServices *w = mainWindow();
    if (w && !w->EditMode())
        w->designmode1Click();
}

ShowPageNeighbours &showPageNeighbours()
{
    return installedShowPageNeighbours ? *installedShowPageNeighbours : showPageStandIns;
}

void setShowPageNeighbours(ShowPageNeighbours *neighbours)
{
    installedShowPageNeighbours = neighbours;
}

void ShowPageNeighbours::ShowShuffleButtons()
{
    ShowBlendButtons();
}

} // namespace quorelle::editor
