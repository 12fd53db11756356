/*
 * Drives the line reader through its buttons, menu items and timers, in test mode and in edit
 * mode, and checks what it shows, which timers run and what reaches the project file. The fixture
 * writes a small project to disk, opens the main form on it, puts a hand-driven clock in place and
 * then shows page 1, which brings the reader up. Time passes only as a test calls advance, so line
 * changes, speech delays and page turns fall at known moments. Settings are mostly checked by
 * loading the project file again, not by asking the open form.
 */
#include "core/base/scripted_dialog_service.h"
#include "core/project/ini_document.h"
#include "core/text/ui_language.h"
#include "editor/common/language/translate_main_form.h"
#include "editor/events/function_buttons.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/base/main_form_timers.h"
#include "editor/mainwindow/testmode/line_reader.h"
#include "editor/open_main_form.h"
#include "editor/project/open_project.h"
#include "editor/project/project_neighbours.h"
#include "editor/recording_voice.h"
#include "media/sound/event_sound_rule.h"
#include "platform/timer.h"
#include "support/line_reader_page.h"
#include "support/manual_clock_scope.h"
#include "support/status_check.h"
#include "support/test_project.h"
#include "support/waiting_clock_driver.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolButton>

#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace quorelle;

namespace {

// Both text fields carry SLD=1, so the order in Objstr decides: T1S1 stands first and is the one
// read. Page 2 has no objects at all, which makes it the place to see the box hide.
const char *kLineReaderProject = "[Side1]\nObjstr= T1S1 T2S1 K1S1\n"
                       "[T1S1]\nLeft=10\nTop=10\nWidth=300\nHeight=40\nSLD=1\nVisObjekt=0\n"
                       "[T2S1]\nLeft=10\nTop=300\nWidth=300\nHeight=40\nSLD=1\nVisObjekt=0\n"
                       "[K1S1]\nLeft=400\nTop=300\nWidth=80\nHeight=40\nCaption=frem\nSLDButton=SLD:Play\n"
                       "[Side2]\nObjstr=\n";

/// The main window on page 1 of a project whose first field feeds the line reader.
class LineReaderFixture : public ::testing::Test
{
protected:
    /// `firstText`: the reading field's text file, none when not given.
    void open(const QString &settings, bool editMode,
              const std::optional<QByteArray> &firstText = QByteArray("a*b*\n\nsecond\nthird\n"))
    {
        // A test may call open several times, as the loops below do. The old form and clock must
        // be gone before the project they were opened on is replaced.
        TearDown();
        project = std::make_unique<test::TestProject>(QString::fromLatin1(kLineReaderProject) + settings);
        // No value leaves the field without a file, while an empty QByteArray writes an empty one;
        // these are two different cases for the reader.
        if (firstText)
            project->writeDataFile(QStringLiteral("tekster/T1S1.txt"), *firstText);
        // A text unlike the first field's, so reading from the wrong field would show at once.
        project->writeDataFile(QStringLiteral("tekster/T2S1.txt"), "other field\n");
        project->writeDataFile(QStringLiteral("tekster/sn.qtt"), "Side1\r\nSide2\r\nSlut\r\n");
        project->writeDataFile(QStringLiteral("tekster/st.qtt"), "1\r\n2\r\n1000000\r\n");
        start(editMode);
    }
    /// The main window (again) on page 1 of the project as it is on disk.
    void start(bool editMode)
    {
        // The project itself is left alone here, so calling start without open reopens what
        // earlier steps stored on disk.
        TearDown();
        form = test::StartMainFormOn(project->projectFile());
        ASSERT_TRUE(form->ProjectIniOpen());
        // The clock is in place before the page is shown, so that the timers the page starts count
        // in test time.
        clock = std::make_unique<test::ManualClockScope>(1000000);
        waits = std::make_unique<test::WaitingClockDriver>(10);
        form->setEditMode(editMode);
        editor::SoundFree().freeAll();
        editor::projectNeighbours().ShowPage(1);
        // The reader is borrowed, not owned, and must be fetched again after each start, since the
        // form before it is gone.
        reader = editor::lineReader();
        ASSERT_NE(reader, nullptr);
    }
    void TearDown() override
    {
        // The driver moves the clock, so it goes first, and the form goes last. Resetting an empty
        // pointer does nothing, which lets open and start call this before anything exists.
        waits.reset();
        clock.reset();
        form.reset();
    }
    void advance(int ms)
    {
        // Time goes in steps of 100 ms, rounded up: 1100 gives eleven steps, 250 would give three.
        // Firing after each step lets a timer started by another timer run within the same call.
        for (int passed = 0; passed < ms; passed += 100) {
            clock->clock.advance(100);
            platform::fireDueTimers();
        }
    }
    QString shown() const { return reader->meSLineD->toPlainText(); }

    std::unique_ptr<test::TestProject> project;
    std::unique_ptr<editor::TMainForm> form;
    std::unique_ptr<test::ManualClockScope> clock;
    std::unique_ptr<test::WaitingClockDriver> waits;
    editor::LineReader *reader = nullptr;
};

TEST_F(LineReaderFixture, ManualReadingShowsBlocksSkipsEmptyLinesAndTurnsThePageAtTheEnd)
{
    open(QStringLiteral("[SLineD]\nAuto=0\n"), false);
    ASSERT_FALSE(reader->pnlSLineD->isHidden());
    // The first marked field in page order feeds the reader.
    EXPECT_EQ(reader->SLDfelt->objectName(), QStringLiteral("T1S1"));
    // -1 means that no line has been shown yet; the first one comes by itself within the next
    // second, also when reading by hand.
    EXPECT_EQ(reader->SLDIndex, -1);
    advance(1000);
    // The stars split a line into rows: "a*b*" gives "a", "b" and, after the last star, an empty
    // row.
    EXPECT_EQ(reader->shownBlock(), (QStringList{"a", "b", ""}));
    EXPECT_EQ(form->SLDIndex(), 0);
    reader->btnSLDForward->click();
    EXPECT_EQ(shown(), QStringLiteral("second"));
    EXPECT_FALSE(reader->btnSLDBack->isHidden());
    reader->btnSLDForward->click();
    EXPECT_EQ(shown(), QStringLiteral("third"));
    // The index counts lines with text: "a*b*" is 0, "second" 1 and "third" 2, though an empty
    // line stands between the first two in the file.
    EXPECT_EQ(reader->SLDIndex, 2);
    // Back at the first line shows the first line again.
    reader->btnSLDBackClick();
    reader->btnSLDBackClick();
    reader->btnSLDBackClick();
    // Three presses from index 2 go to 1, to 0 and then stay at 0; the index does not fall back to
    // -1.
    EXPECT_EQ(reader->SLDIndex, 0);
    EXPECT_EQ(reader->shownBlock(), (QStringList{"a", "b", ""}));
    EXPECT_TRUE(reader->btnSLDBack->isHidden());
    reader->btnSLDForwardClick();
    reader->btnSLDForwardClick();
    // Reaching the last line does not turn the page; that takes one more forward.
    EXPECT_EQ(form->CurrentPage(), 1);
    // The page's "sld:play" button runs the same forward: past the last line the page turns.
    form->SelectObject().Ctrl = form->findChild<QWidget *>(QStringLiteral("K1S1"));
    // The call takes no argument: it works on the control put in SelectObject, so that must be set
    // first.
    editor::ExecuteLineReaderButton();
    EXPECT_EQ(form->CurrentPage(), 2);
    advance(1000);
    EXPECT_TRUE(reader->pnlSLineD->isHidden());
}

// A field with no text lines used to count as one empty line: by hand the page turned
// away a second after it showed, and in automatic reading the line timer ran for ever.
TEST_F(LineReaderFixture, AFieldWithoutLinesReadsNothingAndKeepsThePage)
{
    for (const test::LineReaderFieldWithoutLines &c : test::kLineReaderFieldsWithoutLines()) {
        open(QStringLiteral("[SLineD]\n") + QLatin1String(c.settings), false, c.text);
        // Fetched inside the loop because each open builds a new form with its own timers.
        const editor::MainFormTimers &t = form->timers();
        advance(3000);
        // The forward press comes between two waits, so both the reader's own start and a start by
        // hand get time to turn the page wrongly.
        reader->btnSLDForward->click();
        advance(3000);
        EXPECT_EQ(form->CurrentPage(), 1) << c.what;
        EXPECT_EQ(reader->SLDIndex, -1) << c.what;
        EXPECT_FALSE(t.tiSLineD->isActive()) << c.what;
        EXPECT_FALSE(t.tiSLDNextPage->isActive()) << c.what;
        EXPECT_FALSE(t.tiSLDSoundDelay->isActive()) << c.what;
    }
}

TEST_F(LineReaderFixture, SingleLineModeRunsTheMarkersTogether)
{
    open(QStringLiteral("[SLineD]\nAuto=0\nMLines=0\n"), false);
    advance(1000);
    // With MLines=0 the stars only vanish: "a*b*" becomes "ab", with no space or line break in
    // their place.
    EXPECT_EQ(shown(), QStringLiteral("ab"));
    // Width fitting from the set-up never leaves the box below 400.
    EXPECT_GE(reader->pnlSLineD->width(), 400);
}

TEST_F(LineReaderFixture, AutomaticReadingStopsAfterTheLastLineWithoutPageChange)
{
    // Speed counts seconds per line, so with Speed=1 the three lines come at 1000, 2000 and 3000
    // ms. PageC=0 is what keeps the page.
    open(QStringLiteral("[SLineD]\nPageC=0\nSpeed=1\nSoundDelay=5000\n"), false);
    const editor::MainFormTimers &t = form->timers();
    advance(1000);
    EXPECT_TRUE(t.tiSLineD->isActive());
    EXPECT_EQ(reader->SLDIndex, 0);
    advance(1000);
    EXPECT_EQ(shown(), QStringLiteral("second"));
    advance(1000);
    EXPECT_EQ(shown(), QStringLiteral("third"));
    EXPECT_FALSE(t.tiSLineD->isActive());
    // The page timer is started even with PageC=0. An active timer here is therefore no sign that
    // the page will turn; only the wait below settles that.
    EXPECT_TRUE(t.tiSLDNextPage->isActive());
    advance(3000);
    EXPECT_EQ(form->CurrentPage(), 1);
    EXPECT_EQ(shown(), QStringLiteral("third"));
}

TEST_F(LineReaderFixture, AutomaticReadingTurnsThePageAndBackStopsIt)
{
    open(QStringLiteral("[SLineD]\nSpeed=1\n"), false);
    const editor::MainFormTimers &t = form->timers();
    advance(2000);
    EXPECT_EQ(reader->SLDIndex, 1);
    reader->btnSLDBackClick();
    // Going back ends automatic reading: the line timer stops, and the forward button takes the
    // place of the pause button.
    EXPECT_FALSE(t.tiSLineD->isActive());
    EXPECT_EQ(reader->SLDIndex, 0);
    EXPECT_FALSE(reader->btnSLDForward->isHidden());
    EXPECT_TRUE(reader->btnSLDPause->isHidden());
    // Forward again starts over at the first line, and after the last the page turns.
    reader->btnSLDForwardClick();
    EXPECT_EQ(reader->SLDIndex, 0);
    advance(2000);
    EXPECT_EQ(shown(), QStringLiteral("third"));
    advance(1000);
    EXPECT_EQ(form->CurrentPage(), 2);
}

TEST_F(LineReaderFixture, SpeedStepsStopAtTheEndsAndAreStored)
{
    const struct
    {
        int speed;
        const char *command;
        // Speed runs from 1 to 20. A step past either end leaves the value as it was, while 4 goes
        // up to 5.
        int stored;
    } cases[] = {{20, "miSLDUpSpeedClick", 20}, {1, "miSLDDownSpeedClick", 1}, {4, "miSLDUpSpeedClick", 5}};
    for (const auto &c : cases) {
        open(QStringLiteral("[SLineD]\nSpeed=%1\n").arg(c.speed), true);
        reader->RunCommand(QLatin1String(c.command));
        EXPECT_EQ(form->timers().tiSLineD->interval(), c.stored * 1000) << c.speed;
        // Loaded afresh from disk, so a value that only the open form knows would fail the check.
        core::IniDocument saved;
        ASSERT_TRUE(saved.load(project->projectFile()));
        EXPECT_EQ(saved.readInteger(QStringLiteral("SLineD"), QStringLiteral("Speed"), 0), c.stored) << c.speed;
        form.reset();
    }
}

TEST_F(LineReaderFixture, SwitchingAutomaticRestartsAtTheFirstLine)
{
    open(QStringLiteral("[SLineD]\nAuto=0\n"), false);
    advance(1000);
    reader->btnSLDForwardClick();
    EXPECT_EQ(reader->SLDIndex, 1);
    reader->miSLDAuto->trigger();
    EXPECT_EQ(reader->SLDIndex, 0);
    EXPECT_TRUE(form->timers().tiSLineD->isActive());
    // Automatic reading is the default, so switching it on removes Auto=0 instead of writing a 1.
    EXPECT_FALSE(form->ProjectIni().valueExists(QStringLiteral("SLineD"), QStringLiteral("Auto")));
}

TEST_F(LineReaderFixture, EditModeStepsWithoutTimersAndAPageWithoutFieldHidesTheBox)
{
    open(QString(), true);
    EXPECT_FALSE(reader->pnlSLDSettings->isHidden());
    advance(2000);
    // In edit mode no line comes by itself, unlike in test mode, where the first would be up by
    // now. The three presses then go from -1 to 0, 1 and 2.
    EXPECT_EQ(reader->SLDIndex, -1);
    reader->btnSLDForwardClick();
    reader->btnSLDForwardClick();
    reader->btnSLDForwardClick();
    EXPECT_EQ(reader->SLDIndex, 2);
    // The button goes away at the last line, so an author stepping through the text cannot press
    // on from there.
    EXPECT_TRUE(reader->btnSLDForward->isHidden());
    EXPECT_FALSE(form->timers().tiSLDSoundDelay->isActive());
    editor::projectNeighbours().ShowPage(2);
    EXPECT_TRUE(reader->pnlSLineD->isHidden());
}

} // namespace

namespace {

// Reads the project from disk on each call, so what a test finds here has really been written. A
// document fetched earlier does not follow later changes.
core::IniDocument savedProject(const test::TestProject &project)
{
    core::IniDocument saved;
    // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns nothing.
    EXPECT_TRUE(test::Succeeded(saved.load(project.projectFile())));
    return saved;
}

TEST_F(LineReaderFixture, MenuTogglesAndSoundDelayAreStoredAtOnce)
{
    open(QString(), true);
    const QString section = QStringLiteral("SLineD");
    // Speech on switches the recorded sound off; the recorded sound on switches speech off.
    reader->miSLDPlayTTT->trigger();
    core::IniDocument saved = savedProject(*project);
    // The fallback given is the opposite of the value expected, so a missing key fails the check
    // as well.
    EXPECT_TRUE(saved.readBool(section, QStringLiteral("PlayTTT"), false));
    EXPECT_FALSE(saved.readBool(section, QStringLiteral("PlayS"), true));
    reader->miSLDPlaySound->trigger();
    saved = savedProject(*project);
    // Recorded sound on and speech off are both defaults, so going back to them deletes the two
    // keys.
    EXPECT_FALSE(saved.valueExists(section, QStringLiteral("PlayS")));
    EXPECT_FALSE(saved.valueExists(section, QStringLiteral("PlayTTT")));
    // The ticks are set as the menu opens. No menu opens in this test, so its handler is called
    // before the ticks are read.
    reader->PopupMenuSLDPopup();
    EXPECT_TRUE(reader->miSLDPlaySound->isChecked());
    EXPECT_FALSE(reader->miSLDPlayTTT->isChecked());

    // Delay "1" is the default and deletes the key; "0" writes 0.
    QAction *d0 = reader->miSoundDelay->findChild<QAction *>(QStringLiteral("D0"));
    QAction *d1 = nullptr;
    // findChild sees only actions that descend from the menu, while actions() also lists those
    // owned elsewhere.
    for (QAction *a : reader->miSoundDelay->actions()) {
        if (a->objectName() == QLatin1String("D0"))
            d0 = a;
        if (a->objectName() == QLatin1String("D1"))
            d1 = a;
    }
    ASSERT_TRUE(d0 && d1);
    d0->trigger();
    EXPECT_EQ(savedProject(*project).readString(section, QStringLiteral("SoundDelay"), QString()), QStringLiteral("0"));
    reader->PopupMenuSLDPopup();
    EXPECT_TRUE(d0->isChecked());
    EXPECT_FALSE(d1->isChecked());
    d1->trigger();
    EXPECT_FALSE(savedProject(*project).valueExists(section, QStringLiteral("SoundDelay")));
    reader->PopupMenuSLDPopup();
    EXPECT_TRUE(d1->isChecked());
    EXPECT_FALSE(d0->isChecked());

    // A default-true key is stored only while false.
    reader->miSLDCenterText->trigger();
    EXPECT_EQ(savedProject(*project).readString(section, QStringLiteral("CenterT"), QString()), QStringLiteral("0"));
    reader->miSLDCenterText->trigger();
    EXPECT_FALSE(savedProject(*project).valueExists(section, QStringLiteral("CenterT")));
}

TEST_F(LineReaderFixture, WidthSpinStopsAt400AndGrowsWithoutLimit)
{
    open(QStringLiteral("[SLineD]\nwidth=415\n"), true);
    EXPECT_EQ(reader->pnlSLineD->width(), 415);
    // A step is 10 pixels: 415 goes to 405, the next would give 395 and is held at 400, and the
    // third changes nothing.
    reader->UpDownSLD->stepDown();
    EXPECT_EQ(reader->pnlSLineD->width(), 405);
    reader->UpDownSLD->stepDown();
    reader->UpDownSLD->stepDown();
    EXPECT_EQ(reader->pnlSLineD->width(), 400);
    EXPECT_EQ(reader->UpDownSLD->value(), 400);
    for (int i = 0; i < 300; ++i)
        reader->UpDownSLD->stepUp();
    // 300 steps of 10 on top of 400 give 3400, far wider than the window, and no upper limit cuts
    // in.
    EXPECT_EQ(reader->pnlSLineD->width(), 3400);
    EXPECT_EQ(savedProject(*project).readInteger(QStringLiteral("SLineD"), QStringLiteral("width"), 0), 3400);
}

TEST_F(LineReaderFixture, FontChangeKeepsTheBoxCentredAndIsStored)
{
    open(QStringLiteral("[SLineD]\nwidth=900\nleft=50\n"), true);
    core::ScopedScriptedDialogs dialogs;
    QFont small(QStringLiteral("Sans"));
    small.setPointSize(8);
    small.setBold(true);
    // The answer is queued before the click, so the font question is settled without a real
    // dialog.
    dialogs.answerFont(small);
    // Taken before the change. A box at 50 with width 900 has its centre at 500, so at width 400
    // it belongs at 300; the check allows one pixel for halves lost in whole-number division.
    const int centre = reader->pnlSLineD->x() + reader->pnlSLineD->width() / 2;
    reader->btnSLDFont->click();
    // The short lines of the project's texts bring the box down to its smallest width.
    EXPECT_EQ(reader->pnlSLineD->width(), 400);
    EXPECT_NEAR(reader->pnlSLineD->x() + reader->pnlSLineD->width() / 2, centre, 1);
    const core::IniDocument saved = savedProject(*project);
    EXPECT_EQ(saved.readInteger(QStringLiteral("SLineD"), QStringLiteral("FontSize"), 0), 8);
    // The style is stored as a number, and bold alone gives 1.
    EXPECT_EQ(saved.readInteger(QStringLiteral("SLineD"), QStringLiteral("FontStyle"), 0), 1);
    EXPECT_EQ(saved.readInteger(QStringLiteral("SLineD"), QStringLiteral("left"), 0), reader->pnlSLineD->x());
    // Cancelled: nothing changes.
    dialogs.answerFont(std::nullopt);
    reader->btnSLDFontClick();
    EXPECT_EQ(reader->pnlSLineD->width(), 400);
}

TEST_F(LineReaderFixture, SettingsSurviveAReloadOfTheProject)
{
    open(QStringLiteral("[SLineD]\nwidth=500\n"), true);
    reader->miSLDShowBorder->trigger();
    reader->UpDownSLD->stepUp();
    reader->miSLDUpSpeedClick();
    // start and not open, since open would write the project anew and lose the three changes.
    start(true);
    EXPECT_EQ(reader->pnlSLineD->width(), 510);
    // With no Speed in the project the reader begins at 4 seconds; one step up makes 5, or 5000
    // ms.
    EXPECT_EQ(form->timers().tiSLineD->interval(), 5000);
    EXPECT_EQ(static_cast<QFrame *>(reader->pnlSLineD)->frameStyle(), int(QFrame::NoFrame));
}

TEST_F(LineReaderFixture, EachLineIsSpokenAfterItsDelayAndAPlayingSoundHoldsTheNextLine)
{
    // The recorder is in place before the page opens, so no spoken line can slip past it.
    test::RecordingVoice voice;
    open(QStringLiteral("[SLineD]\nPlayTTT=1\nPlayS=0\nSpeed=2\n"), false);
    advance(1000);
    EXPECT_EQ(reader->SLDIndex, 0);
    EXPECT_TRUE(voice.texts().isEmpty());
    advance(1100);
    EXPECT_EQ(voice.texts(), QStringList{QStringLiteral("A\nB\n")}); // the voice reads upper case
    EXPECT_EQ(reader->SLDIndex, 0);
    advance(900);
    EXPECT_EQ(reader->SLDIndex, 1);
    // A line sound still playing: the reader waits for it, then 500 ms more.
    editor::SoundFree().MouseSoundFree = false;
    advance(2000);
    EXPECT_EQ(reader->SLDIndex, 1);
    // During the wait the line timer itself stands still, so an idle line timer does not mean that
    // reading has ended.
    EXPECT_FALSE(form->timers().tiSLineD->isActive());
    editor::SoundFree().MouseSoundFree = true;
    // 300 ms falls short of the extra 500, so the line must still stand; the next 500 carry it
    // past.
    advance(300);
    EXPECT_EQ(reader->SLDIndex, 1);
    advance(500);
    EXPECT_EQ(reader->SLDIndex, 2);
    // Either is right at this moment: the new line has been spoken, or its delay is still running.
    EXPECT_TRUE(voice.texts().contains(QStringLiteral("third")) || form->timers().tiSLDSoundDelay->isActive());
}

TEST_F(LineReaderFixture, ADelayThatComesToNothingSpeaksAtOnce)
{
    test::RecordingVoice voice;
    open(QStringLiteral("[SLineD]\nPlayTTT=1\nPlayS=0\nSpeed=1\nSoundDelay=2000\n"), false);
    advance(1000);
    EXPECT_EQ(reader->SLDIndex, 0);
    // The delay of 2000 is longer than the 1000 ms the line stays up. The line is spoken as it
    // appears, and no delay timer is left running.
    ASSERT_EQ(voice.texts().size(), 1);
    EXPECT_FALSE(form->timers().tiSLDSoundDelay->isActive());
}

TEST_F(LineReaderFixture, AWaitForASoundEndsWithThePage)
{
    open(QStringLiteral("[SLineD]\nSpeed=1\n"), false);
    advance(1000);
    editor::SoundFree().MouseSoundFree = false;
    advance(1000);
    EXPECT_EQ(reader->SLDIndex, 0);
    // The page is left while the reader still waits, and the sound is freed only afterwards. A
    // wait that outlived the page would then show a line on page 2.
    editor::projectNeighbours().ShowPage(2);
    editor::SoundFree().MouseSoundFree = true;
    advance(2000);
    EXPECT_EQ(reader->SLDIndex, -1);
    EXPECT_FALSE(form->timers().tiSLineD->isActive());
}

TEST_F(LineReaderFixture, PickedColourWaitsForThePageClickAndEscCancels)
{
    open(QString(), true);
    reader->btnPicSLDcolorMouseUp();
    EXPECT_TRUE(form->ColorPickMode);
    // The reader looks for the result as time passes; while the pick mode lasts it must write
    // nothing.
    advance(200);
    EXPECT_FALSE(form->ProjectIni().valueExists(QStringLiteral("SLineD"), QStringLiteral("Color")));
    // The page click picks the colour into the colour dialog and ends the pick mode.
    form->ColorDialog1()->setCurrentColor(QColor(0x12, 0x34, 0x56));
    // The end of the pick mode is the signal to take the colour, so the dialog must hold the new
    // colour before this flag falls.
    form->ColorPickMode = false;
    advance(100);
    // The stored number has red in its lowest byte: red 0x12, green 0x34 and blue 0x56 become
    // 0x563412.
    EXPECT_EQ(savedProject(*project).readInteger(QStringLiteral("SLineD"), QStringLiteral("Color"), -1), 0x563412);
    EXPECT_EQ(reader->meSLineD->palette().color(QPalette::Base), QColor(0x12, 0x34, 0x56));

    // Without this the key from the first pick would still be there and the check after Esc could
    // not tell.
    form->ProjectIni().deleteKey(QStringLiteral("SLineD"), QStringLiteral("Color"));
    reader->btnPicSLDcolorMouseUp();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(form.get(), &esc);
    EXPECT_FALSE(form->ColorPickMode);
    // Esc ends the mode through the same flag as a pick, and the dialog still holds the earlier
    // colour, so the wait shows that a cancel is told apart from a pick.
    advance(200);
    EXPECT_FALSE(form->ProjectIni().valueExists(QStringLiteral("SLineD"), QStringLiteral("Color")));
}

TEST_F(LineReaderFixture, SpeechChoiceIsStoredAndShownInTheOtherWindows)
{
    struct Windows : editor::LineReaderNeighbours
    {
        // Keeps each call in order, so the check at the end also catches a missing or doubled one.
        QList<bool> shown;
        void ShowSpeechChoice(bool external) override { shown << external; }
    } windows;
    editor::setLineReaderNeighbours(&windows);
    open(QString(), true);
    reader->miUseExternTTT->trigger();
    EXPECT_EQ(savedProject(*project).readString(QStringLiteral("Project"), QStringLiteral("AutoSpeak"), QString()),
              QStringLiteral("External"));
    reader->PopupMenuSLDPopup();
    EXPECT_TRUE(reader->miUseExternTTT->isChecked());
    reader->miUseInternTTT->trigger();
    EXPECT_EQ(windows.shown, (QList<bool>{true, false}));
    // The listener lives on this test's stack, so the pointer to it must be taken back before the
    // test returns.
    editor::setLineReaderNeighbours(nullptr);
}

} // namespace

// Every press on the box wrote its place, moved or not.
TEST_F(LineReaderFixture, APressOnTheBoxWithoutAMoveWritesNoPlace)
{
    // The project gives a width but no left or top, so either key in the saved file could only
    // come from the press.
    open(QStringLiteral("[SLineD]\nwidth=900\n"), true);
    QWidget *handle = reader->pnlSLDToolbar;
    ASSERT_NE(handle, nullptr);
    // Press and release fall on the same point of the toolbar, with no move between them.
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(5, 5));
    const core::IniDocument saved = savedProject(*project);
    EXPECT_FALSE(saved.valueExists(QStringLiteral("SLineD"), QStringLiteral("left")));
    EXPECT_FALSE(saved.valueExists(QStringLiteral("SLineD"), QStringLiteral("top")));
}

// With English chosen the reader's menu speaks English throughout, also in the items the editor
// shares with the Viewer's reader.
TEST_F(LineReaderFixture, TheMenuFollowsTheInterfaceLanguage)
{
    open(QString(), false);
    // The language is shared by the whole program, so it is kept here and put back at the end for
    // the tests that follow.
    const core::Language before = core::UILanguage();
    core::setUILanguage(core::Language::English);
    editor::TranslateMainForm();
    EXPECT_EQ(reader->miPlaySLDSound->title(), QStringLiteral("Sound"));
    EXPECT_EQ(reader->miSLDSpeed->title(), QStringLiteral("Speed"));
    EXPECT_EQ(reader->miSLDAuto->text(), QStringLiteral("Automatically line change"));
    // The space at the end belongs to the caption and is compared too.
    EXPECT_EQ(reader->miSLDPlaySound->text(), QStringLiteral("Play recorded sound "));
    // Switching back shows that captions are replaced each time, not only on the first
    // translation.
    core::setUILanguage(core::Language::Danish);
    editor::TranslateMainForm();
    EXPECT_EQ(reader->miPlaySLDSound->title(), QStringLiteral("Lydafspilning"));
    core::setUILanguage(before);
}
