#include "core/text/rtf/rtf_reader.h"
#include "core/text/rtf/rtf_writer.h"

#include "rtf_test_support.h"

#include <QTextDocument>
#include <gtest/gtest.h>

using namespace quorelle::core;
using quorelle::test::controlText;

namespace {

struct ReadResult
{
    QString text;
    QStringList repairs;
};

ReadResult readDamaged(const QByteArray &rtf)
{
    QTextDocument doc;
    RtfReadReport report;
    const Status s = readRtf(rtf, &doc, {}, &report);
    EXPECT_TRUE(s.ok()) << s.message().toStdString();
    // Whatever was read can be written and read again to the same text.
    QTextDocument again;
    EXPECT_TRUE(readRtf(writeRtf(&doc), &again).ok());
    EXPECT_EQ(controlText(again), controlText(doc));
    return {controlText(doc), report.repairs};
}

} // namespace

// Damaged files give what could be read and say what was mended; none may crash.
TEST(RtfBadInput, DamagedInputGivesWhatCouldBeRead)
{
    struct Case
    {
        const char *name;
        QByteArray rtf;
        const char *text;
        bool repaired;
    };
    const Case cases[] = {
        {"closing braces missing", "{\\rtf1 abc{\\b def", "abcdef", true},
        {"text after the closing brace", "{\\rtf1 abc}}def", "abc", true},
        {"NUL after the closing brace", QByteArray("{\\rtf1 abc}\r\n\0", 14), "abc", false},
        {"lying \\bin length", "{\\rtf1 a\\bin999999 bc}", "a", true},
        {"negative \\bin length", "{\\rtf1 a\\bin-5 bc}", "abc", false},
        {"lone backslash at the end", "{\\rtf1 a\\", "a", true},
        {"hex escape cut short", "{\\rtf1 a\\'e", "a\u000e", true},
        {"unknown code page", "{\\rtf1\\ansicpg99999 \\'e6}", "æ", true},
        {"lone lead byte of a double-byte code page", "{\\rtf1\\ansicpg932 \\'82}", "\uFFFD", true},
        {"\\u beyond 16 bits", "{\\rtf1 \\u99999999?x}", "x", false},
        {"huge parameter", "{\\rtf1\\fs99999999999999999999 x\\li-99999999999999999999 }", "x", false},
        {"colour index outside the table", "{\\rtf1{\\colortbl;}\\cf7\\highlight-3 x}", "x", false},
        {"font missing from the table", "{\\rtf1\\f9\\'e6}", "æ", false},
        {"\\uc asking for very many fallback bytes", "{\\rtf1\\uc999999999\\u8364 abcdefghijklmnopqrstuvwxyz}", "€qrstuvwxyz", false},
        {"field without a result", "{\\rtf1 a{\\field{\\*\\fldinst HYPERLINK \"x\"}}b}", "ab", false},
        {"field instruction without quotes", "{\\rtf1{\\field{\\*\\fldinst HYPERLINK}{\\fldrslt z}}}", "z", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult r = readDamaged(c.rtf);
        EXPECT_EQ(r.text, QString::fromUtf8(c.text));
        EXPECT_EQ(!r.repairs.isEmpty(), c.repaired) << r.repairs.join(QLatin1Char('|')).toStdString();
    }
}

TEST(RtfBadInput, TenMegabyteControlWordAndParameter)
{
    const QByteArray word = "{\\rtf1 a\\" + QByteArray(10 * 1024 * 1024, 'x') + " b}";
    EXPECT_EQ(readDamaged(word).text, QStringLiteral("ab"));
    const QByteArray digits = "{\\rtf1 a\\fs" + QByteArray(10 * 1024 * 1024, '9') + " b}";
    EXPECT_EQ(readDamaged(digits).text, QStringLiteral("ab"));
}

// Nesting is kept on a stack of our own; past its limit groups are read as one, so neither
// the call stack nor the memory grows with the nesting.
TEST(RtfBadInput, DeepNestingReadsTheText)
{
    for (int depth : {10000, 1000000}) {
        SCOPED_TRACE(depth);
        const QByteArray rtf = "{\\rtf1 a" + QByteArray(depth, '{') + "\\b x" + QByteArray(depth, '}') + "y}";
        const ReadResult r = readDamaged(rtf);
        EXPECT_EQ(r.text, QStringLiteral("axy"));
        EXPECT_FALSE(r.repairs.isEmpty());
    }
    // Never closed: everything is still read.
    EXPECT_EQ(readDamaged("{\\rtf1 " + QByteArray(10000, '{') + "x").text, QStringLiteral("x"));
}

// Sizes and indents past what the control allows are cut to its limits, so a damaged file
// cannot make layout and painting crawl.
TEST(RtfBadInput, SizesAndIndentsAreKeptInBounds)
{
    QTextDocument doc;
    ASSERT_TRUE(readRtf("{\\rtf1\\li99999999\\fi-99999999\\fs99999999 x\\par\\fs0 y}", &doc).ok());
    EXPECT_DOUBLE_EQ(quorelle::test::formatAt(doc, 0).fontPointSize(), 1638);
    EXPECT_DOUBLE_EQ(quorelle::test::formatAt(doc, 2).fontPointSize(), 0.5);
    EXPECT_DOUBLE_EQ(doc.begin().blockFormat().leftMargin(), 31680 / 15.0);
    EXPECT_DOUBLE_EQ(doc.begin().blockFormat().textIndent(), -31680 / 15.0);
}

TEST(RtfBadInput, PictureCutShortStaysOneCharacter)
{
    QTextDocument doc;
    ASSERT_TRUE(readRtf("{\\rtf1 a{\\pict\\wmetafile8 0100{\\*\\blipuid 12", &doc).ok());
    EXPECT_EQ(controlText(doc), QStringLiteral("a\uFFFC"));
    QTextDocument again;
    ASSERT_TRUE(readRtf(writeRtf(&doc), &again).ok());
    EXPECT_EQ(controlText(again), QStringLiteral("a\uFFFC"));
}

// A picture word that comes after a group of its own group's is no picture of that group: the
// inner picture counts once, and it goes out and comes back as one character too.
TEST(RtfBadInput, PictureWordAfterAnInnerGroupKeepsOffsets)
{
    const struct
    {
        const char *rtf;
        const char16_t *text;
    } cases[] = {
        {"{\\rtf1 a{{\\pict\\pngblip 00}\\pict\\pngblip 33}c\\par}", u"a\uFFFCc"},
        {"{\\rtf1 a{{\\b x}\\pict\\pngblip 33}c\\par}", u"axc"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rtf);
        QTextDocument doc;
        ASSERT_TRUE(readRtf(c.rtf, &doc).ok());
        EXPECT_EQ(controlText(doc), QString::fromUtf16(c.text));
        QTextDocument again;
        ASSERT_TRUE(readRtf(writeRtf(&doc), &again).ok());
        EXPECT_EQ(controlText(again), QString::fromUtf16(c.text));
    }
}
