#pragma once

#include <QString>

#include <functional>

namespace quorelle::core {

// The one-switch press and pause of switch scanning, shared by the editor's test mode and
// the Viewer. The state is the scanning run-time's; the host reads it into this struct,
// runs a press or a pause, and writes it back. Everything the machine does to windows and
// timers goes through the host's callbacks, so each program keeps its own.

/// What the frame moves over.
enum ScanPhase : int {
    ScanNone = 0,
    ScanObjects = 1,
    ScanRows = 3,
    ScanRowObjects = 4,
};

struct ScanSwitchState
{
    int phase = ScanNone;
    bool paused = false;
    bool autoScan = true;
    /// A scan list exists on the page and scanning has started.
    bool pageScanningActive = false;
    /// The row the frame shows next, from 1.
    int rowCounter = 1;
    int objectIndex = 0;
    int inactivityRounds = 0;
    bool switchUsed = false;
    /// The frame's thickness in pixels (the Viewer's already scaled to the page).
    int frameWidth = 10;
    /// Blinks on each target.
    int blinkCount = 4;
    /// Half blinks shown on the framed target: each blink tick adds one.
    int halfBlinks = 0;
};

struct ScanSwitchHost
{
    /// A press is ignored while the test-mode click still runs or the scanning debounce
    /// is set.
    std::function<bool()> pressIgnored;
    /// The editor's start dialog: it takes presses, and a pause leaves the frame alone.
    std::function<bool()> startDialogVisible;
    /// Hands the state to the run-time; called before each call that may read it (scanning
    /// restarted, timers started, a pause, an activation) and when the press or pause ends.
    std::function<void(const ScanSwitchState &)> publish;
    /// The hold-mouse timer's interval: 1 during a press, the project's afterwards.
    std::function<void(int)> setHoldInterval;
    std::function<int()> storedHoldInterval;
    /// The page's last row (`ScRows`).
    std::function<int()> lastRow;
    /// Makes the objects of one row the scan order; returns how many there are.
    std::function<int(int row)> buildRowOrder;
    /// A row-scanned page whose rows hold no objects (set up by an old version).
    std::function<void()> emptyRowWarning;
    std::function<void()> startPageScanning;
    std::function<bool()> frameTimerRunning;
    std::function<void()> startFrameTimer;
    std::function<void()> startBlinkTimer;
    std::function<void()> stopScanTimers;
    std::function<void()> resetFramePosition;
    std::function<void(bool)> showScanFrame;
    /// The bottom frame panel's text: "pause" or empty.
    std::function<void(bool paused)> setBottomPause;
    /// The editor shows "pause" at the bottom when a row pick ends in the rows again with
    /// automatic scanning; the Viewer empties it.
    bool pauseTextOnRowResume = true;

    /// The framed control's name.
    std::function<QString()> scannedName;
    /// The framed control becomes the selection.
    std::function<void()> selectScanned;
    std::function<void()> startAgain;  // btnForfra
    std::function<void()> stop;        // btnStop2
    std::function<void()> pageBack;    // Tilbage
    std::function<void()> pageForward; // Frem
    /// The framed object gets the whole of a mouse click through the program's own mouse
    /// road (press, click, release): its actions, a memory card's turn, a letter key's
    /// letter, a crossword tile's pick. False when the control has no mouse road.
    std::function<bool()> clickScanned;
    /// The click execution on the selection, for a framed control without a mouse road.
    std::function<void()> startClick;
};

/// The switch press. Returns false when it was ignored.
bool ScanSwitchPress(ScanSwitchState &state, const ScanSwitchHost &host);

/// The message for a row-scanned page whose rows hold no objects: its rows were set up by
/// an old version of `programName` and must be set up again; it points to the help page on
/// scanning.
QString OldRowScanningMessage(const QString &programName);

/// Pauses scanning: only while a phase runs and the frame timer moves.
void ScanSwitchPause(ScanSwitchState &state, const ScanSwitchHost &host);

} // namespace quorelle::core
