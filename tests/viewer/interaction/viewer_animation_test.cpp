/*
 * Plays a page whose objects move and checks their places tick by tick. Sideskift shows the page,
 * RestartObjectAnimation starts the timer tiShowAniEffect, and tick then lets time pass while the
 * steps are read from the widgets' geometry. Another timer, tiAnimateGif, sets the GIFs going. The
 * Closing flag in the shared viewerState() stops the movement.
 */
#include "viewer/viewer_windows_fixture.h"

#include "controls/objects/gif.h"
#include "core/pictures/picture_fixtures.h"
#include "platform/timer.h"
#include "viewer/objects/viewer_objects.h"
#include "viewer/pages/page_display.h"
#include "viewer/pages/page_loader.h"

using namespace quorelle;
using namespace quorelle::viewer;
using quorelle::test::TestProject;

namespace {

const char *kViewerAnimationProject = R"([Projekt]
TotalScreen=1
[ScreenRes]
Height=600
Width=800
[Side1]
Objstr=K1S1 K2S1 G1S1
[K1S1]
left=100
top=200
width=40
height=20
OEEffect=1
OESpeed=100
OEDuration=300
[K2S1]
left=300
top=200
width=40
height=20
OEEffect=3
OESpeed=200
OEDuration=300
[G1S1]
left=500
top=200
width=20
height=20
)";

using ViewerAnimation = viewer::test::ViewerPageEngineTest;

TEST_F(ViewerAnimation, ObjectsStepAroundTheirScaledPlacesUntilTheirDurationsEnd)
{
    TestProject project(QString::fromUtf8(kViewerAnimationProject));
    quorelle::test::GifFrame frame;
    // Sixteen indexes fill the 4 x 4 pixels. The frame is passed twice below, because a picture of
    // one frame would have nothing to animate.
    frame.width = frame.height = 4;
    frame.indexes.assign(16, 1);
    frame.control = false;
    project.writeDataFile(QStringLiteral("billeder/G1S1.gif"),
                          quorelle::test::gifBytes(4, 4, {qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)}, {frame, frame}));
    openWithPageList(project, "Et\r\n", "1\r\n");
    // At half size K1S1, stored as 100, 200, 40 x 20, belongs at 50, 100, 20 x 10.
    viewerState().ProjectScale = 0.5;
    viewerState().CurrentPage = 1;
    Sideskift();
    QWidget *pulse = control("K1S1");
    QWidget *shake = control("K2S1");
    ASSERT_TRUE(pulse && shake);
    // The page show's own waits may already have run the clock: start it again from the
    // objects' places.
    pulse->setGeometry(50, 100, 20, 10);
    shake->move(150, 100);
    // The pulse keeps this between its steps, so a value left from the page show could change its
    // first step.
    viewerState().UserTempIni.deleteKey(QStringLiteral("K1S1"), QStringLiteral("Increasing"));
    RestartObjectAnimation();
    platform::Timer *timer = form->timer(QStringLiteral("tiShowAniEffect"));
    ASSERT_TRUE(timer->isActive());

    tick(100);
    // One pixel is added on each side, so the middle of the object stays where it was.
    EXPECT_EQ(pulse->geometry(), QRect(49, 99, 22, 12)) << "2 pixels larger around the scaled place";
    EXPECT_EQ(shake->x(), 147);
    tick(100);
    EXPECT_EQ(pulse->geometry(), QRect(48, 98, 24, 14));
    EXPECT_EQ(shake->x(), 147) << "200 ms speed: no step at 100 ms";
    tick(100);
    EXPECT_EQ(shake->x(), 150);
    EXPECT_TRUE(timer->isActive()) << "200 ms is inside the duration";
    // Time is counted from the first tick: the third stands at 200 ms and this one reaches the 300
    // ms of OEDuration.
    tick(100);
    EXPECT_FALSE(timer->isActive()) << "the 300 ms tick ends both";

    // The GIF timer starts the page's GIFs once.
    auto *gif = qobject_cast<controls::TGif *>(control("G1S1"));
    ASSERT_TRUE(gif && gif->hasAnimation());
    // Stopped by hand, so that the check below can only succeed through the timer.
    gif->setAnimate(false);
    form->timer(QStringLiteral("tiAnimateGif"))->start();
    tick(500);
    EXPECT_TRUE(gif->animate());
    EXPECT_FALSE(form->timer(QStringLiteral("tiAnimateGif"))->isActive());
}

TEST_F(ViewerAnimation, NothingMovesWhileClosing)
{
    TestProject project(QString::fromUtf8(kViewerAnimationProject));
    openWithPageList(project, "Et\r\n", "1\r\n");
    viewerState().CurrentPage = 1;
    Sideskift();
    viewerState().Closing = true;
    const QRect before = control("K1S1")->geometry();
    tick(100);
    tick(100);
    EXPECT_EQ(control("K1S1")->geometry(), before);
    // The flag is shared state, so it is put back before the fixture is torn down.
    viewerState().Closing = false;
}

} // namespace
