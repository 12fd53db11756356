/*
 * Follows a button's folder link in the running editor, from the click in test mode to the
 * thumbnail overview and on to the single-picture viewer and back. The fixture writes two
 * pictures, opens the editor on page 1 and builds the button from the project text. The click is
 * only acted on after the manual clock has been moved on. Both media windows come from global
 * accessors and have to be released in TearDown.
 */
#include "controls/objects/zel_button.h"
#include "core/base/scripted_dialog_service.h"
#include "core/project/settings_store.h"
#include "editor/common/tool_window_registry.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/base/window_commands.h"
#include "editor/objects/object_builders.h"
#include "editor/open_main_form.h"
#include "media/windows/folder_viewer.h"
#include "media/windows/thumb_viewer.h"
#include "platform/timer.h"
#include "support/image_bytes.h"
#include "support/manual_clock_scope.h"
#include "support/test_project.h"
#include "support/waiting_clock_driver.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace quorelle;

namespace {

// ShowThumbs=1 decides which window the link opens first, here the overview. The folder after
// shif: is looked up under billeder, where SetUp puts the pictures.
const char *const kEditorFolderViewerProject = "[Side1]\nObjstr=K1S1\n"
                                               "[K1S1]\nleft=20\ntop=20\nwidth=90\nheight=40\nCaption=Ferie\n"
                                               "ExeFile=shif:Ferie\nExecuteFromDest=0\nDisplayOrder=0\nShowThumbs=1\n";

/// The editor on a project whose button links the picture folder "Ferie" of its "billeder".
class EditorFolderViewer : public ::testing::Test
{
protected:
    // The pictures are written before the editor opens the project. button() finds its widget by
    // object name, so it gives null until LoadButtonObject has built K1S1.
    void SetUp() override
    {
        for (const char *name : {"a.jpg", "b.jpg"})
            project.writeDataFile(QStringLiteral("billeder/Ferie/") + QLatin1String(name), test::imageBytes(60, 40, Qt::blue, "JPG"));
        form = test::OpenMainFormOnPage1(programData.path(), project.projectFile());
        editor::LoadButtonObject(QStringLiteral("K1S1"));
        button()->show();
    }
    void TearDown() override
    {
        media::releaseThumbViewer();
        media::releaseFolderViewer();
        form.reset();
        // The settings store is shared beyond this fixture, so a display order left there would
        // carry over into later tests.
        core::SettingsIni().deleteKey(QStringLiteral("QTB"), QStringLiteral("DisplayOrder"));
    }
    QWidget *button() const { return form->findChild<QWidget *>(QStringLiteral("K1S1")); }

    // Members are built in this order, so the manual clock is in place before anything below it is
    // made, and the form, declared last, is the first to go.
    test::ManualClockScope clock{5000};
    test::WaitingClockDriver waits{10};
    test::TestProject project{QString::fromLatin1(kEditorFolderViewerProject), QStringLiteral("Ferie")};
    QTemporaryDir programData;
    core::ScopedScriptedDialogs dialogs;
    std::unique_ptr<editor::TMainForm> form;
};

} // namespace

TEST_F(EditorFolderViewer, AButtonsFolderLinkOpensTheOverviewAndTheViewerInTestMode)
{
    form->designmode1Click();
    ASSERT_FALSE(form->EditMode());
    QTest::mousePress(button(), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(button(), Qt::LeftButton, {}, QPoint(10, 10));
    // The release starts the link through a timer on the test clock; without these 200 ms the
    // overview would not be there yet.
    clock.pass(200);
    media::TfmThumbViewer *overview = media::fmThumbViewer();
    ASSERT_NE(overview, nullptr) << "the click's link reached the overview";
    ASSERT_TRUE(overview->isVisible()) << "ShowThumbs=1 opens the overview first";
    EXPECT_EQ(editor::toolWindow(QStringLiteral("TfmThumbViewer")), overview);
    EXPECT_EQ(overview->tiles().size(), 2);
    EXPECT_TRUE(editor::IsMediaWindowOpen()) << "the page commands wait";

    // Tiles count from 0 in name order, so tile 1 is b.jpg and tile 0, clicked further down, is
    // a.jpg.
    QTest::mouseClick(overview->tileOf(1), Qt::LeftButton);
    media::TfmFolderViewer *viewer = media::fmFolderViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(editor::toolWindow(QStringLiteral("TfmFolderViewer")), viewer);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->currentItem(), QStringLiteral("b.jpg"));
    EXPECT_TRUE(editor::IsMediaWindowOpen());
    QTest::mouseClick(viewer->btnThumbs(), Qt::LeftButton);
    EXPECT_TRUE(overview->isVisible());
    // The same viewer object is used again, so the pointer taken above stays good and only its
    // current item changes.
    QTest::mouseClick(overview->tileOf(0), Qt::LeftButton);
    EXPECT_EQ(viewer->currentItem(), QStringLiteral("a.jpg"));
    QTest::mouseClick(viewer->btnClose(), Qt::LeftButton);
    // False here means that the overview does not count as open either, although it was shown
    // again a moment ago.
    EXPECT_FALSE(editor::IsMediaWindowOpen());
}
