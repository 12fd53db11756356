#include "core/play/transitions/transition_effects.h"
#include "editor/common/language/transition_names.h"

#include <gtest/gtest.h>

// The chooser's names are shown by effect number, so each entry must be an effect.
TEST(TransitionNames, OneNamePerEffectOfTheEngine)
{
    EXPECT_EQ(quorelle::editor::TransitionNames().size(), quorelle::core::transitionEffectCount());
}
