#pragma once

#include "core/gaze/gaze_regions.h"

#include <QtGlobal>

namespace quorelle::core::gaze {

/// One gaze sample: when it was taken (ms of the source's clock), where on the screen
/// (physical pixels) and whether the tracker saw the eyes at all.
struct GazeSample
{
    qint64 timeMs = 0;
    double x = 0;
    double y = 0;
    bool valid = true;
};

/// What one sample changed: the region looked at (its id, -1 off all regions) when it moved,
/// and the region pressed by a look that lasted the dwell.
struct DwellStep
{
    bool focusChanged = false;
    qint32 focusId = -1;
    bool activated = false;
    qint32 activatedId = -1;
};

/// Dwell selection: a look that stays in one region for the dwell time presses it.
///
/// Time is the samples' own: the press comes with the first sample at or after entry + dwell.
/// A sample outside the region, an invalid one, or a gap of more than 250 ms between samples
/// starts the count again; a pressed region is pressed again only after the look has left it.
class DwellTracker
{
public:
    static constexpr qint64 kMaxGapMs = 250;

    explicit DwellTracker(int dwellMs = 1000) : m_dwellMs(dwellMs) {}

    int dwellMs() const { return m_dwellMs; }
    void setDwellMs(int ms) { m_dwellMs = ms; }

    /// Runs one sample against the current region list.
    DwellStep feed(const GazeSample &sample, const TActivatableRegions &regions);
    /// Forgets the look (a new source, say); the next sample on a region is a new entry.
    void reset();

private:
    int m_dwellMs;
    qint32 m_focusId = -1;
    bool m_onRegion = false;
    bool m_pressed = false;
    bool m_hasLast = false;
    qint64 m_entryMs = 0;
    qint64 m_lastMs = 0;
};

/// A sample whose numbers a screen can hold: finite coordinates within a few million pixels.
bool IsPlausibleGazePoint(double x, double y);

} // namespace quorelle::core::gaze
