#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace quorelle::platform {
class Timer;
}

namespace quorelle::editor {

/// What the page run-time uses of switch scanning: its globals, the scanning settings
/// window `fmScanForm` and its routines. The scanning subsystem implements it; tests use
/// a fake. Reached through scanning().
class ScanningServices
{
public:
    virtual ~ScanningServices();

    /// 0 no scanning, 1 the objects of the list, 3 rows.
    virtual int ScanMode() const = 0;
    virtual void setScanMode(int mode) = 0;
    /// Automatic scanning chosen.
    virtual bool AutoScanOn() const = 0;
    virtual void setScanStarted(bool started) = 0;

    /// Fields of the scanning window.
    virtual bool disableScanning() const = 0;
    virtual bool ScanActiveInProject() const = 0;
    virtual void setScanActiveInProject(bool active) = 0;
    /// The names in the scanning order (`lbScanObject`).
    virtual QStringList lbScanObject() const = 0;
    virtual void setLbScanObject(const QStringList &names) = 0;
    virtual platform::Timer *tiSkanTilObjekt() const = 0;
    virtual platform::Timer *tiStartSkanning() const = 0;
    virtual platform::Timer *tiBlink() const = 0;
    /// Sets the switch key of the scanning window.
    virtual void setScanKey() = 0;

    virtual void LoadScanFrameSettings() = 0;
    virtual void ShowScanFrame(bool visible) = 0;
    /// Orders the list by rows (mode 2) or around the edge (mode 5).
    virtual void BuildScanOrder(int mode, int other) = 0;
    /// In test mode the memory card now lying in the place of the named one.
    virtual QString GetShuffledCardName(const QString &name) = 0;
    virtual void RestartScanning(bool flag) = 0;

    // What the switch press and the pause read and write; the scanning run-time keeps them.
    // The defaults hold nothing until that run-time takes them over.
    virtual bool ScanStarted() const { return false; }
    virtual bool ScanPaused() const { return false; }
    virtual void setScanPaused(bool paused) { (void)paused; }
    /// The row the frame shows next, from 1.
    virtual int ScanRow() const { return 1; }
    virtual void setScanRow(int row) { (void)row; }
    /// The switch debounce: true while a press is to be ignored.
    virtual bool ScanClickWaitSet() { return false; }
    virtual bool PageScanningActive() const { return false; }
    virtual void setPageScanningActive(bool active) { (void)active; }
    virtual void setScanObjectIndex(int index) { (void)index; }
    virtual void setInactivityRounds(int rounds) { (void)rounds; }
    virtual void setSwitchUsed(bool used) { (void)used; }
    /// The control the frame stands on.
    virtual QWidget *ScannedControl() const { return nullptr; }
    /// Frames the first row or object of the page and starts the scan timers.
    virtual void StartPageScanning() {}
    /// The frame's position counters back to the start.
    virtual void ResetScanFramePosition() {}
    /// The bottom frame panel shows "pause", or nothing.
    virtual void setScanBottomText(const QString &text) { (void)text; }

    // Page change, test mode and the end of a sound.
    /// Page change: frame hidden, timers stopped, no scanning until the page starts it.
    virtual void ResetScanningState() {}
    /// The keyboard hook of the switch keys taken away (test mode ends, the window goes).
    virtual void RemoveScanHook() {}
    /// The move key: one step when scanning is not automatic.
    virtual void ManualScanStep() {}
    /// Shift+Escape: the step timer stops and scanning is disarmed.
    virtual void StopScanning() {}
    /// The framed control whose own click sound scanning waits for; empty: none.
    virtual QString ScanWaitsForSoundOf() const { return {}; }
    virtual void ResumeScanningAfterSound() {}
};

/// The scanning subsystem; none until it is made.
ScanningServices *scanning();
void setScanning(ScanningServices *services);

} // namespace quorelle::editor
