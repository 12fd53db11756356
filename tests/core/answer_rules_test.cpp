/*
 * Checks the rules for judging a typed answer, cleaning text, and building an answer word by word.
 * TextAnswerIsRight is tested with tables of right and typed pairs, and StripForAnswerCompare
 * shows the position-based stripping behind those verdicts. SendWordToAnswer is driven as a
 * sequence: the test itself copies the returned text into the receiver and passes the miss count
 * back in, so each step depends on the one before.
 */
#include "core/answer_rules.h"

#include <gtest/gtest.h>

using namespace quorelle::core;

TEST(AnswerRules, TypedAnswersAreJudgedIgnoringCaseAndStrayMarks)
{
    const struct
    {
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
    // Index 3 holds a blank where the right answer has a comma, so the blank goes and nothing puts
    // the comma back. "hejdu" then differs from "hej, du", which is why that pair is judged wrong
    // above.
    EXPECT_EQ(StripForAnswerCompare(QStringLiteral("hej du"), QStringLiteral("hej, du")), QStringLiteral("hejdu"));
    // The first dash matches index 1 of the right answer and stays; the second stands at index 3,
    // where the right answer has "c", so it is dropped.
    EXPECT_EQ(StripForAnswerCompare(QStringLiteral("a-b-c"), QStringLiteral("a-bc")), QStringLiteral("a-bc"));
    const QString huge(100 * 1024, QLatin1Char('x'));
    EXPECT_TRUE(TextAnswerIsRight(huge, huge));
}

TEST(AnswerRules, WordCharactersAndBlanksAreCleaned)
{
    EXPECT_EQ(KeepWordChars(QStringLiteral("kat,")), QStringLiteral("kat"));
    // The underscore, the digit and the Danish letter count as word characters, while "ü" is
    // removed although it is a letter.
    EXPECT_EQ(KeepWordChars(QString::fromUtf8("«Æble_2ü!»")), QString::fromUtf8("Æble_2"));
    const struct
    {
        // Runs of spaces shrink to one and spaces at the ends disappear. A tab is no space here:
        // it stays, and only the two spaces after it collapse.
        const char *in;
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
    // The blanks around the sentence must not count as words, or "jeg" would not be the first one
    // expected.
    r.rightText = QStringLiteral(" jeg kan lide is ");
    r.acceptOr = true;

    auto out = SendWordToAnswer(r, QStringLiteral("jeg"), 0);
    ASSERT_TRUE(out.inserted);
    // The next expected word follows from what the text already holds, so the accepted text has to
    // be stored before the next call.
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
    out = SendWordToAnswer(r, QStringLiteral("hund"), out.countWrong);
    EXPECT_FALSE(out.inserted);
    EXPECT_TRUE(out.highlightExpected);
    EXPECT_EQ(out.expected, QStringLiteral("lide"));
    EXPECT_EQ(out.countWrong, 0); // the hint clears the count

    // "is" occurs in the right text, but "lide" is due now, so it is a miss; with one miss passed
    // in, it is the second and brings the hint.
    out = SendWordToAnswer(r, QStringLiteral("is"), 1);
    EXPECT_TRUE(out.highlightExpected);
    EXPECT_EQ(out.expected, QStringLiteral("li")); // cut to the length of the word sent
}

TEST(AnswerRules, SingleLettersAndPlacementFollowTheReceiver)
{
    // With acceptOr off, the right text "xyzv" has no say and a single letter is raised to upper
    // case. With it on, "C" sent after "ab" goes in as the "c" of "abc". A separating blank needs
    // text on both sides, so an empty receiver gets none.
    const struct
    {
        const char *had;
        const char *sent;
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
