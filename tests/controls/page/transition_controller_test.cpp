/*
 * Runs PageTransitionController on real widgets and checks what stands on screen before, during
 * and after a page change. The order is prepare(), which covers the old page, then the rebuild of
 * the widgets, then run(), which plays the effect and takes the cover away. run() returns only
 * when the effect is over, so the tests watch it through QTimers that fire while it handles
 * events. Waits are measured on a manual clock, which a WaitingClockDriver or a test's own timer
 * has to move on.
 */
#include "controls/page/transition_controller.h"

#include "controls/page/transition_effect.h"
#include "platform/timer.h"
#include "support/manual_clock_scope.h"
#include "support/waiting_clock_driver.h"

#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

using namespace quorelle;
using namespace quorelle::controls;

namespace {

// Child widgets leave their background unpainted unless autoFillBackground is set, so the palette
// colour alone would not show.
void paint(QWidget &widget, QColor colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

// grab() renders the widget together with its visible children, so a cover laid over the page
// decides the colour read here.
QColor pixel(QWidget &widget, QPoint at)
{
    return widget.grab().toImage().pixelColor(at);
}

// A main window with a page object and its hidden transition panel; the object turns
// from red (the old page) to blue (the new page) between the two halves.
struct Window
{
    QWidget window;
    QWidget *object;
    QWidget *panel;
    const QPoint inObject{50, 50};
    Window()
    {
        window.resize(200, 150);
        paint(window, Qt::white);
        object = new QWidget(&window);
        object->setGeometry(20, 30, 64, 48);
        paint(*object, Qt::red);
        panel = new QWidget(&window);
        panel->setObjectName(QStringLiteral("epTransition"));
        panel->hide();
        window.show();
    }
    // The rebuild: the object turns blue and a green one is made.
    const QPoint inNewObject{120, 100};
    // A child made later is stacked above its older siblings, so the green widget shows whether
    // the cover also hides what is added after prepare().
    void buildNewPage()
    {
        paint(*object, Qt::blue);
        auto *added = new QWidget(&window);
        added->setGeometry(100, 80, 50, 40);
        paint(*added, Qt::green);
        added->show();
    }
};

PageTransitionController::KeyReader chosen(int effect, int speed)
{
    return [effect, speed] {
        core::TransitionKeys keys;
        keys.pageStyle = effect;
        keys.pageChoose = true;
        keys.pageSpeed = speed;
        return keys;
    };
}

// Members are built in the order written and destroyed in reverse: the controller takes the list,
// so list must come first, and the manual clock outlives both.
class PageTransition : public ::testing::Test
{
protected:
    void TearDown() override { transitions.setSkipNextTransition(false); }

    test::ManualClockScope clock{1000};
    TransitionList list;
    PageTransitionController transitions{list};
};

TEST_F(PageTransition, TheOldPageStaysInSightUntilTheEffectRevealsTheNewOne)
{
    test::WaitingClockDriver driver(2);
    Window w;
    transitions.prepare(&w.window, w.panel, chosen(7, 400), false);
    EXPECT_EQ(transitions.effect(), 7);
    EXPECT_TRUE(w.panel->isVisible());
    EXPECT_EQ(w.panel->geometry(), w.window.rect());
    w.buildNewPage();
    EXPECT_EQ(pixel(w.window, w.inObject), QColor(Qt::red)) << "the new page is built under the cover";
    EXPECT_EQ(pixel(w.window, w.inNewObject), QColor(Qt::white)) << "new objects too";

    // While the effect runs, look at the frames it shows.
    bool oldAndNewTogether = false;
    // The sampler gets its turn only while run() handles events. It looks for the exact red and
    // the exact blue in one frame, at every fourth pixel each way; a mere blend of the two
    // pictures would contain neither.
    QTimer sampler;
    sampler.setInterval(5);
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        if (QWidget *overlay = list.effect(7).overlay()) {
            const QImage frame = overlay->grab().toImage();
            bool red = false, blue = false;
            for (int x = 0; x < frame.width(); x += 4) {
                for (int y = 0; y < frame.height(); y += 4) {
                    red = red || frame.pixelColor(x, y) == QColor(Qt::red);
                    blue = blue || frame.pixelColor(x, y) == QColor(Qt::blue);
                }
            }
            oldAndNewTogether = oldAndNewTogether || (red && blue);
        }
    });
    sampler.start();
    const quint64 start = clock.clock.milliseconds();
    transitions.run();
    sampler.stop();

    EXPECT_EQ(transitions.lastRunEffect(), 7);
    EXPECT_EQ(transitions.lastRunDuration(), 400);
    EXPECT_TRUE(oldAndNewTogether) << "the circle opened from the old page onto the new";
    EXPECT_GE(clock.clock.milliseconds() - start, 50u + 400u);
    EXPECT_FALSE(w.panel->isVisible());
    EXPECT_EQ(w.panel->palette().brush(QPalette::Window).style(), Qt::NoBrush) << "the kept picture is let go";
    EXPECT_EQ(pixel(w.window, w.inObject), QColor(Qt::blue));
    EXPECT_EQ(pixel(w.window, w.inNewObject), QColor(Qt::green));
    EXPECT_EQ(list.effect(7).overlay(), nullptr);
}

TEST_F(PageTransition, FadeOfThreeSecondsWaits86TimesAbout35Milliseconds)
{
    Window w;
    {
        // The driver lives for prepare() only. In run() the test's own timer moves the clock, one
        // millisecond a tick, and a second mover would spoil the measured waits.
        test::WaitingClockDriver driver;
        transitions.prepare(&w.window, w.panel, chosen(2, 3000), false);
    }
    QWidget *fade = transitions.fadeWindow();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->objectName(), QStringLiteral("fmFade"));
    EXPECT_TRUE(fade->isVisible());
    EXPECT_EQ(fade->parentWidget(), &w.window) << "drawn on the window, no window of its own";
    EXPECT_EQ(fade->geometry(), w.window.rect());
    EXPECT_FALSE(w.panel->isVisible()) << "the copy, not the panel, shows the old page";
    w.buildNewPage();
    EXPECT_EQ(pixel(w.window, w.inObject), QColor(Qt::red)) << "the new page is built under the copy";
    EXPECT_EQ(pixel(w.window, w.inNewObject), QColor(Qt::white));

    // Every tick inside a wait notes the fade's alpha and the clock, then moves the clock by 1 ms
    // and fires what has come due; the ticks come as fast as the loop turns, so the three seconds
    // of the fade pass without being waited out.
    struct Sample
    {
        int alpha;
        quint64 at;
    };
    std::vector<Sample> samples;
    QTimer ticks;
    ticks.setInterval(0);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        // The alpha is noted before the clock moves, so the first sample carries the time at which
        // run() began.
        if (transitions.fadeWindow())
            samples.push_back({transitions.fadeAlpha(), clock.clock.milliseconds()});
        clock.clock.advance(1);
        platform::fireDueTimers();
    });
    // Events keep flowing while the page fades.
    int handledDuringFade = 0;
    QTimer::singleShot(0, [&] { handledDuringFade += transitions.fadeWindow() ? 1 : 0; });
    ticks.start();
    const quint64 start = clock.clock.milliseconds();
    transitions.run();
    ticks.stop();
    const quint64 end = clock.clock.milliseconds();

    EXPECT_EQ(handledDuringFade, 1);
    EXPECT_EQ(transitions.fadeWindow(), nullptr);
    EXPECT_EQ(transitions.lastRunEffect(), 2);
    EXPECT_EQ(transitions.lastRunDuration(), 3000);

    // One wait per alpha value divisible by 3, from opaque down to gone, in order.
    std::vector<int> alphas;
    std::vector<quint64> starts;
    // Samples with the same alpha form one wait, which starts at the first of them: 255 at 1000,
    // 255 at 1001 and 252 at 1035 give the alphas 255, 252 and the starts 1000, 1035.
    for (const Sample &s : samples) {
        if (alphas.empty() || alphas.back() != s.alpha) {
            alphas.push_back(s.alpha);
            starts.push_back(s.at);
        }
    }
    // From 255 down to 0 in steps of 3 there are 255 / 3 + 1 = 86 values, the last being 255 - 3 *
    // 85 = 0.
    ASSERT_EQ(alphas.size(), 86u);
    for (size_t i = 0; i < alphas.size(); ++i)
        EXPECT_EQ(alphas[i], 255 - 3 * int(i));
    // The end time closes the wait at alpha 0, so 87 entries give 86 differences.
    starts.push_back(end);
    ASSERT_EQ(starts.front(), start);
    // Each wait lasts round(3000 / 85) = 35 ms; the ticks may run a little past its end.
    for (size_t i = 0; i + 1 < starts.size(); ++i) {
        const quint64 waited = starts[i + 1] - starts[i];
        EXPECT_GE(waited, 35u) << "wait " << i;
        EXPECT_LE(waited, 45u) << "wait " << i;
    }
    // 86 waits of 35 ms come to 3010 ms, a little over the 3000 asked for, because alpha 0 has a
    // wait of its own.
    EXPECT_GE(end - start, 86u * 35u);
}

// The fade changed the opacity of a window of its own, which needs a compositor: a plain
// X session or a kiosk showed the old page frozen for the whole time, then cut to the new.
// Drawn on the window itself, the window's own picture passes from the old page to the new.
TEST_F(PageTransition, TheFadeIsDrawnOnTheWindowFromTheOldPageToTheNew)
{
    Window w;
    {
        test::WaitingClockDriver driver;
        transitions.prepare(&w.window, w.panel, chosen(2, 1000), false);
    }
    w.buildNewPage();
    // Grabbed after the rebuild, yet it is the old page, because the fade's copy still covers the
    // window.
    const QImage oldPage = w.window.grab().toImage();
    std::vector<std::pair<quint64, QImage>> frames; // at 25 %, 50 %, 75 % of the fade
    QTimer ticks;
    ticks.setInterval(0);
    quint64 start = clock.clock.milliseconds();
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const quint64 elapsed = clock.clock.milliseconds() - start;
        // The threshold grows with the frames already kept: 250, 500, then 750 ms of the 1000. The
        // frame is grabbed before the clock moves, so it matches its elapsed time.
        if (frames.size() < 3 && elapsed >= 250 * (frames.size() + 1))
            frames.emplace_back(elapsed, w.window.grab().toImage());
        clock.clock.advance(1);
        platform::fireDueTimers();
    });
    ticks.start();
    transitions.run();
    ticks.stop();
    const QImage newPage = w.window.grab().toImage();

    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(newPage.pixelColor(w.inObject), QColor(Qt::blue));
    EXPECT_EQ(newPage.pixelColor(w.inNewObject), QColor(Qt::green));
    // One above the highest channel value, so the first frame has a limit it can pass.
    int previousRed = 256;
    for (const auto &[at, frame] : frames) {
        SCOPED_TRACE(at);
        EXPECT_NE(frame, oldPage);
        EXPECT_NE(frame, newPage);
        // The old red gives way to the new blue at every step.
        const QColor mixed = frame.pixelColor(w.inObject);
        EXPECT_LT(mixed.red(), previousRed);
        EXPECT_GT(mixed.red(), 0);
        EXPECT_GT(mixed.blue(), 0);
        previousRed = mixed.red();
    }
    EXPECT_NE(frames[0].second, frames[1].second);
    EXPECT_NE(frames[1].second, frames[2].second);
}

TEST_F(PageTransition, EditModeCoversAndSwitchesWithoutEffectEvenForTheFade)
{
    test::WaitingClockDriver driver;
    Window w;
    const quint64 start = clock.clock.milliseconds();
    // Edit mode overrules the keys: effect 2 with 3000 ms is chosen, but no fade window is made
    // and run() reports effect 0 with 1 ms.
    transitions.prepare(&w.window, w.panel, chosen(2, 3000), true);
    EXPECT_EQ(transitions.fadeWindow(), nullptr);
    EXPECT_TRUE(w.panel->isVisible());
    w.buildNewPage();
    transitions.run();
    EXPECT_EQ(transitions.lastRunEffect(), 0);
    EXPECT_EQ(transitions.lastRunDuration(), 1);
    EXPECT_EQ(pixel(w.window, w.inObject), QColor(Qt::blue));
    EXPECT_LT(clock.clock.milliseconds() - start, 1000u) << "only the cover's short waits";
}

TEST_F(PageTransition, TheSkippedPageComesWithoutAnyAndTheNextWithItsEffect)
{
    test::WaitingClockDriver driver;
    Window w;
    w.window.hide();
    transitions.setSkipNextTransition(true);
    // The flag holds for one prepare() and run() pair: prepare() only shows the hidden window,
    // then run() clears the flag and reports -1, not the 0 of a switch without effect.
    transitions.prepare(&w.window, w.panel, chosen(7, 100), false);
    EXPECT_TRUE(w.window.isVisible()) << "the window is shown, nothing else";
    EXPECT_FALSE(w.panel->isVisible());
    transitions.run();
    EXPECT_FALSE(transitions.skipNextTransition());
    EXPECT_EQ(transitions.lastRunEffect(), -1);

    transitions.prepare(&w.window, w.panel, chosen(7, 100), false);
    w.buildNewPage();
    transitions.run();
    EXPECT_EQ(transitions.lastRunEffect(), 7);
}

TEST_F(PageTransition, KeysThatCannotBeReadLeaveTheEffectItWas)
{
    test::WaitingClockDriver driver;
    Window w;
    transitions.prepare(&w.window, w.panel, chosen(0, 100), false);
    transitions.run();
    // The return type has to be written out: a lambda that only throws would be deduced as
    // returning void and would not fit KeyReader. The exception must not leave prepare(), and the
    // effect stays the 0 of the run before.
    transitions.prepare(&w.window, w.panel, [] () -> core::TransitionKeys { throw std::runtime_error("unreadable"); },
                        false);
    w.buildNewPage();
    transitions.run();
    EXPECT_EQ(transitions.lastRunEffect(), 0);
    EXPECT_EQ(pixel(w.window, w.inObject), QColor(Qt::blue));
    EXPECT_FALSE(w.panel->isVisible());
}

TEST_F(PageTransition, TheClosingLogoDissolvesWithTheFadeOfTwoSeconds)
{
    test::WaitingClockDriver driver(10);
    QWidget panel;
    panel.resize(300, 200);
    paint(panel, Qt::blue);
    QWidget logo(&panel);
    logo.setGeometry(100, 50, 100, 100);
    paint(logo, Qt::yellow);
    panel.show();
    bool blended = false;
    QTimer sampler;
    sampler.setInterval(5);
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        if (QWidget *overlay = list.effect(2).overlay()) {
            const QColor c = overlay->grab().toImage().pixelColor(50, 50);
            // Yellow has no blue and blue has no red, so only a mixture passes both limits;
            // halfway it is about 127 in each.
            blended = blended || (c.red() > 40 && c.blue() > 40);
        }
    });
    sampler.start();
    const quint64 start = clock.clock.milliseconds();
    // dissolve() is called without prepare() or run(): it plays effect 2 over the logo alone,
    // hides the logo and returns once the time has passed.
    transitions.dissolve(&logo, 2000);
    sampler.stop();
    EXPECT_FALSE(logo.isVisible());
    EXPECT_EQ(transitions.lastRunEffect(), 2);
    EXPECT_EQ(transitions.lastRunDuration(), 2000);
    EXPECT_GE(clock.clock.milliseconds() - start, 2000u);
    EXPECT_TRUE(blended);
    EXPECT_EQ(pixel(panel, QPoint(150, 100)), QColor(Qt::blue));
}

} // namespace
