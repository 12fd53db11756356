/*
 * Runs the picture optimiser on real image files, through the resize dialog and through the free
 * functions for one object, a package folder and a linked folder. The fixture supplies a project
 * with two picture objects and scripted dialogs that record messages and answer questions. Each
 * test writes pictures of known size, starts a run and reads the sizes back from disk. Global
 * state such as the language, the bitmap route, the busy flag and the folder answers outlives a
 * test, so it is set or cleared before use.
 */
#include "core/base/scripted_dialog_service.h"
#include "core/pictures/image_dimensions.h"
#include "core/pictures/rescale_image_file.h"
#include "core/project/ini_document.h"
#include "core/text/ui_language.h"
#include "editor/common/pictures/fm_resize.h"
#include "editor/common/pictures/picture_optimiser.h"
#include "editor/common/tool_window_registry.h"
#include "editor/fake_main_window.h"

#include <QImage>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace quorelle;
using namespace quorelle::editor;
using quorelle::core::ScopedScriptedDialogs;
using quorelle::core::ScriptedDialogService;
using quorelle::test::FakeMainWindow;

namespace {

class ResizeDialog : public testing::Test
{
protected:
    // Both objects are shown at 200 x 100. With the doubling set up below, their stored pictures
    // are limited to 400 x 200.
    ResizeDialog()
        : window(QStringLiteral("[B1S1]\nwidth=200\nheight=100\n[B2S1]\nwidth=200\nheight=100\n"))
    {
        // The tests compare message texts word for word in Danish.
        core::setUILanguage(core::Language::Danish);
        // Earlier failures of the imaging route switch a run to the bitmap route.
        core::pictures::setUseBitmapResize(false);
        // A 768-high main window stores pictures at twice their shown size.
        window.widget().resize(1024, 768);
    }

    QString billeder() const { return window.DataFolder() + QStringLiteral("billeder/"); }
    // Without a format QImage picks one from the file suffix. A failed ASSERT here returns only
    // from this helper, though the test is still marked as failed.
    void picture(const QString &file, int width, int height, const char *format = nullptr)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::blue);
        ASSERT_TRUE(image.save(billeder() + file, format));
    }

    FakeMainWindow window;
    ScopedScriptedDialogs dialogs;
};

TEST_F(ResizeDialog, StartOptimisesTheProjectsPicturesAndShowsThePageAgain)
{
    // Larger than 400 x 200, so it is reduced to exactly that size even though the square shape is
    // lost. It is also stored as PNG, which is why the object's fileext key must change with it.
    picture(QStringLiteral("B1S1.jpg"), 1000, 1000, "JPEG");
    // Already within 400 x 200, so it keeps its 300 x 150 and is not enlarged.
    picture(QStringLiteral("B2S1.png"), 300, 150);
    TfmResize dialog;
    dialog.show();
    EXPECT_EQ(dialog.FileListBox1()->count(), 2);
    EXPECT_EQ(window.pagesShown, 1);
    // The click is handled before mouseClick returns, so the whole run is over when the checks
    // start.
    QTest::mouseClick(dialog.btnStart(), Qt::LeftButton);
    EXPECT_TRUE(dialog.btnStart()->isEnabled());
    EXPECT_EQ(core::pictures::GetImageDimensions(billeder() + QStringLiteral("B1S1.png")), QSize(400, 200));
    EXPECT_EQ(core::pictures::GetImageDimensions(billeder() + QStringLiteral("B2S1.png")), QSize(300, 150));
    EXPECT_EQ(window.ProjectIni().readString(QStringLiteral("B1S1"), QStringLiteral("fileext"), QString()),
              QStringLiteral(".png"));
    EXPECT_EQ(dialog.ProgressBar1()->value(), 100);
    EXPECT_EQ(dialogs.texts(ScriptedDialogService::Kind::Information), QStringList({"Resizening gennemført"}));
    EXPECT_FALSE(dialog.isVisible());
    // The page was shown once by the time the dialog was open, and once more after the run.
    EXPECT_EQ(window.pagesShown, 2);
}

TEST_F(ResizeDialog, NothingToOptimiseSaysSoAndCloses)
{
    TfmResize dialog;
    dialog.show();
    // The project has picture objects but no picture files, so the run finds nothing and must
    // still close the dialog.
    dialog.btnStartClick();
    EXPECT_EQ(dialogs.texts(ScriptedDialogService::Kind::Information),
              QStringList({"Der er ikke indsat nogen billeder der kan \"Resizes\"."}));
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ResizeDialog, SingleObjectIsOptimisedOnlyInsideTheProjectAndClearsTheBusyFlag)
{
    picture(QStringLiteral("B1S1.png"), 1000, 1000);
    QTemporaryDir elsewhere;
    // Bears the name of a project object but lies in another folder, so it must keep its 1000 x
    // 1000.
    QImage(1000, 1000, QImage::Format_RGB32).save(elsewhere.filePath(QStringLiteral("B1S1.png")));
    // The flag is raised by the caller and lowered by the routine, also when the picture is left
    // alone. It is raised anew before the second call to test that path too.
    setOptimizeBusy(true);
    OptimizeObjectPicture(QStringLiteral("B1S1"), elsewhere.path() + QLatin1Char('/'));
    EXPECT_FALSE(OptimizeBusy());
    EXPECT_EQ(core::pictures::GetImageDimensions(elsewhere.filePath(QStringLiteral("B1S1.png"))), QSize(1000, 1000));
    setOptimizeBusy(true);
    OptimizeObjectPicture(QStringLiteral("B1S1"), billeder());
    EXPECT_FALSE(OptimizeBusy());
    EXPECT_EQ(core::pictures::GetImageDimensions(billeder() + QStringLiteral("B1S1.png")), QSize(400, 200));
}

TEST_F(ResizeDialog, PackageFolderRunAdvancesThePackagingWindowsBar)
{
    QTemporaryDir package;
    QImage(1000, 1000, QImage::Format_RGB32).save(package.filePath(QStringLiteral("B1S1.bmp")));
    // Matches no object of the project. It must neither stop the run nor keep the bar from
    // reaching 100.
    QImage(10, 10, QImage::Format_RGB32).save(package.filePath(QStringLiteral("other.png")));
    QWidget pak;
    auto *bar = new QProgressBar(&pak);
    bar->setObjectName(QStringLiteral("ProgressBarWindows"));
    bar->setRange(0, 100);
    // The optimiser is given only a folder, so it has to reach the bar through the registered
    // window.
    registerToolWindow(QStringLiteral("TfmPak"), &pak);
    OptimizeFolderPictures(package.path());
    // The registry must let go of the window before pak goes out of scope at the end of the test.
    clearToolWindows();
    EXPECT_EQ(bar->value(), 100);
    EXPECT_EQ(core::pictures::GetImageDimensions(package.filePath(QStringLiteral("B1S1.bmp"))), QSize(400, 200));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// Linked folders lie outside the project; their pictures are shrunk only when the author
// agrees, asked once per folder.
TEST_F(ResizeDialog, LinkedFolderIsAskedAboutOnce)
{
    // Answers are remembered across calls, so any left by an earlier test must go before the
    // questions are counted.
    forgetLinkedFolderAnswers();
    QTemporaryDir linked;
    for (const char *name : {"a.png", "b.png"})
        QImage(3000, 1000, QImage::Format_RGB32).save(linked.filePath(QString::fromLatin1(name)));
    dialogs.answerQuestion(false);
    ShrinkFolderPicture(QStringLiteral("a.png"), linked.path());
    // The first refusal covers this picture as well, so the count stays at one question.
    ShrinkFolderPicture(QStringLiteral("b.png"), linked.path());
    EXPECT_EQ(dialogs.texts(ScriptedDialogService::Kind::Question).size(), 1);
    EXPECT_EQ(core::pictures::GetImageDimensions(linked.filePath(QStringLiteral("a.png"))), QSize(3000, 1000));
    // Forgetting the answers makes the same folder new again: one more question, two in total, and
    // this time both pictures may shrink.
    forgetLinkedFolderAnswers();
    dialogs.answerQuestion(true);
    ShrinkFolderPicture(QStringLiteral("a.png"), linked.path());
    ShrinkFolderPicture(QStringLiteral("b.png"), linked.path());
    EXPECT_EQ(dialogs.texts(ScriptedDialogService::Kind::Question).size(), 2);
    // 3000 x 1000 is halved to 1500 x 500. Unlike the object pictures above, a folder picture
    // keeps its proportions.
    EXPECT_EQ(core::pictures::GetImageDimensions(linked.filePath(QStringLiteral("b.png"))), QSize(1500, 500));
    // A folder of the project itself is not asked about.
    QImage(3000, 1000, QImage::Format_RGB32).save(billeder() + QStringLiteral("c.png"));
    ShrinkFolderPicture(QStringLiteral("c.png"), billeder());
    EXPECT_EQ(dialogs.texts(ScriptedDialogService::Kind::Question).size(), 2);
    EXPECT_EQ(core::pictures::GetImageDimensions(billeder() + QStringLiteral("c.png")), QSize(1500, 500));
}

} // namespace
