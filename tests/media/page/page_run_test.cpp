/*
 * Runs a page player on a manual clock against a counting host and checks when a page changes,
 * when it must not, and what is left of a page once it has been left. The player keeps the timers,
 * the press and the sound flags of a page in a run, and beginPageRun() puts a new run in its
 * place; the old one is ended at once but freed later, by a deferred delete. CountingHost supplies
 * the sounds, the page list and the closing and playing state, and its counters show the outcome.
 * A typical test sets that state, arms a timer through the player and lets the clock pass.
 */
#include "media/page/page_run.h"

#include "core/play/page_change.h"
#include "core/project/ini_document.h"
#include "core/project/page_list.h"
#include "media/page/page_answers.h"
#include "media/page/page_mouse.h"
#include "media/page/page_player.h"
#include "media/page/page_player_host.h"
#include "media/page/page_turns.h"
#include "media/page/pending_click.h"
#include "media/sound/event_sound_rule.h"
#include "platform/timer.h"
#include "support/manual_clock_scope.h"
#include "support/waiting_clock_driver.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace quorelle;

namespace {

using core::PageChangeTimer;

/// The arrows and the answers of a program: the player's page change never asks them, so
/// every answer is a neutral one.
class QuietTurns final : public media::PageTurnArrowsHost
{
public:
    const core::IniDocument &projectIni() const override { return ini; }
    QString dataFolder() const override { return {}; }
    int currentPage() const override { return 1; }
    int pageListIndex() const override { return 0; }
    QWidget *form() const override { return nullptr; }
    QWidget *forwardArrow() const override { return nullptr; }
    QWidget *backArrow() const override { return nullptr; }
    QWidget *endPanel() const override { return nullptr; }
    bool keepPictureProportions() const override { return true; }
    // Fixed answers that are not tied to CountingHost: changing its isClosing or isPlaying changes
    // nothing here.
    bool closing() const override { return true; }
    bool playing() const override { return false; }
    platform::Timer *clickDelay() const override { return nullptr; }
    platform::Timer *holdDelay() const override { return nullptr; }
    bool &holdDelayPassed() override { return passed; }
    bool memoryCardsTurning() const override { return false; }
    void stepForward() override {}
    void stepBack() override {}
    void setCurrentPage(int) override {}
    void setPageListIndex(int) override {}
    std::optional<int> firstListedPage() const override { return std::nullopt; }
    void showPage() override {}
    bool homeGoesToFirstPage() const override { return true; }

    core::IniDocument ini;
    bool passed = false;
};

// The ini document here is its own and stays empty, as in the other quiet hosts, so a setting a
// test writes to CountingHost's ini cannot be seen through it.
class QuietAnswers final : public media::PageAnswersHost
{
public:
    core::IniDocument &projectIni() const override { return ini; }
    int currentPage() const override { return 1; }
    bool closing() const override { return true; }
    bool playing() const override { return false; }
    void waitWithMessages(int) override {}
    media::AnswerMatch answerMatch() const override { return media::AnswerMatch::AgainstRightText; }
    void startAnswerTimer(media::AnswerTimer) override {}
    void rememberJudged(const QString &) override {}
    QWidget *selectedObject() const override { return nullptr; }
    QWidget *answerOkButton() const override { return nullptr; }
    void sendText(QWidget *, const QString &) override {}
    void scorePoint(const QString &) override {}
    void playEventSound(const QString &, const QString &) override {}
    media::SoundFreeFlags soundFlags() const override { return {}; }
    void showListedObjects(const QString &, const QString &) override {}
    void hideListedObjects(const QString &, const QString &) override {}
    void changePageOnEvent(const QString &) override {}
    void startTimeline(const QString &) override {}
    void stopTimeline(const QString &) override {}
    void startVideo(const QString &, const QString &) override {}
    QList<media::PageAnswerObject> pageObjects() const override { return {}; }
    QStringList pointEventList() const override { return {}; }
    QStringList executedEventList() const override { return {}; }
    void setExecutedEventList(const QStringList &) override {}
    int pointCounter() const override { return 0; }
    void setPointCounter(int) override {}
    int pageVisitCounter() const override { return 0; }
    void setPageVisitCounter(int) override {}
    Qt::CaseSensitivity visitIdCase() const override { return Qt::CaseInsensitive; }
    void endOnScore() override {}
    void endOnVisits() override {}

    mutable core::IniDocument ini;
};

/// Nor does it press anything.
class QuietMouse final : public media::PageMouseHost
{
public:
    const core::IniDocument &project() const override { return ini; }
    int currentPage() const override { return 1; }
    media::PendingClick &pendingClick() override { return click; }
    // One timer answers for every ClickTimer, so starting one would make them all look active.
    // That will do as long as nothing is pressed through this host.
    platform::Timer &clickTimer(media::ClickTimer) override { return timer; }
    // With both scan frames shown a press is refused with a warning, so even a stray one would
    // leave no pending click.
    bool bothScanFramesShown() const override { return true; }
    void warn() override {}
    void setDragActive(bool) override {}
    void setPress(const QPoint &, const QPoint &) override {}
    bool pageSoundFree() const override { return true; }
    void showPressCursor() override {}
    void nextPage() override {}
    void logClick(QWidget *) override {}
    void dropDragged(QWidget *) override {}
    void renderTextLabel(QWidget *) override {}
    QString pictureText(const QString &) const override { return {}; }
    void speak(const QString &) override {}

    core::IniDocument ini;
    platform::Timer timer;
    // Not the press the tests look at; that one is kept by the player and reached through
    // player.pendingClick().
    media::PendingClick click;
};

/// A program that plays pages 1, 2 and 3 and the closing page, and counts what the player
/// asks of it.
class CountingHost final : public media::PagePlayerHost
{
public:
    CountingHost()
    {
        window.resize(800, 600);
        surface = new QWidget(&window);
        panel = new QWidget(&window);
        panel->resize(300, 90);
        // The buttons get no icons here, so the icon check of the end panel test can succeed only
        // if showEndPanel() has set them. Their 90 by 90 and the panel's 300 by 90 are the sizes
        // expected back when no gaze size is given.
        for (const char *name : {"btnBack", "btnForfra", "btnStop2"}) {
            auto *button = new QPushButton(panel);
            button->setObjectName(QLatin1String(name));
            button->resize(90, 90);
        }
        // A child that was not hidden explicitly would appear together with its window. Hidden
        // here, the panel becomes visible only when something shows it.
        panel->hide();
        back = new QLabel(&window);
        forward = new QLabel(&window);
        // Two parallel lists, one name and one number for each line. The closing page is the last
        // line, index 3 of 4, with the number 1000000.
        lines.names = QStringList{"A", "B", "C", "Slut"};
        lines.numbers = QStringList{"1", "2", "3", "1000000"};
    }

    bool closing() const override { return isClosing; }
    bool playing() const override { return isPlaying; }
    const core::IniDocument &projectIni() const override { return ini; }
    // The same for every page change timer, so passing 100 ms gives an armed one its first tick
    // and passing 1000 ms gives a waiting one several.
    int pageChangeIntervalMs(PageChangeTimer) const override { return 100; }
    bool pageSoundDone() const override { return pageDone; }
    bool objectSoundDone() const override { return objectDone; }
    bool answerSoundDone() const override { return answerDone; }
    void markSoundsDone() override { pageDone = objectDone = answerDone = true; }

    // The steps capture this host, so they must not be used after it is gone. They read and write
    // the same members as the virtual functions below, which keeps the page, the list line and the
    // link the same whichever way they are reached.
    core::PageChangeSteps pageChangeSteps() override
    {
        core::PageChangeSteps steps;
        steps.closing = [this] { return isClosing; };
        // The return type has to be spelled out: a lambda would otherwise return a copy, and the
        // reference handed on would point to a temporary.
        steps.project = [this]() -> const core::IniDocument & { return ini; };
        steps.currentPage = [this] { return page; };
        steps.setCurrentPage = [this](int p) { page = p; };
        // Returned by reference so that clearing the link reaches the host's own string.
        steps.remoteProject = [this]() -> QString & { return remote; };
        steps.pageSoundPlaying = [this] { return !pageDone; };
        steps.pageLines = [this] { return lines; };
        steps.pageListIndex = [this] { return line; };
        steps.setPageListIndex = [this](int l) { line = l; };
        return steps;
    }
    int currentPage() const override { return page; }
    void setCurrentPage(int p) override { page = p; }
    int lastShownPage() const override { return shownPage; }
    QString &remoteProject() override { return remote; }
    QString projectFolder() const override { return QStringLiteral("/nowhere/"); }
    // Makes the current page the one on screen as well. A test that sets page and leaves shownPage
    // alone can therefore tell a page that was merely chosen from one that was shown.
    void showCurrentPage() override
    {
        ++pagesShown;
        shownPage = page;
        if (onShow)
            onShow();
    }
    void openLinkedProject(const QString &, int) override { ++projectsOpened; }
    void tell(const QString &danishText) override { told << danishText; }
    void beforePageTurn() override { ++turns; }
    QString pageKeySection() const override { return QStringLiteral("Siden"); }

    QWidget *form() const override { return &window; }
    QWidget *pageSurface() const override { return surface; }
    QWidget *endPanel() const override { return panel; }
    QList<QWidget *> arrows() const override { return {back, forward}; }
    int gazeButtonSize() const override { return gaze; }
    int pageListLength() const override { return int(lines.numbers.size()); }
    void setPageListIndex(int l) override { line = l; }
    media::PageTurnArrowsHost &pageTurns() override { return quietTurns; }
    media::PageAnswersHost &answers() override { return quietAnswers; }
    media::PageMouseHost &mouse() override { return quietMouse; }

    // Mutable because the const form() hands it out as a plain pointer. It owns the surface, the
    // panel and the arrows, so the raw pointers below need no delete.
    mutable QWidget window;
    QWidget *surface = nullptr;
    QWidget *panel = nullptr;
    QLabel *back = nullptr;
    QLabel *forward = nullptr;
    core::IniDocument ini;
    core::PageListFiles lines;
    QString remote;
    QuietTurns quietTurns;
    QuietAnswers quietAnswers;
    QuietMouse quietMouse;
    QStringList told;
    std::function<void()> onShow;
    bool isClosing = false;
    bool isPlaying = true;
    // True means that the sound has ended. With these defaults no sound holds back a page change,
    // and a test clears the ones it wants to hear playing.
    bool pageDone = true;
    bool objectDone = true;
    bool answerDone = true;
    int page = 1;
    int shownPage = 1;
    int line = 0;
    // 0 leaves the end panel at its designed sizes; any other value used here is the side of a
    // button.
    int gaze = 0;
    int pagesShown = 0;
    int projectsOpened = 0;
    int turns = 0;
};

class PageRunTest : public ::testing::Test
{
protected:
    PageRunTest() : player(host) {}

    // Starts the four page change timers, the arrows timer and the automatic turn, so that a test
    // can show that none of them has an effect afterwards.
    void armEverything()
    {
        for (PageChangeTimer which : {PageChangeTimer::ObjectSound, PageChangeTimer::PageSound,
                                      PageChangeTimer::AnswerSound, PageChangeTimer::AtOnce})
            player.arm(which);
        // Disabled first, because an arrow that is enabled later gives away that the arrows timer
        // did its work.
        for (QWidget *arrow : host.arrows())
            arrow->setEnabled(false);
        player.run()->arrowsTimer()->start();
        player.run()->autoTurnTimer()->setInterval(200);
        player.run()->autoTurnTimer()->start();
    }

    // The order of these members matters. The clock and the waiting driver are in place before the
    // host and the player create their timers, and the player comes last because it is built on
    // the host. Destruction runs the other way, so the clock outlives the timers.
    test::ManualClockScope clock;
    // The automatic turn waits in rounds of a second while events run.
    test::WaitingClockDriver waiting{100};
    CountingHost host;
    media::PagePlayer player;
};

TEST_F(PageRunTest, ARunLeftWithEveryTimerArmedFiresNothingOnTheNextPage)
{
    armEverything();
    // Turns null when the run is deleted, which lets the test tell a run that has ended from one
    // that is gone.
    QPointer<media::PageRun> left = player.run();
    media::PageRun *next = player.beginPageRun();
    ASSERT_NE(next, left.data());
    EXPECT_TRUE(left->ended());
    // Far beyond the 100 ms and 200 ms intervals, so a timer that had survived its run would have
    // shown itself.
    clock.pass(10000);
    EXPECT_EQ(host.pagesShown, 0);
    EXPECT_EQ(host.turns, 0);
    EXPECT_FALSE(host.back->isEnabled());
    EXPECT_FALSE(host.forward->isEnabled());
    // Gone once the events of the page change are handled, not while a tick may hold it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(left.isNull());
    // The new page's own timers still work.
    player.arm(PageChangeTimer::AtOnce);
    clock.pass(100);
    EXPECT_EQ(host.pagesShown, 1);
}

TEST_F(PageRunTest, APressGoesWithItsPageAndAClickBeingRunKeepsWhatItHolds)
{
    QWidget page;
    auto *button = new QWidget(&page);
    // The player's first run takes a press straight away, unlike the one beginPageRun() makes
    // further down.
    player.pendingClick().arm(button);
    ASSERT_TRUE(player.pendingClick().pending());
    // The click's timer has fired and its steps wait with events running.
    const std::shared_ptr<media::PendingClick> running = player.pendingClickHandle();
    QPointer<media::PageRun> left = player.run();

    player.beginPageRun();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(left.isNull());
    // The click being run still reads its press, which the page change ended.
    EXPECT_FALSE(running->pending());
    EXPECT_EQ(running->control(), nullptr);
    // The next page starts with no press, and takes none until it is built.
    EXPECT_NE(&player.pendingClick(), running.get());
    EXPECT_FALSE(player.pendingClick().pending());
    // Arming before pageBuilt() is ignored without an error. The same call with the same button
    // succeeds once the page is built.
    player.pendingClick().arm(button);
    EXPECT_FALSE(player.pendingClick().pending());
    player.run()->pageBuilt();
    player.pendingClick().arm(button);
    EXPECT_TRUE(player.pendingClick().pending());
}

TEST_F(PageRunTest, TheSoundsOfALeftPageHoldNothingOnTheNext)
{
    // A sound of the page whose end never comes (its player was stopped with the page).
    player.soundFlags().PageSoundFree = false;
    player.soundFlags().AnswerSoundFree = false;
    // The left run is not freed in this test, as no deferred delete is sent, so a different
    // address really means new flags and not reused memory.
    media::SoundFreeFlags *left = &player.soundFlags();
    player.beginPageRun();
    EXPECT_NE(&player.soundFlags(), left);
    EXPECT_TRUE(player.soundFlags().PageSoundFree);
    EXPECT_TRUE(player.soundFlags().AnswerSoundFree);
}

TEST_F(PageRunTest, AWaitOfALeftPageEndsWithoutTurning)
{
    // Holds the automatic turn in its wait, which handles events and so lets the queued calls
    // below run in the middle of the turn.
    host.pageDone = false;
    player.run()->autoTurnTimer()->setInterval(100);
    player.run()->autoTurnTimer()->start();
    // The learner turns the page while the automatic turn waits for the page sound.
    QTimer::singleShot(0, [this] { player.beginPageRun(); });
    // The sound ends as well, so nothing is left to wait for. What keeps the page from turning is
    // that the run which was waiting has ended.
    QTimer::singleShot(0, [this] { host.pageDone = true; });
    clock.pass(100);
    EXPECT_EQ(host.turns, 0);
    EXPECT_EQ(host.page, 1);
}

TEST_F(PageRunTest, LeavingThePlayDuringTheAutomaticTurnTurnsNothing)
{
    host.pageDone = false;
    player.run()->autoTurnTimer()->setInterval(100);
    player.run()->autoTurnTimer()->start();
    // The sound goes on playing and the run stays the same, so leaving the play has to end the
    // wait by itself.
    QTimer::singleShot(0, [this] { host.isPlaying = false; });
    clock.pass(100);
    EXPECT_EQ(host.turns, 0);
    EXPECT_EQ(host.page, 1);
    // The turn is given up for good: the timer is stopped and does not try again at its next
    // interval.
    EXPECT_FALSE(player.run()->autoTurnTimer()->isActive());
}

TEST_F(PageRunTest, TheAutomaticTurnWaitsForThePageSoundThenTurnsOnce)
{
    host.pageDone = false;
    player.run()->autoTurnTimer()->setInterval(100);
    player.run()->autoTurnTimer()->start();
    // The sound ends once the wait has begun.
    QTimer::singleShot(0, [this] { host.pageDone = true; });
    clock.pass(100);
    EXPECT_EQ(host.turns, 1);
    EXPECT_EQ(host.page, 2);
    EXPECT_EQ(host.line, 1);
    // The turn chooses the page and leaves the showing to the page sound timer, which is why that
    // timer is running now.
    EXPECT_TRUE(player.run()->timer(PageChangeTimer::PageSound)->isActive());
}

TEST_F(PageRunTest, ATickComingDueAgainWhileItHandlesMessagesWaitsForTheFirst)
{
    host.pageDone = false;
    player.arm(PageChangeTimer::PageSound);
    // The sound ends among the messages the tick handles, and the timer comes due again then.
    QTimer::singleShot(0, [this] {
        host.pageDone = true;
        // One full interval, so the page sound timer is due again while its first tick is still
        // handling messages. Firing the due timers from inside that tick would show the page twice
        // if the second tick did not hold back.
        clock.clock.advance(100);
        platform::fireDueTimers();
    });
    clock.pass(100);
    EXPECT_EQ(host.pagesShown, 1);
}

struct WaitCase
{
    const char *name;
    PageChangeTimer timer;
    // Which sounds have ended when the timer is armed, and the AllowPConPS setting.
    bool pageDone, objectDone, answerDone, allowOnPageSound;
    // Whether the page is expected to change. If not, the timer has to stay active and go on
    // waiting.
    bool changes;
};

// Takes only the parameter interface as second base, because PageRunTest already derives from
// ::testing::Test and TestWithParam would bring in that base a second time.
class PageRunWaits : public PageRunTest, public ::testing::WithParamInterface<WaitCase>
{
};

TEST_P(PageRunWaits, ChangeThePageOnceTheirSoundHasEnded)
{
    const WaitCase &c = GetParam();
    host.pageDone = c.pageDone;
    host.objectDone = c.objectDone;
    host.answerDone = c.answerDone;
    // The setting lets the page sound timer change the page while the page sound plays. It does
    // nothing for the other two waits: the cases with a playing object or answer sound have it on
    // and still stay put.
    host.ini.writeBool(QStringLiteral("Projekt"), QStringLiteral("AllowPConPS"), c.allowOnPageSound);
    // Differs from shownPage, which is 1, so finding 2 there later proves that the page was shown.
    host.page = 2;
    player.arm(c.timer);
    // Several intervals: a waiting timer must still be waiting after many ticks, and one that
    // changed the page must have done so just once.
    clock.pass(1000);
    EXPECT_EQ(host.pagesShown, c.changes ? 1 : 0);
    EXPECT_EQ(player.run()->timer(c.timer)->isActive(), !c.changes);
    if (c.changes) {
        EXPECT_EQ(host.shownPage, 2);
        // The sounds of the left page count as ended.
        EXPECT_TRUE(host.pageDone && host.objectDone && host.answerDone);
    }
}

// In each case where a timer's own sound has ended the other two still play, so a timer that
// waited for the wrong sound would fail. The names become part of the test names, where GoogleTest
// wants them unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Sounds, PageRunWaits,
    ::testing::Values(WaitCase{"PageSoundDone", PageChangeTimer::PageSound, true, false, false, false, true},
                      WaitCase{"PageSoundPlays", PageChangeTimer::PageSound, false, true, true, false, false},
                      WaitCase{"PageSoundPlaysAllowed", PageChangeTimer::PageSound, false, true, true, true, true},
                      WaitCase{"ObjectSoundDone", PageChangeTimer::ObjectSound, false, true, false, false, true},
                      WaitCase{"ObjectSoundPlays", PageChangeTimer::ObjectSound, true, false, true, true, false},
                      WaitCase{"AnswerSoundDone", PageChangeTimer::AnswerSound, false, false, true, false, true},
                      WaitCase{"AnswerSoundPlays", PageChangeTimer::AnswerSound, true, true, false, true, false},
                      WaitCase{"AtOnceWhateverPlays", PageChangeTimer::AtOnce, false, false, false, false, true}),
    [](const ::testing::TestParamInfo<WaitCase> &info) { return std::string(info.param.name); });

TEST_F(PageRunTest, ALinkedProjectThatCannotBeFoundLeavesThePageOnScreenCurrent)
{
    host.shownPage = 3;
    // The page wanted in the linked project, while page 3 is still on screen. When the link fails,
    // the number has to go back to 3, or the program would count as being on a page that was not
    // shown.
    host.page = 7;
    host.remote = QStringLiteral("missing.qrl");
    player.arm(PageChangeTimer::AtOnce);
    clock.pass(100);
    EXPECT_EQ(host.told, QStringList{QStringLiteral("Kan ikke finde projektet der linkes til.")});
    EXPECT_EQ(host.page, 3);
    EXPECT_EQ(host.pagesShown, 0);
    EXPECT_EQ(host.projectsOpened, 0);
    // The link is cleared along with the failed attempt, so it is not left behind for the next
    // page change.
    EXPECT_TRUE(host.remote.isEmpty());
}

TEST_F(PageRunTest, NothingChangesWhileTheProgramCloses)
{
    armEverything();
    // Set after the timers were started, so each tick has to ask for it when it fires; checking at
    // the time of arming would not be enough.
    host.isClosing = true;
    clock.pass(2000);
    EXPECT_EQ(host.pagesShown, 0);
    EXPECT_EQ(host.turns, 0);
}

TEST_F(PageRunTest, TheArrowsComeBackOnceThePageSoundLetsThem)
{
    for (QWidget *arrow : host.arrows())
        arrow->setEnabled(false);
    host.pageDone = false;
    // Keeps the interval the run gave it. The test relies only on a tick coming within the 500 ms
    // that pass after the sound has ended.
    player.run()->arrowsTimer()->start();
    clock.pass(1000);
    EXPECT_FALSE(host.forward->isEnabled());
    host.pageDone = true;
    clock.pass(500);
    EXPECT_TRUE(host.forward->isEnabled());
    EXPECT_TRUE(host.back->isEnabled());
    // Its work is done once the arrows are back, so the timer stops itself.
    EXPECT_FALSE(player.run()->arrowsTimer()->isActive());
}

struct PanelCase
{
    const char *name;
    // The host's gaze button size, followed by the panel and button sizes expected from it.
    int gaze;
    QSize panel, button;
};

class EndPanel : public PageRunTest, public ::testing::WithParamInterface<PanelCase>
{
};

TEST_P(EndPanel, ShowsCentredInTheClosingColourWithTheArrowsHidden)
{
    const PanelCase &c = GetParam();
    host.gaze = c.gaze;
    // A widget counts as visible only if its window is shown. Without this the panel could not
    // pass its check, and the arrows would pass theirs without having been hidden.
    host.window.show();
    host.line = 1;
    player.showEndPanel();
    EXPECT_TRUE(host.panel->isVisible());
    EXPECT_EQ(host.panel->size(), c.panel);
    // For the designed 300 by 90 this gives the corner 250, 255, and for the gaze panel of 140 by
    // 40 it gives 330, 280.
    const QRect centred(QPoint((800 - c.panel.width()) / 2, (600 - c.panel.height()) / 2), c.panel);
    EXPECT_EQ(host.panel->geometry(), centred);
    const auto buttons = host.panel->findChildren<QPushButton *>();
    ASSERT_EQ(buttons.size(), 3);
    for (QPushButton *button : buttons) {
        EXPECT_EQ(button->size(), c.button);
        EXPECT_FALSE(button->icon().isNull());
    }
    EXPECT_EQ(host.window.palette().color(QPalette::Window), QColor(0, 0x53, 0xA2));
    EXPECT_EQ(host.line, 3);
    EXPECT_FALSE(host.forward->isVisible());
    EXPECT_FALSE(host.back->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Sizes, EndPanel,
                         ::testing::Values(PanelCase{"DesignedSizes", 0, {300, 90}, {90, 90}},
                                           PanelCase{"GazeSize", 40, {140, 40}, {40, 40}}),
                         [](const ::testing::TestParamInfo<PanelCase> &info) { return std::string(info.param.name); });

} // namespace
