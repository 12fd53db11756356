/*
 * Plays the memory game on a real main window by pressing cards, then checks the cards, their
 * frames and the recorded service calls. A typical test opens a project built from text, switches
 * to test mode and presses two cards; the game asks the recording window to wait, judges the pair
 * and reports through the neighbour services. The recorders write into one shared list, so the
 * order of timelines, popups and page changes can be compared across services. Time stands still
 * until a click or a wait moves the manual clock and fires the due timers, so no test sits through
 * a real delay.
 */
#include "controls/objects/zel_button.h"
#include "core/base/scripted_dialog_service.h"
#include "core/project/media_listing.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/editing/object_mouse.h"
#include "editor/mainwindow/testmode/memory_game.h"
#include "editor/objects/object_builders.h"
#include "editor/objects/object_deletion.h"
#include "editor/open_main_form.h"
#include "editor/recording_click_neighbours.h"
#include "media/sound/event_sound_rule.h"
#include "media/wav_file.h"
#include "platform/timer.h"
#include "support/manual_clock_scope.h"
#include "support/test_project.h"
#include "support/waiting_clock_driver.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace quorelle;

namespace {

/// The memory window's services: what the game asks of it is recorded; waits move the test
/// clock and can run something in the middle (a page change, say).
class RecordingMemoryWindow : public editor::MemoryGameNeighbours
{
public:
    // Registers itself as the game's services for as long as it lives. It keeps references to the
    // list and the clock, so both must outlive it.
    RecordingMemoryWindow(QStringList &calls, test::ManualClockScope &clock) : m_calls(calls), m_clock(clock)
    {
        editor::setMemoryGameNeighbours(this);
    }
    ~RecordingMemoryWindow() override { editor::setMemoryGameNeighbours(nullptr); }
    void SetMemoryCardBack(QWidget *button) override { m_calls << QStringLiteral("back ") + button->objectName(); }
    void ShowMemoryChoicePopup(QWidget *first, QWidget *second) override
    {
        m_calls << QStringLiteral("popup %1 %2").arg(first->objectName(), second->objectName());
    }
    void FinishMemoryGame() override { m_calls << QStringLiteral("finish"); }
    // Counts the wait, runs the pending callback once, and only then moves the clock by the full
    // time and fires the timers. A callback therefore acts while the delay is still running,
    // before any timer that falls due at its end.
    void WaitWithMessages(int ms) override
    {
        waited += ms;
        if (duringWait) {
            // The callback is moved out and the member emptied before the call, so a callback may
            // install itself again for the next wait without being wiped afterwards.
            auto once = std::move(duringWait);
            duringWait = nullptr;
            once();
        }
        m_clock.clock.advance(quint64(ms));
        platform::fireDueTimers();
    }

    std::function<void()> duringWait;
    int waited = 0;

private:
    QStringList &m_calls;
    test::ManualClockScope &m_clock;
};

// QString::arg fills the lowest numbered marker first, so the arguments go by number and not by
// place in the text: number, value, half, left. card(2, 1, "B", 100) gives section K2S1 with
// Left=100, MemValue=1, MemAorB=B and Caption=Kort2.
QString card(int number, int value, const char *half, int left)
{
    return QStringLiteral("[K%1S1]\nLeft=%4\nTop=100\nWidth=60\nHeight=60\nMemValue=%2\nMemAorB=%3\nCaption=Kort%1\n")
        .arg(number)
        .arg(value)
        .arg(QLatin1String(half))
        .arg(left);
}

/// Two pairs on page 1: K1S1/K2S1 of value 1 and K3S1/K4S1 of value 2, halves A and B.
QString memoryProject(const QString &page, const QString &extra)
{
    // The extra text lands under [Project] and the page text under [Side1], so each must be empty
    // or whole key lines ending in a line break. K5S1 repeats value 1 and half A of K1S1; it is in
    // the file for every test but becomes a control only when five cards are asked for.
    return QStringLiteral("[Project]\n") + extra + QStringLiteral("[Side1]\nMemoryDelay=1000\n") + page
           + QStringLiteral("StartTimelineMemoryR=TidR\nStopTimelineMemoryR=0\n"
                            "StartTimelineMemoryW=TidW\nStopTimelineMemoryW=TidW2\n")
           + card(1, 1, "A", 20) + card(2, 1, "B", 100) + card(3, 2, "A", 180) + card(4, 2, "B", 260)
           + card(5, 1, "A", 340);
}

// The form is closed in TearDown, before the members are destroyed, so the recording services are
// still registered while the window shuts down.
class MemoryGame : public ::testing::Test
{
protected:
    // Opens a fresh project and form, and leaves the window in test mode with the cards loaded and
    // shown. A test that calls it twice resets the form first, because the old project is
    // destroyed here before the old form is replaced.
    void open(const QString &page = QString(), const QString &projectKeys = QString(), int cards = 4)
    {
        project = std::make_unique<test::TestProject>(memoryProject(page, projectKeys), QStringLiteral("Mem"));
        form = test::OpenMainFormOnPage1(programData.path(), project->projectFile());
        for (int i = 1; i <= cards; ++i) {
            editor::LoadButtonObject(QStringLiteral("K%1S1").arg(i));
            control(i)->show();
        }
        editor::SoundFree().freeAll();
        form->setEditMode(false);
        // Cleared last, so that nothing recorded while the project opened and the mode changed
        // counts as a call of the game.
        calls.clear();
    }
    void TearDown() override { form.reset(); }

    controls::TZelbutton *control(int number) const
    {
        return form->findChild<controls::TZelbutton *>(QStringLiteral("K%1S1").arg(number));
    }
    QWidget *named(const char *name) const { return form->findChild<QWidget *>(QLatin1String(name)); }
    // Presses inside the 60 x 60 card and lets the events run. The 3000 ms afterwards are longer
    // than the page's MemoryDelay of 1000, so one click never leaves a timer that would refuse the
    // next.
    void click(int number)
    {
        QTest::mouseClick(control(number), Qt::LeftButton, {}, QPoint(10, 10));
        QCoreApplication::processEvents();
        // The click road's own timer and the delay timer run out before the next click.
        clock.clock.advance(3000);
        platform::fireDueTimers();
    }
    /// The first card's frame shows exactly while a first card is open.
    bool firstCardOpen() const { return named("shScanFeltTop1")->isVisible(); }
    bool framesShown() const { return named("shScanFeltTop1")->isVisible() || named("shScanFeltTop2")->isVisible(); }
    // Filters the shared list down to what the memory game asked for, in the order it was asked.
    // Timeline starts and stops, popups, card backs, the finish and the memory page changes
    // remain.
    QStringList gameCalls() const
    {
        QStringList seen;
        for (const QString &line : calls) {
            // The click road's own lists and page change of every object click.
            if (!line.startsWith(QLatin1String("show ")) && !line.startsWith(QLatin1String("hide "))
                && line != QLatin1String("page ObjektKlikSideskift"))
                seen << line;
        }
        return seen;
    }

    test::ManualClockScope clock{5000};
    QTemporaryDir programData;
    core::ScopedScriptedDialogs dialogs;
    std::unique_ptr<test::TestProject> project;
    std::unique_ptr<editor::TMainForm> form;
    QStringList calls;
    test::RecordingClickNeighbours clickNeighbours{calls};
    // Declared after the clock and the list because it holds references to both; members are
    // destroyed in reverse order, so it unregisters before they go.
    RecordingMemoryWindow memory{calls, clock};
};

} // namespace

TEST_F(MemoryGame, FirstCardIsTurnedAndFramedSecondIsJudgedAfterTheDelay)
{
    open();
    // The caption is blanked first, so finding Kort1 again proves that the click restored it and
    // not the loading of the card.
    control(1)->setCaption(QString());
    click(1);
    EXPECT_EQ(control(1)->caption(), QStringLiteral("Kort1")) << "the card is turned face up";
    EXPECT_TRUE(firstCardOpen());
    // The card lies at 20, 100 and is 60 wide, so the top strip starts at 20 - 7 = 13 and 100 - 7
    // = 93, is 60 + 2 * 7 = 74 wide and 7 high.
    EXPECT_EQ(named("shScanFeltTop1")->geometry(), QRect(13, 93, 74, 7)) << "7 pixels around the card";
    EXPECT_TRUE(named("shScanFeltTop1")->isVisible());
    EXPECT_TRUE(gameCalls().isEmpty());

    click(2);
    EXPECT_GE(memory.waited, 1000) << "both cards stay open for MemoryDelay";
    EXPECT_FALSE(control(1)->isVisible());
    EXPECT_FALSE(control(2)->isVisible());
    // StopTimelineMemoryR is 0, so a right pair starts its timeline but records no stop, unlike
    // the wrong pair with its TidW2.
    EXPECT_EQ(gameCalls(), (QStringList{QStringLiteral("start TidR"), QStringLiteral("page GoToMemoryPageMR")}));
    EXPECT_FALSE(framesShown());
    EXPECT_FALSE(firstCardOpen());
    // The pair of value 2 is still on the page, so one right answer must not count as the end of
    // the game.
    EXPECT_FALSE(editor::AllMemoryPairsFound());
}

TEST_F(MemoryGame, TheLastPairRunsTheFinishingRoutineInsteadOfThePageChange)
{
    open();
    // The cards are pressed as pairs: 1 with 2, then 3 with 4, each an A half followed by a B half
    // of equal value.
    for (int i : {1, 2, 3, 4})
        click(i);
    EXPECT_TRUE(editor::AllMemoryPairsFound());
    // The second right pair still starts TidR, but finish stands where its page change would have
    // been.
    EXPECT_EQ(gameCalls(), (QStringList{QStringLiteral("start TidR"), QStringLiteral("page GoToMemoryPageMR"),
                                        QStringLiteral("start TidR"), QStringLiteral("finish")}));
}

TEST_F(MemoryGame, WrongPairsAreTurnedBackOrLeftOpenAndPopUpByMemPopup)
{
    // The page text goes to [Side1] and the project text to [Project]; second is the number of the
    // card pressed after K1S1.
    struct Case
    {
        const char *name;
        const char *page;
        const char *project;
        int second;
        QStringList expected;
    };
    // Both timeline calls come before any popup, page change or card back, in every case below.
    const QStringList wrongEnd = {QStringLiteral("start TidW"), QStringLiteral("stop TidW2")};
    // K1S1 has value 1. K3S1 has value 2, so 1 and 3 differ and bring the popup with MemPopup=2;
    // K5S1 has value 1 and the same half A, so 1 and 5 are a wrong pair that brings it with
    // MemPopup=1. MemoryOpenCards=1 drops the two back entries and keeps the rest.
    const Case cases[] = {
        {"different values", "", "", 3,
         wrongEnd + QStringList{QStringLiteral("page GoToMemoryPageMW"), QStringLiteral("back K1S1"),
                                QStringLiteral("back K3S1")}},
        {"open cards stay face up", "MemoryOpenCards=1\n", "", 3,
         wrongEnd + QStringList{QStringLiteral("page GoToMemoryPageMW")}},
        // Equal values with the same half are wrong, yet MemPopup 1 judges by value alone.
        {"equal values, same half", "", "MemPopup=1\n", 5,
         wrongEnd + QStringList{QStringLiteral("popup K1S1 K5S1"), QStringLiteral("page GoToMemoryPageMW"),
                                QStringLiteral("back K1S1"), QStringLiteral("back K5S1")}},
        {"MemPopup 2 for different values", "", "MemPopup=2\n", 3,
         wrongEnd + QStringList{QStringLiteral("popup K1S1 K3S1"), QStringLiteral("page GoToMemoryPageMW"),
                                QStringLiteral("back K1S1"), QStringLiteral("back K3S1")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Five cards, because one case needs K5S1 as a control.
        open(QLatin1String(c.page), QLatin1String(c.project), 5);
        click(1);
        click(c.second);
        EXPECT_EQ(gameCalls(), c.expected);
        EXPECT_TRUE(control(1)->isVisible());
        EXPECT_TRUE(control(c.second)->isVisible());
        // The caption stays even where a card back is expected, since the recording window only
        // notes the request and leaves the card as it is.
        EXPECT_EQ(control(c.second)->caption(), QStringLiteral("Kort%1").arg(c.second));
        EXPECT_FALSE(framesShown());
        EXPECT_FALSE(firstCardOpen());
        // The form must close before the next round replaces the project it has open.
        form.reset();
    }
}

// Waiting for sounds used to turn the cards back at once after the answer: the answer
// sound's length was never read.
TEST_F(MemoryGame, WaitingForSoundsKeepsTheCardsOpenWhileTheAnswerSounds)
{
    // The upper bound matters as much as the lower: with a margin of 200 ms a wait of 1000 cannot
    // pass for the 2000 ms sound, nor the reverse.
    const struct
    {
        const char *name;
        int soundMs; // 0: the page has no answer sound
        int openMs;
    } cases[] = {
        {"a 2 s answer sound", 2000, 2000},
        {"no answer sound: the page's delay", 0, 1000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        open(QStringLiteral("MemWFSound=1\n"));
        if (c.soundMs > 0)
            project->writeDataFile(QStringLiteral("lyd/1MW.wav"), test::wavBytes(c.soundMs));
        // The sound file appears after the project was opened, so a listing of the media made
        // earlier is dropped for the game to find it.
        core::forgetMediaListing();
        click(1);
        // Only the wait after the second card is measured; whatever the first click waited is left
        // out.
        memory.waited = 0;
        click(3);
        EXPECT_GE(memory.waited, c.openMs);
        EXPECT_LT(memory.waited, c.openMs + 200);
        EXPECT_TRUE(gameCalls().contains(QStringLiteral("back K3S1"))) << "the wrong pair is turned back";
        form.reset();
    }
}

TEST_F(MemoryGame, TheOpenFirstCardAgainAndEditModeDoNothing)
{
    open();
    click(1);
    // Pressing the open card again must not count as the second card of a pair, or the card would
    // be judged against itself.
    click(1);
    EXPECT_TRUE(firstCardOpen());
    EXPECT_FALSE(named("shScanFeltTop2")->isVisible());
    EXPECT_TRUE(control(1)->isVisible());
    EXPECT_TRUE(gameCalls().isEmpty());
    // The first card is still open here, so the edit mode half needs a new window to start from no
    // open card.
    form.reset();

    open();
    form->setEditMode(true);
    // An empty caption shows a turned card, since turning would write Kort2 back.
    control(2)->setCaption(QString());
    click(2);
    EXPECT_FALSE(firstCardOpen());
    EXPECT_EQ(control(2)->caption(), QString()) << "not turned in edit mode";
    EXPECT_FALSE(framesShown());
}

TEST_F(MemoryGame, ANegativeOrZeroDelayJudgesAtOnce)
{
    for (const char *delay : {"-500", "0"}) {
        SCOPED_TRACE(delay);
        open();
        // Written into the open project after loading, so the game has to read the delay when the
        // card is clicked and not when the page opens.
        form->ProjectIni().writeString(QStringLiteral("Side1"), QStringLiteral("MemoryDelay"), QLatin1String(delay));
        click(1);
        click(2);
        EXPECT_FALSE(control(2)->isVisible());
        // Neither value may reach the wait: -500 would otherwise lower the sum and 0 would be a
        // wait without purpose.
        EXPECT_EQ(memory.waited, 0);
        EXPECT_FALSE(memory.tiMemory()->isActive()) << "no timer left running that would refuse every later click";
        form.reset();
    }
}

TEST_F(MemoryGame, TextOrZeroMemValueIsNoCardAndAHugeOneStillPairs)
{
    open();
    core::IniDocument &ini = form->ProjectIni();
    // A text that is no number and an explicit 0 both have to leave the object outside the game,
    // so two clicks open no first card and judge nothing.
    ini.writeString(QStringLiteral("K1S1"), QStringLiteral("MemValue"), QStringLiteral("kat"));
    ini.writeString(QStringLiteral("K2S1"), QStringLiteral("MemValue"), QStringLiteral("0"));
    click(1);
    click(2);
    EXPECT_FALSE(firstCardOpen());
    EXPECT_TRUE(gameCalls().isEmpty());

    // One thousand million still fits a 32-bit signed integer, whose largest value is 2147483647,
    // so the two values compare equal and the cards pair.
    ini.writeString(QStringLiteral("K3S1"), QStringLiteral("MemValue"), QStringLiteral("1000000000"));
    ini.writeString(QStringLiteral("K4S1"), QStringLiteral("MemValue"), QStringLiteral("1000000000"));
    click(3);
    click(4);
    EXPECT_FALSE(control(3)->isVisible());
    EXPECT_FALSE(control(4)->isVisible());
}

TEST_F(MemoryGame, WhileTheDelayRunsCardPressesAreRefused)
{
    open();
    click(1);
    // Runs inside the wait that click(2) starts, at the moment both cards are open and the
    // judgement is still to come.
    memory.duringWait = [this] {
        EXPECT_TRUE(editor::mouseNeighbours().MemoryTurnRunning());
        QTest::mouseClick(control(3), Qt::LeftButton, {}, QPoint(10, 10));
        QCoreApplication::processEvents();
    };
    click(2);
    EXPECT_TRUE(control(3)->isVisible());
    // Had the third press been taken, K3S1 would now stand framed as the first card of a new turn.
    EXPECT_FALSE(firstCardOpen()) << "the third card did not open a new game";
    EXPECT_EQ(gameCalls(), (QStringList{QStringLiteral("start TidR"), QStringLiteral("page GoToMemoryPageMR")}));
}

TEST_F(MemoryGame, APageChangeInsideTheWaitEndsTheJudgement)
{
    open();
    click(1);
    memory.duringWait = [this] {
        // Frees the cards under judgement and moves to page 2 while the game is still inside its
        // wait, so after the wait the game must not touch either card.
        editor::ClearPageObjects();
        form->setCurrentPage(2);
    };
    click(2);
    EXPECT_FALSE(firstCardOpen());
    EXPECT_EQ(gameCalls(), QStringList{QStringLiteral("start TidR")}) << "nothing after the wait acts on the freed cards";
    EXPECT_FALSE(framesShown());

    // The next game starts afresh on the new page's cards.
    form->setCurrentPage(1);
    // Clearing the page removed its controls, so the card has to be loaded again before it can be
    // pressed.
    editor::LoadButtonObject(QStringLiteral("K3S1"));
    control(3)->show();
    click(3);
    EXPECT_TRUE(firstCardOpen());
}

TEST_F(MemoryGame, ShuffleButtonsFollowDoBlendAtEveryTestPageShow)
{
    open();
    // The page show's own waits run on the test clock.
    test::WaitingClockDriver waits(10);
    core::IniDocument &ini = form->ProjectIni();
    // ShowPage loads the objects named in this list, so the two shuffle buttons must be in it to
    // appear at all.
    ini.writeString(QStringLiteral("Side1"), QStringLiteral("Objstr"), QStringLiteral("K1S1 K8S1 K9S1"));
    // The two values are spelled with different capitals on purpose; case must not matter to how
    // they are read.
    ini.writeString(QStringLiteral("K8S1"), QStringLiteral("Function"), QStringLiteral("blend:no"));
    ini.writeString(QStringLiteral("K9S1"), QStringLiteral("Function"), QStringLiteral("Blend:Yes"));
    struct Case
    {
        const char *doBlend;
        bool noShown;
    };
    // A missing key behaves like 1: the blend:no button shows and the Blend:Yes button hides. With
    // 0 the two change places. The null text marks the missing key and leads to deleteKey below.
    for (const Case &c : {Case{nullptr, true}, Case{"0", false}, Case{"1", true}}) {
        if (c.doBlend)
            ini.writeString(QStringLiteral("Project"), QStringLiteral("DoBlend"), QLatin1String(c.doBlend));
        else
            ini.deleteKey(QStringLiteral("Project"), QStringLiteral("DoBlend"));
        form->ShowPage();
        // Looked up after each ShowPage, because showing a page may replace its controls.
        QWidget *no = named("K8S1");
        QWidget *yes = named("K9S1");
        ASSERT_TRUE(no && yes);
        EXPECT_EQ(no->isVisible(), c.noShown) << (c.doBlend ? c.doBlend : "missing");
        EXPECT_EQ(yes->isVisible(), !c.noShown) << (c.doBlend ? c.doBlend : "missing");
    }
}

TEST_F(MemoryGame, PictureCardsStartTheAnswerTimelineAndKeepClicksRefusedAfterTheWait)
{
    open();
    core::IniDocument &ini = form->ProjectIni();
    for (const char *name : {"Q1S1", "Q2S1", "Q3S1"}) {
        ini.writeString(QLatin1String(name), QStringLiteral("AShape"), QStringLiteral("1"));
        ini.writeString(QLatin1String(name), QStringLiteral("Width"), QStringLiteral("50"));
        ini.writeString(QLatin1String(name), QStringLiteral("Height"), QStringLiteral("50"));
        ini.writeString(QLatin1String(name), QStringLiteral("MemValue"), QStringLiteral("3"));
    }
    // Q1S1 is the A half and both others are B halves of value 3, so Q3S1 would be an acceptable
    // card if clicks were let through.
    ini.writeString(QStringLiteral("Q1S1"), QStringLiteral("MemAorB"), QStringLiteral("A"));
    ini.writeString(QStringLiteral("Q2S1"), QStringLiteral("MemAorB"), QStringLiteral("B"));
    ini.writeString(QStringLiteral("Q3S1"), QStringLiteral("MemAorB"), QStringLiteral("B"));
    form->setEditMode(true);
    for (const char *name : {"Q1S1", "Q2S1", "Q3S1"}) {
        editor::LoadShapeObject(QLatin1String(name));
        named(name)->show();
    }
    form->setEditMode(false);
    // Unlike click(), this leaves the clock alone, so the test can look at the delay timer before
    // it runs out.
    auto clickShape = [this](const char *name) {
        QTest::mouseClick(named(name), Qt::LeftButton, {}, QPoint(5, 5));
        QCoreApplication::processEvents();
    };

    clickShape("Q1S1");
    EXPECT_TRUE(firstCardOpen());
    clock.clock.advance(3000);
    platform::fireDueTimers();
    clickShape("Q2S1");
    // The wait ends 200 ms before the timer: 1000 - 200 = 800. Those last 200 ms are the time in
    // which the next press is refused.
    EXPECT_EQ(memory.waited, 800) << "MemoryDelay less 200 ms";
    EXPECT_TRUE(memory.tiMemory()->isActive()) << "the delay timer outlives the wait";
    EXPECT_FALSE(named("Q1S1")->isVisible());
    EXPECT_FALSE(named("Q2S1")->isVisible());
    // Picture cards add the start of Right_1 between the page's own timeline and the page change.
    EXPECT_EQ(gameCalls(), (QStringList{QStringLiteral("start TidR"), QStringLiteral("start Right_1"),
                                        QStringLiteral("page GoToMemoryPageMR")}));

    clickShape("Q3S1");
    EXPECT_FALSE(firstCardOpen()) << "refused while the delay timer runs";
    // 800 ms passed in the wait, so these 200 complete the 1000 ms and let the timer fire.
    clock.clock.advance(200);
    platform::fireDueTimers();
    EXPECT_FALSE(memory.tiMemory()->isActive());
}

TEST_F(MemoryGame, ClosingEndsTheWaitForTheCardSound)
{
    open(QStringLiteral("MemWFSound=1\n"));
    core::IniDocument &ini = form->ProjectIni();
    ini.writeString(QStringLiteral("Q1S1"), QStringLiteral("MemValue"), QStringLiteral("3"));
    ini.writeString(QStringLiteral("Q2S1"), QStringLiteral("MemValue"), QStringLiteral("3"));
    ini.writeString(QStringLiteral("Q2S1"), QStringLiteral("MemAorB"), QStringLiteral("B"));
    form->setEditMode(true);
    for (const char *name : {"Q1S1", "Q2S1"}) {
        editor::LoadShapeObject(QLatin1String(name));
        named(name)->show();
    }
    form->setEditMode(false);
    QTest::mouseClick(named("Q1S1"), Qt::LeftButton, {}, QPoint(5, 5));
    QCoreApplication::processEvents();
    clock.clock.advance(3000);
    platform::fireDueTimers();

    // A card sound that never ends: only the program closing ends the wait for it.
    int waits = 0;
    // Marks the sound as still playing at every wait and installs itself again, so the game keeps
    // waiting. The fifth wait closes the window instead and does not install itself, which must
    // end the loop.
    std::function<void()> keepPlaying = [&] {
        editor::SoundFree().MouseSoundFree = false;
        if (++waits == 5) {
            test::WaitingClockDriver driver(10);
            // The answer is queued before close(), since closing asks a question that nobody is
            // there to answer.
            dialogs.answerQuestion(true);
            form->close();
            return;
        }
        memory.duringWait = keepPlaying;
    };
    memory.duringWait = keepPlaying;
    // The sound must count as playing before the card is judged, or the first wait would never
    // start.
    editor::SoundFree().MouseSoundFree = false;
    // Called directly: the shutdown frees the card, which must not be inside its own event then.
    QWidget *second = named("Q2S1");
    // The selected object is set by hand, because the mouse press that would normally set it is
    // skipped.
    form->SelectObject().Ctrl = second;
    editor::ZelObject1Click(*form, second);
    EXPECT_TRUE(form->Closing());
    EXPECT_EQ(waits, 5);
    EXPECT_EQ(gameCalls(), QStringList{}) << "no answer once closing";
    // The sound state is reached through a free function and does not belong to the fixture, so it
    // is restored for the tests that follow.
    editor::SoundFree().freeAll();
}
