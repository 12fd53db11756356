/*
 * Tests how show lists bring hidden page objects into view, on a two-page project written to disk
 * with small red pictures. The fixture installs the page engine and the show-and-hide behaviour,
 * and each test starts by building page 1, which leaves the listed objects hidden. One test then
 * follows a pop-up window through its show list, its scaled place and the page change that closes
 * it. The other shows the same object from a timeline's list and from the page's list, and tells
 * by a test clock whether an effect was run.
 */
#include "viewer_windows_fixture.h"

#include "media/popup_window.h"
#include "support/pop_up_windows.h"
#include "platform/timer.h"
#include "support/manual_clock_scope.h"
#include "viewer/main_form.h"
#include "viewer/page_behaviours.h"
#include "viewer/page_display.h"
#include "viewer/page_list_form.h"
#include "viewer/viewer_objects.h"
#include "viewer/viewer_show_hide.h"
#include "viewer/viewer_windows.h"
#include "viewer/window_layout.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTimer>

#include <memory>

using namespace quorelle;
using namespace quorelle::viewer;
using quorelle::test::TestProject;

namespace {

// B0S1 is a pop-up hidden at the start, B1S1 a pop-up that stays through a page change, and B2S1 a
// hidden object on the page itself. Side1 and TL_E1 both list B2S1 with the same effect and time,
// so a difference in the result comes from the kind of list.
const char *const kProject = R"([Side1]
Objstr=B0S1 B1S1 B2S1
Vis=B0S1
Klik=B2S1
Effect=3
EffectTime=2000
[TL_E1]
TimelineInfo=B2S1
Effect=3
EffectTime=2000
[B0S1]
ShowPopUp=1
VisObjekt=0
fileext=.png
left=100
top=60
width=50
height=40
[B1S1]
ShowPopUp=1
CloseOnPageChange=0
fileext=.png
[B2S1]
VisObjekt=0
fileext=.png
left=10
top=10
width=40
height=30
[Side2]
Objstr=
)";

class ViewerShowHide : public viewer::test::ViewerWindowsTest
{
protected:
    void SetUp() override
    {
        ViewerWindowsTest::SetUp();
        PageDisplayTiming() = {0, 0, 0};
        form->resize(800, 600);
        InstallViewerPageEngine();
        InstallViewerShowHide();
        openProject(project);
        writePageList(project, "Et\r\nTo\r\n", "1\r\n2\r\n");
        pageList->LoadPageList();
        for (const char *name : {"B0S1", "B1S1", "B2S1"}) {
            QImage picture(40, 30, QImage::Format_RGB32);
            picture.fill(Qt::red);
            picture.save(project.dataFolder() + QStringLiteral("billeder/") + QLatin1String(name) + QStringLiteral(".png"));
        }
    }

    void TearDown() override
    {
        media::ClosePopUpsOnPageChange(core::IniDocument(), true);
        // Deferred deletes wait for an event loop the test does not return to, so they are
        // delivered here, before the base class takes down the form.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ViewerWindowsTest::TearDown();
    }

    void show(int page)
    {
        viewerState().CurrentPage = page;
        Sideskift();
    }

    TestProject project{QString::fromLatin1(kProject)};
};

} // namespace

TEST_F(ViewerShowHide, AHiddenPopUpObjectOpensFromAShowListAtItsScaledPlace)
{
    show(1);
    EXPECT_TRUE(quorelle::test::popUpsOf(QStringLiteral("B0S1")).isEmpty()) << "hidden at the start: no window at the page load";
    EXPECT_EQ(quorelle::test::popUpsOf(QStringLiteral("B1S1")).size(), 1);
    ASSERT_NE(FindViewerObject(QStringLiteral("B0S1")), nullptr) << "built on the page instead";

    viewerState().ProjectScale = 0.5;
    pageBehaviours().ShowListedObjects(QStringLiteral("Side1"), QStringLiteral("Vis"));
    ASSERT_EQ(quorelle::test::popUpsOf(QStringLiteral("B0S1")).size(), 1);
    media::TfmPopUp *popUp = quorelle::test::popUpsOf(QStringLiteral("B0S1")).first();
    // Half of left=100 and top=60 gives 50 and 30, counted from the main window's position.
    EXPECT_EQ(popUp->pos(), form->pos() + QPoint(50, 30));
    EXPECT_EQ(popUp->size(), QSize(50, 40)) << "a picture keeps its stored size";

    // Shown again: the same window.
    pageBehaviours().ShowListedObjects(QStringLiteral("Side1"), QStringLiteral("Vis"));
    EXPECT_EQ(quorelle::test::popUpsOf(QStringLiteral("B0S1")).size(), 1);

    // The page change closes the windows of objects that close with their page.
    show(2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(quorelle::test::popUpsOf(QStringLiteral("B0S1")).isEmpty());
    EXPECT_EQ(quorelle::test::popUpsOf(QStringLiteral("B1S1")).size(), 1);
}

TEST_F(ViewerShowHide, AClickListTakesTheEffectOfItsSectionATimelineTheObjectsOwn)
{
    show(1);
    TMyObject *node = FindViewerObject(QStringLiteral("B2S1"));
    ASSERT_NE(node, nullptr);
    QPointer<QWidget> object = node->AObject;
    ASSERT_TRUE(object->isHidden());

    // The timeline event's list: B2S1 has no show effect of its own, so it is there at once.
    quorelle::test::ManualClockScope clock;
    ShowListedObjects(QStringLiteral("TL_E1"), QStringLiteral("TimelineInfo"));
    EXPECT_FALSE(object->isHidden());
    EXPECT_EQ(clock.clock.milliseconds(), 0u);

    // The page's list: the page section's effect 3 runs for 2000 ms.
    object->hide();
    QTimer ticker;
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        clock.clock.advance(100);
        platform::fireDueTimers();
    });
    // The ticker runs on real time and is started first because the call below returns only when
    // the effect is over. Each tick adds 100 ms to the test clock, so 2000 ms take 20 ticks and
    // the bound of 2300 leaves room for two more.
    ticker.start();
    ShowListedObjects(QStringLiteral("Side1"), QStringLiteral("Klik"));
    ticker.stop();
    EXPECT_FALSE(object->isHidden());
    EXPECT_GE(clock.clock.milliseconds(), 2000u);
    EXPECT_LT(clock.clock.milliseconds(), 2300u);
}
