/*
 * Checks both directions of the Viewer's command line: ParseViewerCommandLine turns arguments into
 * a path, page, scale and dock settings, and BuildViewerCommandLine produces such arguments. A
 * parameterised table fixes the grammar, including malformed options, and later tests feed built
 * arguments straight back into the parser. The hard part throughout is telling where the path
 * ends, since paths may hold blanks and pieces that look like options.
 */
#include "core/base/viewer_command_line.h"

#include <gtest/gtest.h>

using namespace quorelle::core;

namespace {

// One row of the grammar table: the arguments and what must be read from them. For page, scale and
// dock, -1 means not set; dock is 0 for left and 1 for right.
struct GrammarCase
{
    const char *label;
    QStringList arguments;
    QString path;
    int page;
    int scale;
    int dock;
    // Kept apart from dock because one can be set without the other: "/px40" names no known side,
    // yet still yields 40 percent. "/pl5" is under six percent and sets neither.
    std::optional<int> percent;
};

// Adds nothing of its own; it ties the parameter type to the suite name that TEST_P and the
// instantiation below share.
class ViewerCommandLineGrammar : public ::testing::TestWithParam<GrammarCase>
{
};

// In "/#12#%2%" the page stands between the hash marks and the scale between the percent signs. A
// bad page does not spoil the scale: "/#ab#%2%" still gives scale 2. A scale without the page
// part, as in "/%2%", is ignored, while "/#5#%1" is read even though its closing percent sign is
// absent. Only the first option counts, so "/#3#" followed by "/pl30" gives page 3 and no docking.
TEST_P(ViewerCommandLineGrammar, ReadsWhatTheProducerMeant)
{
    const GrammarCase &c = GetParam();
    const ViewerCommandLine line = ParseViewerCommandLine(c.arguments);
    EXPECT_EQ(line.projectPath, c.path) << c.label;
    EXPECT_EQ(line.startPage, c.page) << c.label;
    EXPECT_EQ(line.scaleMode, c.scale) << c.label;
    EXPECT_EQ(line.customPosition, c.dock) << c.label;
    EXPECT_EQ(line.dockPercent, c.percent) << c.label;
}

// Reads the literals as UTF-8 so that the Danish letters in the paths arrive intact.
const auto ViewerCommandLineS = [](const char *text) { return QString::fromUtf8(text); };

// Arguments that belong to the path are joined again with a blank: "C:\Mine" and
// "projekter\Bog.qtb" become one path. A leading "/p" does not make an option by itself, so
// "/home/a", "/pix/x.qtb", "/#5#" gives the path "/home/a /pix/x.qtb" and page 5. Double quotes
// around a path shield an option mark inside it and are then removed, whereas a single apostrophe
// is an ordinary character.
INSTANTIATE_TEST_SUITE_P(
    Cases, ViewerCommandLineGrammar,
    ::testing::Values(
        GrammarCase{"nothing", {}, ViewerCommandLineS(""), -1, -1, -1, std::nullopt},
        GrammarCase{"windows path, page and scale", {ViewerCommandLineS("C:\\Projekter\\Bog.qtb"), ViewerCommandLineS("/#12#%2%")},
                    ViewerCommandLineS("C:\\Projekter\\Bog.qtb"), 12, 2, -1, std::nullopt},
        GrammarCase{"seven digits are no page", {ViewerCommandLineS("Bog.qtb"), ViewerCommandLineS("/#1000000#")}, ViewerCommandLineS("Bog.qtb"), -1, -1, -1,
                    std::nullopt},
        GrammarCase{"four digits are", {ViewerCommandLineS("Bog.qtb"), ViewerCommandLineS("/#1234#")}, ViewerCommandLineS("Bog.qtb"), 1234, -1, -1, std::nullopt},
        GrammarCase{"empty page", {ViewerCommandLineS("Bog.qtb"), ViewerCommandLineS("/##")}, ViewerCommandLineS("Bog.qtb"), -1, -1, -1, std::nullopt},
        GrammarCase{"page not a number", {ViewerCommandLineS("Bog.qtb"), ViewerCommandLineS("/#ab#%2%")}, ViewerCommandLineS("Bog.qtb"), -1, 2, -1, std::nullopt},
        GrammarCase{"scale not a digit", {ViewerCommandLineS("Bog.qtb"), ViewerCommandLineS("/#4#%x%")}, ViewerCommandLineS("Bog.qtb"), 4, -1, -1, std::nullopt},
        GrammarCase{"unknown digit kept", {ViewerCommandLineS("Bog.qtb"), ViewerCommandLineS("/#4#%7%")}, ViewerCommandLineS("Bog.qtb"), 4, 7, -1, std::nullopt},
        GrammarCase{"scale alone sets nothing", {ViewerCommandLineS("Bog.qtb"), ViewerCommandLineS("/%2%")}, ViewerCommandLineS("Bog.qtb"), -1, -1, -1, std::nullopt},
        GrammarCase{"only the first option", {ViewerCommandLineS("Bog.qtb"), ViewerCommandLineS("/#3#"), ViewerCommandLineS("/pl30")}, ViewerCommandLineS("Bog.qtb"), 3, -1, -1,
                    std::nullopt},
        GrammarCase{"docked right, upper case", {ViewerCommandLineS("Bog.qtb"), ViewerCommandLineS("/pR25")}, ViewerCommandLineS("Bog.qtb"), -1, -1, 1, 25},
        GrammarCase{"docked left", {ViewerCommandLineS("Bog.qtb"), ViewerCommandLineS("/pl30")}, ViewerCommandLineS("Bog.qtb"), -1, -1, 0, 30},
        GrammarCase{"below six percent", {ViewerCommandLineS("Bog.qtb"), ViewerCommandLineS("/pl5")}, ViewerCommandLineS("Bog.qtb"), -1, -1, -1, std::nullopt},
        GrammarCase{"unknown side keeps the strip", {ViewerCommandLineS("Bog.qtb"), ViewerCommandLineS("/px40")}, ViewerCommandLineS("Bog.qtb"), -1, -1, -1, 40},
        GrammarCase{"path split by blanks", {ViewerCommandLineS("C:\\Mine"), ViewerCommandLineS("projekter\\Bog.qtb")}, ViewerCommandLineS("C:\\Mine projekter\\Bog.qtb"),
                    -1, -1, -1, std::nullopt},
        GrammarCase{"linux path with a blank", {ViewerCommandLineS("/home/a b/x.qtp"), ViewerCommandLineS("/#5#%1")}, ViewerCommandLineS("/home/a b/x.qtp"), 5, 1, -1,
                    std::nullopt},
        GrammarCase{"folder after a blank that begins with p", {ViewerCommandLineS("/home/a"), ViewerCommandLineS("/pix/x.qtb"), ViewerCommandLineS("/#5#")},
                    ViewerCommandLineS("/home/a /pix/x.qtb"), 5, -1, -1, std::nullopt},
        GrammarCase{"such a folder and no options", {ViewerCommandLineS("/home/a /pix/x.qtb")}, ViewerCommandLineS("/home/a /pix/x.qtb"), -1, -1, -1,
                    std::nullopt},
        GrammarCase{"quoted path", {ViewerCommandLineS("\"/home/a /#b/x.qtb\""), ViewerCommandLineS("/#7#")}, ViewerCommandLineS("/home/a /#b/x.qtb"), 7, -1, -1,
                    std::nullopt},
        GrammarCase{"lone apostrophe is a letter", {ViewerCommandLineS("/home/Anna's b/x.qtb"), ViewerCommandLineS("/#2#")}, ViewerCommandLineS("/home/Anna's b/x.qtb"),
                    2, -1, -1, std::nullopt},
        GrammarCase{"danish letters", {ViewerCommandLineS("/home/ærø/Bøger.QTP"), ViewerCommandLineS("/#9#")}, ViewerCommandLineS("/home/ærø/Bøger.QTP"), 9, -1, -1,
                    std::nullopt}));

TEST(ViewerCommandLine, DockStripIsAShareOfTheScreenWidth)
{
    ViewerCommandLine line = ParseViewerCommandLine({QStringLiteral("Bog.qtb"), QStringLiteral("/pR25")});
    // 25 percent of 1920.
    EXPECT_EQ(line.dockSpacePixels(1920), 480);
    line = ParseViewerCommandLine({QStringLiteral("Bog.qtb"), QStringLiteral("/pl33")});
    EXPECT_EQ(line.dockSpacePixels(1366), 451); // 450.78 rounds up
    line = ParseViewerCommandLine({QStringLiteral("Bog.qtb"), QStringLiteral("/pl5")});
    // The parser dropped the five percent, so there is no strip to measure and the result tests as
    // false.
    EXPECT_FALSE(line.dockSpacePixels(1920));
}

// What a producer builds must come back unchanged, whatever the path holds.
TEST(ViewerCommandLine, BuiltArgumentsParseBack)
{
    // As in the grammar table, -1 leaves a setting out, and it must read back as -1. The docked
    // row sets neither page nor scale, since the parser takes a single option.
    struct Case
    {
        QString path;
        int page;
        int scale;
        int dock;
        int percent;
    };
    // The second path holds "/#1#" itself: the page must come back as 12, not as 1, and the path
    // must not be cut at that folder.
    const Case cases[] = {
        {QStringLiteral("/home/a b/Bog.qtb"), 5, 1, -1, 0},
        {QStringLiteral("/home/a /pix/#1#/Bog.qtb"), 12, -1, -1, 0},
        {QStringLiteral("/home/a /pix/Bog.qtp"), -1, -1, -1, 0},
        {QStringLiteral("/data/Eventyr.qtp"), -1, -1, 1, 25},
        {QStringLiteral("C:\\Mine projekter\\Bog.qtb"), 3, 2, -1, 0},
        {QString::fromUtf8("/home/ø/Æble.qtb"), 9999, 3, -1, 0},
    };
    for (const Case &c : cases) {
        // The list goes to the parser directly, with no shell between that could split or unquote
        // it.
        const ViewerCommandLine line = ParseViewerCommandLine(BuildViewerCommandLine(c.path, c.page, c.scale, c.dock, c.percent));
        EXPECT_EQ(line.projectPath, c.path);
        EXPECT_EQ(line.startPage, c.page) << qPrintable(c.path);
        EXPECT_EQ(line.scaleMode, c.scale) << qPrintable(c.path);
        EXPECT_EQ(line.customPosition, c.dock) << qPrintable(c.path);
    }
    // Pins the exact form: page and scale share one argument, and a path without blanks gets no
    // quotes.
    EXPECT_EQ(BuildViewerCommandLine(QStringLiteral("/p/Bog.qtb"), 4, 2),
              (QStringList{QStringLiteral("/p/Bog.qtb"), QStringLiteral("/#4#%2%")}));
}

// The projects that led to a Viewer travel on its command line; they must neither be taken
// for the path nor hide the options, whatever blanks, slashes and option marks they hold.
TEST(ViewerCommandLine, TheChainOfProjectsTravelsApartFromThePathAndTheOptions)
{
    // If the second entry leaked into the options, its "/#3#" would show up as page 3 in rows that
    // expect -1. The third holds double quotes, which are stripped when they surround the path but
    // must survive here.
    const QStringList chain{QStringLiteral("/home/a b/Første.qtp"), QStringLiteral("/home/a /#3#/Anden /p.qtp"),
                            QStringLiteral("/x/\"quoted\".qtp")};
    const struct
    {
        QString path;
        int page;
        int dock;
    } cases[] = {
        {QStringLiteral("/home/a b/Tredje.qtp"), -1, -1},
        {QStringLiteral("/home/a /pix/Tredje.qtp"), 7, -1},
        {QStringLiteral("/data/Tredje.qtp"), -1, 0},
    };
    for (const auto &c : cases) {
        // The 30 percent is passed in every row, but a row whose dock is -1 must still read back
        // as undocked.
        const QStringList arguments = BuildViewerCommandLine(c.path, c.page, -1, c.dock, 30, chain);
        const ViewerCommandLine line = ParseViewerCommandLine(arguments);
        EXPECT_EQ(line.projectPath, c.path);
        EXPECT_EQ(line.linkedFrom, chain) << qPrintable(c.path);
        EXPECT_EQ(line.startPage, c.page) << qPrintable(c.path);
        EXPECT_EQ(line.customPosition, c.dock) << qPrintable(c.path);
        // Without a chain nothing is added: Run, the editor and desktop entries are unchanged.
        EXPECT_EQ(ParseViewerCommandLine(BuildViewerCommandLine(c.path, c.page, -1, c.dock, 30)).linkedFrom,
                  QStringList());
    }
}

// A leading minus is allowed, but an empty text, a decimal point or any stray letter is not.
TEST(ViewerCommandLine, WholeNumbers)
{
    EXPECT_TRUE(IsWholeNumber(QStringLiteral("40")));
    EXPECT_TRUE(IsWholeNumber(QStringLiteral("-3")));
    EXPECT_FALSE(IsWholeNumber(QString()));
    EXPECT_FALSE(IsWholeNumber(QStringLiteral("4.5")));
    EXPECT_FALSE(IsWholeNumber(QStringLiteral("x40")));
    // All digits, yet beyond 2147483647, the largest 32-bit int, so it is refused instead of
    // wrapping round.
    EXPECT_FALSE(IsWholeNumber(QStringLiteral("99999999999")));
}

} // namespace
