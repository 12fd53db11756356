#pragma once

#include "media/sound/event_sound_rule.h"
#include "platform/clock.h"
#include "platform/timer.h"

namespace quorelle::test {

/// The test clock for the lifetime of a test; ticks() moves it by steps of the background
/// ramps and fires the timers that fall due.
class StepClock
{
public:
    explicit StepClock(quint64 start = 1000) : m_clock(start) { platform::setClock(&m_clock); }
    ~StepClock() { platform::setClock(nullptr); }
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i) {
            m_clock.advance(media::EventSoundRule::kStepMs);
            platform::fireDueTimers();
        }
    }

private:
    platform::ManualClock m_clock;
};

} // namespace quorelle::test
