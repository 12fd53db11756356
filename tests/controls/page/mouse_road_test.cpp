#include "controls/page/mouse_road.h"

#include "platform/timer.h"
#include "support/manual_clock_scope.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace quorelle;

namespace {

struct HoldCase
{
    int intervalMs;
    bool flagBefore;
    int releaseAfterMs; // -1: held
    bool passes;
    int waitedMs;
};

class HoldGate : public ::testing::TestWithParam<HoldCase>
{
};

} // namespace

TEST_P(HoldGate, WaitsInTenMillisecondStepsAndAnswersWhetherThePressWasHeld)
{
    const HoldCase c = GetParam();
    test::ManualClockScope clock{100};
    platform::Timer hold;
    hold.setInterval(c.intervalMs);
    bool passed = c.flagBefore;
    QObject::connect(&hold, &platform::Timer::timeout, &hold, [&] {
        hold.stop();
        passed = true;
    });
    int waited = 0;
    const bool result = controls::PassHoldGate(hold, passed, [&](int ms) {
        EXPECT_EQ(ms, 10);
        if (c.releaseAfterMs >= 0 && waited >= c.releaseAfterMs)
            hold.stop(); // the release stops the delay
        waited += ms;
        clock.clock.advance(quint64(ms));
        platform::fireDueTimers();
    });
    EXPECT_EQ(result, c.passes);
    EXPECT_EQ(waited, c.waitedMs);
}

INSTANTIATE_TEST_SUITE_P(Cases, HoldGate,
                         ::testing::Values(
                             // 10 ms or less is no delay: the flag keeps its value and nothing waits.
                             HoldCase{1, true, -1, true, 0}, HoldCase{10, true, -1, true, 0},
                             HoldCase{1, false, -1, false, 0},
                             // A real delay: held through it, or released during it.
                             HoldCase{500, false, -1, true, 500}, HoldCase{500, true, 100, false, 110}));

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
