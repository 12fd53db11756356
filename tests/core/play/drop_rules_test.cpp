/*
 * Checks the geometry and the name matching behind drag and drop: where a dragged object's centre
 * has to be, how it is placed on its target, and which names count as targets. The functions take
 * their whole input as arguments, so no project or window is set up.
 */
#include "core/play/drop_rules.h"

#include <gtest/gtest.h>

using namespace quorelle::core;

// The second argument is the centre at release, the third the centre at the press. Both bounds are
// strict: for a width of 400, x = 0 and x = 400 are refused and 399 is accepted.
TEST(DropRules, AReleaseCountsOnlyOnAnObjectThatDidNotHoldTheCentreAtThePress)
{
    const QRect large(0, 0, 400, 300);
    EXPECT_FALSE(DroppedOnto(large, QPoint(60, 60), QPoint(50, 50))) << "pressed inside and moved a little";
    EXPECT_TRUE(DroppedOnto(large, QPoint(60, 60), QPoint(500, 50)));
    EXPECT_FALSE(DroppedOnto(large, QPoint(0, 60), QPoint(500, 50))) << "the edge is not inside";
    EXPECT_FALSE(DroppedOnto(large, QPoint(400, 60), QPoint(500, 50)));
    EXPECT_TRUE(DroppedOnto(large, QPoint(399, 299), QPoint(500, 50)));
}

TEST(DropRules, CentresTruncateTowardZero)
{
    // Half of 41 is 20 and half of 21 is 10, so the centre is 10 + 20 and 20 + 10. Below, (80 -
    // 41) / 2 gives 19 and (40 - 21) / 2 gives 9, added to the target's corner at 100.
    EXPECT_EQ(DropCentre(QRect(10, 20, 41, 21)), QPoint(30, 30));
    EXPECT_EQ(CentredOn(QRect(0, 0, 41, 21), QRect(100, 100, 80, 40)), QPoint(119, 109));
    EXPECT_EQ(CentredOn(QRect(0, 0, 81, 41), QRect(100, 100, 80, 40)), QPoint(100, 100)) << "-1 / 2 truncates to 0";
}

TEST(DropRules, TargetNamesAreExactAndSeparatedByBlanks)
{
    EXPECT_TRUE(IsDropTargetName(QStringLiteral("K1S1  B2S1"), QStringLiteral("B2S1")));
    EXPECT_FALSE(IsDropTargetName(QStringLiteral("K1S1 B2S1"), QStringLiteral("b2s1")));
    EXPECT_FALSE(IsDropTargetName(QStringLiteral("K1S1"), QStringLiteral("K1")));
    EXPECT_FALSE(IsDropTargetName(QStringLiteral(" "), QString()));
    EXPECT_TRUE(JumpBackDefault(QStringLiteral("K1S1")));
    EXPECT_FALSE(JumpBackDefault(QStringLiteral("  ")));
}

TEST(DropRules, CrosswordTilesMatchIgnoringCaseAndTakeAFontOfSevenTenths)
{
    EXPECT_TRUE(IsCrosswordMatch(QStringLiteral("A"), QStringLiteral("a")));
    EXPECT_TRUE(IsCrosswordMatch(QStringLiteral("Æ"), QStringLiteral("æ")));
    EXPECT_FALSE(IsCrosswordMatch(QStringLiteral("A"), QStringLiteral("b")));
    EXPECT_EQ(CrosswordTileFontSize(40), 28);
    EXPECT_EQ(CrosswordTileFontSize(33), 23);
}
