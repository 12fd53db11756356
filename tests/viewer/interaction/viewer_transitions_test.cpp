/*
 * Plays page changes in a viewer window built by the fixture and checks which transition effect
 * ran, for how long, and what the fade did step by step. Each test writes a small project with
 * PStyle keys, brings the window up through start(), replaces the clock with a manual one and then
 * calls goToPage() or ShutdownViewer(). A page change waits in event loops of its own, so
 * something has to move the clock while it runs: a WaitingClockDriver in most tests, a QTimer of
 * the test's own in the last one. Results are read back from the shared transition controller,
 * which remembers the last effect and duration.
 */
#include "viewer/viewer_windows_fixture.h"

#include "controls/page/transition_controller.h"
#include "core/project/settings_store.h"
#include "media/sound/text_to_speech.h"
#include "platform/crash_handler.h"
#include "platform/timer.h"
#include "support/manual_clock_scope.h"
#include "support/waiting_clock_driver.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/page_list_form.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/pages/page_display.h"
#include "viewer/pages/window_layout.h"

#include <QSet>
#include <QThread>
#include <QTimer>

#include <cmath>
#include <memory>

using namespace quorelle;
using namespace quorelle::viewer;
using quorelle::test::TestProject;

namespace {

class ViewerTransitions : public viewer::test::ViewerWindowsTest
{
protected:
    // The page list must exist before FormCreate opens the project, and the engine must be in
    // place before the first show. The ASSERT leaves only this helper when it fails; the test body
    // that called it carries on.
    void start(const TestProject &project)
    {
        writePageList(project, "Et\r\nTo\r\nTre\r\n", "1\r\n2\r\n3\r\n");
        ASSERT_TRUE(form->FormCreate(QStringLiteral("/usr/bin/viewer"), {project.projectFile()}));
        InstallViewerPageEngine();
        PageDisplayTiming() = {0, 0, 0};
        form->show();
        // The tests start the session themselves, not half a second after the show.
        form->timer(QStringLiteral("tiLaesInd"))->stop();
    }
};

// Page 1 asks for effect 7 just as page 2 does, so the -1 after the start shows that the start
// itself leaves the effect out, not that the page lacks one.
TEST_F(ViewerTransitions, TheSessionsFirstPageComesWithoutAndLaterPagesWithTheirEffect)
{
    TestProject project(QStringLiteral("[Project]\n"
                                       "[Side1]\nPStyle=7\nPStyleChoose=1\nPStyleSpeed=200\n"
                                       "[Side2]\nPStyle=7\n"
                                       "[Side3]\nPStyle=9\nPStyleChoose=1\nPStyleSpeed=100\n"));
    start(project);
    quorelle::test::ManualClockScope clock(1000);
    quorelle::test::WaitingClockDriver driver(20);
    const controls::PageTransitionController &transitions = controls::pageTransitions();
    // The end of the start, half a second after the first show.
    platform::Timer *startEnd = form->timer(QStringLiteral("tiLaesInd"));
    // Started only now, under the manual clock, so that advancing by exactly one interval makes
    // the timer due and fireDueTimers() runs the end of the start at once.
    startEnd->start();
    clock.clock.advance(quint64(startEnd->interval()));
    platform::fireDueTimers();
    EXPECT_EQ(form->LastSidetal, 1);
    EXPECT_EQ(transitions.lastRunEffect(), -1);
    EXPECT_TRUE(viewerState().StartupDone) << "the first page has a flag of its own";

    // The page's own PStyle, with the duration the effect has.
    goToPage(2);
    EXPECT_EQ(form->LastSidetal, 2);
    EXPECT_EQ(transitions.lastRunEffect(), 7);

    // The project-wide chosen effect wins over the page's own.
    viewerState().ProjectIni.writeBool(QStringLiteral("StandardSiden"), QStringLiteral("PStyleAllChoose"), true);
    viewerState().ProjectIni.writeInteger(QStringLiteral("StandardSiden"), QStringLiteral("PStyle"), 12);
    viewerState().ProjectIni.writeInteger(QStringLiteral("StandardSiden"), QStringLiteral("PStyleSpeed"), 150);
    // Page 3 itself asks for effect 9 in 100 ms. The StandardSiden values written above replace
    // both, hence 12 and 150 below.
    goToPage(3);
    EXPECT_EQ(transitions.lastRunEffect(), 12);
    EXPECT_EQ(transitions.lastRunDuration(), 150);
    QWidget *panel = form->findChild<QWidget *>(QStringLiteral("epTransition"));
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(ViewerTransitions, TheClosingLogoDissolvesWithTheFadeOfTwoSeconds)
{
    TestProject project(QStringLiteral("[Project]\n"));
    start(project);
    // Two seconds of fade on a clock that starts at 1000 must leave it at 3000 or later, which
    // proves that ShutdownViewer() waited for the fade before it returned.
    TMainform::closingLogoTiming() = {0, 2000};
    quorelle::test::ManualClockScope clock(1000);
    quorelle::test::WaitingClockDriver driver(20);
    form->ShutdownViewer(false);
    EXPECT_FALSE(form->epLogo()->isVisible());
    EXPECT_EQ(controls::pageTransitions().lastRunEffect(), 2);
    EXPECT_EQ(controls::pageTransitions().lastRunDuration(), 2000);
    EXPECT_GE(clock.clock.milliseconds(), 1000u + 2000u);
    // Then the program ends.
    EXPECT_TRUE(form->timer(QStringLiteral("tiTerminate"))->isActive());
    // This state is set through a free function and does not go away with the form, so it is put
    // back for the tests that follow.
    platform::setCrashReportsClosing(false);
}

struct BadKeys
{
    int style;
    bool choose;
    int speed;
    int effect;   ///< the effect that runs
    int duration; ///< its duration; 0: not checked
    bool warned;
};

// A style outside the range falls back to effect 0 with a warning, while a speed outside it is
// clamped without one: 0 becomes 1 ms and 1000000000 becomes 60000 ms.
TEST_F(ViewerTransitions, StoredEffectsAndSpeedsOutOfRangeAreKeptInRange)
{
    TestProject project(QStringLiteral("[Project]\n[Side1]\n[Side2]\n"));
    start(project);
    quorelle::test::ManualClockScope clock(1000);
    quorelle::test::WaitingClockDriver driver(500);
    // Static because a message handler is a plain function pointer: the lambda may not capture,
    // but it can still reach a static variable.
    static int warnings = 0;
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) {
        if (m.contains(QLatin1String("Transition effect")))
            ++warnings;
    });
    const BadKeys cases[] = {
        {-1, false, 1000, 0, 0, true},   {47, false, 1000, 0, 0, true},     {100000, false, 1000, 0, 0, true},
        {7, true, 0, 7, 1, false},       {7, true, 1000000000, 7, 60000, false},
    };
    StartViewerSession();
    core::IniDocument &ini = viewerState().ProjectIni;
    const QString side2 = QStringLiteral("Side2");
    for (const BadKeys &c : cases) {
        SCOPED_TRACE(testing::Message() << c.style << " " << c.speed);
        warnings = 0;
        ini.writeInteger(side2, QStringLiteral("PStyle"), c.style);
        ini.writeBool(side2, QStringLiteral("PStyleChoose"), c.choose);
        ini.writeInteger(side2, QStringLiteral("PStyleSpeed"), c.speed);
        // Leaving page 2 first makes every case a real change to it, so the keys just written are
        // the ones that get used.
        goToPage(1);
        goToPage(2);
        EXPECT_EQ(form->LastSidetal, 2);
        EXPECT_EQ(controls::pageTransitions().lastRunEffect(), c.effect);
        if (c.duration)
            EXPECT_EQ(controls::pageTransitions().lastRunDuration(), c.duration);
        EXPECT_EQ(warnings > 0, c.warned);
    }
    // The loop uses EXPECT only, so a failing case still gets here and the handler does not
    // outlive the test.
    qInstallMessageHandler(previous);
}

TEST_F(ViewerTransitions, TheFadeStepsOnTheTimerSourceWithTheWindowAlive)
{
    TestProject project(QStringLiteral("[Project]\n[Side1]\n[Side2]\nPStyle=2\nPStyleChoose=1\nPStyleSpeed=3000\n"));
    start(project);
    quorelle::test::ManualClockScope clock(1000);
    StartViewerSession();
    // Inside the page change's own loops every tick notes the fade's alpha, step and time,
    // then moves the clock to the step's end; other waits pass 5 ms a tick.
    const int level = QThread::currentThread()->loopLevel();
    QList<int> alphas;
    QList<quint64> times;
    QSet<int> intervals;
    QTimer ticks;
    ticks.setInterval(1);
    ticks.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        // A tick outside the page change runs at the recorded loop level or below and must not
        // touch the clock. Only loops nested inside goToPage() have a higher level.
        if (QThread::currentThread()->loopLevel() <= level)
            return;
        QWidget *fade = controls::pageTransitions().fadeWindow();
        auto *step = fade ? fade->findChild<platform::Timer *>() : nullptr;
        if (!step || !step->isActive()) {
            clock.clock.advance(5);
            return;
        }
        alphas << controls::pageTransitions().fadeAlpha();
        times << clock.clock.milliseconds();
        intervals << step->interval();
        // Moving by the remaining time lands exactly on the step's due time, so the times noted
        // are whole multiples of 35 ms apart with no drift from the real timer.
        clock.clock.advance(quint64(step->remainingTime()));
        platform::fireDueTimers();
    });
    ticks.start();
    goToPage(2);
    ticks.stop();
    const quint64 end = clock.clock.milliseconds();
    EXPECT_EQ(form->LastSidetal, 2);
    EXPECT_EQ(controls::pageTransitions().fadeWindow(), nullptr) << "freed when done";
    EXPECT_EQ(controls::pageTransitions().lastRunEffect(), 2);
    // A set keeps equal values once, so this single entry means that every step noted had the same
    // interval.
    EXPECT_EQ(intervals, QSet<int>{35});
    // One step per alpha value divisible by 3, from opaque to gone, 35 ms each.
    ASSERT_EQ(alphas.size(), 86);
    // Alpha runs 255, 252 and so on down to 0, which is 255 / 3 + 1 = 86 values. At 35 ms each
    // they take 3010 ms, the nearest whole-millisecond step to the 3000 asked for.
    for (int i = 0; i < alphas.size(); ++i) {
        EXPECT_EQ(alphas[i], 255 - 3 * i);
        EXPECT_EQ(times[i], times[0] + quint64(35 * i));
    }
    EXPECT_GE(end, times[0] + 86u * 35u) << "the page change returns when the fade is over";
}

} // namespace
