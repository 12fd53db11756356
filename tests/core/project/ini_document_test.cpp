#include "core/project/ini_document.h"

#include "core/project/readable_file.h"
#include "core/write_faults.h"
#include "fuzz/ini_document_exercise.h"
#include "support/special_files.h"
#include "support/test_project.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace quorelle::core;
using quorelle::test::FilePermissionsApply;
using quorelle::test::FileSizeLimit;
using quorelle::test::TestProject;
using quorelle::test::withCrLf;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

IniDocument fromText(const QString &text)
{
    IniDocument doc;
    doc.loadFromBytes(withCrLf(text));
    return doc;
}

QByteArray latin1(const char *text)
{
    return QByteArray(text);
}

// Bytes of a literal, NUL bytes included.
template <size_t N>
QByteArray raw(const char (&bytes)[N])
{
    return QByteArray(bytes, qsizetype(N - 1));
}

} // namespace

// A hand-edited file reads the same keys as a clean one, and the next write drops comments
// and ignored lines and writes every key without blanks around "=".
TEST(IniDocument, CommentsAndBlanksReadTheSameAndStayWhereNothingChanged)
{
    IniDocument doc = fromText(QStringLiteral("ignored=before any section\n"
                                              "; a comment\n"
                                              "\n"
                                              "  [ Side1 ]  \n"
                                              "\tObjstr  =   B0S1 T0S1  \n"
                                              "  ;left=7\n"
                                              "left =100\n"
                                              "TextTarget=\n"
                                              "a line without equals\n"
                                              "url=http://x?a=b\n"
                                              "[B0S1]\n"
                                              "\n\n"
                                              "VisObjekt = 0\n"));
    EXPECT_EQ(doc.readSections(), (QStringList{QStringLiteral("Side1"), QStringLiteral("B0S1")}));
    EXPECT_EQ(doc.readString(QStringLiteral("Side1"), QStringLiteral("Objstr"), QString()), QStringLiteral("B0S1 T0S1"));
    EXPECT_EQ(doc.readInteger(QStringLiteral("Side1"), QStringLiteral("left"), 0), 100);
    EXPECT_EQ(doc.readString(QStringLiteral("Side1"), QStringLiteral("url"), QString()), QStringLiteral("http://x?a=b"));
    EXPECT_TRUE(doc.valueExists(QStringLiteral("Side1"), QStringLiteral("a line without equals")));
    EXPECT_FALSE(doc.valueExists(QStringLiteral("Side1"), QStringLiteral(";left")));
    EXPECT_FALSE(doc.readBool(QStringLiteral("B0S1"), QStringLiteral("VisObjekt"), true));

    // The unchanged section is written as the file holds it; the changed one keeps its
    // header and the lines of its unchanged keys, without the blank lines between them.
    doc.writeInteger(QStringLiteral("B0S1"), QStringLiteral("top"), 5);
    EXPECT_EQ(doc.toBytes(), withCrLf(QStringLiteral("  [ Side1 ]  \n"
                                                     "\tObjstr  =   B0S1 T0S1  \n"
                                                     "  ;left=7\n"
                                                     "left =100\n"
                                                     "TextTarget=\n"
                                                     "a line without equals\n"
                                                     "url=http://x?a=b\n"
                                                     "[B0S1]\n"
                                                     "VisObjekt = 0\n"
                                                     "top=5\n")));
}

// Sections are found without parsing every line first: a "[" inside a line, or a line that
// starts with "[" but does not end with "]", must stay a key of its section.
TEST(IniDocument, OnlyWholeBracketLinesOpenSections)
{
    IniDocument doc = fromText(QStringLiteral("x=[before]\n"
                                              "[S]\n"
                                              "k=[a]\n"
                                              "x [y]\n"
                                              "[a]b\n"
                                              " \t[T]\t \n"
                                              "m=1\n"
                                              ";[C]\n"
                                              "[D];\n"
                                              "[[E]]\n"));
    EXPECT_EQ(doc.readSections(), (QStringList{QStringLiteral("S"), QStringLiteral("T"), QStringLiteral("[E]")}));
    EXPECT_EQ(doc.readSectionValues(QStringLiteral("S")),
              (QStringList{QStringLiteral("k=[a]"), QStringLiteral("x [y]="), QStringLiteral("[a]b=")}));
    EXPECT_EQ(doc.readSectionValues(QStringLiteral("T")), (QStringList{QStringLiteral("m=1"), QStringLiteral("[D];=")}));
}

TEST(IniDocument, IntegerAndBooleanValues)
{
    struct Case {
        const char *stored;
        int integer;    // read with default 7
        bool boolean;   // read with default true
    };
    const Case cases[] = {
        {"12", 12, true},
        {"-5", -5, true},
        {"+3", 3, true},
        {"0", 0, false},
        {"$FF", 255, true},
        {"0x1F", 31, true},
        {"0X1f", 31, true},
        {"0x0", 0, false},          // hexadecimal zero is false
        {"$0", 0, false},
        {"-0x10", -16, true},
        {"$FFFFFFFF", -1, true},    // colours fill all 32 bits
        {"$80000005", int(0x80000005u), true},
        {"2147483647", 2147483647, true},
        {"-2147483648", int(0x80000000u), true},
        {"true", 7, true},          // no number: the default, for booleans too
        {"false", 7, true},
        {"2147483648", 7, true},    // out of range is no number either
        {"$100000000", 7, true},
        {"12abc", 7, true},
        {"1.5", 7, true},
        {"$", 7, true},
        {"0x", 7, true},
        {"-", 7, true},
        {"", 7, true},
    };
    IniDocument doc;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        doc.writeString(QStringLiteral("Obj"), QStringLiteral("v"), QLatin1String(c.stored));
        EXPECT_EQ(doc.readInteger(QStringLiteral("Obj"), QStringLiteral("v"), 7), c.integer);
        EXPECT_EQ(doc.readBool(QStringLiteral("Obj"), QStringLiteral("v"), true), c.boolean);
    }
    // Default false: a value that is no number keeps it.
    doc.writeString(QStringLiteral("Obj"), QStringLiteral("v"), QStringLiteral("true"));
    EXPECT_FALSE(doc.readBool(QStringLiteral("Obj"), QStringLiteral("v"), false));

    doc.writeBool(QStringLiteral("Obj"), QStringLiteral("b"), true);
    doc.writeBool(QStringLiteral("Obj"), QStringLiteral("c"), false);
    doc.writeInteger(QStringLiteral("Obj"), QStringLiteral("i"), -16777201);
    EXPECT_EQ(doc.readSectionValues(QStringLiteral("Obj")),
              (QStringList{QStringLiteral("v=true"), QStringLiteral("b=1"), QStringLiteral("c=0"),
                           QStringLiteral("i=-16777201")}));
}

// The marker default means "not set"; a key that is present but empty is set to "".
TEST(IniDocument, EmptyValueReadsAsEmptyNotAsTheDefault)
{
    const IniDocument doc = fromText(QStringLiteral("[Side3]\nTextTarget=\nbare\n"));
    const QString marker = QStringLiteral("xyzv");
    EXPECT_EQ(doc.readString(QStringLiteral("Side3"), QStringLiteral("TextTarget"), marker), QString(""));
    EXPECT_FALSE(doc.readString(QStringLiteral("Side3"), QStringLiteral("TextTarget"), marker).isNull());
    EXPECT_EQ(doc.readString(QStringLiteral("Side3"), QStringLiteral("bare"), marker), QString(""));
    EXPECT_EQ(doc.readString(QStringLiteral("Side3"), QStringLiteral("Missing"), marker), marker);
    EXPECT_EQ(doc.readString(QStringLiteral("Side4"), QStringLiteral("TextTarget"), marker), marker);
    // Empty is no number: integers and booleans still get their default.
    EXPECT_EQ(doc.readInteger(QStringLiteral("Side3"), QStringLiteral("TextTarget"), 1000000), 1000000);
}

// Slashes are ordinary characters: the settings store keeps "QTB/Temp" and "QTB\temp" apart.
TEST(IniDocument, NamesCompareWithoutCase)
{
    IniDocument doc = fromText(QStringLiteral("[QTB/Temp]\nSprog=eng\n[QTB\\temp]\nSprog=dan\n[Æble]\nØre=1\n"));
    EXPECT_EQ(doc.readString(QStringLiteral("qtb/temp"), QStringLiteral("SPROG"), QString()), QStringLiteral("eng"));
    EXPECT_EQ(doc.readString(QStringLiteral("QTB\\TEMP"), QStringLiteral("sprog"), QString()), QStringLiteral("dan"));
    EXPECT_EQ(doc.readInteger(QStringLiteral("æBLE"), QStringLiteral("øre"), 0), 1);
    EXPECT_TRUE(doc.sectionExists(QStringLiteral("qtb/TEMP")));
    EXPECT_FALSE(doc.sectionExists(QStringLiteral("QTB")));

    // Writing under another case changes the stored key; its stored name stays.
    doc.writeString(QStringLiteral("qtb/temp"), QStringLiteral("sprog"), QStringLiteral("dan"));
    EXPECT_EQ(doc.readSectionValues(QStringLiteral("QTB/Temp")), QStringList{QStringLiteral("Sprog=dan")});
    doc.deleteKey(QStringLiteral("QTB/TEMP"), QStringLiteral("SPROG"));
    EXPECT_FALSE(doc.valueExists(QStringLiteral("QTB/Temp"), QStringLiteral("Sprog")));
    doc.eraseSection(QStringLiteral("æble"));
    EXPECT_EQ(doc.readSections(), (QStringList{QStringLiteral("QTB/Temp"), QStringLiteral("QTB\\temp")}));
}

// The first occurrence of a key wins. A repeated section is merged into its first copy;
// later copies add only keys the first lacks, and the file is written with one copy.
TEST(IniDocument, FirstOccurrenceWinsAndRepeatedSectionsMerge)
{
    IniDocument doc = fromText(QStringLiteral("[A]\nx=1\nX=2\ny=3\n[B]\nz=4\n[a]\nx=9\nw=5\n"));
    EXPECT_EQ(doc.readInteger(QStringLiteral("A"), QStringLiteral("x"), 0), 1);
    EXPECT_EQ(doc.readInteger(QStringLiteral("A"), QStringLiteral("w"), 0), 5);
    EXPECT_EQ(doc.readSections(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(doc.readSection(QStringLiteral("a")),
              (QStringList{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("w")}));
    // The section the file held twice is written once, as the document holds it.
    EXPECT_EQ(doc.toBytes(), withCrLf(QStringLiteral("[A]\nx=1\ny=3\nw=5\n[B]\nz=4\n")));
    // Once deleted, a key is gone: no shadowed copy comes back.
    doc.deleteKey(QStringLiteral("A"), QStringLiteral("x"));
    EXPECT_FALSE(doc.valueExists(QStringLiteral("A"), QStringLiteral("x")));
}

TEST(IniDocument, WritesKeepOrder)
{
    IniDocument doc = fromText(QStringLiteral("[Projekt]\nNavn=Prøve\nSprog=dan\n[Side1]\nObjstr=B0S1\nleft=1\n"));
    doc.writeString(QStringLiteral("projekt"), QStringLiteral("navn"), QStringLiteral("Ny"));  // in place
    doc.writeInteger(QStringLiteral("Projekt"), QStringLiteral("Packed"), 1);                  // end of its section
    doc.writeString(QStringLiteral("B0S1"), QStringLiteral("fileext"), QStringLiteral(".png")); // new section last
    doc.deleteKey(QStringLiteral("Side1"), QStringLiteral("Objstr"));
    doc.writeInteger(QStringLiteral("Side1"), QStringLiteral("top"), 2);
    EXPECT_EQ(doc.readString(QStringLiteral("Side1"), QStringLiteral("top"), QString()), QStringLiteral("2"));
    EXPECT_EQ(doc.toBytes(), withCrLf(QStringLiteral("[Projekt]\nNavn=Ny\nSprog=dan\nPacked=1\n"
                                                     "[Side1]\nleft=1\ntop=2\n"
                                                     "[B0S1]\nfileext=.png\n")));
    doc.eraseSection(QStringLiteral("side1"));
    doc.eraseSection(QStringLiteral("NoSuchSection"));
    doc.deleteKey(QStringLiteral("NoSuchSection"), QStringLiteral("x"));
    EXPECT_FALSE(doc.sectionExists(QStringLiteral("Side1")));
    EXPECT_TRUE(doc.readSection(QStringLiteral("Side1")).isEmpty());
    EXPECT_EQ(doc.readSections(), (QStringList{QStringLiteral("Projekt"), QStringLiteral("B0S1")}));
    // An erased section written again starts empty, at the end.
    doc.writeInteger(QStringLiteral("Side1"), QStringLiteral("left"), 3);
    EXPECT_EQ(doc.readSections().last(), QStringLiteral("Side1"));
    EXPECT_EQ(doc.readSection(QStringLiteral("Side1")), QStringList{QStringLiteral("left")});
}

// Keys are found through a table of places in their section: deleting one moves the places
// of those after it, and every key must still be found afterwards.
// A project kept under version control or in a shared folder must change only where a
// command changed it: what a write did not touch stays byte for byte as it was read.
TEST(IniDocument, AWriteChangesOnlyTheLinesOfWhatChanged)
{
    const QByteArray file = "[Project]\r\nTitel=Dyr\r\n[Side1]\r\nObjstr= B0S1 K0S1\r\n; note\r\n"
                            "[B0S1]\r\nleft=40\r\ntop = 40\r\n\r\n[Q1S1]\r\nMusKlikVis= B1S1\r\nleft=1";
    const struct
    {
        const char *what;
        std::function<void(IniDocument &)> change;
        QByteArray expected;
    } cases[] = {
        {"nothing", [](IniDocument &) {}, file},
        {"a value written as it was", [](IniDocument &d) { d.writeString(QStringLiteral("B0S1"), QStringLiteral("top"), QStringLiteral("40")); }, file},
        {"one value",
         [](IniDocument &d) { d.writeInteger(QStringLiteral("B0S1"), QStringLiteral("left"), 60); },
         QByteArray(file).replace("left=40", "left=60")},
        {"a key added and deleted again",
         [](IniDocument &d) {
             d.writeBool(QStringLiteral("Project"), QStringLiteral("open_editing"), true);
             d.deleteKey(QStringLiteral("Project"), QStringLiteral("open_editing"));
         },
         file},
        {"a key deleted",
         [](IniDocument &d) { d.deleteKey(QStringLiteral("Project"), QStringLiteral("Titel")); },
         QByteArray(file).replace("[Project]\r\nTitel=Dyr\r\n", "[Project]\r\n")},
        {"a key added to the last line of the file",
         [](IniDocument &d) { d.writeInteger(QStringLiteral("Q1S1"), QStringLiteral("top"), 2); },
         file + "\r\ntop=2"},
        {"a new section after a last line without a break",
         [](IniDocument &d) { d.writeInteger(QStringLiteral("K0S1"), QStringLiteral("left"), 5); },
         file + "\r\n[K0S1]\r\nleft=5\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        IniDocument doc;
        doc.loadFromBytes(file);
        c.change(doc);
        EXPECT_EQ(doc.toBytes(), c.expected);
        IniDocument reread;
        reread.loadFromBytes(doc.toBytes());
        EXPECT_EQ(reread.toBytes(), doc.toBytes());
    }

    // A file of plain line feeds gets plain line feeds in the lines a write adds.
    IniDocument lf;
    lf.loadFromBytes("[A]\nx=1\n");
    lf.writeInteger(QStringLiteral("A"), QStringLiteral("y"), 2);
    lf.writeInteger(QStringLiteral("B"), QStringLiteral("z"), 3);
    EXPECT_EQ(lf.toBytes(), QByteArray("[A]\nx=1\ny=2\n[B]\nz=3\n\n"));
}

// A section the document makes is spaced as the file's own sections are, and a value read
// as stored and written back keeps the blanks before it: a section taken out and put back
// (an undone delete) comes back byte for byte.
TEST(IniDocument, ASectionPutBackIsWrittenAsTheFileHeldIt)
{
    const struct
    {
        const char *what;
        QByteArray file;
    } cases[] = {
        {"sections without an empty line", "[Side1]\r\nObjstr= B1S1\r\n[B1S1]\r\nMusKlikVis= B1S1 Q0S1\r\nleft=4\r\n[Q0S1]\r\nleft=1\r\n"},
        {"sections with an empty line", "[Side1]\r\nObjstr=B1S1\r\n\r\n[B1S1]\r\nMusKlikVis= B1S1\r\nleft=4\r\n\r\n[Q0S1]\r\nleft=1\r\n\r\n"},
        {"plain line feeds", "[Side1]\nObjstr=B1S1\n[B1S1]\nMusKlikVis=  B1S1\nleft=4\n[Q0S1]\nleft=1\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        IniDocument doc;
        doc.loadFromBytes(c.file);
        const QString section = QStringLiteral("B1S1");
        IniDocument kept;
        for (const QString &key : doc.readSection(section))
            kept.writeStringAsStored(section, key, doc.readStringAsStored(section, key, QString()));
        IniDocument keptOnDisk;
        keptOnDisk.loadFromBytes(kept.toBytes());
        doc.eraseSection(section);
        for (const QString &key : keptOnDisk.readSection(section))
            doc.writeStringAsStored(section, key, keptOnDisk.readStringAsStored(section, key, QString()));
        doc.moveSectionBefore(section, QStringLiteral("Q0S1"));
        EXPECT_EQ(doc.toBytes(), c.file);
        // A read gives the value as ever, without the blanks.
        EXPECT_EQ(doc.readString(section, QStringLiteral("MusKlikVis"), QString()).front(), QLatin1Char('B'));
    }
}

TEST(IniDocument, KeysStayFoundAfterDeletesInALargeSection)
{
    QString text = QStringLiteral("[QTB]\n");
    for (int i = 0; i < 50; ++i)
        text += QStringLiteral("Key%1=%1\n").arg(i);
    text += QStringLiteral("KEY7=repeated\nkey49=repeated\n");
    IniDocument doc = fromText(text);
    EXPECT_EQ(doc.readSection(QStringLiteral("qtb")).size(), 50);
    EXPECT_EQ(doc.readString(QStringLiteral("QTB"), QStringLiteral("key7"), QString()), QStringLiteral("7"));

    for (int i : {0, 10, 49, 11})
        doc.deleteKey(QStringLiteral("QTB"), QStringLiteral("key%1").arg(i));
    doc.writeInteger(QStringLiteral("QTB"), QStringLiteral("Key50"), 50);
    for (int i = 0; i <= 50; ++i) {
        const bool deleted = i == 0 || i == 10 || i == 11 || i == 49;
        EXPECT_EQ(doc.readInteger(QStringLiteral("QTB"), QStringLiteral("KEY%1").arg(i), -1), deleted ? -1 : i) << i;
    }
    EXPECT_EQ(doc.readSection(QStringLiteral("QTB")).first(), QStringLiteral("Key1"));
    EXPECT_EQ(doc.readSection(QStringLiteral("QTB")).last(), QStringLiteral("Key50"));
}

// A large section of a file is parsed when a key of it is first looked for, and enters the
// key table part-way through that parse. Each key must then have one place in the table,
// whatever the first look was: a second, stale place made deletes leave keys behind and
// read or wrote past the end of the section.
TEST(IniDocument, LargeSectionFirstTouchedByAKeyKeepsEveryKeyOnce)
{
    QString text = QStringLiteral("[Project]\nPlayMS=1\n[Side1]\n");
    for (int i = 0; i < 40; ++i)
        text += QStringLiteral("k%1=%1\n").arg(i);
    text += QStringLiteral("[B0S1]\nleft=100\n");
    const QString side = QStringLiteral("Side1");

    using FirstTouch = void (*)(IniDocument &);
    const struct {
        const char *name;
        FirstTouch touch;
    } cases[] = {
        {"read", [](IniDocument &d) { d.readString(QStringLiteral("Side1"), QStringLiteral("k0"), QString()); }},
        {"exists", [](IniDocument &d) { d.valueExists(QStringLiteral("side1"), QStringLiteral("nothing")); }},
        {"write", [](IniDocument &d) { d.writeInteger(QStringLiteral("SIDE1"), QStringLiteral("k1"), 1); }},
        {"delete", [](IniDocument &d) { d.deleteKey(QStringLiteral("Side1"), QStringLiteral("nothing")); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        IniDocument doc = fromText(text);
        c.touch(doc);

        for (const char *key : {"k39", "k5", "k0", "k20"})
            doc.deleteKey(side, QLatin1String(key));
        doc.writeString(side, QStringLiteral("k39"), QStringLiteral("again"));
        doc.deleteKey(side, QStringLiteral("K39"));
        doc.writeString(side, QStringLiteral("k5"), QStringLiteral("back"));

        QStringList expected;
        // Only the changed section is written anew; the others stay as the file held them.
        QString expectedText = QStringLiteral("[Project]\nPlayMS=1\n[Side1]\n");
        for (int i = 1; i < 39; ++i) {
            if (i == 5 || i == 20)
                continue;
            expected << QStringLiteral("k%1").arg(i);
            expectedText += QStringLiteral("k%1=%1\n").arg(i);
        }
        expected << QStringLiteral("k5");
        expectedText += QStringLiteral("k5=back\n[B0S1]\nleft=100\n");
        for (int i = 0; i < 40; ++i) {
            const QString key = QStringLiteral("k%1").arg(i);
            const QString value = i == 5 ? QStringLiteral("back") : expected.contains(key) ? QString::number(i)
                                                                                          : QStringLiteral("gone");
            EXPECT_EQ(doc.readString(side, key, QStringLiteral("gone")), value) << i;
        }
        EXPECT_EQ(doc.readSection(side), expected);
        EXPECT_EQ(doc.toBytes(), withCrLf(expectedText));
    }
}

// Replaced values stay in the document's text store until they are most of it; then the
// store is rebuilt, and nothing may move with it.
TEST(IniDocument, ManyRewritesKeepEveryValue)
{
    IniDocument doc = fromText(QStringLiteral("; comment\n[A]\nx=1\n[B]\ny=2\n[C]\nz=3\n"));
    EXPECT_EQ(doc.readInteger(QStringLiteral("A"), QStringLiteral("x"), 0), 1);  // [B] and [C] still unparsed
    const QString filler(1000, QLatin1Char('v'));
    for (int i = 0; i < 300; ++i)
        doc.writeString(QStringLiteral("A"), QStringLiteral("x"), filler + QString::number(i));
    EXPECT_EQ(doc.readString(QStringLiteral("A"), QStringLiteral("x"), QString()), filler + QStringLiteral("299"));
    EXPECT_EQ(doc.readInteger(QStringLiteral("B"), QStringLiteral("y"), 0), 2);
    EXPECT_EQ(doc.readInteger(QStringLiteral("c"), QStringLiteral("Z"), 0), 3);
    EXPECT_EQ(doc.toBytes(), withCrLf(QStringLiteral("[A]\nx=") + filler + QStringLiteral("299\n[B]\ny=2\n[C]\nz=3\n")));
}

// A line break written into a value would put the rest of the value on lines of their own,
// which read back as keys (or whole sections) nobody wrote.
TEST(IniDocument, LineBreaksInWrittenTextStayOnOneLine)
{
    IniDocument doc;
    doc.writeString(QStringLiteral("K0S1"), QStringLiteral("Caption"), QStringLiteral("two\r\nlines\n[Side1]\rObjstr=x"));
    const QByteArray bytes = doc.toBytes();
    IniDocument reread;
    reread.loadFromBytes(bytes);
    EXPECT_EQ(reread.readSections(), QStringList{QStringLiteral("K0S1")});
    EXPECT_EQ(reread.readString(QStringLiteral("K0S1"), QStringLiteral("Caption"), QString()),
              doc.readString(QStringLiteral("K0S1"), QStringLiteral("Caption"), QString()));
}

TEST(IniDocument, MarkedUtf8FileKeepsMarkAndEncoding)
{
    const QByteArray file = QByteArray("\xEF\xBB\xBF") + QStringLiteral("[Projekt]\r\nNavn=Bl\u00E5b\u00E6r\r\n\r\n").toUtf8();
    IniDocument doc;
    const QByteArray spaced = QByteArray(file).replace(QByteArray("Navn="), QByteArray("Navn = "));
    doc.loadFromBytes(spaced);
    EXPECT_EQ(doc.encoding(), TextEncoding::Utf8Bom);
    EXPECT_EQ(doc.readString(QStringLiteral("Projekt"), QStringLiteral("Navn"), QString()), QStringLiteral("Bl\u00E5b\u00E6r"));
    EXPECT_EQ(doc.toBytes(), spaced);
    doc.writeString(QStringLiteral("Projekt"), QStringLiteral("Sprog"), QStringLiteral("dan"));
    EXPECT_TRUE(doc.toBytes().startsWith("\xEF\xBB\xBF[Projekt]\r\nNavn = Bl\xC3\xA5"));
}

TEST(IniDocument, Utf16FilesKeepTheirByteOrder)
{
    for (TextEncoding encoding : {TextEncoding::Utf16LeBom, TextEncoding::Utf16BeBom}) {
        const QByteArray file = encodeText(QStringLiteral("[S]\r\nk=\u00F8\u4E2D\r\n\r\n"), encoding);
        IniDocument doc;
        doc.loadFromBytes(file);
        EXPECT_EQ(doc.encoding(), encoding);
        EXPECT_EQ(doc.readString(QStringLiteral("S"), QStringLiteral("k"), QString()), QStringLiteral("\u00F8\u4E2D"));
        EXPECT_EQ(doc.toBytes(), file);
    }
}

// Danish letters in a file without a mark are single Windows-1252 bytes and must stay so.
TEST(IniDocument, UnmarkedFileRoundTripsWindows1252ByteExactly)
{
    const QByteArray file = latin1("[Side1]\r\nNavn=\xE6\xF8\xE5 \xC6\xD8\xC5 \x80\r\n\r\n[\xC6" "ble]\r\n\xF8re=1\r\n\r\n");
    IniDocument doc;
    doc.loadFromBytes(file);
    EXPECT_EQ(doc.encoding(), TextEncoding::Windows1252);
    EXPECT_EQ(doc.readString(QStringLiteral("side1"), QStringLiteral("navn"), QString()),
              QStringLiteral("\u00E6\u00F8\u00E5 \u00C6\u00D8\u00C5 \u20AC"));
    EXPECT_EQ(doc.readInteger(QStringLiteral("\u00E6ble"), QStringLiteral("\u00D8re"), 0), 1);
    EXPECT_EQ(doc.toBytes(), file);

    // Long runs are converted many characters at a time: letters at every place of a run.
    QByteArray longFile = "[Tekst]\r\n";
    for (int i = 0; i < 40; ++i)
        longFile += "k" + QByteArray::number(i) + "=" + QByteArray(i, 'a') + "\xE6\x80\x9F" + QByteArray(40 - i, 'b') + "\xF8\r\n";
    longFile += "\r\n";
    IniDocument longDoc;
    longDoc.loadFromBytes(longFile);
    EXPECT_EQ(longDoc.readString(QStringLiteral("Tekst"), QStringLiteral("k3"), QString()),
              QStringLiteral("aaa\u00E6\u20AC\u0178") + QString(37, QLatin1Char('b')) + QStringLiteral("\u00F8"));
    EXPECT_EQ(longDoc.toBytes(), longFile);

    // A new document is written in the code page as well.
    IniDocument fresh;
    fresh.writeString(QStringLiteral("Projekt"), QStringLiteral("Navn"), QStringLiteral("S\u00F8"));
    EXPECT_EQ(fresh.toBytes(), latin1("[Projekt]\r\nNavn=S\xF8\r\n\r\n"));
}

// The code page cannot hold every character a user types; the file then gets UTF-8 with a
// mark so that nothing is lost, and the next load reads it as such.
TEST(IniDocument, CharacterOutsideTheCodePageSwitchesToUtf8WithMark)
{
    IniDocument doc;
    doc.loadFromBytes(latin1("[Side1]\r\nNavn=\xE6\xF8\xE5\r\n\r\n"));
    doc.writeString(QStringLiteral("Side1"), QStringLiteral("Titel"), QStringLiteral("\u0141\u00F3d\u017A \U0001F600"));
    const QByteArray written = doc.toBytes();
    EXPECT_TRUE(written.startsWith("\xEF\xBB\xBF[Side1]\r\nNavn=\xC3\xA6\xC3\xB8\xC3\xA5\r\n"));
    IniDocument reread;
    reread.loadFromBytes(written);
    EXPECT_EQ(reread.encoding(), TextEncoding::Utf8Bom);
    EXPECT_EQ(reread.readString(QStringLiteral("Side1"), QStringLiteral("Titel"), QString()),
              QStringLiteral("\u0141\u00F3d\u017A \U0001F600"));
    EXPECT_EQ(reread.readString(QStringLiteral("Side1"), QStringLiteral("Navn"), QString()),
              QStringLiteral("\u00E6\u00F8\u00E5"));

    // The document itself still asks for the code page: without the character it is used again.
    EXPECT_EQ(doc.encoding(), TextEncoding::Windows1252);
    doc.deleteKey(QStringLiteral("Side1"), QStringLiteral("Titel"));
    EXPECT_EQ(doc.toBytes(), latin1("[Side1]\r\nNavn=\xE6\xF8\xE5\r\n\r\n"));
}

TEST(IniDocument, MissingFileIsEmptyAndTheFirstWriteCreatesIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Ny.qtb"));
    IniDocument doc(path);
    EXPECT_EQ(doc.filePath(), path);
    EXPECT_TRUE(doc.readSections().isEmpty());
    EXPECT_TRUE(doc.load(path).ok());
    EXPECT_FALSE(QFileInfo::exists(path));

    doc.writeInteger(QStringLiteral("Siden"), QStringLiteral("MaxSidetal"), 1);
    EXPECT_TRUE(doc.updateFile().ok());
    EXPECT_EQ(readAll(path), latin1("[Siden]\r\nMaxSidetal=1\r\n\r\n"));
    EXPECT_EQ(IniDocument(path).readInteger(QStringLiteral("Siden"), QStringLiteral("MaxSidetal"), 0), 1);
}

TEST(IniDocument, LoadsAProjectFileAndWritesItBack)
{
    TestProject project(QStringLiteral("[Projekt]\nNavn=Pr\u00F8ve\n\n[Side1]\nObjstr=B0S1\n\n"));
    IniDocument doc(project.projectFile());
    EXPECT_EQ(doc.readString(QStringLiteral("Projekt"), QStringLiteral("Navn"), QString()), QStringLiteral("Pr\u00F8ve"));
    EXPECT_EQ(doc.toBytes(), project.projectFileBytes());
    doc.writeInteger(QStringLiteral("B0S1"), QStringLiteral("left"), 10);
    ASSERT_TRUE(doc.updateFile().ok());
    EXPECT_EQ(project.projectFileBytes(), doc.toBytes());
}

TEST(IniDocument, UnreadableFileFailsToLoadAndStaysBound)
{
    QTemporaryDir dir;
    IniDocument doc;
    doc.writeString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1"));
    const Status status = doc.load(dir.path());  // a folder is no file
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(doc.filePath(), dir.path());
    EXPECT_TRUE(doc.readSections().isEmpty());
}

// Four million sections within the byte cap took over ten seconds and a gigabyte to read. A
// file over the line or the section cap is refused, its document empty, with the file and the
// cap named; a file at the caps is read.
TEST(IniDocument, AFileOfTooManyLinesOrSectionsIsRefusedNamingTheFileAndTheCap)
{
    QTemporaryDir dir;
    const struct
    {
        const char *label;
        qsizetype sections, keys;
        QString refusal;  // empty: read
    } cases[] = {
        {"a line of sections too many", kMaxIniLines - 1, 0, QStringLiteral("more than 1000000 lines")},
        {"a section of too many keys", 1, kMaxIniLines, QStringLiteral("more than 1000000 lines")},
        {"one section over the cap", kMaxIniSections, 0, QStringLiteral("more than 200000 sections")},
        // With the [Project] section, exactly at the caps.
        {"the most sections", kMaxIniSections - 1, 0, QString()},
        {"the most lines", 1, kMaxIniLines - 3, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const QString path = dir.filePath(QStringLiteral("Mange.qtb"));
        ASSERT_TRUE(quorelle::test::writeIniOfManySections(path, c.sections, c.keys));
        ASSERT_LE(QFileInfo(path).size(), kMaxIniFileBytes) << "within the byte cap";
        IniDocument doc;
        const Status read = doc.load(path);
        if (c.refusal.isEmpty()) {
            ASSERT_TRUE(read.ok()) << qPrintable(read.details());
            EXPECT_EQ(doc.readSections().size(), c.sections + 1);
            continue;
        }
        EXPECT_FALSE(read.ok());
        EXPECT_EQ(read.details(), path + QStringLiteral(": too large, ") + c.refusal);
        EXPECT_TRUE(doc.readSections().isEmpty());
        EXPECT_EQ(doc.filePath(), path);
        EXPECT_FALSE(doc.isModified()) << "nothing would be written over the file";
    }
}

// A line of 60 MB, within the byte cap, took 13-17 s and 400 MB to open. A line longer than
// the line cap is refused as the file too large, wherever it lies and however the lines end,
// before the rest of the file is read; a line at the cap is read whole.
TEST(IniDocument, ALineLongerThanTheCapIsRefusedUnreadAndOneAtTheCapIsRead)
{
    using quorelle::test::LongLinePart;
    QTemporaryDir dir;
    constexpr qsizetype huge = 60 * 1000 * 1000;
    const struct
    {
        LongLinePart part;
        qsizetype bytes;
        QByteArray lineBreak;
        bool breakAfter;
        bool refused;
    } cases[] = {
        {LongLinePart::Key, huge, "\r\n", true, true},
        {LongLinePart::Value, huge, "\r\n", true, true},
        {LongLinePart::Section, huge, "\r\n", true, true},
        {LongLinePart::Value, kMaxIniLineBytes + 1, "\n", true, true},
        {LongLinePart::Value, kMaxIniLineBytes + 1, "\r", true, true},
        {LongLinePart::Value, kMaxIniLineBytes + 1, "\r\n", false, true},
        {LongLinePart::Value, kMaxIniLineBytes, "\r\n", true, false},
        {LongLinePart::Key, kMaxIniLineBytes, "\n", true, false},
        {LongLinePart::Section, kMaxIniLineBytes, "\r", false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << quorelle::test::longLinePartLabel(c.part) << " of " << c.bytes << " bytes, lines ended by "
                                        << QByteArray(c.lineBreak).toHex().constData() << (c.breakAfter ? "" : ", last"));
        const QString path = dir.filePath(QStringLiteral("Lang.qtb"));
        ASSERT_TRUE(quorelle::test::writeIniWithLongLine(path, c.part, c.bytes, c.lineBreak, c.breakAfter));
        ASSERT_LE(QFileInfo(path).size(), kMaxIniFileBytes) << "within the byte cap";
        IniDocument doc;
        const qint64 readBefore = quorelle::test::bytesReadSoFar();
        const Status read = doc.load(path);
        const qint64 readBytes = quorelle::test::bytesReadSoFar() - readBefore;
        if (!c.refused) {
            ASSERT_TRUE(read.ok()) << qPrintable(read.details());
            const QString x(kMaxIniLineBytes, QLatin1Char('x'));
            switch (c.part) {
            case LongLinePart::Key:
                EXPECT_EQ(doc.readString(QStringLiteral("Project"), x.left(kMaxIniLineBytes - 2), QString()), QStringLiteral("1"));
                break;
            case LongLinePart::Value:
                EXPECT_EQ(doc.readString(QStringLiteral("Project"), QStringLiteral("Caption"), QString()), x.left(kMaxIniLineBytes - 8));
                break;
            case LongLinePart::Section:
                EXPECT_TRUE(doc.sectionExists(x.left(kMaxIniLineBytes - 2)));
                break;
            }
            EXPECT_EQ(doc.readString(QStringLiteral("Project"), QStringLiteral("Titel"), QString()), QStringLiteral("Lang"));
            EXPECT_EQ(doc.toBytes(), readAll(path)) << "written back as it was";
            continue;
        }
        EXPECT_FALSE(read.ok());
        EXPECT_EQ(read.details(), path + QStringLiteral(": too large, a line longer than 1048576 bytes"));
        EXPECT_LT(readBytes, quorelle::test::kReadOfARefusedFile) << "read whole";
        EXPECT_TRUE(doc.readSections().isEmpty());
        EXPECT_FALSE(doc.isModified()) << "nothing would be written over the file";

        if (c.bytes < huge) {
            IniDocument fromBytes;
            fromBytes.loadFromBytes(readAll(path));
            EXPECT_TRUE(fromBytes.readSections().isEmpty()) << "bytes hold the same cap";
        }
    }
}

// A failed write is ignored by its callers: the document keeps the change, and a later
// write that succeeds stores it.
class IniDocumentWriteFailure : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.filePath(QStringLiteral("projekt"));
        ASSERT_TRUE(QDir().mkpath(folder));
        path = folder + QStringLiteral("/Prove.qtb");
        doc.setFilePath(path);
        doc.writeString(QStringLiteral("Side1"), QStringLiteral("Objstr"), QStringLiteral("B0S1"));
        ASSERT_TRUE(doc.updateFile().ok());
        previous = readAll(path);
    }

    void expectChangeKeptAndPreviousFileWhole()
    {
        EXPECT_EQ(doc.readString(QStringLiteral("Side1"), QStringLiteral("Objstr"), QString()), QStringLiteral("B0S1 T0S1"));
        EXPECT_EQ(readAll(path), previous);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Prove.qtb")});
    }

    QTemporaryDir dir;
    QString folder;
    QString path;
    IniDocument doc;
    QByteArray previous;
};

TEST_F(IniDocumentWriteFailure, ReadOnlyFolder)
{
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                          | QFileDevice::ReadOther | QFileDevice::ExeOther);
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther | QFileDevice::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(folder, readOnly));
    doc.writeString(QStringLiteral("Side1"), QStringLiteral("Objstr"), QStringLiteral("B0S1 T0S1"));
    Status status;
    {
        FilePermissionsApply permissions;
        if (!permissions.active())
            GTEST_SKIP() << "cannot give up root's right to write anywhere";
        status = doc.updateFile();
    }
    EXPECT_FALSE(status.ok());
    expectChangeKeptAndPreviousFileWhole();

    // The same user may write once the folder is open to it.
    ASSERT_TRUE(QFile::setPermissions(folder, readOnly | QFileDevice::WriteOwner | QFileDevice::WriteOther));
    {
        FilePermissionsApply permissions;
        status = doc.updateFile();
    }
    EXPECT_TRUE(status.ok()) << status.details().toStdString();
    EXPECT_EQ(readAll(path), doc.toBytes());
}

TEST_F(IniDocumentWriteFailure, FullDisk)
{
    for (int i = 0; i < 1000; ++i)
        doc.writeInteger(QStringLiteral("Side1"), QStringLiteral("key%1").arg(i), i);
    doc.writeString(QStringLiteral("Side1"), QStringLiteral("Objstr"), QStringLiteral("B0S1 T0S1"));
    Status status;
    {
        FileSizeLimit limit(previous.size() + 100);
        ASSERT_TRUE(limit.active());
        status = doc.updateFile();
    }
    EXPECT_FALSE(status.ok());
    expectChangeKeptAndPreviousFileWhole();
    EXPECT_EQ(doc.readInteger(QStringLiteral("Side1"), QStringLiteral("key999"), 0), 999);
}

TEST_F(IniDocumentWriteFailure, MissingFolder)
{
    ASSERT_TRUE(QDir(folder).removeRecursively());
    previous.clear();
    doc.writeString(QStringLiteral("Side1"), QStringLiteral("Objstr"), QStringLiteral("B0S1 T0S1"));
    EXPECT_FALSE(doc.updateFile().ok());
    EXPECT_FALSE(QDir(folder).exists());
    EXPECT_EQ(doc.readString(QStringLiteral("Side1"), QStringLiteral("Objstr"), QString()), QStringLiteral("B0S1 T0S1"));
}

TEST(IniDocument, CopiesAreIndependentAndMovedFromDocumentsStayUsable)
{
    IniDocument original = fromText(QStringLiteral("[A]\nx=1\n"));
    original.setFilePath(QStringLiteral("/a.qtb"));
    original.setEncoding(TextEncoding::Utf8Bom);
    IniDocument copy(original);
    copy.writeInteger(QStringLiteral("A"), QStringLiteral("x"), 2);
    copy.writeInteger(QStringLiteral("B"), QStringLiteral("y"), 3);
    EXPECT_EQ(original.readInteger(QStringLiteral("A"), QStringLiteral("x"), 0), 1);
    EXPECT_FALSE(original.sectionExists(QStringLiteral("B")));
    EXPECT_EQ(copy.filePath(), QStringLiteral("/a.qtb"));
    EXPECT_EQ(copy.encoding(), TextEncoding::Utf8Bom);

    IniDocument assigned;
    assigned = copy;
    EXPECT_EQ(assigned.readInteger(QStringLiteral("b"), QStringLiteral("Y"), 0), 3);
    assigned = assigned;  // self-assignment keeps the content
    EXPECT_EQ(assigned.readSections(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));

    IniDocument moved(std::move(copy));
    EXPECT_EQ(moved.readInteger(QStringLiteral("A"), QStringLiteral("x"), 0), 2);
    EXPECT_TRUE(copy.readSections().isEmpty());  // NOLINT(bugprone-use-after-move): must stay usable
    copy.writeInteger(QStringLiteral("C"), QStringLiteral("z"), 4);
    EXPECT_EQ(copy.readInteger(QStringLiteral("C"), QStringLiteral("z"), 0), 4);
    original = std::move(moved);
    EXPECT_EQ(original.readInteger(QStringLiteral("A"), QStringLiteral("x"), 0), 2);

    original.clear();
    EXPECT_TRUE(original.readSections().isEmpty());
    EXPECT_EQ(original.filePath(), QStringLiteral("/a.qtb"));
}

// Files that travel between people arrive damaged. Each must read without a crash, give the
// keys that can be read, and write back without losing any of them.
TEST(IniDocument, BadInput)
{
    struct Key {
        const char *section;
        const char *key;
        QString value;
    };
    struct Case {
        const char *name;
        QByteArray bytes;
        std::vector<Key> keys;
    };
    // As long as a line may be: "FuzzKey=" + the section name, which the exercise writes, is
    // at the line cap.
    const QByteArray longLine(kMaxIniLineBytes - 8, 'x');
    const Case cases[] = {
        {"binary junk",
         raw("\x01\x02\xFF\x9D\x1B junk\r\n[S]\r\n\x7F\x80\x81=\x90\x8D\r\nk=v\r\n\x03\x04"),
         {{"S", "k", QStringLiteral("v")}, {"S", "\u007F\u20AC\u0081", QStringLiteral("\u0090\u008D")}}},
        {"lone [",
         QByteArray("[\r\n[S]\r\n[\r\nk=v\r\n]\r\n[]\r\nn=1\r\n"),
         {{"S", "[", QString("")}, {"S", "k", QStringLiteral("v")}, {"S", "]", QString("")}, {"", "n", QStringLiteral("1")}}},
        {"1 MB line",
         longLine + "\r\n[S]\r\nlong=" + longLine + "\r\n" + longLine + "\r\nk=v\r\n",
         {{"S", "long", QString::fromLatin1(longLine)}, {"S", "k", QStringLiteral("v")}}},
        {"1 MB section name",
         "[" + longLine + "]\r\nk=v\r\n",
         {{longLine.constData(), "k", QStringLiteral("v")}}},
        {"key before any section",
         QByteArray("k=before\r\nloose line\r\n[S]\r\nk=v\r\n"),
         {{"S", "k", QStringLiteral("v")}}},
        {"mixed line ends",
         QByteArray("[S]\rA=1\nB=2\r\nC=3\n\r[T]\r\r\nD=4\n\nE=5"),
         {{"S", "A", QStringLiteral("1")}, {"S", "B", QStringLiteral("2")}, {"S", "C", QStringLiteral("3")},
          {"T", "D", QStringLiteral("4")}, {"T", "E", QStringLiteral("5")}}},
        {"NUL bytes",
         raw("\0[S]\0\r\nk=v\0w\r\n\0\0\r\nn\0=\0001\r\n"),
         {{"S", "k", QStringLiteral("v") + QChar(0) + QStringLiteral("w")}, {"S", "n", QStringLiteral("1")}}},
        {"invalid UTF-8 after a UTF-8 mark",
         QByteArray("\xEF\xBB\xBF[S]\r\nk=a\xFF\xC3(\r\n\xC0\xAF=\xED\xA0\x80\r\nm=ok\r\n"),
         {{"S", "k", QStringLiteral("a\uFFFD\uFFFD(")}, {"S", "m", QStringLiteral("ok")}}},
        {"UTF-16 mark with an odd byte count", raw("\xFF\xFE[\0S\0]\0\n\0k\0=\0v\0\n"),
         {{"S", "k", QStringLiteral("v")}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        IniDocument doc;
        doc.loadFromBytes(c.bytes);
        IniDocument reread;
        reread.loadFromBytes(doc.toBytes());
        for (const IniDocument *d : {&doc, &reread}) {
            for (const Key &k : c.keys) {
                const QString section = QString::fromLatin1(k.section);
                const QString key = QString::fromUtf8(k.key);
                EXPECT_TRUE(d->valueExists(section, key)) << k.key;
                EXPECT_EQ(d->readString(section, key, QStringLiteral("xyzv")), k.value) << k.key;
            }
        }
        EXPECT_TRUE(quorelle::test::sameContent(doc, reread));
        EXPECT_TRUE(quorelle::test::exerciseIniDocument(c.bytes));
    }
}

TEST(IniDocument, OnlyChangesMarkTheDocumentModified)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.qtb"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Project]\r\nDoBlend=0\r\n[B1S1]\r\nCaption=Hest\r\n");
    }
    IniDocument doc(path);
    EXPECT_FALSE(doc.isModified());

    const struct {
        const char *what;
        std::function<void(IniDocument &)> change;
        bool modifies;
    } cases[] = {
        {"reads", [](IniDocument &d) { d.readString(QStringLiteral("B1S1"), QStringLiteral("Caption"), {}); }, false},
        {"same value", [](IniDocument &d) { d.writeString(QStringLiteral("b1s1"), QStringLiteral("CAPTION"), QStringLiteral("Hest")); }, false},
        {"same Boolean", [](IniDocument &d) { d.writeBool(QStringLiteral("Project"), QStringLiteral("DoBlend"), false); }, false},
        {"missing key deleted", [](IniDocument &d) { d.deleteKey(QStringLiteral("Project"), QStringLiteral("Nix")); }, false},
        {"missing section erased", [](IniDocument &d) { d.eraseSection(QStringLiteral("Nix")); }, false},
        {"new value", [](IniDocument &d) { d.writeString(QStringLiteral("B1S1"), QStringLiteral("Caption"), QStringLiteral("Ko")); }, true},
        {"new key", [](IniDocument &d) { d.writeInteger(QStringLiteral("Side1"), QStringLiteral("CWStyle"), 1); }, true},
        {"key deleted", [](IniDocument &d) { d.deleteKey(QStringLiteral("Project"), QStringLiteral("DoBlend")); }, true},
        {"section erased", [](IniDocument &d) { d.eraseSection(QStringLiteral("B1S1")); }, true},
        {"cleared", [](IniDocument &d) { d.clear(); }, true},
        {"encoding", [](IniDocument &d) { d.setEncoding(TextEncoding::Utf8Bom); }, true},
    };
    for (const auto &c : cases) {
        IniDocument copy(path);
        c.change(copy);
        EXPECT_EQ(copy.isModified(), c.modifies) << c.what;
        // A copy carries the flag.
        EXPECT_EQ(IniDocument(copy).isModified(), c.modifies) << c.what;
    }
}

TEST(IniDocument, AnUnchangedDocumentDoesNotOverwriteWhatAnotherProgramSaved)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.qtb"));
    IniDocument doc(path);
    doc.writeString(QStringLiteral("Project"), QStringLiteral("A"), QStringLiteral("1"));
    ASSERT_TRUE(doc.isModified());
    ASSERT_TRUE(doc.updateFileIfModified().ok());
    EXPECT_FALSE(doc.isModified());

    // Another program saves the file; our copy has not changed since.
    const QByteArray theirs = "[Project]\r\nA=1\r\nB=2\r\n";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(theirs);
    }
    doc.writeString(QStringLiteral("Project"), QStringLiteral("A"), QStringLiteral("1"));
    ASSERT_TRUE(doc.updateFileIfModified().ok());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), theirs);
    file.close();

    // A real change is written, and a reload starts unmodified.
    doc.writeString(QStringLiteral("Project"), QStringLiteral("A"), QStringLiteral("2"));
    ASSERT_TRUE(doc.updateFileIfModified().ok());
    EXPECT_EQ(IniDocument(path).readString(QStringLiteral("Project"), QStringLiteral("A"), {}), QStringLiteral("2"));
    EXPECT_FALSE(IniDocument(path).isModified());
}

// The Viewer plays a project the editor may save meanwhile: a write of the Viewer's copy must
// carry only the Viewer's own changes into the file as it is now, byte for byte otherwise.
TEST(IniDocument, OwnChangesGoIntoTheFileAsItIsOnDiskNow)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Gaarden.qtp"));
    const QByteArray loaded = "[Siden]\r\nMaxSidetal=2\r\nKanTastLyd=1\r\n[K1S1]\r\nCaption=A\r\nDoBlend=1\r\n"
                              "[K2S1]\r\nCaption=B\r\n";
    const QByteArray theirs = "[Siden]\r\nMaxSidetal=3\r\nKanTastLyd=1\r\n[K1S1]\r\nCaption=Fra editoren\r\nDoBlend=1\r\n"
                              "[K2S1]\r\nCaption=B\r\n[Side3]\r\nObjstr=\r\n";
    const struct
    {
        const char *what;
        std::function<void(IniDocument &)> change;
        QByteArray expected; ///< the file after the write
    } cases[] = {
        {"nothing changed", [](IniDocument &) {}, theirs},
        {"a value written back unchanged",
         [](IniDocument &d) { d.writeString(QStringLiteral("K1S1"), QStringLiteral("DoBlend"), QStringLiteral("1")); },
         theirs},
        {"a changed key",
         [](IniDocument &d) { d.writeString(QStringLiteral("K1S1"), QStringLiteral("DoBlend"), QStringLiteral("0")); },
         "[Siden]\r\nMaxSidetal=3\r\nKanTastLyd=1\r\n[K1S1]\r\nCaption=Fra editoren\r\nDoBlend=0\r\n"
         "[K2S1]\r\nCaption=B\r\n[Side3]\r\nObjstr=\r\n"},
        {"a key renamed",
         [](IniDocument &d) {
             d.deleteKey(QStringLiteral("Siden"), QStringLiteral("KanTastLyd"));
             d.writeInteger(QStringLiteral("Siden"), QStringLiteral("SoundKey"), 123);
         },
         "[Siden]\r\nMaxSidetal=3\r\nSoundKey=123\r\n[K1S1]\r\nCaption=Fra editoren\r\nDoBlend=1\r\n"
         "[K2S1]\r\nCaption=B\r\n[Side3]\r\nObjstr=\r\n"},
        {"a new section and an erased one",
         [](IniDocument &d) {
             d.eraseSection(QStringLiteral("K2S1"));
             d.writeString(QStringLiteral("Bookmarks"), QStringLiteral("V1S1"), QStringLiteral("12"));
         },
         "[Siden]\r\nMaxSidetal=3\r\nKanTastLyd=1\r\n[K1S1]\r\nCaption=Fra editoren\r\nDoBlend=1\r\n"
         "[Side3]\r\nObjstr=\r\n[Bookmarks]\r\nV1S1=12\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(loaded);
        }
        IniDocument viewer(path);
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(theirs);
        }
        c.change(viewer);
        ASSERT_TRUE(viewer.updateFileWithOwnChanges().ok());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll().toStdString(), c.expected.toStdString());
        EXPECT_FALSE(viewer.isModified());
    }

    // A second write after the first carries only what changed since the first.
    IniDocument viewer(path);
    viewer.writeString(QStringLiteral("K1S1"), QStringLiteral("Caption"), QStringLiteral("Viewer"));
    ASSERT_TRUE(viewer.updateFileWithOwnChanges().ok());
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(theirs);
    }
    viewer.writeString(QStringLiteral("K2S1"), QStringLiteral("Caption"), QStringLiteral("C"));
    ASSERT_TRUE(viewer.updateFileWithOwnChanges().ok());
    const IniDocument after(path);
    EXPECT_EQ(after.readString(QStringLiteral("K1S1"), QStringLiteral("Caption"), {}), QStringLiteral("Fra editoren"));
    EXPECT_EQ(after.readString(QStringLiteral("K2S1"), QStringLiteral("Caption"), {}), QStringLiteral("C"));

    // A file gone meanwhile is written whole rather than as a stub of the changed keys.
    QFile::remove(path);
    viewer.writeString(QStringLiteral("K2S1"), QStringLiteral("Caption"), QStringLiteral("D"));
    ASSERT_TRUE(viewer.updateFileWithOwnChanges().ok());
    EXPECT_EQ(IniDocument(path).readString(QStringLiteral("Siden"), QStringLiteral("MaxSidetal"), {}), QStringLiteral("3"));
}
