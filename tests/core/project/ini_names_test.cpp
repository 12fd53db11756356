/*
 * Checks the percent-encoding that lets free text serve as one INI section name, first with a
 * table of input and output pairs, then by sending an escaped name through write, serialise and
 * reread.
 */
#include "core/project/ini_document.h"
#include "core/project/ini_names.h"

#include <gtest/gtest.h>

using namespace quorelle::core;

TEST(EscapeIniName, EncodesOnlyWhatChangesAnIniLine)
{
    // The percent sign is encoded too, so the literal text %5B becomes %255B and stays distinct
    // from an escaped bracket.
    const struct
    {
        const char *text;
        const char *name;
    } cases[] = {
        {"aeble+groed", "aeble+groed"},
        {"æble grød", "æble grød"},
        {"[Side1]", "%5BSide1%5D"},
        {"a=b;c", "a%3Db%3Bc"},
        {"100%", "100%25"},
        {"%5B", "%255B"},
        {"two\nlines", "two%0Alines"},
        {"", ""},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(EscapeIniName(text), QString::fromUtf8(c.name)) << c.text;
    }
}

TEST(EscapeIniName, AnEscapedNameIsOneSectionOfAnIniDocument)
{
    IniDocument ini;
    // Written raw, this text would end the header after x and start a section Projekt holding
    // Key=1.
    const QString hostile = QStringLiteral("x]\n[Projekt]\nKey=1;");
    ini.writeString(EscapeIniName(hostile), QStringLiteral("API_Res"), QStringLiteral("abc"));
    IniDocument reread;
    reread.loadFromBytes(ini.toBytes());
    EXPECT_EQ(reread.readSections(), QStringList{EscapeIniName(hostile)});
    EXPECT_FALSE(reread.sectionExists(QStringLiteral("Projekt")));
    EXPECT_EQ(reread.readString(EscapeIniName(hostile), QStringLiteral("API_Res"), QString()), QStringLiteral("abc"));
}
