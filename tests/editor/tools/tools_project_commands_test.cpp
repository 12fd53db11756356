// The main tool window's project and program commands on the real main window: backup,
// the way back from sub-projects, the move step, language, grips, mail and the update
// check against a server of ours on 127.0.0.1.

#include "core/base/scripted_dialog_service.h"
#include "core/files/folders.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "editor/common/tool_window_registry.h"
#include "editor/events/pages/subprojects.h"
#include "editor/events/sounds/event_sounds.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/base/window_commands.h"
#include "editor/mainwindow/editing/align_form.h"
#include "editor/mainwindow/editing/move_size_commands.h"
#include "editor/mainwindow/main_commands.h"
#include "editor/open_main_form.h"
#include "editor/project/project_load.h"
#include "editor/project/project_neighbours.h"
#include "editor/project/side_design.h"
#include "editor/project/tool_window_fixture.h"
#include "editor/tools/tools_window.h"
#include "media/sound/event_sound_player.h"
#include "media/wav_file.h"
#include "support/file_opener.h"
#include "support/manual_clock_scope.h"
#include "support/test_http_server.h"
#include "support/test_project.h"
#include "support/waiting_clock_driver.h"

#include <QAction>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <memory>

using namespace quorelle;
using editor::TTools1;
using Kind = core::ScriptedDialogService::Kind;

namespace {

// Starting text for the fixture and for projectCommandsProject() below. MaxSidetal=1 with the one
// entry 1=Side1 agrees with the page list {1} that both of them pass, so change the two together.
// The title holds Danish letters, so the text has to go through QString::fromUtf8; as Latin-1 each
// such letter would turn into two.
const char *kProjectCommandsProject = R"([ScreenRes]
Height=480
Width=640
[Project]
Titel=Dyr på gården
[Siden]
MaxSidetal=1
1=Side1
[Side1]
)";

// Makes one more project from the same text under another file name, for tests that need a parent
// project or start the editor themselves. The caller owns the result and holds it to the end of
// its test or round, because the editor gets to the project through its file path.
std::unique_ptr<test::TestProject> projectCommandsProject(const QString &name)
{
    auto project = std::make_unique<test::TestProject>(QString::fromUtf8(kProjectCommandsProject), name);
    test::WritePageLists(*project, {1});
    return project;
}

/// Notes the mail addresses the program hands to the desktop.
class MailOpener : public QObject
{
    Q_OBJECT
public:
    // Qt looks the receiving method up by the name "open", so it has to stay a slot under that
    // name, and the class needs Q_OBJECT and the .moc file included at the end. The handler counts
    // for the whole program, not for one window.
    MailOpener() { QDesktopServices::setUrlHandler(QStringLiteral("mailto"), this, "open"); }
    // Ends the program-wide handler together with the object, which a test keeps on its stack.
    ~MailOpener() override { QDesktopServices::unsetUrlHandler(QStringLiteral("mailto")); }
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

class ProjectCommands : public test::ToolWindowFixture
{
protected:
    // The set-up sits in the constructor, where the ASSERT macros can't be used since they return
    // from the function; that is why the wait for the window is an EXPECT.
    ProjectCommands()
        : ToolWindowFixture(QString::fromUtf8(kProjectCommandsProject), {1}, QStringLiteral("Dyr"))
    {
        // Comes first: the lines after it already work on the tool window of the opened editor.
        openEditor();
        editor::SetDesignShortcuts(true);
        tools->show();
        // The tests send keys and clicks to this window, so they wait until it is really on the
        // screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(tools));
    }
    ~ProjectCommands() override
    {
        // The step belongs to the program and not to the form, so it would outlast this test: the
        // F3 test leaves it at 7. The same test counts on starting from 1.
        editor::setMoveStep(1);
        tools->hide();
        // Drops the form here, while the project inherited from the base fixture still exists;
        // base members go only after this body has run.
        form.reset();
    }

};

TEST_F(ProjectCommands, TheGroupAndTheMenusHoldTheEntries)
{
    auto *group = tools->Panel1->findChild<QGroupBox *>(QStringLiteral("GroupBox1"));
    ASSERT_NE(group, nullptr);
    // Compares the direct parent, so a button moved into a panel inside the group would fail as
    // well.
    for (QToolButton *button : {tools->btnOpen, tools->btnKopierDisk, tools->btnUndo, tools->btnStop, tools->btnMiniMaxi,
                                tools->btnKeyboard, tools->btnMouse})
        EXPECT_EQ(button->parentWidget(), group) << button->objectName().toStdString();
    EXPECT_EQ(tools->btnOpen->toolTip(), QStringLiteral("Åben eller nyt projekt"));
    EXPECT_EQ(tools->btnStop->toolTip(), QStringLiteral("Luk Programmet"));
    // The texts are compared raw, with the & that marks the shortcut letter, so "&Åben projekt"
    // and "Åben projekt" count as different.
    const struct {
        QAction *entry;
        const char *menu;
        const char *text;
    } entries[] = {
        {tools->benprojekt1, "Filer1", "&Åben projekt"},
        {tools->miBackupProject, "Filer1", "Backup - Gem en kopi af projektet"},
        {tools->Gem1, "Filer1", "Gem"},
        {tools->Flytvrdi1, "Indstillinger1", "Flytværdi"},
        {tools->miSizedrawPoints, "Indstillinger1", "Store flytpunkter"},
        {tools->Om1, "Hjlp1", "Version"},
        {tools->benprojektmappen1, "Vis1", "Åben projektmappen"},
    };
    for (const auto &e : entries) {
        // contains() sees the menu's own entries only; an entry moved down into a submenu would no
        // longer be found.
        auto *menu = tools->MainMenu1->findChild<QMenu *>(QLatin1String(e.menu));
        ASSERT_NE(menu, nullptr) << e.menu;
        EXPECT_TRUE(menu->actions().contains(e.entry)) << e.text;
        EXPECT_EQ(e.entry->text(), QString::fromUtf8(e.text));
    }
    // Hidden until they have something to do.
    EXPECT_FALSE(tools->OpenMainProject->isVisible());
    EXPECT_FALSE(tools->Dereropdateringer1->isVisible());
    EXPECT_FALSE(tools->benWindowsTTTsettings1->isVisible());
    EXPECT_FALSE(tools->Email1->isVisible()) << "no support address is set";
}

TEST_F(ProjectCommands, BackupMakesADatedCopyOnceADay)
{
    QTemporaryDir usb;
    // The name carries the day and no time, so a second backup on the same day into the same
    // folder gets the same name. The second half of the test builds on that.
    const QString backup =
        usb.path() + QStringLiteral("/Backup_Dyr_") + QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"));
    messages.answerFolder(usb.path());
    tools->miBackupProject->trigger();
    // For a folder question the noted text is the folder the dialog starts in, here the user's
    // documents folder.
    EXPECT_EQ(messages.texts(Kind::Folder), QStringList{core::GetSpecialFolder(QStringLiteral("PERSONAL"))});
    EXPECT_EQ(messages.shown().first().title, QStringLiteral("Vælg den mappe hvor kopien skal gemmes"));
    // A copy is whole only with both parts: the project file and, in the folder named after it,
    // the page texts.
    EXPECT_TRUE(QFileInfo(backup + QStringLiteral("/Dyr.qtb")).isFile());
    EXPECT_TRUE(QFileInfo(backup + QStringLiteral("/Dyr/tekster/sn.qtt")).isFile());

    messages.answerFolder(usb.path());
    tools->miBackupProject->trigger();
    // The messages are not reset between the two runs, so a list of exactly one also shows that
    // the first backup raised no such message.
    EXPECT_EQ(messages.texts(Kind::Information),
              QStringList{QStringLiteral("Der findes allerede en kopi i denne mappe. Vælg et andet sted")});
}

TEST_F(ProjectCommands, F3CyclesTheMoveStepAndTheAlignWindowFollows)
{
    editor::TfmAlign *align = editor::fmAlign();
    // Both values are noted after every press, so the align window must follow at each step and
    // not just at the end.
    QList<int> steps;
    QList<bool> tenShown;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(tools, Qt::Key_F3);
        steps << editor::MoveStep();
        tenShown << align->rb10->isChecked();
    }
    // Starting from 1 the presses give 10, 30 and 1 again. The ten button is therefore checked
    // after the first press only, and after the third the one button is.
    EXPECT_EQ(steps, (QList<int>{10, 30, 1}));
    EXPECT_EQ(tenShown, (QList<bool>{true, false, false}));
    EXPECT_TRUE(align->rb1->isChecked());
    // The main window's hidden entry reaches the same command.
    editor::mainCommandNeighbours().Flytvrdi1Click();
    // The cycle stood at 1 after the third press, so this fourth call brings 10.
    EXPECT_EQ(editor::MoveStep(), 10);

    // 7 is no member of the cycle 1, 10, 30. F3 leaves such a step alone and does not pull it into
    // the cycle.
    editor::setMoveStep(7);
    QTest::keyClick(tools, Qt::Key_F3);
    EXPECT_EQ(editor::MoveStep(), 7);
}

TEST_F(ProjectCommands, ReopenMainProjectWalksBackUpTheStack)
{
    auto parent = projectCommandsProject(QStringLiteral("Hovedet"));
    auto middle = projectCommandsProject(QStringLiteral("Midten"));
    core::SettingsStore &settings = core::SettingsIni();
    // The stack in the settings: "level" is the number of entries, and the entries are numbered
    // from 0. With level 2 the nearest parent is entry 1 (Midten) and the outermost is entry 0
    // (Hovedet).
    settings.writeInteger(QStringLiteral("QTB_level"), QStringLiteral("level"), 2);
    settings.writeString(QStringLiteral("QTB_level"), QStringLiteral("0"), parent->projectFile());
    settings.writeString(QStringLiteral("QTB_level"), QStringLiteral("1"), middle->projectFile());
    // The load place shows the entry while a level is left.
    editor::LoadProjectAtPage(-1);
    ASSERT_TRUE(tools->OpenMainProject->isVisible());

    tools->OpenMainProject->trigger();
    // First step up: level 2 opens entry 1, the level drops to 1 and the used entry is removed.
    // One level is left, so the menu entry stays in sight.
    EXPECT_EQ(form->ProjectName(), QStringLiteral("Midten"));
    EXPECT_EQ(settings.readInteger(QStringLiteral("QTB_level"), QStringLiteral("level"), -1), 1);
    EXPECT_FALSE(settings.valueExists(QStringLiteral("QTB_level"), QStringLiteral("1")));
    EXPECT_TRUE(tools->OpenMainProject->isVisible());

    // Second step up: level 1 opens entry 0 and the level reaches 0, which hides the menu entry.
    tools->OpenMainProject->trigger();
    EXPECT_EQ(form->ProjectName(), QStringLiteral("Hovedet"));
    EXPECT_EQ(settings.readInteger(QStringLiteral("QTB_level"), QStringLiteral("level"), -1), 0);
    EXPECT_FALSE(tools->OpenMainProject->isVisible());
}

TEST_F(ProjectCommands, ABrokenLevelStackOpensNothing)
{
    core::SettingsStore &settings = core::SettingsIni();
    // In the first case the level is a proper number but the project file it leads to does not
    // exist; in the second the level itself is text and not a number.
    const struct {
        const char *level;
        const char *stored;
    } cases[] = {{"2", "/nowhere/Gone.qtb"}, {"to", "/nowhere/Gone.qtb"}};
    for (const auto &c : cases) {
        // Clears the messages of the round before, so that the count of one below belongs to this
        // case alone.
        messages.reset();
        settings.writeString(QStringLiteral("QTB_level"), QStringLiteral("level"), QLatin1String(c.level));
        settings.writeString(QStringLiteral("QTB_level"), QStringLiteral("1"), QLatin1String(c.stored));
        // Calls the command directly and not through the menu entry, which is hidden as long as no
        // load has seen a level.
        tools->OpenMainProjectClick();
        EXPECT_EQ(form->ProjectName(), QStringLiteral("Dyr")) << c.level;
        EXPECT_EQ(messages.texts(Kind::Information).size(), 1) << c.level;
        // Compared with the level as the editor reads it now, so the test does not fix which level
        // is left after a failed opening, only that the entry agrees with it.
        EXPECT_EQ(tools->OpenMainProject->isVisible(), editor::SubprojectLevel() > 0) << c.level;
    }
}

TEST_F(ProjectCommands, SaveAsOutsideEditModePlaysThePageSound)
{
    // The file is named after the page number: the editor stands on page 1, so lyd/1.wav is that
    // page's sound.
    const QString sound = project->writeDataFile(QStringLiteral("lyd/1.wav"), test::wavBytes(300));
    form->setEditMode(false);
    tools->GemSom1->trigger();
    ASSERT_NE(form->MediaPlayer1(), nullptr);
    // Only the file names are compared, as the player may hold the folder written in another way.
    EXPECT_EQ(QFileInfo(form->MediaPlayer1()->fileName()).fileName(), QFileInfo(sound).fileName());
    EXPECT_TRUE(messages.texts(Kind::SaveFile).isEmpty());

    form->setEditMode(true);
    tools->GemSom1->trigger();
    // In edit mode the same entry asks where to save, and the dialog starts in the project's own
    // folder.
    EXPECT_EQ(messages.texts(Kind::SaveFile), QStringList{project->folder()});
}

TEST_F(ProjectCommands, LanguageEntriesStoreTheirCode)
{
    tools->Engelsk1->trigger();
    EXPECT_EQ(core::SettingsIni().readString(QStringLiteral("QTB"), QStringLiteral("Sprog"), QString()), QStringLiteral("eng"));
    EXPECT_TRUE(tools->Engelsk1->isChecked());
    EXPECT_FALSE(tools->Dansk1->isChecked());
    EXPECT_EQ(tools->Gem1->text(), QStringLiteral("Save"));
    // Going back checks the other direction, and leaves the Danish texts that the other tests
    // compare with.
    tools->Dansk1->trigger();
    EXPECT_EQ(core::SettingsIni().readString(QStringLiteral("QTB"), QStringLiteral("Sprog"), QString()), QStringLiteral("dan"));
    EXPECT_TRUE(tools->Dansk1->isChecked());
    EXPECT_FALSE(tools->Engelsk1->isChecked());
    EXPECT_EQ(tools->Gem1->text(), QStringLiteral("Gem"));
}

TEST_F(ProjectCommands, LargeGripsAreStoredAndSized)
{
    auto *grip = form->findChild<QWidget *>(QStringLiteral("shaA"), Qt::FindDirectChildrenOnly);
    ASSERT_NE(grip, nullptr);
    tools->miSizedrawPoints->trigger();
    // The key is matched with this odd spelling here and in the start test at the end, so a change
    // of it has to be made everywhere at once.
    EXPECT_EQ(core::SettingsIni().readInteger(QStringLiteral("QTB"), QStringLiteral("SquareWidtH"), 0), 20);
    EXPECT_EQ(grip->size(), QSize(20, 20));
    EXPECT_EQ(form->GripSize(), 20);
    tools->miSizedrawPoints->trigger();
    // Switching off stores 10. That is not the size of grips nobody has chosen a size for, which
    // is 6, as the start test shows.
    EXPECT_EQ(core::SettingsIni().readInteger(QStringLiteral("QTB"), QStringLiteral("SquareWidtH"), 0), 10);
    EXPECT_EQ(grip->size(), QSize(10, 10));
}

TEST_F(ProjectCommands, AutoHideAndSpeechChoicesAreStored)
{
    tools->Skjulvrktjslinjenautomatisk1->trigger();
    EXPECT_TRUE(core::SettingsIni().readBool(QStringLiteral("QTB"), QStringLiteral("AutoHideTools"), false));
    EXPECT_TRUE(editor::windowCommandNeighbours().ToolWindowAutoHides());

    tools->miExternSpeech->trigger();
    // Reads the file afresh from the disk, so the choice must have been written and not merely
    // kept in the open project. The second choice is read from the form's open document.
    EXPECT_EQ(core::IniDocument(project->projectFile()).readString(QStringLiteral("Project"), QStringLiteral("AutoSpeak"), QString()),
              QStringLiteral("External"));
    EXPECT_TRUE(tools->miExternSpeech->isChecked());
    EXPECT_FALSE(tools->miInternSpeech->isChecked());
    tools->miInternSpeech->trigger();
    EXPECT_EQ(form->ProjectIni().readString(QStringLiteral("Project"), QStringLiteral("AutoSpeak"), QString()),
              QStringLiteral("Default"));
    EXPECT_TRUE(tools->miInternSpeech->isChecked());
}

TEST_F(ProjectCommands, KeyboardAndMouseButtonsOpenThePageDesignTabs)
{
    QTest::mouseClick(tools->btnKeyboard, Qt::LeftButton);
    editor::TSideDesign *design = editor::SideDesign();
    EXPECT_TRUE(design->isVisible());
    // The tab is told by its caption and not by its number, so tabs may change places without
    // breaking the test.
    EXPECT_EQ(design->PageControl1->tabText(design->PageControl1->currentIndex()), QStringLiteral("Tastatur"));
    QTest::mouseClick(tools->btnMouse, Qt::LeftButton);
    EXPECT_EQ(design->PageControl1->tabText(design->PageControl1->currentIndex()), QStringLiteral("Mus"));
    design->hide();
}

TEST_F(ProjectCommands, TheSupportMailCarriesTheVersionInItsSubject)
{
    MailOpener mail;
    // The address is stored when the editor is already open, so the command has to read it when it
    // is triggered.
    core::SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("MakerSupportMail"), QStringLiteral("hjaelp@maker.example"));
    tools->Email1->trigger();
    ASSERT_EQ(mail.opened.size(), 1);
    const QUrl url = mail.opened.first();
    EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(url.path(), QStringLiteral("hjaelp@maker.example"));
    EXPECT_EQ(QUrlQuery(url).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              QStringLiteral("Vedr. Quorelle ver. 08-09-2022"));
    // Decoding would hide how the blanks were written. In a mailto address they must go as %20,
    // because mail programs show a + as a plus sign.
    EXPECT_TRUE(url.toString(QUrl::FullyEncoded).contains(QStringLiteral("subject=Vedr.%20Quorelle%20ver.%2008-09-2022")))
        << url.toString(QUrl::FullyEncoded).toStdString();
}

TEST_F(ProjectCommands, AnUpdateFoundShowsTheEntryAndNoKeepsTheEditorRunning)
{
    test::TestHttpServer server;
    server.route(QStringLiteral("/update/v19.htm"), QByteArray("230908"));
    // The server offers the setup under a 2020 name, while the copy looked for below lies under a
    // 2019 name in the update folder; both names are expected as they stand.
    server.route(QStringLiteral("/QRSetup/QRSetup_2020_080923.exe"), QByteArray(1000001, 'x'));
    core::SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("MakerWebAddress"), server.url("/"));
    // Lets the check start at once and not after its usual wait.
    tools->UpdateStartDelayMs = 0;
    tools->CheckForUpdate1Click();
    // The check and the download run through the event loop; the entry comes into sight when they
    // are done, for which 20 seconds are allowed.
    QTRY_VERIFY_WITH_TIMEOUT(tools->Dereropdateringer1->isVisible(), 20000);
    const QString setup = core::GetAppDataFolder() + QStringLiteral("update19/QRSetup_2019_080923.exe");
    EXPECT_TRUE(QFileInfo::exists(setup));

    // Made before the first answer, so that answering no can be seen to open nothing.
    test::FileOpener opener;
    messages.answerQuestion(false);
    tools->Dereropdateringer1->trigger();
    EXPECT_EQ(messages.texts(Kind::Question), QStringList{QStringLiteral("Vil du se den nye version af Quorelle nu?")});
    EXPECT_TRUE(tools->Dereropdateringer1->isVisible());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(opener.opened.isEmpty());

    messages.answerQuestion(true);
    tools->Dereropdateringer1->trigger();
    ASSERT_EQ(opener.opened.size(), 1);
    // Yes opens the folder the setup lies in, not the setup itself.
    EXPECT_EQ(opener.opened.first().toLocalFile(), QFileInfo(setup).absolutePath());
    EXPECT_TRUE(QFileInfo::exists(setup)) << "nothing is started or removed";
}

TEST_F(ProjectCommands, StandInsReachTheToolWindow)
{
    // The start window's new-project dialog asks for the projects folder through here.
    QTemporaryDir place;
    messages.answerFolder(place.path());
    editor::projectNeighbours().ChooseProjectsFolder();
    EXPECT_EQ(messages.shown().first().title, QStringLiteral("Vælg den mappe hvor projektet skal gemmes"));
    // The folder is stored with a slash added at its end, whereas the dialog's answer has none.
    EXPECT_EQ(core::SettingsIni().readString(QStringLiteral("QTB"), QStringLiteral("PlaceringAfProjekter"), QString()),
              place.path() + QLatin1Char('/'));

    // Outside edit mode the undo button says so.
    form->setEditMode(false);
    messages.reset();
    editor::mainCommandNeighbours().btnUndoClick();
    EXPECT_EQ(messages.texts(Kind::Information), QStringList{QStringLiteral("Projektet er ikke i \"Redigeringstilstand\"")});
}

// Only 10 and 20 are ever stored; anything else leaves the grips as they are made.
TEST(ProjectCommandsStart, OnlyAUsableStoredGripSizeIsTaken)
{
    // These cases can't use the fixture, whose constructor opens the editor before a test could
    // store a size. 0 and 1000000 are refused and leave the grips at 6; 20 and 10 are taken, and
    // only 20 ticks the large-grips entry.
    const struct {
        int stored;
        int size;
        bool large;
    } cases[] = {{0, 6, false}, {1000000, 6, false}, {20, 20, true}, {10, 10, false}};
    for (const auto &c : cases) {
        // Each round begins without a settings file, so nothing from the round before can take
        // part.
        QFile::remove(core::SettingsIni().filePath());
        core::SettingsIni().writeInteger(QStringLiteral("QTB"), QStringLiteral("SquareWidtH"), c.stored);
        auto project = projectCommandsProject(QStringLiteral("Greb"));
        auto form = test::StartMainFormOn(project->projectFile());
        EXPECT_EQ(form->GripSize(), c.size) << c.stored;
        TTools1 *tools = editor::Tools1();
        // Hiding and showing makes the window go through its show once more with this round's
        // setting, before the tick is compared.
        tools->hide();
        tools->show();
        EXPECT_EQ(tools->miSizedrawPoints->isChecked(), c.large) << c.stored;
        tools->hide();
        // The form goes before this round's project, and before the next round deletes the
        // settings file.
        form.reset();
    }
}

} // namespace

#include "tools_project_commands_test.moc"
