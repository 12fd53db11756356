#include "platform/clock.h"
#include "platform/timer.h"
#include "platform/wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <memory>

using namespace quorelle::platform;

namespace {

struct ManualClockScope
{
    ManualClock clock;
    ManualClockScope() { setClock(&clock); }
    ~ManualClockScope() { setClock(nullptr); }
};

} // namespace

TEST(Timer, ZeroIntervalIsSwitchedOffAndBlocksNothing)
{
    Timer timer;
    int fired = 0;
    QObject::connect(&timer, &Timer::timeout, [&] { ++fired; });
    timer.start(0);
    // A delay of 0 is no delay: the gates that ask whether it still runs must open at once.
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(timer.remainingTime(), -1);
    WaitWithMessages(20); // a 0 ms QTimer would fire on every pass of this loop
    fireDueTimers();
    EXPECT_EQ(fired, 0);

    // A running timer set to 0 stops; one set to 0 and given an interval later stays off.
    ManualClockScope scope;
    timer.start(10);
    EXPECT_TRUE(timer.isActive());
    timer.setInterval(0);
    EXPECT_FALSE(timer.isActive());
    timer.setInterval(10);
    scope.clock.advance(20);
    fireDueTimers();
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(timer.isActive());
}

TEST(Timer, TestClockDrivesPeriodicAndSingleShotTimers)
{
    ManualClockScope scope;
    Timer periodic, once;
    QList<QString> order;
    QObject::connect(&periodic, &Timer::timeout, [&] { order << QStringLiteral("p"); });
    QObject::connect(&once, &Timer::timeout, [&] { order << QStringLiteral("o"); });
    periodic.start(25);
    once.setSingleShot(true);
    once.start(60);

    scope.clock.advance(24);
    fireDueTimers();
    EXPECT_TRUE(order.isEmpty());
    EXPECT_EQ(periodic.remainingTime(), 1);

    scope.clock.advance(76); // now 100: periodic due at 25, 50, 75, 100; once at 60
    fireDueTimers();
    EXPECT_EQ(order, (QList<QString>{"p", "p", "o", "p", "p"}));
    EXPECT_FALSE(once.isActive());
    EXPECT_TRUE(periodic.isActive());

    periodic.stop();
    scope.clock.advance(100);
    fireDueTimers();
    EXPECT_EQ(order.size(), 5);
}

TEST(Timer, TestClockTimerFiresFromTheEventLoopWhenTheClockPasses)
{
    ManualClockScope scope;
    Timer timer;
    timer.setSingleShot(true);
    int fired = 0;
    QObject::connect(&timer, &Timer::timeout, [&] { ++fired; });
    timer.start(1000);
    scope.clock.advance(1000);
    // No call of fireDueTimers: the timer's own poll notices; one that never did would leave
    // this loop to the watchdog.
    while (fired == 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(fired, 1);
}

TEST(Timer, HandlerMayDeleteItsTimer)
{
    ManualClockScope scope;
    auto *first = new Timer;
    Timer second;
    int secondFired = 0;
    QObject::connect(first, &Timer::timeout, [&] { delete first; first = nullptr; });
    QObject::connect(&second, &Timer::timeout, [&] { ++secondFired; });
    first->start(10);
    second.start(20);
    scope.clock.advance(20);
    fireDueTimers();
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(secondFired, 1);
}

TEST(Timer, SteadyClockTimerFiresLikeQTimer)
{
    Timer timer;
    timer.setSingleShot(true);
    int fired = 0;
    QObject::connect(&timer, &Timer::timeout, [&] { ++fired; });
    timer.start(5);
    WaitWithMessages(40);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer.isActive());
}

// A due time is a time of the clock it was set on. A page built on the steady clock and then
// played on a test clock started at 1000 kept its arrows' timer due at the steady clock's
// time: it fired only once the test clock passed that, so a test that ran late in a long
// program found the arrows still off. A running timer keeps what was left to its firing
// across a change of clock, whichever way the clocks lie.
TEST(Timer, ATimerKeepsWhatWasLeftToItsFiringWhenTheClockChanges)
{
    const struct
    {
        quint64 from, to;
    } cases[] = {{0, 1000000000}, {1000000000, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        ManualClock first(c.from);
        ManualClock second(c.to);
        setClock(&first);
        Timer timer;
        int fired = 0;
        QObject::connect(&timer, &Timer::timeout, [&] { ++fired; });
        timer.start(500);
        first.advance(200);
        setClock(&second);
        EXPECT_EQ(timer.remainingTime(), 300);
        second.advance(299);
        fireDueTimers();
        EXPECT_EQ(fired, 0);
        second.advance(1);
        fireDueTimers();
        EXPECT_EQ(fired, 1);
        second.advance(499);
        fireDueTimers();
        EXPECT_EQ(fired, 1) << "the next firing an interval after";
        second.advance(1);
        fireDueTimers();
        EXPECT_EQ(fired, 2);
        setClock(nullptr);
    }

    // From the steady clock to a test clock and back: what was left, never more.
    Timer timer;
    timer.setSingleShot(true);
    int fired = 0;
    QObject::connect(&timer, &Timer::timeout, [&] { ++fired; });
    timer.start(60000);
    {
        ManualClockScope scope;
        const int left = timer.remainingTime();
        EXPECT_GT(left, 0);
        EXPECT_LE(left, 60000);
        scope.clock.advance(quint64(left) - 10000);
        fireDueTimers();
    }
    EXPECT_GT(timer.remainingTime(), 0);
    EXPECT_LE(timer.remainingTime(), 10000);
    EXPECT_EQ(fired, 0);
    timer.stop();
}
