/*
 * Exercises the dialog service that answers from a script instead of showing boxes. Answers are
 * queued by kind before the calls; each call takes the next answer of its own kind and adds an
 * entry to one common record, kept in call order. The last test covers how dialogs() finds the
 * current service and how nested scopes replace and restore it.
 */
#include "core/base/scripted_dialog_service.h"

#include <gtest/gtest.h>

using namespace quorelle::core;
using Kind = ScriptedDialogService::Kind;

TEST(ScriptedDialogService, AnswersEachKindFromItsOwnQueueInOrder)
{
    ScriptedDialogService s;
    s.answerQuestion(true);
    s.answerQuestion(false);
    s.answerInput(QStringLiteral("Side 2"));
    s.answerInput(std::nullopt);
    s.answerOpenFile(QStringLiteral("/p/a.qtb"));
    s.answerSaveFile(QStringLiteral("/p/b.qtb"));
    s.answerFolder(QStringLiteral("/p"));
    s.answerColor(QColor(Qt::red));
    // Two questions, two inputs and one answer for each of the four choosers; the cancelled input
    // counts as an answer too.
    EXPECT_EQ(s.unusedAnswers(), 8);

    // Interleaved kinds do not take each other's answers.
    EXPECT_EQ(s.input(QStringLiteral("Navn"), QStringLiteral("Skriv navn"), QStringLiteral("x")),
              std::optional<QString>(QStringLiteral("Side 2")));
    EXPECT_TRUE(s.question(QStringLiteral("Slet?")));
    EXPECT_EQ(s.chooseFolder(QStringLiteral("Mappe"), QStringLiteral("/start")), std::optional<QString>(QStringLiteral("/p")));
    // Takes the second queued answer, false, even though a folder was chosen in between.
    EXPECT_FALSE(s.question(QStringLiteral("Gem?"), QStringLiteral("Quorelle")));
    EXPECT_EQ(s.input(QStringLiteral("Navn"), QStringLiteral("Igen")), std::nullopt);
    EXPECT_EQ(s.chooseSaveFile(QString(), QStringLiteral("/s")), std::optional<QString>(QStringLiteral("/p/b.qtb")));
    EXPECT_EQ(s.chooseOpenFile(QString(), QStringLiteral("/o"), QStringLiteral("Projekt (*.qtb)")),
              std::optional<QString>(QStringLiteral("/p/a.qtb")));
    EXPECT_EQ(s.chooseColor(Qt::blue), std::optional<QColor>(QColor(Qt::red)));
    EXPECT_EQ(s.unusedAnswers(), 0);

    s.information(QStringLiteral("Gemt"));
    s.warning(QStringLiteral("Fejl"), QStringLiteral("Quorelle"));

    // Eight calls that needed an answer plus the information and the warning. The indexes below
    // follow the call order, not the order in which answers were queued.
    ASSERT_EQ(s.shown().size(), 10);
    EXPECT_EQ(s.texts(Kind::Question), (QStringList{QStringLiteral("Slet?"), QStringLiteral("Gem?")}));
    EXPECT_EQ(s.texts(Kind::Input), (QStringList{QStringLiteral("Skriv navn"), QStringLiteral("Igen")}));
    EXPECT_EQ(s.shown().at(0).title, QStringLiteral("Navn"));
    // For an input, the prompt is recorded as the text and the initial value as the detail.
    EXPECT_EQ(s.shown().at(0).detail, QStringLiteral("x"));
    EXPECT_EQ(s.shown().at(3).title, QStringLiteral("Quorelle"));
    EXPECT_EQ(s.shown().at(6).kind, Kind::OpenFile);
    // For a file chooser, the starting folder takes the place of the text and the filter that of
    // the detail.
    EXPECT_EQ(s.shown().at(6).text, QStringLiteral("/o"));
    EXPECT_EQ(s.shown().at(6).detail, QStringLiteral("Projekt (*.qtb)"));
    // The record holds strings, so the initial colour is kept by its name, "#0000ff" for blue.
    EXPECT_EQ(s.shown().at(7).text, QColor(Qt::blue).name());
    EXPECT_EQ(s.shown().at(8).kind, Kind::Information);
    EXPECT_EQ(s.shown().at(9).kind, Kind::Warning);
    EXPECT_EQ(s.shown().at(9).text, QStringLiteral("Fejl"));

    s.reset();
    EXPECT_TRUE(s.shown().isEmpty());
}

// Without a script nothing may block or say yes: a question is No, everything else cancels.
TEST(ScriptedDialogService, EmptyScriptSaysNoAndCancels)
{
    ScriptedDialogService s;
    EXPECT_FALSE(s.question(QStringLiteral("Slet alt?")));
    EXPECT_EQ(s.input(QString(), QStringLiteral("Navn")), std::nullopt);
    EXPECT_EQ(s.chooseOpenFile(QString(), QString()), std::nullopt);
    EXPECT_EQ(s.chooseSaveFile(QString(), QString()), std::nullopt);
    EXPECT_EQ(s.chooseFolder(QString(), QString()), std::nullopt);
    EXPECT_EQ(s.chooseColor(Qt::black), std::nullopt);
    // Calls that found no answer waiting are recorded like the others.
    EXPECT_EQ(s.shown().size(), 6);
}

TEST(DialogService, DefaultIsTheSilentScriptAndAScopeInstallsAndRestores)
{
    // This holds only if no earlier test left a service installed. dialogs() must still return
    // something usable then, and it answers No.
    EXPECT_EQ(installedDialogService(), nullptr);
    EXPECT_FALSE(dialogs().question(QStringLiteral("Er du sikker?")));
    {
        ScopedScriptedDialogs outer;
        outer.answerQuestion(true);
        {
            ScopedScriptedDialogs inner;
            // The newest scope receives the calls, while the outer one keeps its queued "true"
            // untouched until the inner is destroyed.
            EXPECT_EQ(&dialogs(), &inner);
            inner.answerQuestion(false);
            EXPECT_FALSE(dialogs().question(QStringLiteral("Indre")));
        }
        EXPECT_EQ(&dialogs(), &outer);
        EXPECT_TRUE(dialogs().question(QStringLiteral("Ydre")));
        // "Indre" is absent because it went into the inner scope's own record.
        EXPECT_EQ(outer.texts(Kind::Question), QStringList{QStringLiteral("Ydre")});
    }
    EXPECT_EQ(installedDialogService(), nullptr);
}
