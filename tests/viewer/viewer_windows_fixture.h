#pragma once

#include "viewer_fixture.h"

#include "controls/objects/rich_edit_with_links.h"
#include "controls/objects/zel_button.h"
#include "controls/page/transition_controller.h"
#include "media/sound/text_to_speech.h"
#include "platform/timer.h"
#include "support/manual_clock_scope.h"
#include "support/waiting_clock_driver.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/page_list_form.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/interaction/viewer_show_hide.h"
#include "viewer/objects/viewer_objects.h"
#include "viewer/pages/page_display.h"
#include "viewer/pages/window_layout.h"

#include <QImage>
#include <QTest>

#include <initializer_list>
#include <memory>
#include <optional>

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

    /// The page engine with pages shown without their waits, in an 800 x 600 window.
    void installPageEngine()
    {
        PageDisplayTiming() = {0, 0, 0};
        form->resize(800, 600);
        InstallViewerPageEngine();
    }

    /// The window on screen; the session's own first page would rebuild the page under the
    /// test, so its timer is stopped.
    void showWindow()
    {
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->timer(QStringLiteral("tiLaesInd"))->stop();
    }

    static void goToPage(int page)
    {
        viewerState().CurrentPage = page;
        Sideskift();
    }

    /// The window on screen with page 1 built on the real clock, as its transition waits on
    /// that clock, and then the test clock put in for what the test does.
    void showPageOneThenTestClock()
    {
        ASSERT_NO_FATAL_FAILURE(showWindow());
        goToPage(1);
        clock.emplace(1000);
    }

    /// Page changes made on the test clock go without a transition, whose own waits run on
    /// the real clock.
    static void withoutTransitions()
    {
        pageBehaviours().PrepareTransition = nullptr;
        pageBehaviours().RunTransition = nullptr;
    }

    /// The page engine on `project` with page 1 shown in an 800 x 600 window, built on the
    /// real clock as the first start builds it (whose own timer is stopped).
    void showFirstPage(const quorelle::test::TestProject &project)
    {
        installPageEngine();
        InstallViewerShowHide();
        openProject(project);
        ASSERT_NO_FATAL_FAILURE(showWindow());
        goToPage(1);
    }

    /// Opens `project` with the page list of those names and page numbers loaded.
    void openWithPageList(const quorelle::test::TestProject &project, const QByteArray &names, const QByteArray &numbers)
    {
        openProject(project);
        writePageList(project, names, numbers);
        pageList->LoadPageList();
    }

    /// A plain red 40 x 30 picture in the project's picture folder for each object named.
    static void writePictures(const quorelle::test::TestProject &project, std::initializer_list<const char *> names)
    {
        for (const char *name : names) {
            QImage picture(40, 30, QImage::Format_RGB32);
            picture.fill(Qt::red);
            picture.save(project.dataFolder() + QStringLiteral("billeder/") + QLatin1String(name) + QStringLiteral(".png"));
        }
    }

    /// The control of the page object of that name, or null.
    static QWidget *object(const char *name)
    {
        TMyObject *node = FindViewerObject(QLatin1String(name));
        return node ? node->AObject.data() : nullptr;
    }
    static controls::TRichEditWithLinks *field(const char *name)
    {
        return qobject_cast<controls::TRichEditWithLinks *>(object(name));
    }
    static controls::TZelbutton *button(const char *name) { return qobject_cast<controls::TZelbutton *>(object(name)); }

    /// Moves the test clock on by `ms` in steps of `clockStep`, firing the timers come due
    /// after each step.
    void advance(int ms)
    {
        for (int done = 0; done < ms; done += clockStep) {
            clock->clock.advance(quint64(clockStep));
            platform::fireDueTimers();
        }
    }

    std::unique_ptr<TMainform> form;
    std::unique_ptr<TfmSideliste> pageList;
    /// The test clock, where a fixture puts one in: a page is often built on the real clock
    /// first, because its transition waits on that clock.
    std::optional<quorelle::test::ManualClockScope> clock;
    int clockStep = 1;
};

/// The window of ViewerWindowsTest with the page engine installed on the test clock: pages
/// show without their waits, and tick() moves the clock on and fires the timers come due.
class ViewerPageEngineTest : public ViewerWindowsTest
{
protected:
    ViewerPageEngineTest() { clock.emplace(1000); }

    void SetUp() override
    {
        ViewerWindowsTest::SetUp();
        installPageEngine();
    }
    void tick(int ms)
    {
        clock->clock.advance(quint64(ms));
        platform::fireDueTimers();
    }
    /// The main window's own child of that name.
    QWidget *control(const char *name) const { return form->findChild<QWidget *>(QLatin1String(name)); }

    // A page change may wait for its transition: the driver lets such waits end.
    quorelle::test::WaitingClockDriver clockDriver;
};

} // namespace quorelle::viewer::test
