/*
 * Hands out the installed targets or, while none are set, a shared object whose calls do nothing,
 * sparing callers a null check.
 */
#include "media/eye_tracker_targets.h"

namespace quorelle::media {

EyeTrackerTargets::~EyeTrackerTargets() = default;

namespace {

EyeTrackerTargets g_emptyTargets;
EyeTrackerTargets *g_targets = nullptr;

} // namespace

EyeTrackerTargets &eyeTrackerTargets()
{
    return g_targets ? *g_targets : g_emptyTargets;
}

void setEyeTrackerTargets(EyeTrackerTargets *targets)
{
    g_targets = targets;
}

} // namespace quorelle::media
