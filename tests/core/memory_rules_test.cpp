/*
 * Pins down the rules of the memory game as plain functions: what counts as a pair, when a pop-up
 * is due, how long to wait, which blend button shows and whether a card has a sound. The tests
 * share no state; only the sound test touches files, in a temporary folder of its own.
 */
#include "core/memory_rules.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

using namespace quorelle::core;

TEST(MemoryRules, PairNeedsEqualValuesAndDifferentHalves)
{
    struct Case
    {
        int v1;
        const char *h1;
        int v2;
        const char *h2;
        bool pair;
    };
    // The last two rows need an exact integer comparison: as floats, 1000000000 and 999999999
    // would be equal.
    const Case cases[] = {
        {3, "A", 3, "B", true},
        {3, "A", 3, "A", false},   // equal values, same half: wrong
        {3, "A", 4, "B", false},
        {3, "", 3, "B", true},     // an empty half still differs from "B"
        {0, "A", 0, "B", false},   // 0 is no card (text in MemValue reads as 0)
        {1000000000, "A", 1000000000, "B", true},
        {1000000000, "A", 999999999, "B", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsMemoryPair(c.v1, QLatin1String(c.h1), c.v2, QLatin1String(c.h2)), c.pair)
            << c.v1 << c.h1 << " " << c.v2 << c.h2;
}

// Mode 1 wants the pop-up for equal values, 2 for unequal ones, 3 for both and 0 for neither. The
// rows with 4 and -1 expect none.
TEST(MemoryRules, PopupByMemPopupAndEqualValues)
{
    // {MemPopup, equal values, pop-up}
    const int cases[][3] = {{0, 1, 0}, {0, 0, 0}, {1, 1, 1}, {1, 0, 0}, {2, 1, 0},
                            {2, 0, 1}, {3, 1, 1}, {3, 0, 1}, {4, 1, 0}, {-1, 0, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(MemoryPopupWanted(c[0], c[1] != 0), c[2] != 0) << c[0] << " " << c[1];
}

TEST(MemoryRules, NegativeDelayWaitsNothing)
{
    EXPECT_EQ(MemoryDelayMs(-500), 0);
    EXPECT_EQ(MemoryDelayMs(0), 0);
    EXPECT_EQ(MemoryDelayMs(2000), 2000);
    // The smallest int has no positive counterpart, so the limit must come from a comparison, not
    // from changing the sign.
    EXPECT_EQ(MemoryDelayMs(std::numeric_limits<int>::min()), 0);
}

// The result has three states: show, hide, or no value for a name that is not one of the two blend
// buttons. "blend:no" shows while the state is true, "blend:yes" while it is false, in any letter
// case.
TEST(MemoryRules, OnlyTheButtonThatSwitchesTheCurrentStateShows)
{
    EXPECT_EQ(BlendButtonVisible(QStringLiteral("blend:no"), true), std::optional<bool>(true));
    EXPECT_EQ(BlendButtonVisible(QStringLiteral("blend:no"), false), std::optional<bool>(false));
    EXPECT_EQ(BlendButtonVisible(QStringLiteral("Blend:Yes"), true), std::optional<bool>(false));
    EXPECT_EQ(BlendButtonVisible(QStringLiteral("BLEND:YES"), false), std::optional<bool>(true));
    EXPECT_FALSE(BlendButtonVisible(QStringLiteral("blend"), true).has_value());
    EXPECT_FALSE(BlendButtonVisible(QString(), false).has_value());
}

TEST(MemoryRules, CardSoundIsFoundUnderAnyOfTheThreeExtensions)
{
    QTemporaryDir dir;
    const QString base = dir.path() + QStringLiteral("/K1S1");
    EXPECT_FALSE(MemoryCardSoundExists(base + QStringLiteral(".wav")));
    for (const char *extension : {".mp3", ".wma", ".wav"}) {
        QFile file(base + QLatin1String(extension));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        // The extension asked for does not matter: only the base is looked at.
        EXPECT_TRUE(MemoryCardSoundExists(base + QStringLiteral(".xyz"))) << extension;
        // Leaves one file at a time in the folder, so each extension has to be found by itself.
        file.remove();
    }
    EXPECT_FALSE(MemoryCardSoundExists(QStringLiteral("abc")));
}
