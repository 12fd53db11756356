/*
 * Reads the switch scanning settings from the project and works out the scan's geometry, its order
 * and what each timer tick should do. BuildScanOrder turns the cells from ReadScanCells into a
 * list of names, and WalkScanList then moves through such a list by index, handing back the index
 * for the next step. No timer runs here: the functions return outcomes for the caller to carry
 * out, and the switch state belongs to the caller, with ScanBlinkTick changing it in place.
 */
#include "core/access/scan_runner.h"

#include "core/base/project_scale.h"
#include "core/base/windows_color.h"
#include "core/files/safe_names.h"
#include "core/project/ini_document.h"

#include <QLoggingCategory>
#include <QtGlobal>

#include <algorithm>
#include <limits>
#include <optional>
#include <tuple>
#include <vector>

namespace quorelle::core {

namespace {

Q_LOGGING_CATEGORY(lcScanRunner, "quorelle.scanning")

QString scanRunnerPageSection(int page)
{
    return QStringLiteral("Side") + QString::number(page);
}

/// A stored integer; nothing when the key is missing, `wasText` set when it is no number.
std::optional<int> scanRunnerStoredInt(const IniDocument &project, const QString &section, const QString &key,
                                       bool *wasText = nullptr)
{
    if (!project.valueExists(section, key))
        return std::nullopt;
    bool ok = false;
    // A number too large for an int fails here as well and counts as text.
    const int value = project.readString(section, key, QString()).trimmed().toInt(&ok);
    if (!ok) {
        if (wasText)
            *wasText = true;
        return std::nullopt;
    }
    return value;
}

// Missing keys and unreadable numbers both end in the fallback, without a warning.
int scanRunnerIntOr(const IniDocument &project, const QString &section, const QString &key, int fallback)
{
    return scanRunnerStoredInt(project, section, key).value_or(fallback);
}

// Limits to half the int range, so that a place plus a size, both clamped this way, still fits an
// int when QRect works out its far edges.
qint64 scanRunnerClampedInt(qint64 value)
{
    return std::clamp<qint64>(value, std::numeric_limits<int>::min() / 2, std::numeric_limits<int>::max() / 2);
}

} // namespace

int ReadScanSpeed(const IniDocument &project)
{
    return std::max(kScanRunnerMinSpeed, scanRunnerIntOr(project, QStringLiteral("Skanner"), QStringLiteral("ScanSpeed"), 800));
}

int ReadScanBlinkCount(const IniDocument &project, int current)
{
    // A count of 0 would make ScanStepInterval negative before its clamp: at speed 800 it comes to
    // -700, leaving a step of 1 ms.
    return std::max(1, scanRunnerIntOr(project, QStringLiteral("Skanner"), QStringLiteral("SkanObjAntalBlink"), current));
}

int ReadScanFrameWidth(const IniDocument &project, int page, int fallback)
{
    return std::max(1, scanRunnerIntOr(project, scanRunnerPageSection(page), QStringLiteral("SkanObjRammeBredde"), fallback));
}

int ReadScanClickDelay(const IniDocument &project)
{
    // A negative delay becomes 0, which ScanClickWaitRule hands on as no wait.
    return std::max(0, scanRunnerIntOr(project, QStringLiteral("Project"), QStringLiteral("ScanClickDelay"), 0));
}

int ReadScanKeyCode(const IniDocument &project, const QString &key, int fallback)
{
    bool wasText = false;
    const std::optional<int> code = scanRunnerStoredInt(project, QStringLiteral("Project"), key, &wasText);
    // A missing key takes the fallback silently; text or a number outside 1 to 254 takes it with a
    // warning.
    if (wasText || (code && (*code < 1 || *code > 254))) {
        qCWarning(lcScanRunner) << "switch key" << key << "is no key code; using" << fallback;
        return fallback;
    }
    return code.value_or(fallback);
}

int ReadScanClickKey(const IniDocument &project)
{
    return ReadScanKeyCode(project, QStringLiteral("ScanClick"), 40);
}

int ReadScanMoveKey(const IniDocument &project)
{
    return ReadScanKeyCode(project, QStringLiteral("ScanMoveKey"), 38);
}

QColor ReadScanBlinkColor(const IniDocument &project)
{
    bool wasText = false;
    const std::optional<int> stored =
        scanRunnerStoredInt(project, QStringLiteral("Skanner"), QStringLiteral("BlinkColor"), &wasText);
    // Text in the key leaves `stored` empty, so the same default serves a missing and an
    // unreadable colour, and only the latter is logged.
    if (wasText)
        qCWarning(lcScanRunner) << "BlinkColor is no colour number; the frame is red";
    return colorFromWindows(stored.value_or(clRed));
}

bool ReadScanStopOnNoAction(const IniDocument &project)
{
    return project.readBool(QStringLiteral("Skanner"), QStringLiteral("StopOnNoAction"), true);
}

int ReadScanRoundsOfInactivity(const IniDocument &project)
{
    return scanRunnerIntOr(project, QStringLiteral("Skanner"), QStringLiteral("RoundsOfInactivity"), 5);
}

int ScanStepInterval(int blinkCount, int speed)
{
    // This is 2 × blinkCount - 1 periods of `speed` plus 100 ms: count 3 at speed 800 gives 4100.
    // ScanBlinkTick, counting from zero, ends the blinking after the same number of ticks, the
    // fifth here. The sum is done in 64 bits because large stored values would overflow an int.
    const qint64 interval = 2 * qint64(blinkCount) * speed - speed + 100;
    return int(std::clamp<qint64>(interval, 1, std::numeric_limits<int>::max()));
}

ScanGrid ReadScanGrid(const IniDocument &project, int page, double scale)
{
    const QString section = scanRunnerPageSection(page);
    ScanGrid grid;
    grid.hFactor = scanRunnerIntOr(project, section, QStringLiteral("HFactor"), 0);
    grid.mostTop = scanRunnerIntOr(project, section, QStringLiteral("ScMostTop"), 100);
    grid.mostLeft = scanRunnerIntOr(project, section, QStringLiteral("ScMostLeft"), 100);
    grid.margin = scanRunnerIntOr(project, section, QStringLiteral("ScMargen"), 15);
    grid.rows = scanRunnerIntOr(project, section, QStringLiteral("ScRows"), 3);
    grid.cols = scanRunnerIntOr(project, section, QStringLiteral("ScCols"), 5);
    grid.width = scanRunnerIntOr(project, section, QStringLiteral("ScWidth"), 100);
    grid.height = scanRunnerIntOr(project, section, QStringLiteral("ScHeight"), 100);
    grid.scale = scale;
    return grid;
}

QRect ScanRowRect(const ScanGrid &grid, int row)
{
    // Clamps before narrowing to int, since sums over the grid can exceed it.
    const auto scaled = [&grid](qint64 value) {
        return qint64(scaleToProject(grid.scale, int(scanRunnerClampedInt(value)), false));
    };
    const qint64 height = scaled(grid.height);
    // Rows count from 1, and hFactor is added unscaled. Before scaling, the default grid puts row
    // 2 at 100 + (100 + 15) × 1 = 215.
    const qint64 top = scaled(grid.mostTop) + grid.hFactor + (height + scaled(grid.margin)) * (qint64(row) - 1);
    // The grid's width is that of one cell, so a row spans its cells and the margins between them:
    // 100 × 5 + 15 × 4 = 560 before scaling.
    const qint64 width = scaled(qint64(grid.width) * grid.cols + qint64(grid.margin) * (grid.cols - 1));
    return QRect(int(scanRunnerClampedInt(scaled(grid.mostLeft))), int(scanRunnerClampedInt(top)),
                 int(scanRunnerClampedInt(width)), int(scanRunnerClampedInt(height)));
}

std::array<QRect, 4> ScanFrameRects(const QRect &target, int frameWidth)
{
    // The four bars lie wholly outside the target and overlap at the corners. A target at (100,
    // 100) of 50 × 40 with width 3 gets a top bar at (97, 97) of 56 × 3 and a right bar at (150,
    // 97) of 3 × 46.
    const int f = frameWidth;
    const int l = target.x(), t = target.y(), w = target.width(), h = target.height();
    std::array<QRect, 4> rects;
    rects[ScanFrameTop] = QRect(l - f, t - f, w + 2 * f, f);
    rects[ScanFrameBottom] = QRect(l - f, t + h, w + 2 * f, f);
    rects[ScanFrameLeft] = QRect(l - f, t - f, f, h + 2 * f);
    rects[ScanFrameRight] = QRect(l + w, t - f, f, h + 2 * f);
    return rects;
}

QList<ScanCellObject> ReadScanCells(const IniDocument &project, const QStringList &names)
{
    QList<ScanCellObject> cells;
    cells.reserve(names.size());
    for (const QString &name : names) {
        ScanCellObject cell;
        cell.name = name;
        // Cells count from 1, so the fallback 0 marks an object without a place, which
        // BuildScanOrder leaves out.
        cell.row = scanRunnerIntOr(project, name, QStringLiteral("RowNumber"), 0);
        cell.col = scanRunnerIntOr(project, name, QStringLiteral("ColNumber"), 0);
        cells << cell;
    }
    return cells;
}

namespace {

/// The places of a cell in the walk round the edge, as the four loops visit it: the top
/// row, the right column from row 2, the bottom row from the column before the last back
/// to the first, the left column from the row before the last up to row 2. A board of one
/// row or one column meets some cells twice.
void scanEdgePlaces(qint64 r, qint64 c, qint64 rows, qint64 cols, std::vector<qint64> &places)
{
    // The lengths of the right and bottom stretches serve as offsets for those after them. With 3
    // rows and 4 columns the top row takes places 0 to 3, the right column 4 and 5, the bottom row
    // 6 to 8, and the left column 9.
    const qint64 right = rows > 1 ? rows - 1 : 0;
    const qint64 bottom = std::max<qint64>(cols - 1, 0);
    if (r == 1 && c >= 1 && c <= cols)
        places.push_back(c - 1);
    if (rows > 1 && c == cols && r >= 2 && r <= rows)
        places.push_back(cols + (r - 2));
    // On a single row this is the way back: three columns are visited as 1, 2, 3, 2, 1.
    if (r == rows && c >= 1 && c <= cols - 1)
        places.push_back(cols + right + (cols - 1 - c));
    if (c == 1 && r >= 2 && r <= rows - 1)
        places.push_back(cols + right + bottom + (rows - 1 - r));
}

} // namespace

// Gives each object its place in the walk and sorts by it. Order 2 goes row by row, 4 takes just
// the cells of `row` from left to right, and 5 goes round the edge, where inner cells get no place
// and drop out. Another order gives an empty list.
QStringList BuildScanOrder(int order, int row, int rows, int cols, const QList<ScanCellObject> &objects)
{
    // (place in the walk, place in the page's object list)
    std::vector<std::tuple<qint64, int>> visits;
    std::vector<qint64> places;
    for (int i = 0; i < objects.size(); ++i) {
        const ScanCellObject &o = objects.at(i);
        if (o.row < 1 || o.col < 1 || o.row > rows || o.col > cols)
            continue;
        switch (order) {
        case 2:
            visits.emplace_back(qint64(o.row - 1) * cols + (o.col - 1), i);
            break;
        case 4:
            if (o.row == row)
                visits.emplace_back(o.col, i);
            break;
        case 5:
            places.clear();
            scanEdgePlaces(o.row, o.col, rows, cols, places);
            for (qint64 place : places)
                visits.emplace_back(place, i);
            break;
        default:
            break;
        }
    }
    // Objects sharing a cell have equal places, so their index decides and they keep the page's
    // order.
    std::sort(visits.begin(), visits.end());
    QStringList names;
    names.reserve(int(visits.size()));
    for (const auto &[place, index] : visits)
        names << objects.at(index).name;
    return names;
}

int NextVisibleScanIndex(int start, int count, const std::function<bool(int)> &visible)
{
    if (count <= 0)
        return -1;
    // Brings any start into 0 to count - 1, negative ones too: -1 with count 5 becomes 4.
    int index = ((start % count) + count) % count;
    for (int tries = 0; tries < count; ++tries) {
        if (visible(index))
            return index;
        index = index + 1 == count ? 0 : index + 1;
    }
    return -1;
}

ScanWalk WalkScanList(int index, int count, const std::function<bool(int)> &visible)
{
    ScanWalk walk;
    walk.nextIndex = index;
    if (index < 0 || index >= count)
        return walk;
    const int found = NextVisibleScanIndex(index, count, visible);
    // When nothing is visible the walk still moves on by one, so rounds go on being counted.
    const int last = found < 0 ? index : found;
    walk.framed = found;
    walk.roundsAdded = last < index ? 1 : 0;
    walk.nextIndex = last + 1;
    // Adds no second round to a wrapped search, because a find before `index` leaves nextIndex
    // below count. With count 5, index 3 and only 1 visible, the walk frames 1, adds one round and
    // goes on at 2.
    if (walk.nextIndex == count) {
        walk.nextIndex = 0;
        ++walk.roundsAdded;
    }
    return walk;
}

ScanBlinkOutcome ScanBlinkTick(ScanSwitchState &state, bool framedControlHidden, bool stepTimerRunning,
                               bool stopOnNoAction, int roundsOfInactivity)
{
    ScanBlinkOutcome outcome;
    // Returns before the count and the toggle, so the frame is left as it is.
    if (!state.autoScan || framedControlHidden) {
        outcome.stopBlink = true;
        return outcome;
    }
    ++state.halfBlinks;
    outcome.toggleFrame = true;
    // The last hidden phase ends the blinking: the frame stays hidden until the next step.
    if (state.halfBlinks > 2 * (state.blinkCount - 1)) {
        // With blinkCount 3 this is reached when halfBlinks becomes 5; with blinkCount 1, on the
        // first tick.
        outcome.stopBlink = true;
        // Without a running step timer no next step is due, so the state is marked as paused.
        if (!stepTimerRunning) {
            state.paused = true;
            outcome.pausedStill = true;
        }
    }
    // Tested for equality, so the request comes only while the count stands exactly at the limit,
    // and it can accompany the end of the blinking.
    if (stopOnNoAction && state.inactivityRounds == roundsOfInactivity)
        outcome.pauseForInactivity = true;
    return outcome;
}

ScanClickWait ScanClickWaitRule(bool waitRunning, bool autoScan, int delayMs)
{
    ScanClickWait wait;
    // A press during a running wait is ignored and does not start the wait anew.
    if (waitRunning) {
        wait.ignore = true;
        return wait;
    }
    // Without automatic scanning startWaitMs keeps its initial value, whatever the delay.
    if (autoScan)
        wait.startWaitMs = std::max(0, delayMs);
    return wait;
}

bool IsScanTargetName(const QString &name)
{
    return !name.isEmpty() && isSafePathComponent(name);
}

} // namespace quorelle::core
