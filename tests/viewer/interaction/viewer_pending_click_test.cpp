// A press waits for the execute timer before its click runs. When the page is left in that
// time, the click of the left page's object must not run on the next page.

#include "viewer/viewer_windows_fixture.h"

#include "platform/timer.h"
#include "viewer/base/main_form.h"
#include "viewer/base/viewer_state.h"

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QTest>

using namespace quorelle;
using namespace quorelle::viewer;
using quorelle::test::TestProject;

namespace {

// Page 2 has its button where page 1 had its own, so the pointer is over it once the page
// has turned.
const char *const kPendingClickProject = R"([Siden]
MaxSidetal=2
IgnoreHiddenArrows=1
[Projekt]
HoldMouseDelay=1
[Side1]
Objstr=K1S1
[Side2]
Objstr=K1S2 K3S2
[K1S1]
left=100
top=100
width=100
height=40
Caption=En
MusKlikVis=K3S2
[K1S2]
left=100
top=100
width=100
height=40
Caption=To
[K3S2]
left=400
top=100
width=100
height=40
Caption=Tre
VisObjekt=0
)";

class ViewerPendingClick : public viewer::test::ViewerWindowsTest
{
protected:
    void SetUp() override
    {
        ViewerWindowsTest::SetUp();
        installPageEngine();
        InstallViewerShowHide();
        openWithPageList(project, "En\r\nTo\r\n", "1\r\n2\r\n");
        ASSERT_NO_FATAL_FAILURE(showPageOneThenTestClock());
        withoutTransitions();
        // Which object's click reached its link step: the selection that step acts on.
        pageBehaviours().RunObjectLink = [this] {
            clicked << (viewerSelection().Ctrl ? viewerSelection().Ctrl->objectName() : QString());
        };
    }

    void TearDown() override
    {
        clock.reset();
        form->hide();
        ViewerWindowsTest::TearDown();
    }

    bool executing() const { return form->timer(QStringLiteral("tiExecuteAFile"))->isActive(); }

    TestProject project{QString::fromLatin1(kPendingClickProject)};
    QStringList clicked;
};

} // namespace

TEST_F(ViewerPendingClick, APressOnALeftPageRunsNoClickOnTheNext)
{
    QWidget *pressed = object("K1S1");
    ASSERT_TRUE(pressed);
    QTest::mousePress(pressed, Qt::LeftButton, {}, QPoint(5, 5));
    // Past the hold delay, short of the execute timer.
    for (int ms = 0; ms < 50 && !executing(); ++ms)
        advance(1);
    ASSERT_TRUE(executing()) << "the press waits for its click";

    form->menuAction(QStringLiteral("frem1"))->trigger();
    // The click's timer may fall due while the next page is built.
    for (int ms = 0; ms < 500 && !object("K1S2"); ++ms)
        advance(1);
    ASSERT_EQ(viewerState().CurrentPage, 2);
    QWidget *under = object("K1S2");
    ASSERT_TRUE(under);
    // The pointer, still where it pressed, is now over the next page's button: entering selects it.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), under->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(under, &enter);
    QTest::mouseRelease(under, Qt::LeftButton, {}, QPoint(5, 5));
    advance(1000);
    EXPECT_TRUE(clicked.isEmpty()) << qPrintable(clicked.join(QLatin1Char('|')));
    EXPECT_EQ(viewerState().CurrentPage, 2);

    // A press on the page shown still clicks.
    QTest::mousePress(under, Qt::LeftButton, {}, QPoint(5, 5));
    advance(20);
    QTest::mouseRelease(under, Qt::LeftButton, {}, QPoint(5, 5));
    advance(1000);
    EXPECT_EQ(clicked, QStringList{QStringLiteral("K1S2")});
}
