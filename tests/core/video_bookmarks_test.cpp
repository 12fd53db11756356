/*
 * Checks the pure functions behind video bookmarks: the button size for a screen, the stored list
 * of seconds read and written as text, and positions rounded and shown as minutes and seconds.
 */
#include "core/video_bookmarks.h"

#include <gtest/gtest.h>

using namespace quorelle::core;

TEST(VideoBookmarks, BigButtonSizeFollowsScreenHeightAndShrinksOnFourToThree)
{
    EXPECT_EQ(GetTobiiButtonSize({1024, 768}), 82); // 768 / 1050 x 112
    // Other shapes scale from 140 instead of 112: 1080 / 1050 x 140 = 144.
    EXPECT_EQ(GetTobiiButtonSize({1920, 1080}), 144);
    EXPECT_EQ(GetTobiiButtonSize({1680, 1050}), 140);
    // 4:3 rounds once: 1008 / 1050 x 112 = 107.52 gives 108, where rounding 134.4 first
    // would give 107.
    EXPECT_EQ(GetTobiiButtonSize({1344, 1008}), 108);
    EXPECT_EQ(GetTobiiButtonSize({0, 0}), 0);
}

TEST(VideoBookmarks, StoredListSkipsWhatIsNoWholeSecond)
{
    EXPECT_EQ(ParseVideoBookmarks(QStringLiteral(" 5 x -3 99999999")), (QList<int>{5, 99999999}));
    EXPECT_EQ(ParseVideoBookmarks(QStringLiteral(" 75 130")), (QList<int>{75, 130}));
    // A number too large for an int is dropped like a word, and runs of blanks count as one
    // separator.
    EXPECT_EQ(ParseVideoBookmarks(QStringLiteral("  12   7 99999999999 ")), (QList<int>{12, 7}));
    EXPECT_TRUE(ParseVideoBookmarks(QString()).isEmpty());
    // Each number is written with a blank before it, the form the parser reads above.
    EXPECT_EQ(WriteVideoBookmarks({75, 130}), QStringLiteral(" 75 130"));
    EXPECT_EQ(WriteVideoBookmarks({}), QString());
}

TEST(VideoBookmarks, PositionsShowAsMinutesAndTwoDigitSeconds)
{
    EXPECT_EQ(FormatVideoPosition(75), QStringLiteral("1:15"));
    EXPECT_EQ(FormatVideoPosition(130), QStringLiteral("2:10"));
    EXPECT_EQ(FormatVideoPosition(5), QStringLiteral("0:05"));
    // Minutes run on past 59, as there is no hour part.
    EXPECT_EQ(FormatVideoPosition(3600), QStringLiteral("60:00"));
    EXPECT_EQ(RoundVideoPosition(12.6), 13);
    EXPECT_EQ(RoundVideoPosition(12.4), 12);
}
