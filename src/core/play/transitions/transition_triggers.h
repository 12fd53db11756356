#pragma once

#include <QString>

namespace quorelle::core {

/// Which effect keys a trigger's show or hide effect lives in: a show trigger the target's
/// `ShowEffect`, `ShowEffectTime` and `ShowDelay`, a hide trigger the `Hide…` keys, a
/// timeline event its section's `Effect` and `EffectTime`.
enum class TransitionTrigger {
    None,
    Show,
    Hide,
    TimelineShow,
    TimelineHide,
};

/// The group of a trigger key ("MusKlikVis", "SideVisSkjul", "TimelineVis", ...); None for
/// any other key, "Siden" included.
TransitionTrigger transitionTriggerOf(const QString &key);

} // namespace quorelle::core
