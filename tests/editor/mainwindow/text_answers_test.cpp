/*
 * Drives the ways an answer reaches a text field in test mode: a word button, a double-clicked
 * word and typing, followed by the judging of the text and the actions it sets off. The fixture
 * writes a small project, lets the page's own loaders build the controls from it, and puts a
 * recorder in place of the neighbour services, so a test can compare the actions and their order
 * with a list of strings. Time is a manual clock that a helper moves on after each button click.
 * The settings store and the neighbour pointers are reached through free functions and outlive a
 * test, so setup and the recorder's destructor have to reset them.
 */
#include "controls/rich_edit_with_links.h"
#include "controls/zel_button.h"
#include "core/ini_document.h"
#include "core/windows_color.h"
#include "core/scripted_dialog_service.h"
#include "core/settings_store.h"
#include "core/ui_language.h"
#include "editor/events/click_neighbour_services.h"
#include "editor/events/event_sounds.h"
#include "editor/mainwindow/main_form.h"
#include "editor/mainwindow/main_form_timers.h"
#include "editor/mainwindow/object_mouse.h"
#include "editor/mainwindow/text_answers.h"
#include "editor/objects/object_builders.h"
#include "editor/objects/text_field_content.h"
#include "media/event_sound_rule.h"
#include "platform/timer.h"
#include "support/manual_clock_scope.h"
#include "support/test_project.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace quorelle;

namespace {

/// Records the answer actions; waits move the test clock.
class AnswerActions : public editor::ClickNeighbourServices, public editor::MouseNeighbourServices
{
public:
    // Keeps references to the fixture's list and clock, and registers itself for both roles at
    // once, so from here on the editor's calls land in the list.
    AnswerActions(QStringList &calls, test::ManualClockScope &clock) : m_calls(calls), m_clock(clock)
    {
        editor::setClickNeighbours(this);
        editor::setMouseNeighbours(this);
    }
    // Unregisters both roles, so that no later call goes to a destroyed recorder.
    ~AnswerActions() override
    {
        editor::setClickNeighbours(nullptr);
        editor::setMouseNeighbours(nullptr);
    }
    void ShowObjectsFromKey(const QString &section, const QString &key) override
    {
        m_calls << QStringLiteral("show %1 %2").arg(section, key);
    }
    void HideObjectsFromKey(const QString &section, const QString &key) override
    {
        m_calls << QStringLiteral("hide %1 %2").arg(section, key);
    }
    void ChangePageOnEvent(const QString &trigger) override { m_calls << QStringLiteral("page ") + trigger; }
    void StartTimeline(const QString &name) override { m_calls << QStringLiteral("start ") + name; }
    void StopTimeline(const QString &name) override { m_calls << QStringLiteral("stop ") + name; }
    void ScorePointEvent(const QString &identifier) override { m_calls << QStringLiteral("point ") + identifier; }
    // Pressing a button in test mode may be taken for the start of a drag. These empty bodies
    // leave the control where it is, which the geometry checks rely on.
    void DragObjectInTestMode(QWidget *, int, int) override {}
    void DropDraggedObject(QWidget *) override {}
    // Returns at once: a wait of 500 moves the clock on by 500 ms and runs the timers that have
    // come due, so code after the wait sees the state it would see in real time. The cast needs a
    // wait that is not negative, since -1 would become a huge step.
    void WaitWithMessages(int ms) override
    {
        m_clock.clock.advance(quint64(ms));
        platform::fireDueTimers();
    }

private:
    QStringList &m_calls;
    test::ManualClockScope &m_clock;
};

// TextTarget makes T1S1 the receiving field. It has AcceptOR=1 and no Readonly key, while T2S1 is
// writable and carries the success and error actions. ErrorVis and ErrorSkjul name the same object
// on purpose, for the test of the wrong answer.
const char *kProject = "[Project]\n"
                       "[Side1]\nTextTarget=T1S1\n"
                       "[T1S1]\nLeft=10\nTop=10\nWidth=300\nHeight=40\nRightText=jeg kan lide is\nAcceptOR=1\n"
                       "[T2S1]\nLeft=10\nTop=300\nWidth=300\nHeight=40\nReadonly=0\nRightText=Hund\n"
                       "ExecuteOnlyRightOnOkButton=0\nSuccesVis=K1S1\nSuccesSkjul=K2S1\n"
                       "StartTimelineSucces=Tid_1\nErrorVis=K2S1\nErrorSkjul=K2S1\nStopTimelineError=Tid_2\n";

// Places button n at 20 + 100 * n, so K1S1 starts at 120 and K4S1 at 420, with gaps of 20 between
// buttons 80 wide. The caption is filled in last, so a percent sign in it is not taken for a
// placeholder, and it must be Latin-1.
QString button(int n, const char *caption)
{
    return QStringLiteral("[K%1S1]\nLeft=%2\nTop=100\nWidth=80\nHeight=40\nSendText=1\nCaption=%3\n")
        .arg(n)
        .arg(20 + 100 * n)
        .arg(QLatin1String(caption));
}

/// The main window in test mode on a page with a word-by-word receiving field, an answer
/// field and word buttons, built by the page's builders.
class TextAnswers : public ::testing::Test
{
protected:
    // K5S1 is written out by hand because the helper would give it SendText=1; it is the one
    // button here that must send nothing.
    TextAnswers()
        : project(QString::fromLatin1(kProject) + button(1, "jeg") + button(2, "kan") + button(3, "hund")
                      + button(4, "a") + QStringLiteral("[K5S1]\nLeft=600\nTop=100\nWidth=80\nHeight=40\nCaption=nej\n"),
                  QStringLiteral("Svar"))
    {
    }
    void SetUp() override
    {
        // The count of wrong words is kept in this file, so it goes before the form is created.
        QFile::remove(core::SettingsIni().filePath());
        core::setUILanguage(core::Language::Danish);
        editor::MainFormOptions options;
        options.programDataFolder = programData.path() + QLatin1Char('/');
        options.parameters = {project.projectFile()};
        form = std::make_unique<editor::TMainForm>(options);
        form->ReopenProjectIni();
        form->setCurrentPage(1);
        form->show();
        // Test mode is set before the objects are loaded, so the loaders already run in the mode
        // under test.
        form->setEditMode(false);
        for (const char *name : {"K1S1", "K2S1", "K3S1", "K4S1", "K5S1"})
            editor::LoadButtonObject(QLatin1String(name));
        editor::LoadTextFieldObject(QStringLiteral("T1S1"));
        editor::LoadTextFieldObject(QStringLiteral("T2S1"));
        for (QWidget *c : form->findChildren<QWidget *>(QRegularExpression(QStringLiteral("^[KT][0-9]S1$"))))
            c->show();
        editor::SoundFree().freeAll();
        // Loading and showing the page may already have recorded actions; a test should see only
        // its own.
        calls.clear();
    }
    // Members are destroyed in reverse order, which would take the recorder away before the form.
    // Resetting here lets the form go while recorder and clock still exist.
    void TearDown() override { form.reset(); }

    controls::TRichEditWithLinks *field(const char *name) const
    {
        return form->findChild<controls::TRichEditWithLinks *>(QLatin1String(name));
    }
    // The assertion leaves only this helper, not the calling test. The second added afterwards
    // lets short blocks and delays run out before the next click.
    void click(const char *name)
    {
        QWidget *c = form->findChild<QWidget *>(QLatin1String(name));
        ASSERT_NE(c, nullptr) << name;
        QTest::mousePress(c, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseRelease(c, Qt::LeftButton, {}, QPoint(10, 10));
        clock.clock.advance(1000);
        platform::fireDueTimers();
    }

    // The order of the members matters: the recorder at the end refers to the clock and the list,
    // so both must be declared before it.
    test::ManualClockScope clock{5000};
    test::TestProject project;
    QTemporaryDir programData;
    core::ScopedScriptedDialogs dialogs;
    std::unique_ptr<editor::TMainForm> form;
    QStringList calls;
    AnswerActions actions{calls, clock};
};

} // namespace

// The right answer is "jeg kan lide is". After "jeg kan" the next word due is "lide", so "hund" is
// refused: the first time the count becomes 1, the second time it is removed.
TEST_F(TextAnswers, ButtonsSendOnlyTheExpectedWordIntoAWordByWordField)
{
    ASSERT_EQ(form->AnswerField(), field("T1S1"));
    click("K1S1");
    click("K5S1"); // a button without SendText sends nothing
    click("K2S1");
    EXPECT_EQ(field("T1S1")->toPlainText(), QStringLiteral("jeg kan"));

    click("K3S1");
    EXPECT_EQ(core::SettingsIni().readInteger(QStringLiteral("QTB/Temp"), QStringLiteral("countWrong"), 0), 1);
    click("K3S1");
    EXPECT_EQ(field("T1S1")->toPlainText(), QStringLiteral("jeg kan"));
    EXPECT_FALSE(core::SettingsIni().valueExists(QStringLiteral("QTB/Temp"), QStringLiteral("countWrong")))
        << "the hint clears the count";
}

TEST_F(TextAnswers, ASingleLetterArrivesInUpperCaseWithoutWordByWordAnswers)
{
    // Written after the field was built, so the setting has to be read when the word is sent. With
    // it on, "a" would be judged as a wrong word.
    form->ProjectIni().writeBool(QStringLiteral("T1S1"), QStringLiteral("AcceptOR"), false);
    click("K4S1");
    EXPECT_EQ(field("T1S1")->toPlainText(), QStringLiteral("A"));
}

// Each key press is a change of text and so a chance to judge it. Comparing the whole list shows
// that the actions ran for "Hund" alone and not a second time.
TEST_F(TextAnswers, TypingTheRightAnswerRunsItsActionsOnce)
{
    controls::TRichEditWithLinks *f = field("T2S1");
    f->setFocus();
    QTest::keyClicks(f, QStringLiteral("Hu"));
    EXPECT_TRUE(calls.isEmpty()) << "a wrong answer waits for the OK button";
    QTest::keyClicks(f, QStringLiteral("nd"));
    // Hiding comes before showing, so an object named in both lists would end up visible.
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
    calls.clear();
    // The second argument stands for the OK button, which makes the wrong text count now instead
    // of waiting for more typing.
    editor::CheckTextAnswer(f, QStringLiteral("OK"));
    EXPECT_EQ(f->toPlainText(), QString());
    // ErrorSkjul equals ErrorVis, so nothing is hidden.
    const QStringList expected = {QStringLiteral("show T2S1 ErrorVis"), QStringLiteral("page GoToErrorPage"),
                                  QStringLiteral("stop Tid_2")};
    EXPECT_EQ(calls, expected);
}

// A button fills T1S1 and a key press fills T2S1, so both texts change; the difference in saving
// comes from Readonly alone.
TEST_F(TextAnswers, InTestModeOnlyAWritableFieldSavesItsText)
{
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
    clock.clock.advance(600);
    platform::fireDueTimers();
    // The found cursor stands behind the "a", so the point lies inside the word. The rectangle is
    // in viewport coordinates, hence the double click on the viewport.
    const QPoint onWord = f->cursorRect(f->document()->find(QStringLiteral("a"))).center();
    QTest::mouseDClick(f->viewport(), Qt::LeftButton, {}, onWord);
    EXPECT_EQ(field("T1S1")->toPlainText(), QStringLiteral("kat"));

    // The manual clock stands still between this start and the double click, so the block cannot
    // run out early.
    form->timers().tiDblClickBlocked->start(); // an answer check has just run
    QTest::mouseDClick(f->viewport(), Qt::LeftButton, {}, onWord);
    EXPECT_EQ(field("T1S1")->toPlainText(), QStringLiteral("kat"));
}

TEST_F(TextAnswers, TwoWrongWordsHintTheExpectedButtonAndTheNextRightWordRestoresIt)
{
    core::IniDocument &ini = form->ProjectIni();
    // K6S1 overlaps K5S1, which starts at 600. This does no harm, as the test hands its mouse
    // events straight to the named widget.
    const QString lide = QStringLiteral("K6S1");
    ini.writeInteger(lide, QStringLiteral("Left"), 620);
    ini.writeInteger(lide, QStringLiteral("Top"), 100);
    ini.writeInteger(lide, QStringLiteral("Width"), 80);
    ini.writeInteger(lide, QStringLiteral("Height"), 40);
    ini.writeInteger(lide, QStringLiteral("FontSize"), 10);
    ini.writeBool(lide, QStringLiteral("SendText"), true);
    ini.writeString(lide, QStringLiteral("Caption"), QStringLiteral("lide"));
    editor::LoadButtonObject(lide);
    auto *hint = form->findChild<controls::TZelbutton *>(lide);
    auto *other = form->findChild<controls::TZelbutton *>(QStringLiteral("K1S1"));
    ASSERT_NE(hint, nullptr);
    hint->show();
    const QRect home = hint->geometry();
    // A font set in points reports a pixel size of -1, so the point size is used then; both
    // readings must come from the same unit to be comparable.
    const auto size = [](const QFont &f) { return f.pixelSize() > 0 ? qreal(f.pixelSize()) : f.pointSizeF(); };
    const qreal homeFont = size(hint->font());

    click("K1S1");
    click("K2S1");
    click("K3S1");
    EXPECT_EQ(hint->geometry(), home) << "one wrong word gives no hint";
    click("K3S1");
    // Seven pixels on each side: 620,100 with 80 x 40 becomes 613,93 with 94 x 54.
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
