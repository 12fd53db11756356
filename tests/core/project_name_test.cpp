/*
 * Runs a table of typed names through CleanProjectName and compares the results exactly; a failing
 * row prints its input and the remaining rows still run.
 */
#include "core/project_name.h"

#include <gtest/gtest.h>

using quorelle::core::CleanProjectName;

TEST(CleanProjectName, RemovesWhatCannotNameAFolderAndRaisesTheNextLetter)
{
    // One dropped character at the very start raises nothing, as in "!test", while a longer run
    // does: "../../etc" gives "Etc".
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
    };
    for (const auto &c : cases)
        EXPECT_EQ(CleanProjectName(QString::fromUtf8(c.chosen)), QString::fromUtf8(c.cleaned)) << c.chosen;
}
