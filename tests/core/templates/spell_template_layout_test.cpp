// The click-and-spell template's pages without widgets: where the keyboards' keys go at a
// project scale, which characters the letters-from-the-word keyboard gives keys, which
// lines become pages, and the keys the objects and the page get.

#include "core/templates/task_templates.h"

#include "core/base/numbers.h"
#include "core/project/ini_document.h"

#include <gtest/gtest.h>

using namespace quorelle::core;

namespace {

// Checks the page layouts, key captions and ini keys of the click-and-spell template by calling
// the layout functions directly, with no window open. Most tests build a SpellPageLayout from a
// keyboard, a line of text, a scale and a page size, then compare rectangles worked out by hand.
// The small helpers find a key by its caption, find the swap key, or join the captions into one
// string so that order and number are checked together. The last tests apply key sets to an
// IniDocument and read them back, once by way of its bytes.
const SpellKey *spellKeyCaptioned(const SpellPageLayout &layout, const QString &caption)
{
    for (const SpellKey &key : layout.keys)
        if (!key.swap && key.caption == caption)
            return &key;
    return nullptr;
}

// The pointer leads into the layout's own key list, so the layout must outlive it. Null means that
// the keyboard has no swap key.
const SpellKey *spellSwap(const SpellPageLayout &layout)
{
    for (const SpellKey &key : layout.keys)
        if (key.swap)
            return &key;
    return nullptr;
}

// The swap key is written as "^" whatever its caption is, so its place in the order shows in the
// string.
QString spellCaptions(const SpellPageLayout &layout)
{
    QString all;
    for (const SpellKey &key : layout.keys)
        all += key.swap ? QStringLiteral("^") : key.caption;
    return all;
}

TEST(SpellTemplateLayout, QwertyKeysSitInStaggeredRowsWithTheSpaceBarAndTheSwapKey)
{
    const SpellPageLayout layout = SpellPageLayoutFor(SpellKeyboard::Qwerty, QStringLiteral("kat"), 1.0, QSize(1024, 768));
    // 29 letters, then the space bar, then the swap key right of "M".
    EXPECT_EQ(spellCaptions(layout), QStringLiteral("QWERTYUIOPÅASDFGHJKLÆØZXCVBNM ^"));
    // Neighbouring keys are 85 + 5 = 90 apart. Å is the eleventh key of its row, at 5 + 10 * 90 =
    // 905, and Ø stands at 30 + 10 * 90 = 930. The rows are 90 apart as well: 415, 505, 595 and
    // 685.
    const struct
    {
        // UTF-16 literals keep Å and Ø intact, which a Latin-1 reading of a plain string could not
        // promise.
        const char16_t *caption;
        TaskRect rect;
    } expected[] = {
        {u"Q", {5, 415, 85, 85}},   {u"W", {95, 415, 85, 85}},  {u"Å", {905, 415, 85, 85}},
        {u"A", {30, 505, 85, 85}},  {u"Ø", {930, 505, 85, 85}}, {u"Z", {70, 595, 85, 85}},
        {u"M", {610, 595, 85, 85}}, {u" ", {265, 685, 520, 50}},
    };
    for (const auto &e : expected) {
        const SpellKey *key = spellKeyCaptioned(layout, QString::fromUtf16(e.caption));
        ASSERT_NE(key, nullptr) << QString::fromUtf16(e.caption).toStdString();
        EXPECT_EQ(key->rect, e.rect) << QString::fromUtf16(e.caption).toStdString() << " at " << key->rect.left << ","
                                     << key->rect.top << " " << key->rect.width << "x" << key->rect.height;
    }
    ASSERT_NE(spellSwap(layout), nullptr);
    // One step to the right of "M", at 610 + 90.
    EXPECT_EQ(spellSwap(layout)->rect, (TaskRect{700, 595, 85, 85}));
    // Without the alphabetical keyboard the picture and answer fields take the larger places.
    EXPECT_EQ(layout.picture, (TaskRect{60, 40, 322, 339}));
    EXPECT_EQ(layout.answer, (TaskRect{423, 135, 566, 105}));
    EXPECT_EQ(layout.help, (TaskRect{460, 290, 500, 60}));
}

TEST(SpellTemplateLayout, KeySizeAndGapFollowTheProjectScaleTheGapRoundedUp)
{
    // The halves show the two roundings. At 1.3 the key is 110.5 and becomes 110, while the gap is
    // 6.5 and becomes 7; at 0.5 they are 42.5 and 2.5, giving 42 and 3.
    const struct
    {
        double scale;
        int key;
        int gap;
    } cases[] = {{1.0, 85, 5}, {2.0, 170, 10}, {1.3, 110, 7}, {0.5, 42, 3}};
    for (const auto &c : cases) {
        EXPECT_EQ(SpellKeySize(c.scale), c.key) << c.scale;
        EXPECT_EQ(SpellKeyGap(c.scale), c.gap) << c.scale;
    }
    // Page and scale are both doubled, so each rectangle should be twice the one at scale 1.0: "Q"
    // moves from 5, 415 to 10, 830, and the picture grows from 322 by 339 to 644 by 678.
    const SpellPageLayout twice = SpellPageLayoutFor(SpellKeyboard::Qwerty, QStringLiteral("x"), 2.0, QSize(2048, 1536));
    const SpellKey *q = spellKeyCaptioned(twice, QStringLiteral("Q"));
    const SpellKey *w = spellKeyCaptioned(twice, QStringLiteral("W"));
    ASSERT_TRUE(q && w);
    EXPECT_EQ(q->rect, (TaskRect{10, 830, 170, 170}));
    EXPECT_EQ(w->rect.left - (q->rect.left + q->rect.width), 10) << "the gap between two keys";
    EXPECT_EQ(twice.picture, (TaskRect{120, 80, 644, 678}));
}

TEST(SpellTemplateLayout, LettersFromTheWordAreEachDistinctCharacterOnceCaseKept)
{
    // Characters come in the order they are first met. Upper and lower case count as different, so
    // "Deed" gives D, e and d, and a space is a character like the others, listed once even when
    // doubled.
    const struct
    {
        const char16_t *line;
        QStringList characters;
    } cases[] = {
        {u"deed", {QStringLiteral("d"), QStringLiteral("e")}},
        {u"Deed", {QStringLiteral("D"), QStringLiteral("e"), QStringLiteral("d")}},
        {u"et ord", {QStringLiteral("e"), QStringLiteral("t"), QStringLiteral(" "), QStringLiteral("o"),
                     QStringLiteral("r"), QStringLiteral("d")}},
        {u"a  a b", {QStringLiteral("a"), QStringLiteral(" "), QStringLiteral("b")}},
        // A character outside the basic plane is one key, not two halves.
        {u"x\U0001F600x", {QStringLiteral("x"), QString::fromUtf16(u"\U0001F600")}},
        {u"", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SpellWordCharacters(QString::fromUtf16(c.line)), c.characters)
            << QString::fromUtf16(c.line).toStdString();
}

TEST(SpellTemplateLayout, LetterKeysStandInARowAtTheClientHeightOverOnePointSevenWithTheSwapKeyBelow)
{
    // The page is 600 high instead of 768, which shows that the row follows the height of the page
    // and is not fixed by the scale.
    const SpellPageLayout layout = SpellPageLayoutFor(SpellKeyboard::FromWord, QStringLiteral("Deed"), 1.0, QSize(1024, 600));
    EXPECT_EQ(spellCaptions(layout), QStringLiteral("Ded^"));
    // 600 / 1.7 = 352.9: the row's top is 353.
    EXPECT_EQ(layout.keys[0].rect, (TaskRect{50, 353, 85, 85}));
    EXPECT_EQ(layout.keys[1].rect, (TaskRect{140, 353, 85, 85}));
    EXPECT_EQ(layout.keys[2].rect, (TaskRect{230, 353, 85, 85}));
    // The swap key stands under the first letter, one step down: 353 + 85 + 5 = 443.
    EXPECT_EQ(layout.keys[3].rect, (TaskRect{50, 443, 85, 85}));
    EXPECT_EQ(layout.help, (TaskRect{465, 280, 500, 60}));
}

// One row of letters with no wrap ran off the page from twelve different characters on.
TEST(SpellTemplateLayout, LettersOfALongPhraseWrapIntoEvenRowsWithTheSwapKeyBelowThem)
{
    const SpellPageLayout layout =
        SpellPageLayoutFor(SpellKeyboard::FromWord, QStringLiteral("elephant and giraffe"), 1.0, QSize(1024, 768));
    // The key list is indexed below, so a layout that could not place its keys has to stop the
    // test here.
    ASSERT_TRUE(layout.keysFit);
    // A factor of 1.0 means the keys keep their full size of 85; wrapping alone made the room.
    EXPECT_EQ(layout.keyFactor, 1.0);
    EXPECT_EQ(spellCaptions(layout), QStringLiteral("elphant dgirf^"));
    // 13 keys: ten would fit a row, so two rows of seven and six, the second centred under
    // the first; 768 / 1.7 = 451.8.
    EXPECT_EQ(layout.keys[0].rect, (TaskRect{50, 452, 85, 85}));
    EXPECT_EQ(layout.keys[6].rect, (TaskRect{590, 452, 85, 85}));
    // The second row has one key fewer, so it is moved in by half a step: 50 + 45 = 95. Its last
    // key, index 12, stands at 95 + 5 * 90 = 545.
    EXPECT_EQ(layout.keys[7].rect, (TaskRect{95, 542, 85, 85}));
    EXPECT_EQ(layout.keys[12].rect, (TaskRect{545, 542, 85, 85}));
    // The swap key does not follow the centring. It goes back to the left edge of the first row at
    // 50, one step under the second row: 542 + 90 = 632.
    EXPECT_EQ(spellSwap(layout)->rect, (TaskRect{50, 632, 85, 85}));
}

// Every keyboard at the page sizes projects have, with lines up to a hundred different
// characters: each key lies on the page below the fields, or the layout says it cannot.
TEST(SpellTemplateLayout, EveryKeyboardKeepsEveryKeyOnThePageBelowTheFieldsOrSaysItCannot)
{
    QString crowded;
    // From "!" to "~" there are 94 characters, and the six accented letters bring the line to 100
    // different ones. No character repeats, so left(60) has exactly 60.
    for (char16_t c = u'!'; c <= u'~'; ++c)
        crowded += QChar(c);
    crowded += QStringLiteral("ÀÁÂÃÄÅ");
    // The page of 1024 by 600 keeps scale 1.0, so its keys are as large as on a page 768 high
    // while the room below the fields is smaller.
    const struct
    {
        QSize page;
        double scale;
    } pages[] = {{{800, 600}, 800 / 1024.0}, {{1024, 768}, 1.0}, {{1024, 600}, 1.0}, {{1280, 1024}, 1.25},
                 {{1920, 1080}, 1080 / 768.0}};
    const QString lines[] = {QStringLiteral("ko"), QStringLiteral("elephant and giraffe"),
                             QStringLiteral("the quick brown fox jumps over the lazy dog"), crowded.left(60), crowded};
    for (const auto &page : pages)
        for (const SpellKeyboard keyboard :
             {SpellKeyboard::Qwerty, SpellKeyboard::Alphabetical, SpellKeyboard::Numbers, SpellKeyboard::FromWord})
            for (const QString &line : lines) {
                SCOPED_TRACE(std::to_string(page.page.width()) + "x" + std::to_string(page.page.height()) + " keyboard " +
                             std::to_string(int(keyboard)) + " " + line.toStdString());
                const SpellPageLayout layout = SpellPageLayoutFor(keyboard, line, page.scale, page.page);
                // Giving up is allowed only for the letters of a line with more than 40 different
                // characters. The positions are then not checked, as the layout makes no promise
                // about them.
                if (!layout.keysFit) {
                    EXPECT_EQ(keyboard, SpellKeyboard::FromWord) << "the fixed keyboards fit every page";
                    EXPECT_GT(SpellWordCharacters(line).size(), 40);
                    continue;
                }
                // Finds the lower edge of the lowest field, whichever of the three that is on this
                // keyboard.
                int below = 0;
                for (const TaskRect &field : {layout.picture, layout.answer, layout.help})
                    below = std::max(below, field.top + field.height);
                // Letters normally start at the page height over 1.7 and may move up from there as
                // far as the fields. Where the fields already reach below that line, the normal
                // start is the limit instead, hence the smaller of the two.
                const int highest = std::min(below, roundHalfEven(page.page.height() / 1.7));
                const int p = SpellKeySize(page.scale);
                for (const SpellKey &key : layout.keys) {
                    const TaskRect &r = key.rect;
                    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.left + r.width <= page.page.width() &&
                                r.top + r.height <= page.page.height())
                        << key.caption.toStdString() << " at " << r.left << "," << r.top << " " << r.width;
                    // The letters rise to the fields, never over them.
                    if (keyboard == SpellKeyboard::FromWord)
                        EXPECT_GE(r.top, highest) << key.caption.toStdString();
                    // The width is held against the normal key size at this scale times the
                    // smallest factor, cut to a whole number. Longer captions are left out of this
                    // check.
                    if (key.caption.size() == 1 || key.swap)
                        EXPECT_GE(r.width, int(p * kSpellSmallestKeys)) << key.caption.toStdString();
                }
                EXPECT_GE(layout.keyFactor, kSpellSmallestKeys);
            }
}

TEST(SpellTemplateLayout, AlphabeticalAndNumberKeyboardsFillTheirGrids)
{
    // The 32 characters stand in four rows of eight, and the swap key is a ninth key in the first
    // row: 149 + 8 * 90 = 869. The blank is the eighth key of the fourth row, at 149 + 7 * 90 =
    // 779 and 375 + 3 * 90 = 645.
    const SpellPageLayout abc = SpellPageLayoutFor(SpellKeyboard::Alphabetical, QStringLiteral("kat"), 1.0, QSize(1024, 768));
    // The swap key ends the first row; the last row ends with a full stop, a comma and a blank.
    EXPECT_EQ(spellCaptions(abc), QStringLiteral("ABCDEFGH^IJKLMNOPQRSTUVWXYZÆØÅ., "));
    EXPECT_EQ(spellSwap(abc)->rect, (TaskRect{869, 375, 85, 85}));
    EXPECT_EQ(spellKeyCaptioned(abc, QStringLiteral("I"))->rect, (TaskRect{149, 465, 85, 85}));
    EXPECT_EQ(spellKeyCaptioned(abc, QStringLiteral(" "))->rect, (TaskRect{779, 645, 85, 85}));
    EXPECT_EQ(abc.picture, (TaskRect{60, 60, 275, 275}));
    EXPECT_EQ(abc.answer, (TaskRect{400, 100, 565, 105}));
    EXPECT_EQ(abc.help, (TaskRect{430, 240, 500, 60}));

    const SpellPageLayout numbers = SpellPageLayoutFor(SpellKeyboard::Numbers, QStringLiteral("42"), 1.0, QSize(1024, 768));
    EXPECT_EQ(spellCaptions(numbers), QStringLiteral("0123456789")) << "no swap key for numbers";
    // The digits stand five to a row: "4" ends the first row at 302 + 4 * 90 = 662, and "5" starts
    // the next one at 302, one step of 90 further down.
    EXPECT_EQ(spellKeyCaptioned(numbers, QStringLiteral("4"))->rect, (TaskRect{662, 450, 85, 85}));
    EXPECT_EQ(spellKeyCaptioned(numbers, QStringLiteral("5"))->rect, (TaskRect{302, 540, 85, 85}));

    // With no keyboard chosen the layout is still returned, but its key list is empty.
    EXPECT_TRUE(SpellPageLayoutFor(SpellKeyboard::None, QStringLiteral("kat"), 1.0, QSize(1024, 768)).keys.isEmpty());
}

TEST(SpellTemplateLayout, TheFirstTickedKeyboardWins)
{
    // Each row unticks one more box from the left, so every keyboard is seen to win over all those
    // after it, and no tick gives None.
    const struct
    {
        bool qwerty, alphabetical, numbers, fromWord;
        SpellKeyboard chosen;
    } cases[] = {
        {true, true, true, true, SpellKeyboard::Qwerty},     {false, true, true, true, SpellKeyboard::Alphabetical},
        {false, false, true, true, SpellKeyboard::Numbers},  {false, false, false, true, SpellKeyboard::FromWord},
        {false, false, false, false, SpellKeyboard::None},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ChosenSpellKeyboard(c.qwerty, c.alphabetical, c.numbers, c.fromWord), c.chosen);
}

TEST(SpellTemplateLayout, LinesComeLastFirstTrimmedAndEmptyOnesPassedBy)
{
    // Covers an empty line, a line of blanks only, and a last line that ends in a carriage return,
    // which must not stay on the word.
    EXPECT_EQ(SpellLinesLastFirst(QStringLiteral("kat\nhund\n\n   \n  fugl  \r\n")),
              (QStringList{QStringLiteral("fugl"), QStringLiteral("hund"), QStringLiteral("kat")}));
    // Only the ends are trimmed: the blank inside "et ord" stays, since it is a character to be
    // spelled.
    EXPECT_EQ(SpellLinesLastFirst(QStringLiteral("et ord\r\nto")),
              (QStringList{QStringLiteral("to"), QStringLiteral("et ord")}));
    EXPECT_TRUE(SpellLinesLastFirst(QStringLiteral("\n \n")).isEmpty());
}

TEST(SpellTemplateLayout, TheObjectsAndThePageGetTheKeysThePageRunTimePlays)
{
    IniDocument ini;
    ApplyTaskKeys(ini, SpellAnswerFieldKeys(QStringLiteral("T1S7"), {423, 135, 566, 105}, QStringLiteral("fugl"), 7, 600));
    ApplyTaskKeys(ini, SpellHelpButtonKeys(QStringLiteral("K2S7"), QStringLiteral("fugl")));
    // The same function is called with true and with false. Only the first key gets Locked; the
    // second belongs to the keys that are shuffled, so the test later checks that it has no Locked
    // entry.
    ApplyTaskKeys(ini, SpellKeyboardKeyKeys(QStringLiteral("K3S7"), QStringLiteral(" "), true));
    ApplyTaskKeys(ini, SpellKeyboardKeyKeys(QStringLiteral("K4S7"), QStringLiteral("f"), false));
    ApplyTaskKeys(ini, SpellSwapKeyKeys(QStringLiteral("K5S7"), 10));
    // Ties the page together: T1S7 becomes the page's text target, a click on the picture field
    // K1S7 shows the help button K2S7, and the last list becomes BLObjects, joined by blanks.
    ApplyTaskKeys(ini, SpellPageKeys(7, QStringLiteral("T1S7"), QStringLiteral("K1S7"), QStringLiteral("K2S7"),
                                     {QStringLiteral("K4S7"), QStringLiteral("K6S7")}));
    // The help button starts hidden, with VisObjekt 0, and appears through MusKlikVis on K1S7. Key
    // captions carry a "~" after the character, including the space key, whose stored value begins
    // with a blank that must survive.
    const struct
    {
        const char *section;
        const char *key;
        const char16_t *value;
    } expected[] = {
        {"T1S7", "RightText", u"fugl"},        {"T1S7", "StartTimelineSucces", u"Point_7"},
        {"T1S7", "AcceptOR", u"1"},            {"T1S7", "SletTekst", u"1"},
        {"T1S7", "stAlignment", u"taCenter"},  {"T1S7", "stFontSize", u"43"},
        {"T1S7", "Readonly", u"0"},            {"T1S7", "ShowOkButton", u"0"},
        {"T1S7", "ShowBackSpace", u"0"},       {"T1S7", "SendText", u"0"},
        {"T1S7", "Locked", u"1"},              {"T1S7", "width", u"566"},
        {"K2S7", "Caption", u"fugl"},          {"K2S7", "VisObjekt", u"0"},
        {"K2S7", "Color", u"16777215"},        {"K2S7", "MouseOverColor", u"16777215"},
        {"K3S7", "Caption", u" ~"},            {"K3S7", "SendText", u"1"},
        {"K3S7", "AKey", u"1"},                {"K3S7", "Locked", u"1"},
        {"K4S7", "Caption", u"f~"},            {"K5S7", "KB_Button", u"key:swap"},
        {"K5S7", "Margen", u"10"},             {"K5S7", "TAlignV", u"0"},
        {"K5S7", "FontSize", u"8"},            {"Side7", "TextTarget", u"T1S7"},
        {"K1S7", "MusKlikVis", u"K2S7"},       {"Side7", "BLObjects", u"K4S7 K6S7"},
    };
    for (const auto &e : expected)
        EXPECT_EQ(ini.readString(QLatin1String(e.section), QLatin1String(e.key), QStringLiteral("<none>")),
                  QString::fromUtf16(e.value))
            << e.section << " " << e.key;
    EXPECT_FALSE(ini.valueExists(QStringLiteral("K4S7"), QStringLiteral("Locked"))) << "shuffled keys stay free";

    // Without a help button the picture field shows nothing; without letter keys nothing shuffles.
    IniDocument plain;
    // An empty help name and an empty key list must leave their entries out altogether; an entry
    // with an empty value would make these checks fail.
    ApplyTaskKeys(plain, SpellPageKeys(3, QStringLiteral("T1S3"), QStringLiteral("K1S3"), QString(), {}));
    EXPECT_FALSE(plain.valueExists(QStringLiteral("K1S3"), QStringLiteral("MusKlikVis")));
    EXPECT_FALSE(plain.valueExists(QStringLiteral("Side3"), QStringLiteral("BLObjects")));
}

TEST(SpellTemplateLayout, LongLinesWithEqualSignsAndBracketsComeBackWholeFromTheFile)
{
    // The line looks like a section header followed by an equal sign, is longer than 10 KB and
    // ends in a bracket, so it tests each place where reading a line of the file could split or
    // cut the value.
    const QString line = QStringLiteral("[Side1]=x ") + QString(10 * 1024, QLatin1Char('a')) + QStringLiteral(" = [");
    IniDocument ini;
    ApplyTaskKeys(ini, SpellAnswerFieldKeys(QStringLiteral("T1S1"), {}, line, 1, 600));
    ApplyTaskKeys(ini, SpellHelpButtonKeys(QStringLiteral("K1S1"), line));
    IniDocument reread;
    // Going through the bytes matters here: reading from the first document would only show what
    // is held in memory, not what the file format keeps.
    reread.loadFromBytes(ini.toBytes());
    EXPECT_EQ(reread.readString(QStringLiteral("T1S1"), QStringLiteral("RightText"), QString()), line);
    EXPECT_EQ(reread.readString(QStringLiteral("K1S1"), QStringLiteral("Caption"), QString()), line);
    EXPECT_FALSE(reread.sectionExists(QStringLiteral("Side1"))) << "a value never opens a section";
    EXPECT_EQ(SpellWordCharacters(line).size(), 11) << "[, S, i, d, e, 1, ], =, x, the blank and a";
}

} // namespace
