// The crossword builder's arithmetic: the grid on the page, letter cells, the palette and
// the states of the builder's buttons.

#include "core/project/ini_document.h"
#include "core/templates/crossword_layout.h"
#include "core/text/ui_language.h"

#include <gtest/gtest.h>

using namespace quorelle::core;

// The step from cell to cell is the cell plus 2 pixels. For a page of 1024 x 700 and cells of 60,
// (1024 - 289) / 62 gives 11 columns and 700 / 62 gives 11 rows. The grid is set against the right
// side, left0 = 1024 + 2 - 20 - 11 x 62 = 324, and centred in height: 11 rows take 680 pixels, so
// top0 = (700 - 680) / 2 = 10.
TEST(CrosswordGrid, FillsThePageRightOfThePaletteStrip)
{
    const struct
    {
        int width, height, cell;
        int rows, columns, left0, top0;
    } cases[] = {
        {1024, 700, 60, 11, 11, 324, 10},
        {1024, 700, 200, 3, 3, 400, 48},
        // Exactly one column: 289 + 62 pixels.
        {351, 62, 60, 1, 1, 271, 1},
        // No room for a column, or for a row: the division truncates to 0.
        {350, 700, 60, 11, 0, 350 + 2 - 20, 10},
        {300, 700, 60, 11, 0, 300 + 2 - 20, 10},
        {1024, 61, 60, 0, 11, 324, 31},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " cell " << c.cell);
        const CrosswordGrid g = CrosswordGridFor(c.width, c.height, c.cell);
        EXPECT_EQ(g.rows, c.rows);
        EXPECT_EQ(g.columns, c.columns);
        EXPECT_EQ(g.left0, c.left0);
        EXPECT_EQ(g.top0, c.top0);
        // A grid without room one way still reports its count the other way and an origin, so a
        // caller has to ask fits() or cellCount() before it places cells.
        EXPECT_EQ(g.fits(), c.rows > 0 && c.columns > 0);
        EXPECT_EQ(g.cellCount(), g.fits() ? c.rows * c.columns : 0);
    }
    const CrosswordGrid g = CrosswordGridFor(1024, 700, 60);
    EXPECT_EQ(g.cellRect(1, 1), QRect(324, 10, 60, 60));
    // The row comes first, then the column, both counted from 1: row 2 is one step of 62 down,
    // column 3 is two steps right.
    EXPECT_EQ(g.cellRect(2, 3), QRect(324 + 124, 72, 60, 60));
    // QRect::right() is the last column inside the rectangle, x + width - 1, hence the extra 1.
    EXPECT_EQ(g.cellRect(11, 11).right(), 1024 - 20 - 1) << "the grid ends 20 pixels from the right edge";
}

// Nothing is trimmed before the comparison: one space, alone or with a tilde, is no letter, but
// two spaces and a tilde are, and so is a lone tilde.
TEST(CrosswordGrid, LetterCellsAreComparedExactly)
{
    const struct
    {
        const char *caption;
        bool letter;
    } cases[] = {{"", false}, {" ~", false}, {" ", false}, {"a~", true}, {"A~", true},
                 {"  ~", true}, {"~", true}, {" ~ ~", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(IsCrosswordLetterCaption(QString::fromUtf8(c.caption)), c.letter);
    }
    IniDocument ini;
    ini.writeString(QStringLiteral("K1S1"), QStringLiteral("Caption"), QStringLiteral("a~"));
    // The same caption is asked about before and after CWO is written, so that key alone makes the
    // difference.
    EXPECT_FALSE(IsCrosswordLetterCell(ini, QStringLiteral("K1S1"))) << "no CWO: not a cell";
    ini.writeBool(QStringLiteral("K1S1"), QStringLiteral("CWO"), true);
    EXPECT_TRUE(IsCrosswordLetterCell(ini, QStringLiteral("K1S1")));
}

TEST(CrosswordPalette, SortsDistinctLowerCaseLettersThreeToARow)
{
    // "A~" folds to "a~" and merges with the one already there; the tilde stays part of the entry.
    EXPECT_EQ(CrosswordPaletteLetters({QStringLiteral("b~"), QStringLiteral("A~"), QStringLiteral("a~")}),
              (QStringList{QStringLiteral("a~"), QStringLiteral("b~")}));
    // Two letters on a page 700 high: one row, centred.
    EXPECT_EQ(CrosswordPalettePlace(0, 2, 700), QPoint(40, 315));
    // Columns are 73 apart, a tile of 70 and a gap of 3: x is 40, 113 or 186. One row of 70
    // centred on 700 starts at (700 - 70) / 2 = 315.
    EXPECT_EQ(CrosswordPalettePlace(1, 2, 700), QPoint(113, 315));
    // Seven letters: the block is 2 x 73 + 70 high; place 6 starts the third row.
    EXPECT_EQ(CrosswordPalettePlace(2, 7, 700), QPoint(186, (700 - 216) / 2));
    EXPECT_EQ(CrosswordPalettePlace(6, 7, 700), QPoint(40, (700 - 216) / 2 + 146));
    EXPECT_EQ(CrosswordPaletteTileSide(7, 700), 70);
    // 29 letters in ten rows 73 apart would run to 727 on a page of 600 (the last four off
    // it): the rows come closer, 60 apart, the letters are 57 wide and the block of 597
    // stays centred.
    EXPECT_EQ(CrosswordPalettePlace(0, 29, 600), QPoint(40, 1));
    // Place 28 is row 28 / 3 = 9 and column 28 % 3 = 1, counted from 0. Only the rows close up;
    // the columns stay 73 apart. The tile ends at 541 + 57 = 598, still on the page.
    EXPECT_EQ(CrosswordPalettePlace(28, 29, 600), QPoint(113, 1 + 9 * 60));
    EXPECT_EQ(CrosswordPaletteTileSide(29, 600), 57);
    // Every place of every palette lies on the page, up to a hundred letters.
    for (const int height : {400, 600, 768, 1080})
        for (int count = 1; count <= 100; ++count) {
            // The side and the places must come from the same count and height. Tiles of 70 on the
            // rows of 29 letters on a page of 600, which are 60 apart, would overlap by 10 pixels.
            const int side = CrosswordPaletteTileSide(count, height);
            for (int index = 0; index < count; ++index) {
                const QPoint at = CrosswordPalettePlace(index, count, height);
                EXPECT_TRUE(at.y() >= 0 && at.y() + side <= height && at.x() + side <= CrosswordPaletteStrip)
                    << count << " letters, place " << index << " on " << height;
            }
        }
}

// Without a built grid only create is on, whatever the other two values say, as the last row
// shows. Once built, remove is on, and program gives way to reset when the page is programmed.
TEST(CrosswordButtons, FollowThePagesKeys)
{
    const struct
    {
        bool built, programmed;
        int style;
        bool create, program, reset, remove, match;
    } cases[] = {
        {false, false, 0, true, false, false, false, false},
        {true, false, 0, false, true, false, true, false},
        {true, true, 0, false, false, true, true, false},
        {true, true, 1, false, false, true, true, true},
        {false, true, 2, true, false, false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.built << c.programmed << c.style);
        const CrosswordButtonStates s = CrosswordButtonStatesFor(c.built, c.programmed, c.style);
        EXPECT_EQ(s.create, c.create);
        EXPECT_EQ(s.program, c.program);
        EXPECT_EQ(s.reset, c.reset);
        EXPECT_EQ(s.remove, c.remove);
        EXPECT_EQ(s.match, c.match);
    }
    IniDocument ini;
    // CrossW alone makes the page count as built but not yet programmed, which is why program is
    // on.
    ini.writeString(QStringLiteral("Side4"), QStringLiteral("CrossW"), QStringLiteral("1"));
    ini.writeString(QStringLiteral("Side4"), QStringLiteral("CWStyle"), QStringLiteral("x"));
    const CrosswordButtonStates s = CrosswordButtonStatesOfPage(ini, 4);
    EXPECT_TRUE(s.program);
    EXPECT_FALSE(s.match) << "a style that is no number is drag";
}

// The last argument of SetCrosswordStyle chooses match (true) or drag (false). Of the three
// objects only K1S1 has both CWO and a letter, so it alone may receive Dragable.
TEST(CrosswordStyle, SetsTheDraggableCellsAndTheSwitchCaption)
{
    IniDocument ini;
    ini.writeBool(QStringLiteral("K1S1"), QStringLiteral("CWO"), true);
    ini.writeString(QStringLiteral("K1S1"), QStringLiteral("Caption"), QStringLiteral("a~"));
    ini.writeBool(QStringLiteral("K2S1"), QStringLiteral("CWO"), true);
    ini.writeString(QStringLiteral("K3S1"), QStringLiteral("Caption"), QStringLiteral("b~"));
    const QStringList objects{QStringLiteral("K1S1"), QStringLiteral("K2S1"), QStringLiteral("K3S1")};
    SetCrosswordStyle(ini, 1, objects, false);
    EXPECT_TRUE(ini.readBool(QStringLiteral("K1S1"), QStringLiteral("Dragable"), false));
    EXPECT_FALSE(ini.valueExists(QStringLiteral("K2S1"), QStringLiteral("Dragable"))) << "an empty cell";
    EXPECT_FALSE(ini.valueExists(QStringLiteral("K3S1"), QStringLiteral("Dragable"))) << "no cell";
    EXPECT_FALSE(ini.valueExists(QStringLiteral("Side1"), QStringLiteral("CWStyle")));
    // Match removes the Dragable key instead of writing a false value, and stores CWStyle as 1.
    // Drag is stored as no CWStyle at all, so a reader needs 0 as its default.
    SetCrosswordStyle(ini, 1, objects, true);
    EXPECT_FALSE(ini.valueExists(QStringLiteral("K1S1"), QStringLiteral("Dragable")));
    EXPECT_EQ(ini.readInteger(QStringLiteral("Side1"), QStringLiteral("CWStyle"), 0), 1);

    setUILanguage(Language::Danish);
    EXPECT_EQ(CrosswordSwapCaption(true), QStringLiteral("Match"));
    EXPECT_EQ(CrosswordSwapCaption(false), QStringLiteral("Træk"));
    setUILanguage(Language::English);
    EXPECT_EQ(CrosswordSwapCaption(false), QStringLiteral("Drag"));
    // The language is not tied to an object and outlasts this test, so it goes back to Danish for
    // the tests that follow. A failed EXPECT does not leave the test, so this line is still
    // reached.
    setUILanguage(Language::Danish);
}

// CWO is read as a value, not just looked for: K4S1 has the key but holds false, and does not
// count. CRWButton counts by its text, so crw:swap makes a crossword object and crw:other does
// not.
TEST(CrosswordObjects, AreCellsTargetsAndSwitchButtonsOnly)
{
    IniDocument ini;
    ini.writeBool(QStringLiteral("K1S1"), QStringLiteral("CWO"), true);
    ini.writeString(QStringLiteral("Q1S1"), QStringLiteral("CWV"), QString());
    ini.writeString(QStringLiteral("K2S1"), QStringLiteral("CRWButton"), QStringLiteral("crw:swap"));
    ini.writeString(QStringLiteral("K3S1"), QStringLiteral("CRWButton"), QStringLiteral("crw:other"));
    ini.writeBool(QStringLiteral("K4S1"), QStringLiteral("CWO"), false);
    ini.writeString(QStringLiteral("B1S1"), QStringLiteral("left"), QStringLiteral("5"));
    for (const char *name : {"K1S1", "Q1S1", "K2S1"})
        EXPECT_TRUE(IsCrosswordObject(ini, QLatin1String(name))) << name;
    for (const char *name : {"K3S1", "K4S1", "B1S1"})
        EXPECT_FALSE(IsCrosswordObject(ini, QLatin1String(name))) << name;
}

TEST(CrosswordStyle, SwapTogglesTheStyleAndTheDraggableWords)
{
    IniDocument doc;
    doc.loadFromBytes("[Side2]\nCWStyle=0\n[B1S2]\nCWO=1\nCaption=HEST\n[B2S2]\nCWO=1\nCaption=\n"
                      "[B3S2]\nCaption=KO\n");
    const QStringList objects{QStringLiteral("B1S2"), QStringLiteral("B2S2"), QStringLiteral("B3S2")};

    // The return value is the new style, not the old one: the stored 0 becomes 1.
    EXPECT_EQ(SwapCrosswordStyle(doc, 2, objects), 1);
    EXPECT_EQ(doc.readString(QStringLiteral("Side2"), QStringLiteral("CWStyle"), QString()), QStringLiteral("1"));
    EXPECT_FALSE(doc.valueExists(QStringLiteral("B1S2"), QStringLiteral("Dragable")));

    // Starts from the 1 the first swap stored. Going back to drag removes CWStyle, so two swaps do
    // not restore the text CWStyle=0 the document was loaded with.
    EXPECT_EQ(SwapCrosswordStyle(doc, 2, objects), 0);
    EXPECT_FALSE(doc.valueExists(QStringLiteral("Side2"), QStringLiteral("CWStyle")));
    EXPECT_TRUE(doc.readBool(QStringLiteral("B1S2"), QStringLiteral("Dragable"), false));
    // Without a caption, or not a crossword word: left alone.
    EXPECT_FALSE(doc.valueExists(QStringLiteral("B2S2"), QStringLiteral("Dragable")));
    EXPECT_FALSE(doc.valueExists(QStringLiteral("B3S2"), QStringLiteral("Dragable")));
}
