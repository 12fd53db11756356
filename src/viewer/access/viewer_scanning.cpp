/*
 * Connects one page scanner to the Viewer's main window, its commands and its media windows.
 * Installing makes the scanner, gives it a host of callbacks for reading the project and page, and
 * fills the page behaviours and sound hooks that drive it. The scanner works on the state and the
 * scanned control held by viewerScanSwitch(), so what the select command writes there and what the
 * scanner reads are the same data. Calls from outside look the scanner up when they run, and do
 * nothing or return an empty value while there is none. Installation must therefore come first for
 * scanning to have an effect.
 */
#include "viewer/access/viewer_scanning.h"

#include "core/access/scan_runner.h"
#include "core/access/scan_switch.h"
#include "core/base/project_scale.h"
#include "core/base/virtual_keys.h"
#include "core/project/ini_document.h"
#include "core/text/key_names.h"
#include "media/play/page_scanner.h"
#include "media/sound/event_sound_rule.h"
#include "media/windows/media_window_host.h"
#include "platform/timer.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/page_engine.h"
#include "viewer/base/viewer_state.h"
#include "viewer/base/viewer_translation.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/interaction/viewer_commands.h"
#include "viewer/interaction/viewer_mouse.h"
#include "viewer/interaction/viewer_sounds.h"
#include "viewer/objects/viewer_objects.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QPointer>

namespace quorelle::viewer {

namespace {

// The QPointer turns null by itself when the scanner is deleted, so later lookups get nullptr and
// not a dangling pointer.
QPointer<media::PageScanner> &viewerScannerSlot()
{
    static QPointer<media::PageScanner> scanner;
    return scanner;
}

// Takes a Qt key code, not a Windows virtual key; callers convert first. A key of 0 clears the
// shortcut, and without a main window or an action of that name nothing happens.
void setViewerScanCommandKey(const char *name, int qtKey)
{
    TMainform *w = viewerWindows().Mainform;
    if (QAction *action = w ? w->menuAction(QLatin1String(name)) : nullptr)
        action->setShortcut(qtKey ? QKeySequence(qtKey) : QKeySequence());
}

// The callbacks capture nothing and read the Viewer's state at each call, so the scanner sees a
// changed page, scale or window without being given a new host.
media::PageScannerHost viewerScannerHost()
{
    media::PageScannerHost host;
    host.project = []() -> core::IniDocument * { return &viewerState().ProjectIni; };
    host.currentPage = [] { return viewerState().CurrentPage; };
    host.window = []() -> QWidget * { return viewerWindows().Mainform; };
    host.pageObjectNames = [] {
        TMainform *w = viewerWindows().Mainform;
        return w ? w->meObject : QStringList();
    };
    host.pageObject = [](const QString &name) -> QWidget * {
        TMyObject *node = FindViewerObject(name);
        return node ? node->AObject.data() : nullptr;
    };
    // The tag is cleared together with the change of control, so that a tag left by an earlier
    // selection is not paired with the new control.
    host.select = [](QWidget *control) {
        viewerSelection().Ctrl = control;
        viewerSelection().sTag.clear();
    };
    host.playEventSound = [](const QString &event, const QString &name) { PlayViewerEventSound(event, name); };
    host.clickCaption = [](int key) {
        return TranslateViewerText(QStringLiteral("Klik med: ")) + core::KeyCodeToName(key, core::KeyNameTable::Viewer);
    };
    host.pauseCaption = [] { return TranslateViewerText(QStringLiteral("pause")); };
    host.closing = [] { return viewerState().Closing; };
    host.editMode = [] { return false; };
    host.startSoundDone = [] { return ViewerSoundFlags().PageSoundFree; };
    host.scale = [] { return viewerState().ProjectScale; };
    // The scanner hands over virtual keys, converted here to Qt keys. Zero or a negative value
    // skips the conversion and clears the shortcut.
    host.setClickKey = [](int key) { setViewerScanCommandKey("scanClick1", key > 0 ? core::QtKeyFromVirtualKey(key) : 0); };
    host.setMoveKey = [](int key) { setViewerScanCommandKey("ManuelScan1", key > 0 ? core::QtKeyFromVirtualKey(key) : 0); };
    host.pauseScanning = [] { PauseSkanClick(); };
    host.startExtraWaitMs = 500;
    host.pageFrameWidthDefault = 15;
    host.rebindClickKeyOnLoad = true;
    host.hookInEditMode = true;
    return host;
}

/// Paused scanning: the frame still with "pause", no timers, the rounds counted anew.
void pauseViewerScanning()
{
    media::PageScanner *s = viewerPageScanner();
    if (!s)
        return;
    s->state().pageScanningActive = true;
    s->state().inactivityRounds = 0;
    s->tiSkanTilObjekt()->stop();
    s->tiBlink()->stop();
    s->ShowScanFrame(true);
}

// The list, the phase and the frame settings are set before the scanner starts, since startPage()
// is given none of them as arguments.
void startViewerPageScan(const QStringList &list, int mode)
{
    media::PageScanner *s = viewerPageScanner();
    if (!s)
        return;
    s->setScanList(list);
    s->state().phase = mode;
    s->LoadScanFrameSettings();
    s->frame().raise();
    // A page without scanning still replaces the list and phase of the page before it, but starts
    // nothing. The project-wide flag keeps its value, so an earlier scanning page still counts in
    // scanningRuns.
    if (mode == core::ScanNone)
        return;
    s->setScanActiveInProject(true);
    s->startPage();
}

} // namespace

media::PageScanner *viewerPageScanner()
{
    return viewerScannerSlot().data();
}

void InstallViewerScanning(TMainform &form)
{
    // The scanner gets pointers into viewerScanSwitch(), not copies, so that object must outlive
    // it.
    auto *scanner = new media::PageScanner(viewerScannerHost(), &viewerScanSwitch().state,
                                           &viewerScanSwitch().scannedControl, &form);
    scanner->setObjectName(QStringLiteral("fmScanForm"));
    viewerScannerSlot() = scanner;
    // The frame width of a page without its own, until the first page loads its settings.
    scanner->state().frameWidth = core::scaleToProject(viewerState().ProjectScale, 15, false);

    // The select command lives on the mouse road below; its scan entries are ours.
    viewerMouseHooks().FillScanSwitchHost = FillViewerScanSwitchHost;

    // Each behaviour asks for the scanner anew and does not capture the pointer, so one called
    // after the scanner is gone does nothing.
    PageBehaviours &b = pageBehaviours();
    b.StartScanning = startViewerPageScan;
    b.StopScanning = [] {
        if (media::PageScanner *s = viewerPageScanner())
            s->resetForPageChange();
    };
    b.PauseScanning = pauseViewerScanning;
    b.ManualScanStep = [] {
        if (media::PageScanner *s = viewerPageScanner())
            s->manualStep();
    };
    b.RemoveScanKeyHook = [] {
        if (media::PageScanner *s = viewerPageScanner())
            s->removeScanKey();
    };
    form.hooks().ScanWaitsForSoundOf = [] {
        const media::PageScanner *s = viewerPageScanner();
        return s ? s->ScanWaitsForSoundOf() : QString();
    };
    form.hooks().ResumeScanningAfterSound = [] {
        if (media::PageScanner *s = viewerPageScanner())
            s->ResumeScanningAfterSound();
    };
}

void SetViewerScanKeys()
{
    if (media::PageScanner *s = viewerPageScanner())
        s->bindSwitchKeys();
}

void StartViewerPageScanning()
{
    if (media::PageScanner *s = viewerPageScanner())
        s->StartPageScanning();
}

void ShowViewerScanFrame(bool visible)
{
    if (media::PageScanner *s = viewerPageScanner())
        s->ShowScanFrame(visible);
}

void RestartScanning(bool resetIndex)
{
    if (media::PageScanner *s = viewerPageScanner())
        s->RestartScanning(resetIndex);
}

// A project without the key scans automatically. The value goes into the shared state, where
// autoScan for the media windows reads it back.
void LoadViewerAutoScanSetting()
{
    viewerScanSwitch().state.autoScan =
        viewerState().ProjectIni.readBool(QStringLiteral("Project"), QStringLiteral("AutoScan"), true);
}

// Besides returning the order, this rebuilds the list the scanner itself holds, so a call is not a
// mere query. Without a scanner the result is empty.
QStringList BuildViewerScanOrder(int order, int row)
{
    media::PageScanner *s = viewerPageScanner();
    if (!s)
        return {};
    s->BuildScanOrder(order, row);
    return s->scanList();
}

void FillViewerScanSwitchHost(core::ScanSwitchHost &host)
{
    auto scanner = [] { return viewerPageScanner(); };
    // Copied before the entry is replaced, so the new test can still ask the old one. A press is
    // ignored if either the earlier test or the scanner's click wait says so; an unset earlier
    // test is skipped.
    const std::function<bool()> executing = host.pressIgnored;
    host.pressIgnored = [executing, scanner] {
        if (executing && executing())
            return true;
        media::PageScanner *s = scanner();
        return s && s->ScanClickWaitSet();
    };
    // Order 4 is a single row. The row becomes the scanner's list and its size is returned: three
    // targets give 3, and 0 means an empty row or no scanner.
    host.buildRowOrder = [](int row) { return int(BuildViewerScanOrder(4, row).size()); };
    host.setBottomPause = [scanner](bool paused) {
        if (media::PageScanner *s = scanner())
            s->frame().setBottomCaption(paused ? TranslateViewerText(QStringLiteral("pause")) : QString());
    };
    host.startPageScanning = StartViewerPageScanning;
    host.frameTimerRunning = [scanner] {
        media::PageScanner *s = scanner();
        return s && s->tiSkanTilObjekt()->isActive();
    };
    host.startFrameTimer = [scanner] {
        if (media::PageScanner *s = scanner())
            s->tiSkanTilObjekt()->start();
    };
    host.startBlinkTimer = [scanner] {
        if (media::PageScanner *s = scanner())
            s->tiBlink()->start();
    };
    host.stopScanTimers = [scanner] {
        if (media::PageScanner *s = scanner()) {
            s->tiSkanTilObjekt()->stop();
            s->tiBlink()->stop();
        }
    };
    host.resetFramePosition = [] { viewerScanSwitch().state.halfBlinks = 0; };
    host.showScanFrame = ShowViewerScanFrame;
}

void FillViewerMediaScanEntries(media::MediaWindowHost &host)
{
    host.scanningRuns = [] {
        const media::PageScanner *s = viewerPageScanner();
        return s && s->ScanActiveInProject();
    };
    host.autoScan = [] { return viewerScanSwitch().state.autoScan; };
    host.scanClickWait = [] {
        media::PageScanner *s = viewerPageScanner();
        return s && s->ScanClickWaitSet();
    };
    // Tells about the current page through the phase, whereas scanningRuns tells about the
    // project; on a page with ScanNone this is false while the other can still be true.
    host.pageHasScanMode = [] { return viewerScanSwitch().state.phase != core::ScanNone; };
    host.scanStepInterval = [] {
        const media::PageScanner *s = viewerPageScanner();
        return s ? s->tiSkanTilObjekt()->interval() : 0;
    };
    host.scanBlinkInterval = [] {
        const media::PageScanner *s = viewerPageScanner();
        return s ? s->tiBlink()->interval() : 0;
    };
    host.pauseMainScanning = [] { PauseSkanClick(); };
    host.resumeMainScanning = [] { scanClick1Click(); };
    // These keys reach the shortcuts unconverted, so they must already be Qt key codes, unlike
    // those given to the scanner host's setClickKey and setMoveKey; 0 clears a shortcut.
    host.setMainScanKeys = [](int clickKey, int moveKey) {
        setViewerScanCommandKey("scanClick1", clickKey);
        setViewerScanCommandKey("ManuelScan1", moveKey);
    };
}

} // namespace quorelle::viewer
