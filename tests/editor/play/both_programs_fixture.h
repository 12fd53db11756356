#pragma once

// One project played in the editor's test mode (the real main window, test mode entered
// through its menu) or in the Viewer (its real window, as its program starts), on the test
// clock, so a test holds both programs to the same behaviour.

#include "editor/events/page_display_fixture.h"

#include "editor/open_main_form.h"
#include "editor/viewer_beside_editor.h"
#include "viewer/app/viewer_startup.h"
#include "viewer/base/main_form.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/objects/viewer_objects.h"

#include <QAction>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace quorelle::test {

enum class PlayedIn { TestMode, Viewer };

inline std::string playedInName(const ::testing::TestParamInfo<PlayedIn> &info)
{
    return info.param == PlayedIn::TestMode ? "TestMode" : "Viewer";
}

class BothProgramsFixture : public PageDisplay
{
protected:
    void TearDown() override
    {
        if (viewerStarted)
            EndViewerBesideEditor();
        PageDisplay::TearDown();
    }

    /// The project of three list lines: pages 1 and 2, then the closing page.
    void makeProject(const char *ini, const QString &name)
    {
        project = std::make_unique<TestProject>(QString::fromLatin1(ini), name);
        project->writeDataFile(QStringLiteral("tekster/sn.qtt"), "En\r\nTo\r\nSlut\r\n");
        project->writeDataFile(QStringLiteral("tekster/st.qtt"), "1\r\n2\r\n1000000\r\n");
    }

    void start(PlayedIn program)
    {
        m_program = program;
        if (program == PlayedIn::TestMode)
            startTestMode();
        else
            startViewer();
    }

    /// The editor on the project, test mode entered through its menu item.
    void startTestMode()
    {
        if (!form) {
            form = StartMainFormOn(project->projectFile());
            ASSERT_TRUE(form->ProjectIniOpen());
            clock = std::make_unique<ManualClockScope>(1000000);
            waits = std::make_unique<WaitingClockDriver>(10);
            form->resize(800, 600);
        }
        auto *testMode = form->findChild<QAction *>(QStringLiteral("designmode1"));
        ASSERT_NE(testMode, nullptr);
        testMode->trigger();
        ASSERT_FALSE(form->EditMode());
        window = form.get();
        settle();
    }

    /// The Viewer on the project, as its program starts; none of the editor's windows lies over it.
    void startViewer()
    {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->isVisible())
                top->hide();
        if (!clock)
            clock = std::make_unique<ManualClockScope>(1000000);
        if (!waits)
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

    /// The object of that name on the page the program shows.
    QWidget *object(const char *name) const
    {
        if (m_program == PlayedIn::TestMode)
            return form->findChild<QWidget *>(QLatin1String(name));
        viewer::TMyObject *node = viewer::FindViewerObject(QLatin1String(name));
        return node ? node->AObject.data() : nullptr;
    }

    int page() const { return m_program == PlayedIn::TestMode ? form->CurrentPage() : viewer::viewerState().CurrentPage; }

    QWidget *window = nullptr;
    bool viewerStarted = false;
    PlayedIn m_program = PlayedIn::TestMode;
};

} // namespace quorelle::test
