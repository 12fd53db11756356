#include "controls/page/mouse_road.h"

#include "platform/timer.h"
#include "support/manual_clock_scope.h"

#include <QWidget>

#include <gtest/gtest.h>
#include <memory>

using namespace quorelle;

namespace {

struct HoldCase
{
    int intervalMs;
    bool flagBefore;
    int releaseAfterMs; // -1: held
    int busyForMs;      // how long the memory turn still runs
    bool counts;
    int countedAfterMs; // -1: not counted
};

class HoldGate : public ::testing::TestWithParam<HoldCase>
{
};

} // namespace

// The press handler returns at once; the press counts (or not) from the event loop, as the
// test clock moves on in 5 ms steps.
TEST_P(HoldGate, CountsThePressFromTheEventLoopOnlyWhenHeldThroughTheDelay)
{
    const HoldCase c = GetParam();
    test::ManualClockScope clock{100};
    QObject guard;
    platform::Timer hold;
    hold.setInterval(c.intervalMs);
    bool passed = c.flagBefore;
    QObject::connect(&hold, &platform::Timer::timeout, &hold, [&] {
        hold.stop();
        passed = true;
    });
    const auto now = [&clock] { return int(clock.clock.milliseconds() - 100); };
    int countedAt = -1;
    controls::PassHoldGateThen(hold, passed, &guard, [&] { return now() < c.busyForMs; }, [&] { countedAt = now(); });
    while (now() < 1000) {
        if (c.releaseAfterMs >= 0 && now() == c.releaseAfterMs)
            hold.stop(); // the release stops the delay
        clock.clock.advance(5);
        platform::fireDueTimers();
    }
    EXPECT_EQ(countedAt >= 0, c.counts);
    if (c.counts) {
        EXPECT_GE(countedAt, c.countedAfterMs);
        EXPECT_LT(countedAt, c.countedAfterMs + 20);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HoldGate,
                         ::testing::Values(
                             // 10 ms or less is no delay: the flag decides at once.
                             HoldCase{1, true, -1, 0, true, 0}, HoldCase{10, true, -1, 0, true, 0},
                             HoldCase{1, false, -1, 0, false, -1},
                             // A real delay: held through it, or released during it.
                             HoldCase{500, false, -1, 0, true, 500}, HoldCase{500, true, 100, 0, false, -1},
                             // A memory turn still running holds the press back until it ends.
                             HoldCase{1, true, -1, 300, true, 300}, HoldCase{500, false, -1, 800, true, 800}));

TEST(HoldGate, APressWhoseObjectIsGoneCountsNot)
{
    test::ManualClockScope clock{100};
    auto guard = std::make_unique<QObject>();
    platform::Timer hold;
    hold.setInterval(500);
    bool passed = false;
    QObject::connect(&hold, &platform::Timer::timeout, &hold, [&] {
        hold.stop();
        passed = true;
    });
    bool counted = false;
    controls::PassHoldGateThen(hold, passed, guard.get(), nullptr, [&] { counted = true; });
    guard.reset(); // the page changed meanwhile
    clock.pass(600);
    EXPECT_TRUE(passed);
    EXPECT_FALSE(counted);
}

TEST(RecButtons, GoUnderTheObjectOrInsideItAtTheBottomOfTheArea)
{
    QWidget area;
    area.resize(400, 300);
    QWidget rec(&area);
    QWidget del(&area);
    rec.resize(30, 20);
    del.resize(30, 20);
    controls::PlaceRecButtons(&rec, &del, QRect(50, 100, 80, 40), area.height());
    EXPECT_EQ(rec.pos(), QPoint(50, 140));
    EXPECT_EQ(del.pos(), QPoint(80, 140));
    // An object at the bottom: the buttons move up to end with the object.
    controls::PlaceRecButtons(&rec, &del, QRect(50, 250, 80, 40), area.height());
    EXPECT_EQ(rec.pos(), QPoint(50, 270));
    EXPECT_EQ(del.pos(), QPoint(80, 270));
}

TEST(ControlBar, IsTheStripAtThePlayersBottom)
{
    QWidget window;
    window.move(200, 100);
    QWidget player(&window);
    player.setGeometry(20, 30, 320, 240);
    const struct
    {
        int y;
        int strip;
        bool onBar;
    } cases[] = {{240 - 64, 64, false}, {240 - 63, 64, true}, {239, 64, true}, {200, 55, true},
                 {240 - 55, 55, false}, {239, 0, false}};
    for (const auto &c : cases) {
        const QPoint global = player.mapToGlobal(QPoint(10, c.y));
        EXPECT_EQ(controls::IsOnControlBar(&player, global, c.strip), c.onBar) << c.y << " strip " << c.strip;
    }
}
