#include "viewer/viewer_windows_fixture.h"

#include "core/project/ini_document.h"
#include "viewer/base/viewer_state.h"
#include "viewer/objects/project_scale.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>

using namespace quorelle;
using namespace quorelle::viewer;
using quorelle::test::TestProject;

namespace {

// A 500 x 375 design on an 800 x 600 screen plays at 1.6. The picture has a target of its
// own elsewhere; the letter tile belongs on another cell. Q2S1 is neither's place.
const char *const kDragHomeProject = R"([ScreenRes]
Height=375
Width=500
[Side1]
Objstr=B1S1 K1S1 Q1S1 Q2S1
[B1S1]
left=20
top=100
width=40
height=30
fileext=.png
Dragable=1
DDTargets=Q1S1
[K1S1]
left=20
top=250
width=30
height=30
Caption=a
CWO=1
Dragable=1
[Q1S1]
AShape=1
left=400
top=20
width=60
height=60
CWV=a
[Q2S1]
AShape=1
left=250
top=150
width=100
height=100
CWV=b
)";

class ViewerDragHome : public viewer::test::ViewerWindowsTest
{
protected:
    void SetUp() override
    {
        ViewerWindowsTest::SetUp();
        installPageEngine();
        InstallViewerShowHide();
        openProject(project);
        writePictures(project, {"B1S1"});
        ScaleInputs inputs;
        inputs.screen = QSize(800, 600);
        inputs.scaleMode = 1;
        viewerState().ProjectScale = ComputeViewerProjectScale(viewerState().ProjectIni, inputs);
        ASSERT_DOUBLE_EQ(viewerState().ProjectScale, 1.6);
        ASSERT_NO_FATAL_FAILURE(showPageOneThenTestClock());
    }

    void TearDown() override
    {
        clock.reset();
        form->hide();
        ViewerWindowsTest::TearDown();
    }

    /// Presses the object, moves its centre onto `onto`'s centre with the button held and
    /// lets go there, as a hand does.
    static void dragOnto(QWidget *dragged, QWidget *onto)
    {
        const QPoint grip(5, 5);
        QTest::mousePress(dragged, Qt::LeftButton, {}, grip);
        const QPoint to = grip + onto->geometry().center() - dragged->geometry().center();
        QMouseEvent move(QEvent::MouseMove, QPointF(to), dragged->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(dragged, &move);
        QTest::mouseRelease(dragged, Qt::LeftButton, {}, grip);
    }

    TestProject project{QString::fromLatin1(kDragHomeProject)};
};

} // namespace

// Dropped over an object that is not its place, a picture or a letter goes back where the
// page showed it, scaled as the page is; not to its design place.
TEST_F(ViewerDragHome, AWrongDropOnAScaledPageGoesBackToTheScaledHome)
{
    const struct
    {
        const char *dragged;
        QPoint home;
    } cases[] = {
        {"B1S1", {32, 160}}, // a picture with a target elsewhere
        {"K1S1", {32, 400}}, // a crossword letter on the wrong cell
    };
    for (const auto &c : cases) {
        // The click delay and the click of the row before are over.
        advance(2000);
        QPointer<QWidget> dragged = object(c.dragged);
        QWidget *wrong = object("Q2S1");
        ASSERT_TRUE(dragged && wrong) << c.dragged;
        ASSERT_EQ(dragged->pos(), c.home) << c.dragged << ": the page shows it scaled";
        dragOnto(dragged, wrong);
        ASSERT_TRUE(dragged) << c.dragged;
        EXPECT_EQ(dragged->pos(), c.home) << c.dragged;
        EXPECT_TRUE(wrong->isVisible()) << c.dragged << ": the wrong cell stays";
    }
}
