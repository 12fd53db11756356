#include "core/text/rtf/rtf_reader.h"
#include "core/text/rtf/rtf_writer.h"

#include "rtf_test_support.h"

#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace quorelle::core;
using quorelle::test::controlText;
using quorelle::test::formatAt;
using quorelle::test::readTestData;
using quorelle::test::textAt;

namespace {

QString plainText(const QByteArray &rtf, RtfReadReport *report = nullptr)
{
    QTextDocument doc;
    const Status s = readRtf(rtf, &doc, {}, report);
    EXPECT_TRUE(s.ok()) << s.message().toStdString();
    return controlText(doc);
}

struct StoredLink
{
    int start;
    int length;
    const char *word;
};

} // namespace

// What a rich-edit control writes: Danish letters as cp1252 escapes, a \u character with its
// fallback, fonts, colours, paragraph formats, a tab and a line break.
TEST(RtfReader, ReadsRichEditDanishText)
{
    QTextDocument doc;
    RtfReadReport report;
    ASSERT_TRUE(readRtf(readTestData(QStringLiteral("rtf/richedit_danish.rtf")), &doc, {}, &report).ok());
    EXPECT_TRUE(report.repairs.isEmpty()) << report.repairs.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(controlText(doc),
              QStringLiteral("Blåbærgrød\nRød og blå tekst\tmed\u2028linjeskift\nÆØÅ € og \u3042 gul slut"));
    ASSERT_EQ(doc.blockCount(), 3);

    const QTextBlockFormat first = doc.begin().blockFormat();
    EXPECT_EQ(first.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const QTextBlockFormat second = doc.begin().next().blockFormat();
    EXPECT_EQ(second.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_DOUBLE_EQ(second.leftMargin(), 48); // 720 twips at 96 pixels per inch
    EXPECT_DOUBLE_EQ(second.rightMargin(), 24);
    EXPECT_DOUBLE_EQ(second.textIndent(), -24);
    EXPECT_EQ(doc.lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);

    const QTextCharFormat title = formatAt(doc, 0);
    EXPECT_EQ(title.fontFamilies().toStringList(), QStringList(QStringLiteral("Arial")));
    EXPECT_DOUBLE_EQ(title.fontPointSize(), 20);
    EXPECT_FALSE(title.hasProperty(QTextFormat::ForegroundBrush));

    const QTextCharFormat red = formatAt(doc, 11); // "Rød"
    EXPECT_EQ(red.foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(red.fontWeight(), QFont::Bold);
    EXPECT_DOUBLE_EQ(red.fontPointSize(), 12);
    const QTextCharFormat blue = formatAt(doc, 18); // "blå"
    EXPECT_EQ(blue.foreground().color(), QColor(0, 0, 255));
    EXPECT_TRUE(blue.fontItalic());
    EXPECT_NE(blue.fontWeight(), QFont::Bold);
    EXPECT_FALSE(formatAt(doc, 22).hasProperty(QTextFormat::ForegroundBrush)); // \cf0: automatic

    const QTextCharFormat danish = formatAt(doc, 43); // "ÆØÅ"
    EXPECT_EQ(danish.fontFamilies().toStringList(), QStringList(QStringLiteral("Comic Sans MS")));
    EXPECT_TRUE(danish.fontUnderline());
    EXPECT_DOUBLE_EQ(danish.fontPointSize(), 10);
    EXPECT_FALSE(formatAt(doc, 54).fontUnderline());
    EXPECT_EQ(formatAt(doc, 54).background().color(), QColor(255, 255, 0)); // "gul"
    EXPECT_FALSE(formatAt(doc, 58).hasProperty(QTextFormat::BackgroundBrush));
    EXPECT_TRUE(formatAt(doc, 58).fontStrikeOut()); // "slut"
}

// Link ranges are stored as offsets; they must find their words after loading and after the
// text has been saved by us and loaded again.
TEST(RtfReader, StoredLinkOffsetsSurviveReadWriteRead)
{
    struct Case
    {
        const char *file;
        std::vector<StoredLink> links;
    };
    const Case cases[] = {
        {"rtf/richedit_danish.rtf", {{18, 3, "blå"}, {32, 10, "linjeskift"}, {47, 1, "€"}, {52, 1, "\u3042"}, {54, 3, "gul"}}},
        {"rtf/richedit_hyperlink.rtf", {{3, 10, "vores side"}, {14, 3, "for"}, {27, 7, "nederst"}}},
        {"rtf/destinations.rtf", {{0, 5, "Punkt"}, {14, 1, "\uFFFC"}, {15, 3, "her"}, {19, 2, "šč"}, {22, 2, "Да"}, {25, 6, "synlig"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        QTextDocument first;
        ASSERT_TRUE(readRtf(readTestData(QString::fromLatin1(c.file)), &first).ok());
        QTextDocument second;
        ASSERT_TRUE(readRtf(writeRtf(&first), &second).ok());
        for (const StoredLink &link : c.links) {
            EXPECT_EQ(textAt(first, link.start, link.length), QString::fromUtf8(link.word));
            EXPECT_EQ(textAt(second, link.start, link.length), QString::fromUtf8(link.word));
        }
        EXPECT_EQ(controlText(second), controlText(first));
        EXPECT_EQ(second.characterCount(), first.characterCount());
    }
}

TEST(RtfReader, HyperlinkFieldKeepsResultTextAsAnchor)
{
    QTextDocument doc;
    ASSERT_TRUE(readRtf(readTestData(QStringLiteral("rtf/richedit_hyperlink.rtf")), &doc).ok());
    EXPECT_EQ(controlText(doc), QStringLiteral("Se vores side for mere.\nOg nederst."));
    for (int pos = 3; pos < 13; ++pos) {
        const QTextCharFormat f = formatAt(doc, pos);
        EXPECT_TRUE(f.isAnchor()) << pos;
        EXPECT_EQ(f.anchorHref(), QStringLiteral("http://www.example.dk/søg?a=1&b=2")) << pos;
        EXPECT_TRUE(f.fontUnderline());
        EXPECT_EQ(f.foreground().color(), QColor(0, 0, 255));
    }
    // The field's result group ends the link and its formats.
    EXPECT_FALSE(formatAt(doc, 2).isAnchor());
    EXPECT_FALSE(formatAt(doc, 13).isAnchor());
    EXPECT_FALSE(formatAt(doc, 13).fontUnderline());
    EXPECT_EQ(formatAt(doc, 27).anchorHref(), QStringLiteral("#bund"));
}

// Stylesheets, document information, bullet texts, unknown \* destinations and binary data
// are no text; a picture is one character that keeps its group; \fcharset selects the code
// page of \'hh bytes.
TEST(RtfReader, SkipsDestinationsAndKeepsPicturesAsOneCharacter)
{
    QTextDocument doc;
    const QByteArray rtf = readTestData(QStringLiteral("rtf/destinations.rtf"));
    ASSERT_TRUE(readRtf(rtf, &doc).ok());
    EXPECT_EQ(controlText(doc), QStringLiteral("Punkt\nBillede \uFFFCher\nšč Да\nsynlig"));
    const QByteArray group = formatAt(doc, 14).property(RtfObjectGroupProperty).toByteArray();
    EXPECT_TRUE(group.startsWith("{\\pict\\wmetafile8")) << group.constData();
    EXPECT_TRUE(group.endsWith("0100090000}")) << group.constData();
    // The picture goes out again as it came.
    EXPECT_TRUE(writeRtf(&doc).contains(group));
}

// The control's last \par is its final paragraph mark, not a character of the text.
TEST(RtfReader, ParagraphAndLineBreaksCountAsTheControlCounts)
{
    struct Case
    {
        const char *rtf;
        const char *text;
        int blocks;
    };
    const Case cases[] = {
        {"{\\rtf1 x\\par}", "x", 1},
        {"{\\rtf1 x\\par\r\n}", "x", 1},
        {"{\\rtf1 x}", "x", 1},
        {"{\\rtf1 x\\par\\par}", "x\n", 2},
        {"{\\rtf1 \\par}", "", 1},
        {"{\\rtf1 \\par\\par y\\par}", "\n\ny", 3},
        {"{\\rtf1 x\\line y\\par}", "x\u2028y", 1},
        {"{\\rtf1 x\\\r\ny}", "x\ny", 2}, // a backslash before a line end is \par
        {"{\\rtf1 a\\sect b\\page c}", "a\nb\nc", 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rtf);
        QTextDocument doc;
        ASSERT_TRUE(readRtf(QByteArray(c.rtf), &doc).ok());
        EXPECT_EQ(controlText(doc), QString::fromUtf8(c.text));
        EXPECT_EQ(doc.blockCount(), c.blocks);
    }
}

TEST(RtfReader, CharactersAndEscapes)
{
    struct Case
    {
        const char *rtf;
        const char *text;
    };
    const Case cases[] = {
        {"{\\rtf1 \\{a\\}\\\\}", "{a}\\"},
        {"{\\rtf1 a\r\nb\rc}", "abc"}, // line ends in RTF are not text
        {"{\\rtf1 a\tb}", "a\tb"},
        {"{\\rtf1 a\\~b\\-c\\_d}", "a\u00A0b\u00ADc\u2011d"},
        {"{\\rtf1 \\lquote\\rquote\\ldblquote\\rdblquote\\bullet\\endash\\emdash}", "\u2018\u2019\u201C\u201D\u2022\u2013\u2014"},
        {"{\\rtf1 \\u8364?x}", "€x"},
        {"{\\rtf1 \\uc2\\u8364\\'80\\'80x}", "€x"}, // \uc2: two fallback bytes
        {"{\\rtf1 \\uc0\\u8364 x}", "€x"},
        {"{\\rtf1 {\\uc3\\u8364 abc}\\u8364?y}", "€€y"}, // \uc ends with its group
        {"{\\rtf1 \\u8364\\'3f\\'41}", "€A"}, // a hex byte is one fallback character
        {"{\\rtf1 \\u-10179?\\u-8694?}", "\U0001F60A"}, // negative values are the upper half
        {"{\\rtf1 \\u8364{}abc}", "€abc"}, // a group ends the fallback
        {"{\\rtf1\\ansi\\ansicpg1251 \\'c4\\'e0}", "Да"},
        {"{\\rtf1{\\fonttbl{\\f1\\fcharset128 MS Mincho;}}\\f1\\'82\\'a0}", "\u3042"},
        {"{\\rtf1{\\fonttbl{\\f1\\fcharset128 MS Mincho;}}\\f1\\'83\\\\x}", "\u30BDx"}, // trail byte 5C
        {"{\\rtf1 a{\\*\\foo b}c{\\*\\fldinst d}e}", "ace"},
        {"{\\rtf1 a\\bin2 }{b}", "ab"},
        {"{\\rtf1 a{\\field{\\*\\fldinst PAGE}{\\fldrslt 7}}b}", "a7b"},
        {"{\\rtf1 a\\unknownword12 b}", "ab"},
        {"{\\rtf1 a\\'zz}", "azz"},
        {"{\\rtf1 a\\cell b\\row c}", "a\tb\nc"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rtf);
        EXPECT_EQ(plainText(QByteArray(c.rtf)), QString::fromUtf8(c.text));
    }
}

// Sizes made for another screen resolution are scaled in half-points and rounded to the
// nearest half-point, halves to even. Every size is scaled, also one written right before
// another control word (a text replacement of "\fs<n> " with its blank would miss it).
TEST(RtfReader, FontScaleRoundsHalfPointsToEven)
{
    struct Case
    {
        double scale;
        const char *rtf;
        double points;
    };
    const Case cases[] = {
        {1.0, "{\\rtf1\\fs21 x}", 10.5},
        {0.5, "{\\rtf1\\fs21 x}", 5.0}, // 10.5 -> 10
        {0.5, "{\\rtf1\\fs23 x}", 6.0}, // 11.5 -> 12
        {96.0 / 120 * 0.97, "{\\rtf1\\fs20 x}", 8.0}, // 15.52 -> 16
        {120.0 / 96 * 0.97, "{\\rtf1\\fs20 x}", 12.0}, // 24.25 -> 24
        {0.5, "{\\rtf1\\fs20\\lang1030 x}", 5.0},
        {0.5, "{\\rtf1\\f0\\fs40\\b x}", 10.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rtf);
        QTextDocument doc;
        RtfReadOptions options;
        options.fontScale = c.scale;
        ASSERT_TRUE(readRtf(QByteArray(c.rtf), &doc, options).ok());
        EXPECT_DOUBLE_EQ(formatAt(doc, 0).fontPointSize(), c.points);
    }
}

TEST(RtfReader, FormatsFollowGroupsAndPlain)
{
    QTextDocument doc;
    ASSERT_TRUE(readRtf("{\\rtf1\\b a{\\i\\ul b}c\\plain d\\b e\\b0 f}", &doc).ok());
    EXPECT_EQ(controlText(doc), QStringLiteral("abcdef"));
    const char *expected[] = {"bold", "bold italic ul", "bold", "", "bold", ""};
    for (int i = 0; i < 6; ++i) {
        const QTextCharFormat f = formatAt(doc, i);
        QStringList got;
        if (f.fontWeight() == QFont::Bold)
            got << QStringLiteral("bold");
        if (f.fontItalic())
            got << QStringLiteral("italic");
        if (f.fontUnderline())
            got << QStringLiteral("ul");
        EXPECT_EQ(got.join(QLatin1Char(' ')), QString::fromLatin1(expected[i])) << i;
    }
}

TEST(RtfReader, NotRtfFailsAndLeavesDocumentEmpty)
{
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("gammel"));
    const Status s = readRtf("Bare tekst", &doc);
    EXPECT_FALSE(s.ok());
    EXPECT_FALSE(s.message().isEmpty());
    EXPECT_TRUE(doc.isEmpty());
    EXPECT_TRUE(looksLikeRtf("{\\rtf1 x}"));
    EXPECT_FALSE(looksLikeRtf("{rtf1 x}"));
    EXPECT_FALSE(looksLikeRtf(""));
}

TEST(RtfReader, InsertAtCursorKeepsEveryParagraphMark)
{
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("AB"));
    QTextCursor cursor(&doc);
    cursor.setPosition(1);
    ASSERT_TRUE(insertRtf("{\\rtf1 x\\b y\\par}", cursor).ok());
    EXPECT_EQ(controlText(doc), QStringLiteral("Axy\nB"));
    EXPECT_EQ(cursor.position(), 4);
    EXPECT_EQ(formatAt(doc, 2).fontWeight(), QFont::Bold);

    // Pasted text without a break takes the paragraph it lands in as it is.
    QTextDocument centred;
    centred.setPlainText(QStringLiteral("AB"));
    QTextCursor c2(&centred);
    QTextBlockFormat bf;
    bf.setAlignment(Qt::AlignHCenter);
    c2.setBlockFormat(bf);
    c2.setPosition(1);
    ASSERT_TRUE(insertRtf("{\\rtf1\\pard\\qr x}", c2).ok());
    EXPECT_EQ(controlText(centred), QStringLiteral("AxB"));
    EXPECT_EQ(centred.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}
