/*
 * Drives page changes between two small pages and checks which transition runs and what covers the
 * main window meanwhile. Each change sets the page number, prepares the transition, clears and
 * rebuilds the objects, then runs the transition, and the tests read the outcome from the shared
 * transition controller and from two flags kept by the fixture. Two further tests cover the
 * backdrop window: its keys reach the main window, and loading a project closes it.
 */
#include "editor/events/pages/page_transitions.h"

#include "controls/page/transition_controller.h"
#include "controls/page/transition_effect.h"
#include "editor/common/tool_window_registry.h"
#include "editor/objects/factory_test_support.h"
#include "editor/objects/object_deletion.h"
#include "editor/objects/page_loader.h"
#include "editor/project/project_fixture.h"
#include "editor/project/project_load.h"
#include "editor/project/start_form.h"
#include "media/windows/backdrop_frame.h"
#include "support/manual_clock_scope.h"
#include "support/waiting_clock_driver.h"

#include <QTest>
#include <QTimer>

using namespace quorelle;
using namespace quorelle::editor;

namespace {

// Page 1 shows a red button; page 2, a blue one, comes with effect 7.
const char *const kPageTransitionsPages = "[Side1]\nObjstr=K0S1\n"
                           "[K0S1]\nleft=20\ntop=20\nwidth=200\nheight=100\nColor=255\n"
                           "[Side2]\nObjstr=K0S2\nPStyle=7\nPStyleChoose=1\nPStyleSpeed=300\n"
                           "[K0S2]\nleft=40\ntop=40\nwidth=200\nheight=100\nColor=16711680\n";

class PageTransitions : public test::FactoryTest
{
protected:
    PageTransitions() : FactoryTest(kPageTransitionsPages) {}

    void SetUp() override
    {
        FactoryTest::SetUp();
        main.widget().show();
        main.setCurrentPage(1);
        LoadPageObjects();
    }
    void TearDown() override
    {
        // The skip flag lives outside the fixture, so a test that stops before a page change uses
        // it up would pass it on to the next test.
        setSkipNextTransition(false);
        FactoryTest::TearDown();
    }

    /// A page change as the page display makes it: the transition prepared, the page
    /// cleared and built, the transition run. Notes whether effect frames were shown.
    void changeTo(int page)
    {
        main.setCurrentPage(page);
        PrepareTransition();
        // Read before the rebuild and the run, since the cover is hidden again once the transition
        // has ended. Equal geometry means that it fills the whole main window.
        coveredWhilePrepared = main.epTransition()->isVisible() && main.epTransition()->geometry() == main.widget().rect();
        ClearPageObjects();
        LoadPageObjects();
        // Reset for each change, so that frames from an earlier change in the same test do not
        // count.
        framesShown = false;
        QTimer sampler;
        sampler.setInterval(2);
        // Fires only while RunTransition lets events run. One sighting of the overlay is enough,
        // as the flag stays set; only effect 7 is watched.
        QObject::connect(&sampler, &QTimer::timeout, [this] {
            framesShown = framesShown || controls::transitionList().effect(7).overlay();
        });
        sampler.start();
        RunTransition();
    }

    test::ManualClockScope clock{1000};
    test::WaitingClockDriver driver{5};
    bool coveredWhilePrepared = false;
    bool framesShown = false;
};

TEST_F(PageTransitions, TestModeRevealsTheRebuiltPageWithItsEffect)
{
    main.setEditMode(false);
    const quint64 start = clock.clock.milliseconds();
    changeTo(2);
    EXPECT_TRUE(coveredWhilePrepared);
    EXPECT_EQ(test::pageObjectNames(main), QStringList{QStringLiteral("K0S2")});
    EXPECT_EQ(controls::pageTransitions().lastRunEffect(), 7);
    EXPECT_EQ(controls::pageTransitions().lastRunDuration(), 300);
    EXPECT_TRUE(framesShown);
    // The page's PStyleSpeed of 300 must pass on the manual clock: begun at 1000, the change ends
    // at 1300 or later.
    EXPECT_GE(clock.clock.milliseconds() - start, 300u);
    EXPECT_FALSE(main.epTransition()->isVisible());
}

// The fixture leaves edit mode on, so page 2's effect 7 gives way to effect 0 with duration 1,
// though the cover is still put up.
TEST_F(PageTransitions, EditModeChangesThePageWithoutEffect)
{
    changeTo(2);
    EXPECT_TRUE(coveredWhilePrepared);
    EXPECT_EQ(controls::pageTransitions().lastRunEffect(), 0);
    EXPECT_EQ(controls::pageTransitions().lastRunDuration(), 1);
    EXPECT_FALSE(framesShown);
    EXPECT_FALSE(main.epTransition()->isVisible());
}

TEST_F(PageTransitions, TheFirstPageOfATestComesWithoutTransitionTheSecondWithIts)
{
    main.setEditMode(false);
    setSkipNextTransition(true);
    changeTo(2);
    EXPECT_FALSE(coveredWhilePrepared);
    // The first change uses up the flag, so the later ones run normally.
    EXPECT_FALSE(controls::pageTransitions().skipNextTransition());
    EXPECT_EQ(controls::pageTransitions().lastRunEffect(), -1);
    EXPECT_FALSE(framesShown);

    // Back to page 1 first, so that page 2 can be entered a second time.
    changeTo(1);
    changeTo(2);
    EXPECT_EQ(controls::pageTransitions().lastRunEffect(), 7);
    EXPECT_TRUE(framesShown);
}

TEST_F(PageTransitions, AKeyOnTheBackdropReachesTheMainWindow)
{
    media::TfmFrame *frame = fmFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(toolWindow(QStringLiteral("TfmFrame")), frame);
    frame->show();
    QTest::keyClick(frame, Qt::Key_Right, Qt::NoModifier);
    EXPECT_EQ(main.keysReceived, (QStringList{QStringLiteral("down:%1").arg(Qt::Key_Right),
                                              QStringLiteral("up:%1").arg(Qt::Key_Right)}));
    frame->close();
}

using BackdropAndLoad = test::ProjectTest;

TEST_F(BackdropAndLoad, OpeningAProjectClosesTheBackdrop)
{
    media::TfmFrame *frame = fmFrame();
    ASSERT_NE(frame, nullptr);
    frame->show();
    StartForm()->show();
    LoadProjectIntoEditor();
    EXPECT_FALSE(frame->isVisible());
}

} // namespace
