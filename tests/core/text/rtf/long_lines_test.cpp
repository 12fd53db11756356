#include "core/text/rtf/long_lines.h"
#include "core/text/rtf/rich_text_file.h"
#include "core/text/rtf/rtf_reader.h"

#include "support/logged_warnings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace quorelle;
using namespace quorelle::core;

namespace {

QString letters(qsizetype count)
{
    QString text;
    text.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        text += QLatin1Char(char('a' + i % 26));
    return text;
}

// Words of six letters and a space: seven characters each.
QString words(qsizetype count)
{
    QString text;
    for (qsizetype i = 0; i < count; ++i)
        text += QStringLiteral("abcdef ");
    return text;
}

qsizetype longestLine(const QString &text)
{
    qsizetype longest = 0;
    for (const QStringView line : QStringView(text).split(QLatin1Char('\n')))
        longest = qMax(longest, line.size());
    return longest;
}

qsizetype longestBlock(const QTextDocument &doc)
{
    qsizetype longest = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        longest = qMax<qsizetype>(longest, b.length() - 1);
    return longest;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(LongLines, ALineTooLongIsBrokenAtASpaceWhereItHasOneAndAtTheLimitWhereNot)
{
    const QString surrogatePair = QString::fromUtf8("\xF0\x9F\x90\xB6"); // one character, two units
    const struct
    {
        const char *name;
        QString text;
        bool broken;
        bool sameLength; // spaces became the breaks
    } cases[] = {
        {"short lines", QStringLiteral("Hunden\nKatten\n"), false, true},
        {"a stretch without a space at the limit", letters(kLongestWord), false, true},
        {"a paragraph of words at the limit", words(kLongestTextLine / 7), false, true},
        {"a long line of words", words(3 * kLongestTextLine / 7), true, true},
        {"a long line without a space", letters(5 * kLongestWord + 3), true, false},
        {"long lines between short", QStringLiteral("a\n") + words(2000) + QStringLiteral("\nb\n") + letters(4500), true, false},
        {"a pair of units at the limit", letters(kLongestWord) + surrogatePair + letters(10), true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString text = c.text;
        EXPECT_EQ(breakLongLines(text), c.broken);
        EXPECT_LE(longestLine(text), kLongestTextLine);
        for (const QStringView line : QStringView(text).split(QLatin1Char('\n')))
            for (const QStringView word : line.split(QLatin1Char(' ')))
                EXPECT_LE(word.size(), kLongestWord);
        // Only breaks are added or put where a space was: no other character is lost.
        if (c.sameLength)
            EXPECT_EQ(text.size(), c.text.size()) << "every character keeps its offset";
        QString without = text;
        without.remove(QLatin1Char('\n')).remove(QLatin1Char(' '));
        QString original = c.text;
        original.remove(QLatin1Char('\n')).remove(QLatin1Char(' '));
        EXPECT_EQ(without, original);
        for (const QStringView line : QStringView(text).split(QLatin1Char('\n')))
            EXPECT_FALSE(!line.isEmpty() && line.front().isLowSurrogate()) << "a character is never split";
    }
}

// One line of a megabyte kept both programs laying it out for minutes. Plain text or RTF, it is
// read in lines no longer than the limit, and the file is never written over with the breaks.
TEST(LongLines, AFileOfOneMegabyteLineIsReadInLinesAndNeverWrittenBack)
{
    QTemporaryDir dir;
    const QByteArray line = letters(kLargestTextFieldBytes - 64).toLatin1();
    const struct
    {
        const char *name;
        QByteArray bytes;
    } files[] = {
        {"plain text", line},
        {"RTF", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 " + line + "\\par}"},
    };
    for (const auto &f : files) {
        SCOPED_TRACE(f.name);
        const QString path = dir.filePath(QStringLiteral("T1S1.txt"));
        writeFile(path, f.bytes);
        test::Warnings warnings;
        QTextDocument doc;
        ASSERT_TRUE(loadRichTextFile(path, &doc).ok());
        EXPECT_LE(longestBlock(doc), kLongestTextLine);
        EXPECT_EQ(doc.characterCount() - 1 - (doc.blockCount() - 1), line.size()) << "every letter is there";
        EXPECT_TRUE(hasBrokenLines(&doc));
        EXPECT_TRUE(isCutText(&doc));
        EXPECT_EQ(warnings.texts.filter(path).size(), 1);
        EXPECT_FALSE(saveRichTextFile(path, &doc).ok());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), f.bytes) << "the file is left as it was";
    }
}

// RTF read anywhere (the editor's text window too) is laid out in bounded time; its formats
// stay on both sides of a break, and a document without long lines is saved as before.
TEST(LongLines, RtfKeepsItsFormatsAcrossABreakAndShortTextIsNotMarked)
{
    QTextDocument doc;
    const QByteArray bold = letters(3 * kLongestWord - 10).toLatin1();
    ASSERT_TRUE(readRtf("{\\rtf1\\ansi\\b " + bold + "\\b0 x\\par}", &doc).ok());
    EXPECT_TRUE(hasBrokenLines(&doc));
    EXPECT_EQ(doc.blockCount(), 3);
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        EXPECT_EQ(b.begin().fragment().charFormat().fontWeight(), QFont::Bold);

    ASSERT_TRUE(readRtf("{\\rtf1\\ansi Hunden\\par Katten\\par}", &doc).ok());
    EXPECT_FALSE(hasBrokenLines(&doc)) << "the mark of an earlier text goes with it";
    EXPECT_FALSE(isCutText(&doc));
}
