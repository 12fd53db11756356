/*
 * Checks how a typed answer is compared with the right one, and how an answer is built from word
 * or letter buttons, with a hint after repeated misses. The caller holds the state between words:
 * SendWordToAnswer returns the new text and the new count of misses, and the test hands them back
 * with the next word. The look of a button is computed from its present geometry and its stored
 * values, so its size tells whether it has already grown.
 */
#include "core/play/answer_rules.h"

#include <gtest/gtest.h>

using namespace quorelle::core;

TEST(AnswerRules, TypedAnswersAreJudgedIgnoringCaseAndStrayMarks)
{
    const struct
    {
        // Case is ignored, and a blank or mark counts only where the right answer has the same
        // one. In "hu nd" the blank meets an n and is dropped; in "HEJ, DU!" the last mark lies
        // past the end and goes too.
        const char *right;
        const char *typed;
        bool isRight;
    } cases[] = {
        {"Hund", "hund", true},
        {"Hund", "Hund.", true},
        {"Hund", "hu nd", true},
        {"Hund", "hunde", false},
        {"hej, du", "hej du", false}, // the blank stands where the comma belongs
        {"hej, du", "hej, du", true},
        {"hej, du", "HEJ, DU!", true},
        {"Blåbær", "blåbær", true},
        {"Blåbær", "blabær", false},
        {"Hund", "", false},
        {"", "?! ", true}, // nothing answer-like typed against an empty answer
    };
    for (const auto &c : cases)
        EXPECT_EQ(TextAnswerIsRight(QString::fromUtf8(c.typed), QString::fromUtf8(c.right)), c.isRight)
            << c.right << " / " << c.typed;
}

TEST(AnswerRules, StrippingKeepsOnlyMarksTheRightAnswerHasInPlace)
{
    EXPECT_EQ(StripForAnswerCompare(QStringLiteral("hej du"), QStringLiteral("hej, du")), QStringLiteral("hejdu"));
    // The dash at index 1 has its match and stays; the one at index 3 meets a c and is dropped.
    EXPECT_EQ(StripForAnswerCompare(QStringLiteral("a-b-c"), QStringLiteral("a-bc")), QStringLiteral("a-bc"));
    const QString huge(100 * 1024, QLatin1Char('x'));
    EXPECT_TRUE(TextAnswerIsRight(huge, huge));
}

TEST(AnswerRules, WordCharactersAndBlanksAreCleaned)
{
    EXPECT_EQ(KeepWordChars(QStringLiteral("kat,")), QStringLiteral("kat"));
    // Digits, the underscore and Æ count as word characters, while ü and the quotation marks do
    // not.
    EXPECT_EQ(KeepWordChars(QString::fromUtf8("«Æble_2ü!»")), QString::fromUtf8("Æble_2"));
    const struct
    {
        const char *in;
        // Runs of blanks shrink to one, and those at either end vanish. A tab is not a blank here,
        // so it stays, and one blank stays after it.
        const char *out;
    } blanks[] = {{"  a   b  ", "a b"}, {"a b", "a b"}, {"   ", ""}, {"", ""}, {"a\t  b", "a\t b"}};
    for (const auto &c : blanks) {
        QString t = QString::fromUtf8(c.in);
        RemoveDoubleSpaces(t);
        EXPECT_EQ(t, QString::fromUtf8(c.out)) << '"' << c.in << '"';
    }
}

TEST(AnswerRules, WordByWordReceiverTakesOnlyTheExpectedWordAndHintsAfterTwoMisses)
{
    AnswerReceiver r;
    // The blanks at both ends do not count as words: "jeg" is the first one due.
    r.rightText = QStringLiteral(" jeg kan lide is ");
    r.acceptOr = true;

    auto out = SendWordToAnswer(r, QStringLiteral("jeg"), 0);
    ASSERT_TRUE(out.inserted);
    // The result holds the whole new answer, not just the added word. It has to be put back,
    // because the text so far decides which word is due next.
    r.text = out.text;
    out = SendWordToAnswer(r, QStringLiteral("Kan"), 0); // case is ignored, the word as sent goes in
    ASSERT_TRUE(out.inserted);
    EXPECT_TRUE(out.restoreButtons);
    r.text = out.text;
    EXPECT_EQ(r.text, QStringLiteral("jeg Kan"));

    out = SendWordToAnswer(r, QStringLiteral("hund"), 0);
    EXPECT_FALSE(out.inserted);
    EXPECT_EQ(out.text, r.text);
    EXPECT_EQ(out.countWrong, 1);
    EXPECT_FALSE(out.highlightExpected);
    // The count of 1 from the last call goes back in, which makes this the second miss and brings
    // the hint.
    out = SendWordToAnswer(r, QStringLiteral("hund"), out.countWrong);
    EXPECT_FALSE(out.inserted);
    EXPECT_TRUE(out.highlightExpected);
    EXPECT_EQ(out.expected, QStringLiteral("lide"));
    EXPECT_EQ(out.countWrong, 0); // the hint clears the count

    // This word belongs to the answer, but "lide" is due before it, so it counts as a miss.
    out = SendWordToAnswer(r, QStringLiteral("is"), 1);
    EXPECT_TRUE(out.highlightExpected);
    EXPECT_EQ(out.expected, QStringLiteral("li")); // cut to the length of the word sent
}

// The hint names a key of the kind that was pressed: a letter after a wrong letter (the
// keys of a spelling page), the whole next word after a wrong word of any length.
TEST(AnswerRules, TheHintAfterTwoMissesNamesTheNextLetterOrTheNextWord)
{
    const struct
    {
        // In the third row "en" is there already, so the next letter after the blank is k.
        const char *right, *had, *sent, *hint;
        bool addSpace;
    } cases[] = {
        {"kat", "", "t", "k", false},
        {"kat", "k", "T", "a", false},
        {"en kat", "en", "x", "k", true},
        {" jeg kan lide is ", "jeg kan", "is", "lide", true},
        {" jeg kan lide is ", "jeg kan", "hund", "lide", true},
    };
    for (const auto &c : cases) {
        AnswerReceiver r;
        r.rightText = QString::fromUtf8(c.right);
        r.text = QString::fromUtf8(c.had);
        r.acceptOr = true;
        r.addSpace = c.addSpace;
        // The 1 stands for an earlier miss, so a single call reaches the hint.
        const auto out = SendWordToAnswer(r, QString::fromUtf8(c.sent), 1);
        EXPECT_TRUE(out.highlightExpected) << c.right << " / " << c.sent;
        EXPECT_EQ(out.hint, QString::fromUtf8(c.hint)) << c.right << " / " << c.sent;
    }
}

TEST(AnswerRules, SingleLettersAndPlacementFollowTheReceiver)
{
    const struct
    {
        const char *had;
        const char *sent;
        // With acceptOr off a word is taken whatever the right text says. A single letter then
        // becomes a capital, but with acceptOr on it takes the case of the right text, so C after
        // "ab" gives "abc". The blank goes only between two parts, so an empty answer gets none.
        bool acceptOr, addSpace, insertFirst;
        const char *right;
        const char *result;
    } cases[] = {
        {"", "a", false, true, false, "xyzv", "A"},
        {"hej", "a", false, true, false, "xyzv", "hej A"},
        {"ab", "c", true, false, false, "abc", "abc"}, // the expected letter keeps its case
        {"ab", "C", true, false, false, "abc", "abc"},
        {"du", "hej", false, true, true, "xyzv", "hej du"},
        {"du", "hej", false, false, true, "xyzv", "hejdu"},
        {"", "hej", false, true, true, "xyzv", "hej"},
        {"hej", "du", false, false, false, "xyzv", "hejdu"},
    };
    for (const auto &c : cases) {
        AnswerReceiver r;
        r.text = QString::fromUtf8(c.had);
        r.rightText = QString::fromUtf8(c.right);
        r.acceptOr = c.acceptOr;
        r.addSpace = c.addSpace;
        r.insertFirst = c.insertFirst;
        const auto out = SendWordToAnswer(r, QString::fromUtf8(c.sent), 0);
        EXPECT_TRUE(out.inserted) << c.had << " + " << c.sent;
        EXPECT_EQ(out.text, QString::fromUtf8(c.result)) << c.had << " + " << c.sent;
    }
}

TEST(AnswerRules, TheWordHintGrowsOnlyTheSendingButtonOfTheExpectedWordAndIsUndoneOnce)
{
    // Width 80, height 40, font size 10, then the font colour and the button's colour. No position
    // is stored, so restoring has to work it out from the present one.
    const StoredWordButton stored{80, 40, 10, 0x123456, 0x00FF00};
    const auto same = [](int v) { return v; };
    const auto twice = [](int v) { return v * 2; };
    struct Case
    {
        // Case and the tilde are ignored when the caption is compared, but the whole word must
        // match, so "lid" fails. A button that does not send is left alone even if its caption
        // fits.
        const char *caption;
        bool sends;
        bool hinted;
    };
    for (const Case &c : {Case{"Li~de", true, true}, Case{"LIDE", true, true}, Case{"lide", false, false},
                          Case{"lid", true, false}, Case{"~", false, false}}) {
        const WordButtonLook look = HighlightedWordButton(QRect(100, 50, 80, 40), stored, QLatin1String(c.caption),
                                                          c.sends, QStringLiteral("lide"), same);
        EXPECT_EQ(look.highlighted, c.hinted) << c.caption;
        if (c.hinted) {
            // The button grows by 7 on each side: 100 - 7 = 93 and 80 + 14 = 94. The font goes
            // from 10 to 12.
            EXPECT_EQ(look.geometry, QRect(93, 43, 94, 54));
            EXPECT_EQ(look.fontSize, 12);
            EXPECT_EQ(look.fontColor, clRed);
            EXPECT_EQ(look.color, 0x00FFFF);
        } else {
            EXPECT_EQ(look.geometry, QRect(100, 50, 80, 40)) << c.caption;
            EXPECT_EQ(look.fontColor, 0x123456);
            EXPECT_EQ(look.color, 0x00FF00);
        }
    }
    // A blank caption matches a blank word.
    EXPECT_TRUE(HighlightedWordButton(QRect(0, 0, 80, 40), stored, QString(), true, QStringLiteral(" "), same)
                    .highlighted);

    // A button hinted twice grows once and stays put; restoring moves it back once.
    const QRect grown = HighlightedWordButton(QRect(100, 50, 80, 40), stored, QStringLiteral("lide"), true,
                                              QStringLiteral("lide"), same)
                            .geometry;
    EXPECT_EQ(HighlightedWordButton(grown, stored, QStringLiteral("lide"), true, QStringLiteral("lide"), same).geometry,
              grown);
    // A width of 94 against the stored 80 shows that the button has grown, so the 7 is added back
    // to its position. After that the sizes agree, and restoring again changes nothing.
    const WordButtonLook back = RestoredWordButton(grown, stored, same);
    EXPECT_EQ(back.geometry, QRect(100, 50, 80, 40));
    EXPECT_EQ(back.fontSize, 10);
    EXPECT_EQ(RestoredWordButton(back.geometry, stored, same).geometry, back.geometry) << "an unhinted button stays";

    // A scaled window scales the stored size, the growth and the shift alike.
    const WordButtonLook scaled = HighlightedWordButton(QRect(200, 100, 160, 80), stored, QStringLiteral("lide"), true,
                                                        QStringLiteral("lide"), twice);
    // The shift of 7 becomes 14 at twice the scale: 200 - 14 = 186 and 160 + 28 = 188. The font is
    // (10 + 2) x 2 = 24.
    EXPECT_EQ(scaled.geometry, QRect(186, 86, 188, 108));
    EXPECT_EQ(scaled.fontSize, 24);
    EXPECT_EQ(RestoredWordButton(scaled.geometry, stored, twice).geometry, QRect(200, 100, 160, 80));
}
