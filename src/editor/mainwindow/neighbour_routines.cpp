/*
 * Fills the tables of callbacks through which other parts of the editor reach windows and services
 * they do not call directly. InstallNeighbourRoutines runs one function per table, and each of
 * these takes a reference to a shared table and assigns lambdas to its entries. The lambdas
 * capture nothing and look up their window when they are called, so installing needs no window to
 * exist and a window that is closed and made again is still found. Where a window may be absent,
 * the callback does nothing or gives a neutral answer such as false, 0 or default settings.
 */
#include "editor/mainwindow/neighbour_routines.h"

#include "controls/objects/zel_button.h"
#include "core/files/shell_files.h"
#include "core/files/write_report.h"
#include "core/project/ini_document.h"
#include "core/project/project_file_check.h"
#include "editor/access/crossword_form.h"
#include "editor/access/memory_form.h"
#include "editor/access/scan_form.h"
#include "editor/access/talk_form.h"
#include "editor/common/editing_routines.h"
#include "editor/common/editor_window_neighbours.h"
#include "editor/common/editor_window_routines.h"
#include "editor/common/play/editor_page_player_slot.h"
#include "editor/events/action_editor.h"
#include "editor/events/action_writers.h"
#include "editor/events/click_neighbour_services.h"
#include "editor/events/drag_drop_panel.h"
#include "editor/events/event_sound_commands.h"
#include "editor/events/object_links.h"
#include "editor/events/pages/page_design.h"
#include "editor/events/pages/page_targets.h"
#include "editor/events/pages/show_page.h"
#include "editor/events/pages/show_page_neighbours.h"
#include "editor/events/picture_choice.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/events/sounds/sound_recorder_form.h"
#include "editor/events/status_form.h"
#include "editor/events/timelines/timeline_event_list.h"
#include "editor/events/timelines/timeline_form.h"
#include "editor/events/timelines/timelines.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/base/window_commands.h"
#include "editor/mainwindow/editing/outline_frame.h"
#include "editor/mainwindow/testmode/editor_page_player.h"
#include "editor/mainwindow/testmode/line_reader.h"
#include "editor/mainwindow/testmode/memory_game.h"
#include "editor/mainwindow/testmode/object_animation.h"
#include "editor/mainwindow/testmode/scoring.h"
#include "editor/mainwindow/testmode/test_drag.h"
#include "editor/media/editor_folder_viewer.h"
#include "editor/media/images_board.h"
#include "editor/objects/factory_neighbour_services.h"
#include "editor/objects/page_neighbour_services.h"
#include "editor/objects/undo/fm_undo.h"
#include "editor/objects/undo/undo_control_state.h"
#include "editor/objects/undo/undo_store.h"
#include "editor/packaging/update_pack_form.h"
#include "editor/project/grid_form.h"
#include "editor/project/page_lists.h"
#include "editor/project/project_neighbours.h"
#include "editor/project/side_design.h"
#include "editor/properties/button_form.h"
#include "editor/properties/picture_properties.h"
#include "editor/properties/property_switching.h"
#include "editor/properties/tekst_form.h"
#include "editor/properties/tekst_label_form.h"
#include "editor/tools/tools_window.h"
#include "media/sound/event_sound_rule.h"

#include <QCheckBox>
#include <QSpinBox>

#include <algorithm>

namespace quorelle::editor {

namespace {

void installFactoryRoutines()
{
    // Taken by reference, as in the functions below: with a copy, the assignments would be lost
    // when the function returns.
    FactoryRoutines &routines = factoryRoutines();
    routines.hiddenParent = []() -> QWidget * { return fmUndo(); };
    routines.undoIdle = [] { return UndoIdle(); };
    routines.addUndoEntry = [](const QString &undoType, const QString &objectName) {
        AddUndoEntry(undoType, objectName);
    };
    routines.removeLastUndoHistoryEntry = [] { undoStore().removeLastHistoryEntry(); };
    routines.runUndoStep = [](const QString &undoType, const QStringList &keptSections,
                              const std::function<bool()> &change) {
        // The step has to be open before change() runs, because it brackets that change: a false
        // result rolls it back, a true one leaves it standing. The result goes back to the caller
        // either way. An empty change function would throw when called, so callers have to pass a
        // real one.
        UndoStep step(undoType, keptSections);
        const bool made = change();
        if (!made)
            step.rollBack();
        return made;
    };
    routines.keepUndoDataFile = [](const QString &folder, const QString &fileName) {
        undoStore().keepDataFile(folder, fileName);
    };
    routines.saveFreeStyleScanList = [] { SaveFreeStyleScanList(); };
    routines.deletePage = [](int page) { DeletePage(false, page); };
    routines.pageHasLineReader = [] { return PageHasLineReader(); };
    routines.setPictureEditorFitToPage = [](bool fit) {
        // Updates the box only in a picture editor that exists already; the setting alone is no
        // reason to make the window.
        if (TfmEgenskBillede *pictures = existingFmEgenskBillede())
            pictures->cbTilpasTilSide->setChecked(fit);
    };
    routines.crosswordCreating = [] {
        const TfmCrossword *crossword = existingFmCrossword();
        // No crossword window counts as not creating.
        return crossword && crossword->IsCreating;
    };
    routines.pictureBoardSettings = [] {
        PictureBoardSettings settings;
        const TImagesBoard *board = existingImagesBoard();
        // Without a board the caller gets the settings as PictureBoardSettings initialises them.
        if (!board)
            return settings;
        settings.fitToPage = board->Indstcentreret1->isChecked();
        settings.fixedHeight = board->cbHeight->isChecked();
        // Height and width never go below 20, whatever the boxes say: 5 becomes 20, while 300
        // stays 300. The limit applies also when the matching check box is off.
        settings.height = std::max(20, board->seHeight->value());
        settings.fixedWidth = board->cbWidth->isChecked();
        settings.width = std::max(20, board->seWidth->value());
        return settings;
    };
    routines.fitImageToPage = [](QWidget *image) {
        // The new picture is the current selection already.
        if (image)
            fmEgenskBillede()->btnTilpasTilSideClick();
    };
    routines.resetPictureBrightnessStep = [] {
        if (TfmEgenskBillede *window = existingFmEgenskBillede())
            window->BrightnessStep = 0;
    };
    routines.forgetSingleLineDisplay = [] {
        if (LineReader *reader = lineReader())
            reader->ForgetField();
    };
    routines.forgetCurrentTimeline = [] { ForgetCurrentTimeline(); };
    routines.labelEditorLook = [] { return CurrentLabelEditorLook(); };
}

// Most entries here act on property windows that may be closed, so they fetch the existing window
// and do nothing without one.
void installEditorWindowRoutines()
{
    EditorWindowRoutines &routines = editorWindowRoutines();
    routines.applyPageDesign = [] { ApplyPageDesign(); };
    // The windows are made on first use and may be gone again: each call asks for the one
    // that exists now, and passes by when there is none.
    routines.loadPageDesignSettings = [] {
        if (TSideDesign *design = existingSideDesign())
            design->LoadPageDesignSettings();
    };
    routines.stopSoundRecorder = [] { StopSoundRecorder(); };
    routines.loadTextFieldPanel = [] {
        if (TFmTekst *window = existingFmTekst())
            window->LoadTextFieldPanel();
    };
    routines.loadButtonEditor = [](QWidget *button) {
        // The cast gives null for a widget that is not a TZelbutton, and LoadButtonEditor then
        // receives that null.
        if (TfmButton *window = existingFmButton())
            window->LoadButtonEditor(qobject_cast<controls::TZelbutton *>(button));
    };
    routines.closeLabelEditor = [] {
        if (TfmTekstLabel *editor = existingFmTekstLabel())
            editor->close();
    };
    routines.saveTextLabel = [](QWidget *image) { SaveTextLabel(image); };
    // Releases the mouse sound and the page sound together, the same two flags that the mode
    // switch sets when it changes direction.
    routines.setEventSoundsDone = [] {
        SoundFree().MouseSoundFree = true;
        SoundFree().PageSoundFree = true;
    };
    routines.refreshBackgroundCopyLabels = [] { RefreshBackgroundCopyLabels(); };
    routines.clearVisitedPages = [] { ClearVisitedPages(); };
    routines.eventSoundEnded = [](const QString &file) { MediaPlayer1Notify(file); };
    routines.restartLineReader = [] {
        SetupLineReader();
        // Fetched after the setup and not before, because a pointer taken earlier need not be the
        // reader that the setup leaves in place. There may also be none, and then nothing is
        // shown.
        if (LineReader *reader = lineReader()) {
            reader->SLDIndex = -1;
            reader->ShowNextReaderLine();
        }
    };
}

void installPageRoutines()
{
    PageRoutines &routines = pageRoutines();
    routines.shuffledCardName = [](const QString &name) { return GetShuffledCardName(name); };
    routines.updateActionEditor = [](const QString &name) { UpdateActionEditor(name); };
    routines.loadScanSettings = [] {
        editor::LoadScanSettings();
    };
    // The grid settings belong to a window, so they are loaded only when that window has been
    // made.
    routines.loadPageGridSettings = [] {
        if (TfmGrid *grid = existingFmGrid())
            grid->LoadPageGridSettings();
    };
    routines.shuffleMemoryCards = [](int mode) {
        editor::ShuffleMemoryCards(mode);
    };
    routines.showButtonAnimation = [](QWidget *button) {
        editor::ShowButtonAnimation(button);
    };
    routines.lowerBackgroundVolume = [] {
        editor::LowerBackgroundVolume();
    };

}

// These entries serve project handling. Those that need the main form or the main window's
// services test for them at each call, so a call made before the window exists does nothing.
void installProjectRoutines()
{
    ProjectRoutines &routines = projectRoutines();
    routines.rebuildPage = [](int page) { RebuildPage(page); };
    routines.setBackdropColor = [](int color) { showPageNeighbours().SetBackdropColor(color); };
    routines.closePropertyForms = [](const QString &keep) { ClosePropertyForms(keep); };
    routines.resetPictureChoiceMode = [] { ResetPictureChoiceMode(); };
    routines.setProjectAutoSpeak = [](bool external) { SetProjectAutoSpeak(external); };
    routines.showBlendButtons = [] { ShowBlendButtons(); };
    routines.closeAllPageVideos = [] {
        if (TMainForm *form = MainForm())
            form->CloseAllPageVideos();
    };
    routines.confirmQuit = [](bool ask) {
        if (TMainForm *form = MainForm())
            form->ConfirmQuit(ask);
    };
    routines.goToPreviousPage = [] {
        editor::GoToPreviousPage();
    };
    routines.goToNextPage = [] {
        editor::GoToNextPage();
    };
    routines.showPage = [](int page) {
        if (MainWindowServices *w = mainWindow()) {
            // ShowPage takes no page argument and draws the current one, so the number has to be
            // set first. Without main window services neither step happens, and the page on show
            // stays.
            w->setCurrentPage(page);
            editor::ShowPage();
        }
    };
    routines.reopenProjectIni = [] {
        // The main form has its own way of reopening and does the whole job. The steps below serve
        // only when there are main window services but no such form.
        if (TMainForm *form = MainForm()) {
            form->ReopenProjectIni();
            return;
        }
        MainWindowServices *w = mainWindow();
        if (!w)
            return;
        // A reference to the window's own document, so the reading below refills it in place and
        // everyone who holds it sees the new content.
        core::IniDocument &ini = w->ProjectIni();
        // The mark is removed and the file saved before the document is read again; otherwise the
        // reading could bring the old mark back.
        ini.deleteKey(QStringLiteral("Project"), QStringLiteral("open_editing"));
        core::ReportWrite(ini.updateFile());
        // The parts are joined without adding anything, so the folder has to end in a separator
        // and the extension has to bring its dot: "work/" with "farm" and ".abc" gives
        // work/farm.abc.
        const QString file = w->ProjectFolder() + w->ProjectName() + w->ProjectExt();
        core::MakeFileWritable(file);
        // A failed read ends here, before the open mark is set again and before the undo history
        // is dropped.
        if (!core::ReadProjectDocument(ini, file))
            return;
        // Has to follow the reading, since a mark set earlier would be part of the content that
        // the reading replaces.
        TestAndSetOpenEditing();
        // The stored undo steps belong to the state before the reopening, so they are dropped once
        // the new content is in.
        undoStore().reset();
    };
    routines.chooseProjectsFolder = [] {
        Tools1()->Placeringafprojekter1Click();
    };
    routines.updatePackage = [] {
        ShowUpdatePackDialog();
    };

}

void installClickRoutines()
{
    ClickRoutines &routines = clickRoutines();
    routines.lineReaderCommand = [](const QString &handler) {
        // A command that arrives when there is no line reader is dropped silently.
        if (LineReader *reader = lineReader())
            reader->RunCommand(handler);
    };

}

// These entries are the work that showing a page needs from timelines, counters, scanning, memory
// games and the tool window. Several are plain pass-throughs; the rest guard against a window that
// has not been made.
void installShowPageRoutines()
{
    ShowPageRoutines &routines = showPageRoutines();
    routines.clearDragState = [] {
        // A press on the page being left must not drag an object of the next one.
        setTestDragActive(false);
    };
    routines.loadAutoScanSetting = [] {
        editor::LoadAutoScanSetting();
    };
    routines.restartObjectAnimation = [] {
        editor::RestartObjectAnimation();
    };
    routines.setPageToolButtons = [] {
        if (TTools1 *tools = existingTools1())
            tools->SetPageLinkButtons();
    };
    routines.setupLineReader = [] {
        editor::SetupLineReader();
    };
    routines.countLeftPageVisit = [](int page) -> bool {
        // The key is the page number with _SV behind it, so leaving page 12 counts 12_SV. The mode
        // switch builds the same form for the page on which a test begins, and the two have to
        // stay alike for that page to be counted like the others.
        return CountPageVisit(QString::number(page) + QStringLiteral("_SV"));
    };
    // Both arguments are plain integers, so swapping them would compile and show each number in
    // the other's buttons: points come first, visits second.
    routines.showPointCounters = [](int points, int visits) {
        ShowPointCounterInButtons(points);
        ShowVisitCounterInButtons(visits);
    };
    routines.setPointNoteVisible = [](bool visible) {
        SetMaxPointNoteVisible(visible);
    };
    routines.executePageLink = [] {
        editor::ExecutePageLink();
    };
    routines.stopAllTimelines = [] {
        FreeTimelineTimers();
    };
    routines.clearTimelineEventList = [] {
        ClearTimelineEvents();
    };
    routines.timelineTestRunning = []() -> bool {
        TfmTimeline *window = fmTimelineIfMade();
        // A timeline window that was never made cannot be running a test, so the answer is false
        // and no window is made just to ask.
        return window && window->TimelineTestRunning;
    };
    routines.clearTurnedMemoryCards = [] {
        editor::ClearTurnedMemoryCards();
    };
    routines.listPageTimelines = [] {
        LoadPageTimelines();
    };
    routines.startTimeline = [](const QString &name) {
        editor::StartTimeline(name);
    };
    routines.stopTimeline = [](const QString &name) {
        editor::StopTimeline(name);
    };
    routines.updateCrosswordButtons = [] {
        if (TfmCrossword *crossword = existingFmCrossword())
            crossword->UpdateCrosswordButtons();
    };
    routines.loadMemorySettings = [] {
        // Loads into an existing memory window even while it is hidden, unlike showMemoryBack
        // below, which also requires it to be visible.
        if (TfmMemory *memory = existingFmMemory())
            memory->LoadMemorySettings();
    };
    routines.showMemoryBack = [](int page) {
        TfmMemory *memory = existingFmMemory();
        if (memory && memory->isVisible())
            memory->ShowMemoryBack(page);
    };

}

// Lets the undo code read the state of the page design window and the label editor. A window that
// does not exist answers false or 0, so a caller cannot tell an absent label editor from a size of
// 0.
void installUndoToolWindowRoutines()
{
    UndoToolWindowRoutines &routines = undoToolWindowRoutines();
    routines.pageDesignOneColor = []() -> bool {
        const TSideDesign *design = existingSideDesign();
        return design && design->cbOneColor->isChecked();
    };
    routines.pageDesignTwoColor = []() -> bool {
        const TSideDesign *design = existingSideDesign();
        return design && design->cb2Color->isChecked();
    };
    routines.pageDesignBricks = []() -> bool {
        const TSideDesign *design = existingSideDesign();
        return design && design->cbBricks->isChecked();
    };
    routines.labelEditorWidth = []() -> int {
        const TfmTekstLabel *editor = existingFmTekstLabel();
        return editor ? editor->boxSizeWidth() : 0;
    };
    routines.labelEditorFontSize = []() -> int {
        const TfmTekstLabel *editor = existingFmTekstLabel();
        return editor ? editor->fontPoints() : 0;
    };

}

void installActionEditorRoutines()
{
    ActionEditorRoutines &routines = actionEditorRoutines();
    routines.createRollOverClick = [] {
        // The action editor's lock box decides whether the pair is tied together.
        const auto *lock = fmStatus()->findChild<QCheckBox *>(QStringLiteral("cbLockObjects"));
        // A lock box that cannot be found counts as unchecked, and the pair is then made untied.
        editor::CreateRollOverClick(lock && lock->isChecked());
    };

}

void installFolderViewerRoutines()
{
    folderViewerRoutines().openImageFolderLink = [](const QString &section, const QString &link, bool fromDest,
                                                    bool thumbs) {
        return OpenImageFolderLink(section, link, fromDest, thumbs);
    };
}

void installEventSoundRoutines()
{
    EventSoundRoutines &routines = eventSoundRoutines();
    routines.choiceBoardRow = []() -> int {
        return ChoiceBoardRowSound();
    };

}

void installButtonFormRoutines()
{
    ButtonFormRoutines &routines = buttonFormRoutines();
    routines.copyCaptionToCrossword = [](const QString &text) {
        TfmCrossword *crossword = existingFmCrossword();
        // The caption goes into the crossword only while its window is on screen; a hidden one
        // keeps the text it has.
        if (crossword && crossword->isVisible())
            crossword->ShowCellText(text);
    };

}

void installPictureChoiceRoutines()
{
    PictureChoiceRoutines &routines = pictureChoiceRoutines();
    routines.printPage = [] {
        // Calls the handler of the print button directly, so it runs the same command as a click
        // but does so even when the button is disabled.
        Tools1()->btnPrintClick();
    };
    routines.selectAllObjects = [] { SelectAllObjects(); };

}

} // namespace

// Has to run before any code relies on these tables. The functions defined above each fill a table
// of their own, so their order among themselves does not matter. A second call assigns the same
// callbacks again, and also replaces any that were put into those entries in between.
void InstallNeighbourRoutines()
{
    installPictureChoiceRoutines();
    installButtonFormRoutines();
    installEventSoundRoutines();
    installActionEditorRoutines();
    installFolderViewerRoutines();
    installUndoToolWindowRoutines();
    installShowPageRoutines();
    installClickRoutines();
    installProjectRoutines();
    installEditorWindowRoutines();
    installFactoryRoutines();
    installPageRoutines();
    InstallEditingRoutines();
    InstallToolWindowRoutines();
    // Hands over the function and not a player, so the player is asked for at the time of use and
    // one that is made later is still found.
    setEditorPagePlayerSource(&EditorPagePlayer);
}

} // namespace quorelle::editor
