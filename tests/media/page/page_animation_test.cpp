/*
 * Steps the page animation by hand: a page host with two widgets and one timer goes through
 * RestartPageAnimation and then direct PageAnimationTick calls, with no event loop running. One
 * tick call stands for one timer interval of animation time. The restart has to come first,
 * because it starts the timer and puts the elapsed time back to 0; the ticks then move the
 * widgets, add to that time and stop the timer once no effect is left.
 */
#include "media/page/page_animation.h"

#include "core/project/ini_document.h"
#include "media/page/page_media_host.h"
#include "platform/timer.h"

#include <QWidget>

#include <memory>

#include <gtest/gtest.h>

using namespace quorelle;

namespace {

// P1 pulses without end around (300, 100, 40, 20); S1 shakes sideways for a second.
const char *kAnimatedPage = R"([P1]
left=300
top=100
width=40
height=20
OEEffect=1
OESpeed=100
[S1]
left=100
top=100
width=40
height=20
OEEffect=3
OESpeed=200
OEDuration=1000
)";

/// A page of two animated objects drawn at `scale`.
class AnimatedPageHost : public media::PageMediaHost
{
public:
    explicit AnimatedPageHost(double scale) : m_scale(scale)
    {
        project.loadFromBytes(kAnimatedPage);
        for (const char *name : {"P1", "S1"}) {
            auto control = std::make_unique<QWidget>();
            // m_scale is set before the constructor body runs, so screenRect can be used here. At
            // 1.6 the stored 300, 100, 40, 20 of P1 becomes 480, 160, 64, 32.
            control->setGeometry(screenRect(QRect(project.readInteger(QLatin1String(name), QStringLiteral("left"), 0),
                                                  project.readInteger(QLatin1String(name), QStringLiteral("top"), 0),
                                                  40, 20)));
            controls.push_back(std::move(control));
        }
    }
    core::IniDocument &projectIni() const override { return project; }
    core::IniDocument &userTemp() const override { return temp; }
    bool closing() const override { return isClosing; }
    // Same order as the controls built in the constructor. X1 has no widget and no section, so a
    // tick that walks this list meets a null control too.
    QList<QPair<QString, QWidget *>> pageObjects() const override
    {
        return {{QStringLiteral("P1"), controls[0].get()}, {QStringLiteral("S1"), controls[1].get()},
                {QStringLiteral("X1"), nullptr}};
    }
    QRect screenRect(const QRect &stored) const override
    {
        return QRect(QPoint(int(stored.left() * m_scale), int(stored.top() * m_scale)),
                     QSize(int(stored.width() * m_scale), int(stored.height() * m_scale)));
    }

    mutable core::IniDocument project;
    mutable core::IniDocument temp;
    std::vector<std::unique_ptr<QWidget>> controls;
    bool isClosing = false;

private:
    double m_scale;
};

} // namespace

// The objects move around their places as the page shows them, at either scale.
TEST(PageAnimation, ObjectsAnimateAroundTheirPlacesOnTheScaledPage)
{
    for (const double scale : {1.0, 1.6}) {
        SCOPED_TRACE(scale);
        AnimatedPageHost host(scale);
        platform::Timer timer;
        timer.setInterval(100);
        media::RestartPageAnimation(&timer);
        QWidget *pulse = host.controls[0].get();
        // At 1.6 this is the centre of 480, 160, 64, 32, that is 511, 175. The checks below allow
        // one pixel, since a centre in whole pixels shifts when the size changes between even and
        // odd.
        const QPoint centre = host.screenRect(QRect(300, 100, 40, 20)).center();
        const int width = pulse->width();
        for (int i = 0; i < 3; ++i)
            media::PageAnimationTick(host, &timer);
        EXPECT_NE(pulse->width(), width) << "the pulse grew";
        EXPECT_LE(std::abs(pulse->geometry().center().x() - centre.x()), 1) << "around its scaled centre";
        EXPECT_LE(std::abs(pulse->geometry().center().y() - centre.y()), 1);
        EXPECT_EQ(media::PageAnimationElapsed(&timer), 300);
    }
}

TEST(PageAnimation, TheTimerStopsWhenNothingIsLeftToMoveAndARestartBeginsAgain)
{
    AnimatedPageHost host(1.0);
    // P1 would keep the timer running without end; with its effect gone, S1 is the last mover and
    // its OEDuration of 1000 ends it.
    host.project.deleteKey(QStringLiteral("P1"), QStringLiteral("OEEffect"));
    platform::Timer timer;
    timer.setInterval(100);
    media::RestartPageAnimation(&timer);
    for (int i = 0; i < 10; ++i)
        media::PageAnimationTick(host, &timer);
    EXPECT_TRUE(timer.isActive()) << "ticks at 0 to 900 ms";
    media::PageAnimationTick(host, &timer);
    EXPECT_FALSE(timer.isActive()) << "the 1000 ms tick ends the shake";

    media::RestartPageAnimation(&timer);
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(media::PageAnimationElapsed(&timer), 0);
}

TEST(PageAnimation, AClosingProgramMovesNothing)
{
    AnimatedPageHost host(1.0);
    host.isClosing = true;
    platform::Timer timer;
    media::RestartPageAnimation(&timer);
    const QRect before = host.controls[1]->geometry();
    media::PageAnimationTick(host, &timer);
    media::PageAnimationTick(host, &timer);
    EXPECT_EQ(host.controls[1]->geometry(), before);
    EXPECT_EQ(media::PageAnimationElapsed(&timer), 0);
    // Without a timer there is nothing to assert; the call just has to return.
    media::PageAnimationTick(host, nullptr);
}
