/*
 * Drives project creation, opening and reopening through the real start window and dialogs, then
 * checks the files on disk, the state of the main window and the recent list. Answers for dialogs
 * and messages are queued before the action that brings them up, because the dialogs run inside
 * that call; modal.shown and messages then tell what appeared. Projects are either made by the
 * program itself or written by hand with openProjectWriteProject, so loading can be tested apart
 * from creation. Within a test, a new program start is imitated by freeing the start form and
 * clearing the project path.
 */
#include "core/files/folders.h"
#include "core/files/shell_link.h"
#include "core/project/ini_document.h"
#include "core/project/page_list.h"
#include "core/project/projects_folder.h"
#include "core/project/settings_store.h"
#include "editor/common/files/command_line.h"
#include "editor/project/new_project_form.h"
#include "editor/project/open_project.h"
#include "editor/project/page_lists.h"
#include "editor/project/recent_projects.h"
#include "editor/project/start_form.h"
#include "project_fixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>

using namespace quorelle;
using namespace quorelle::editor;
using quorelle::core::ScriptedDialogService;

namespace {

using test::fileBytes;

using OpenProjectTest = test::ProjectTest;

/// A project written by hand into a folder: NAME.qtb and its data folder.
QString openProjectWriteProject(const QString &folder, const QString &name, const QByteArray &ini, bool withPageLists = true)
{
    // mkpath makes the parent folders too, so the folder that receives the .qtb file exists before
    // the file is opened, even when the caller passes a new one.
    QDir().mkpath(folder + name + QStringLiteral("/tekster"));
    QFile file(folder + name + QStringLiteral(".qtb"));
    // EXPECT rather than ASSERT, since ASSERT may only be used in functions returning void.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ini);
    file.close();
    // Without page lists the tekster folder is still there but empty, which is the state
    // MissingPageListsAreMadeBeforeTheFirstPageIsRead starts from.
    if (withPageLists) {
        core::PageListFiles lists;
        // Names and numbers are matched by position: Forside is page 3, Bagside page 5, and Slut
        // closes the list with 1000000. The first page is therefore 3, not 1.
        lists.names = QStringList{QStringLiteral("Forside"), QStringLiteral("Bagside"), QStringLiteral("Slut")};
        lists.numbers = QStringList{QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("1000000")};
        EXPECT_TRUE(core::WritePageListFiles(folder + name + QLatin1Char('/'), lists));
    }
    return folder + name + QStringLiteral(".qtb");
}

// Pages 3 and 5 hold one object each, named after its page, so the object names on display tell
// which page was read. The numbers have gaps on purpose: MaxSidetal is the highest number, 5,
// though there are two pages.
const QByteArray kTwoPages = "[Siden]\r\nMaxSidetal=5\r\n[Side3]\r\nObjstr= Q0S3\r\n[Q0S3]\r\nAShape=1\r\nleft=10\r\n"
                             "top=20\r\nwidth=30\r\nheight=40\r\n[Side5]\r\nObjstr= Q0S5\r\n[Q0S5]\r\nleft=1\r\n";

TEST_F(OpenProjectTest, NewProjectIsCreatedThroughTheDialogsAndReopenedFromRecentAndCommandLine)
{
    // Steps are used up in the order the dialogs appear, so the name has to be queued before the
    // ratio.
    modal.then(test::typeProjectName(QStringLiteral("Mit projekt!")));
    modal.then(test::pickRatio(1)); // 16:10
    StartForm()->show();
    QTest::mouseClick(StartForm()->bntNewProject, Qt::LeftButton);

    EXPECT_EQ(modal.shown, (QStringList{"fmNewProject", "fmRes"}));
    EXPECT_EQ(modal.unusedSteps(), 0);
    // The typed "Mit projekt!" loses its space and exclamation mark and gets a capital P for the
    // file names, while the title further down keeps the text as typed.
    const QString folder = projects.path() + QStringLiteral("MitProjekt/");
    const QString file = folder + QStringLiteral("MitProjekt.qtb");
    ASSERT_TRUE(QFileInfo(file).isFile());
    // The data folder carries the project's name inside the project folder, hence MitProjekt twice
    // in the path.
    for (const char *sub : {"lyd", "billeder", "tekster"})
        EXPECT_TRUE(QFileInfo(folder + QStringLiteral("MitProjekt/") + QLatin1String(sub)).isDir()) << sub;
    EXPECT_EQ(fileBytes(folder + QStringLiteral("MitProjekt/tekster/sn.qtt")), QByteArray("Side1\r\nSlut\r\n"));
    EXPECT_EQ(fileBytes(folder + QStringLiteral("MitProjekt/tekster/st.qtt")), QByteArray("1\r\n1000000\r\n"));

    // A separate document reads the file from disk, so the values must have been saved and not
    // just held by the main window.
    const core::IniDocument ini(file);
    // 1280 by 800 is the 16:10 choice queued above (1280 / 800 = 1.6). Projekt and Project are two
    // different sections, and both are in use: Navn stands in the first, Titel in the second.
    const struct
    {
        const char *section;
        const char *key;
        const char *value;
    } keys[] = {
        {"Projekt", "Navn", "MitProjekt"},      {"Project", "Titel", "Mit projekt!"},
        {"StandardSiden", "ForeColor", "10638080"}, {"Projekt", "MainformWidth", "1280"},
        {"Projekt", "MainformHeight", "800"},   {"Projekt", "TotalScreen", "0"},
        {"Projekt", "FullScreenWithFrame", "1"}, {"Project", "open_editing", "1"},
    };
    for (const auto &k : keys)
        EXPECT_EQ(ini.readString(QLatin1String(k.section), QLatin1String(k.key), QString()), QLatin1String(k.value))
            << k.key;

    EXPECT_EQ(main->ProjectFolder(), folder);
    EXPECT_EQ(main->ProjectName(), QStringLiteral("MitProjekt"));
    EXPECT_TRUE(main->EditMode());
    EXPECT_EQ(main->CurrentPage(), 1);
    EXPECT_FALSE(StartFormVisible());
    EXPECT_EQ(LoadRecentList(), QStringList{file});

    // A second program start offers it in the recent menu; choosing it opens it.
    FreeStartForm();
    // With the path cleared, ProjectName can only become MitProjekt again if the menu choice
    // really loads the project.
    main->setProjectPath(QString(), QString(), QString());
    ASSERT_EQ(StartForm()->PopUpRecent->actions().size(), 1);
    EXPECT_EQ(StartForm()->PopUpRecent->actions().first()->text(), file);
    StartForm()->show();
    StartForm()->PopUpRecent->actions().first()->trigger();
    EXPECT_EQ(main->ProjectName(), QStringLiteral("MitProjekt"));
    EXPECT_FALSE(StartFormVisible());

    // And a start with the project on the command line opens it without the start window.
    FreeStartForm();
    main->setProjectPath(QString(), QString(), QString());
    main->ProjectIni() = core::IniDocument(); // a fresh program holds no document
    // The parse has to come first: ContinueStartup takes no argument and acts on what the parse
    // left behind.
    ParseCommandLineProject(QStringList{file});
    ContinueStartup();
    EXPECT_EQ(main->ProjectName(), QStringLiteral("MitProjekt"));
    EXPECT_EQ(main->ProjectIni().readString(QStringLiteral("Project"), QStringLiteral("Titel"), QString()),
              QStringLiteral("Mit projekt!"));
    // When startup falls back to the start window it is run as a dialog and listed here, as the
    // unsupported file test shows.
    EXPECT_FALSE(modal.shown.contains(QStringLiteral("StartForm")));
    // Three openings of one file leave a single entry.
    EXPECT_EQ(LoadRecentList(), QStringList{file});
    EXPECT_TRUE(messages.texts(ScriptedDialogService::Kind::Warning).isEmpty());
}

// Three rounds of one dialog: "!!!" leaves no usable character and gives a warning, "Æble" becomes
// AEble, which exists, and is declined, and the cancel ends the loop.
TEST_F(OpenProjectTest, NamesThatCleanToNothingOrExistAlreadyBringTheDialogBack)
{
    // The folder AEble holding AEble.qtb is the layout a created project gets, so the cleaned name
    // runs into it.
    const QString existing = openProjectWriteProject(projects.path() + QStringLiteral("AEble/"), QStringLiteral("AEble"), kTwoPages);
    modal.then(test::typeProjectName(QStringLiteral("!!!")));
    modal.then(test::typeProjectName(QString::fromUtf8("Æble")));
    modal.then(test::cancelNewProject());
    messages.answerQuestion(false);
    StartNewProject();

    EXPECT_EQ(modal.shown, (QStringList{"fmNewProject", "fmNewProject", "fmNewProject"}));
    EXPECT_EQ(messages.texts(ScriptedDialogService::Kind::Warning), QStringList{"Ugyldigt projektnavn"});
    EXPECT_EQ(messages.texts(ScriptedDialogService::Kind::Question),
              QStringList{"Der eksisterer et projekt med det navn. Skal det åbnes??"});
    EXPECT_FALSE(main->ProjectIni().filePath() == existing);

    // Yes opens the project that is there.
    modal.then(test::typeProjectName(QString::fromUtf8("Æble")));
    // Only the name step is queued this time, as the ratio belongs to the making of a new project.
    messages.answerQuestion(true);
    StartNewProject();
    EXPECT_EQ(main->ProjectName(), QStringLiteral("AEble"));
    // Page 3 is the first entry in the list of the project written above.
    EXPECT_EQ(main->CurrentPage(), 3);
}

TEST_F(OpenProjectTest, MissingPageListsAreMadeBeforeTheFirstPageIsRead)
{
    const QString file =
        openProjectWriteProject(projects.path(), QStringLiteral("Gammel"), "[Side1]\r\nObjstr= Q0S1\r\n[Q0S1]\r\nleft=5\r\n", false);
    // Lists of some other project are left in memory. If loading used them, the files would name
    // Fremmed and the current page would be 9.
    pageList().lists.names = QStringList{QStringLiteral("Fremmed"), QStringLiteral("Slut")};
    pageList().lists.numbers = QStringList{QStringLiteral("9"), QStringLiteral("1000000")};
    StartForm()->show();
    OpenProject(file, -1);

    const QString lists = projects.path() + QStringLiteral("Gammel/tekster/");
    EXPECT_EQ(fileBytes(lists + QStringLiteral("sn.qtt")), QByteArray("Side1\r\nSlut\r\n"));
    EXPECT_EQ(fileBytes(lists + QStringLiteral("st.qtt")), QByteArray("1\r\n1000000\r\n"));
    EXPECT_EQ(main->CurrentPage(), 1);
    EXPECT_EQ(test::pageObjectNames(*main), QStringList{"Q0S1"});
}

TEST_F(OpenProjectTest, OpeningAnotherProjectShowsTheAskedPageAndLeavesTheFirstClosed)
{
    // Both projects have the same content, so the project name and the page shown tell which one
    // is open.
    const QString first = openProjectWriteProject(projects.path(), QStringLiteral("Foerste"), kTwoPages);
    const QString second = openProjectWriteProject(projects.path(), QStringLiteral("Anden"), kTwoPages);
    StartForm()->show();
    OpenProject(first, -1);
    ASSERT_EQ(test::pageObjectNames(*main), QStringList{"Q0S3"});

    // The start window is gone: the shorter load shows the page asked for, once.
    OpenProject(second, 5);
    EXPECT_EQ(main->ProjectName(), QStringLiteral("Anden"));
    EXPECT_EQ(main->CurrentPage(), 5);
    // Just Q0S5 in the list means the objects of the first project are gone.
    EXPECT_EQ(test::pageObjectNames(*main), QStringList{"Q0S5"});
    // The index counts lines of the page list from 0, so page 5, the second entry, has index 1.
    EXPECT_EQ(CurrentPageIndex(), 1);
    // open_editing is present while a project is open for editing. Closing removes the key instead
    // of setting it to 0, and both files are read afresh from disk.
    EXPECT_FALSE(core::IniDocument(first).valueExists(QStringLiteral("Project"), QStringLiteral("open_editing")));
    EXPECT_TRUE(core::IniDocument(second).readBool(QStringLiteral("Project"), QStringLiteral("open_editing"), false));

    // -1 asks for no particular page and gives the first one in the list, page 3.
    OpenProject(first, -1);
    EXPECT_EQ(main->CurrentPage(), 3);
    // Newest first: reopening moves the entry to the front without adding it again.
    EXPECT_EQ(LoadRecentList(), (QStringList{first, second}));
}

TEST_F(OpenProjectTest, UnsupportedFileOnTheCommandLineIsToldAndTheStartWindowFollows)
{
    // No such file is written, so the refusal rests on the extension.
    ParseCommandLineProject(QStringList{projects.path() + QStringLiteral("brev.docx")});
    ContinueStartup();
    EXPECT_EQ(messages.texts(ScriptedDialogService::Kind::Warning), QStringList{".docx is not a supported filetype"});
    EXPECT_EQ(modal.shown, QStringList{"StartForm"});
}

TEST_F(OpenProjectTest, LanguageButtonsChangeTheCaptionsAndAreRemembered)
{
    TStartForm *form = StartForm();
    // English comes first so that the later click on the Danish button is a real change back.
    QTest::mouseClick(form->btnUK, Qt::LeftButton);
    EXPECT_EQ(form->bntNewProject->text(), QStringLiteral("&New project"));
    EXPECT_EQ(core::SettingsIni().readString(QStringLiteral("QTB"), QStringLiteral("Sprog"), QString()),
              QStringLiteral("eng"));
    QTest::mouseClick(form->btnDk, Qt::LeftButton);
    EXPECT_EQ(form->btnReOpen->text(), QStringLiteral("&Sidst redigerede"));
    EXPECT_EQ(core::SettingsIni().readString(QStringLiteral("QTB"), QStringLiteral("Sprog"), QString()),
              QStringLiteral("dan"));
}

TEST_F(OpenProjectTest, CloseButtonAsksToQuit)
{
    QTest::mouseClick(StartForm()->SpeedButton1, Qt::LeftButton);
    // Calls are recorded as text, and filter leaves out those that do not mention ConfirmQuit.
    EXPECT_EQ(neighbours->calls.filter(QStringLiteral("ConfirmQuit")), QStringList{"ConfirmQuit 1"});
}

TEST_F(OpenProjectTest, RecentEntryThatIsGoneOpensTheOpenDialog)
{
    const QString gone = projects.path() + QStringLiteral("Vaek.qtb");
    // nullopt closes the open dialog without a file; what counts is that it was asked for,
    // starting in the projects folder.
    messages.answerOpenFile(std::nullopt);
    StartForm()->PopUp1Click(gone);
    ASSERT_EQ(messages.texts(ScriptedDialogService::Kind::OpenFile), QStringList{core::GetProjectsFolder()});
}

} // namespace

namespace {

TEST_F(OpenProjectTest, DesktopShortcutIsMadeWhenAsked)
{
    // Written out instead of using typeProjectName, because Label21 must be clicked between typing
    // the name and pressing OK, which ends the dialog.
    modal.then([](QDialog *dialog) {
        auto *form = qobject_cast<TfmNewProject *>(dialog);
        ASSERT_TRUE(form);
        form->edProjectname->setText(QStringLiteral("Genvej"));
        QTest::mouseClick(form->Label21, Qt::LeftButton);
        QTest::mouseClick(form->btnOK, Qt::LeftButton);
    });
    modal.then(test::pickRatio(0));
    StartNewProject();
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString link = core::ShellLinkFileName(desktop + QStringLiteral("/Genvej.lnk"));
    ASSERT_TRUE(QFileInfo::exists(link)) << qPrintable(link);
    EXPECT_EQ(core::ResolveShellLink(link), projects.path() + QStringLiteral("Genvej/Genvej.qtb"));
    // The link lies on the desktop and not under projects.path(), so the test removes it itself.
    QFile::remove(link);
}

} // namespace

namespace {

// With the default projects folder in place the new folder was made beside it
// ("MQuorelle_ProjectsMitProjekt"), and the window stayed the start window's whole-screen
// backdrop or reached past the screen.
TEST_F(OpenProjectTest, NewProjectLandsInsideTheDefaultProjectsFolderInAWindowThatFits)
{
    // Without this key the projects folder falls back to the default one under the documents
    // folder.
    core::SettingsIni().deleteKey(QStringLiteral("QTB"), QStringLiteral("PlaceringAfProjekter"));
    const QString documents = core::GetSpecialFolder(QStringLiteral("PERSONAL"));
    const QString defaultFolder = documents + QStringLiteral("MQuorelle_Projects");
    ASSERT_TRUE(QDir().mkpath(defaultFolder));
    // The available area leaves out task bars and the like. The new window must fit in it, while
    // the backdrop is compared with the full screen.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();

    // A window larger than the screen, and one that fits.
    for (int ratio : {1, 0}) {
        SCOPED_TRACE(ratio);
        // The ratio in the name keeps the second pass from running into the project made by the
        // first.
        const QString name = QStringLiteral("MitProjekt%1").arg(ratio);
        modal.then(test::typeProjectName(name));
        modal.then(test::pickRatio(ratio));
        StartForm()->show();
        ASSERT_EQ(main->Form()->geometry(), QGuiApplication::primaryScreen()->geometry()) << "the backdrop";
        QTest::mouseClick(StartForm()->bntNewProject, Qt::LeftButton);

        EXPECT_TRUE(QFileInfo(defaultFolder + QLatin1Char('/') + name + QLatin1Char('/') + name + QStringLiteral(".qtb")).isFile());
        EXPECT_FALSE(QFileInfo::exists(defaultFolder + name));
        EXPECT_EQ(main->ProjectFolder(), defaultFolder + QLatin1Char('/') + name + QLatin1Char('/'));
        const QRect window = main->Form()->geometry();
        EXPECT_TRUE(screen.contains(window))
            << window.x() << "," << window.y() << " " << window.width() << "x" << window.height();
        // Upper limits and not exact widths, as a small screen makes the window narrower.
        EXPECT_LE(main->Form()->width(), ratio == 0 ? 1024 : 1280);
        // The next pass needs a new start form, which brings the backdrop back.
        FreeStartForm();
    }
    QDir(defaultFolder).removeRecursively();
}

} // namespace
