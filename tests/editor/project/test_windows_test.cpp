// The test window that ends a test run and the developer's test log, on the three-page
// project of the page display.

#include "editor/events/page_display_fixture.h"

#include "core/text/ui_language.h"
#include "editor/common/language/caption_routines.h"
#include "editor/common/tool_window_registry.h"
#include "editor/project/test_project_form.h"
#include "editor/tools/tools_window.h"
#include "media/logs/test_log.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace quorelle;
using namespace quorelle::editor;

namespace quorelle::test {
namespace {

// Adds the test window to the page display's project. testWindow is a borrowed pointer: the window
// belongs to the editor's own accessor functions, so TearDown deletes it through
// existingFmTestProject() and not through this member.
class TestWindows : public PageDisplay
{
protected:
    void SetUp() override
    {
        PageDisplay::SetUp();
        // Made before the project loads, as the program makes it at start.
        testWindow = fmTestProject();
    }
    // The main form goes first, while the test window still stands, and the window after it. The
    // language is put back because TheCaptionFollowsTheLanguage leaves English set outside the
    // fixture, where a later case would find it.
    void TearDown() override
    {
        form.reset();
        delete existingFmTestProject();
        core::setUILanguage(core::Language::Danish);
        PageDisplay::TearDown();
    }

    /// A close as the window's close box or Alt+F4 asks for it.
    static bool userCloses(QWidget *window)
    {
        // A QCloseEvent starts out accepted, so a false result means the window's handler refused
        // it. sendEvent returns only after delivery, which lets the event live on the stack.
        QCloseEvent event;
        QCoreApplication::sendEvent(window, &event);
        return event.isAccepted();
    }

    TfmTestProject *testWindow = nullptr;
};

TEST_F(TestWindows, TheTestWindowShowsInTestModeAndItsButtonEndsTheRun)
{
    open();
    show(2);
    EXPECT_FALSE(testWindow->isVisible());
    // Hidden here so that its being visible at the end proves that ending the run brought it back.
    Tools1()->hide();

    form->designmode1Click();
    ASSERT_FALSE(form->EditMode());
    EXPECT_TRUE(testWindow->isVisible());
    EXPECT_TRUE(testWindow->Panel2->isVisible());
    EXPECT_TRUE(testWindow->btnStopTest->isEnabled()) << "enabled again once the switch is done";
    EXPECT_EQ(testWindow->btnStopTest->text(), QStringLiteral("Stop test (F6)"));
    EXPECT_EQ(testWindow->windowTitle(), QStringLiteral("Test projektet (F6)"));
    // The button fills the window.
    EXPECT_EQ(testWindow->btnStopTest->size(), testWindow->size());

    QTest::mouseClick(testWindow->btnStopTest, Qt::LeftButton);
    EXPECT_TRUE(form->EditMode());
    EXPECT_FALSE(testWindow->isVisible());
    EXPECT_TRUE(Tools1()->isVisible());
    EXPECT_EQ(form->CurrentPage(), 2);
}

TEST_F(TestWindows, TheAuthorCannotCloseTheTestWindowButTheShutdownCan)
{
    open();
    form->designmode1Click();
    ASSERT_TRUE(testWindow->isVisible());
    // Both ways of closing are tried: the bare event, then QWidget::close(), which returns false
    // when the event was refused.
    EXPECT_FALSE(userCloses(testWindow));
    EXPECT_FALSE(testWindow->close());
    EXPECT_TRUE(testWindow->isVisible());
    EXPECT_FALSE(form->EditMode()) << "the run goes on";

    form->ConfirmQuit(false);
    ASSERT_TRUE(form->Closing());
    // Sending the event only asks the handler; hiding the window is the work of close(), so
    // visibility is checked after that call.
    EXPECT_TRUE(userCloses(testWindow));
    EXPECT_TRUE(testWindow->close());
    EXPECT_FALSE(testWindow->isVisible());
}

// Placed at every project load 8 pixels above the main window at its left edge, never
// above the screen.
TEST_F(TestWindows, AProjectLoadPlacesTheTestWindowAboveTheMainWindow)
{
    open();
    const QRect main = form->frameGeometry();
    // With the main window at 100 and a test window 60 high the top is 100 - 60 - 8 = 32; with the
    // main window at 20 it would be -48, which is raised to 0.
    const int expectedTop = std::max(0, main.top() - testWindow->frameGeometry().height() - 8);
    EXPECT_EQ(testWindow->frameGeometry().topLeft(), QPoint(main.left(), expectedTop));
    EXPECT_EQ(toolWindow(QStringLiteral("TfmTestProject")), testWindow);
}

TEST_F(TestWindows, TheCaptionFollowsTheLanguage)
{
    core::setUILanguage(core::Language::English);
    ASSERT_TRUE(RunCaptionRoutine(QStringLiteral("TfmTestProject")));
    EXPECT_EQ(testWindow->windowTitle(), QStringLiteral("Test the project(F6)"));
    EXPECT_EQ(testWindow->btnStopTest->text(), QStringLiteral("Stop test (F6)"));
}

TEST_F(TestWindows, TheTestLogIsRegisteredAndItsButtonEmptiesIt)
{
    media::TfmTestLog *log = fmTestLog();
    EXPECT_EQ(toolWindow(QStringLiteral("TfmTestLog")), log);
    EXPECT_EQ(log->objectName(), QStringLiteral("fmTestLog"));
    log->show();
    log->Memo1->appendPlainText(QStringLiteral("Side1"));
    log->Memo1->appendPlainText(QStringLiteral("Side2"));
    QTest::mouseClick(log->Button1, Qt::LeftButton);
    EXPECT_TRUE(log->Memo1->toPlainText().isEmpty());
    // TearDown knows nothing of the log, so the test deletes it. The checks above are EXPECTs,
    // which let the test run on to this line.
    delete log;
}

} // namespace
} // namespace quorelle::test
