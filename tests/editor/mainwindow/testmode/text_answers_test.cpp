/*
 * Tests how answers reach text fields and what a right or wrong one sets off. Button clicks send
 * their text to the receiving field T1S1, which can demand its words one by one, while T2S1 is
 * typed into or filled directly and judged as a whole. Wrong words are counted in the settings,
 * and the second one in a row marks the button that was expected. Actions that follow a judged
 * answer are read from calls, where their order matters.
 */
#include "editor/mainwindow/text_answers_fixture.h"

using namespace quorelle;

TEST_F(TextAnswers, ButtonsSendOnlyTheExpectedWordIntoAWordByWordField)
{
    ASSERT_EQ(form->AnswerField(), field("T1S1"));
    click("K1S1");
    click("K5S1"); // a button without SendText sends nothing
    click("K2S1");
    EXPECT_EQ(field("T1S1")->toPlainText(), QStringLiteral("jeg kan"));

    click("K3S1");
    // The fallback of 0 differs from the expected 1, so a count that was not written fails here.
    EXPECT_EQ(core::SettingsIni().readInteger(QStringLiteral("QTB/Temp"), QStringLiteral("countWrong"), 0), 1);
    click("K3S1");
    EXPECT_EQ(field("T1S1")->toPlainText(), QStringLiteral("jeg kan"));
    // Asks for the key itself, since reading it with a fallback of 0 could not tell a removed
    // count from one reset to zero.
    EXPECT_FALSE(core::SettingsIni().valueExists(QStringLiteral("QTB/Temp"), QStringLiteral("countWrong")))
        << "the hint clears the count";
}

TEST_F(TextAnswers, ASingleLetterArrivesInUpperCaseWithoutWordByWordAnswers)
{
    // With AcceptOR on, the field would take nothing but its next expected word; switched off, the
    // letter goes in without being compared.
    form->ProjectIni().writeBool(QStringLiteral("T1S1"), QStringLiteral("AcceptOR"), false);
    click("K4S1");
    EXPECT_EQ(field("T1S1")->toPlainText(), QStringLiteral("A"));
}

TEST_F(TextAnswers, TypingTheRightAnswerRunsItsActionsOnce)
{
    controls::TRichEditWithLinks *f = field("T2S1");
    f->setFocus();
    QTest::keyClicks(f, QStringLiteral("Hu"));
    EXPECT_TRUE(calls.isEmpty()) << "a wrong answer waits for the OK button";
    QTest::keyClicks(f, QStringLiteral("nd"));
    // Comparing the whole list checks the order and also that no action ran twice while the last
    // two letters were typed.
    const QStringList expected = {QStringLiteral("hide T2S1 SuccesSkjul"), QStringLiteral("show T2S1 SuccesVis"),
                                  QStringLiteral("page GoToSuccesPage"), QStringLiteral("start Tid_1"),
                                  QStringLiteral("point T2S1_RT")};
    EXPECT_EQ(calls, expected);
    EXPECT_TRUE(form->timers().tiRightText->isActive());
}

TEST_F(TextAnswers, TheOkButtonJudgesAWrongAnswerEmptiesTheFieldAndRunsTheWrongActions)
{
    controls::TRichEditWithLinks *f = field("T2S1");
    f->setPlainText(QStringLiteral("hunde"));
    // Setting the text can already run a check of its own, so the list is emptied to hold just
    // what the OK call adds.
    calls.clear();
    editor::CheckTextAnswer(f, QStringLiteral("OK"));
    EXPECT_EQ(f->toPlainText(), QString());
    // ErrorSkjul equals ErrorVis, so nothing is hidden.
    const QStringList expected = {QStringLiteral("show T2S1 ErrorVis"), QStringLiteral("page GoToErrorPage"),
                                  QStringLiteral("stop Tid_2")};
    EXPECT_EQ(calls, expected);
}

TEST_F(TextAnswers, InTestModeOnlyAWritableFieldSavesItsText)
{
    // Puts text into T1S1 first, so the absent file below shows that a changed field was not
    // saved, rather than one left untouched.
    click("K1S1"); // the receiving field keeps Readonly's default
    QTest::keyClicks(field("T2S1"), QStringLiteral("x"));
    EXPECT_FALSE(QFile::exists(editor::TextFieldFilePath(QStringLiteral("T1S1"))));
    EXPECT_TRUE(QFile::exists(editor::TextFieldFilePath(QStringLiteral("T2S1"))));
}

TEST_F(TextAnswers, ADoubleClickedWordIsCleanedAndSentUnlessChecksBlockIt)
{
    form->ProjectIni().writeBool(QStringLiteral("T1S1"), QStringLiteral("AcceptOR"), false);
    controls::TRichEditWithLinks *f = field("T2S1");
    f->setPlainText(QStringLiteral("kat,")); // the change checks the answer and blocks picks for a while
    // Advancing the manual clock does not run timers by itself; fireDueTimers lets the block on
    // picks run out before the double click.
    clock.clock.advance(600);
    platform::fireDueTimers();
    // The found cursor stands after the matched letter, between "a" and "t", so the point is
    // inside the word. cursorRect gives viewport coordinates, which is why the double click goes
    // to the viewport.
    const QPoint onWord = f->cursorRect(f->document()->find(QStringLiteral("a"))).center();
    QTest::mouseDClick(f->viewport(), Qt::LeftButton, {}, onWord);
    EXPECT_EQ(field("T1S1")->toPlainText(), QStringLiteral("kat"));

    form->timers().tiDblClickBlocked->start(); // an answer check has just run
    QTest::mouseDClick(f->viewport(), Qt::LeftButton, {}, onWord);
    EXPECT_EQ(field("T1S1")->toPlainText(), QStringLiteral("kat"));
}

TEST_F(TextAnswers, TwoWrongWordsHintTheExpectedButtonAndTheNextRightWordRestoresIt)
{
    core::IniDocument &ini = form->ProjectIni();
    const QString lide = QStringLiteral("K6S1");
    ini.writeInteger(lide, QStringLiteral("Left"), 620);
    ini.writeInteger(lide, QStringLiteral("Top"), 100);
    ini.writeInteger(lide, QStringLiteral("Width"), 80);
    ini.writeInteger(lide, QStringLiteral("Height"), 40);
    ini.writeInteger(lide, QStringLiteral("FontSize"), 10);
    ini.writeBool(lide, QStringLiteral("SendText"), true);
    ini.writeString(lide, QStringLiteral("Caption"), QStringLiteral("lide"));
    // The builder works from the project section, so the keys above have to be written before this
    // call.
    editor::LoadButtonObject(lide);
    auto *hint = form->findChild<controls::TZelbutton *>(lide);
    auto *other = form->findChild<controls::TZelbutton *>(QStringLiteral("K1S1"));
    ASSERT_NE(hint, nullptr);
    hint->show();
    const QRect home = hint->geometry();
    // A QFont set in points reports a pixel size of -1, and one set in pixels a point size of -1,
    // so the size is taken from whichever unit is in use.
    const auto size = [](const QFont &f) { return f.pixelSize() > 0 ? qreal(f.pixelSize()) : f.pointSizeF(); };
    const qreal homeFont = size(hint->font());

    // These two right words make "lide" the expected one, so K3S1 is wrong both times below and
    // K6S1 is the button to hint.
    click("K1S1");
    click("K2S1");
    click("K3S1");
    EXPECT_EQ(hint->geometry(), home) << "one wrong word gives no hint";
    click("K3S1");
    // The hint grows the button by 7 on each side: one of 80 by 40 at (620, 100) becomes 94 by 54
    // at (613, 93), with its centre unchanged.
    EXPECT_EQ(hint->geometry(), home.adjusted(-7, -7, 7, 7));
    EXPECT_EQ(hint->fontColor(), core::clRed);
    EXPECT_EQ(hint->color(), 0x00FFFF);
    EXPECT_GT(size(hint->font()), homeFont);
    EXPECT_EQ(other->geometry().size(), QSize(80, 40)) << "only the expected word's button grows";

    click("K6S1");
    EXPECT_EQ(field("T1S1")->toPlainText(), QStringLiteral("jeg kan lide"));
    EXPECT_EQ(hint->geometry(), home);
    EXPECT_EQ(hint->fontColor(), core::clBlack);
    EXPECT_EQ(hint->color(), core::clBtnFace);
    EXPECT_EQ(size(hint->font()), homeFont);
}

// A spelling page's keys hold letters: a hint naming the next word marked no key at all.
TEST_F(TextAnswers, TwoWrongLettersOnASpellingPageMarkTheExpectedLetterKey)
{
    core::IniDocument &ini = form->ProjectIni();
    ini.writeString(QStringLiteral("T1S1"), QStringLiteral("RightText"), QStringLiteral("kat"));
    // Without this the letters would be joined with spaces and could not add up to "kat".
    ini.writeBool(QStringLiteral("T1S1"), QStringLiteral("AddSpace"), false);
    const char *letters[] = {"K", "A", "T"};
    // Changes the captions of the built buttons and leaves the project's sections alone. The
    // captions are capitals while RightText is in small letters, so the final "kat" also shows
    // that case does not make a letter wrong.
    for (int i = 0; i < 3; ++i)
        form->findChild<controls::TZelbutton *>(QStringLiteral("K%1S1").arg(i + 1))->setCaption(QLatin1String(letters[i]));
    auto *k = form->findChild<controls::TZelbutton *>(QStringLiteral("K1S1"));
    auto *t = form->findChild<controls::TZelbutton *>(QStringLiteral("K3S1"));

    // T is the last letter of "kat" but K is due first, so both presses count as wrong and the
    // field stays empty.
    click("K3S1");
    click("K3S1");
    EXPECT_EQ(field("T1S1")->toPlainText(), QString());
    EXPECT_EQ(k->fontColor(), core::clRed) << "the letter expected is marked";
    EXPECT_EQ(k->color(), 0x00FFFF);
    EXPECT_EQ(t->fontColor(), core::clBlack);

    click("K1S1");
    EXPECT_EQ(k->fontColor(), core::clBlack) << "the right letter takes the mark away";
    click("K2S1");
    click("K3S1");
    EXPECT_EQ(field("T1S1")->toPlainText(), QStringLiteral("kat"));
}

TEST_F(TextAnswers, TheAnswerPageChangeReadsTheAnsweredFieldNotTheReceivingOne)
{
    core::IniDocument &ini = form->ProjectIni();
    // The two fields name different pages, so the page reached tells which field's key was read: 3
    // for T2S1, 2 for T1S1.
    ini.writeInteger(QStringLiteral("T2S1"), QStringLiteral("GoToWrongTextPage"), 3);
    ini.writeInteger(QStringLiteral("T1S1"), QStringLiteral("GoToWrongTextPage"), 2);
    controls::TRichEditWithLinks *f = field("T2S1");
    f->setPlainText(QStringLiteral("kat"));
    editor::CheckTextAnswer(f, QStringLiteral("OK"));
    ASSERT_EQ(form->AnsweredFieldName(), QStringLiteral("T2S1"));
    ASSERT_EQ(form->AnswerField(), field("T1S1"));
    // The check itself only leaves a page request with the recorder, so the page change is made
    // here by hand. It relies on the answered field's name that the check stored.
    editor::ChangePageOnEvent(QStringLiteral("GoToErrorPage")); // what the check asked for
    EXPECT_EQ(form->CurrentPage(), 3);
}
