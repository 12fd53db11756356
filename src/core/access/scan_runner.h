#pragma once

#include "core/access/scan_switch.h"

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace quorelle::core {

class IniDocument;

// The rules of switch scanning that need no window: timing, the scan order of a choice
// board, the walk over the scan list, the blink tick, the debounce and the frame geometry.
// The page scanner of both programs and the media windows' scanners run on them.

/// The fastest blink phase the settings windows allow; slower stored values are kept.
constexpr int kScanRunnerMinSpeed = 200;

/// [Skanner] `ScanSpeed` (default 800), at least 200: one blink phase in milliseconds.
int ReadScanSpeed(const IniDocument &project);
/// [Skanner] `SkanObjAntalBlink`; `current` when missing; below 1 reads 1.
int ReadScanBlinkCount(const IniDocument &project, int current);
/// [Side<n>] `SkanObjRammeBredde`; `fallback` when missing or no number; below 1 reads 1.
int ReadScanFrameWidth(const IniDocument &project, int page, int fallback);
/// [Project] `ScanClickDelay` (default 0); negative or no number reads 0.
int ReadScanClickDelay(const IniDocument &project);
/// A [Project] switch key (`ScanClick` 40, `ScanMoveKey` 38): a code outside 1 to 254 or no
/// number gives the default, with a warning.
int ReadScanKeyCode(const IniDocument &project, const QString &key, int fallback);
int ReadScanClickKey(const IniDocument &project);
int ReadScanMoveKey(const IniDocument &project);
/// [Skanner] `BlinkColor` (default red); no number gives red, with a warning.
QColor ReadScanBlinkColor(const IniDocument &project);
/// [Skanner] `StopOnNoAction` (true) and `RoundsOfInactivity` (5).
bool ReadScanStopOnNoAction(const IniDocument &project);
int ReadScanRoundsOfInactivity(const IniDocument &project);

/// The step timer: 2 x blinks x speed - speed + 100 ms; the target shows `blinks` times and
/// the next one follows 100 ms after the last hidden phase.
int ScanStepInterval(int blinkCount, int speed);

/// A choice board as a page stores it. Lengths are stored (design) values; `scale` is the
/// page scale the Viewer draws at (1 in the editor).
struct ScanGrid
{
    int hFactor = 0;
    int mostTop = 100;
    int mostLeft = 100;
    int margin = 15;
    int rows = 3;
    int cols = 5;
    int width = 100;
    int height = 100;
    double scale = 1.0;
};
ScanGrid ReadScanGrid(const IniDocument &project, int page, double scale = 1.0);

/// The rectangle of row `row` (from 1): its top, left and height from the scaled cell
/// values, its width scaled as one length so that the frame fits a board drawn at the scale.
QRect ScanRowRect(const ScanGrid &grid, int row);

/// The four frame panels around `target` with thickness `frameWidth`: top, bottom, left,
/// right, a ring outside the target.
enum ScanFrameSide { ScanFrameTop = 0, ScanFrameBottom = 1, ScanFrameLeft = 2, ScanFrameRight = 3 };
std::array<QRect, 4> ScanFrameRects(const QRect &target, int frameWidth);

/// An object of the page with its choice-board cell (0: none).
struct ScanCellObject
{
    QString name;
    int row = 0;
    int col = 0;
};
/// The cell of each of `names` from its section's `RowNumber`/`ColNumber` (no number: 0).
QList<ScanCellObject> ReadScanCells(const IniDocument &project, const QStringList &names);

/// The scan order of a choice board: 2 reads row by row, 5 goes clockwise round the edge
/// from the top-left cell (a board of one row or one column has its cells twice), 4 is the
/// row `row`. Every object of a cell is listed, in the page's object order. Only the cells
/// that hold objects are visited, so the size of the stored grid costs nothing.
QStringList BuildScanOrder(int order, int row, int rows, int cols, const QList<ScanCellObject> &objects);

/// The first index from `start` on (wrapping, one pass at most) whose entry `visible`
/// accepts; -1 when none does or the list is empty.
int NextVisibleScanIndex(int start, int count, const std::function<bool(int)> &visible);

/// The object step's walk: from `index`, the first visible entry, the index after it and
/// the rounds completed on the way (wraps of the list). An index outside the list frames
/// nothing; with nothing visible the index moves on by one.
struct ScanWalk
{
    int framed = -1;
    int nextIndex = 0;
    int roundsAdded = 0;
};
ScanWalk WalkScanList(int index, int count, const std::function<bool(int)> &visible);

/// One tick of the blink timer on `state` (its blink count and half blinks).
struct ScanBlinkOutcome
{
    bool stopBlink = false;
    /// The frame's visibility flips.
    bool toggleFrame = false;
    /// The state was paused because the step timer no longer runs.
    bool pausedStill = false;
    /// The inactivity limit was reached: scanning pauses.
    bool pauseForInactivity = false;
};
ScanBlinkOutcome ScanBlinkTick(ScanSwitchState &state, bool framedControlHidden, bool stepTimerRunning,
                               bool stopOnNoAction, int roundsOfInactivity);

/// The switch debounce: whether to ignore this press, and the wait to start (0: none).
struct ScanClickWait
{
    bool ignore = false;
    int startWaitMs = 0;
};
ScanClickWait ScanClickWaitRule(bool waitRunning, bool autoScan, int delayMs);

/// A scan list entry that can name a target: not empty and one safe file-name component
/// (entries name sound files too).
bool IsScanTargetName(const QString &name);

} // namespace quorelle::core
