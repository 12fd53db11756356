/*
 * Tests a TransitionEffect by itself, without the controller. prepare() takes the old picture of a
 * rectangle of the parent, the test then changes the widget, execute() plays from the old picture
 * to the new one and returns, and unprepare() removes the overlay that is still there. Time is the
 * program's clock, replaced here by a manual one, so an effect advances only when a test moves it.
 */
#include "controls/page/transition_effect.h"

#include "platform/clock.h"

#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

using namespace quorelle;
using namespace quorelle::controls;

namespace {

struct ManualClockScope
{
    platform::ManualClock clock;
    explicit ManualClockScope(quint64 start) : clock(start) { platform::setClock(&clock); }
    // The clock was handed over by address and has to be taken out before the member dies; a
    // destructor's body runs before its members are destroyed.
    ~ManualClockScope() { platform::setClock(nullptr); }
};

void transitionEffectPaint(QWidget &widget, QColor colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

// A page with one coloured object in it.
struct Page
{
    QWidget parent;
    QWidget *object;
    Page()
    {
        parent.resize(200, 150);
        transitionEffectPaint(parent, Qt::white);
        object = new QWidget(&parent);
        object->setGeometry(20, 30, 64, 48);
        transitionEffectPaint(*object, Qt::red);
        parent.show();
    }
};

TEST(TransitionEffect, ExecuteAnimatesFromThePreparedPictureToTheNewOneOnTheProgramClock)
{
    ManualClockScope clock(5000);
    Page page;
    TransitionList list;
    ASSERT_EQ(list.count(), 47);
    TransitionEffect &fade = list.effect(1);
    fade.prepare(&page.parent, page.object->geometry());
    transitionEffectPaint(*page.object, Qt::blue);

    // While the effect waits, look at what it shows and move the clock on 20 ms a time.
    std::vector<QColor> seen;
    QTimer driver;
    driver.setInterval(1);
    // Fires in real time while execute() handles events. Each tick samples first and then adds 20
    // ms, so the first colour is from the start of the effect and 1000 ms take 50 ticks.
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (QWidget *overlay = fade.overlay())
            seen.push_back(overlay->grab().toImage().pixelColor(32, 24));
        clock.clock.advance(20);
    });
    driver.start();
    fade.execute();
    driver.stop();
    const quint64 ran = clock.clock.milliseconds() - 5000;
    EXPECT_GE(ran, 1000u);
    // The driver may move the clock several steps while one frame waits, so allow a few.
    EXPECT_LT(ran, 1400u) << "returns once the duration has passed";

    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), QColor(Qt::red));
    bool mixed = false;
    for (const QColor &c : seen)
        mixed = mixed || (c.red() > 40 && c.blue() > 40);
    EXPECT_TRUE(mixed) << "frames between the two pictures were painted";
    // The overlay stays up after execute() and shows the new picture; unprepare() is what takes it
    // away.
    QWidget *overlay = fade.overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->geometry(), page.object->geometry());
    EXPECT_EQ(overlay->grab().toImage().pixelColor(32, 24), QColor(Qt::blue));

    fade.unprepare();
    EXPECT_EQ(fade.overlay(), nullptr);
    EXPECT_EQ(page.parent.findChildren<QWidget *>().size(), 1) << "only the object is left";
}

TEST(TransitionEffect, DurationIsReadAndSetWithinItsLimits)
{
    TransitionList list;
    EXPECT_EQ(list.effect(46).duration(), 1700);
    EXPECT_EQ(list.effect(2).duration(), 1000);
    list.effect(2).setDuration(2000);
    EXPECT_EQ(list.effect(2).duration(), 2000);
    // Durations are clamped to 1 to 60000 ms: 0 becomes 1 and 90000 becomes 60000.
    list.effect(2).setDuration(0);
    EXPECT_EQ(list.effect(2).duration(), 1);
    list.effect(2).setDuration(90000);
    EXPECT_EQ(list.effect(2).duration(), 60000);
    // The 47 effects have indexes 0 to 46; an index outside them gives effect 0, compared by
    // address.
    for (int bad : {-1, 47, 100000})
        EXPECT_EQ(&list.effect(bad), &list.effect(0)) << bad;
}

// None of these may wait or leave a cover behind: the clock never moves, so a wait
// for the effect's duration would never end.
TEST(TransitionEffect, NothingToAnimateReturnsAtOnce)
{
    ManualClockScope clock(0);
    TransitionList list;
    {
        Page page;
        TransitionEffect &effect = list.effect(7);
        effect.execute(); // never prepared
        EXPECT_EQ(effect.overlay(), nullptr);

        TransitionEffect &none = list.effect(0);
        none.prepare(&page.parent, page.object->geometry());
        transitionEffectPaint(*page.object, Qt::blue);
        none.execute();
        EXPECT_EQ(none.overlay(), nullptr);
        none.unprepare();
    }
    auto *parent = new QWidget;
    parent->resize(100, 100);
    TransitionEffect &circle = list.effect(7);
    circle.prepare(parent, QRect(0, 0, 50, 50));
    // Deleting the parent deletes its child widgets too, so execute() must cope with a target that
    // vanished after prepare().
    delete parent;
    circle.execute();
    EXPECT_EQ(circle.overlay(), nullptr);
    circle.unprepare();
}

} // namespace
