/*
 * Checks how objects on a page are pulsed and shaken, by calling the animation tick with chosen
 * times in place of a real clock. Each fixture test puts sections into the project and matching
 * rectangles on the page with add(), then ticks directly or through run(), which reports when
 * object 0 moved. Project, run-time store and page live across ticks, so a step builds on the
 * geometry and direction the previous one left.
 */
#include "core/play/object_animation.h"
#include "core/project/ini_document.h"

#include <gtest/gtest.h>

#include <vector>

using namespace quorelle;

namespace {

/// A page of objects held as plain rectangles.
class RectPage : public core::ObjectAnimationPage
{
public:
    struct Object
    {
        QString name;
        QRect base;
        QRect now;
    };
    std::vector<Object> objects;
    int objectCount() const override { return int(objects.size()); }
    QString objectName(int i) const override { return objects[size_t(i)].name; }
    QRect baseGeometry(int i) const override { return objects[size_t(i)].base; }
    QRect geometry(int i) const override { return objects[size_t(i)].now; }
    void setGeometry(int i, const QRect &g) override { objects[size_t(i)].now = g; }
};

class ObjectAnimation : public ::testing::Test
{
protected:
    void add(const char *name, const char *keys, QRect base = QRect(100, 100, 40, 20))
    {
        // The text accumulates because the project is loaded again from the whole of it, which
        // keeps the sections of objects added earlier.
        text += QByteArray("[") + name + "]\n" + keys + "\n";
        project.loadFromBytes(text);
        page.objects.push_back({QLatin1String(name), base, base});
    }
    /// Runs ticks from `from` to `to` ms; the times at which object 0 moved.
    std::vector<int> run(int from, int to, bool *aliveAfterLast = nullptr)
    {
        std::vector<int> moved;
        for (int t = from; t <= to; t += core::kObjectAnimationTick) {
            const QRect before = page.objects[0].now;
            const bool alive = core::RunObjectAnimationTick(project, userTemp, page, t);
            if (aliveAfterLast)
                *aliveAfterLast = alive;
            // A tick that leaves the rectangle as it was is not reported, so an expected list
            // holds real steps only.
            if (page.objects[0].now != before)
                moved.push_back(t);
        }
        return moved;
    }

    QByteArray text;
    core::IniDocument project;
    core::IniDocument userTemp;
    RectPage page;
};

TEST_F(ObjectAnimation, PulseGrowsToSixThenShrinksToMinusSixAroundItsCentre)
{
    add("B1S1", "OEEffect=1\nOESpeed=100");
    const QRect base = page.objects[0].base;
    // Size changes against the base, one per 100 ms. At +6 the 40 x 20 object is 46 x 26 with its
    // corner at (97, 97). The values are even, so halving them is exact.
    const int expected[] = {2, 4, 6, 4, 2, 0, -2, -4, -6, -4, -2, 0, 2};
    int t = 0;
    for (int d : expected) {
        core::RunObjectAnimationTick(project, userTemp, page, t);
        t += 100;
        const QRect now = page.objects[0].now;
        EXPECT_EQ(now.width(), base.width() + d) << "step at " << t - 100;
        EXPECT_EQ(now.height(), base.height() + d);
        // The object stays centred: a change of d moves the corner by half of it.
        EXPECT_EQ(now.left(), base.left() - d / 2);
        EXPECT_EQ(now.top(), base.top() - d / 2);
    }
}

TEST_F(ObjectAnimation, PulseKeepsItsDirectionInTheRunTimeStore)
{
    add("B1S1", "OEEffect=1\nOESpeed=100");
    run(0, 200); // +2, +4, +6
    // The default passed here is true, so the check fails unless false was really stored when the
    // pulse reached +6.
    EXPECT_FALSE(userTemp.readBool(QStringLiteral("B1S1"), QStringLiteral("Increasing"), true));
    // Six steps: 4, 2, 0, -2, -4 and -6. The key is gone at the lower turn, and a missing key
    // stands for growing.
    run(300, 800); // down to -6
    EXPECT_FALSE(userTemp.valueExists(QStringLiteral("B1S1"), QStringLiteral("Increasing")));
}

TEST_F(ObjectAnimation, DurationOfASecondAtSpeed200StepsFiveTimesThenLetsTheClockStop)
{
    add("B1S1", "OEEffect=3\nOESpeed=200\nOEDuration=1000");
    bool alive = true;
    EXPECT_EQ(run(0, 900, &alive), (std::vector<int>{0, 200, 400, 600, 800}));
    EXPECT_TRUE(alive) << "900 ms is still inside the duration";
    EXPECT_FALSE(core::RunObjectAnimationTick(project, userTemp, page, 1000));
}

TEST_F(ObjectAnimation, AnEndlessObjectKeepsTheClockAliveForTheOthers)
{
    add("B1S1", "OEEffect=4\nOESpeed=200\nOEDuration=300");
    // Speed 0 never moves the object, yet without a duration it counts as running, so the tick
    // still reports true long after B1S1 ended at 300 ms.
    add("B2S1", "OEEffect=2\nOESpeed=0");
    bool alive = false;
    run(0, 5000, &alive);
    EXPECT_TRUE(alive);
    add("B3S1", "OEEffect=0\nOESpeed=100");
    // Only the page loses B2S1; its section stays in the project, so the objects on the page
    // decide.
    page.objects.erase(page.objects.begin() + 1);
    EXPECT_FALSE(core::RunObjectAnimationTick(project, userTemp, page, 5100)) << "no effect keeps no clock";
}

TEST_F(ObjectAnimation, SquareShakeWalksTheFourCornersAndStopsWhenDraggedAway)
{
    add("B1S1", "OEEffect=2\nOESpeed=100");
    const QPoint expected[] = {{97, 100}, {97, 97}, {100, 97}, {100, 100}, {97, 100}};
    int t = 0;
    for (QPoint at : expected) {
        core::RunObjectAnimationTick(project, userTemp, page, t);
        t += 100;
        EXPECT_EQ(page.objects[0].now.topLeft(), at);
        EXPECT_EQ(page.objects[0].now.size(), QSize(40, 20));
    }
    // The new place is none of the four corners around the base, so there is no next corner to
    // step to.
    page.objects[0].now.moveTopLeft(QPoint(250, 180)); // the user dragged it away
    EXPECT_TRUE(run(t, t + 1000).empty());
    EXPECT_EQ(page.objects[0].now.topLeft(), QPoint(250, 180));
}

TEST_F(ObjectAnimation, HorizontalAndVerticalShakesSwingThreePixels)
{
    const QRect base(100, 100, 40, 20);
    EXPECT_EQ(core::objectAnimationMove(3, base, base, true).geometry.topLeft(), QPoint(97, 100));
    EXPECT_EQ(core::objectAnimationMove(3, base.translated(-3, 0), base, true).geometry.topLeft(), QPoint(100, 100));
    EXPECT_EQ(core::objectAnimationMove(4, base, base, true).geometry.topLeft(), QPoint(100, 97));
    EXPECT_EQ(core::objectAnimationMove(4, base.translated(0, -3), base, true).geometry.topLeft(), QPoint(100, 100));
    EXPECT_EQ(core::objectAnimationMove(7, base.translated(5, 5), base, true).geometry, base.translated(5, 5));
}

struct SpeedCase
{
    const char *keys;
    std::vector<int> steps;
    bool aliveAt2000;
};

class ObjectAnimationSpeed : public ObjectAnimation, public ::testing::WithParamInterface<SpeedCase>
{
};

TEST_P(ObjectAnimationSpeed, StepsOnlyAtMultiplesOfAPositiveSpeed)
{
    add("B1S1", GetParam().keys);
    bool alive = false;
    EXPECT_EQ(run(0, 2000, &alive), GetParam().steps);
    EXPECT_EQ(alive, GetParam().aliveAt2000);
}

// A row with an effect but no OEDuration stays alive even if it never steps, while a duration of
// -5 is over from the start. With speed 150 the multiples 150 and 450 fall between the ticks of
// run(), which leaves 0, 300, 600 and 900.
INSTANTIATE_TEST_SUITE_P(
    BadAndOddSpeeds, ObjectAnimationSpeed,
    ::testing::Values(
        // Text that is no number reads as the default of 200 ms.
        SpeedCase{"OEEffect=3\nOESpeed=fast\nOEDuration=700", {0, 200, 400, 600}, false},
        SpeedCase{"OEEffect=3\nOESpeed=0", {}, true},
        SpeedCase{"OEEffect=3\nOESpeed=-200", {}, true},
        SpeedCase{"OEEffect=3\nOESpeed=1000000000", {0}, true},
        SpeedCase{"OEEffect=3\nOESpeed=150\nOEDuration=1000", {0, 300, 600, 900}, false},
        SpeedCase{"OEEffect=3\nOEDuration=-5", {}, false},
        SpeedCase{"OEEffect=abc\nOESpeed=100", {}, false}));

TEST(ObjectAnimationBase, RunTimePlaceWinsOverTheProjectsAndSizesDefaultTo100)
{
    core::IniDocument project;
    core::IniDocument userTemp;
    project.loadFromBytes("[B1S1]\nleft=10\ntop=20\nwidth=30\n[B2S1]\n");
    userTemp.loadFromBytes("[B1S1]\nleft=300\n");
    // Each key is looked up by itself: left comes from the run-time store, top and width from the
    // project, and the missing height becomes 100.
    EXPECT_EQ(core::storedAnimationBase(project, userTemp, QStringLiteral("B1S1")), QRect(300, 20, 30, 100));
    EXPECT_EQ(core::storedAnimationBase(project, userTemp, QStringLiteral("B2S1")), QRect(100, 100, 100, 100));
}

} // namespace
