#include "core/text/rtf/rich_text_file.h"

#include "rtf_test_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace quorelle::core;
using quorelle::test::controlText;
using quorelle::test::formatAt;
using quorelle::test::textAt;

namespace {

QString dataPath(const char *name)
{
    return QStringLiteral(QUORELLE_TEST_DATA "/rtf/") + QString::fromLatin1(name);
}

} // namespace

// Text files that are not RTF load as plain text; each line end is one paragraph break, so
// offsets count as for RTF.
TEST(RichTextFile, PlainTextFilesByTheirMark)
{
    struct Case
    {
        const char *file;
        const char *text;
    };
    const Case cases[] = {
        {"plain_1252.txt", "Blåbær\ngrød og €"},
        {"plain_utf8_bom.txt", "Blåbær\n\u3042"},
        {"plain_utf16le_bom.txt", "Blåbær\n\u3042"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        QTextDocument doc;
        ASSERT_TRUE(loadRichTextFile(dataPath(c.file), &doc).ok());
        EXPECT_EQ(controlText(doc), QString::fromUtf8(c.text));
        EXPECT_EQ(textAt(doc, 7, 1), QString::fromUtf8(c.text).mid(7, 1));
    }
}

TEST(RichTextFile, LineEndsOfEveryKindAreOneBreak)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("a\r\nb\rc\nd");
    f.close();
    QTextDocument doc;
    ASSERT_TRUE(loadRichTextFile(path, &doc).ok());
    EXPECT_EQ(controlText(doc), QStringLiteral("a\nb\nc\nd"));
}

TEST(RichTextFile, RtfFileWithScaledSizes)
{
    QTextDocument doc;
    // Made at 120 pixels per inch, shown at 96: the factor is 120 / 96 * 0.97.
    ASSERT_TRUE(loadRichTextFile(dataPath("richedit_hyperlink.rtf"), &doc, 120.0 / 96 * 0.97).ok());
    EXPECT_EQ(controlText(doc), QStringLiteral("Se vores side for mere.\nOg nederst."));
    EXPECT_DOUBLE_EQ(formatAt(doc, 0).fontPointSize(), 14.5); // 24 * 1.2125 = 29.1 -> 29
}

TEST(RichTextFile, MissingFileFailsAndLeavesDocumentEmpty)
{
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("gammel"));
    const Status s = loadRichTextFile(dataPath("findes_ikke.txt"), &doc);
    EXPECT_FALSE(s.ok());
    EXPECT_TRUE(doc.isEmpty());
}

// A text field's name comes from the project file: only a name that is one path component
// gives a file to write, and that file lies in the project's tekster folder.
TEST(RichTextFile, TextFieldFileOnlyForOneComponentNames)
{
    QTemporaryDir data;
    const QString folder = data.path() + QLatin1Char('/');
    EXPECT_EQ(textFieldFilePath(folder, QStringLiteral("T1S1")), folder + QStringLiteral("tekster/T1S1.txt"));
    for (const char *name : {"", "..", "../T1S1", "T1/S1", "T1\\S1", "C:T1S1"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(textFieldFilePath(folder, QString::fromLatin1(name)).isEmpty());
    }
}

// What an author may choose as a field's text: plain text in every encoding and real rich
// text; not a program or picture renamed ".txt" (it would fill the field with its bytes),
// nor a ".rtf" that is no rich text.
TEST(RichTextFile, LoadableTextFilesAreTextOrRichText)
{
    QTemporaryDir dir;
    struct Case
    {
        const char *name;
        QByteArray bytes;
        bool loadable;
    };
    QByteArray binary("\x7f" "ELF\x02\x01\x01", 7);
    binary += QByteArray(200, '\0') + "text after the header";
    const Case cases[] = {
        {"plain.txt", "Blåbær grød", true},
        {"empty.txt", "", true},
        {"utf16.txt", QByteArray("\xff\xfe" "a\0b\0", 6), true},
        {"program.txt", binary, false},
        {"picture.TXT", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), false},
        {"rich.rtf", "{\\rtf1\\ansi x}", true},
        {"fake.rtf", "just text", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        EXPECT_EQ(isLoadableTextFile(path), c.loadable);
    }
    EXPECT_FALSE(isLoadableTextFile(dir.filePath(QStringLiteral("missing.txt"))));
}

// A text field of 20 MB kept both programs laying it out for most of a minute: a field loads
// its file's first megabyte, cut at a line break where one is near, and a field holding only
// the beginning is never written back over the whole file.
TEST(RichTextFile, AHugeFileLoadsItsBeginningAndIsNeverWrittenOver)
{
    QTemporaryDir dir;
    const QByteArray line = "hest ko gris f\xe5r h\xf8ne traktor mark lade stald hund\r\n";
    const QByteArray words = QByteArray(2 * 1024 * 1024 / 4, 'x').replace("x", "ko ");
    const struct
    {
        const char *label;
        QByteArray bytes;
        bool cut;
        qsizetype loadedBytes; // of readTextFieldBytes
    } cases[] = {
        {"lines", line.repeated(3 * 1024 * 1024 / line.size()), true,
         (kLargestTextFieldBytes / line.size()) * line.size()},
        {"one line of words", words, true, kLargestTextFieldBytes},
        {"rich text", "{\\rtf1\\ansi " + line.repeated(3 * 1024 * 1024 / line.size()) + "}", true, -1},
        // In lines: a line as long as the whole would be broken for its length alone.
        {"exactly the limit", QByteArray(63, 'a').append('\n').repeated(kLargestTextFieldBytes / 64), false,
         kLargestTextFieldBytes},
        {"a page of text", line.repeated(20), false, line.size() * 20},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const QString path = dir.filePath(QStringLiteral("T0S1.txt"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();

        bool cut = !c.cut;
        const std::optional<QByteArray> read = readTextFieldBytes(path, &cut);
        ASSERT_TRUE(read);
        EXPECT_EQ(cut, c.cut);
        EXPECT_LE(read->size(), kLargestTextFieldBytes);
        if (c.loadedBytes >= 0)
            EXPECT_EQ(read->size(), c.loadedBytes);

        QTextDocument doc;
        ASSERT_TRUE(loadRichTextFile(path, &doc));
        EXPECT_EQ(isCutText(&doc), c.cut);
        EXPECT_LE(doc.characterCount(), kLargestTextFieldBytes + 1);
        EXPECT_GT(doc.characterCount(), c.cut ? kLargestTextFieldBytes / 2 : 1);
        const Status saved = saveRichTextFile(path, &doc);
        EXPECT_EQ(saved.ok(), !c.cut);
        if (c.cut) {
            QFile after(path);
            ASSERT_TRUE(after.open(QIODevice::ReadOnly));
            EXPECT_EQ(after.readAll(), c.bytes) << "the file keeps all of its text";
        }
    }
}
