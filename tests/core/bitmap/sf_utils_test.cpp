/*
 * Checks the small helpers around the bitmap code: text parsing, rectangle arithmetic,
 * length-prefixed strings in a stream, and the platform layer. Parsing and reading are tried
 * mainly at their edges, where bad input must give an empty result. The platform tests work on
 * state shared by the whole process, so they initialise it first or compare with the value found
 * at the start.
 */
#include "core/bitmap/sf_kit.h"
#include "core/bitmap/sf_utils.h"
#include "core/bitmap/sf_winapi.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace quorelle::core;

TEST(StrToRect, FourIntegersBetweenAnySeparators)
{
    struct Case { const char *text; TRect expected; };
    // One bad token spoils the whole rectangle: no partly filled result comes back. The $ marks a
    // hexadecimal number, so $10 is 16, and the last case does not fit in 32 bits.
    const Case cases[] = {
        {"1;2;3;4", TRect(1, 2, 3, 4)},
        {"10 20 30 40", TRect(10, 20, 30, 40)},
        {"10,20,30,40", TRect(10, 20, 30, 40)},
        {"-1,2=3:$10", TRect(-1, 2, 3, 16)},
        {" 1 2 3 4", TRect()}, // a leading blank ends an empty first token
        {"1;2;x;4", TRect()},
        {"1;2;3", TRect()},
        {"(10 20 30 40", TRect()}, // the parenthesis ends an empty first token
        {"1;2;3;99999999999", TRect()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StrToRect(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(NextToken, TakesOneTokenAndTrimsBothParts)
{
    QString text = QStringLiteral("  abc  , rest \t");
    QString token;
    NextToken(text, token);
    EXPECT_EQ(token, QStringLiteral(""));   // the leading blank ends the first token
    // The first blank after abc ends the token; the comma stays at the head of the remaining text.
    NextToken(text, token);
    EXPECT_EQ(token, QStringLiteral("abc"));
    EXPECT_EQ(text, QStringLiteral(", rest"));
}

TEST(RectHelpers, InvertedRectanglesAreEmpty)
{
    EXPECT_EQ(RectWidth(TRect(3, 0, 10, 0)), 7);
    // The size is a plain difference, 2 - 8 = -6, so callers can get a negative value.
    EXPECT_EQ(RectHeight(TRect(0, 8, 0, 2)), -6);
    // Width is -1 and height 4: one side of zero or less is enough to be empty.
    EXPECT_TRUE(RectIsEmpty(TRect(5, 5, 4, 9)));
    EXPECT_TRUE(RectIsEmpty(TRect(0, 0, 3, 0)));
    EXPECT_FALSE(RectIsEmpty(TRect(0, 0, 1, 1)));
}

TEST(StreamString, EmptyStringIsFourZeroBytesAndRoundTrips)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    ASSERT_TRUE(WriteStreamString(&buffer, QByteArray()));
    EXPECT_EQ(buffer.data(), QByteArray(4, '\0'));
    ASSERT_TRUE(WriteStreamString(&buffer, QByteArray("abc\xe6")));
    // Writing left the position at the end, so reading must start over.
    buffer.seek(0);
    // Starts non-empty to show that reading an empty string clears the old value.
    QByteArray value("x");
    ASSERT_TRUE(ReadStreamString(&buffer, value));
    EXPECT_TRUE(value.isEmpty());
    ASSERT_TRUE(ReadStreamString(&buffer, value));
    EXPECT_EQ(value, QByteArray("abc\xe6"));
}

TEST(StreamString, CountsBeyondTheDataFailWithoutReading)
{
    struct Case { QByteArray bytes; bool ok; QByteArray value; };
    // The count is four bytes, lowest first: 04000000 asks for 4 bytes where 3 follow, and
    // f0ffff7f for over two billion.
    const Case cases[] = {
        {QByteArray::fromHex("ffffffff") + "abc", true, QByteArray()},  // negative: empty
        {QByteArray::fromHex("04000000") + "abc", false, QByteArray()},  // one byte short
        {QByteArray::fromHex("f0ffff7f") + "abc", false, QByteArray()},  // huge
        {QByteArray::fromHex("0200"), false, QByteArray()},              // count cut short
        {QByteArray::fromHex("03000000") + "abc", true, QByteArray("abc")},
    };
    for (const Case &c : cases) {
        // QBuffer needs an array it may change, and the case is const.
        QByteArray bytes = c.bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QByteArray value;
        EXPECT_EQ(ReadStreamString(&buffer, value).ok(), c.ok) << c.bytes.toHex().constData();
        EXPECT_EQ(value, c.value);
    }
}

TEST(PlatformLayer, LateBoundFunctionsAreAbsentSoFallbacksRun)
{
    InitBitmapKit();
    EXPECT_TRUE(IsWinNT());
    EXPECT_FALSE(IsVersion4());
    EXPECT_FALSE(TransparentBltAvailable());
    EXPECT_FALSE(LayeredWindowsAvailable());
    EXPECT_FALSE(UseThemes());
    EXPECT_EQ(PackedSimdActive(), HasPackedSimd());
    // The offscreen test screen is a 32-bit one.
    EXPECT_EQ(DetectScreenPixelFormat(), pf32bit);
    EXPECT_EQ(ScreenPixelFormat(), pf32bit);
}

TEST(PlatformLayer, ThemeLibraryUsersAreCounted)
{
    // Counting is relative, as other code in the process may already hold the library.
    const int before = ThemeLibraryUsers();
    EXPECT_FALSE(InitThemeLibrary());
    EXPECT_FALSE(InitThemeLibrary());
    // A failed InitThemeLibrary still counts as a user, so each call needs its FreeThemeLibrary,
    // whatever it returned.
    EXPECT_EQ(ThemeLibraryUsers(), before + 2);
    FreeThemeLibrary();
    EXPECT_EQ(ThemeLibraryUsers(), before + 1);
    FreeThemeLibrary();
    EXPECT_EQ(ThemeLibraryUsers(), before);
    EXPECT_FALSE(ThemeLibraryLoaded());
}
