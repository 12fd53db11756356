/*
 * Checks the helpers behind video bookmarks: the button size for a screen, the stored list of
 * positions in whole seconds or with decimals, and the text a position is shown as. Reading is
 * lenient, so a bad entry is dropped and the ones around it are kept.
 */
#include "core/play/video_bookmarks.h"

#include <gtest/gtest.h>

using namespace quorelle::core;

// The size grows with the height: 1080 / 1050 x 140 = 144 on a wide screen. On 4:3 the 140 becomes
// 112, four fifths of it. An empty size gives 0, so a width-to-height ratio must not be worked out
// blindly.
TEST(VideoBookmarks, BigButtonSizeFollowsScreenHeightAndShrinksOnFourToThree)
{
    EXPECT_EQ(GetTobiiButtonSize({1024, 768}), 82); // 768 / 1050 x 112
    EXPECT_EQ(GetTobiiButtonSize({1920, 1080}), 144);
    EXPECT_EQ(GetTobiiButtonSize({1680, 1050}), 140);
    // 4:3 rounds once: 1008 / 1050 x 112 = 107.52 gives 108, where rounding 134.4 first
    // would give 107.
    EXPECT_EQ(GetTobiiButtonSize({1344, 1008}), 108);
    EXPECT_EQ(GetTobiiButtonSize({0, 0}), 0);
}

// Entries keep their stored order, 12 before 7, and repeated blanks make no empty ones. 99999999
// still fits an int, while 99999999999 does not and is dropped. Writing puts a blank before each
// number, which reading accepts again.
TEST(VideoBookmarks, StoredListSkipsWhatIsNoWholeSecond)
{
    EXPECT_EQ(ParseVideoBookmarks(QStringLiteral(" 5 x -3 99999999")), (QList<int>{5, 99999999}));
    EXPECT_EQ(ParseVideoBookmarks(QStringLiteral(" 75 130")), (QList<int>{75, 130}));
    EXPECT_EQ(ParseVideoBookmarks(QStringLiteral("  12   7 99999999999 ")), (QList<int>{12, 7}));
    EXPECT_TRUE(ParseVideoBookmarks(QString()).isEmpty());
    EXPECT_EQ(WriteVideoBookmarks({75, 130}), QStringLiteral(" 75 130"));
    EXPECT_EQ(WriteVideoBookmarks({}), QString());
}

TEST(VideoBookmarks, PositionsShowAsMinutesAndTwoDigitSeconds)
{
    EXPECT_EQ(FormatVideoPosition(75), QStringLiteral("1:15"));
    EXPECT_EQ(FormatVideoPosition(130), QStringLiteral("2:10"));
    EXPECT_EQ(FormatVideoPosition(5), QStringLiteral("0:05"));
    // Minutes are not carried over into hours.
    EXPECT_EQ(FormatVideoPosition(3600), QStringLiteral("60:00"));
    EXPECT_EQ(RoundVideoPosition(12.6), 13);
    EXPECT_EQ(RoundVideoPosition(12.4), 12);
}

// Positions the video window wrote with either system's decimal mark read the same; what is
// no position is skipped and keeps nothing else from showing.
TEST(VideoBookmarks, DecimalPositionsReadEitherMark)
{
    const struct
    {
        const char *text;
        std::optional<double> seconds;
    } cases[] = {
        {"12,50", 12.5}, {"12.50", 12.5}, {",50", 0.5}, {" 7 ", 7.0},           {"n/a", std::nullopt},
        {"x", std::nullopt}, {"-3", std::nullopt}, {"1.234,5", std::nullopt}, {"99999999999", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReadVideoPosition(QString::fromLatin1(c.text)), c.seconds) << c.text;

    // "12,50" and "12.50" are the same second but stay two entries, because each keeps the text it
    // was stored with.
    const QList<VideoBookmark> entries = ParseDecimalVideoBookmarks(QStringLiteral(" 5 x 12,50 -3 12.50"));
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[1].text, QStringLiteral("12,50")) << "the stored text names the title key";
    EXPECT_DOUBLE_EQ(entries[1].seconds, 12.5);
    EXPECT_DOUBLE_EQ(entries[2].seconds, 12.5);
}
