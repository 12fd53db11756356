/*
 * Checks how stored page and project settings are turned into one transition effect and duration.
 * The keys are read from an ini document into TransitionKeys, and chooseTransition() applies them
 * as a chain of rules in which a later one overrides an earlier one. A replaced random generator
 * makes the draws predictable and counts them, so the tests also see draws whose result is
 * overridden afterwards. Edit mode, bad effect numbers and the limits on durations are tested on
 * their own.
 */
#include "core/play/transitions/transition_choice.h"

#include "core/base/random_source.h"
#include "core/project/ini_document.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace quorelle::core;

namespace {

// Every random draw answers the highest number it may and records its bound.
struct HighestDraws
{
    // One entry per draw, so its size is the number of draws since this object was made.
    std::vector<int> bounds;
    HighestDraws()
    {
        // The generator is shared by the whole program and holds a pointer to this object. The
        // destructor must take it back, or a later draw would write to a list that is gone.
        RandomSource::setGenerator([this](int bound) {
            bounds.push_back(bound);
            return bound - 1;
        });
    }
    ~HighestDraws() { RandomSource::setGenerator({}); }
};

// The order is the page's style, its random choice, its chosen effect, the project-wide random
// choice and last the project-wide chosen effect. A random rule draws even if a later rule
// replaces its result, which is why "everything" ends at effect 12 and 500 ms after two draws.
TEST(TransitionChoice, LaterRulesOverrideEarlierOnes)
{
    struct Case
    {
        const char *what;
        TransitionKeys keys;
        int effect;
        // No value means that the rules set no duration, which differs from a duration of 0. A
        // page style on its own leaves it so.
        std::optional<int> duration;
        int draws;
    };
    // The key sets build on one another by copying, so a value put into an early one is carried
    // into those made from it: "everything" still has page style 7 and both random switches.
    TransitionKeys pageStyle;
    pageStyle.pageStyle = 7;
    TransitionKeys pageRandom = pageStyle;
    pageRandom.pageRandom = true;
    TransitionKeys pageChoose = pageStyle;
    pageChoose.pageStyle = 2;
    pageChoose.pageChoose = true;
    pageChoose.pageSpeed = 3000;
    TransitionKeys randomThenChoose = pageChoose;
    randomThenChoose.pageRandom = true;
    TransitionKeys standardChoose = pageRandom;
    standardChoose.allChoose = true;
    standardChoose.standardStyle = 12;
    standardChoose.standardSpeed = 500;
    TransitionKeys standardRandom = pageChoose;
    standardRandom.allRandom = true;
    TransitionKeys everything = standardChoose;
    everything.pageChoose = true;
    everything.allRandom = true;
    const Case cases[] = {
        {"nothing stored", TransitionKeys(), 0, std::nullopt, 0},
        {"the page's style keeps its last duration", pageStyle, 7, std::nullopt, 0},
        {"the page's random choice", pageRandom, 45, 1000, 1},
        {"the page's chosen effect and speed", pageChoose, 2, 3000, 0},
        {"chosen beats random on the page", randomThenChoose, 2, 3000, 1},
        {"the project-wide chosen effect beats the page's random one", standardChoose, 12, 500, 1},
        {"the project-wide random choice beats the page's chosen one", standardRandom, 45, 1000, 1},
        {"the project-wide chosen effect beats everything", everything, 12, 500, 2},
    };
    for (const Case &c : cases) {
        // Made anew for each case, so that the bounds of one case are not counted in the next.
        HighestDraws draws;
        const TransitionChoice choice = chooseTransition(c.keys, false);
        EXPECT_EQ(choice.effect, c.effect) << c.what;
        EXPECT_EQ(choice.duration, c.duration) << c.what;
        EXPECT_EQ(int(draws.bounds.size()), c.draws) << c.what;
        // Draws are below 46: the last effect is never drawn.
        for (int bound : draws.bounds)
            EXPECT_EQ(bound, 46) << c.what;
    }
}

// The keys would otherwise give a random effect with 1000 ms. Edit mode overrides them with effect
// 0 and the shortest duration, 1 ms.
TEST(TransitionChoice, EditModeShowsNoEffectWhateverIsStored)
{
    HighestDraws draws;
    TransitionKeys keys;
    keys.pageStyle = 7;
    keys.pageChoose = true;
    keys.pageSpeed = 3000;
    keys.allRandom = true;
    const TransitionChoice choice = chooseTransition(keys, true);
    EXPECT_EQ(choice.effect, 0);
    EXPECT_EQ(choice.duration, 1);
}

// Effects run from 0 to 46, so -1 and 47 lie just outside. Durations are held between 1 and 60000
// ms: a stored 0 or -500 runs as 1, and 60001 as 60000.
TEST(TransitionChoice, BadNumbersActAsNoEffectAndDurationsStayInRange)
{
    for (int bad : {-1, 47, 100000}) {
        TransitionKeys page;
        page.pageStyle = bad;
        EXPECT_EQ(chooseTransition(page, false).effect, 0) << bad;
        TransitionKeys standard;
        standard.allChoose = true;
        standard.standardStyle = bad;
        EXPECT_EQ(chooseTransition(standard, false).effect, 0) << bad;
    }
    struct Case
    {
        int stored, runs;
    };
    for (const Case c : {Case{0, 1}, Case{-500, 1}, Case{1, 1}, Case{60000, 60000}, Case{60001, 60000},
                         Case{2000000, 60000}}) {
        TransitionKeys keys;
        keys.pageStyle = 5;
        keys.pageChoose = true;
        keys.pageSpeed = c.stored;
        EXPECT_EQ(chooseTransition(keys, false).duration, c.runs) << c.stored;
        // The page's keys stay set while the project-wide choice now overrides them, so the same
        // stored speed is checked along the second path too.
        keys.allChoose = true;
        keys.standardStyle = 5;
        keys.standardSpeed = c.stored;
        EXPECT_EQ(chooseTransition(keys, false).duration, c.runs) << c.stored;
    }
}

// The standard page uses the same key names PStyle and PStyleSpeed as an ordinary page, so the
// section alone decides which field a value goes to. Speeds that are not stored are read as 1000,
// styles as 0 and switches as off.
TEST(TransitionChoice, KeysComeFromTheNewPageAndTheStandardPage)
{
    IniDocument project;
    project.loadFromBytes(QByteArray("[Side3]\nPStyle=9\nPStyleRandom=1\nPStyleChoose=1\nPStyleSpeed=2500\n"
                                     "[Side4]\nPStyle=11\n"
                                     "[StandardSiden]\nPStyleAllRandom=1\nPStyleAllChoose=1\nPStyle=14\nPStyleSpeed=700\n"));
    const TransitionKeys three = readTransitionKeys(project, 3);
    EXPECT_EQ(three.pageStyle, 9);
    EXPECT_TRUE(three.pageRandom);
    EXPECT_TRUE(three.pageChoose);
    EXPECT_EQ(three.pageSpeed, 2500);
    EXPECT_TRUE(three.allRandom);
    EXPECT_TRUE(three.allChoose);
    EXPECT_EQ(three.standardStyle, 14);
    EXPECT_EQ(three.standardSpeed, 700);

    IniDocument empty;
    const TransitionKeys none = readTransitionKeys(empty, 4);
    EXPECT_EQ(none.pageStyle, 0);
    EXPECT_FALSE(none.pageRandom || none.pageChoose || none.allRandom || none.allChoose);
    EXPECT_EQ(none.pageSpeed, 1000);
    EXPECT_EQ(none.standardSpeed, 1000);
    EXPECT_EQ(readTransitionKeys(project, 4).pageStyle, 11);
}

} // namespace
