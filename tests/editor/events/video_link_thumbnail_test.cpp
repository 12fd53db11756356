// The video link's thumbnail arrives while the editor runs on: the author may delete the
// button it was fetched for meanwhile, on the real main window and tool window.

#include "controls/objects/zel_button.h"
#include "core/base/scripted_dialog_service.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/video_service/video_service.h"
#include "editor/common/main_window_services.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/events/select_folder_form.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/open_main_form.h"
#include "editor/project/project_neighbours.h"
#include "editor/tools/tools_window.h"
#include "support/image_bytes.h"
#include "support/test_http_server.h"
#include "support/test_project.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace quorelle;

namespace {

const char *kVideoButtonProject = R"([ScreenRes]
Height=600
Width=800
[Siden]
MaxSidetal=1
1=Side1
[Side1]
Objstr=K1S1
[K1S1]
left=10
top=20
width=120
height=40
Caption=Video
)";

/// The real main window and tool window on a page with one button, selected, in edit mode;
/// the thumbnail server holds the video's picture until the test releases it.
class VideoLinkThumbnail : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::TestHttpServer::Answer slow;
        slow.body = test::imageBytes(48, 36, Qt::red, "JPG");
        slow.held = true;
        server.route(QStringLiteral("/vi/ABCDEFGHIJK/0.jpg"), slow);
        project.writeDataFile(QStringLiteral("tekster/sn.qtt"), "Side1\r\nSlut\r\n");
        project.writeDataFile(QStringLiteral("tekster/st.qtt"), "1\r\n1000000\r\n");
        tools = editor::Tools1();
        form = test::StartMainFormOn(project.projectFile());
        core::SettingsIni().writeString(core::kLinksSection, core::kVideoThumbnailAddressKey, server.url());
        form->setEditMode(true);
        editor::projectNeighbours().ShowPage(1);
        button = form->findChild<QWidget *>(QStringLiteral("K1S1"));
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_EQ(form->SelectObject().Ctrl, button.data());
    }
    void TearDown() override
    {
        editor::setModalRunner({});
        core::SettingsIni().deleteKey(core::kLinksSection, core::kVideoThumbnailAddressKey);
    }
    bool thumbnailAsked() const { return server.count(QStringLiteral("/vi/ABCDEFGHIJK/0.jpg")) > 0; }

    core::ScopedScriptedDialogs messages;
    test::TestHttpServer server;
    test::TestProject project{QString::fromUtf8(kVideoButtonProject)};
    editor::TTools1 *tools = nullptr;
    std::unique_ptr<editor::TMainForm> form;
    QPointer<QWidget> button;
};

} // namespace

// The picture once went onto the freed button: the editor crashed and the author's work was lost.
TEST_F(VideoLinkThumbnail, ADeletedButtonDropsThePictureThatArrivesAfterwards)
{

    // While the picture is on its way the author selects the button again, presses "SLET" and
    // answers "Ja"; then the picture comes.
    bool deletedDuringDownload = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!thumbnailAsked() || deletedDuringDownload)
            return;
        deletedDuringDownload = true;
        form->setMeSelectList({QStringLiteral("K1S1")});
        messages.answerQuestion(true);
        QTest::mouseClick(tools->btnSlet, Qt::LeftButton);
        QTimer::singleShot(50, &server, [this] { server.releaseHeld(); });
    });
    watch.start(10);
    editor::setModalRunner([](QDialog *dialog) {
        auto *link = dynamic_cast<editor::TfmSelectFolder *>(dialog);
        EXPECT_NE(link, nullptr);
        if (!link)
            return 0;
        dialog->show();
        QTest::keyClicks(link->edLink, QStringLiteral("https://www.youtube.com/watch?v=ABCDEFGHIJK"));
        QTest::mouseClick(link->btnYoutubelink, Qt::LeftButton);
        dialog->hide();
        return dialog->result();
    });
    QTest::mouseClick(tools->btnYouTubeLink, Qt::LeftButton);
    editor::setModalRunner({});
    watch.stop();

    EXPECT_TRUE(deletedDuringDownload);
    EXPECT_FALSE(button) << "the button is gone";
    EXPECT_FALSE(form->ProjectIni().sectionExists(QStringLiteral("K1S1")));
    EXPECT_FALSE(QFile::exists(project.dataFolder() + QStringLiteral("billeder/K1S1.png")))
        << "the picture of a deleted button is dropped";
}

// The author closed the link dialog while the thumbnail was still on its way: the download went
// on in the closed dialog's wait, and whatever came was then laid on the button.
TEST_F(VideoLinkThumbnail, ClosingTheDialogEndsTheDownloadAndKeepsTheButtonsPicture)
{
    // Once the picture is asked for, the author presses the dialog's "Luk"; the picture would
    // come a moment later.
    QPointer<editor::TfmSelectFolder> dialog;
    bool closedDuringDownload = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!dialog || closedDuringDownload || !thumbnailAsked())
            return;
        closedDuringDownload = true;
        QTest::mouseClick(dialog->SpeedButton4, Qt::LeftButton);
        QTimer::singleShot(50, &server, [this] { server.releaseHeld(); });
    });
    watch.start(10);
    int result = -1;
    editor::setModalRunner([&](QDialog *shown) {
        dialog = dynamic_cast<editor::TfmSelectFolder *>(shown);
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return 0;
        shown->show();
        QTest::keyClicks(dialog->edLink, QStringLiteral("https://www.youtube.com/watch?v=ABCDEFGHIJK"));
        QTest::mouseClick(dialog->btnYoutubelink, Qt::LeftButton);
        result = shown->result();
        shown->hide();
        return result;
    });
    QTest::mouseClick(tools->btnYouTubeLink, Qt::LeftButton);
    editor::setModalRunner({});
    watch.stop();

    // The held picture is released while the click still waits: a download that outlived the
    // dialog would store it, which is checked below.
    EXPECT_TRUE(closedDuringDownload);
    EXPECT_EQ(result, int(QDialog::Rejected));
    EXPECT_TRUE(form->ProjectIni().readString(QStringLiteral("K1S1"), QStringLiteral("ExeFile"), QString())
                    .endsWith(QStringLiteral("ABCDEFGHIJK")))
        << "the link itself was made before the picture was asked for";
    EXPECT_FALSE(QFile::exists(project.dataFolder() + QStringLiteral("billeder/K1S1.png")))
        << "no picture from a download the author closed";
}
