#include "core/text/text_codec.h"

#include <QStringDecoder>
#include <gtest/gtest.h>

using namespace quorelle::core;

namespace {

QByteArray bytes(const char *data, int size)
{
    return QByteArray(data, size);
}

} // namespace

TEST(TextCodec, DetectsTheMarkAndDropsItWhenDecoding)
{
    struct Case {
        QByteArray file;
        TextEncoding encoding;
    };
    const Case cases[] = {
        {bytes("\xEF\xBB\xBF"
               "a\xC3\xA6",
               6),
         TextEncoding::Utf8Bom},
        {bytes("\xFF\xFE"
               "a\0\xE6\0",
               6),
         TextEncoding::Utf16LeBom},
        {bytes("\xFE\xFF\0"
               "a\0\xE6",
               6),
         TextEncoding::Utf16BeBom},
        {bytes("a\xE6", 2), TextEncoding::Windows1252},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file.toHex().constData());
        TextEncoding detected = TextEncoding::Windows1252;
        EXPECT_EQ(decodeText(c.file, &detected), QStringLiteral("a\u00E6"));
        EXPECT_EQ(detected, c.encoding);
        EXPECT_EQ(detectTextEncoding(c.file), c.encoding);
        EXPECT_EQ(encodeText(QStringLiteral("a\u00E6"), c.encoding), c.file);
    }
}

// Only the first mark is the file's; a U+FEFF right after it belongs to the text.
TEST(TextCodec, SecondMarkIsText)
{
    const QByteArray file = bytes("\xEF\xBB\xBF\xEF\xBB\xBFx", 7);
    EXPECT_EQ(decodeText(file), QStringLiteral("\uFEFFx"));
    EXPECT_EQ(encodeText(decodeText(file), TextEncoding::Utf8Bom), file);
}

// Every byte of a file without a mark must come back unchanged when written again, the
// five bytes the code page leaves undefined included.
TEST(TextCodec, Windows1252RoundTripsEveryByte)
{
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    const QString text = decodeText(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text.at(0x80), QChar(0x20AC));
    EXPECT_EQ(text.at(0xE6), QChar(0x00E6));
    EXPECT_TRUE(fitsWindows1252(text));
    EXPECT_EQ(encodeText(text, TextEncoding::Windows1252), all);
    EXPECT_EQ(encodeTextForWriting(text, TextEncoding::Windows1252), all);

    QStringDecoder decoder("windows-1252");
    ASSERT_TRUE(decoder.isValid());
    EXPECT_EQ(decoder.decode(all), text);
}

TEST(TextCodec, CharacterOutsideTheCodePageSwitchesToUtf8WithMark)
{
    struct Case {
        QString text;
        bool fits;
    };
    const Case cases[] = {
        {QStringLiteral("bl\u00E5b\u00E6r \u00F8 \u20AC \u201Cx\u201D"), true},
        {QStringLiteral("\u0100"), false},          // Latin A with macron
        {QStringLiteral("\u0080"), false},          // a C1 control the code page has no byte for
        {QStringLiteral("x\U0001F600y"), false},    // a character outside the BMP
        {QStringLiteral("\u4E2D"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(fitsWindows1252(c.text), c.fits);
        const TextEncoding expected = c.fits ? TextEncoding::Windows1252 : TextEncoding::Utf8Bom;
        EXPECT_EQ(encodingForWriting(c.text, TextEncoding::Windows1252), expected);
        TextEncoding used = TextEncoding::Utf16BeBom;
        const QByteArray written = encodeTextForWriting(c.text, TextEncoding::Windows1252, &used);
        EXPECT_EQ(used, expected);
        EXPECT_EQ(decodeText(written), c.text);
        // A file that has a mark keeps its own encoding whatever it holds.
        EXPECT_EQ(encodingForWriting(c.text, TextEncoding::Utf16LeBom), TextEncoding::Utf16LeBom);
    }
}

TEST(TextCodec, InvalidUtf8BecomesReplacementCharacters)
{
    const QString text = decodeText(bytes("\xEF\xBB\xBF"
                                          "a\xFF\xC3(b",
                                          8));
    EXPECT_EQ(text, QStringLiteral("a\uFFFD\uFFFD(b"));
}
