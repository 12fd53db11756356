/*
 * Checks the shuffling of a page's listed objects: where they land on screen, what is recorded for
 * the run, and how hovering treats the new place. Each test opens the same two-button project,
 * installs its own random generator and then goes to page 1, which builds the page and shuffles
 * it. Positions on screen are scaled, while those in the run-time ini stay in design units, so the
 * two are checked separately.
 */
#include "viewer/viewer_windows_fixture.h"

#include "core/base/random_source.h"
#include "core/project/ini_document.h"
#include "viewer/base/viewer_state.h"
#include "viewer/objects/project_scale.h"

#include <QApplication>
#include <QEnterEvent>
#include <QEvent>

#include <random>

using namespace quorelle;
using namespace quorelle::viewer;
using quorelle::test::TestProject;

namespace {

// Two buttons in the page's shuffle set, with a listed name the page does not hold; the
// first has a click action and a pressing highlight, so hovering it moves it and leaving
// puts it back where it stands at run time.
const char *kBlendProject = R"([Projekt]
TotalScreen=1
[ScreenRes]
Height=600
Width=800
[Side1]
Objstr=K1S1 K2S1
BLObjects=K1S1 Gone K2S1
[K1S1]
left=40
top=60
width=100
height=50
Caption=A
HighlightStyle=0
MusKlikVis=K2S1
[K2S1]
left=300
top=200
width=100
height=50
Caption=B
)";

class BlendShuffle : public viewer::test::ViewerWindowsTest
{
protected:
    void SetUp() override
    {
        ViewerWindowsTest::SetUp();
        installPageEngine();
    }
    void TearDown() override
    {
        // An empty function takes the test's generator out again. One of them refers to a local
        // engine, which no longer exists once the test body has ended.
        core::RandomSource::setGenerator({});
        ViewerWindowsTest::TearDown();
    }

    // Reads the scale at the time of the call, so it must be set beforehand. At 1.6 the design
    // point (300, 200) becomes (480, 320).
    static QPoint onScreen(QPoint design)
    {
        const double scale = viewerState().ProjectScale;
        return QPoint(ScaleToProject(design.x(), scale), ScaleToProject(design.y(), scale));
    }
    // Gives -1 for a coordinate that was never written, which tells an unshuffled object from one
    // recorded at its own place.
    static QPoint tempPlace(const char *name)
    {
        const core::IniDocument &temp = viewerState().UserTempIni;
        return QPoint(temp.readInteger(QLatin1String(name), QStringLiteral("left"), -1),
                      temp.readInteger(QLatin1String(name), QStringLiteral("top"), -1));
    }
};

TEST_F(BlendShuffle, TwoListedObjectsTradeTheirStoredPlacesOnEveryShow)
{
    const QPoint storedA(40, 60);
    const QPoint storedB(300, 200);
    for (double scale : {1.0, 1.6}) {
        TestProject project(QString::fromUtf8(kBlendProject));
        openWithPageList(project, "Et\r\n", "1\r\n");
        ASSERT_NO_FATAL_FAILURE(showWindow());
        viewerState().ProjectScale = scale;
        std::mt19937 engine(7);
        // The bound is exclusive, as an index into a list needs: a bound of 2 gives 0 or 1.
        core::RandomSource::setGenerator(
            [&engine](int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(engine); });
        // Every draw of the random source must swap them: twenty showings of the page.
        for (int show = 0; show < 20; ++show) {
            goToPage(1);
            // Looked up anew in each round, because going to the page builds its objects again.
            // The shuffle must start from the stored places: starting from the last result would
            // put both back on every second show.
            QWidget *a = object("K1S1");
            QWidget *b = object("K2S1");
            ASSERT_TRUE(a && b);
            EXPECT_EQ(a->pos(), onScreen(storedB)) << "scale " << scale << ", show " << show;
            EXPECT_EQ(b->pos(), onScreen(storedA)) << "scale " << scale << ", show " << show;
            // The run-time file keeps the design places, whatever the window's scale.
            EXPECT_EQ(tempPlace("K1S1"), storedB) << "scale " << scale;
            EXPECT_EQ(tempPlace("K2S1"), storedA) << "scale " << scale;
        }
        ClearViewerPage();
    }
}

TEST_F(BlendShuffle, AHoveredObjectGoesBackToItsShuffledPlaceOnTheScaledPage)
{
    TestProject project(QString::fromUtf8(kBlendProject));
    openWithPageList(project, "Et\r\n", "1\r\n");
    ASSERT_NO_FATAL_FAILURE(showWindow());
    viewerState().ProjectScale = 1.6;
    core::RandomSource::setGenerator([](int) { return 0; });
    goToPage(1);
    QWidget *a = object("K1S1");
    ASSERT_TRUE(a);
    const QPoint shuffled = onScreen(QPoint(300, 200));
    ASSERT_EQ(a->pos(), shuffled);

    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(a->mapToGlobal(QPoint(5, 5))));
    QApplication::sendEvent(a, &enter);
    // The press shift is 2 pixels at any scale; scaled by 1.6 it would round to 3.
    EXPECT_EQ(a->pos(), shuffled + QPoint(2, 2)) << "pressed in from where it stands";
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(a, &leave);
    // The return is to (480, 320), not to the scaled stored place (64, 96).
    EXPECT_EQ(a->pos(), shuffled);
}

TEST_F(BlendShuffle, NothingMovesWhenTheProjectSwitchedShufflingOff)
{
    TestProject project(QString::fromUtf8(kBlendProject) + QStringLiteral("[Project]\nDoBlend=0\n"));
    openWithPageList(project, "Et\r\n", "1\r\n");
    ASSERT_NO_FATAL_FAILURE(showWindow());
    core::RandomSource::setGenerator([](int) { return 0; });
    goToPage(1);
    ASSERT_TRUE(object("K1S1"));
    EXPECT_EQ(object("K1S1")->pos(), QPoint(40, 60));
    // Nothing may be recorded either, or later readers of the run-time ini would take the object
    // for a moved one.
    EXPECT_EQ(tempPlace("K1S1"), QPoint(-1, -1));
}

} // namespace
