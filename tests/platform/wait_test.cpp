#include "platform/clock.h"
#include "platform/wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

#include <ctime>

using namespace quorelle::platform;

namespace {

// Installs a manual clock for one test and always puts the steady clock back.
struct WaitManualClockScope
{
    ManualClock clock;
    explicit WaitManualClockScope(quint64 start = 0) : clock(start) { setClock(&clock); }
    ~WaitManualClockScope() { setClock(nullptr); }
};

// Moves a manual clock on by `step` every millisecond of real time, counting the steps.
struct ClockDriver
{
    QTimer timer;
    int advances = 0;
    ClockDriver(ManualClock &clock, quint64 step)
    {
        timer.setInterval(1);
        QObject::connect(&timer, &QTimer::timeout, [this, &clock, step] {
            clock.advance(step);
            ++advances;
        });
        timer.start();
    }
};

void post(std::function<void()> f)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(f), Qt::QueuedConnection);
}

} // namespace

TEST(Wait, ZeroWaitHandlesNothingButTenHandlesPendingEvents)
{
    bool ran = false;
    post([&] { ran = true; });
    WaitWithMessages(0);
    EXPECT_FALSE(ran);
    WaitWithMessages(10);
    EXPECT_TRUE(ran);
}

TEST(Wait, LastsAtLeastTheTimeAskedAndRunsTimersMeanwhile)
{
    QElapsedTimer watch;
    watch.start();
    int ticks = 0;
    QTimer timer;
    timer.setInterval(2);
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start();
    WaitWithMessages(30);
    EXPECT_GE(watch.elapsed(), 30);
    EXPECT_GE(ticks, 1);
}

// A handler that waits longer inside an outer wait: the outer one cannot return first.
TEST(Wait, NestedWaitEndsBeforeTheOuterOne)
{
    bool innerDone = false;
    QTimer::singleShot(1, [&] {
        WaitWithMessages(40);
        innerDone = true;
    });
    const quint32 start = tickCount();
    WaitWithMessages(10);
    EXPECT_TRUE(innerDone);
    EXPECT_GE(TicksSince(start), 40u);
}

TEST(Wait, InjectedClockEndsALongWaitWhenItIsAdvanced)
{
    WaitManualClockScope scope(1000);
    ClockDriver driver(scope.clock, 2500);
    WaitWithMessages(10000);
    // It returns once the clock says 10 s have passed, not earlier, without waiting them out.
    EXPECT_GE(driver.advances, 4);
    EXPECT_GE(scope.clock.milliseconds() - 1000, 10000u);
}

// Stored tick counts are 32 bits; a wait or measurement across the wrap must not end
// early or last 49 days.
TEST(Wait, TicksSinceIsRightAcrossTheWrap)
{
    struct Case { quint64 start; quint64 later; quint32 expected; };
    const Case cases[] = {
        {0, 0, 0},
        {100, 350, 250},
        {0xFFFFFFF0ull, 0x100000010ull, 0x20},
        {0x1FFFFFFFFull, 0x200000000ull, 1},
    };
    for (const Case &c : cases) {
        WaitManualClockScope scope(c.start);
        const quint32 start = tickCount();
        scope.clock.set(c.later);
        EXPECT_EQ(TicksSince(start), c.expected) << c.start;
    }
}

TEST(Wait, WaitAcrossTheWrapLastsItsTime)
{
    WaitManualClockScope scope(0xFFFFFFFDull);
    ClockDriver driver(scope.clock, 1);
    WaitWithMessages(10);
    EXPECT_GE(driver.advances, 10);
}

TEST(Wait, SteadyClockNeverGoesBack)
{
    quint64 last = currentClock().milliseconds();
    for (int i = 0; i < 1000; ++i) {
        const quint64 now = currentClock().milliseconds();
        ASSERT_GE(now, last);
        last = now;
    }
}

TEST(Wait, AQuitEndsALongWaitWithoutSpinning)
{
    // The wait runs where the programs' waits run: inside the application's own loop.
    qint64 waited = -1;
    std::clock_t cpu = 0;
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(50, [] { QCoreApplication::quit(); });
        QElapsedTimer elapsed;
        elapsed.start();
        const std::clock_t before = std::clock();
        // Ten minutes: a wait deaf to the quit ends in the watchdog, however slow the machine.
        WaitWithMessages(10 * 60 * 1000);
        waited = elapsed.elapsed();
        // Still quitting: a second wait does not start spinning either.
        WaitWithMessages(200);
        cpu = std::clock() - before;
    });
    QCoreApplication::exec();
    EXPECT_GE(waited, 45);
    EXPECT_LT(double(cpu) / CLOCKS_PER_SEC, 0.1) << "the wait sleeps between its rounds";

}
