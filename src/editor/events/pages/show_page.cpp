#include "editor/events/pages/show_page.h"

#include "core/play/clear_on_close_texts.h"
#include "core/base/dialog_service.h"
#include "core/play/event_keys.h"
#include "core/project/ini_document.h"
#include "core/access/scan_runner.h"
#include "core/project/settings_store.h"
#include "core/text/translate.h"
#include "core/base/virtual_keys.h"
#include "editor/common/editor_window_neighbours.h"
#include "editor/common/editor_window_routines.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_pop_ups.h"
#include "editor/common/object_selection.h"
#include "editor/common/page_runtime_routines.h"
#include "editor/common/page_turn_arrows.h"
#include "editor/common/scanning_services.h"
#include "editor/common/undo/fm_undo.h"
#include "editor/common/undo/undo_store.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/events/pages/page_change.h"
#include "editor/events/pages/page_design.h"
#include "editor/events/pages/page_targets.h"
#include "editor/events/pages/page_transitions.h"
#include "editor/events/pages/show_page_neighbours.h"
#include "editor/mainwindow/editing/outline_frame.h"
#include "editor/objects/object_deletion.h"
#include "editor/objects/page_loader.h"
#include "editor/common/page_runtime.h"
#include "editor/project/page_lists.h"
#include "media/sound/background_sound.h"
#include "media/sound/event_sound_player.h"
#include "media/sound/event_sound_rule.h"
#include "platform/process.h"
#include "platform/timer.h"
#include "platform/wait.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QWidget>

#include <functional>

namespace quorelle::editor {

namespace {

int showPageDepth = 0;
std::function<void()> turnAfterBuild;

struct RunningGuard
{
    RunningGuard() { ++showPageDepth; }
    ~RunningGuard()
    {
        if (--showPageDepth > 0 || !turnAfterBuild)
            return;
        const std::function<void()> turn = std::move(turnAfterBuild);
        turnAfterBuild = nullptr;
        MainWindowServices *w = mainWindow();
        if (w && !w->Closing())
            turn();
    }
};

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

void startTimer(const char *name)
{
    if (platform::Timer *timer = MainFormTimer(QLatin1String(name)))
        timer->start();
}

void stopTimer(const char *name)
{
    if (platform::Timer *timer = MainFormTimer(QLatin1String(name)))
        timer->stop();
}

bool endPanelShown()
{
    const auto *panel = qobject_cast<QWidget *>(mainFormObject("pnlSlut"));
    return panel && panel->isVisible();
}

bool scanningStarted()
{
    return scanning() && scanning()->ScanMode() != 0;
}

/// Deletes a key of the page's scratch settings. Each write of the store locks and saves
/// the file, so keys that are not there are passed by: a page of a hundred objects would
/// otherwise cost a hundred locked writes.
void forgetPageSetting(core::SettingsStore &settings, const QString &key)
{
    if (settings.valueExists(QStringLiteral("QTB/Temp"), key))
        settings.deleteKey(QStringLiteral("QTB/Temp"), key);
}

/// Steps 3 to 14: everything of the page being left is ended. False when the sound
/// recorder refuses the change.
void tearDownLeftPage(MainWindowServices *w, ShowPageNeighbours &n)
{
    const bool testMode = !w->EditMode();
    core::SettingsStore &settings = core::SettingsIni();
    if (ScanningServices *scan = scanning())
        scan->ShowScanFrame(false);
    if (QWidget *grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    // The frame belongs to an object of the page being left.
    ClearOutlineFrame();
    startTimer("tiChangingPage");
    stopTimer("tiAutoskift");
    // The two settings only ever hold what the page being left wrote; failures are harmless.
    if (settings.sectionExists(QStringLiteral("QTB/Dropped")))
        settings.eraseSection(QStringLiteral("QTB/Dropped"));
    forgetPageSetting(settings, QStringLiteral("countWrong"));

    n.ClearDragState();
    ShowFirstScanFieldFrame(false);
    ShowSecondScanFieldFrame(false);
    ClosePopUpsOnPageChange();
    n.StopAllTimelines();

    w->setSkipShowHideEffects(false);
    if (!testMode)
        SoundFree().PageSoundFree = true;
    n.ClearTimelineEventList();
    n.ResetScanningState();
    for (const char *bar : {"epHighlightTop", "epHighlightBottom", "epHighlightLeft", "epHighlightRight"})
        hideMainFormWidget(bar);
    n.ResetRecordButtons();
    if (QWidget *panel = w->pnlSletTekst())
        panel->hide();

    w->DeselectAllObjects();
    w->FreeAllTextToSpeechHandles();
    PrepareTransition();

    if (w->BackgroundSoundOn()) {
        if (TfmUndo *holder = fmUndo())
            holder->backgroundSound().setVolume(GetBackgroundVolume());
    }
    if (media::EventSoundPlayer *player = w->MediaPlayer1())
        player->stop();

    if (testMode) {
        for (QWidget *arrow : {w->Tilbage(), w->Frem()}) {
            if (arrow)
                arrow->setEnabled(false);
        }
        startTimer("tiArrows");
    }

    ClearSelection();
    w->setAnswerField(nullptr);
    w->ClearPageTools();
    w->setMeSelectList({});
    hideMainFormWidget("shCut");
    w->Form()->unsetCursor();
    ShowResizeGrips(false);

    for (const QString &name : w->meObject())
        forgetPageSetting(settings, name);

    if (ScanningServices *scan = scanning()) {
        for (platform::Timer *timer : {scan->tiSkanTilObjekt(), scan->tiStartSkanning(), scan->tiBlink()}) {
            if (timer)
                timer->stop();
        }
        scan->ShowScanFrame(false);
    }
}

bool backgroundSoundExists(MainWindowServices *w, int page)
{
    const QString base = w->DataFolder() + QStringLiteral("lyd/") + QString::number(page) + QStringLiteral("BG");
    for (const char *extension : {".wav", ".wma", ".mp3"}) {
        if (QFileInfo::exists(base + QLatin1String(extension)))
            return true;
    }
    return false;
}

/// Step 21.6: the page's line and name; a page without a line leaves the line as it was.
void showPageInPageList(MainWindowServices *w, ShowPageNeighbours &n, int page)
{
    const core::PageListFiles &lists = pageList().lists;
    // The last matching line wins, as duplicated lines are read everywhere else.
    for (qsizetype i = lists.numbers.size() - 1; i >= 0; --i) {
        if (lists.numberAt(i) == page) {
            SetPageNameBox(lists.names.value(i));
            w->setCurrentPageIndex(int(i));
            break;
        }
    }
    if (page == 10000)
        SetPageNameBox(core::TranslateText(QStringLiteral("Valgside")));
    n.SelectPageListLine(w->CurrentPageIndex());
    if (auto *label = qobject_cast<QLabel *>(mainFormObject("lbSidetal")))
        label->setText(QString::number(page));
}

void setScanShortcuts(MainWindowServices *w, bool testMode)
{
    const core::IniDocument &ini = w->ProjectIni();
    const bool on = testMode && scanningStarted();
    const struct
    {
        const char *action;
        const char *key;
        int standard;
    } items[] = {{"ScanClick1", "ScanClick", 40}, {"ManuelScan1", "ScanMoveKey", 38}};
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

} // namespace

bool ShowPageRunning()
{
    return showPageDepth > 0;
}

void RunAfterPageBuilt(std::function<void()> turn)
{
    if (showPageDepth > 0) {
        if (!turnAfterBuild)
            turnAfterBuild = std::move(turn);
        return;
    }
    turn();
}

void ShowPage()
{
    MainWindowServices *w = mainWindow();
    if (!w || w->Closing())
        return;
    RunningGuard running;
    ShowPageNeighbours &n = showPageNeighbours();
    const bool testMode = !w->EditMode();
    const int page = w->CurrentPage();
    const QString section = core::pageSection(page);
    const core::IniDocument &ini = w->ProjectIni();

    if (testMode && n.CountLeftPageVisit(w->lastSidetal()))
        return;
    // Asked before anything is torn down: a refused change leaves the page as it was.
    if (n.SoundRecorderRecording()) {
        core::dialogs().information(core::TranslateText(QStringLiteral("Stop lydoptageren")));
        return;
    }
    tearDownLeftPage(w, n);

    ClearPageObjects();
    w->setLastSidetal(page);
    if (!w->MultiPasteRunning())
        ApplyPageDesign();

    n.LoadMemorySettings();
    LoadPageObjects();
    UpdatePageArrows();
    SoundFree().PageSoundFree = true;
    ShuffleBlendObjects();
    if (testMode)
        n.RestartObjectAnimation();
    n.ShowShuffleButtons();

    if (w->Closing())
        return;
    editorWindowNeighbours().StopSoundRecorder();
    for (QWidget *arrow : {w->Tilbage(), w->Frem()}) {
        if (arrow)
            arrow->raise();
    }
    RunTransition();
    if (ini.readBool(QStringLiteral("Projekt"), QStringLiteral("FrameColorAsPage"), false))
        n.SetBackdropColor(PageForeColor());

    if (w->Closing())
        return;
    PlayBackgroundSound();

    if (w->Closing())
        return;
    if (testMode && ini.readBool(QStringLiteral("Siden"), QStringLiteral("KanSideKlarLyd"), true))
        PlayEventSound(QStringLiteral("SideVis"), QString());
    BuildScanList();
    n.SetActionEditorCaption(core::TranslateText(QStringLiteral("Vælg \"Siden\" eller et \"Objekt\"")));
    editorWindowNeighbours().LoadPageDesignSettings();
    n.SetBackgroundSoundExists(backgroundSoundExists(w, page));
    undoStore().clearHistory();
    if (!w->MultiPasteRunning())
        undoStore().loadHistory(page);
    showPageInPageList(w, n, page);
    if (!w->MultiPasteRunning() && testMode)
        n.ShowPageShownObjects(page);
    if (testMode)
        w->AddToPageLog(GetPageCaption(page));

    if (w->Closing())
        return;
    const QStringList pointEvents =
        ini.readString(section, core::keys::PEvents, QString()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    w->StartPagePoints(pointEvents);
    const bool visitCounts = pointEvents.contains(QString::number(page) + QStringLiteral("_SV"));
    n.ShowPointCounters(0, w->pageVisitCounter() + (visitCounts ? 1 : 0));
    n.SetPointNoteVisible(pointEvents.size() < ini.readInteger(section, core::keys::MaxPoint, 0));
    if (testMode) {
        ChangePageOnEvent(QStringLiteral("SideVisSkiftTil"));
        if (w->Closing())
            return;
        if (!n.TimelineTestRunning()) {
            const QString start = core::readTimelineName(ini, section, core::keys::StartTimelineSideVis);
            if (!start.isEmpty())
                n.StartTimeline(start);
        }
        const QString stop = core::readTimelineName(ini, section, core::keys::StopTimelineSideVis);
        if (!stop.isEmpty())
            n.StopTimeline(stop);
    }
    if (scanningStarted())
        w->Form()->setFocus();
    platform::TrimWorkingSet();
    if (w->CurrentPageIndex() < pageList().lists.numbers.size() - 2)
        hideMainFormWidget("pnlSlut");
    n.ListPageTimelines();
    n.ClearTurnedMemoryCards();
    if (testMode)
        n.ExecutePageLink();
    n.ShowMemoryBack(page);
    if (!testMode) {
        QCoreApplication::processEvents();
        n.ShowPageInActionEditor();
        n.FillRecorderEvents(QStringLiteral("SideVis"));
        n.UpdateCrosswordButtons();
    }
    setScanShortcuts(w, testMode);

    if (w->Closing())
        return;
    if (platform::Timer *autoskift = MainFormTimer(QStringLiteral("tiAutoskift"))) {
        autoskift->setInterval(ini.readInteger(QStringLiteral("Lyd"), QStringLiteral("Delay"), 1000));
        if (testMode && !endPanelShown() && ini.readBool(QStringLiteral("Projekt"), QStringLiteral("Autoskift"), false))
            autoskift->start();
    }
    n.SetupLineReader();
    ClearSelection();
    if (!testMode) {
        TSelectObject &selection = w->SelectObject();
        selection.Ctrl = w->Siden();
        selection.sTag.clear();
        n.ShowPageInActionEditor();
    }
    if (testMode && core::readEventFlag(ini, section, core::keys::AfslutSideVis)) {
        platform::WaitWithMessages(kEndTestWaitMs);
        if (w->Closing())
            return;
        n.EndTest();
    }
    UpdatePageThumb();
    n.RefreshBackgroundCopyLabels();
    stopTimer("tiChangingPage");
    n.SetPageToolButtons();
    RecordVisitedPage();
}

void DeleteClearOnCloseTexts()
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    TSelectObject &selection = w->SelectObject();
    selection.Ctrl = nullptr;
    selection.sTag.clear();
    core::DeleteClearOnCloseTexts(w->ProjectIni(), w->DataFolder());
}

void RebuildPage(int page)
{
    MainWindowServices *w = mainWindow();
    if (!w)
        return;
    w->setCurrentPage(page);
    if (w->Closing())
        return;
    RunningGuard running;
    ClearSelection();
    ShowResizeGrips(false);
    ClearPageObjects();
    w->setLastSidetal(page);
    ApplyPageDesign();
    LoadPageObjects();
    UpdatePageArrows();
    UpdatePageThumb();
    QCoreApplication::processEvents();
}

} // namespace quorelle::editor
