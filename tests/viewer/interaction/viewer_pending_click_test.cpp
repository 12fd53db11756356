// A press waits for the execute timer before its click runs. A press on a page being left,
// made inside the page change's own wait, must run no click. (The press left pending over a
// page turn is played in both programs by tests/editor/play/both_programs_pending_click_test.cpp.)

#include "media/sound/event_sound_rule.h"
#include "viewer/base/page_engine.h"
#include "viewer/viewer_windows_fixture.h"

#include "media/page/show_page_sequence.h"
#include "platform/timer.h"
#include "support/pending_click_project.h"
#include "viewer/base/main_form.h"
#include "viewer/base/viewer_state.h"

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <optional>

using namespace quorelle;
using namespace quorelle::viewer;
using quorelle::test::kPendingClickProject;
using quorelle::test::TestProject;

namespace {

class ViewerPendingClick : public viewer::test::ViewerWindowsTest
{
protected:
    /// The project, its keys followed by `extraIni`.
    explicit ViewerPendingClick(const char *extraIni = "")
        : project(QString::fromLatin1(kPendingClickProject) + QString::fromLatin1(extraIni))
    {
    }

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

    TestProject project;
    QStringList clicked;
};

} // namespace

namespace {

/// Page 1 counts its visits, and leaving it reaches the maximum: the visits' actions wait
/// for their sound before the next page is built, with the page being left still on screen.
class ViewerPendingClickWhileLeaving : public ViewerPendingClick
{
protected:
    ViewerPendingClickWhileLeaving() : ViewerPendingClick("[Project]\nPageVisitMax=1\n[Side1]\nPEvents=1_SV\n") {}
};

} // namespace

TEST_F(ViewerPendingClickWhileLeaving, APressOnThePageBeingLeftRunsNoClick)
{
    QPointer<QWidget> left = object("K1S1");
    ASSERT_TRUE(left);
    // The learner acts inside the page change's own wait, from its event loop: the pointer
    // enters the left page's button and presses it; the visits' sound, which starts as the
    // change counts the visit, ends 300 ms later.
    pageBehaviours().PlayPageSound = [](const QString &event, const QString &) {
        if (event == QLatin1String("PageVisited"))
            ViewerSoundFlags().VisitSoundFree = false;
    };
    std::optional<quint64> pressedAt;
    QTimer learner;
    QObject::connect(&learner, &QTimer::timeout, [&] {
        if (!media::PageBuildRunning())
            return;
        clock->clock.advance(1);
        const quint64 now = clock->clock.milliseconds();
        if (!pressedAt && left) {
            pressedAt = now;
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), left->mapToGlobal(QPointF(5, 5)));
            QApplication::sendEvent(left, &enter);
            QTest::mousePress(left, Qt::LeftButton, {}, QPoint(5, 5));
        } else if (pressedAt && now == *pressedAt + 20 && left) {
            QTest::mouseRelease(left, Qt::LeftButton, {}, QPoint(5, 5));
        } else if (pressedAt && now >= *pressedAt + 300) {
            ViewerSoundFlags().VisitSoundFree = true;
        }
    });
    learner.start(0);

    form->menuAction(QStringLiteral("frem1"))->trigger();
    for (int ms = 0; ms < 2000 && !object("K1S2"); ++ms)
        advance(1);
    advance(1000);
    learner.stop();
    ASSERT_TRUE(pressedAt) << "the button of the page being left was pressed";
    EXPECT_TRUE(clicked.isEmpty()) << qPrintable(clicked.join(QLatin1Char('|')));
    EXPECT_EQ(viewerState().CurrentPage, 2);
    EXPECT_EQ(form->LastSidetal, 2);

    // A press on the page shown still clicks.
    QWidget *shown = object("K1S2");
    ASSERT_TRUE(shown);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), shown->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(shown, &enter);
    QTest::mousePress(shown, Qt::LeftButton, {}, QPoint(5, 5));
    advance(20);
    QTest::mouseRelease(shown, Qt::LeftButton, {}, QPoint(5, 5));
    advance(1000);
    EXPECT_EQ(clicked, QStringList{QStringLiteral("K1S2")});
}
