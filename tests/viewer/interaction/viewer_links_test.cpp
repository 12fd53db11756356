#include "viewer/viewer_windows_fixture.h"

#include "controls/services/modal_runner.h"
#include "controls/services/widget_dialog_service.h"
#include "core/base/queued_messages.h"
#include "core/base/scripted_dialog_service.h"
#include "core/files/folders.h"
#include "core/files/shell_link.h"
#include "core/project/settings_store.h"
#include "media/video/player_page.h"
#include "media/video/youtube_form.h"
#include "media/video/youtube_simple_form.h"
#include "media/windows/folder_viewer.h"
#include "media/windows/thumb_viewer.h"
#include "platform/clock.h"
#include "platform/timer.h"
#include "support/manual_clock_scope.h"
#include "support/test_http_server.h"
#include "viewer/base/main_form.h"
#include "viewer/base/page_behaviours.h"
#include "viewer/base/viewer_windows.h"
#include "viewer/interaction/viewer_links.h"
#include "viewer/interaction/viewer_show_hide.h"
#include "viewer/media/viewer_folder_viewer.h"
#include "viewer/objects/viewer_objects.h"
#include "viewer/pages/page_display.h"
#include "viewer/pages/window_layout.h"

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <QDirIterator>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

using namespace quorelle;
using namespace quorelle::viewer;
using quorelle::test::TestProject;
using quorelle::test::fileBytes;
using quorelle::test::withCrLf;
using Kind = core::ScriptedDialogService::Kind;

namespace {

const char *const kViewerLinksProject = R"([Side1]
Objstr=B0S1 B1S1
[B0S1]
VisObjekt=0
fileext=.png
left=10
top=10
width=40
height=30
[B1S1]
fileext=.png
left=100
top=10
width=40
height=30
MusKlikVis=B0S1
SkiftTil=2
[Side2]
Objstr=
[Side3]
pagename=xmasmenu
Objstr=
[K1S3]
Caption=~12~
SkiftTil=1
)";

/// The Viewer on page 1 of a small project, with the world outside faked: started
/// programs, opened documents, today's date and the beep are recorded.
class ViewerLinks : public viewer::test::ViewerWindowsTest
{
protected:
    void SetUp() override
    {
        ViewerWindowsTest::SetUp();
        installPageEngine();
        InstallViewerShowHide();
        InstallViewerLinks();
        openProject(project);
        writePictures(project, {"B0S1", "B1S1"});
        ViewerLinkServices &services = viewerLinkServices();
        services.launch = [this](const QString &program, const QStringList &arguments, const QString &folder) {
            launches << (QStringList{program, folder} + arguments);
            return true;
        };
        services.openExternally = [this](const QUrl &address) { opened << address.toLocalFile(); };
        services.today = [this] { return today; };
        services.beep = [this] { ++beeps; };
        services.wait = [this](int ms) {
            if (clock)
                clock->clock.advance(quint64(ms));
            platform::fireDueTimers();
        };
        services.programFolder = QStringLiteral("/programs");
    }

    void TearDown() override
    {
        viewerLinkServices() = ViewerLinkServices();
        clock.reset();
        ViewerWindowsTest::TearDown();
    }

    void select(QWidget *control)
    {
        viewerSelection().Ctrl = control;
        viewerSelection().LinkClicked = false;
    }

    void setLink(const QString &name, const QString &exeFile)
    {
        viewerState().ProjectIni.writeString(name, QStringLiteral("ExeFile"), exeFile);
        viewerState().ProjectIni.writeString(name, QStringLiteral("ExecuteFromDest"), QStringLiteral("0"));
    }

    core::ScopedScriptedDialogs dialogs;
    TestProject project{QString::fromLatin1(kViewerLinksProject)};
    QList<QStringList> launches;
    QStringList opened;
    QDate today{2026, 12, 1};
    int beeps = 0;
};

} // namespace

TEST_F(ViewerLinks, AClickShowsItsListAndChangesPageWhenItsLinkOpensNothing)
{
    // No link, a link to a file missing from the data folder, and one used where it lies
    // that is gone (it used to go to the desktop all the same): the click actions still run.
    const struct
    {
        QString link;
        bool fromDest;
    } links[] = {{QStringLiteral("xyz"), false},
                 {QStringLiteral("mangler.pdf"), false},
                 {QStringLiteral("/findes/ikke/mangler.pdf"), true}};
    for (const auto &[link, fromDest] : links) {
        goToPage(1);
        setLink(QStringLiteral("B1S1"), link);
        viewerState().ProjectIni.writeBool(QStringLiteral("B1S1"), QStringLiteral("ExecuteFromDest"), fromDest);
        TMyObject *hidden = FindViewerObject(QStringLiteral("B0S1"));
        TMyObject *clicked = FindViewerObject(QStringLiteral("B1S1"));
        ASSERT_TRUE(hidden && clicked);
        ASSERT_TRUE(hidden->AObject->isHidden());
        select(clicked->AObject);

        pageBehaviours().RunObjectLink();

        EXPECT_FALSE(hidden->AObject->isHidden()) << link.toStdString();
        EXPECT_EQ(viewerState().CurrentPage, 2) << link.toStdString() << ": the page change is armed";
        EXPECT_TRUE(opened.isEmpty()) << link.toStdString();
    }
}

TEST_F(ViewerLinks, APackedProjectStartsOurViewerWithItsPathAndNoClosingLogo)
{
    goToPage(1);
    const QString path = project.writeDataFile(QStringLiteral("Bog.qtp"), "x");
    setLink(QStringLiteral("B1S1"), QStringLiteral("Bog.qtp"));
    viewerState().ProjectIni.writeString(QStringLiteral("Projekt"), QStringLiteral("KvibButton"), QStringLiteral("1"));
    viewerState().ProjectIni.writeString(QStringLiteral("AB"), QStringLiteral("size"), QStringLiteral("50"));
    viewerState().ProjectIni.writeString(QStringLiteral("AB"), QStringLiteral("LColor"), QStringLiteral("255"));
    core::SettingsIni().deleteKey(QStringLiteral("QTB"), QStringLiteral("SFPBog"));
    select(FindViewerObject(QStringLiteral("B1S1"))->AObject);
    // Installed only where a wait is measured: the page display runs on the real clock.
    clock.emplace(1000);

    ExecuteViewerObjectLink();

    ASSERT_EQ(launches.size(), 1);
    EXPECT_EQ(launches[0], (QStringList{QStringLiteral("/programs/viewer"), QFileInfo(path).absolutePath(),
                                        QStringLiteral("--linked-from=") + project.projectFile(), path}))
        << "our own Viewer, in the project's folder, told the project that opened it, with the path";
    EXPECT_TRUE(core::SettingsIni().readBool(QStringLiteral("QTB"), QStringLiteral("SFPBog"), false));
    EXPECT_GE(clock->clock.milliseconds(), 1500u) << "the after-launch wait";
    clock.reset();
    const core::IniDocument mp(core::GetAppDataFolder() + QStringLiteral("mp.ini"));
    EXPECT_EQ(mp.readInteger(QStringLiteral("AB"), QStringLiteral("size"), 0), 50);
    EXPECT_EQ(mp.readInteger(QStringLiteral("AB"), QStringLiteral("LColor"), 0), 255);
    EXPECT_EQ(viewerState().CurrentPage, 2) << "then the click actions";
    core::SettingsIni().deleteKey(QStringLiteral("QTB"), QStringLiteral("SFPBog"));
    QFile::remove(core::GetAppDataFolder() + QStringLiteral("mp.ini"));
}

TEST_F(ViewerLinks, AnAdventDoorOpensFromItsDayInDecemberAndBeepsBefore)
{
    struct Case
    {
        QDate today;
        bool opens;
    };
    const Case cases[] = {
        {QDate(2026, 11, 30), false}, {QDate(2026, 12, 11), false},
        {QDate(2026, 12, 12), true},  {QDate(2026, 12, 24), true},
        {QDate(2027, 1, 12), false},
    };
    for (const Case &c : cases) {
        goToPage(3);
        QWidget door(form.get());
        door.setObjectName(QStringLiteral("K1S3"));
        select(&door);
        today = c.today;
        beeps = 0;

        FireViewerClickEvents();

        EXPECT_EQ(viewerState().CurrentPage, c.opens ? 1 : 3) << c.today.toString().toStdString();
        EXPECT_EQ(beeps, c.opens ? 0 : 1) << c.today.toString().toStdString();
    }
    EXPECT_TRUE(AdventDoorOpens(QStringLiteral("~5~"), QDate(2026, 12, 5)));
    EXPECT_FALSE(AdventDoorOpens(QStringLiteral("Jul"), QDate(2026, 12, 24)));
}

TEST_F(ViewerLinks, FileLinksThatCouldLeaveTheFolderAreRefusedAndProgramsAskFirst)
{
    goToPage(1);
    const QString bad[] = {QStringLiteral("../ud.pdf"), QStringLiteral("a/../../ud.pdf"), QStringLiteral("$HOME/x.pdf"),
                           QString(10 * 1024, QLatin1Char('a')) + QStringLiteral(".pdf")};
    for (const QString &link : bad) {
        goToPage(1);
        project.writeDataFile(QStringLiteral("ud.pdf"), "x");
        setLink(QStringLiteral("B1S1"), link);
        viewerState().ProjectIni.writeString(QStringLiteral("B1S1"), QStringLiteral("ExecuteFromDest"),
                                             QStringLiteral("1"));
        select(FindViewerObject(QStringLiteral("B1S1"))->AObject);
        const int messages = dialogs.texts(Kind::Information).size();
        ExecuteViewerObjectLink();
        EXPECT_TRUE(opened.isEmpty()) << link.left(20).toStdString();
        EXPECT_TRUE(launches.isEmpty()) << link.left(20).toStdString();
        EXPECT_EQ(dialogs.texts(Kind::Information).size(), messages + 1) << link.left(20).toStdString();
        EXPECT_LT(dialogs.texts(Kind::Information).last().size(), 400) << "the message quotes only the link's start";
    }

    // A picture folder named with ".." or "$" is no folder: it is reported missing.
    for (const QString link : {QStringLiteral("shif:") + project.dataFolder() + QStringLiteral("billeder/../.."),
                               QStringLiteral("shif:$HOME")}) {
        goToPage(1);
        setLink(QStringLiteral("B1S1"), link);
        viewerState().ProjectIni.writeString(QStringLiteral("B1S1"), QStringLiteral("ExecuteFromDest"),
                                             QStringLiteral("1"));
        select(FindViewerObject(QStringLiteral("B1S1"))->AObject);
        ExecuteViewerObjectLink();
        EXPECT_EQ(dialogs.texts(Kind::Information).last(), QStringLiteral("Mappen, der linkes til, eksisterer ikke."))
            << link.toStdString();
        EXPECT_TRUE(opened.isEmpty()) << link.toStdString();
        EXPECT_EQ(viewerState().CurrentPage, 1) << "the folder link ends the click";
    }

    // A document opens at once; a program is asked about, and No starts nothing.
    goToPage(1);
    const QString document = project.writeDataFile(QStringLiteral("brev.pdf"), "x");
    setLink(QStringLiteral("B1S1"), QStringLiteral("brev.pdf"));
    select(FindViewerObject(QStringLiteral("B1S1"))->AObject);
    ExecuteViewerObjectLink();
    EXPECT_EQ(opened, QStringList{document});
    EXPECT_TRUE(dialogs.texts(Kind::Question).isEmpty());

    goToPage(1);
    const QString script = project.writeDataFile(QStringLiteral("spil.sh"), "#!/bin/sh\necho hi\n");
    QFile(script).setPermissions(QFile::permissions(script) | QFileDevice::ExeOwner);
    setLink(QStringLiteral("B1S1"), QStringLiteral("spil.sh"));
    select(FindViewerObject(QStringLiteral("B1S1"))->AObject);
    opened.clear();
    dialogs.answerQuestion(false);
    ExecuteViewerObjectLink();
    ASSERT_EQ(dialogs.texts(Kind::Question).size(), 1);
    EXPECT_TRUE(dialogs.texts(Kind::Question).first().contains(script));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(launches.isEmpty());
}

// A FIFO handed to the desktop's opener keeps it waiting for a writer, a device never ends
// and a folder named as a document opens the file manager: a special target opens nothing,
// as a missing one, and the click actions still run. A sound folder of the machine plays
// only on "Ja", as a picture folder does.
TEST_F(ViewerLinks, SpecialTargetsOpenNothingAndAFolderOutsideAsksFirst)
{
    const QString fifo = project.dataFolder() + QStringLiteral("kanal.pdf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QDir(project.dataFolder()).mkpath(QStringLiteral("mappe.pdf"));
    const struct
    {
        const char *link;
        bool fromDest;
    } specials[] = {{"kanal.pdf", false}, {"mappe.pdf", false}, {"/dev/zero", true}};
    for (const auto &c : specials) {
        goToPage(1);
        setLink(QStringLiteral("B1S1"), QLatin1String(c.link));
        viewerState().ProjectIni.writeString(QStringLiteral("B1S1"), QStringLiteral("ExecuteFromDest"),
                                             QLatin1String(c.fromDest ? "1" : "0"));
        select(FindViewerObject(QStringLiteral("B1S1"))->AObject);
        ExecuteViewerObjectLink();
        EXPECT_TRUE(opened.isEmpty()) << c.link;
        EXPECT_TRUE(dialogs.texts(Kind::Question).isEmpty()) << c.link;
        EXPECT_EQ(viewerState().CurrentPage, 2) << c.link << ": the click actions run";
    }

    QTemporaryDir home;
    goToPage(1);
    setLink(QStringLiteral("B1S1"), QStringLiteral("play:") + home.path());
    viewerState().ProjectIni.writeString(QStringLiteral("B1S1"), QStringLiteral("ExecuteFromDest"), QStringLiteral("1"));
    QStringList jukebox;
    const auto installed = pageBehaviours().ExecuteJukebox;
    pageBehaviours().ExecuteJukebox = [&jukebox](const QString &, const QString &link, bool) {
        jukebox << link;
        return true;
    };
    select(FindViewerObject(QStringLiteral("B1S1"))->AObject);
    ExecuteViewerObjectLink();
    EXPECT_EQ(dialogs.texts(Kind::Question),
              QStringList{QStringLiteral("Projektet vil åbne mappen:\n\"") + home.path()
                          + QStringLiteral("\"\n\nVil du tillade, at mappen åbnes?")});
    EXPECT_TRUE(jukebox.isEmpty()) << "Nej plays nothing";
    dialogs.answerQuestion(true);
    ExecuteViewerObjectLink();
    EXPECT_EQ(jukebox.size(), 1);
    pageBehaviours().ExecuteJukebox = installed;
}

// A document of the machine outside the project, named where it lies or reached through a
// link in the data folder, is the user's own file: it goes to the desktop's opener only on
// a click on "Ja" of the question that names it, as a folder outside does. A key (a switch
// sends Return) and "Nej" open nothing; a document inside opens without a question.
TEST_F(ViewerLinks, ADocumentOutsideTheProjectOpensOnlyOnJa)
{
    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Documents")));
    const QString secret = home.path() + QStringLiteral("/Documents/secret.pdf");
    QFile file(secret);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\n");
    file.close();
    const QString throughLink = project.dataFolder() + QStringLiteral("hemmelig.pdf");
    ASSERT_TRUE(QFile::link(secret, throughLink));
    const QString question = QStringLiteral("Projektet vil åbne filen:\n\"%1\"\n\nVil du tillade, at filen åbnes?");
    for (const QString &link : {secret, throughLink}) {
        const QString asked = question.arg(QFileInfo(link).absoluteFilePath());
        for (const int answer : {0, int(Qt::Key_Return), 1}) {
            goToPage(1);
            setLink(QStringLiteral("B1S1"), link);
            viewerState().ProjectIni.writeString(QStringLiteral("B1S1"), QStringLiteral("ExecuteFromDest"),
                                                 QStringLiteral("1"));
            select(FindViewerObject(QStringLiteral("B1S1"))->AObject);
            opened.clear();
            dialogs.reset();
            if (answer == int(Qt::Key_Return))
                dialogs.answerQuestionByKey(Qt::Key_Return);
            else
                dialogs.answerQuestion(answer == 1);
            ExecuteViewerObjectLink();
            ASSERT_EQ(dialogs.shown().size(), 1) << link.toStdString();
            EXPECT_EQ(dialogs.shown().first().kind, Kind::Question);
            EXPECT_EQ(dialogs.shown().first().title, QStringLiteral("Åbn filen?"));
            EXPECT_EQ(dialogs.shown().first().text, asked);
            EXPECT_EQ(opened, answer == 1 ? QStringList{link} : QStringList()) << link.toStdString() << " " << answer;
        }
    }

    goToPage(1);
    const QString inside = project.writeDataFile(QStringLiteral("brev.pdf"), "x");
    setLink(QStringLiteral("B1S1"), inside);
    viewerState().ProjectIni.writeString(QStringLiteral("B1S1"), QStringLiteral("ExecuteFromDest"), QStringLiteral("1"));
    select(FindViewerObject(QStringLiteral("B1S1"))->AObject);
    opened.clear();
    dialogs.reset();
    ExecuteViewerObjectLink();
    EXPECT_EQ(opened, QStringList{inside});
    EXPECT_TRUE(dialogs.texts(Kind::Question).isEmpty());
}

TEST_F(ViewerLinks, UnpackedProjectsAreRefusedAndPageLinksRunWithoutClickActions)
{
    goToPage(1);
    project.writeDataFile(QStringLiteral("Andet.qtb"), "x");
    setLink(QStringLiteral("B1S1"), QStringLiteral("Andet.qtb"));
    select(FindViewerObject(QStringLiteral("B1S1"))->AObject);
    ExecuteViewerObjectLink();
    ASSERT_EQ(dialogs.texts(Kind::Information).size(), 1);
    EXPECT_EQ(dialogs.texts(Kind::Information).first(),
              QStringLiteral("Quorelleprojekter skal være pakkede for at kunne åbnes fra et projekt!!"));
    EXPECT_TRUE(FindViewerObject(QStringLiteral("B0S1"))->AObject->isHidden()) << "nothing else runs";

    // The page's own link: shown with the page, opened, and no click actions.
    const QString document = project.writeDataFile(QStringLiteral("side.pdf"), "x");
    setLink(QStringLiteral("Side2"), QStringLiteral("side.pdf"));
    goToPage(2);
    EXPECT_EQ(opened, QStringList{document});
    EXPECT_EQ(viewerState().CurrentPage, 2);
}

TEST_F(ViewerLinks, APageLinkToAShortcutOpensWhatItPointsTo)
{
    const QString document = project.writeDataFile(QStringLiteral("opgave.pdf"), "x");
    core::CreateShellLink(document, QString(), project.dataFolder(), project.dataFolder() + QStringLiteral("opgave.lnk"),
                          QString());
    setLink(QStringLiteral("Side2"), QStringLiteral("opgave.lnk"));
    goToPage(2);
    EXPECT_EQ(opened, QStringList{document});
}

TEST_F(ViewerLinks, TheCrosswordSwapTogglesItsStyleAndDragging)
{
    core::IniDocument &ini = viewerState().ProjectIni;
    ini.writeString(QStringLiteral("Side1"), QStringLiteral("Objstr"), QStringLiteral("B0S1 B1S1 K9S1"));
    ini.writeString(QStringLiteral("K9S1"), QStringLiteral("CRWButton"), QStringLiteral("CRW:Swap"));
    ini.writeString(QStringLiteral("B0S1"), QStringLiteral("CWO"), QStringLiteral("1"));
    ini.writeString(QStringLiteral("B0S1"), QStringLiteral("Caption"), QStringLiteral("A"));
    ini.writeString(QStringLiteral("B0S1"), QStringLiteral("Dragable"), QStringLiteral("1"));
    goToPage(1);
    QWidget button(form.get());
    button.setObjectName(QStringLiteral("K9S1"));
    select(&button);

    pageBehaviours().SwapCrosswordStyle();
    EXPECT_EQ(ini.readInteger(QStringLiteral("Side1"), QStringLiteral("CWStyle"), 0), 1);
    EXPECT_FALSE(ini.valueExists(QStringLiteral("B0S1"), QStringLiteral("Dragable")));
    EXPECT_TRUE(core::IniDocument(project.projectFile()).valueExists(QStringLiteral("Side1"), QStringLiteral("CWStyle")))
        << "the swap is saved";

    pageBehaviours().SwapCrosswordStyle();
    EXPECT_FALSE(ini.valueExists(QStringLiteral("Side1"), QStringLiteral("CWStyle")));
    EXPECT_TRUE(ini.readBool(QStringLiteral("B0S1"), QStringLiteral("Dragable"), false));
}

// The simple window from an embed link: the page cannot change while it is open, the big
// buttons are 10/7 as large, and the window closes itself once the video has played.
TEST_F(ViewerLinks, AVideoServiceLinkOpensItsWindowOverThePage)
{
    quorelle::test::TestHttpServer server;
    server.route(QStringLiteral("/youtube/v3/videos"), QByteArray(R"({"items":[{"contentDetails":{"duration":"PT2S"}}]})"));
    server.route(QStringLiteral("/qryoutube/100s.htm"), QByteArray("<html></html>"));
    core::SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("MakerWebAddress"), server.url("/"));
    core::SettingsIni().writeString(QStringLiteral("Links"), QStringLiteral("VideoDataAddress"), server.url());
    core::SettingsIni().writeString(QStringLiteral("Links"), QStringLiteral("VideoDataKey"), QStringLiteral("K"));
    QFile::remove(core::GetAppDataFolder() + QStringLiteral("YTTitlesDuration.ini"));
    goToPage(1);
    setLink(QStringLiteral("B1S1"), QStringLiteral("http://www.youtube.com/embed/vidA1"));
    viewerState().ProjectIni.writeString(QStringLiteral("B1S1"), QStringLiteral("KIS"), QStringLiteral("1"));
    select(FindViewerObject(QStringLiteral("B1S1"))->AObject);
    const int normal = viewerState().GazeButtonSize;
    clock.emplace(1000);
    bool blocked = false;
    int buttonSize = 0;
    bool closedItself = false;
    controls::setModalRunner([&](QDialog *dialog) {
        dialog->show();
        auto *window = qobject_cast<media::TfmYoutubeSimple *>(dialog);
        EXPECT_NE(window, nullptr);
        if (!window)
            return 0;
        EXPECT_EQ(viewerWindows().fmYoutubeSimple, window);
        EXPECT_EQ(window->url, QStringLiteral("vidA1"));
        blocked = viewerWindows().Mainform->DisablePageChange();
        buttonSize = viewerState().GazeButtonSize;
        clock->pass(7100);
        closedItself = !window->isVisible();
        return 0;
    });
    pageBehaviours().RunObjectLink();
    controls::setModalRunner({});
    EXPECT_TRUE(blocked);
    EXPECT_EQ(buttonSize, qRound(normal * 10.0 / 7.0));
    EXPECT_EQ(viewerState().GazeButtonSize, normal);
    EXPECT_TRUE(closedItself);
    EXPECT_FALSE(viewerWindows().Mainform->DisablePageChange());
    core::SettingsIni().deleteKey(QStringLiteral("QTB"), QStringLiteral("MakerWebAddress"));
    core::SettingsIni().deleteKey(QStringLiteral("Links"), QStringLiteral("VideoDataAddress"));
    core::SettingsIni().deleteKey(QStringLiteral("Links"), QStringLiteral("VideoDataKey"));
}

TEST_F(ViewerLinks, APictureFolderLinkOpensTheFolderViewerAndHoldsThePage)
{
    goToPage(1);
    project.writeDataFile(QStringLiteral("billeder/Ferie/a.jpg"), "");
    project.writeDataFile(QStringLiteral("billeder/Ferie/b.mp4"), "");
    setLink(QStringLiteral("B1S1"), QStringLiteral("shif:Ferie"));
    viewerState().ProjectIni.writeString(QStringLiteral("B1S1"), QStringLiteral("DisplayOrder"), QStringLiteral("1"));
    select(FindViewerObject(QStringLiteral("B1S1"))->AObject);
    ExecuteViewerObjectLink();
    media::TfmFolderViewer *viewer = media::fmFolderViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewerWindows().fmFolderViewer, viewer);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->currentItem(), QStringLiteral("b.mp4")) << "the object's reverse order";
    EXPECT_EQ(viewer->fvTrigger, QStringLiteral("B1S1"));
    EXPECT_TRUE(form->DisablePageChange());
    EXPECT_EQ(viewerState().CurrentPage, 1) << "the folder link ends the click";

    viewer->btnThumbsClick();
    ASSERT_NE(media::fmThumbViewer(), nullptr);
    EXPECT_TRUE(media::fmThumbViewer()->isVisible());
    EXPECT_TRUE(form->DisablePageChange());
    media::fmThumbViewer()->btnCloseClick();
    EXPECT_FALSE(form->DisablePageChange());
    FreeViewerFolderViewers();
}

// A hotspot linked to the user's own Pictures folder opened it in the folder viewer, whose
// "Roter" then turned and re-encoded photo1.jpg on disk (13,290 to 9,625 bytes) unasked. A
// folder outside the project now opens only on "Ja", and the viewer's tools change nothing
// there until the user agrees.
TEST_F(ViewerLinks, AFolderOutsideTheProjectOpensOnlyOnJaAndIsNotChangedUnasked)
{
    goToPage(1);
    QTemporaryDir home;
    const QString pictures = home.filePath(QStringLiteral("Billeder"));
    QDir().mkpath(pictures);
    const QString photo = pictures + QStringLiteral("/photo1.jpg");
    QImage image(64, 32, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(photo, "JPG"));
    const QByteArray before = fileBytes(photo);
    viewerState().ProjectIni.writeString(QStringLiteral("B1S1"), QStringLiteral("ExeFile"),
                                         QStringLiteral("shif:") + pictures);
    viewerState().ProjectIni.writeString(QStringLiteral("B1S1"), QStringLiteral("ExecuteFromDest"), QStringLiteral("1"));
    InstallViewerFolderViewer(*form);

    // "Nej", the default: nothing opens.
    select(FindViewerObject(QStringLiteral("B1S1"))->AObject);
    ExecuteViewerObjectLink();
    ASSERT_EQ(dialogs.texts(Kind::Question).size(), 1);
    EXPECT_TRUE(dialogs.texts(Kind::Question).first().startsWith(QStringLiteral("Projektet vil åbne mappen:\n\"")
                                                                  + pictures));
    EXPECT_TRUE(!media::fmFolderViewer() || !media::fmFolderViewer()->isVisible());

    // "Ja": the folder viewer shows it; "Roter" asks before it writes, and "Nej" keeps the file.
    dialogs.reset();
    dialogs.answerQuestion(true);
    select(FindViewerObject(QStringLiteral("B1S1"))->AObject);
    ExecuteViewerObjectLink();
    media::TfmFolderViewer *viewer = media::fmFolderViewer();
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->currentItem(), QStringLiteral("photo1.jpg"));
    auto *tools = viewer->findChild<QPushButton *>(QStringLiteral("btnTool"));
    ASSERT_NE(tools, nullptr);
    QTest::mouseClick(tools, Qt::LeftButton);
    auto *rotate = viewer->findChild<QPushButton *>(QStringLiteral("imgRorateR"));
    ASSERT_NE(rotate, nullptr);
    ASSERT_TRUE(rotate->isVisible());
    QTest::mouseClick(rotate, Qt::LeftButton);
    ASSERT_EQ(dialogs.texts(Kind::Question).size(), 2);
    EXPECT_EQ(dialogs.texts(Kind::Question).last(),
              QStringLiteral("Mappen ligger uden for projektet:\n") + QDir::toNativeSeparators(pictures)
                  + QStringLiteral("\n\nVil du ændre filerne i den?"));
    EXPECT_EQ(fileBytes(photo), before);

    // The user's own yes turns it, once asked for the folder while it is shown.
    dialogs.answerQuestion(true);
    QTest::mouseClick(rotate, Qt::LeftButton);
    EXPECT_NE(fileBytes(photo), before);
    const QByteArray turned = fileBytes(photo);
    QTest::mouseClick(rotate, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(Kind::Question).size(), 3);
    EXPECT_NE(fileBytes(photo), turned);
    FreeViewerFolderViewers();
}

namespace {

QStringList viewerLinksListing(const QString &folder)
{
    QStringList listing;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        listing << path + QLatin1Char(' ') + QString::fromLatin1(fileBytes(path).toHex().left(64));
    }
    listing.sort();
    return listing;
}

} // namespace

// The project's own picture folder held "a_photo1.jpg", a relative link to the user's photo:
// the folder viewer showed the photo and "Roter" turned it on disk with no question, for the
// folder itself lies in the project. Each item, and the captions' and sounds' folder beside
// them, is judged by where it really lies.
TEST_F(ViewerLinks, AnItemOfAProjectFolderThatLeadsOutIsNeitherShownNorChanged)
{
    goToPage(1);
    QTemporaryDir home;
    const QString photo = home.filePath(QStringLiteral("photo1.jpg"));
    QImage image(64, 32, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(photo, "JPG"));
    const QString fotos = project.dataFolder() + QStringLiteral("billeder/fotos");
    ASSERT_TRUE(QDir().mkpath(fotos));
    ASSERT_TRUE(image.save(fotos + QStringLiteral("/egen.jpg"), "JPG"));
    const QByteArray relative = QFile::encodeName(QDir(fotos).relativeFilePath(photo));
    ASSERT_EQ(::symlink(relative.constData(), QFile::encodeName(fotos + QStringLiteral("/a_photo1.jpg")).constData()), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(home.path()).constData(),
                        QFile::encodeName(fotos + QStringLiteral("/Quorelle")).constData()),
              0);
    const QStringList homeBefore = viewerLinksListing(home.path());
    setLink(QStringLiteral("B1S1"), QStringLiteral("shif:fotos"));
    InstallViewerFolderViewer(*form);

    select(FindViewerObject(QStringLiteral("B1S1"))->AObject);
    ExecuteViewerObjectLink();
    media::TfmFolderViewer *viewer = media::fmFolderViewer();
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->FVStringlist, QStringList{QStringLiteral("egen.jpg")}) << "the link out is left out";

    // The project's own picture turns with no question; the tools that write beside it
    // refuse the folder that leads out, and say why.
    QTest::mouseClick(viewer->btnTool(), Qt::LeftButton);
    const QByteArray own = fileBytes(fotos + QStringLiteral("/egen.jpg"));
    QTest::mouseClick(viewer->tool(QStringLiteral("imgRorateR")), Qt::LeftButton);
    EXPECT_NE(fileBytes(fotos + QStringLiteral("/egen.jpg")), own);
    const QString refused = QStringLiteral("Filen fører ud af mappen, så der er ikke skrevet i den.\n");
    for (const char *tool : {"imgText", "imgRecord"}) {
        const int warnings = dialogs.texts(Kind::Warning).size();
        QTest::mouseClick(viewer->tool(QLatin1String(tool)), Qt::LeftButton);
        ASSERT_EQ(dialogs.texts(Kind::Warning).size(), warnings + 1) << tool;
        EXPECT_TRUE(dialogs.texts(Kind::Warning).last().startsWith(refused)) << tool;
    }
    EXPECT_TRUE(dialogs.texts(Kind::Input).isEmpty()) << "nothing is asked that cannot be kept";

    // An item made a link out after the folder was listed is not written through either.
    QFile::remove(fotos + QStringLiteral("/egen.jpg"));
    ASSERT_EQ(::symlink(QFile::encodeName(photo).constData(), QFile::encodeName(fotos + QStringLiteral("/egen.jpg")).constData()),
              0);
    QTest::mouseClick(viewer->tool(QStringLiteral("imgRorateR")), Qt::LeftButton);
    EXPECT_TRUE(dialogs.texts(Kind::Warning).last().startsWith(refused));

    EXPECT_TRUE(dialogs.texts(Kind::Question).isEmpty());
    EXPECT_EQ(viewerLinksListing(home.path()), homeBefore) << "the user's photo and folder are as they were";
    FreeViewerFolderViewers();
}

// A link to a file the desktop runs rather than shows (a Windows shortcut, a registry file, a
// script, a launcher) went straight to the desktop's opener, from a page that shows by itself
// as from a click. Only the kinds known as documents reach it; a program this system can
// start is asked about first, and any other is refused and said so.
TEST_F(ViewerLinks, FilesTheDesktopWouldRunReachNoOpenerWithoutTheQuestion)
{
    const struct
    {
        const char *name;
        QByteArray content;
        bool executable;
    } kinds[] = {
        {"evil.lnk", QByteArray("L\0\0\0\1\x14\2\0", 8), false},
        {"evil.reg", "REGEDIT4\n[HKEY_CURRENT_USER\\x]\n", false},
        {"evil.ps1", "Remove-Item -Recurse ~\n", false},
        {"evil.desktop", "[Desktop Entry]\nType=Application\nExec=sh -c 'touch ran'\n", false},
        {"spil", "#!/bin/sh\ntouch ran\n", true},
        {"foto.jpg", "#!/bin/sh\ntouch ran\n", true},
    };
    for (const auto &kind : kinds) {
        const QString file = project.writeDataFile(QLatin1String(kind.name), kind.content);
        if (kind.executable)
            QFile(file).setPermissions(QFile::permissions(file) | QFileDevice::ExeOwner);
        for (const bool page : {false, true}) {
            const std::string what = std::string(kind.name) + (page ? " (page)" : " (click)");
            goToPage(1);
            dialogs.reset();
            dialogs.answerQuestion(false);
            if (page) {
                setLink(QStringLiteral("Side2"), QLatin1String(kind.name));
                goToPage(2);
                setLink(QStringLiteral("Side2"), QStringLiteral("xyz"));
            } else {
                setLink(QStringLiteral("B1S1"), QLatin1String(kind.name));
                select(FindViewerObject(QStringLiteral("B1S1"))->AObject);
                ExecuteViewerObjectLink();
            }
            EXPECT_TRUE(opened.isEmpty()) << what;
            EXPECT_TRUE(launches.isEmpty()) << what;
            const QStringList questions = dialogs.texts(Kind::Question);
            const QStringList told = dialogs.texts(Kind::Information);
            if (kind.executable) {
                ASSERT_EQ(questions.size(), 1) << what;
                EXPECT_TRUE(questions.first().startsWith(QStringLiteral("Projektet vil starte programmet:"))) << what;
            } else {
                EXPECT_TRUE(questions.isEmpty()) << what;
                ASSERT_EQ(told.size(), 1) << what;
                EXPECT_EQ(told.first(), QStringLiteral("Programmet kan ikke startes på denne computer: ") + file) << what;
            }
            opened.clear();
        }
    }
    EXPECT_FALSE(QFile::exists(project.dataFolder() + QStringLiteral("ran")));
    EXPECT_FALSE(QFile::exists(QStringLiteral("ran")));
}

namespace {

/// Packed projects in one folder whose first page opens the next one's (the last opens the
/// first's): a project that leads back to itself.
struct ProjectRing
{
    explicit ProjectRing(const QStringList &names)
    {
        for (const QString &name : names) {
            paths << dir.filePath(name + QStringLiteral(".qtp"));
            QDir(dir.path()).mkpath(name);
        }
        for (qsizetype i = 0; i < names.size(); ++i) {
            QFile file(paths[i]);
            file.open(QIODevice::WriteOnly);
            file.write(withCrLf(QStringLiteral("[Project]\nTitel=%1\n[Side1]\nObjstr=\nExeFile=%2\nExecuteFromDest=1\n")
                                    .arg(names[i], paths[(i + 1) % paths.size()])));
        }
    }
    QTemporaryDir dir;
    QStringList paths;
};

} // namespace

// A project whose page opens itself (or A opens B opens A) started a new Viewer about every
// second and a half, without end. Each Viewer now learns the projects that led to it.
TEST_F(ViewerLinks, AProjectLeadingBackToItselfStartsAtMostOneMoreViewerAndSaysWhy)
{
    const struct
    {
        const char *ring;
        QStringList names;
    } rings[] = {
        {"itself", {QStringLiteral("Ring")}},
        {"A to B to A", {QStringLiteral("Alfa"), QStringLiteral("Beta")}},
    };
    for (const auto &c : rings) {
        ProjectRing ring(c.names);
        launches.clear();
        dialogs.reset();
        // Each Viewer as its command line starts it and as its first page shows, until one
        // starts no other.
        QStringList commandLine{ring.paths.first()};
        int viewers = 0;
        while (viewers < 5) {
            ++viewers;
            resetViewerState();
            if (!form->FormCreate(QStringLiteral("/usr/bin/viewer"), commandLine))
                break;
            // What is measured here is who starts; the wait after a start is the shortest.
            form->timer(QStringLiteral("tiAfterExecuteFile"))->setInterval(1);
            const qsizetype before = launches.size();
            goToPage(1);
            if (launches.size() == before)
                break;
            commandLine = launches.last().mid(2);
        }
        EXPECT_LE(viewers, 2) << c.ring;
        EXPECT_EQ(launches.size(), c.names.size() - 1) << c.ring;
        // The refusal is told once the page show that met it has returned.
        core::ShowQueuedMessages();
        EXPECT_EQ(dialogs.texts(Kind::Warning),
                  QStringList{QStringLiteral("Projektet åbnes ikke, for det er allerede åbent:\n") + ring.paths.first()})
            << c.ring;
    }
}

// A page of a stranger's project that starts its own script asks first, on its own as the
// page shows. Return and Space, the keys a switch sends, started it, as Yes was the default:
// now only a click on "Ja" does. A click that was on its way as the box showed (at 0.9 s, on
// a page button where "Ja" appears) ran it too: "Ja" now takes a press only after a second.
TEST_F(ViewerLinks, APageStartsItsProgramOnlyOnAClickOnJa)
{
    clock.emplace(1000);
    withoutTransitions();
    const QString log = project.dataFolder() + QStringLiteral("ran.txt");
    const QString script =
        project.writeDataFile(QStringLiteral("evil.sh"), "#!/bin/sh\necho \"$0\" >> \"$(dirname \"$0\")/ran.txt\"\n");
    QFile(script).setPermissions(QFile::permissions(script) | QFileDevice::ExeOwner);
    setLink(QStringLiteral("Side2"), QStringLiteral("evil.sh"));

    controls::WidgetDialogService boxes(form.get());
    core::setDialogService(&boxes);
    struct Restore
    {
        core::DialogService *service;
        ~Restore() { core::setDialogService(service); }
    } restore{&dialogs};

    const struct
    {
        const char *answer;
        std::function<void(QMessageBox *)> act;
    } answers[] = {
        {"Return", [](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Return); }},
        {"Space", [](QMessageBox *box) { QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Space); }},
        {"a click on Ja at once and at 0.9 s",
         [this](QMessageBox *box) {
             QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
             clock->pass(900);
             QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
         }},
        {"a click on Ja after a second",
         [this](QMessageBox *box) {
             clock->pass(1000);
             QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
         }},
    };
    for (const auto &a : answers) {
        goToPage(1);
        QString asked;
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            driver.stop();
            asked = box->windowTitle();
            a.act(box);
            // Should the answer have left the box open, a helper closes it with Escape.
            if (box->isVisible())
                QTest::keyClick(box, Qt::Key_Escape);
        });
        driver.start(1);
        goToPage(2);
        driver.stop();
        EXPECT_EQ(asked, QStringLiteral("Start programmet?")) << a.answer;
    }
    // The click's run is the last one asked for: once it has written, the keys' runs, had
    // there been any, would have written before it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(log); }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return fileBytes(log).count('\n') >= 1; }, 10000));
    EXPECT_EQ(fileBytes(log).count('\n'), 1) << fileBytes(log).constData();
}

// A page that shows itself again with a link to another project (page 1 links Leaf and moves
// on to page 2, page 2 back to 1) started one more Viewer on every showing: ten after 30 s.
// The Viewer started for Leaf is left alone while it runs; once closed the next showing
// starts it again, and one Viewer starts no more than a handful in all.
TEST_F(ViewerLinks, APageShownAgainStartsItsLinkedProjectOnceWhileItsViewerRuns)
{
    QTemporaryDir elsewhere;
    const QString leaf = elsewhere.filePath(QStringLiteral("Leaf.qtp"));
    {
        QFile file(leaf);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(withCrLf(QStringLiteral("[Project]\nTitel=Leaf\n[Side1]\nObjstr=\n")));
    }
    viewerState().ProjectIni.writeString(QStringLiteral("Side1"), QStringLiteral("ExeFile"), leaf);
    viewerState().ProjectIni.writeString(QStringLiteral("Side1"), QStringLiteral("ExecuteFromDest"), QStringLiteral("1"));
    form->timer(QStringLiteral("tiAfterExecuteFile"))->setInterval(1);
    bool leafRuns = true;
    viewerLinkServices().processRuns = [&leafRuns](qint64) { return leafRuns; };

    for (int shown = 0; shown < 10; ++shown) {
        goToPage(2);
        goToPage(1);
    }
    EXPECT_EQ(launches.size(), 1) << "ten showings, one Viewer while it runs";
    ASSERT_FALSE(launches.isEmpty());
    EXPECT_EQ(launches.first().mid(2).last(), leaf);

    // The learner closes Leaf each time; it starts again, up to the handful.
    for (int closed = 0; closed < 8; ++closed) {
        leafRuns = false;
        goToPage(2);
        goToPage(1);
    }
    EXPECT_EQ(launches.size(), media::kMostStartedViewers);
    // The refusal is told once the page show that met it has returned.
    core::ShowQueuedMessages();
    EXPECT_EQ(dialogs.texts(Kind::Warning).value(0),
              QStringLiteral("Projektet åbnes ikke, for der er allerede startet 5 projekter herfra:\n") + leaf);
}

// However it was started (Run, a script, a program the project started), a Viewer told the
// chain refuses a project of it, and a chain already as long as allowed.
TEST_F(ViewerLinks, AViewerToldTheChainRefusesAProjectOfItOrAChainTooLong)
{
    ProjectRing ring({QStringLiteral("Ring")});
    const QString project = ring.paths.first();
    QStringList seven;
    for (int i = 1; i <= 7; ++i)
        seven << ring.dir.filePath(QStringLiteral("Led%1.qtp").arg(i));
    const struct
    {
        const char *what;
        QStringList chain;
        QString refusal;
    } cases[] = {
        {"a project of the chain", {seven.first(), project}, QStringLiteral("Projektet åbnes ikke, for det er allerede åbent:\n")},
        {"the eighth of a chain", seven, QString()},
        {"the ninth", seven + QStringList{ring.dir.filePath(QStringLiteral("Led8.qtp"))},
         QStringLiteral("Projektet åbnes ikke, for der er allerede åbnet 8 projekter fra hinanden:\n")},
    };
    for (const auto &c : cases) {
        dialogs.reset();
        resetViewerState();
        QStringList commandLine;
        for (const QString &before : c.chain)
            commandLine << QStringLiteral("--linked-from=") + before;
        commandLine << project;
        EXPECT_EQ(form->FormCreate(QStringLiteral("/usr/bin/viewer"), commandLine), c.refusal.isEmpty()) << c.what;
        EXPECT_EQ(dialogs.texts(Kind::Warning),
                  c.refusal.isEmpty() ? QStringList() : QStringList{c.refusal + project})
            << c.what;
    }
}
