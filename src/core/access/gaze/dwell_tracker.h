#pragma once

#include "core/access/gaze/gaze_regions.h"

#include <QtGlobal>

#include <vector>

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
/// and the region pressed by a look that lasted the dwell. `progress` is how far the look is
/// towards the next press of the region looked at, 0 to 1; -1 when no press is coming (off
/// all regions, or held after a press).
struct DwellStep
{
    bool focusChanged = false;
    qint32 focusId = -1;
    bool activated = false;
    qint32 activatedId = -1;
    double progress = -1;
};

/// Dwell selection: a look that stays in one region for the dwell time presses it.
///
/// Time is the samples' own: the press comes with the first sample at or after entry + dwell.
/// A sample outside the region, an invalid one, or a gap of more than 250 ms between samples
/// starts the count again.
///
/// After a press the look is held: nothing is pressed until a sample shows the look away from
/// the pressed region's place (by more than kReleaseMarginPx) or the source has reported it
/// lost (invalid samples) for kReleaseLostMs; a gap in the samples does not free it. The
/// place is kept as it was at the press, so a list emptied and filled again meanwhile (a page
/// change putting a new arrow where the old one was) does not press again under a resting look.
class DwellTracker
{
public:
    static constexpr qint64 kMaxGapMs = 250;
    /// How far beyond the pressed region's edge a look must go to be free to press again:
    /// more than the jitter of a resting eye at the edge, less than the gap between keys.
    static constexpr qint32 kReleaseMarginPx = 12;
    /// A look the source reports lost this long (no eyes seen) is free to press again.
    static constexpr qint64 kReleaseLostMs = 600;

    explicit DwellTracker(int dwellMs = 1000) : m_dwellMs(dwellMs) {}

    int dwellMs() const { return m_dwellMs; }
    void setDwellMs(int ms) { m_dwellMs = ms; }

    /// Runs one sample against the current region list. A sample inside one of `covered`
    /// (other windows lying over the regions' window) is off all regions.
    DwellStep feed(const GazeSample &sample, const TActivatableRegions &regions,
                   const std::vector<RegionBounds> &covered = {});
    /// Forgets the look (a new source, say); the next sample on a region is a new entry.
    void reset();

private:
    int m_dwellMs;
    qint32 m_focusId = -1;
    bool m_onRegion = false;
    bool m_hasLast = false;
    qint64 m_entryMs = 0;
    qint64 m_lastMs = 0;
    // The hold after a press: the pressed place, and since when the look has been lost.
    bool m_holding = false;
    RegionBounds m_heldPlace;
    bool m_lost = false;
    qint64 m_lostSinceMs = 0;
};

/// A sample whose numbers a screen can hold: finite coordinates within a few million pixels.
bool IsPlausibleGazePoint(double x, double y);

} // namespace quorelle::core::gaze
