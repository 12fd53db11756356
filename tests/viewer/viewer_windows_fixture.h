#pragma once

#include "viewer_fixture.h"

#include "controls/transition_controller.h"
#include "media/text_to_speech.h"
#include "platform/timer.h"
#include "support/manual_clock_scope.h"
#include "support/waiting_clock_driver.h"
#include "viewer/main_form.h"
#include "viewer/page_behaviours.h"
#include "viewer/page_display.h"
#include "viewer/page_list_form.h"
#include "viewer/viewer_show_hide.h"
#include "viewer/viewer_windows.h"
#include "viewer/window_layout.h"

#include <QTest>

#include <memory>

namespace quorelle::viewer::test {

/// A fresh Viewer state with its main window and page list made, and afterwards every
/// program-wide setting a test of the windows may change put back.
class ViewerWindowsTest : public ViewerTest
{
protected:
    void SetUp() override
    {
        ViewerTest::SetUp();
        form = std::make_unique<TMainform>();
        viewerWindows().Mainform = form.get();
        pageList = std::make_unique<TfmSideliste>();
        viewerWindows().fmSideliste = pageList.get();
    }

    void TearDown() override
    {
        form->timer(QStringLiteral("tiTerminate"))->stop();
        ClearViewerPage();
        pageBehaviours() = PageBehaviours();
        pageList.reset();
        form.reset();
        TMainform::closingLogoTiming() = {};
        PageDisplayTiming() = {};
        media::setSpeechVoice(nullptr);
        controls::pageTransitions().setSkipNextTransition(false);
        ViewerTest::TearDown();
    }

    /// The page engine on `project` with page 1 shown in an 800 x 600 window, built on the
    /// real clock as the first start builds it (whose own timer is stopped).
    void showFirstPage(const quorelle::test::TestProject &project)
    {
        PageDisplayTiming() = {0, 0, 0};
        InstallViewerPageEngine();
        InstallViewerShowHide();
        openProject(project);
        form->resize(800, 600);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->timer(QStringLiteral("tiLaesInd"))->stop();
        viewerState().CurrentPage = 1;
        Sideskift();
    }

    std::unique_ptr<TMainform> form;
    std::unique_ptr<TfmSideliste> pageList;
};

/// The window of ViewerWindowsTest with the page engine installed on the test clock: pages
/// show without their waits, and tick() moves the clock on and fires the timers come due.
class ViewerPageEngineTest : public ViewerWindowsTest
{
protected:
    void SetUp() override
    {
        ViewerWindowsTest::SetUp();
        PageDisplayTiming() = {0, 0, 0};
        form->resize(800, 600);
        InstallViewerPageEngine();
    }
    void tick(int ms)
    {
        clock.clock.advance(quint64(ms));
        platform::fireDueTimers();
    }
    /// The main window's own child of that name.
    QWidget *control(const char *name) const { return form->findChild<QWidget *>(QLatin1String(name)); }

    quorelle::test::ManualClockScope clock{1000};
    // A page change may wait for its transition: the driver lets such waits end.
    quorelle::test::WaitingClockDriver clockDriver;
};

} // namespace quorelle::viewer::test
