#include "core/text/rtf/rtf_reader.h"
#include "core/text/rtf/rtf_writer.h"

#include "rtf_test_support.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <gtest/gtest.h>

using namespace quorelle::core;
using quorelle::test::controlText;

namespace {

// A document with every format the writer keeps, made through the cursor as an editor does.
void buildSample(QTextDocument &doc)
{
    QFont base(QStringLiteral("Arial"));
    base.setPointSizeF(10);
    doc.setDefaultFont(base);
    QTextCursor c(&doc);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(centred);

    QTextCharFormat title;
    title.setFontFamilies({QStringLiteral("Comic Sans MS")});
    title.setFontPointSize(20);
    title.setFontWeight(QFont::Bold);
    c.insertText(QStringLiteral("Æbler {og} pærer\\"), title);

    QTextBlockFormat indented;
    indented.setLeftMargin(48);
    indented.setRightMargin(12);
    indented.setTextIndent(-24);
    indented.setAlignment(Qt::AlignJustify);
    QTextCharFormat plain;
    plain.setFontPointSize(12);
    c.insertBlock(indented, plain);
    c.insertText(QStringLiteral(" 5 kr.\t€ "), plain); // a blank and a digit right after control words
    QTextCharFormat red = plain;
    red.setForeground(QColor(200, 10, 20));
    red.setFontItalic(true);
    c.insertText(QStringLiteral("rød"), red);
    QTextCharFormat link = plain;
    link.setAnchor(true);
    link.setAnchorHref(QStringLiteral("https://example.dk/a b?x=\"1\""));
    link.setFontUnderline(true);
    link.setForeground(QColor(0, 0, 255));
    c.insertText(QStringLiteral("her"), link);
    QTextCharFormat boldLink = link;
    boldLink.setFontWeight(QFont::Bold);
    c.insertText(QStringLiteral(" og der"), boldLink);
    c.insertText(QStringLiteral("\u2028\u3042\U0001F60A"), plain);
    QTextCharFormat marked = plain;
    marked.setBackground(QColor(255, 255, 0));
    marked.setFontStrikeOut(true);
    c.insertText(QStringLiteral("gul"), marked);

    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    QTextCharFormat big = plain;
    big.setFontPointSize(28);
    c.insertBlock(right, big); // an empty paragraph keeps its size
    c.insertBlock(QTextBlockFormat(), plain);
    QTextCharFormat anchorOnly = plain;
    anchorOnly.setAnchor(true);
    anchorOnly.setAnchorHref(QStringLiteral("#bund"));
    c.insertText(QStringLiteral("slut"), anchorOnly);
}

} // namespace

// What a rich-edit control expects to find: the header, 1252 escapes, \u for the rest, a
// field for a link, and \par after every paragraph.
TEST(RtfWriter, WritesWhatARichEditControlReads)
{
    QTextDocument doc;
    buildSample(doc);
    const QByteArray rtf = writeRtf(&doc);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset0 Comic Sans MS;}}"));
    EXPECT_TRUE(rtf.contains("{\\colortbl ;\\red200\\green10\\blue20;\\red0\\green0\\blue255;\\red255\\green255\\blue0;}"));
    EXPECT_TRUE(rtf.contains("\\viewkind4\\uc1\\pard\\qc\\f1\\fs40\\b\\'c6bler \\{og\\} p\\'e6rer\\\\\\par\r\n"))
        << rtf.constData();
    EXPECT_TRUE(rtf.contains("\\pard\\qj\\li720\\ri180\\fi-360\\f0\\fs24\\b0  5 kr.\\tab\\'80 ")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("{\\field{\\*\\fldinst{HYPERLINK \"https://example.dk/a b?x=%221%22\"}}{\\fldrslt{"))
        << rtf.constData();
    EXPECT_TRUE(rtf.contains("\\line\\u12354?\\u-10179?\\u-8694?")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("HYPERLINK \\\\l \"bund\""));
    EXPECT_EQ(rtf.count("\\par\r\n"), doc.blockCount());
    EXPECT_TRUE(rtf.endsWith("}\r\n"));
    for (char c : rtf)
        EXPECT_LT(static_cast<unsigned char>(c), 0x80) << "RTF is 7-bit text";
}

// Read -> write -> read keeps text, formats and every offset; a second write is byte for byte
// the first. (The samples under tests/data go through the same check in the corpus test.)
TEST(RtfWriter, RoundTripKeepsTextFormatsAndOffsets)
{
    QTextDocument built;
    buildSample(built);
    EXPECT_EQ(quorelle::test::exerciseRtf(writeRtf(&built)), std::string());
}

TEST(RtfWriter, BuiltDocumentSurvivesReading)
{
    QTextDocument built;
    buildSample(built);
    QTextDocument read;
    ASSERT_TRUE(readRtf(writeRtf(&built), &read).ok());
    EXPECT_EQ(controlText(read), controlText(built));
    EXPECT_EQ(read.blockCount(), 4);
    // The empty paragraph's size survives, so the line keeps its height.
    EXPECT_DOUBLE_EQ(read.findBlockByNumber(2).charFormat().fontPointSize(), 28);
    QTextCursor c(&read);
    c.setPosition(controlText(read).indexOf(QStringLiteral("der")) + 1);
    EXPECT_EQ(c.charFormat().anchorHref(), QStringLiteral("https://example.dk/a b?x=%221%22"));
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
}

// Links marked in the control without an address are only a look (blue, underlined); the
// stored ranges make them links again, so no field is written for them.
TEST(RtfWriter, AnchorWithoutAddressIsWrittenAsItsLook)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextCharFormat f;
    f.setAnchor(true);
    f.setFontUnderline(true);
    f.setForeground(QColor(0, 0, 255));
    c.insertText(QStringLiteral("link"), f);
    const QByteArray rtf = writeRtf(&doc);
    EXPECT_FALSE(rtf.contains("\\field"));
    EXPECT_TRUE(rtf.contains("\\ul"));
    EXPECT_TRUE(rtf.contains("\\cf1"));
}

TEST(RtfWriter, EmptyDocumentReadsBackEmpty)
{
    QTextDocument doc;
    QTextDocument read;
    ASSERT_TRUE(readRtf(writeRtf(&doc), &read).ok());
    EXPECT_TRUE(read.isEmpty());
    EXPECT_EQ(read.blockCount(), 1);
}

// Bullet paragraphs as the rich-edit control writes them: the bullet in \pntext is no
// character of the text, so the link "6_4" still covers "fire" after a bullet and a reload.
TEST(RtfBullets, ReadWithoutTheBulletCharacterAndWrittenBack)
{
    const QByteArray control =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil\\fcharset2 Symbol;}}\r\n"
        "\\pard en\\par\r\n"
        "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-720\\li720 "
        "fire\\par\r\n{\\pntext\\f1\\'B7\\tab}fem\\par\r\n\\pard seks\\par\r\n}";
    QTextDocument doc;
    ASSERT_TRUE(readRtf(control, &doc).ok());
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("en\nfire\nfem\nseks"));
    EXPECT_EQ(quorelle::test::textAt(doc, 3, 4), QStringLiteral("fire"));
    QTextBlock b = doc.firstBlock();
    EXPECT_FALSE(b.textList());
    b = b.next();
    ASSERT_TRUE(b.textList());
    EXPECT_EQ(b.textList(), b.next().textList()) << "consecutive bullets are one list";
    EXPECT_FALSE(b.next().next().textList()) << "\\pard ends the bullets";

    const QByteArray written = writeRtf(&doc);
    EXPECT_TRUE(written.contains("{\\pntext\\f")) << written.constData();
    EXPECT_TRUE(written.contains("\\pnlvlblt")) << written.constData();
    QTextDocument again;
    ASSERT_TRUE(readRtf(written, &again).ok());
    EXPECT_EQ(again.toPlainText(), doc.toPlainText());
    EXPECT_FALSE(again.firstBlock().textList());
    EXPECT_TRUE(again.firstBlock().next().textList());
    EXPECT_TRUE(again.firstBlock().next().next().textList());
    EXPECT_FALSE(again.lastBlock().textList());
}
