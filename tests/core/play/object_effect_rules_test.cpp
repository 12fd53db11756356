// The effect window's field rules and the table between the three highlight boxes and the
// stored `HighlightStyle`.

#include "core/play/object_effect_rules.h"

#include <gtest/gtest.h>

#include <limits>

using namespace quorelle::core;

// Rounding goes up, so 1001 becomes 2000, while zero and negatives become -1, the endless mark.
// The largest int is rounded down to 2147483000, because the next whole second would not fit in an
// int.
TEST(ObjectEffectRules, DurationGoesUpToWholeSecondsAndNothingMeansEndless)
{
    const struct
    {
        int typed;
        int stored;
    } cases[] = {{2500, 3000}, {1000, 1000}, {1, 1000}, {999, 1000}, {1001, 2000}, {0, -1}, {-1, -1}, {-7, -1},
                 {std::numeric_limits<int>::max(), std::numeric_limits<int>::max() / 1000 * 1000}};
    for (const auto &c : cases)
        EXPECT_EQ(EffectDurationRule(c.typed), c.stored) << c.typed;
}

TEST(ObjectEffectRules, TempoIsAtLeastOneHundred)
{
    EXPECT_EQ(EffectSpeedRule(50), 100);
    EXPECT_EQ(EffectSpeedRule(0), 100);
    EXPECT_EQ(EffectSpeedRule(-4), 100);
    EXPECT_EQ(EffectSpeedRule(100), 100);
    EXPECT_EQ(EffectSpeedRule(1000000000), 1000000000);
}

// Codes 0 to 2 animate, 3 and 4 do not, and frame together with shadow has no row. No box ticked
// gives no code; the loop passes -1 for it and must get three empty boxes back.
TEST(ObjectEffectRules, BoxesAndCodesFollowOneTable)
{
    const struct
    {
        bool animate, frame, shadow;
        std::optional<int> code;
    } table[] = {
        {false, false, false, std::nullopt}, {true, false, false, 0}, {true, true, false, 1},
        {true, false, true, 2},              {false, true, false, 3}, {false, false, true, 4},
    };
    for (const auto &row : table) {
        EXPECT_EQ(HighlightCodeFromBoxes({row.animate, row.frame, row.shadow}), row.code);
        const HighlightBoxes back = HighlightBoxesFromCode(row.code.value_or(-1));
        EXPECT_EQ(back.animate, row.animate);
        EXPECT_EQ(back.frame, row.frame);
        EXPECT_EQ(back.shadow, row.shadow);
        EXPECT_EQ(HighlightMoves(row.code.value_or(-1)), row.animate);
    }
    // Numbers outside the table tick nothing and move nothing.
    for (int stray : {-2, 5, 99, std::numeric_limits<int>::min()}) {
        const HighlightBoxes none = HighlightBoxesFromCode(stray);
        EXPECT_FALSE(none.animate || none.frame || none.shadow) << stray;
        EXPECT_FALSE(HighlightMoves(stray));
    }
}

// The delay field's milliseconds are stored as whole seconds; what is read back waits in
// milliseconds, with the milliseconds earlier editors stored unconverted (above 600) taken as such.
TEST(ObjectEffectRules, ADelayIsStoredInSecondsAndReadBackAsTheWaitTyped)
{
    // Rounds to the nearest second, 400 to 0 and 500 to 1, within 0 to 600. The upper limit
    // matters for reading, where a stored value above 600 is taken as milliseconds.
    const struct
    {
        int typedMs;
        int stored;
    } written[] = {{0, 0}, {-300, 0}, {400, 0}, {500, 1}, {1000, 1}, {2000, 2}, {2499, 2}, {600000, 600}, {1000000, 600}};
    for (const auto &row : written)
        EXPECT_EQ(ObjectDelayToStore(row.typedMs), row.stored) << row.typedMs;

    // Up to 600 the value counts seconds, so 600 waits 600000 ms, but 601 waits just 601 ms.
    // Either way the wait is cut off at 600000.
    const struct
    {
        int stored;
        int waitMs;
    } read[] = {{0, 0}, {-5, 0}, {1, 1000}, {2, 2000}, {600, 600000}, {601, 601}, {1000, 1000}, {2500, 2500},
                {3600000, 600000}};
    for (const auto &row : read)
        EXPECT_EQ(ObjectDelayMilliseconds(row.stored), row.waitMs) << row.stored;
    // Holds for whole seconds within the range; 2499 would come back as 2000.
    for (int typed : {1000, 5000, 600000})
        EXPECT_EQ(ObjectDelayMilliseconds(ObjectDelayToStore(typed)), typed) << typed;
}
