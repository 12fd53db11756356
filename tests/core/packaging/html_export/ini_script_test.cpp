/*
 * Checks the script that WriteIniScript makes from an INI document and two page-list files. A test
 * fills the lists and an IniDocument, has the script written into a temporary folder, then either
 * compares its bytes or runs it in Node and asks its readIni function for values. Running it shows
 * that the escaping survives a real JavaScript parser, which a text comparison alone could not.
 * The page lists go to disk before WriteIniScript is called, because the page entries in the
 * script come from them. The writer also puts page keys into the document itself, so one test
 * looks there too.
 */
#include "core/packaging/html_export/ini_script.h"

#include "core/project/ini_document.h"
#include "support/folder_files.h"
#include "support/test_environment.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorelle;
using namespace quorelle::core;

namespace {

/// Evaluates the written script in Node and calls readIni once per query
/// (type, section, key, value passed in); a call that throws answers "THREW".
QJsonArray readIniThroughNode(const QString &scriptFile, const QJsonArray &queries)
{
    QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    // Some Linux distributions install the program under the name nodejs.
    if (node.isEmpty())
        node = QStandardPaths::findExecutable(QStringLiteral("nodejs"));
    // A fatal ASSERT needs a function returning void, so these checks are EXPECTs and the callers
    // test the size of the answer.
    EXPECT_FALSE(node.isEmpty()) << "nodejs is installed by scripts/install-deps.sh";
    // runInThisContext makes readIni a global, so the map callback can call it. The byte-order
    // mark is harmless there, since JavaScript reads U+FEFF as white space. JSON.stringify turns
    // an undefined array element into null, which is how a readIni call that returns nothing
    // reaches the test.
    const QString code = QStringLiteral(
        "const fs = require('fs'), vm = require('vm');"
        "vm.runInThisContext(fs.readFileSync(process.argv[1], 'utf8'));"
        "const out = JSON.parse(process.argv[2]).map(q => { try { return readIni(q[0], q[1], q[2], q[3]); }"
        " catch (e) { return 'THREW'; } });"
        "console.log(JSON.stringify(out));");
    QProcess process;
    // With -e, the first extra argument is process.argv[1]. The arguments go to the program
    // without a shell, so quotes and backslashes in the queries need no further quoting.
    process.start(node, {QStringLiteral("-e"), code, scriptFile,
                         QString::fromUtf8(QJsonDocument(queries).toJson(QJsonDocument::Compact))});
    EXPECT_TRUE(process.waitForFinished(quorelle::test::untilHangMs()));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    // Output that is not JSON gives an empty array here, which the callers' size checks turn into
    // a failure.
    return QJsonDocument::fromJson(process.readAllStandardOutput()).array();
}

// Holds a temporary project data folder and the path of the script to be written. The folder goes
// away with the fixture, so tests share nothing on disk.
class SettingsScript : public testing::Test
{
protected:
    SettingsScript()
    {
        // The closing slash matters: pageLists appends its relative file names straight to this
        // path.
        data = dir.path() + QStringLiteral("/Dyr/");
        script = dir.path() + QStringLiteral("/qrIniScript.js");
    }
    // Writes two parallel lists, matched by line: the third number, 3, belongs to the third name,
    // "Tredje side". The entry 1000000 is the closing page and gets no name in the document.
    void pageLists(const QByteArray &numbers, const QByteArray &names)
    {
        test::writeFile(data + QStringLiteral("tekster/st.qtt"), numbers);
        test::writeFile(data + QStringLiteral("tekster/sn.qtt"), names);
    }
    QByteArray written() const
    {
        // A script that cannot be opened reads as empty bytes, so the check for the byte-order
        // mark fails instead of the test crashing.
        QFile file(script);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QString data;
    QString script;
};

} // namespace

// Values, names and colours come back as the browser reads them; a section name made to
// break out of its string literal stays one section and runs nothing.
TEST_F(SettingsScript, ReadIniReturnsWhatTheProjectHolds)
{
    pageLists("1\r\n2\r\n3\r\n1000000\r\n", "Side1\r\nSide2\r\nTredje side\r\nSlut\r\n");
    IniDocument webIni;
    // Colour numbers hold red in the lowest byte: 255 is hex 0000FF and comes back as FF0000,
    // while 16711680 is hex FF0000 and comes back as 0000FF. A colour name, a negative number,
    // other text and an empty value are all expected as E4E4E4.
    webIni.loadFromBytes(QByteArrayLiteral(
        "[Project]\r\nTitel=Dyr\r\n"
        "[Siden]\r\nMaxSidetal=3\r\n"
        "[Side2]\r\nColor=clBtnFace\r\n"
        "[B1S1]\r\nTekst=Sagde \"hej\" \\ nu\r\nColor=-16777201\r\nForeColor=rød\r\nFontColor=255\r\n"
        "MouseOverColor=\r\nGradientColor=16711680\r\nfarve=255\r\n"
        "[x\"){throw 1}//]\r\nk=v\r\n"));
    // U+2028 is a line separator, which JavaScript long treated as the end of a line inside a
    // string literal, so it has to be written escaped. It is set here directly because it is no
    // part of the byte text above.
    webIni.writeString(QStringLiteral("B1S1"), QStringLiteral("Linje"), QStringLiteral("a") + QChar(0x2028) + QStringLiteral("b"));
    ASSERT_TRUE(WriteIniScript(webIni, data, script).ok());

    struct Query
    {
        // The last field is handed to readIni as its value argument and comes back unchanged when
        // no section and key match, as "standard" does for the section Ingen.
        const char *type, *section, *key, *passed;
        // The type counts in the comparison: "int" has to answer the number 42, not the text "42".
        // The unknown type "andet" answers nothing, which arrives as null and equals a default
        // QJsonValue.
        QJsonValue expected;
    } const queries[] = {
        {"str", "Side2", "Name", "", QStringLiteral("Side2")},
        {"str", "Side3", "Name", "", QStringLiteral("Tredje side")},
        {"str", "Project", "Pages", "", QStringLiteral(" 1 2 3")},
        {"str", "Project", "Titel", "", QStringLiteral("Dyr")},
        {"str", "B1S1", "Tekst", "", QStringLiteral("Sagde \"hej\" \\ nu")},
        {"str", "B1S1", "Linje", "", QStringLiteral("a") + QChar(0x2028) + QStringLiteral("b")},
        {"str", "Side2", "Color", "", QStringLiteral("E4E4E4")},
        {"str", "B1S1", "Color", "", QStringLiteral("E4E4E4")},
        {"str", "B1S1", "ForeColor", "", QStringLiteral("E4E4E4")},
        {"str", "B1S1", "FontColor", "", QStringLiteral("FF0000")},
        {"str", "B1S1", "MouseOverColor", "", QStringLiteral("E4E4E4")},
        {"str", "B1S1", "GradientColor", "", QStringLiteral("0000FF")},
        {"str", "B1S1", "farve", "", QStringLiteral("255")}, // only the five names exactly
        {"str", "x\"){throw 1}//", "k", "", QStringLiteral("v")},
        {"str", "Ingen", "k", "standard", QStringLiteral("standard")},
        {"int", "Side1", "Intet", "42", 42},
        {"andet", "Project", "Titel", "", QJsonValue()},
    };
    // Built in the order of the table, so that answer i belongs to query i.
    QJsonArray asked;
    for (const Query &q : queries)
        asked.append(QJsonArray{QString::fromUtf8(q.type), QString::fromUtf8(q.section), QString::fromUtf8(q.key),
                                QString::fromUtf8(q.passed)});
    const QJsonArray answers = readIniThroughNode(script, asked);
    // Fatal, because the loop below uses the index of an answer to reach into the table.
    ASSERT_EQ(answers.size(), qsizetype(std::size(queries)));
    for (qsizetype i = 0; i < answers.size(); ++i)
        EXPECT_EQ(answers.at(i), queries[i].expected)
            << queries[i].section << " " << queries[i].key << ": " << answers.at(i).toString().toStdString();
}

TEST_F(SettingsScript, FileFormBomCrLfAndLineOrder)
{
    pageLists("1000000\r\n", "Slut\r\n");
    IniDocument webIni;
    webIni.loadFromBytes("[Project]\r\nA=1\r\n[Side1000000]\r\nB=2\r\n");
    ASSERT_TRUE(WriteIniScript(webIni, data, script).ok());
    const QByteArray bytes = written();
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // Splitting after a final line feed leaves one empty piece at the end. The loop below stops
    // before it, as it has no carriage return to check.
    const QList<QByteArray> lines = bytes.mid(3).split('\n');
    EXPECT_TRUE(lines.last().isEmpty()) << "the last line ends too";
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        EXPECT_TRUE(lines.at(i).endsWith('\r')) << i;
    // Only the closing page: no pages, no names.
    EXPECT_EQ(webIni.readString(QStringLiteral("Project"), QStringLiteral("Pages"), QStringLiteral("x")), QString());
    // The section exists and the names file offers "Slut" for it, yet no Name key may be added for
    // the closing page.
    EXPECT_FALSE(webIni.valueExists(QStringLiteral("Side1000000"), QStringLiteral("Name")));
    // Pages is added after the keys the section already had. The blocks are plain ifs that
    // overwrite the value argument, so an unmatched query falls through to the two returns with
    // what the caller passed in.
    const QByteArray expected = "var objArray = [];\r\nvar sidetal;\r\nvar projectScale;\r\nvar projectTop;\r\n"
                                "var projectLeft;\r\nvar projectHeight;\r\nvar projectWidth;\r\nvar pageArray = [];\r\n\r\n"
                                "function readIni(type,section,key,value) {\r\n\r\n"
                                "    if (section == \"Project\") {\r\n"
                                "        if (key == \"A\") value = \"1\";\r\n"
                                "        if (key == \"Pages\") value = \"\";\r\n"
                                "    }\r\n\r\n"
                                "    if (section == \"Side1000000\") {\r\n"
                                "        if (key == \"B\") value = \"2\";\r\n"
                                "    }\r\n\r\n"
                                "    if (type == \"str\") {return value};\r\n"
                                "    if (type == \"int\") {return parseInt(value)};\r\n"
                                "};\r\n\r\n";
    EXPECT_EQ(bytes.mid(3), expected);
}

// Bad input: huge values, "=" inside values and control characters still give a script
// the browser reads whole.
TEST_F(SettingsScript, LargeAndOddValuesStayOneLiteral)
{
    pageLists("1\r\n1000000\r\n", "Side1\r\nSlut\r\n");
    // One MiB of quotes, each of which needs a backslash, so 1,048,576 characters become 2,097,152
    // in the script.
    const QString big(1024 * 1024, QLatin1Char('"'));
    IniDocument webIni;
    webIni.writeString(QStringLiteral("Side1"), QStringLiteral("Stor"), big);
    webIni.writeString(QStringLiteral("Side1"), QStringLiteral("Lig"), QStringLiteral("a=b=c"));
    // The literal is split because a hex escape takes in every hex digit that follows, and the c
    // would otherwise become part of it.
    webIni.writeString(QStringLiteral("Side1"), QStringLiteral("Styr"), QStringLiteral("a\tb\x01" "c\\"));
    ASSERT_TRUE(WriteIniScript(webIni, data, script).ok());
    const QJsonArray answers = readIniThroughNode(
        script, {QJsonArray{QStringLiteral("str"), QStringLiteral("Side1"), QStringLiteral("Stor"), QString()},
                 QJsonArray{QStringLiteral("str"), QStringLiteral("Side1"), QStringLiteral("Lig"), QString()},
                 QJsonArray{QStringLiteral("str"), QStringLiteral("Side1"), QStringLiteral("Styr"), QString()}});
    ASSERT_EQ(answers.size(), 3);
    EXPECT_EQ(answers.at(0).toString(), big);
    EXPECT_EQ(answers.at(1).toString(), QStringLiteral("a=b=c"));
    EXPECT_EQ(answers.at(2).toString(), QStringLiteral("a\tb\x01" "c\\"));
}

TEST(SettingsScriptText, JavaScriptStringTextEscapes)
{
    // Quote and backslash each get one backslash in front, so five characters become seven.
    EXPECT_EQ(JavaScriptStringText(QStringLiteral("a\"b\\c")), QStringLiteral("a\\\"b\\\\c"));
    EXPECT_EQ(JavaScriptStringText(QStringLiteral("a\nb\rc")), QStringLiteral("a\\u000Ab\\u000Dc"));
    EXPECT_EQ(JavaScriptStringText(QString(QChar(0x2029))), QStringLiteral("\\u2029"));
    // Letters outside ASCII stay as they are.
    EXPECT_EQ(JavaScriptStringText(QStringLiteral("æøå")), QStringLiteral("æøå"));
}
