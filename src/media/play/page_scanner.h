#pragma once

#include "controls/page/scan_frame.h"
#include "core/access/scan_switch.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace quorelle::core {
class IniDocument;
struct ScanTiming;
}
namespace quorelle::controls {
class PageKeyFilter;
}
namespace quorelle::platform {
class Timer;
}

namespace quorelle::media {

/// What the page scanner asks of the program it scans in (the editor's test mode or the
/// Viewer). An empty entry answers as if the thing were absent.
struct PageScannerHost
{
    std::function<core::IniDocument *()> project;
    std::function<int()> currentPage;
    /// The window holding the frame panels, the arrows and the page objects.
    std::function<QWidget *()> window;
    /// The names of the page's objects in page order (`meObject`).
    std::function<QStringList()> pageObjectNames;
    /// The control of the page object of that name (nullptr: none).
    std::function<QWidget *(const QString &name)> pageObject;
    /// `Frem`, `Tilbage`, `pnlSlut`, `btnTools` and the closing panel's two buttons are
    /// found by name among the window's children.

    /// The selection becomes `control` (the page tag cleared when `clearPageTag`).
    std::function<void(QWidget *control)> select;
    /// An event sound: "MusInd", "Skanne", "FremMusInd", "TilbageMusInd" or "RowSound".
    std::function<void(const QString &event, const QString &name)> playEventSound;
    /// The row the "RowSound" event names: set before it is played.
    std::function<void(int row)> rowForSound;
    /// The translated "Klik: " (Viewer "Klik med: ") and the select key's name.
    std::function<QString(int keyCode)> clickCaption;
    /// The translated "pause".
    std::function<QString()> pauseCaption;
    std::function<bool()> closing;
    std::function<bool()> editMode;
    /// The flag the start waits for (the editor's `SoundDone`, the Viewer's `PageSoundFree`).
    std::function<bool()> startSoundDone;
    /// The editor's start dialog: a pause leaves the frame alone while it shows.
    std::function<bool()> startDialogVisible;
    /// The page scale (Viewer); 1 when empty.
    std::function<double()> scale;
    /// The select and move commands get a virtual-key code (0: no key).
    std::function<void(int keyCode)> setClickKey;
    std::function<void(int keyCode)> setMoveKey;
    /// The program's pause command (`PauseSkan`): the inactivity limit pauses through it.
    std::function<void()> pauseScanning;

    /// Viewer differences.
    /// The wait before the start looks at the sound flag (Viewer: 500 ms).
    int startExtraWaitMs = 0;
    /// The frame width is the page's stored width or this (scaled), not the previous
    /// page's (Viewer: 15); 0 keeps the previous width as the editor does.
    int pageFrameWidthDefault = 0;
    /// The select key is bound again when the page's settings load (Viewer).
    bool rebindClickKeyOnLoad = false;
    /// The frame's captions are set also while the program closes (Viewer).
    bool captionsWhileClosing = false;
    /// The keyboard hook acts in edit mode too (Viewer: there is none).
    bool hookInEditMode = false;
};

/// The switch scanning of a page: the frame over the page's scan targets, its timers, the
/// scan list and its order, the keyboard hook of the two switch keys and the debounce. The
/// editor's test mode and the Viewer each make one with their own host. The select press
/// and the pause run on `state()` through core::ScanSwitchPress and ScanSwitchPause.
class PageScanner : public QObject
{
    Q_OBJECT
public:
    /// `state` and `framed` may point to storage the program keeps (the Viewer's select
    /// command reads them); the scanner keeps its own otherwise.
    explicit PageScanner(PageScannerHost host, core::ScanSwitchState *state = nullptr,
                         QPointer<QWidget> *framed = nullptr, QObject *parent = nullptr);
    ~PageScanner() override;

    PageScannerHost &host() { return m_host; }
    core::ScanSwitchState &state() { return *m_state; }
    const core::ScanSwitchState &state() const { return *m_state; }

    /// The scan list (`lbScanObject`).
    QStringList scanList() const { return m_list; }
    void setScanList(const QStringList &names) { m_list = names; }
    bool ScanActiveInProject() const { return m_scanActiveInProject; }
    void setScanActiveInProject(bool active) { m_scanActiveInProject = active; }
    bool disableScanning() const { return m_disableScanning; }
    void setDisableScanning(bool disable) { m_disableScanning = disable; }

    platform::Timer *tiSkanTilObjekt() const { return m_tiSkanTilObjekt; }
    platform::Timer *tiBlink() const { return m_tiBlink; }
    platform::Timer *tiStartSkanning() const { return m_tiStartSkanning; }
    platform::Timer *tiScanClickWait() const { return m_tiScanClickWait; }
    /// The control the frame stands on (none while a row is framed).
    QWidget *FramedControl() const;
    controls::ScanFrame frame() const;

    /// Stop, the page's frame width, blinks, timing and colour.
    void LoadScanFrameSettings();
    /// Captions (select key at the top, "pause" at the bottom) and visibility of the frame.
    void ShowScanFrame(bool visible);
    /// The scan list from the choice board: 2 by rows, 5 round the edge, 4 the row `row`.
    void BuildScanOrder(int order, int row);
    /// One scan step (every step-timer tick, the move key, a press, a restart).
    void StartPageScanning();
    /// From the first target (`resetIndex`) or where the list stands, row 1.
    void RestartScanning(bool resetIndex);
    /// The frame round the named target; a call during a framing is refused.
    void FrameScanObject(const QString &name);
    bool IsScanTargetVisible(const QString &name) const;
    bool NoScanTargetVisible() const;
    void ObjectScanStep();
    void RowScanStep();
    /// The keyboard hook "KeyHookScan" over the two switch keys; one at most.
    void setScanKey();
    void removeScanKey();
    bool scanKeyInstalled() const;
    /// The debounce: true means ignore this press.
    bool ScanClickWaitSet();

    /// The start after a page is shown: the start timer (automatic scanning) or at once.
    void startPage();
    /// A page change: frame hidden, timers stopped, state back to no scanning.
    void resetForPageChange();
    /// Stops the step, start and blink timers and hides the frame.
    void stopTimers();
    /// Shift+Escape: the step timer stops, scanning is disarmed.
    void stop();
    /// The move key: without automatic scanning it arms and steps.
    void manualStep();
    /// The select and move commands get [Project] `ScanClick` and `ScanMoveKey` on a page
    /// that scans; on any other page neither has a key, so those keys keep their own jobs.
    void bindSwitchKeys();
    /// The framed control whose own sound scanning waits for (empty: none).
    QString ScanWaitsForSoundOf() const;
    /// After that sound: scanning goes on by itself.
    void ResumeScanningAfterSound();
    /// Automatic scanning of the page stands paused by a press on what it framed.
    bool PausedForPress() const;

    /// Whether the application is active; tests set it (nothing: ask the application).
    static void overrideApplicationActive(std::optional<bool> active);

private:
    void blinkTick();
    void startTick();
    void startWaitTick();
    void finishStart();
    void pauseForInactivity();
    bool applicationActive() const;
    QWidget *namedControl(const char *name) const;
    QWidget *targetControl(const QString &name) const;
    void frameRect(const QRect &target);
    void raiseArrowsAndTools();
    core::IniDocument *project() const;
    int page() const;
    void play(const QString &event, const QString &name);

    PageScannerHost m_host;
    core::ScanSwitchState m_ownState;
    core::ScanSwitchState *m_state;
    QPointer<QWidget> m_ownFramed;
    QPointer<QWidget> *m_framed;
    QStringList m_list;
    bool m_scanActiveInProject = false;
    bool m_disableScanning = false;
    bool m_framing = false;
    /// The frame stands round a target of this page (shown anywhere else it would float
    /// unplaced in the window's corner).
    bool m_framePlaced = false;
    bool m_startWaitPassed = false;
    platform::Timer *m_tiSkanTilObjekt;
    platform::Timer *m_tiBlink;
    platform::Timer *m_tiStartSkanning;
    platform::Timer *m_tiScanClickWait;
    /// The start's wait (the Viewer's 500 ms, then the sound flag in 10 ms steps).
    platform::Timer *m_tiStartWait;
    QPointer<controls::PageKeyFilter> m_keyHook;
};

/// A settings window's new speed or blinks, on the running scanner (none: nothing runs).
void ApplyScanTiming(PageScanner *scanner, const core::ScanTiming &timing);

} // namespace quorelle::media
