/*
 * Shows a page in the editor, in edit mode and in test mode. ShowPage makes an EditorShowPageHost
 * and gives it to media::RunShowPage, which decides the order of the steps; the host carries out
 * each step on the main window, the tool windows, the scanning, the sounds and the undo store. The
 * page being built is kept in the host, because the main window's current page can move on during
 * the run. RebuildPage is a shorter way that only clears, paints and loads the page.
 */
#include "editor/events/pages/show_page.h"

#include "core/access/scan_runner.h"
#include "core/base/dialog_service.h"
#include "core/base/virtual_keys.h"
#include "core/play/clear_on_close_texts.h"
#include "core/play/event_keys.h"
#include "core/project/ini_document.h"
#include "core/text/translate.h"
#include "editor/common/call_if_filled.h"
#include "editor/common/editing_routines.h"
#include "editor/common/editor_window_neighbours.h"
#include "editor/common/editor_window_routines.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_pop_ups.h"
#include "editor/common/object_selection.h"
#include "editor/common/play/editor_page_player_slot.h"
#include "editor/common/play/page_runtime.h"
#include "editor/common/play/page_runtime_routines.h"
#include "editor/common/play/page_turn_arrows.h"
#include "editor/common/scanning_services.h"
#include "editor/events/pages/page_change.h"
#include "editor/events/pages/page_design.h"
#include "editor/events/pages/page_targets.h"
#include "editor/events/pages/page_transitions.h"
#include "editor/events/pages/show_page_neighbours.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/objects/object_deletion.h"
#include "editor/objects/page_loader.h"
#include "editor/objects/undo/fm_undo.h"
#include "editor/objects/undo/undo_store.h"
#include "editor/project/page_fore_color.h"
#include "editor/project/page_lists.h"
#include "media/page/page_player.h"
#include "media/page/show_page_sequence.h"
#include "media/sound/background_sound.h"
#include "media/sound/event_sound_player.h"
#include "media/sound/event_sound_rule.h"
#include "platform/process.h"
#include "platform/timer.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QWidget>

#include <functional>

namespace quorelle::editor {

namespace {

/// How long a page that ends the test stays on screen first.
constexpr quint32 kEndTestWaitMs = 1000;

QObject *mainFormObject(const char *name)
{
    QObject *found = nullptr;
    return FindMainFormControl(QLatin1String(name), &found) ? found : nullptr;
}

void hideMainFormWidget(const char *name)
{
    if (auto *widget = qobject_cast<QWidget *>(mainFormObject(name)))
        widget->hide();
}

bool scanningStarted()
{
    // Missing scanning services count as scanning that is off.
    return scanning() && scanning()->ScanMode() != 0;
}

bool backgroundSoundExists(MainWindowServices *w, int page)
{
    // For page 12 the first file tried is lyd/12BG.wav under the data folder. DataFolder() has to
    // end with a separator, as none is added here.
    const QString base = w->DataFolder() + QStringLiteral("lyd/") + QString::number(page) + QStringLiteral("BG");
    for (const char *extension : {".wav", ".wma", ".mp3"}) {
        if (QFileInfo::exists(base + QLatin1String(extension)))
            return true;
    }
    return false;
}

/// Makes the page's line of the page list the current one; a page without a line leaves the
/// line as it was. Returns the line, or -1.
qsizetype takePageListLine(MainWindowServices *w, int page)
{
    const core::PageListFiles &lists = pageList().lists;
    // The last matching line wins, as duplicated lines are read everywhere else.
    for (qsizetype i = lists.numbers.size() - 1; i >= 0; --i) {
        if (lists.numberAt(i) == page) {
            w->setCurrentPageIndex(int(i));
            return i;
        }
    }
    return -1;
}

/// The page's line and name in the page list; a page without a line leaves the line as it was.
void showPageInPageList(MainWindowServices *w, ShowPageNeighbours &n, int page)
{
    const qsizetype line = takePageListLine(w, page);
    // value() gives an empty name when the name list is shorter than the number list.
    if (line >= 0)
        SetPageNameBox(pageList().lists.names.value(line));
    // This comes after the list lookup, so page 10000 shows this caption even if it has a name in
    // the list.
    if (page == 10000)
        SetPageNameBox(core::TranslateText(QStringLiteral("Valgside")));
    // The index is read back from the main window: for a page without a line it is still the
    // earlier one, which stays selected.
    n.SelectPageListLine(w->CurrentPageIndex());
    if (auto *label = qobject_cast<QLabel *>(mainFormObject("lbSidetal")))
        label->setText(QString::number(page));
}

void setScanShortcuts(MainWindowServices *w, bool testMode)
{
    const core::IniDocument &ini = w->ProjectIni();
    // Outside a test with scanning on, both shortcuts are emptied, so the scan keys are free for
    // ordinary use in edit mode.
    const bool on = testMode && scanningStarted();
    const struct
    {
        const char *action;
        const char *key;
        int standard;
    } items[] = {{"ScanClick1", "ScanClick", 40}, {"ManuelScan1", "ScanMoveKey", 38}};
    // A project with no stored key falls back on virtual key 40, the Down arrow, for ScanClick1
    // and on 38, the Up arrow, for ManuelScan1.
    for (const auto &item : items) {
        auto *action = qobject_cast<QAction *>(mainFormObject(item.action));
        if (!action)
            continue;
        // Stored key codes are the old virtual-key numbers.
        action->setShortcut(on ? QKeySequence(core::QtKeyFromVirtualKey(
                                     core::ReadScanKeyCode(ini, QLatin1String(item.key), item.standard)))
                               : QKeySequence());
    }
}

/// The editor's steps of showing a page, in edit mode and in test mode: the tool windows,
/// the undo list and the selection follow the page; a page that ends the run ends the test.
class EditorShowPageHost final : public media::ShowPageHost
{
public:
    // The host keeps references only, so it must not outlive the main window services; ShowPage
    // makes a new one for each page shown.
    EditorShowPageHost(MainWindowServices &w, ShowPageNeighbours &n) : w(w), n(n) {}

    bool closing() const override { return w.Closing(); }
    // Running means test mode here, and everything outside edit mode counts as that.
    bool running() const override { return !w.EditMode(); }
    const core::IniDocument &projectIni() const override { return w.ProjectIni(); }
    int currentPage() const override { return w.CurrentPage(); }
    QWidget *mainWindow() const override { return w.Form(); }
    platform::Timer *timer(const char *name) const override { return MainFormTimer(QLatin1String(name)); }
    QList<QWidget *> arrows() const override { return {w.Tilbage(), w.Frem()}; }
    QStringList pageObjectNames() const override { return w.meObject(); }
    QWidget *endPanel() const override { return qobject_cast<QWidget *>(mainFormObject("pnlSlut")); }
    int pageListLength() const override { return int(pageList().lists.numbers.size()); }
    std::optional<int> pageListNumberAt(int line) const override { return pageList().lists.numberAt(line); }
    bool scanningActive() const override { return scanningStarted(); }
    int endWaitMs() const override { return int(kEndTestWaitMs); }

    // Until setLastShownPage overwrites it, lastSidetal() is the page being left, so the visit has
    // to be counted before that step.
    bool countLeftPageVisit() override { return n.CountLeftPageVisit(w.lastSidetal()); }
    bool recorderRecording() override { return n.SoundRecorderRecording(); }
    void tell(const QString &danishText) override { core::dialogs().information(core::TranslateText(danishText)); }

    void beginPageChange() override
    {
        // The frame belongs to an object of the page being left.
        callIfFilled(editingRoutines().clearOutlineFrame);
    }
    void hideScanFrames() override
    {
        // The scanning services may be missing, but the two field frames are hidden in either
        // case.
        if (ScanningServices *scan = scanning())
            scan->ShowScanFrame(false);
        ShowFirstScanFieldFrame(false);
        ShowSecondScanFieldFrame(false);
    }
    void forgetPendingPlay() override { n.ClearDragState(); }
    void closePopUpsOnPageChange() override { ClosePopUpsOnPageChange(); }
    void stopAllTimelines() override { n.StopAllTimelines(); }
    void resetRunState() override
    {
        w.setSkipShowHideEffects(false);
        // Edit mode frees the page sound at once; in test mode it stays as it is until
        // setPageSoundFree.
        if (w.EditMode())
            SoundFree().PageSoundFree = true;
        n.ClearTimelineEventList();
        n.ResetScanningState();
    }
    QList<QWidget *> highlightBars() const override
    {
        QList<QWidget *> bars;
        // The order is top, bottom, left, right, and a bar that is not found leaves a null entry,
        // so the list has four places.
        for (const char *bar : {"epHighlightTop", "epHighlightBottom", "epHighlightLeft", "epHighlightRight"})
            bars << qobject_cast<QWidget *>(mainFormObject(bar));
        return bars;
    }
    void resetRecordButtons() override { n.ResetRecordButtons(); }
    QWidget *answerPanel() const override { return w.pnlSletTekst(); }
    void freeObjectHandles() override
    {
        w.DeselectAllObjects();
        w.FreeAllTextToSpeechHandles();
    }
    void prepareTransition() override { PrepareTransition(); }
    void quietPlayers() override
    {
        // The background sound is reached through the TfmUndo form and only has its volume set
        // again; the event sound is stopped.
        if (w.BackgroundSoundOn()) {
            if (TfmUndo *holder = fmUndo())
                holder->backgroundSound().setVolume(GetBackgroundVolume());
        }
        if (media::EventSoundPlayer *player = w.MediaPlayer1())
            player->stop();
    }
    void clearSelection() override
    {
        // Whatever refers to objects of the old page is let go here: the selection, the answer
        // field, the page tools and the list of selected objects.
        ClearSelection();
        w.setAnswerField(nullptr);
        w.ClearPageTools();
        w.setMeSelectList({});
        hideMainFormWidget("shCut");
        ShowResizeGrips(false);
    }
    void stopScanning() override
    {
        if (ScanningServices *scan = scanning()) {
            for (platform::Timer *timer : {scan->tiSkanTilObjekt(), scan->tiStartSkanning(), scan->tiBlink()}) {
                // A timer may be missing even when the scanning services exist.
                if (timer)
                    timer->stop();
            }
            scan->ShowScanFrame(false);
        }
    }

    void clearPage() override { ClearPageObjects(); }
    void setLastShownPage(int page) override
    {
        // Both copies are set together: m_page serves the later steps of this run, and
        // lastSidetal() tells the next run which page it leaves.
        m_page = page;
        w.setLastSidetal(page);
    }
    void paintBackground() override
    {
        // During a paste over several pages the background is not repainted. The undo history is
        // not loaded and the page-shown actions are held back for the same state.
        if (!w.MultiPasteRunning())
            ApplyPageDesign();
    }
    void loadPageObjects() override
    {
        n.LoadMemorySettings();
        // The memory settings are loaded before the objects.
        LoadPageObjects();
        // The arrows follow the page's line of the list, so it is taken before they are
        // decided: a page reached by a link from the first page keeps its back arrow.
        takePageListLine(&w, shownPage());
        UpdatePageArrows();
    }
    void setPageSoundFree() override { SoundFree().PageSoundFree = true; }
    void shuffleBlendObjects() override { ShuffleBlendObjects(); }
    void restartObjectAnimation() override { n.RestartObjectAnimation(); }
    void showBlendButtons() override { n.ShowShuffleButtons(); }

    void stopRecorder() override { editorWindowNeighbours().StopSoundRecorder(); }
    void runTransition() override { RunTransition(); }
    void transitionDone() override
    {
        // The backdrop takes the page's colour only in projects that ask for it; without the key
        // it is left alone.
        if (w.ProjectIni().readBool(QStringLiteral("Projekt"), QStringLiteral("FrameColorAsPage"), false))
            n.SetBackdropColor(PageForeColor());
    }
    void startBackgroundSound() override { PlayBackgroundSound(); }
    void playPageSound() override { PlayEventSound(QStringLiteral("SideVis"), QString()); }
    void buildScanList() override { BuildScanList(); }
    void pageInWindows() override
    {
        const int page = shownPage();
        n.SetActionEditorCaption(core::TranslateText(QStringLiteral("Vælg \"Siden\" eller et \"Objekt\"")));
        editorWindowNeighbours().LoadPageDesignSettings();
        n.SetBackgroundSoundExists(backgroundSoundExists(&w, page));
        // The old page's history is dropped even when none is loaded in its place, so undo cannot
        // act on a page that is no longer shown.
        undoStore().clearHistory();
        if (!w.MultiPasteRunning())
            undoStore().loadHistory(page);
    }
    void showInPageList() override { showPageInPageList(&w, n, shownPage()); }
    bool pageShownActionsHeld() const override { return w.MultiPasteRunning(); }
    void showAndHidePageShownObjects(const QString &) override { n.ShowPageShownObjects(shownPage()); }
    // The log gets the caption of the page being built, not of the one a page change may already
    // have set as current.
    void logPageShown() override { w.AddToPageLog(GetPageCaption(shownPage())); }
    void startPagePoints(const QStringList &pointEvents, int visits) override
    {
        w.StartPagePoints(pointEvents);
        n.ShowPointCounters(0, visits);
        // The note shows while points can still be earned: 2 point events with a MaxPoint of 5
        // show it, 5 events hide it. Without the key the limit is 0 and the note stays hidden.
        n.SetPointNoteVisible(pointEvents.size()
                              < w.ProjectIni().readInteger(core::pageSection(shownPage()), core::keys::MaxPoint, 0));
    }
    int pageVisitCounter() const override { return w.pageVisitCounter(); }
    void changePageOnEvent(const QString &trigger) override { ChangePageOnEvent(trigger); }
    bool timelineTestRunning() const override { return n.TimelineTestRunning(); }
    void startTimeline(const QString &name) override { n.StartTimeline(name); }
    void stopTimeline(const QString &name) override { n.StopTimeline(name); }
    void beforePageLink() override
    {
        platform::TrimWorkingSet();
        n.ListPageTimelines();
        n.ClearTurnedMemoryCards();
    }
    void runPageLink() override { n.ExecutePageLink(); }
    void afterPageLink() override
    {
        n.ShowMemoryBack(shownPage());
        if (w.EditMode()) {
            // Waiting events, painting among them, are handled before the action editor is filled,
            // so the author sees the page first.
            QCoreApplication::processEvents();
            n.ShowPageInActionEditor();
            n.FillRecorderEvents(QStringLiteral("SideVis"));
            n.UpdateCrosswordButtons();
        }
    }
    // Switching between edit and test mode takes effect on the scan keys at the next page shown,
    // as they are set again each time.
    void bindScanKeys() override { setScanShortcuts(&w, !w.EditMode()); }
    void setupLineReader() override { n.SetupLineReader(); }
    void pageReady() override
    {
        ClearSelection();
        if (w.EditMode()) {
            // In edit mode the page surface itself becomes the selection, with an empty tag, so
            // the action editor starts with the page and not with one of its objects.
            TSelectObject &selection = w.SelectObject();
            selection.Ctrl = w.Siden();
            selection.sTag.clear();
            n.ShowPageInActionEditor();
        }
    }
    void endRun() override { n.EndTest(); }
    void pageDone() override
    {
        // The thumbnail is taken at the end, when objects and background are in place.
        UpdatePageThumb();
        n.RefreshBackgroundCopyLabels();
        n.SetPageToolButtons();
        RecordVisitedPage();
    }

private:
    /// The page being built; `CurrentPage` already names the next one once the page's own
    /// page change has set its target.
    int shownPage() const { return m_page; }

    MainWindowServices &w;
    ShowPageNeighbours &n;
    // Zero until setLastShownPage has run, so each step that uses shownPage() must come after it.
    int m_page = 0;
};

} // namespace

bool ShowPageRunning()
{
    return media::PageBuildRunning();
}

void RunAfterPageBuilt(std::function<void()> turn)
{
    // The turn is moved into the page build's own queue; GoToNextPage hands itself over this way.
    media::RunAfterPageBuild(std::move(turn));
}

void ShowPage()
{
    MainWindowServices *w = mainWindow();
    if (!w || w->Closing())
        return;
    media::PagePlayer *player = editorPagePlayer();
    // Without a page player nothing is shown, and the old page is left untouched.
    if (!player)
        return;
    // The host lives on the stack, so RunShowPage must be done with it when it returns.
    EditorShowPageHost host(*w, showPageNeighbours());
    media::RunShowPage(host, *player);
}

void DeleteClearOnCloseTexts()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    TSelectObject &selection = w->SelectObject();
    // The selection is emptied before the texts are deleted, so that it does not hold on to an
    // object whose text is going.
    selection.Ctrl = nullptr;
    selection.sTag.clear();
    core::DeleteClearOnCloseTexts(w->ProjectIni(), w->DataFolder());
}

void RebuildPage(int page)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    // The page number is set even when the window is closing; only the rebuilding is left out
    // then.
    w->setCurrentPage(page);
    if (w->Closing())
        return;
    // The scope object marks a page build until the function returns, so it needs a name: a
    // temporary would end at once. Its callback looks the main window up again, as the window may
    // close or go away during the build.
    const media::PageBuildScope building([] {
        MainWindowServices *window = mainWindow();
        return !window || window->Closing();
    });
    ClearSelection();
    ShowResizeGrips(false);
    // The old objects go before the new page's number, background and objects are set. Transition,
    // sounds, timelines, page link and visit history are not touched by this function.
    ClearPageObjects();
    w->setLastSidetal(page);
    ApplyPageDesign();
    LoadPageObjects();
    UpdatePageArrows();
    UpdatePageThumb();
    // Events are handled while the scope above is still alive, so they count as coming during the
    // build.
    QCoreApplication::processEvents();
}

} // namespace quorelle::editor
