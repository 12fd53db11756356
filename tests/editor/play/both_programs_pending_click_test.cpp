// A press waits for the execute timer before its click runs. When the page is left in that
// time, the click of the left page's object must not run on the next page: played in the
// editor's test mode and in the Viewer, each started on the same project on its real window.

#include "editor/events/page_display_fixture.h"

#include "editor/open_main_form.h"
#include "editor/viewer_beside_editor.h"
#include "platform/timer.h"
#include "support/pending_click_project.h"
#include "viewer/app/viewer_startup.h"
#include "viewer/base/main_form.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/objects/viewer_objects.h"

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QTest>

#include <gtest/gtest.h>

using namespace quorelle;

namespace quorelle::test {
namespace {

enum class Program { TestMode, Viewer };

class PendingClickBothPrograms : public PageDisplay, public ::testing::WithParamInterface<Program>
{
protected:
    void SetUp() override
    {
        PageDisplay::SetUp();
        project = std::make_unique<TestProject>(QString::fromLatin1(kPendingClickProject), QStringLiteral("Klik"));
        project->writeDataFile(QStringLiteral("tekster/sn.qtt"), "En\r\nTo\r\nSlut\r\n");
        project->writeDataFile(QStringLiteral("tekster/st.qtt"), "1\r\n2\r\n1000000\r\n");
        if (GetParam() == Program::TestMode)
            startTestMode();
        else
            startViewer();
    }

    void TearDown() override
    {
        if (viewerStarted)
            EndViewerBesideEditor();
        PageDisplay::TearDown();
    }

    /// The editor on the project, test mode entered through its menu item.
    void startTestMode()
    {
        form = StartMainFormOn(project->projectFile());
        ASSERT_TRUE(form->ProjectIniOpen());
        clock = std::make_unique<ManualClockScope>(1000000);
        waits = std::make_unique<WaitingClockDriver>(10);
        form->resize(800, 600);
        auto *testMode = form->findChild<QAction *>(QStringLiteral("designmode1"));
        ASSERT_NE(testMode, nullptr);
        testMode->trigger();
        ASSERT_FALSE(form->EditMode());
        window = form.get();
        settle();
    }

    /// The Viewer on the project, as its program starts.
    void startViewer()
    {
        clock = std::make_unique<ManualClockScope>(1000000);
        waits = std::make_unique<WaitingClockDriver>(10);
        viewer::resetViewerState();
        viewer::PageDisplayTiming() = {0, 0, 0};
        viewerStarted = true;
        ASSERT_TRUE(viewer::CreateViewerWindows(QStringLiteral("/usr/bin/viewer"), {project->projectFile()}));
        viewer::TMainform *w = viewer::viewerWindows().Mainform;
        ASSERT_NE(w, nullptr);
        // The page transitions wait on the real clock; the rest runs on the test clock.
        viewer::pageBehaviours().PrepareTransition = nullptr;
        viewer::pageBehaviours().RunTransition = nullptr;
        viewer::viewerMouseHooks().wait = [this](int ms) { pass(ms); };
        w->show();
        window = w;
        for (int waited = 0; waited < 5000 && !(viewer::viewerState().StartupDone && w->LastSidetal == 1); waited += 20)
            pass(20);
        settle();
    }

    void settle()
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        pass(1500);
    }

    QWidget *object(const char *name) const
    {
        if (GetParam() == Program::TestMode)
            return form->findChild<QWidget *>(QLatin1String(name));
        viewer::TMyObject *node = viewer::FindViewerObject(QLatin1String(name));
        return node ? node->AObject.data() : nullptr;
    }

    int page() const { return GetParam() == Program::TestMode ? form->CurrentPage() : viewer::viewerState().CurrentPage; }

    bool executing() const
    {
        if (GetParam() == Program::TestMode)
            return form->timers().tiExecuteAFile->isActive();
        return viewer::viewerWindows().Mainform->timer(QStringLiteral("tiExecuteAFile"))->isActive();
    }

    /// The test clock on by one millisecond, firing the timers come due.
    void tick()
    {
        clock->clock.advance(1);
        platform::fireDueTimers();
    }

    QWidget *window = nullptr;
    bool viewerStarted = false;
};

TEST_P(PendingClickBothPrograms, APressOnALeftPageRunsNoClickOnTheNextAndAPressOnThePageShownDoes)
{
    QWidget *pressed = object("K1S1");
    ASSERT_TRUE(pressed && pressed->isVisible());
    QTest::mousePress(pressed, Qt::LeftButton, {}, QPoint(5, 5));
    // Past the hold delay, short of the execute timer.
    for (int ms = 0; ms < 50 && !executing(); ++ms)
        tick();
    ASSERT_TRUE(executing()) << "the press waits for its click";

    // The learner turns the page with the key before the click ran.
    QTest::keyClick(window, Qt::Key_PageDown);
    // The click's timer may fall due while the next page is built.
    for (int ms = 0; ms < 500 && !object("K1S2"); ++ms)
        tick();
    ASSERT_EQ(page(), 2);
    QWidget *under = object("K1S2");
    QWidget *shownByClick = object("K3S2");
    ASSERT_TRUE(under && shownByClick);
    ASSERT_FALSE(shownByClick->isVisible());
    // The pointer, still where it pressed, is now over the next page's button: entering selects it.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), under->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(under, &enter);
    QTest::mouseRelease(under, Qt::LeftButton, {}, QPoint(5, 5));
    pass(1000);
    EXPECT_FALSE(shownByClick->isVisible()) << "the left page's press ran a click on the next page";
    EXPECT_EQ(page(), 2);

    // A press on the page shown still clicks.
    QTest::mousePress(under, Qt::LeftButton, {}, QPoint(5, 5));
    for (int ms = 0; ms < 20; ++ms)
        tick();
    QTest::mouseRelease(under, Qt::LeftButton, {}, QPoint(5, 5));
    pass(1000);
    EXPECT_TRUE(shownByClick->isVisible()) << "the click of the page shown runs";
}

INSTANTIATE_TEST_SUITE_P(EachProgram, PendingClickBothPrograms, ::testing::Values(Program::TestMode, Program::Viewer),
                         [](const ::testing::TestParamInfo<Program> &info) {
                             return std::string(info.param == Program::TestMode ? "TestMode" : "Viewer");
                         });

} // namespace
} // namespace quorelle::test
