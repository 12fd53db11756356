#include "core/access/gaze/dwell_tracker.h"

#include <algorithm>
#include <cmath>

namespace quorelle::core::gaze {

namespace {

// Far beyond any screen, yet well inside 32 bits.
constexpr double kMaxCoordinate = 1 << 24;

} // namespace

bool IsPlausibleGazePoint(double x, double y)
{
    return std::isfinite(x) && std::isfinite(y) && std::fabs(x) <= kMaxCoordinate && std::fabs(y) <= kMaxCoordinate;
}

void DwellTracker::reset()
{
    m_focusId = -1;
    m_onRegion = false;
    m_hasLast = false;
    m_holding = false;
    m_lost = false;
}

DwellStep DwellTracker::feed(const GazeSample &sample, const TActivatableRegions &regions,
                             const std::vector<RegionBounds> &covered)
{
    DwellStep step;
    const bool gap = m_hasLast && sample.timeMs - m_lastMs > kMaxGapMs;
    m_hasLast = true;
    m_lastMs = sample.timeMs;

    const bool seen = sample.valid && IsPlausibleGazePoint(sample.x, sample.y);
    const qint32 x = seen ? qint32(std::floor(sample.x)) : 0;
    const qint32 y = seen ? qint32(std::floor(sample.y)) : 0;

    // A hold ends when a sample shows the look away from the pressed place, or the source has
    // reported it lost for long enough. A gap in the samples is no lost look: it is most often
    // our own thread busy building the page the press asked for, under the same resting look.
    if (!seen && !m_lost) {
        m_lost = true;
        m_lostSinceMs = sample.timeMs;
    }
    if (m_holding && m_lost && sample.timeMs - m_lostSinceMs >= kReleaseLostMs)
        m_holding = false;
    if (seen) {
        m_lost = false;
        const RegionBounds point{x, y, x, y};
        if (m_holding && !RegionAnswersQuery(m_heldPlace, point)) {
            m_holding = false;
            m_entryMs = sample.timeMs;
        }
    }

    int index = -1;
    if (seen) {
        const RegionBounds point{x, y, x, y};
        const bool hidden = std::any_of(covered.begin(), covered.end(),
                                        [&point](const RegionBounds &area) { return RegionAnswersQuery(area, point); });
        if (!hidden)
            index = FirstRegionAtPoint(regions, x, y);
    }
    const qint32 id = index >= 0 ? regions[size_t(index)].id : -1;
    const bool onRegion = index >= 0;

    if (onRegion != m_onRegion || id != m_focusId) {
        step.focusChanged = true;
        step.focusId = id;
        m_onRegion = onRegion;
        m_focusId = id;
        m_entryMs = sample.timeMs;
    } else if (gap) {
        // A look that was lost for a while counts from now.
        m_entryMs = sample.timeMs;
    }
    if (!m_onRegion || m_holding)
        return step;
    const qint64 looked = sample.timeMs - m_entryMs;
    if (looked >= m_dwellMs) {
        const RegionBounds &pressed = regions[size_t(index)].bounds;
        m_holding = true;
        m_heldPlace = {pressed.Left - kReleaseMarginPx, pressed.Top - kReleaseMarginPx,
                       pressed.Right + kReleaseMarginPx, pressed.Bottom + kReleaseMarginPx};
        step.activated = true;
        step.activatedId = m_focusId;
        return step;
    }
    step.progress = m_dwellMs > 0 ? double(looked) / double(m_dwellMs) : 0.0;
    return step;
}

} // namespace quorelle::core::gaze
