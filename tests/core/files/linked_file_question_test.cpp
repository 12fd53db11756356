/*
 * Checks the question put before a linked file is started: its wording for a program, a project
 * and an ordinary document, in Danish and English, and that the user's answer is passed on. Each
 * row of the table is run as a test of its own. The language is set for the whole program, so the
 * fixture sets it back afterwards.
 */
#include "core/base/scripted_dialog_service.h"
#include "core/files/linked_file_question.h"
#include "core/text/ui_language.h"

#include <gtest/gtest.h>

using namespace quorelle::core;

namespace {

// Danish has one caption for all three kinds, while English speaks of a project when the file is
// one.
const char16_t kDanishCaption[] = u"Kopier filen til projektmappen eller start fra nuværende placering!!";

// One path with the exact question it must lead to. For example a.exe.txt ends in txt and gets the
// document's wording, while Huskespil.EXE becomes exe in lower case and gets the program's.
struct QuestionCase
{
    Language language;
    // As a project may store it, with slashes or with backslashes. Both forms must show the bare
    // file name.
    const char16_t *path;
    const char16_t *caption;
    const char16_t *text;
};

// The kind of question follows the lower-cased extension after the file name's last dot;
// the name is shown without its folder, whichever separator the stored path uses.
const QuestionCase kCases[] = {
    {Language::Danish, u"/home/anna/Spil/Huskespil.EXE", kDanishCaption,
     u"Skal Programmet: \"Huskespil.EXE\" startes fra nuværende placering??    (Anbefales)"},
    {Language::Danish, u"/home/anna/Breve/a.exe.txt", kDanishCaption,
     u"Skal \"a.exe.txt\" startes fra nuværende placering??\nDu kan ofte med fordel svare \"Nej\", "
     u"da den \"linkede\" dokument/fil derved følger med når dette projekt pakkes"},
    {Language::Danish, u"/media/cd/Eventyr.qtp", kDanishCaption,
     u"Skal Quorelleprojektet: \"Eventyr.qtp\" startes fra nuværende placering??\nDu kan med fordel "
     u"svare \"Nej\", da det \"linkede\" projekt derved følger med når dette projekt pakkes"},
    {Language::English, u"C:\\Programmer\\Spil\\Huskespil.EXE", u"Copy the file or start from destination!!",
     u"Do you want the application \"Huskespil.EXE\" to be started from destination??    (recommended)"},
    {Language::English, u"/home/anna/Breve/a.exe.txt", u"Copy the file or start from destination!!",
     u"Do you want \"a.exe.txt\" to be started from destination??\n“No” is recommended. The document "
     u"will then be a part of the project, and integrated in the distribution package"},
    {Language::English, u"/media/cd/Eventyr.QTP", u"Copy the project or start from destination!!",
     u"Do you want the Quorelle project: \"Eventyr.QTP\" to be started from destination??\n“No” is "
     u"recommended. Theproject will then be a part of the project, and integrated in the distribution "
     u"package"},
    // No extension, and a dot only in a folder name: an ordinary document.
    {Language::Danish, u"/home/anna/noter.exe/README", kDanishCaption,
     u"Skal \"README\" startes fra nuværende placering??\nDu kan ofte med fordel svare \"Nej\", "
     u"da den \"linkede\" dokument/fil derved følger med når dette projekt pakkes"},
};

class LinkedFileQuestionTest : public ::testing::TestWithParam<QuestionCase>
{
protected:
    // Runs after a failed ASSERT too, so an English case cannot change the texts in the tests that
    // follow.
    void TearDown() override { setUILanguage(Language::Danish); }
};

} // namespace

TEST_P(LinkedFileQuestionTest, AsksTheQuestionOfTheFileKindAndReturnsTheAnswer)
{
    const QuestionCase &c = GetParam();
    setUILanguage(c.language);
    const QString path = QString::fromUtf16(c.path);

    // Both answers are tried, since a function that always gave the same one would pass with
    // either alone.
    for (bool yes : {true, false}) {
        // New for each round, so that the count of one dialog below covers this call alone.
        ScopedScriptedDialogs dialogs;
        // Must be set before the call, which asks and returns in one go.
        dialogs.answerQuestion(yes);

        EXPECT_EQ(AskStartLinkedFileInPlace(path), yes);

        // Asserted first, because first() on an empty list is not allowed.
        ASSERT_EQ(dialogs.shown().size(), 1);
        const auto &shown = dialogs.shown().first();
        EXPECT_EQ(shown.kind, ScriptedDialogService::Kind::Question);
        EXPECT_EQ(shown.title, QString::fromUtf16(c.caption));
        EXPECT_EQ(shown.text, QString::fromUtf16(c.text));
    }
}

// A new row in the table becomes a new test without further code.
INSTANTIATE_TEST_SUITE_P(Paths, LinkedFileQuestionTest, ::testing::ValuesIn(kCases));
