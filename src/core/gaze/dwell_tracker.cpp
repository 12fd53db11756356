#include "core/gaze/dwell_tracker.h"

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
    m_pressed = false;
    m_hasLast = false;
}

DwellStep DwellTracker::feed(const GazeSample &sample, const TActivatableRegions &regions)
{
    DwellStep step;
    const bool gap = m_hasLast && sample.timeMs - m_lastMs > kMaxGapMs;
    m_hasLast = true;
    m_lastMs = sample.timeMs;

    int index = -1;
    if (sample.valid && IsPlausibleGazePoint(sample.x, sample.y))
        index = FirstRegionAtPoint(regions, qint32(std::floor(sample.x)), qint32(std::floor(sample.y)));
    const qint32 id = index >= 0 ? regions[size_t(index)].id : -1;
    const bool onRegion = index >= 0;

    if (onRegion != m_onRegion || id != m_focusId) {
        step.focusChanged = true;
        step.focusId = id;
        m_onRegion = onRegion;
        m_focusId = id;
        m_pressed = false;
        m_entryMs = sample.timeMs;
    } else if (gap) {
        // A look that was lost for a while counts from now; a region it pressed stays pressed
        // until the look leaves it.
        m_entryMs = sample.timeMs;
    }
    if (m_onRegion && !m_pressed && sample.timeMs - m_entryMs >= m_dwellMs) {
        m_pressed = true;
        step.activated = true;
        step.activatedId = m_focusId;
    }
    return step;
}

} // namespace quorelle::core::gaze
