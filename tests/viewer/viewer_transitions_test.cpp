/*
 * Checks which page transition is run and for how long, both at a page change and when the Viewer
 * closes. The fixture opens a three-page project through the form's own creation step, with the
 * page engine installed and its waits set to zero, and the tests then read the last effect and
 * duration from the shared transition controller. The page changes run on real time, while the
 * closing fade is driven on a test clock.
 */
#include "viewer_windows_fixture.h"

#include "controls/transition_controller.h"
#include "core/settings_store.h"
#include "media/text_to_speech.h"
#include "platform/timer.h"
#include "support/manual_clock_scope.h"
#include "support/waiting_clock_driver.h"
#include "viewer/main_form.h"
#include "viewer/page_behaviours.h"
#include "viewer/page_display.h"
#include "viewer/page_list_form.h"
#include "viewer/viewer_windows.h"
#include "viewer/window_layout.h"

#include <memory>

using namespace quorelle;
using namespace quorelle::viewer;
using quorelle::test::TestProject;

namespace {

class ViewerTransitions : public viewer::test::ViewerWindowsTest
{
protected:
    void start(const TestProject &project)
    {
        writePageList(project, "Et\r\nTo\r\nTre\r\n", "1\r\n2\r\n3\r\n");
        ASSERT_TRUE(form->FormCreate(QStringLiteral("/usr/bin/viewer"), {project.projectFile()}));
        InstallViewerPageEngine();
        PageDisplayTiming() = {0, 0, 0};
        form->show();
        // The tests start the session themselves, not half a second after the show.
        form->timer(QStringLiteral("tiLaesInd"))->stop();
    }

    void show(int page)
    {
        viewerState().CurrentPage = page;
        Sideskift();
    }

};

TEST_F(ViewerTransitions, TheSessionsFirstPageComesWithoutAndLaterPagesWithTheirEffect)
{
    TestProject project(QStringLiteral("[Project]\n"
                                       "[Side1]\nPStyle=7\nPStyleChoose=1\nPStyleSpeed=200\n"
                                       "[Side2]\nPStyle=7\nPStyleChoose=1\nPStyleSpeed=200\n"
                                       "[Side3]\nPStyle=9\nPStyleChoose=1\nPStyleSpeed=100\n"));
    start(project);
    const controls::PageTransitionController &transitions = controls::pageTransitions();
    StartViewerSession();
    EXPECT_EQ(form->LastSidetal, 1);
    // Page 1 has an effect of its own, so -1 shows that none was run for it.
    EXPECT_EQ(transitions.lastRunEffect(), -1);

    show(2);
    EXPECT_EQ(transitions.lastRunEffect(), 7);
    EXPECT_EQ(transitions.lastRunDuration(), 200);

    // The project-wide chosen effect wins over the page's own.
    viewerState().ProjectIni.writeBool(QStringLiteral("StandardSiden"), QStringLiteral("PStyleAllChoose"), true);
    viewerState().ProjectIni.writeInteger(QStringLiteral("StandardSiden"), QStringLiteral("PStyle"), 12);
    viewerState().ProjectIni.writeInteger(QStringLiteral("StandardSiden"), QStringLiteral("PStyleSpeed"), 150);
    // Page 3 has effect 9 and 100 ms of its own; 12 and 150 differ from both, so the values read
    // back tell which section was used.
    show(3);
    EXPECT_EQ(transitions.lastRunEffect(), 12);
    EXPECT_EQ(transitions.lastRunDuration(), 150);
    QWidget *panel = form->findChild<QWidget *>(QStringLiteral("epTransition"));
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(ViewerTransitions, TheClosingLogoDissolvesWithTheFadeOfTwoSeconds)
{
    TestProject project(QStringLiteral("[Project]\n"));
    start(project);
    TMainform::closingLogoTiming() = {0, 2000};
    quorelle::test::ManualClockScope clock(1000);
    // The shutdown call waits for the fade itself, so something else has to move the clock
    // meanwhile; the driver must be there before the call.
    quorelle::test::WaitingClockDriver driver(20);
    form->ShutdownViewer(false);
    EXPECT_FALSE(form->epLogo()->isVisible());
    EXPECT_EQ(controls::pageTransitions().lastRunEffect(), 2);
    EXPECT_EQ(controls::pageTransitions().lastRunDuration(), 2000);
    // The clock started at 1000 and the fade takes 2000, so it must stand at 3000 or later once
    // the call has returned.
    EXPECT_GE(clock.clock.milliseconds(), 1000u + 2000u);
}

} // namespace
