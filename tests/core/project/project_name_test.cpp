/*
 * Pins down three ways of turning typed text into a usable name, each as a table of inputs and
 * expected results. All three drop the characters they do not keep and raise an ASCII letter that
 * follows a removed one, except after a single removed first character. CleanProjectName keeps the
 * Danish letters, while ValidateProjectname and ValidateFilename spell them in ASCII.
 */
#include "core/project/project_name.h"

#include <gtest/gtest.h>

using quorelle::core::CleanProjectName;

// Only a single removed character at the start leaves the next letter small: "!test" gives "test",
// but the longer run in "../../etc" gives "Etc".
TEST(CleanProjectName, RemovesWhatCannotNameAFolderAndRaisesTheNextLetter)
{
    const struct
    {
        const char *chosen;
        const char *cleaned;
    } cases[] = {
        {"mit nye projekt", "mitNyeProjekt"},
        {"!test", "test"},
        {"Spil 2!", "Spil2"},
        {"æble kage", "æbleKage"},
        {"æble øl", "æbleøl"}, // Danish letters never change case
        {"a  b", "aB"},
        {"!!!", ""},
        {"", ""},
        {"../../etc", "Etc"},
        {"C:\\x/y", "CXY"},
        {"Ünïcode straße", "nCodeStraE"},
        {"tal١٢", "tal"}, // digits of other scripts are not ASCII digits
        {"ÆØÅ-æøå", "ÆØÅæøå"},
        {"Mit projekt 2", "MitProjekt2"}, // a sub-project's name
        {"ærø-kort", "ærøKort"},
        {"-_. ", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CleanProjectName(QString::fromUtf8(c.chosen)), QString::fromUtf8(c.cleaned)) << c.chosen;
}

// ä and ö are spelled with an added e, but ü becomes a plain u and ß becomes ss, so "Grüße" gives
// "Grusse".
TEST(ValidateProjectname, KeepsOnlyAsciiLettersAndDigitsAndSpellsDanishAndGermanLetters)
{
    const struct
    {
        const char *typed;
        const char *cleaned;
    } cases[] = {
        {"Mit projekt!", "MitProjekt"},
        {"mit projekt", "mitProjekt"},
        {" abc", "abc"},
        {"Æble", "AEble"},
        {"Blåbær", "Blaabaer"},
        {"Grüße", "Grusse"},
        {"Øen Ålborg", "OEenAAlborg"},
        {"Ärger öl", "AErgeroel"}, // only a-z are raised after a removal, never ö
        {"!!!", ""},
        {"../x", "X"},
        {"Ünïcode", "UnCode"}, // ï is not kept, and the letter moving into its place is raised
        {"tal١٢", "tal"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(quorelle::core::ValidateProjectname(QString::fromUtf8(c.typed)), QString::fromUtf8(c.cleaned))
            << c.typed;
}

// A blank is turned into "_" and not removed, so the letter after it stays small: "my
// file!name.jpg" keeps its f and raises its n. Tabs and line ends are removed.
TEST(ValidateFilename, KeepsFileNameCharactersTurnsBlanksAndSpellsLetters)
{
    const struct
    {
        const char *input;
        const char *cleaned;
    } cases[] = {
        {"my file!name.jpg", "my_fileName.jpg"},
        {"Æbleø.wmv", "AEbleoe.wmv"},
        {"!abc", "abc"}, // nothing raised after a removed first character
        {"a-b_c.d e", "a-b_c.d_e"},
        {"Grüße Bär.mp4", "Grusse_Baer.mp4"},
        {"..\\..\\x", "....X"},
        {"a/b", "aB"},
        {"!?#%", ""},
        {"\"q\"\t\n", "q"},
        {"video€.avi", "video.avi"}, // above code point 255
        {"", ""},
    };
    for (const auto &c : cases) {
        // The second argument must make no difference for these inputs.
        EXPECT_EQ(quorelle::core::ValidateFilename(QString::fromUtf8(c.input), true), QString::fromUtf8(c.cleaned))
            << c.input;
        EXPECT_EQ(quorelle::core::ValidateFilename(QString::fromUtf8(c.input), false), QString::fromUtf8(c.cleaned))
            << c.input;
    }
}
