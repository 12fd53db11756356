#include "core/play/transitions/transition_triggers.h"

#include "core/play/event_keys.h"

namespace quorelle::core {

namespace k = keys;

TransitionTrigger transitionTriggerOf(const QString &key)
{
    for (QLatin1String show : {k::MusIndVis, k::MusUdVis, k::MusKlikVis, k::LinkKlikVis, k::SideVisVis, k::OnScoreVis,
                               k::ErrorVis, k::SuccesVis})
        if (key == show)
            return TransitionTrigger::Show;
    for (QLatin1String hide : {k::MusIndSkjul, k::MusUdSkjul, k::MusKlikSkjul, k::LinkKlikSkjul, k::SideVisSkjul,
                               k::OnScoreSkjul, k::ErrorSkjul, k::SuccesSkjul})
        if (key == hide)
            return TransitionTrigger::Hide;
    // The timeline editor names its events' use by these two words; no event key is
    // stored under them.
    if (key == QLatin1String("TimelineVis"))
        return TransitionTrigger::TimelineShow;
    if (key == QLatin1String("TimelineSkjul"))
        return TransitionTrigger::TimelineHide;
    return TransitionTrigger::None;
}

} // namespace quorelle::core
