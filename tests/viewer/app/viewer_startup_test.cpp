/*
 * These tests cover how the Viewer starts: choosing a kind of start from the program's file name,
 * opening a project from arguments or from beside the program, and replacing the Viewer's own
 * copy. Opening a project leaves its result in the shared viewerState(), which the tests read
 * after each call; failures come back as a core::Status with a message. Settings go through a
 * store the test passes in, so a later call on the same store sees what an earlier one wrote. The
 * update tests work on files in a temporary folder and use small shell scripts as programs.
 */
#include "viewer/viewer_fixture.h"

#include "core/base/scripted_dialog_service.h"
#include "core/files/folders.h"
#include "core/project/settings_store.h"
#include "viewer/app/viewer_startup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace quorelle;
using namespace quorelle::viewer;
using quorelle::test::TestProject;

namespace {

// Gives each test a settings file in its own temporary folder. GoogleTest builds a new fixture for
// each test, so no stored strip width carries over from one test to the next.
class ViewerStartup : public viewer::test::ViewerTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first; the folder check then stops the test early if no
        // temporary folder could be made.
        ViewerTest::SetUp();
        ASSERT_TRUE(settingsDir.isValid());
    }

    core::SettingsStore settings() { return core::SettingsStore(settingsDir.filePath(QStringLiteral("settings.ini"))); }

    QTemporaryDir settingsDir;
};

TEST_F(ViewerStartup, ProgramNameChoosesHowToStart)
{
    const struct
    {
        // Letter case counts differently for the two names: "VIEWER" still means a command-line
        // start, while "Update" and "update.EXE" are taken as the name of a project. Any other
        // name, such as "Eventyr", is a project copy too.
        const char *program;
        StartKind kind;
    } cases[] = {
        {"/usr/bin/viewer", StartKind::CommandLine},
        {"/opt/q/VIEWER", StartKind::CommandLine},
        {"/opt/q/Zereduvir", StartKind::CommandLine},
        {"/media/cd/App/Zereduvir.exe", StartKind::CommandLine},
        {"/home/u/update", StartKind::SelfUpdate},
        {"/home/u/update.exe", StartKind::SelfUpdate},
        {"/home/u/update.EXE", StartKind::ProjectCopy},
        {"/home/u/Update", StartKind::ProjectCopy},
        {"/home/u/Update.exe", StartKind::ProjectCopy},
        {"/media/cd/Eventyr", StartKind::ProjectCopy},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KindOfStart(QString::fromLatin1(c.program)), c.kind) << c.program;
}

TEST_F(ViewerStartup, CommandLineOpensTheProjectWithItsOptions)
{
    TestProject project(QStringLiteral("[Project]\nTitel=Bog\n"), QStringLiteral("Bog"));
    core::SettingsStore store = settings();
    // Seeds a width left by an earlier start, so that the key's absence at the end proves it was
    // deleted and not merely never written.
    store.writeInteger(QStringLiteral("CustomPosition"), QStringLiteral("Space"), 123);
    // One argument carries two options: "#12#" gives start page 12 and "%2%" gives scale mode 2.
    // It holds no docking option, so CustomPosition ends as -1.
    ASSERT_TRUE(OpenProjectFromCommandLine({project.projectFile(), QStringLiteral("/#12#%2%")}, store, 1920));
    const ViewerState &state = viewerState();
    EXPECT_EQ(state.ProjectFolder, project.folder());
    EXPECT_EQ(state.ProjectName, QStringLiteral("Bog"));
    EXPECT_EQ(state.ProjectExt, QStringLiteral(".qtb"));
    EXPECT_EQ(state.ProjectIni.readString(QStringLiteral("Project"), QStringLiteral("Titel"), QString()), QStringLiteral("Bog"));
    EXPECT_EQ(state.StartPage, 12);
    EXPECT_EQ(state.ScaleMode, 2);
    EXPECT_EQ(state.CustomPosition, -1);
    // A strip width from an earlier start never outlives the command line that asked for it.
    EXPECT_FALSE(store.valueExists(QStringLiteral("CustomPosition"), QStringLiteral("Space")));
}

TEST_F(ViewerStartup, DockingWritesTheStripWidth)
{
    TestProject project(QStringLiteral("[Project]\n"), QStringLiteral("Bog"));
    core::SettingsStore store = settings();
    ASSERT_TRUE(OpenProjectFromCommandLine({project.projectFile(), QStringLiteral("/pR25")}, store, 1920));
    EXPECT_EQ(viewerState().CustomPosition, 1);
    // The number after "/pR" is a percentage of the screen width passed as the last argument: 25%
    // of 1920 is 480.
    EXPECT_EQ(store.readInteger(QStringLiteral("CustomPosition"), QStringLiteral("Space"), 0), 480);

    // The same store is used again, so the 480 written above is still there when this call starts
    // and must be gone after it.
    ASSERT_TRUE(OpenProjectFromCommandLine({project.projectFile(), QStringLiteral("/pl5")}, store, 1920));
    EXPECT_EQ(viewerState().CustomPosition, -1);
    EXPECT_FALSE(store.valueExists(QStringLiteral("CustomPosition"), QStringLiteral("Space")));
}

TEST_F(ViewerStartup, ExtensionsAcceptedAndRefused)
{
    core::SettingsStore store = settings();
    QTemporaryDir folder;
    QFile packed(folder.filePath(QStringLiteral("Bog.QTP")));
    ASSERT_TRUE(packed.open(QIODevice::WriteOnly));
    // The file needs some content, because an empty project file is refused with the same message
    // as a missing one.
    packed.write("[Project]\r\nPacked=1\r\n");
    packed.close();
    EXPECT_TRUE(OpenProjectFromCommandLine({packed.fileName()}, store, 1920)); // any letter case
    EXPECT_EQ(viewerState().ProjectName, QStringLiteral("Bog"));
    // The extension is kept as the file spells it, even though it is matched without regard to
    // case.
    EXPECT_EQ(viewerState().ProjectExt, QStringLiteral(".QTP"));
    // A missing file under a supported extension is named, not shown as an empty page.
    const core::Status missing = OpenProjectFromCommandLine({QStringLiteral("/nowhere/Bog.qtb")}, store, 1920);
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.message(),
              QString::fromUtf8("Projektfilen mangler, er tom eller kan ikke læses:\n/nowhere/Bog.qtb"));
    // This file does not exist either, yet the message is about its type: the extension is judged
    // before the file is looked for.
    const core::Status refused = OpenProjectFromCommandLine({QStringLiteral("/nowhere/Bog.txt")}, store, 1920);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.message(), QStringLiteral(".txt is not a supported filetype"));
}

TEST_F(ViewerStartup, NoArgumentsNameNoProject)
{
    core::SettingsStore store = settings();
    const QString reload = core::GetAppDataFolder() + QStringLiteral("reload.ini");
    QDir().mkpath(core::GetAppDataFolder());
    // Creates an empty reload.ini, so that its absence below shows that a start without arguments
    // removes it.
    QFile(reload).open(QIODevice::WriteOnly);
    // An empty argument list is a success, not an error; it leaves the project fields of the state
    // empty.
    ASSERT_TRUE(OpenProjectFromCommandLine({}, store, 1920));
    EXPECT_TRUE(viewerState().ProjectFolder.isEmpty());
    EXPECT_TRUE(viewerState().ProjectName.isEmpty());
    EXPECT_TRUE(viewerState().ProjectExt.isEmpty());
    EXPECT_TRUE(viewerState().ProjectIni.filePath().isEmpty());
    EXPECT_FALSE(QFile::exists(reload));
}

TEST_F(ViewerStartup, ProjectNamedCopyPlaysThePackedProjectBesideIt)
{
    QTemporaryDir cd;
    QFile packed(cd.filePath(QStringLiteral("Eventyr.qtp")));
    ASSERT_TRUE(packed.open(QIODevice::WriteOnly));
    packed.write("[Project]\r\nPacked=1\r\n");
    packed.close();
    // Only Eventyr.qtp exists in the folder, not a program called Eventyr: the project is found
    // from the path's text alone, by adding ".qtp" to the program's name.
    ASSERT_TRUE(OpenProjectBesideProgram(cd.filePath(QStringLiteral("Eventyr"))));
    EXPECT_EQ(viewerState().ProjectName, QStringLiteral("Eventyr"));
    EXPECT_EQ(viewerState().ProjectExt, QStringLiteral(".qtp"));
    EXPECT_TRUE(viewerState().ProjectIni.readBool(QStringLiteral("Project"), QStringLiteral("Packed"), false));
    EXPECT_EQ(viewerState().StartPage, -1);

    const core::Status missing = OpenProjectBesideProgram(cd.filePath(QStringLiteral("Tales")));
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.message(), QStringLiteral("Projektet: Tales.qtp eksisterer ikke!"));
}

// Writes a shell script its owner may run and returns its path, so the call can stand inside an
// expression. The exit code in the body also serves as a mark to tell one script from another.
QString writeScript(const QString &path, const QByteArray &body)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("#!/bin/sh\n" + body);
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
}

// reload.ini is a plain file that any program can write; it must never get another
// program started.
TEST_F(ViewerStartup, SelfUpdateRestartsOnlyOurOwnCopy)
{
    QTemporaryDir appData;
    // The closing slash is needed because file names are appended directly to this string.
    const QString folder = appData.path() + QLatin1Char('/');
    const SelfUpdateFiles files = SelfUpdateFiles::in(folder);
    writeScript(files.viewerCopy, "exit 1\n");
    writeScript(files.newCopy, "exit 0\n");
    const QString stranger = writeScript(folder + QStringLiteral("other"), "exit 0\n");

    core::IniDocument reload(files.reloadIni);
    reload.writeString(QStringLiteral("Reload"), QStringLiteral("execute"), stranger);
    ASSERT_TRUE(reload.updateFile());
    // An empty result means there is nothing to restart. The update itself still takes place: the
    // new copy is gone, and the Viewer's copy now holds "exit 0" instead of "exit 1".
    EXPECT_TRUE(RunSelfUpdate(folder, 0).isEmpty());
    EXPECT_FALSE(QFile::exists(files.newCopy));
    QFile replaced(files.viewerCopy);
    ASSERT_TRUE(replaced.open(QIODevice::ReadOnly));
    EXPECT_TRUE(replaced.readAll().contains("exit 0"));

    // The first run used up the new copy, so a second one is written before reload.ini is pointed
    // at the Viewer's own copy.
    writeScript(files.newCopy, "exit 0\n");
    reload.writeString(QStringLiteral("Reload"), QStringLiteral("execute"), files.viewerCopy);
    ASSERT_TRUE(reload.updateFile());
    EXPECT_EQ(RunSelfUpdate(folder, 0), QFileInfo(files.viewerCopy).absoluteFilePath());
}

TEST_F(ViewerStartup, NormalStartRemovesUpdateLeftovers)
{
    QTemporaryDir appData;
    const QString folder = appData.path() + QLatin1Char('/');
    const SelfUpdateFiles files = SelfUpdateFiles::in(folder);
    // Empty files are enough here, since only their presence is checked: the new copy and the
    // updater must go, the Viewer's copy must stay.
    for (const QString &file : {files.newCopy, files.updater, files.viewerCopy})
        QFile(file).open(QIODevice::WriteOnly);
    RemoveSelfUpdateLeftovers(folder);
    EXPECT_FALSE(QFile::exists(files.newCopy));
    EXPECT_FALSE(QFile::exists(files.updater));
    EXPECT_TRUE(QFile::exists(files.viewerCopy));
}

} // namespace
