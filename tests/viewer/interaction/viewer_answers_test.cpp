/*
 * Plays a page with answer fields and word buttons and checks how answers are judged, words are
 * sent and hints are given. Mouse and key events go to the real widgets, and advance then moves
 * the time on, so that guard times run out. Points and timelines are replaced by hooks that write
 * lines into events, which the tests compare. The field entered last is the one that the OK,
 * delete and backspace buttons work on, so a test enters a field before using them. Tests change
 * rules while the page shows by writing to viewerState().ProjectIni.
 */
#include "viewer/viewer_windows_fixture.h"

#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/zel_button.h"
#include "core/project/settings_store.h"
#include "platform/timer.h"
#include "support/manual_clock_scope.h"
#include "support/pop_up_windows.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/interaction/viewer_answers.h"
#include "viewer/interaction/viewer_mouse.h"
#include "viewer/interaction/viewer_show_hide.h"
#include "viewer/objects/viewer_objects.h"
#include "viewer/pages/page_display.h"
#include "viewer/pages/window_layout.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTest>


using namespace quorelle;
using namespace quorelle::viewer;
using quorelle::test::TestProject;

namespace {

// T1S1 receives words in order; T2S1 and T3S1 are typed answers.
const char *const kViewerAnswersProject = R"([Project]
ClickPasteWordDblClick=1
[Side1]
Objstr=T1S1 T2S1 T3S1 K1S1 K2S1 K3S1 K4S1 K5S1
TextTarget=T1S1
[T1S1]
left=10
top=10
width=300
height=40
Readonly=0
RightText=en stor hund
AcceptOR=1
[T2S1]
left=10
top=100
width=300
height=40
Readonly=0
RightText=Hus
SuccesVis=K4S1
StartTimelineSucces=Tid_1
ErrorVis=K5S1
StopTimelineError=Tid_2
[T3S1]
left=10
top=200
width=300
height=40
Readonly=0
RightText=hej, du
[K1S1]
left=400
top=10
width=80
height=30
FontSize=12
Caption=en
SendText=1
[K2S1]
left=400
top=60
width=80
height=30
FontSize=12
Caption=stor
SendText=1
[K3S1]
left=400
top=110
width=80
height=30
FontSize=12
Caption=hund
SendText=1
[K4S1]
left=400
top=200
width=80
height=30
VisObjekt=0
[K5S1]
left=400
top=250
width=80
height=30
VisObjekt=0
)";

class ViewerAnswers : public viewer::test::ViewerWindowsTest
{
protected:
    void SetUp() override
    {
        ViewerWindowsTest::SetUp();
        clockStep = 10;
        ASSERT_NO_FATAL_FAILURE(showFirstPage(project));
        clock.emplace(1000);
        ViewerMouseHooks &hooks = viewerMouseHooks();
        // Scoring and timelines only leave a line such as "point T2S1_RT" or "start Tid_1", so
        // that the tests can compare what happened and in which order.
        hooks.ScoreViewerEvent = [this](const QString &id) { events << QStringLiteral("point ") + id; };
        // A wait moves the test's time on instead of holding the test up.
        hooks.wait = [this](int ms) { advance(ms); };
        pageBehaviours().StartTimeline = [this](const QString &name) { events << QStringLiteral("start ") + name; };
        pageBehaviours().StopTimeline = [this](const QString &name) { events << QStringLiteral("stop ") + name; };
        form->timer(QStringLiteral("tiHoldMouseDelay"))->setInterval(1);
        // A count left over from earlier would make the first wrong try the second one and bring
        // the hint too soon.
        core::SettingsIni().deleteKey(QStringLiteral("QTB/Temp"), QStringLiteral("countWrong"));
        advance(1000); // the page's own changes have run their guards out
        events.clear();
    }

    void TearDown() override
    {
        core::SettingsIni().deleteKey(QStringLiteral("QTB/Temp"), QStringLiteral("countWrong"));
        // These hooks hold a pointer to this fixture, so they are emptied before it is gone.
        viewerMouseHooks() = ViewerMouseHooks();
        // Forgets the entered and the judged field, so that the next test does not start with a
        // field of this page.
        viewerAnswerFields() = ViewerAnswerFields();
        clock.reset();
        form->hide();
        ViewerWindowsTest::TearDown();
    }

    void click(const char *name)
    {
        // The second that follows is longer than the 500 ms for which a judged answer blocks the
        // next pick, so clicks made one after another all count.
        QTest::mousePress(object(name), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(object(name), Qt::LeftButton, {}, QPoint(5, 5));
        advance(1000);
    }

    // The offscreen platform reports no crossings of its own.
    static void enter(QWidget *object)
    {
        QEnterEvent event(QPointF(10, 10), QPointF(10, 10), object->mapToGlobal(QPointF(10, 10)));
        QApplication::sendEvent(object, &event);
    }

    /// The user moves into the field, and its text is set without a check of its own.
    void prepare(const char *name, const QString &text)
    {
        enter(field(name));
        field(name)->setPlainText(text);
        advance(1000);
        // Drops what the entering and the new text caused, so that events starts with the test's
        // own action.
        events.clear();
    }

    void pressOk()
    {
        // The button is given no field: it judges the one entered last, so prepare or enter has to
        // come first.
        QTest::mouseClick(form->btnOkRightText(), Qt::LeftButton);
        advance(1000);
    }

    static int countWrong()
    {
        // Reads 0 when the key is missing, which is also how it stands after a hint.
        return core::SettingsIni().readInteger(QStringLiteral("QTB/Temp"), QStringLiteral("countWrong"), 0);
    }

    // The test framework makes a new fixture for each test, so each starts with a project of its
    // own and no rule changed by another.
    TestProject project{QString::fromLatin1(kViewerAnswersProject)};
    QStringList events;
};

} // namespace

TEST_F(ViewerAnswers, TheOkButtonJudgesOnlyTheAnswerCharactersOfBothTexts)
{
    struct Case
    {
        const char *field;
        const char *typed;
        bool right;
    };
    // "hej du" is right for "hej, du": the comma of the right answer counts no more than the
    // exclamation mark typed; case never counts.
    const Case cases[] = {{"T2S1", "hus!", true},     {"T2S1", " H u s ", true}, {"T2S1", "huse", false},
                          {"T3S1", "hej du", true},   {"T3S1", "Hej, du!", true}, {"T3S1", "hej dig", false}};
    // Blanks count as little as marks: " H u s " comes down to "hus" and matches "Hus". "huse" has
    // a letter too many, and "hej dig" differs from "hej du" in its letters.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.field) + "/" + c.typed);
        prepare(c.field, QString::fromUtf8(c.typed));
        pressOk();
        const QString point = QStringLiteral("point ") + QLatin1String(c.field) + QStringLiteral("_RT");
        EXPECT_EQ(events.contains(point), c.right);
        EXPECT_EQ(field(c.field)->toPlainText().isEmpty(), !c.right) << "a wrong answer empties the field";
        // Set after a wrong answer as well as after a right one.
        EXPECT_EQ(viewerAnswerFields().JudgedField, QLatin1String(c.field));
    }
}

TEST_F(ViewerAnswers, ARightAnswerRunsItsActionsAndPointAWrongOneItsErrorActions)
{
    // VisObjekt=0 keeps the button hidden at first. Without this check, finding it shown later
    // would prove nothing.
    ASSERT_TRUE(object("K4S1")->isHidden());
    prepare("T2S1", QStringLiteral("Hus"));
    pressOk();
    EXPECT_FALSE(object("K4S1")->isHidden()) << "SuccesVis";
    // The whole list is compared, which also fixes the order: the timeline starts before the point
    // is given.
    EXPECT_EQ(events, (QStringList{QStringLiteral("start Tid_1"), QStringLiteral("point T2S1_RT")}));
    EXPECT_TRUE(form->btnOkRightText()->isEnabled()) << "the OK button is back after its 500 ms";

    prepare("T2S1", QStringLiteral("kat"));
    pressOk();
    EXPECT_FALSE(object("K5S1")->isHidden()) << "ErrorVis";
    // The whole list again: a wrong answer stops its timeline and gives no point.
    EXPECT_EQ(events, QStringList{QStringLiteral("stop Tid_2")});
}

TEST_F(ViewerAnswers, TypingJudgesARightAnswerOnlyWhereTheFieldAllowsIt)
{
    controls::TRichEditWithLinks *f = field("T2S1");
    enter(f);
    f->setFocus();
    QTest::keyClicks(f, QStringLiteral("hus!"));
    advance(1000);
    EXPECT_FALSE(events.contains(QStringLiteral("point T2S1_RT"))) << "by default only the OK button judges";

    // The field is emptied and its guard time has run out before the rule changes, so that the
    // clearing itself is not judged by the new rule.
    f->clear();
    advance(1000);
    viewerState().ProjectIni.writeBool(QStringLiteral("T2S1"), QStringLiteral("ExecuteOnlyRightOnOkButton"), false);
    events.clear();
    QTest::keyClicks(f, QStringLiteral("hus!"));
    advance(1000);
    // The save waits until the key has been handled.
    QCoreApplication::processEvents();
    // The text is right after the third key and still right after the "!", yet the point is given
    // once.
    EXPECT_EQ(events.count(QStringLiteral("point T2S1_RT")), 1);
    EXPECT_EQ(f->toPlainText(), QStringLiteral("hus!"));
    EXPECT_TRUE(QFile::exists(project.dataFolder() + QStringLiteral("tekster/T2S1.txt")))
        << "a writable field's text follows each change";
}

TEST_F(ViewerAnswers, AWrongAnswerJudgedWhileTypingRunsItsErrorActionsOnce)
{
    // Judged at each change: the field emptied after the wrong try must not be judged again.
    viewerState().ProjectIni.writeBool(QStringLiteral("T2S1"), QStringLiteral("ExecuteOnlyWrongOnOkButton"), false);
    controls::TRichEditWithLinks *f = field("T2S1");
    enter(f);
    f->setFocus();
    events.clear();
    QTest::keyClicks(f, QStringLiteral("x"));
    advance(1000);
    EXPECT_TRUE(f->toPlainText().isEmpty());
    EXPECT_EQ(events.count(QStringLiteral("stop Tid_2")), 1) << events.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(object("K5S1")->isHidden()) << "ErrorVis";
}

TEST_F(ViewerAnswers, InOrderWordsHintTheExpectedButtonAfterTwoWrongTries)
{
    controls::TRichEditWithLinks *target = field("T1S1");
    // The receiving field is the one named by TextTarget in the page's section.
    ASSERT_EQ(ViewerTextTarget(), target);
    controls::TZelbutton *en = button("K1S1");
    // Taken before any hint, as the place the button must return to.
    const QRect stored = en->geometry();

    click("K2S1"); // "stor" while "en" is expected
    EXPECT_EQ(target->toPlainText(), QString());
    // The first wrong try is only counted: no word arrives and no button is marked.
    EXPECT_EQ(countWrong(), 1);
    EXPECT_EQ(en->fontColor(), core::clBlack);

    click("K2S1");
    EXPECT_EQ(target->toPlainText(), QString());
    // The hint removes the count altogether, so the next hint takes two new wrong tries.
    EXPECT_FALSE(core::SettingsIni().valueExists(QStringLiteral("QTB/Temp"), QStringLiteral("countWrong")));
    EXPECT_EQ(en->fontColor(), core::clRed);
    // The number is in Windows order, blue 00, green FF, red FF.
    EXPECT_EQ(en->color(), core::WinColor(0x00FFFF)) << "yellow";
    // Seven pixels are added on each side, so 80 x 30 becomes 94 x 44 around the same middle.
    EXPECT_EQ(en->geometry(), QRect(stored.topLeft() - QPoint(7, 7), stored.size() + QSize(14, 14)));
    EXPECT_EQ(button("K2S1")->geometry().size(), QSize(80, 30)) << "only the expected word's button grows";

    click("K1S1");
    EXPECT_EQ(target->toPlainText(), QStringLiteral("en"));
    EXPECT_EQ(en->geometry(), stored) << "a right word resets the buttons";
    EXPECT_EQ(en->fontColor(), core::clBlack);

    // The button that was wrong twice is right now, because "en" already stands in the field and
    // "stor" comes next.
    click("K2S1");
    click("K3S1");
    EXPECT_EQ(target->toPlainText(), QStringLiteral("en stor hund"));
}

// A spelling page's keys hold letters: a hint naming the next word marked no key at all.
TEST_F(ViewerAnswers, TwoWrongLettersOnASpellingPageMarkTheExpectedLetterKey)
{
    core::IniDocument &ini = viewerState().ProjectIni;
    ini.writeString(QStringLiteral("T1S1"), QStringLiteral("RightText"), QStringLiteral("kat"));
    // Letters must join into one word, so no blank goes between the texts sent.
    ini.writeBool(QStringLiteral("T1S1"), QStringLiteral("AddSpace"), false);
    const char *letters[] = {"K", "A", "T"};
    const char *keys[] = {"K1S1", "K2S1", "K3S1"};
    // Only the buttons change. The project still stores "en", "stor" and "hund", so the result
    // below shows that the caption on the button is what counts.
    for (int i = 0; i < 3; ++i)
        button(keys[i])->setCaption(QLatin1String(letters[i]));

    // "T" is pressed twice while "k" is expected, which makes the two wrong tries that bring the
    // hint.
    click("K3S1");
    click("K3S1");
    EXPECT_EQ(field("T1S1")->toPlainText(), QString());
    EXPECT_EQ(button("K1S1")->fontColor(), core::clRed) << "the letter expected is marked";
    EXPECT_EQ(button("K1S1")->color(), core::WinColor(0x00FFFF));
    EXPECT_EQ(button("K3S1")->fontColor(), core::clBlack);

    click("K1S1");
    EXPECT_EQ(button("K1S1")->fontColor(), core::clBlack) << "the right letter takes the mark away";
    click("K2S1");
    click("K3S1");
    // The keys show capitals, but the field ends up written as the right text is.
    EXPECT_EQ(field("T1S1")->toPlainText(), QStringLiteral("kat"));
}

TEST_F(ViewerAnswers, HintedButtonsGrowByTheProjectScale)
{
    viewerState().ProjectScale = 2.0;
    controls::TZelbutton *en = button("K1S1");
    en->setGeometry(400, 20, 160, 60); // the stored 80 x 30 as a window of twice the size shows it
    // Matches the caption "en": case does not count in the search for the button.
    HighlightMatchingButton(QStringLiteral("EN"));
    // Seven pixels at scale 2 are fourteen on each side: 400 - 14 = 386, 20 - 14 = 6, and both
    // sizes grow by 28.
    EXPECT_EQ(en->geometry(), QRect(386, 6, 160 + 28, 60 + 28));
    ResetSendTextButtons();
    // Back to where the button stood before the hint. Its left edge is 400 again, not the stored
    // 400 doubled.
    EXPECT_EQ(en->geometry(), QRect(400, 20, 160, 60));
}

TEST_F(ViewerAnswers, EnterRunsTheOkButtonsCheckOnlyForAFieldWithARightText)
{
    controls::TRichEditWithLinks *f = field("T3S1");
    prepare("T3S1", QStringLiteral("forkert"));
    // Taken away while the page shows: the rule is looked up when the key is pressed, not when the
    // page is built.
    viewerState().ProjectIni.deleteKey(QStringLiteral("T3S1"), QStringLiteral("RightText"));
    f->setFocus();
    // A text that has just been set leaves the caret at its start, and the line break would then
    // come in front of the word.
    f->moveCursor(QTextCursor::End);
    QTest::keyClick(f, Qt::Key_Return);
    advance(1000);
    EXPECT_EQ(f->toPlainText(), QStringLiteral("forkert\n")) << "no check without a right text";

    viewerState().ProjectIni.writeString(QStringLiteral("T3S1"), QStringLiteral("RightText"), QStringLiteral("hej, du"));
    prepare("T3S1", QStringLiteral("forkert"));
    QTest::keyClick(f, Qt::Key_Return);
    advance(1000);
    EXPECT_EQ(f->toPlainText(), QString()) << "judged wrong, as the OK button does";

    prepare("T3S1", QStringLiteral("hej du"));
    // The Enter of the number pad is a key of its own in Qt and has to do the same as Return.
    QTest::keyClick(f, Qt::Key_Enter);
    advance(1000);
    EXPECT_TRUE(events.contains(QStringLiteral("point T3S1_RT")));
}

TEST_F(ViewerAnswers, TheDeleteAndBackspaceButtonsWorkOnTheFieldEnteredLast)
{
    prepare("T2S1", QStringLiteral("katte"));
    // Backspace takes the character before the caret, so at the start of the text it would have
    // nothing to remove.
    field("T2S1")->moveCursor(QTextCursor::End);
    EXPECT_FALSE(form->pnlSletTekst()->isHidden()) << "the panel shows under an answer field";
    EXPECT_EQ(form->pnlSletTekst()->pos(),
              form->mapFromGlobal(field("T2S1")->mapToGlobal(QPoint(0, field("T2S1")->height() + 2))));

    QTest::mouseClick(form->btnBackspace(), Qt::LeftButton);
    EXPECT_EQ(field("T2S1")->toPlainText(), QStringLiteral("katt"));
    // The other answer field is checked as well, because the button is not told which field is
    // meant.
    EXPECT_EQ(field("T3S1")->toPlainText(), QString());

    // Empties the field at once, where backspace took a single letter.
    QTest::mouseClick(form->btnSletTekst(), Qt::LeftButton);
    EXPECT_EQ(field("T2S1")->toPlainText(), QString());

    // The receiving field without a right text has no OK button.
    viewerState().ProjectIni.writeString(QStringLiteral("T1S1"), QStringLiteral("RightText"), QStringLiteral("xyzv"));
    enter(field("T1S1"));
    // Entering a field makes it the answer field even when it has no right text.
    EXPECT_EQ(viewerAnswerFields().AnswerField, field("T1S1"));
    EXPECT_TRUE(form->btnOkRightText()->isHidden());
}

TEST_F(ViewerAnswers, ARightTextOf100KilobytesIsJudgedAndSentInOrder)
{
    QString big;
    // Five characters 20,000 times make the 100,000 characters of the test's name.
    for (int i = 0; i < 20000; ++i)
        big += QStringLiteral("ord, ");
    viewerState().ProjectIni.writeString(QStringLiteral("T2S1"), QStringLiteral("RightText"), big);
    // The commas are left out of the typed text only. Both sides must still come out equal, since
    // marks do not count.
    prepare("T2S1", QString(big).remove(QLatin1Char(',')));
    pressOk();
    EXPECT_TRUE(events.contains(QStringLiteral("point T2S1_RT")));

    viewerState().ProjectIni.writeString(QStringLiteral("T1S1"), QStringLiteral("RightText"), big);
    viewerState().ProjectIni.writeString(QStringLiteral("K1S1"), QStringLiteral("Caption"), QStringLiteral("ord,"));
    button("K1S1")->setCaption(QStringLiteral("ord,"));
    // In-order sending takes just the next word from the front of the long text, and here its
    // comma belongs to it.
    click("K1S1");
    EXPECT_EQ(field("T1S1")->toPlainText(), QStringLiteral("ord,"));
}

TEST_F(ViewerAnswers, APickedWordIsSpelledByItsAnswerLettersAndStopsAtAPageChange)
{
    // Makes K3S1 the button on which the letters of a picked word appear one after another.
    viewerState().ProjectIni.writeString(QStringLiteral("K3S1"), QStringLiteral("Function"), QStringLiteral("ttt:spellbtn"));
    viewerState().ProjectIni.writeBool(QStringLiteral("T2S1"), QStringLiteral("SpeakWordUC"), true);
    controls::TRichEditWithLinks *f = field("T2S1");
    prepare("T2S1", QStringLiteral("å! hus"));
    // The caret's place at the start of the text, moved two pixels right to land on the first
    // letter. It is in the viewport's coordinates, so the click goes to the viewport. The point
    // serves for "hus" too, which starts at the same spot.
    const QPoint onWord = f->cursorRect(QTextCursor(f->document())).center() + QPoint(2, 0);
    QTest::mouseClick(f->viewport(), Qt::LeftButton, {}, onWord);
    EXPECT_EQ(button("K3S1")->caption(), QStringLiteral("å")) << "the first letter shows";
    EXPECT_TRUE(form->timer(QStringLiteral("tiSpell"))->isActive());
    advance(1000);
    advance(1000);
    // The "!" is no answer letter, so the word has one letter and the spelling ends after it.
    EXPECT_EQ(button("K3S1")->caption(), QStringLiteral("å")) << "only å, the word";
    EXPECT_FALSE(form->timer(QStringLiteral("tiSpell"))->isActive());

    prepare("T2S1", QStringLiteral("hus"));
    QTest::mouseClick(f->viewport(), Qt::LeftButton, {}, onWord);
    EXPECT_EQ(button("K3S1")->caption(), QStringLiteral("h"));
    // Only the number changes, without a page show, so the spelling has to notice by itself that
    // its page is no longer current.
    viewerState().CurrentPage = 2; // another page shows
    advance(1500);
    EXPECT_FALSE(form->timer(QStringLiteral("tiSpell"))->isActive()) << "the spelling ended with its page";
    // The rest of the word must not reach the button once its page has gone.
    EXPECT_NE(button("K3S1")->caption(), QStringLiteral("hus"));
}

TEST_F(ViewerAnswers, SentWordsGoInFrontOrAtTheEndOfTheReceivingField)
{
    core::IniDocument &ini = viewerState().ProjectIni;
    // Without in-order answers, a sent word goes in whatever the right text says.
    ini.writeBool(QStringLiteral("T1S1"), QStringLiteral("AcceptOR"), false);
    struct Case
    {
        const char *caption;
        const char *before;
        bool insertFirst;
        const char *after;
    };
    // A tilde inside a word is dropped: "hu~nd" arrives as "hund", with a blank in front because
    // the field already holds "en". InsertFirst puts the word before the text instead, and the
    // blank then follows it. A single letter arrives as a capital.
    const Case cases[] = {
        {"~", "", false, " "},              // a lone tilde sends one blank
        {"k", "", false, "K"},              // a single letter without in-order answers
        {"stor", "hund", true, "stor hund"}, // in front, spaced
        {"hu~nd", "en", false, "en hund"},
    };
    controls::TRichEditWithLinks *target = field("T1S1");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        ini.writeBool(QStringLiteral("T1S1"), QStringLiteral("InsertFirst"), c.insertFirst);
        target->setPlainText(QString::fromUtf8(c.before));
        button("K1S1")->setCaption(QString::fromUtf8(c.caption));
        click("K1S1");
        EXPECT_EQ(target->toPlainText(), QString::fromUtf8(c.after));
        // Setting the start text leaves the caret at the front, so the sending itself must have
        // moved it, also when the word went in first.
        EXPECT_EQ(target->textCursor().position(), target->toPlainText().size()) << "the caret goes to the end";
    }
}

TEST_F(ViewerAnswers, WordsArePickedByDoubleClickOrByReleaseAsTheProjectSays)
{
    viewerState().ProjectIni.writeBool(QStringLiteral("T1S1"), QStringLiteral("AcceptOR"), false);
    controls::TRichEditWithLinks *f = field("T3S1");
    prepare("T3S1", QStringLiteral("en kat, to"));
    // The only "a" of the text stands in "kat", so its place is sure to be on that word. The comma
    // after the word must not be sent along.
    const QPoint onKat = f->cursorRect(f->document()->find(QStringLiteral("a"))).center();
    QTest::mouseDClick(f->viewport(), Qt::LeftButton, {}, onKat);
    advance(1000);
    EXPECT_EQ(field("T1S1")->toPlainText(), QStringLiteral("kat")) << "the double click sends the cleaned word";

    // With the double click switched off, a plain click on the same spot has to send the word.
    viewerState().ProjectIni.writeBool(QStringLiteral("Project"), QStringLiteral("ClickPasteWordDblClick"), false);
    field("T1S1")->clear();
    advance(1000); // the change judged the receiving field, which blocks picks for 500 ms
    QTest::mouseClick(f->viewport(), Qt::LeftButton, {}, onKat);
    advance(1000);
    EXPECT_EQ(field("T1S1")->toPlainText(), QStringLiteral("kat")) << "the release sends the word";

    field("T1S1")->clear();
    form->timer(QStringLiteral("tiDblClickBlocked"))->start(); // an answer has just been judged
    // No time passes between this click and the check, so the block started above is still
    // running.
    QTest::mouseClick(f->viewport(), Qt::LeftButton, {}, onKat);
    EXPECT_EQ(field("T1S1")->toPlainText(), QString());
}

// The pop-up's text took the mouse road of the page's fields but not their double click.
TEST_F(ViewerAnswers, ADoubleClickOnAPopUpsTextSendsItsWordAsFromThePage)
{
    core::IniDocument &ini = viewerState().ProjectIni;
    ini.writeBool(QStringLiteral("T1S1"), QStringLiteral("AcceptOR"), false);
    // T4S1 is not among the page's objects. Its section and text file are written here, and the
    // pop-up is then opened by name.
    for (const auto &[key, value] : {std::pair{"ShowPopUp", "1"}, {"left", "500"}, {"top", "300"}, {"width", "200"},
                                     {"height", "60"}})
        ini.writeString(QStringLiteral("T4S1"), QLatin1String(key), QLatin1String(value));
    project.writeDataFile(QStringLiteral("tekster/T4S1.txt"), "en kat, to");
    ASSERT_TRUE(pageBehaviours().ShowViewerObjectPopUp(QStringLiteral("T4S1"), QStringLiteral("show")));
    const QList<media::TfmPopUp *> popUps = quorelle::test::popUpsOf(QStringLiteral("T4S1"));
    // An ASSERT, because the pop-up is used right below and must be the only one of this object.
    ASSERT_EQ(popUps.size(), 1);
    controls::TRichEditWithLinks *text = popUps.first()->RichEditWithLinks1;
    ASSERT_EQ(text->toPlainText(), QStringLiteral("en kat, to"));
    field("T1S1")->clear();
    advance(1000);

    // The same way of finding "kat" as on the page, so the two roads are tested with the same word
    // and comma.
    const QPoint onKat = text->cursorRect(text->document()->find(QStringLiteral("a"))).center();
    QTest::mouseDClick(text->viewport(), Qt::LeftButton, {}, onKat);
    advance(1000);
    EXPECT_EQ(field("T1S1")->toPlainText(), QStringLiteral("kat"));
    // The pop-up is a window of its own, so it is closed here instead of staying open into the
    // next test.
    media::ClosePopUpOf(QStringLiteral("T4S1"));
}

TEST_F(ViewerAnswers, AStoredXyzvIsNoRightAnswer)
{
    viewerState().ProjectIni.writeString(QStringLiteral("T3S1"), QStringLiteral("RightText"), QStringLiteral("xyzv"));
    form->pnlSletTekst()->hide(); // the page showed it under its answer fields
    // The typed text equals the stored one on purpose: if "xyzv" were judged as an answer, it
    // would be right and give a point.
    prepare("T3S1", QStringLiteral("xyzv"));
    EXPECT_TRUE(form->pnlSletTekst()->isHidden()) << "no panel under a field without an answer";
    // Asked for directly under the name of the OK button, since the panel with that button is
    // hidden.
    CheckTextAnswer(field("T3S1"), QStringLiteral("OkButton"));
    advance(1000);
    EXPECT_EQ(field("T3S1")->toPlainText(), QStringLiteral("xyzv")) << "nothing judged";
    field("T3S1")->moveCursor(QTextCursor::End);
    QTest::keyClick(field("T3S1"), Qt::Key_Return);
    EXPECT_EQ(field("T3S1")->toPlainText(), QStringLiteral("xyzv\n")) << "Enter stays an ordinary key";
    EXPECT_FALSE(events.contains(QStringLiteral("point T3S1_RT")));
}

TEST_F(ViewerAnswers, ThePageShowsTheAnswerPanelUnderItsLastAnswerFieldAndALeavingPageHidesIt)
{
    // The order pass goes through T1S1, T2S1 and T3S1: the last one keeps the panel.
    QWidget *panel = form->pnlSletTekst();
    ASSERT_TRUE(panel->isVisible());
    // Shown with the page, the panel touches the field's lower edge. After the mouse enters a
    // field it sits two pixels lower, as the test of the delete and backspace buttons expects.
    EXPECT_EQ(panel->pos(), form->mapFromGlobal(field("T3S1")->mapToGlobal(QPoint(0, field("T3S1")->height()))));
    EXPECT_TRUE(form->btnOkRightText()->isVisible());
    EXPECT_TRUE(form->btnSletTekst()->isVisible());

    // The transition waits on the real clock; these pages change without one.
    pageBehaviours().PrepareTransition = nullptr;
    pageBehaviours().RunTransition = nullptr;
    core::IniDocument &ini = viewerState().ProjectIni;
    // Changed on T3S1 alone, the field that has the panel when the page has been shown.
    ini.writeString(QStringLiteral("T3S1"), QStringLiteral("ShowOkButton"), QStringLiteral("0"));
    ini.writeString(QStringLiteral("T3S1"), QStringLiteral("ShowDeleteTextButton"), QStringLiteral("0"));
    // The page number is unchanged, so the same page is built again, now with the new settings.
    Sideskift();
    advance(1000);
    ASSERT_TRUE(panel->isVisible()) << "the backspace button alone keeps the panel";
    EXPECT_FALSE(form->btnOkRightText()->isVisible());
    EXPECT_FALSE(form->btnSletTekst()->isVisible());

    // An empty object list gives a page without fields, so nothing on it can call for the panel.
    ini.writeString(QStringLiteral("Side2"), QStringLiteral("Objstr"), QString());
    viewerState().CurrentPage = 2;
    Sideskift();
    advance(1000);
    EXPECT_TRUE(panel->isHidden()) << "a page without answer fields shows no panel";
}
