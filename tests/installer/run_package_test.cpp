/*
 * Installs, plays and removes packages built in a temporary folder, then checks the files,
 * shortcuts, install records, dialogs and exit codes that result. Cases take one of three routes:
 * OpenPackage followed by InstallProject, the window TForm1 with its buttons clicked, or
 * RunProgram with command-line arguments. The fixtures build the packages, clear the per-user
 * folders and put scripted dialogs in place of real ones. Folders and settings are shared by the
 * whole test program, so a case that changes more than its fixture clears must put it back. An
 * answer to a dialog, or a timer that clicks in a window, has to be queued before the call that
 * opens it.
 */
#include "controls/services/widget_dialog_service.h"
#include "core/base/scripted_dialog_service.h"
#include "core/base/viewer_command_line.h"
#include "core/files/folders.h"
#include "core/files/program_folders.h"
#include "core/packaging/package_layout.h"
#include "core/packaging/package_refresh.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/text/translate.h"
#include "core/text/ui_language.h"
#include "installer/run_form.h"
#include "installer/run_package.h"
#include "platform/desktop_entry.h"
#include "support/folder_files.h"
#include "support/language_walk.h"
#include "support/logged_warnings.h"
#include "support/manual_clock_scope.h"
#include "support/special_files.h"
#include "support/test_environment.h"
#include "support/waiting_clock_driver.h"

#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace quorelle;
using namespace quorelle::installer;
using core::ScriptedDialogService;

namespace {

// A file that can't be opened yields the text "<missing>" and not an empty array, so an absent
// file differs from an empty one in a comparison and the failure message shows which it was.
// Searches with contains() find nothing in it, so a wait on a file's content just goes on.
QByteArray readFile(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Walks files, not folders, so an empty folder of the source isn't recreated. Each file keeps its
// path below the source: from ".../old-layout", the file ".../old-layout/Dyr/lyd/Hest.wav" lands
// at "Dyr/lyd/Hest.wav" below the target. The bytes are written anew, so permissions aren't
// carried over, and parent folders are left to test::writeFile.
void copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        test::writeFile(to + QLatin1Char('/') + QDir(from).relativeFilePath(file), readFile(file));
    }
}

// Base fixture: a scratch folder, a destination inside it that doesn't exist yet, and scripted
// dialogs. Its constructor clears what an earlier case, even one that crashed, left in the
// per-user and menu folders; its destructor clears the settings keys and the desktop.
class RunInstaller : public testing::Test
{
protected:
    RunInstaller()
    {
        // The install records lie below this folder, as "Installed/Dyr.ini". One left from another
        // case would make the window treat the package as already installed, and ask about an
        // update or refuse a second place.
        QDir(core::GetAppDataFolder()).removeRecursively();
        QDir(ApplicationsFolder()).removeRecursively();
        // Just a path: the folder isn't made here, because many cases prove that nothing was
        // written by checking that it doesn't exist. The closing slash lets file names be appended
        // directly.
        destination = scratch.path() + QStringLiteral("/Projekter/");
    }
    ~RunInstaller() override
    {
        // These keys steer the window: InstallProjectPath fills in its destination and FromSetup
        // holds back a silent start. They go through the shared settings object, so a value left
        // behind would reach the next case.
        for (const char *key : {"InstallProjectPath", "FromSetup", "FromRun"})
            core::SettingsIni().deleteKey(QStringLiteral("QTB"), QLatin1String(key));
        // A foreign "Dyrene.desktop" left here would push the next case's shortcut to "Dyrene
        // 2.desktop", as the case on someone else's entry shows.
        QDir(core::GetSpecialFolder(QStringLiteral("DESKTOP"))).removeRecursively();
    }

    /// A package as the editor makes it.
    QString ourPackage(const QByteArray &extraAutorun = QByteArray())
    {
        // The path is the same on every call and ends with a slash. A second call within one case
        // rewrites the files below and leaves whatever else the case has put there, so a case that
        // needs a package without its earlier changes has to remove the folder first.
        const QString package = scratch.path() + QStringLiteral("/Dyr_Pakning_05-03-2024/Package for Linux/");
        core::AutorunInfo info;
        info.name = QStringLiteral("Dyr");
        info.title = QStringLiteral("Dyrene");
        QDir().mkpath(package);
        EXPECT_TRUE(core::WriteAutorunInf(package, info));
        // The argument replaces the whole autorun.inf and isn't added to it. A case that passes
        // one must therefore spell out each section it relies on, and "[Projekt]" with "Name=Dyr"
        // if the package is to open.
        if (!extraAutorun.isEmpty())
            test::writeFile(package + QStringLiteral("autorun.inf"), extraAutorun);
        // A case that makes the package again meets the read-only mark the first one set.
        if (QFileInfo::exists(package + QStringLiteral("Data/Dyr.qtp")))
            QFile::setPermissions(package + QStringLiteral("Data/Dyr.qtp"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // The file's name has to be the Name of autorun.inf plus ".qtp": with Name=Dyr,
        // OpenPackage looks for Data/Dyr.qtp and refuses the package when it isn't there.
        test::writeFile(package + QStringLiteral("Data/Dyr.qtp"), "[Project]\r\nSidste=1\r\n[Projekt]\r\nPacked=1\r\n");
        test::writeFile(package + QStringLiteral("Data/Log.ini"), "[Log]\r\nUsers=Ida\r\n");
        test::writeFile(package + QStringLiteral("Data/Dyr/tekster/T1S1.rtf"), "{\\rtf1 Ko}");
        // Real icons and a real cursor are used since the installer looks at content as well as
        // names: a BigRed.cur holding other bytes is left out of the shared files in a later case.
        test::writeFile(package + QStringLiteral("Data/Dyr/billeder/pack.ico"), readFile(core::InstalledDataFolder() + QStringLiteral("data/bogP.ico")));
        test::writeFile(package + QStringLiteral("App/bogP.ico"), readFile(core::InstalledDataFolder() + QStringLiteral("data/bogP.ico")));
        test::writeFile(package + QStringLiteral("App/BigRed.cur"), readFile(core::InstalledDataFolder() + QStringLiteral("data/BigRed.cur")));
        // Files copied from a write-protected medium.
        QFile::setPermissions(package + QStringLiteral("Data/Dyr.qtp"), QFileDevice::ReadOwner);
        return package;
    }

    // The sample is copied to the scratch folder before use, as opening a package can change it
    // (an install.ini becomes autorun.inf) and the test data must stay as it is for other cases.
    QString windowsPackage()
    {
        const QString package = scratch.path() + QStringLiteral("/cd");
        copyTree(QStringLiteral(QUORELLE_TEST_DATA "/packages/windows-shaped"), package);
        return package + QLatin1Char('/');
    }

    // Gives the program and its arguments as separate strings, split by the rules for Exec lines.
    // A file that doesn't load is recorded as a failure but doesn't stop the case, because ASSERT
    // can't be used in a function that returns a value; callers check the size or use value(0)
    // before relying on an element.
    QStringList execOf(const QString &entryFile)
    {
        platform::DesktopEntry entry;
        EXPECT_TRUE(entry.load(entryFile)) << qPrintable(entryFile);
        return platform::DesktopEntry::splitExecLine(entry.value(QStringLiteral("Exec")));
    }

    QTemporaryDir scratch;
    QString destination;
    // Takes the place of the dialog service while the fixture lives. Answers queued here serve the
    // next questions, and reset() forgets both texts and answers, so cases with several rounds
    // call it between them to compare one round's dialogs alone.
    core::ScopedScriptedDialogs dialogs;
};

TEST_F(RunInstaller, InstallsOurPackageWithShortcutsThatPlayInOurViewer)
{
    const std::optional<RunPackage> package = OpenPackage(ourPackage());
    ASSERT_TRUE(package);
    CopyCommonFiles(*package, core::GetAppDataFolder());
    QString error;
    const std::optional<QString> installed = InstallProject(*package, destination, {}, &error);
    ASSERT_TRUE(installed) << qPrintable(error);
    EXPECT_EQ(*installed, destination + QStringLiteral("Dyr.qtp"));
    // The list is exact, so anything from App, or autorun.inf itself, in the destination would
    // fail here. What lies below Data is installed with Data dropped from the path:
    // Data/Dyr/tekster/T1S1.rtf becomes Dyr/tekster/T1S1.rtf.
    EXPECT_EQ(test::filesBelow(destination), (QStringList{QStringLiteral("Dyr.qtp"), QStringLiteral("Dyr/billeder/pack.ico"),
                                                    QStringLiteral("Dyr/tekster/T1S1.rtf"), QStringLiteral("Log.ini")}));
    EXPECT_TRUE(QFileInfo(destination + QStringLiteral("Dyr.qtp")).isWritable()) << "read-only marks are cleared";

    const QString desktop = core::GetSpecialFolder(QStringLiteral("DESKTOP")) + QStringLiteral("Dyrene.desktop");
    const QString menu = ApplicationsFolder() + QStringLiteral("quorelle-Dyr.desktop");
    for (const QString &entry : {desktop, menu}) {
        // Two elements are the viewer and one project path. The path goes through the Viewer's own
        // command-line parser and isn't compared as text, so the check covers what the Viewer
        // would open after both the quoting in the entry and its parsing.
        const QStringList exec = execOf(entry);
        ASSERT_EQ(exec.size(), 2) << qPrintable(entry);
        EXPECT_EQ(exec[0], core::ViewerProgram());
        EXPECT_EQ(core::ParseViewerCommandLine(exec.mid(1)).projectPath, destination + QStringLiteral("Dyr.qtp"));
        platform::DesktopEntry read;
        read.load(entry);
        EXPECT_EQ(read.value(QStringLiteral("X-Quorelle-Package")), QStringLiteral("Dyr"));
    }
    const QStringList remove = execOf(ApplicationsFolder() + QStringLiteral("quorelle-Dyr-uninstall.desktop"));
    EXPECT_EQ(remove.mid(1), (QStringList{QStringLiteral("--uninstall"), QStringLiteral("Dyr")}));
    // The per-user folder also holds the shared files that CopyCommonFiles put there, so the
    // listing is narrowed to the records before it is compared.
    EXPECT_EQ(test::filesBelow(core::GetAppDataFolder()).filter(QStringLiteral("Installed/")),
              QStringList{QStringLiteral("Installed/Dyr.ini")});
}

TEST_F(RunInstaller, APackageOfTheWindowsProgramInstallsWithoutItsPrograms)
{
    // A BogP.ico of the user's own stays.
    test::writeFile(core::GetAppDataFolder() + QStringLiteral("BogP.ico"), "mine");
    const std::optional<RunPackage> package = OpenPackage(windowsPackage());
    ASSERT_TRUE(package);
    EXPECT_EQ(package->info.title, QStringLiteral("Dyrene"));
    CopyCommonFiles(*package, core::GetAppDataFolder());
    const QStringList perUser = test::filesBelow(core::GetAppDataFolder());
    for (const QString &file : perUser)
        EXPECT_FALSE(file.endsWith(QLatin1String(".exe")) || file.endsWith(QLatin1String(".dll"))) << qPrintable(file);
    // CopyCommonFiles ran while this file existed. Its bytes are checked, not just its presence,
    // because a replacement by the package's icon would keep the name.
    EXPECT_EQ(readFile(core::GetAppDataFolder() + QStringLiteral("BogP.ico")), QByteArray("mine"));

    const std::optional<QString> installed = InstallProject(*package, destination, {});
    ASSERT_TRUE(installed);
    EXPECT_EQ(*installed, destination + QStringLiteral("Dyr.qtp"));
    EXPECT_FALSE(test::filesBelow(destination).join(QLatin1Char(' ')).contains(QLatin1String(".exe")));
}

TEST_F(RunInstaller, AnOldPackageRefreshedByTheEditorInstallsItsProject)
{
    const QString package = scratch.path() + QStringLiteral("/old");
    copyTree(QStringLiteral(QUORELLE_TEST_DATA "/packages/old-layout"), package);
    core::PackageRefreshSettings settings;
    settings.programDataFolder = core::InstalledDataFolder() + QStringLiteral("data");
    // The refresh works on the package in place and must come before OpenPackage: the sample keeps
    // its project's files beside autorun.inf, where Dyr/lyd/Hest.wav lies, and the install takes
    // them from the data folder.
    ASSERT_TRUE(core::RefreshPackage(package, QStringLiteral("Dyr.qtp"), settings));

    const std::optional<RunPackage> opened = OpenPackage(package);
    ASSERT_TRUE(opened);
    // The data folder is spelt "data" here and "Data" in ourPackage, and file names on Linux
    // differ by case, so this also shows that OpenPackage finds the folder under either spelling.
    // The package path was given without a closing slash.
    EXPECT_EQ(opened->packedProject, package + QStringLiteral("/data/Dyr.qtp"));
    QString error;
    const std::optional<QString> installed = InstallProject(*opened, destination, {}, &error);
    ASSERT_TRUE(installed) << qPrintable(error);
    EXPECT_EQ(*installed, destination + QStringLiteral("Dyr.qtp"));
    EXPECT_EQ(readFile(destination + QStringLiteral("Dyr/lyd/Hest.wav")),
              readFile(QStringLiteral(QUORELLE_TEST_DATA "/packages/old-layout/Dyr/lyd/Hest.wav")));
    EXPECT_TRUE(QFileInfo::exists(destination + QStringLiteral("Log.ini")));
}

TEST_F(RunInstaller, InstallIniServesAsAutorunAndIsRenamed)
{
    const QString package = ourPackage();
    QFile::rename(package + QStringLiteral("autorun.inf"), package + QStringLiteral("install.ini"));
    // HoldsPackage is asked while install.ini is the sole description, so it has to know both
    // names. By the end of OpenPackage the file is called autorun.inf, a change to the package
    // itself that the checks below confirm.
    EXPECT_TRUE(HoldsPackage(package));
    const std::optional<RunPackage> opened = OpenPackage(package);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->info.name, QStringLiteral("Dyr"));
    EXPECT_TRUE(QFileInfo::exists(package + QStringLiteral("autorun.inf")));
    EXPECT_FALSE(QFileInfo::exists(package + QStringLiteral("install.ini")));
}

TEST_F(RunInstaller, DamagedPackagesAreRefusedBeforeAnythingIsWritten)
{
    struct Case
    {
        const char *label;
        QByteArray autorun;
    };
    // A name becomes part of file paths, so one with a slash or ".." is refused and not cleaned
    // up. The last case is 1,048,576 bytes without any section. All five give the short message,
    // without the file name that a well-formed name with no matching project gets.
    const Case cases[] = {
        {"name with a folder", "[Projekt]\r\nName=../x\r\n"},
        {"name with a slash", "[Projekt]\r\nName=a/b\r\n"},
        {"empty name", "[Projekt]\r\nName=\r\n"},
        {"no Projekt section", "[Autorun]\r\nopen=run\r\n"},
        {"1 MB of nothing", QByteArray(1024 * 1024, 'x')},
    };
    for (const Case &c : cases) {
        QString error;
        EXPECT_FALSE(OpenPackage(ourPackage(c.autorun), &error)) << c.label;
        EXPECT_EQ(error, QStringLiteral("Pakningen er beskadiget")) << c.label;
    }
    EXPECT_FALSE(QFileInfo::exists(destination));

    // A data folder that leads out of the package.
    const QString package = ourPackage();
    // The real folder has to go first, since a link can't be made under a name that is taken. The
    // link then points to the scratch folder, which lies above the package.
    QDir(package + QStringLiteral("Data")).removeRecursively();
    ASSERT_TRUE(QFile::link(scratch.path(), package + QStringLiteral("Data")));
    EXPECT_FALSE(OpenPackage(package));

    // A title of 10 KB with line breaks stays one line in the shortcut.
    const QString longTitle = QString(5000, QLatin1Char('a')) + QStringLiteral("\n") + QString(5000, QLatin1Char('b'));
    EXPECT_FALSE(ShortcutName(longTitle).contains(QLatin1Char('\n')));
}

// A package whose Name matched nothing in its data installed shortcuts to a project that was
// not there, and passed by the refusal of a folder that already holds a project of that name.
TEST_F(RunInstaller, APackageWhoseNameMatchesNoProjectInItsDataIsDamaged)
{
    // The expected texts show two rules. The extension is added to the name as it stands, so
    // Name=Dyr.qtp looks for Data/Dyr.qtp.qtp, and "~" is an ordinary name, not the home folder.
    // The message follows the package's Sprog: "eng" gives English, no Sprog gives Danish.
    const struct
    {
        QByteArray autorun;
        const char *told;
    } cases[] = {
        {"[Projekt]\r\nName=~\r\n", "Pakningen er beskadiget: Data/~.qtp"},
        {"[Projekt]\r\nName=Kat\r\nSprog=eng\r\n", "The package is damaged: Data/Kat.qtp"},
        {"[Projekt]\r\nName=Dyr.qtp\r\n", "Pakningen er beskadiget: Data/Dyr.qtp.qtp"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.autorun.constData());
        dialogs.reset();
        const QString package = ourPackage(c.autorun);
        const QMap<QString, QByteArray> before = test::folderSnapshot(package);
        // With the destination stored in the settings, an install that went ahead by mistake would
        // land where the case looks and not in the default place, so the checks below would catch
        // it.
        core::SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("InstallProjectPath"), destination);
        EXPECT_EQ(RunProgram({package}), 1);
        EXPECT_EQ(dialogs.texts(ScriptedDialogService::Kind::Warning), QStringList{QString::fromUtf8(c.told)});
        EXPECT_EQ(test::folderSnapshot(package), before);
        EXPECT_FALSE(QFileInfo::exists(destination));
        // Even the folder for records must be absent: the refusal has to come before the first
        // step that would create one.
        EXPECT_FALSE(QFileInfo::exists(InstalledRecordsFolder()));
        EXPECT_TRUE(test::filesBelow(core::GetSpecialFolder(QStringLiteral("DESKTOP"))).isEmpty());
    }
    // A packed project beside autorun.inf while the data folder lacks it would install none.
    const QString package = ourPackage();
    ASSERT_TRUE(QFile::rename(package + QStringLiteral("Data/Dyr.qtp"), package + QStringLiteral("Dyr.qtp")));
    QString error;
    EXPECT_FALSE(OpenPackage(package, &error));
    EXPECT_EQ(error, QStringLiteral("Pakningen er beskadiget: Data/Dyr.qtp"));
}

TEST_F(RunInstaller, ShortcutNamesAndRunTexts)
{
    // Each character a shortcut name can't hold becomes one space, so the length stays the same:
    // in "Hej: du!" the colon turns into a space beside the one already there, which gives two,
    // and the exclamation mark leaves one at the end. Letters outside ASCII are kept.
    EXPECT_EQ(ShortcutName(QStringLiteral("Hej: du!")), QStringLiteral("Hej  du "));
    EXPECT_EQ(ShortcutName(QStringLiteral("Æbler på ØÅ")), QStringLiteral("Æbler på ØÅ"));
    struct Row
    {
        const char *danish;
        const char *english;
    };
    // The last row is in no table and comes back unchanged, so a text without a translation is
    // shown in Danish and not as an empty caption. With the second argument false each text comes
    // back as it was given.
    const Row rows[] = {
        {"Zereduvir kopieres", "Viewer is copied"},   {"Filtyper registreres", "Updating registry"},
        {"Projektet kopieres", "The project is copied"}, {"Vælg et harddiskdrev", "Select a harddrive"},
        {"Projektet startes", "Project is opened"},   {"Ukendt tekst", "Ukendt tekst"},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(TranslateRunText(QString::fromUtf8(row.danish), true), QString::fromUtf8(row.english));
        EXPECT_EQ(TranslateRunText(QString::fromUtf8(row.danish), false), QString::fromUtf8(row.danish));
    }
}

TEST_F(RunInstaller, DestinationsThatCannotKeepAnInstallationAreRefused)
{
    const std::optional<RunPackage> package = OpenPackage(ourPackage());
    ASSERT_TRUE(package);
    QTemporaryDir sys;
    // An empty string means the folder is accepted; any other result is the reason, ready to be
    // shown to the user.
    EXPECT_TRUE(DestinationRefusal(destination, *package, sys.path()).isEmpty());
    // The folder inside the package doesn't exist, so the refusal goes by the path alone.
    // Installing there would put the project into the package it is copied from.
    EXPECT_EQ(DestinationRefusal(package->folder + QStringLiteral("inside"), *package, sys.path()),
              QStringLiteral("Vælg et harddiskdrev"));
    const QString file = scratch.path() + QStringLiteral("/a file");
    test::writeFile(file, "x");
    EXPECT_FALSE(DestinationRefusal(file, *package, sys.path()).isEmpty());
}

TEST_F(RunInstaller, UninstallRemovesExactlyWhatWasInstalled)
{
    const std::optional<RunPackage> package = OpenPackage(ourPackage());
    ASSERT_TRUE(package);
    ASSERT_TRUE(InstallProject(*package, destination, {}));
    // Written after the install and so not in the record. Uninstall goes by the record and not by
    // what the folder holds, so this file stays, and with it the destination folder.
    test::writeFile(destination + QStringLiteral("later.txt"), "mine");
    // An entry of the same name without our key belongs to someone else.
    const QString foreign = ApplicationsFolder() + QStringLiteral("quorelle-Dyr.desktop");
    // The entry is loaded, given another package's name in the key and saved in place. File name
    // and Exec line still fit Dyr, so the key alone can tell uninstall that the entry isn't its
    // own.
    platform::DesktopEntry entry;
    entry.load(foreign);
    entry.setValue(QStringLiteral("X-Quorelle-Package"), QStringLiteral("Andet"));
    entry.save(foreign);

    QString asked;
    // The callback receives the question and its result is the user's answer. The text is kept so
    // that the case can check that the question names the title, Dyrene, and not the package name,
    // Dyr.
    ASSERT_TRUE(UninstallPackage(QStringLiteral("Dyr"), [&](const QString &q) {
        asked = q;
        return true;
    }));
    EXPECT_EQ(asked, QStringLiteral("Vil du fjerne Dyrene fra denne computer?"));
    EXPECT_EQ(test::filesBelow(destination), QStringList{QStringLiteral("later.txt")});
    EXPECT_TRUE(QFileInfo::exists(foreign));
    EXPECT_FALSE(QFileInfo::exists(core::GetSpecialFolder(QStringLiteral("DESKTOP")) + QStringLiteral("Dyrene.desktop")));
    EXPECT_FALSE(UninstallPackage(QStringLiteral("Dyr"), [](const QString &) { return true; })) << "the record is gone";
}

TEST_F(RunInstaller, AnEditedRecordNeverLeadsOutOfItsFolder)
{
    EXPECT_FALSE(UninstallPackage(QStringLiteral("unknown"), [](const QString &) { return true; }));
    const QString home = QDir::homePath();
    test::writeFile(home + QStringLiteral("/precious.txt"), "keep");
    // The record names a folder above the home folder, so the whole uninstall is refused and
    // returns false. The record written next names an acceptable folder and gets the other
    // treatment: the uninstall succeeds and passes over the single entries that lead out.
    test::writeFile(InstalledRecordsFolder() + QStringLiteral("Evil.ini"),
              QStringLiteral("[Install]\nFolder=/home\n[Files]\n1=../etc/passwd\n").toUtf8());
    EXPECT_FALSE(UninstallPackage(QStringLiteral("Evil"), [](const QString &) { return true; }));
    test::writeFile(InstalledRecordsFolder() + QStringLiteral("Evil.ini"),
              QStringLiteral("[Install]\nFolder=%1\n[Files]\n1=../precious.txt\n2=/etc/hostname\n")
                  .arg(scratch.path() + QStringLiteral("/inner"))
                  .toUtf8());
    // The recorded folder exists, so "../precious.txt" would resolve to the file written beside
    // it. That file staying, while the uninstall returns true, shows that the entry was passed
    // over and not merely missing.
    QDir().mkpath(scratch.path() + QStringLiteral("/inner"));
    test::writeFile(scratch.path() + QStringLiteral("/precious.txt"), "keep");
    EXPECT_TRUE(UninstallPackage(QStringLiteral("Evil"), [](const QString &) { return true; }));
    EXPECT_EQ(readFile(scratch.path() + QStringLiteral("/precious.txt")), QByteArray("keep"));
    EXPECT_EQ(readFile(home + QStringLiteral("/precious.txt")), QByteArray("keep"));
}

TEST_F(RunInstaller, FileTypeIsRegisteredInUserScope)
{
    ASSERT_TRUE(RegisterFileTypes());
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // globs2 is written when the MIME database is rebuilt, so finding the pattern there shows that
    // the rebuild ran and not just that the type's description was put in place.
    EXPECT_TRUE(readFile(dataHome + QStringLiteral("/mime/globs2")).contains("*.qtp"));

    // A fresh MIME database in a child process with this data home names the type.
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    child.setProcessEnvironment(env);
    child.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                             QStringLiteral("application/x-quorelle-packed-project")});
    ASSERT_TRUE(child.waitForFinished(quorelle::test::untilHangMs()));
    // The tool prints the name of the desktop entry with a line break, which trimmed() removes.
    // This checks the default program for the type; the second child process checks that the file
    // name leads to the type.
    EXPECT_EQ(child.readAllStandardOutput().trimmed(), QByteArray("quorelle-viewer.desktop"));
    // This test program itself, as the child, names the type of "a.QTP" by its extension.
    env.insert(QStringLiteral("QUORELLE_MIME_PROBE"), scratch.path() + QStringLiteral("/a.QTP"));
    // The child's test main moves its own data home; the registration is found among the data folders.
    env.insert(QStringLiteral("XDG_DATA_DIRS"), dataHome + QStringLiteral(":/usr/local/share:/usr/share"));
    // QProcess keeps its own copy of the environment, so the two variables added since the first
    // start reach the child only through this second call.
    child.setProcessEnvironment(env);
    // The filter limits the child to the probe; without it the child would run this whole test
    // program again, including this case. The test framework prints lines of its own, so the
    // result is searched for the "mime:" line and not compared whole.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=MimeProbe.*")});
    ASSERT_TRUE(child.waitForFinished(quorelle::test::untilHangMs()));
    EXPECT_TRUE(child.readAllStandardOutput().contains("mime: application/x-quorelle-packed-project"));
}

// Run as a child by the test above: prints the type a fresh MIME database gives the file.
TEST(MimeProbe, NamesTheTypeOfTheFile)
{
    // The variable is set by the parent alone, so an ordinary run of all tests skips this one.
    const QString file = qEnvironmentVariable("QUORELLE_MIME_PROBE");
    if (file.isEmpty())
        GTEST_SKIP() << "only as the child of FileTypeIsRegisteredInUserScope";
    // MatchExtension goes by the name alone, so the file needn't exist. The upper-case "a.QTP"
    // checks that the pattern "*.qtp" applies whatever the case. The line goes to standard output
    // because that is the channel the parent reads.
    printf("mime: %s\n", qPrintable(QMimeDatabase().mimeTypeForFile(file, QMimeDatabase::MatchExtension).name()));
}

// Adds what cases with a window need: time under the test's control and a program to start in
// place of the Viewer. Each case builds its own TForm1 or lets RunProgram do so.
class RunWindow : public RunInstaller
{
protected:
    /// A stand-in Viewer that writes the arguments it got, one a line.
    QString fakeViewer()
    {
        // The script writes to a temporary name and renames it at the end, so once the record
        // exists it is complete and a wait for its existence is enough. One line for each argument
        // makes a path split at a space show up as two lines. The record's path stands in single
        // quotes in the script, so it must not contain one.
        const QString viewer = scratch.path() + QStringLiteral("/bin/viewer");
        test::writeFile(viewer, QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '%1.tmp'\nmv '%1.tmp' '%1'\n")
                              .arg(viewerRecord())
                              .toUtf8());
        // In Qt's permission flags each hex digit is one class, in the order owner, current user,
        // group, others. 0x7755 gives the first two read, write and execute and the others read
        // and execute, so the script can be started.
        QFile::setPermissions(viewer, QFileDevice::Permissions(0x7755));
        return viewer;
    }
    QString viewerRecord() const { return scratch.path() + QStringLiteral("/viewer-got"); }
    /// The arguments the stand-in received, once it has run (it is started: only a hang keeps
    /// its record away).
    QByteArray viewerArguments()
    {
        (void)QTest::qWaitFor([this] { return QFileInfo::exists(viewerRecord()); }, test::untilHangMs());
        // When the wait runs out the result is "<missing>", so the caller's comparison fails with
        // a readable value.
        return readFile(viewerRecord());
    }

    // Members are built in this order and destroyed in reverse, so the manual clock is in place
    // for as long as the driver exists.
    test::ManualClockScope clock;
    test::WaitingClockDriver driver{100};
};

TEST_F(RunWindow, EnglishCaptionsAndStatusAnInstallAndTheEnd)
{
    const std::optional<RunPackage> package = OpenPackage(ourPackage("[Projekt]\r\nName=Dyr\r\nSprog=eng\r\nTitel=Dyrene\r\n"));
    ASSERT_TRUE(package);
    ASSERT_TRUE(package->english);
    core::SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("InstallProjectPath"), scratch.path());
    TForm1 form(*package);
    EXPECT_EQ(form.btnCancel->text(), QStringLiteral("Abort"));
    EXPECT_EQ(form.rbInstall->text(), QStringLiteral("Install the project on harddrive: (recommended)"));
    EXPECT_EQ(form.lbTitel->text(), QStringLiteral("\"Dyrene\""));
    EXPECT_EQ(form.edDestination->text(), scratch.path()) << "the stored folder, for every user";
    EXPECT_EQ(TranslateRunText(QStringLiteral("Vælg den mappe hvor projektet skal gemmes"), true),
              QStringLiteral("Select the folder to save the project in"));

    form.edDestination->setText(destination);
    // Has to be set before OK is clicked: the window's option to open the project is left on here,
    // so the end of the install starts this program.
    form.ViewerProgramFile = fakeViewer();
    QSignalSpy ended(&form, &TForm1::ended);
    form.show();
    QTest::mouseClick(form.btnOK, Qt::LeftButton);
    EXPECT_EQ(form.lbProcess->text(), QStringLiteral("The project is copied"));
    // wait() returns true just for a signal that arrives while it waits. The count is looked at
    // first so that an end that has already come isn't waited for in vain.
    ASSERT_TRUE(ended.count() == 1 || ended.wait(30000));
    EXPECT_TRUE(QFileInfo::exists(destination + QStringLiteral("Dyr.qtp")));
    // "Open the project": the installed packed project, one argument.
    EXPECT_EQ(viewerArguments(), (destination + QStringLiteral("Dyr.qtp\n")).toUtf8());
}

TEST_F(RunWindow, ASilentPackagePlaysAtOnceUnlessSetupStartedRun)
{
    const QByteArray silent = "[Autorun]\r\nStartSilentFromCD=1\r\n[Projekt]\r\nName=Dyr\r\n";
    {
        const std::optional<RunPackage> package = OpenPackage(ourPackage(silent));
        ASSERT_TRUE(package);
        TForm1 form(*package);
        form.ViewerProgramFile = fakeViewer();
        QSignalSpy ended(&form, &TForm1::ended);
        EXPECT_TRUE(form.rbFromCd->isChecked());
        ASSERT_TRUE(ended.wait(20000));
        EXPECT_EQ(form.lbProcess->text(), QStringLiteral("Projektet startes"));
        EXPECT_FALSE(QFileInfo::exists(destination)) << "played from the package, nothing installed";
        // The path lies in the package, not the destination, so the project was played from where
        // it is.
        EXPECT_EQ(viewerArguments(), (package->folder + QStringLiteral("Data/Dyr.qtp\n")).toUtf8());
    }
    // Marks that setup started run. The key counts for one start: the check at the end of the case
    // finds it gone, so the next start of a silent package would play at once again.
    core::SettingsIni().writeBool(QStringLiteral("QTB"), QStringLiteral("FromSetup"), true);
    const std::optional<RunPackage> package = OpenPackage(ourPackage(silent));
    TForm1 form(*package);
    QSignalSpy ended(&form, &TForm1::ended);
    // A silent start is a call the window queues for itself: one queued after it has run once
    // this one runs.
    bool queuedRan = false;
    QMetaObject::invokeMethod(&form, [&queuedRan] { queuedRan = true; }, Qt::QueuedConnection);
    EXPECT_TRUE(QTest::qWaitFor([&queuedRan] { return queuedRan; }));
    EXPECT_EQ(ended.count(), 0) << "the window waits for the user";
    EXPECT_TRUE(form.btnOK->isEnabled()) << "the window waits for the user";
    EXPECT_TRUE(form.rbInstall->isChecked());
    EXPECT_FALSE(core::SettingsIni().valueExists(QStringLiteral("QTB"), QStringLiteral("FromSetup")));
}

// A package of the Windows program has no launcher to start run with its folder: run started
// from the menu asks for the folder, and a cancelled choice ends it without a window.
TEST_F(RunWindow, RunWithoutAPackageAsksForItsFolderAndOpensTheChosenOne)
{
    QTemporaryDir noPackage;
    dialogs.answerFolder(std::nullopt);
    EXPECT_EQ(RunProgram({noPackage.path()}), 0);
    for (QWidget *widget : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TForm1 *>(widget), nullptr) << "no window after a cancelled choice";

    dialogs.answerFolder(windowsPackage());
    QString shownTitle;
    bool installOffered = false;
    // RunProgram returns when its window has closed, so the click that closes it has to be queued
    // beforehand and runs inside RunProgram's event loop. Title and choice are copied to locals
    // there, because the window no longer exists once RunProgram is back.
    QTimer::singleShot(0, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *form = qobject_cast<TForm1 *>(widget);
            if (!form || !form->isVisible())
                continue;
            shownTitle = form->lbTitel->text();
            installOffered = form->rbInstall->isChecked();
            QTest::mouseClick(form->btnCancel, Qt::LeftButton);
        }
    });
    EXPECT_EQ(RunProgram({noPackage.path()}), 0);
    EXPECT_EQ(shownTitle, QStringLiteral("\"Dyrene\""));
    EXPECT_TRUE(installOffered);
    EXPECT_FALSE(QFileInfo::exists(destination)) << "nothing installed on cancel";
}

TEST_F(RunWindow, ARemovableDestinationIsRefusedAndTheWindowStays)
{
    const std::optional<RunPackage> package = OpenPackage(ourPackage());
    TForm1 form(*package);
    form.edDestination->setText(package->folder + QStringLiteral("inside"));
    QSignalSpy ended(&form, &TForm1::ended);
    QTest::mouseClick(form.btnOK, Qt::LeftButton);
    // value(0) on an empty list gives a default entry, so if no dialog came the text comparison
    // fails and the case goes on instead of reading past the end.
    EXPECT_EQ(dialogs.shown().value(0).text, QStringLiteral("Vælg et harddiskdrev"));
    EXPECT_TRUE(form.btnOK->isEnabled());
    EXPECT_EQ(ended.count(), 0);
}

TEST_F(RunInstaller, TheBuiltViewerOpensTheProjectOfAnInstalledShortcut)
{
    const QString package = ourPackage();
    // These two files are added for this case because the real Viewer opens the project here. They
    // go in before OpenPackage and InstallProject so that they are installed with the rest.
    test::writeFile(package + QStringLiteral("Data/Dyr/tekster/sn.qtt"), "Side1\r\nSlut\r\n");
    test::writeFile(package + QStringLiteral("Data/Dyr/tekster/st.qtt"), "1\r\n1000000\r\n");
    const std::optional<RunPackage> opened = OpenPackage(package);
    ASSERT_TRUE(opened);
    ASSERT_TRUE(InstallProject(*opened, destination, {}));
    const QStringList exec = execOf(ApplicationsFolder() + QStringLiteral("quorelle-Dyr.desktop"));
    ASSERT_EQ(exec.size(), 2);
    EXPECT_EQ(QFileInfo(exec[0]).fileName(), QStringLiteral("viewer"));

    // The entry's arguments, given to the Viewer as built (installed, it lies beside run).
    QTemporaryDir config;
    QProcess viewer;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A settings folder of its own keeps the Viewer away from the settings of other cases and
    // gives the case one known file to watch.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    viewer.setProcessEnvironment(env);
    viewer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The closing removes the played project's no-logo key: its absence names the project played.
    const QString settings = config.path() + QStringLiteral("/Tessarin/settings.ini");
    // SFPOther is the control: if closing removed every such key, the absence of SFPDyr would say
    // nothing about which project was played.
    test::writeFile(settings, "[QTB]\r\nSFPDyr=0\r\nSFPOther=0\r\n");
    viewer.start(QStringLiteral(QUORELLE_BINARY_DIR "/bin/viewer"), exec.mid(1));
    ASSERT_TRUE(viewer.waitForStarted(quorelle::test::untilHangMs()));
    // The main window's creation notes the program date in the settings once the project is open.
    ASSERT_TRUE(QTest::qWaitFor([&] { return readFile(settings).contains("FVProgramDate="); }, 20000));
    // Asks the Viewer to close and doesn't kill it, since the key is removed as part of closing.
    // It must not come before the wait above: a Viewer stopped before its project was open would
    // have no project to name.
    viewer.terminate();
    ASSERT_TRUE(viewer.waitForFinished(quorelle::test::untilHangMs()));
    EXPECT_FALSE(readFile(settings).contains("SFPDyr")) << "the project played is the installed Dyr";
    EXPECT_TRUE(readFile(settings).contains("SFPOther"));
}

TEST_F(RunInstaller, SetupStartsTheRunBesideItWithThePackageFolder)
{
    const QString bin = QStringLiteral(QUORELLE_BINARY_DIR "/bin/");
    QTemporaryDir copy;
    ASSERT_TRUE(QFile::copy(bin + QStringLiteral("setup"), copy.filePath(QStringLiteral("setup"))));
    const QString record = copy.filePath(QStringLiteral("got"));
    test::writeFile(copy.filePath(QStringLiteral("run")), QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\n").arg(record).toUtf8());
    QFile::setPermissions(copy.filePath(QStringLiteral("run")), QFileDevice::Permissions(0x7755));
    QFile::setPermissions(copy.filePath(QStringLiteral("setup")), QFileDevice::Permissions(0x7755));
    // A "run" in the current folder must not be the one started.
    test::writeFile(scratch.path() + QStringLiteral("/run"), "#!/bin/sh\necho wrong > /dev/null\n");

    QProcess setup;
    setup.setWorkingDirectory(scratch.path());
    setup.start(copy.filePath(QStringLiteral("setup")), {ourPackage()});
    ASSERT_TRUE(setup.waitForFinished(test::untilHangMs()));
    EXPECT_EQ(setup.exitCode(), 0);
    (void)QTest::qWaitFor([&record] { return QFileInfo::exists(record); }, test::untilHangMs());
    EXPECT_EQ(readFile(record), ourPackage().toUtf8());
}

/// Run's window on a package, OK pressed with the destination; true when Run ended.
bool installThroughWindow(const QString &packageFolder, const QString &destination)
{
    const std::optional<RunPackage> package = OpenPackage(packageFolder);
    EXPECT_TRUE(package);
    if (!package)
        return false;
    TForm1 form(*package);
    form.edDestination->setText(destination);
    form.cbOpen->setChecked(false);
    QSignalSpy ended(&form, &TForm1::ended);
    QSignalSpy finished(&form, &TForm1::installFinished);
    form.show();
    // Refusals and questions are settled inside this click, because the scripted dialogs answer at
    // once. Afterwards the window is either copying, which is waited for below, or the attempt is
    // over. Callers therefore queue their answers before calling this function, and get false for
    // both a refusal and a no.
    QTest::mouseClick(form.btnOK, Qt::LeftButton);
    // The copy runs on a thread of its own; the window answers meanwhile.
    if (form.Installing())
        EXPECT_TRUE(finished.wait(30000));
    if (ended.count() == 0)
        EXPECT_TRUE(form.btnOK->isEnabled()) << "a refused or declined install leaves the window ready";
    return ended.count() == 1;
}

using Kind = ScriptedDialogService::Kind;

// A teacher tries the package where the project already lives: whatever is there stays,
// byte for byte, through the install and a later "run --uninstall".
TEST_F(RunWindow, AProjectOfTheUsersAtTheDestinationIsNeitherReplacedNorRemoved)
{
    // Either half of a project is enough to count as one: the first set has files in the Dyr
    // folder but no Dyr.qtp, the second has Dyr.qtp alone. Both must be refused with the same
    // warning.
    const QStringList userFiles[] = {
        {QStringLiteral("Dyr/billeder/mit_billede.png"), QStringLiteral("Dyr/tekster/noter.txt")},
        {QStringLiteral("Dyr.qtp")},
    };
    for (const QStringList &files : userFiles) {
        SCOPED_TRACE(files.join(QLatin1Char(' ')).toStdString());
        QDir(destination).removeRecursively();
        dialogs.reset();
        for (const QString &file : files)
            test::writeFile(destination + file, "the user's own " + file.toUtf8());
        const QMap<QString, QByteArray> before = test::folderSnapshot(destination);

        EXPECT_FALSE(installThroughWindow(ourPackage(), destination));
        EXPECT_EQ(dialogs.texts(Kind::Warning),
                  QStringList{QStringLiteral("Mappen indeholder allerede et projekt med navnet: Dyr. Vælg en anden mappe.")});
        dialogs.answerQuestion(true);
        // Nothing was installed, so there is no record to go by. The yes queued above makes sure
        // that a question, if one came, wouldn't be what protects the files.
        RunProgram({QStringLiteral("--uninstall"), QStringLiteral("Dyr")});
        EXPECT_EQ(test::folderSnapshot(destination), before);
    }
}

TEST_F(RunWindow, AnUpdateOfAnInstallKeepsWhatTheUserAddedAndUninstallLeavesIt)
{
    const QString package = ourPackage();
    ASSERT_TRUE(installThroughWindow(package, destination));
    test::writeFile(destination + QStringLiteral("Dyr/billeder/mit_billede.png"), "mit billede");
    test::writeFile(destination + QStringLiteral("Dyr/lyd/hest.wav"), "min hest");
    // One file lies in a folder the package also uses, the other in Dyr/lyd, a folder the package
    // doesn't have. Both must survive the update and the uninstall, together with the folders that
    // hold them.
    const QMap<QString, QByteArray> usersOwn = {{QStringLiteral("Dyr/billeder/mit_billede.png"), "mit billede"},
                                                {QStringLiteral("Dyr/lyd/hest.wav"), "min hest"}};
    // The package's next version changes a text and brings a page list and an empty folder.
    test::writeFile(package + QStringLiteral("Data/Dyr/tekster/T1S1.rtf"), "{\\rtf1 Hest}");
    test::writeFile(package + QStringLiteral("Data/Dyr/tekster/sn.qtt"), "Side1\r\n");
    QDir().mkpath(package + QStringLiteral("Data/Dyr/video"));
    const QString question = QStringLiteral("Dyrene er allerede installeret i denne mappe. Vil du erstatte det med pakningens "
                                            "udgave? Filer, du selv har lagt i mappen, bliver liggende.");

    // The no comes first, while the old text is installed: the package already holds "Hest", so
    // "Ko" still being in the destination shows that nothing was copied before the answer.
    dialogs.answerQuestion(false);
    EXPECT_FALSE(installThroughWindow(package, destination));
    EXPECT_EQ(dialogs.texts(Kind::Question), QStringList{question});
    EXPECT_TRUE(dialogs.texts(Kind::Warning).isEmpty()) << "a no is an answer, not a failure";
    EXPECT_EQ(readFile(destination + QStringLiteral("Dyr/tekster/T1S1.rtf")), QByteArray("{\\rtf1 Ko}"));

    dialogs.reset();
    dialogs.answerQuestion(true);
    ASSERT_TRUE(installThroughWindow(package, destination));
    EXPECT_EQ(dialogs.texts(Kind::Question), QStringList{question});
    EXPECT_EQ(readFile(destination + QStringLiteral("Dyr/tekster/T1S1.rtf")), QByteArray("{\\rtf1 Hest}"));
    EXPECT_TRUE(QFileInfo::exists(destination + QStringLiteral("Dyr/tekster/sn.qtt")));
    for (auto it = usersOwn.begin(); it != usersOwn.end(); ++it)
        EXPECT_EQ(readFile(destination + it.key()), it.value());

    dialogs.answerQuestion(true);
    EXPECT_EQ(RunProgram({QStringLiteral("--uninstall"), QStringLiteral("Dyr")}), 0);
    // Built from the list of files and not from folderSnapshot, which also lists folders; those
    // are checked one by one below.
    QMap<QString, QByteArray> left;
    for (const QString &file : test::filesBelow(destination))
        left.insert(file, readFile(destination + file));
    EXPECT_EQ(left, usersOwn);
    // The folders it made go when empty; those holding the user's files stay.
    EXPECT_FALSE(QFileInfo::exists(destination + QStringLiteral("Dyr/video")));
    EXPECT_FALSE(QFileInfo::exists(destination + QStringLiteral("Dyr/tekster")));
    EXPECT_TRUE(QFileInfo(destination + QStringLiteral("Dyr/lyd")).isDir());
}

// An update put the package's version back over files the user had changed (a text, and the
// packed project where the Viewer keeps its settings) without naming them. The question names
// each, and the user's version stays beside the new one, also after an uninstall.
TEST_F(RunWindow, AnUpdateNamesTheFilesTheUserChangedAndKeepsTheirVersionBesideTheNewOne)
{
    const QString package = ourPackage();
    ASSERT_TRUE(installThroughWindow(package, destination));
    test::writeFile(destination + QStringLiteral("Dyr/tekster/T1S1.rtf"), "{\\rtf1 Min ko}");
    test::writeFile(destination + QStringLiteral("Dyr.qtp"), "[Project]\r\nSidste=1\r\n[Projekt]\r\nPacked=1\r\nSoundKey=1\r\n");
    // Changed, yet now the same as the package's next version: nothing of the user's is lost.
    test::writeFile(destination + QStringLiteral("Log.ini"), "[Log]\r\nUsers=Ida,Bo\r\n");
    test::writeFile(package + QStringLiteral("Data/Log.ini"), "[Log]\r\nUsers=Ida,Bo\r\n");
    test::writeFile(package + QStringLiteral("Data/Dyr/tekster/T1S1.rtf"), "{\\rtf1 Hest}");
    // ourPackage left this file read-only, as on a write-protected medium, so it has to be made
    // writable before the next version can be written over it.
    QFile::setPermissions(package + QStringLiteral("Data/Dyr.qtp"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    test::writeFile(package + QStringLiteral("Data/Dyr.qtp"), "[Project]\r\nSidste=2\r\n[Projekt]\r\nPacked=1\r\n");

    dialogs.answerQuestion(true);
    ASSERT_TRUE(installThroughWindow(package, destination));
    // Two files are named and Log.ini isn't: it differs from what was installed but equals what
    // the package now brings, so replacing it changes nothing. The names are relative to the
    // destination.
    EXPECT_EQ(dialogs.texts(Kind::Question),
              QStringList{QStringLiteral("Dyrene er allerede installeret i denne mappe. Vil du erstatte det med pakningens udgave? "
                                         "Filer, du selv har lagt i mappen, bliver liggende. Disse filer har du ændret; din udgave "
                                         "af hver bliver gemt ved siden af den nye med \"(din udgave)\" i navnet: Dyr.qtp, "
                                         "Dyr/tekster/T1S1.rtf.")});
    // The addition goes before the extension, so "T1S1.rtf" is kept as "T1S1 (din udgave).rtf" in
    // the same folder and still opens with the same program.
    const QMap<QString, QByteArray> kept = {
        {QStringLiteral("Dyr (din udgave).qtp"), "[Project]\r\nSidste=1\r\n[Projekt]\r\nPacked=1\r\nSoundKey=1\r\n"},
        {QStringLiteral("Dyr/tekster/T1S1 (din udgave).rtf"), "{\\rtf1 Min ko}"}};
    for (auto it = kept.begin(); it != kept.end(); ++it)
        EXPECT_EQ(readFile(destination + it.key()), it.value()) << qPrintable(it.key());
    EXPECT_EQ(readFile(destination + QStringLiteral("Dyr/tekster/T1S1.rtf")), QByteArray("{\\rtf1 Hest}"));
    EXPECT_EQ(readFile(destination + QStringLiteral("Dyr.qtp")), QByteArray("[Project]\r\nSidste=2\r\n[Projekt]\r\nPacked=1\r\n"));
    // Four files of the package (Dyr.qtp, Log.ini, T1S1.rtf and pack.ico) plus the two kept
    // versions make six. Log.ini got no second copy.
    EXPECT_EQ(test::filesBelow(destination).size(), 6) << qPrintable(test::filesBelow(destination).join(u' '));

    // The next update finds nothing changed: the stamps are those of this install.
    dialogs.reset();
    dialogs.answerQuestion(true);
    ASSERT_TRUE(installThroughWindow(package, destination));
    // The question itself still comes, since the project is installed, but without the sentence on
    // changed files, the one part that holds this word. The count staying at six shows that no
    // further copies were made.
    EXPECT_FALSE(dialogs.texts(Kind::Question).value(0).contains(QStringLiteral("ændret")));
    EXPECT_EQ(test::filesBelow(destination).size(), 6);

    dialogs.answerQuestion(true);
    EXPECT_EQ(RunProgram({QStringLiteral("--uninstall"), QStringLiteral("Dyr")}), 0);
    // A snapshot lists folders with a closing slash and no content, hence the two extra entries.
    // Dyr/billeder isn't among them: the package's icon was all it held, so it went with it.
    QMap<QString, QByteArray> left = kept;
    left.insert(QStringLiteral("Dyr/"), QByteArray());
    left.insert(QStringLiteral("Dyr/tekster/"), QByteArray());
    EXPECT_EQ(test::folderSnapshot(destination), left);
}

TEST_F(RunWindow, AFileOfThePackagesNameIsReplacedOnlyAfterAYesAndOneInstallHasOnePlace)
{
    const QString package = ourPackage();
    // Log.ini alone doesn't make the folder a project, so this leads to a question that names the
    // file, where a Dyr.qtp or files in Dyr would lead to a refusal.
    test::writeFile(destination + QStringLiteral("Log.ini"), "[Log]\r\nUsers=Bo\r\n");
    dialogs.answerQuestion(false);
    EXPECT_FALSE(installThroughWindow(package, destination));
    EXPECT_EQ(dialogs.texts(Kind::Question),
              QStringList{QStringLiteral("Disse filer findes allerede og bliver erstattet: ") + destination +
                          QStringLiteral("Log.ini. Vil du fortsætte?")});
    EXPECT_EQ(test::filesBelow(destination), QStringList{QStringLiteral("Log.ini")}) << "nothing written after a no";

    dialogs.answerQuestion(true);
    ASSERT_TRUE(installThroughWindow(package, destination));
    EXPECT_EQ(readFile(destination + QStringLiteral("Log.ini")), QByteArray("[Log]\r\nUsers=Ida\r\n"));

    // A second place would leave the first without a way out.
    dialogs.reset();
    // Dyr has one record, which names one folder. An install in a second folder is refused with a
    // warning that names the first, and the new folder isn't even created.
    const QString elsewhere = scratch.path() + QStringLiteral("/Andet/");
    EXPECT_FALSE(installThroughWindow(package, elsewhere));
    EXPECT_EQ(dialogs.texts(Kind::Warning),
              QStringList{QStringLiteral("Projektet er allerede installeret i mappen: ") + destination +
                          QStringLiteral(". Fjern det først, eller vælg den mappe.")});
    EXPECT_FALSE(QFileInfo::exists(elsewhere));
}

// One rule for both ends: no install straight into the home folder (or above it), so no
// install there that could never be removed, and never a message that blames the package.
TEST_F(RunWindow, TheHomeFolderIsRefusedAtInstallWithItsReasonAndAnOldInstallThereIsNotBlamedOnThePackage)
{
    const QString why = QStringLiteral("Projektet kan ikke installeres direkte i denne mappe, hvor det ville ligge mellem "
                                       "alt andet. Vælg en mappe inde i den, fx Dokumenter.");
    const std::optional<RunPackage> package = OpenPackage(ourPackage());
    ASSERT_TRUE(package);
    const QString home = QDir::homePath();
    struct Case
    {
        QString folder;
        bool refused;
    };
    // Refused are the home folder with and without a closing slash and each folder above it: for a
    // home of /home/ida that is /home and /. A folder further down inside the home folder is
    // accepted, as is one elsewhere.
    const Case cases[] = {
        {home, true},
        {home + QStringLiteral("/"), true},
        {QFileInfo(home).absolutePath(), true},
        {QStringLiteral("/"), true},
        {home + QStringLiteral("/Documents/QRProjects"), false},
        {destination, false},
    };
    QTemporaryDir sys;
    for (const Case &c : cases)
        EXPECT_EQ(DestinationRefusal(c.folder, *package, sys.path()), c.refused ? why : QString()) << qPrintable(c.folder);

    EXPECT_FALSE(installThroughWindow(package->folder, home));
    // The reason comes as information and not as a warning, and with the same text that
    // DestinationRefusal returns, so the window adds nothing to it.
    EXPECT_EQ(dialogs.texts(Kind::Information), QStringList{why});
    for (const char *installed : {"/Dyr.qtp", "/Dyr", "/Log.ini"})
        EXPECT_FALSE(QFileInfo::exists(home + QLatin1String(installed))) << installed;

    // An install an older Run made there.
    test::writeFile(home + QStringLiteral("/Gammel.qtp"), "[Project]\r\n");
    // The record is written by hand because an install into the home folder is refused now. It
    // lists a single file, which has to stay: the uninstall ends with 1 and says where the
    // installation lies.
    test::writeFile(InstalledRecordsFolder() + QStringLiteral("Gammel.ini"),
                    QStringLiteral("[Install]\nFolder=%1\n[Files]\n1=Gammel.qtp\n").arg(home).toUtf8());
    dialogs.reset();
    EXPECT_EQ(RunProgram({QStringLiteral("--uninstall"), QStringLiteral("Gammel")}), 1);
    EXPECT_EQ(dialogs.texts(Kind::Warning),
              QStringList{QStringLiteral("Installationen kan ikke fjernes automatisk, fordi den ligger i mappen: ") + home});
    EXPECT_TRUE(QFileInfo::exists(home + QStringLiteral("/Gammel.qtp")));

    // An install whose folder the user removed by hand: its entries and record still go.
    ASSERT_TRUE(installThroughWindow(package->folder, destination));
    // With the folder gone no recorded file can be found. That must not count as a failure, or the
    // menu entry and the record would stay for good and block an install in another place.
    QDir(destination).removeRecursively();
    dialogs.reset();
    dialogs.answerQuestion(true);
    EXPECT_EQ(RunProgram({QStringLiteral("--uninstall"), QStringLiteral("Dyr")}), 0);
    EXPECT_TRUE(dialogs.texts(Kind::Warning).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(ApplicationsFolder() + QStringLiteral("quorelle-Dyr.desktop")));
    EXPECT_FALSE(QFileInfo::exists(InstalledRecordsFolder() + QStringLiteral("Dyr.ini")));
}

// A package whose data holds a link leading out would install (or play) whatever the link
// points at as the project, and later writes through it would land there.
TEST_F(RunWindow, APackageWithALinkLeadingOutIsRefusedByNameWithNothingWritten)
{
    const QString secret = scratch.path() + QStringLiteral("/secret/key.txt");
    test::writeFile(secret, "key");
    struct Case
    {
        const char *entry;
        QString target;
        QByteArray autorun;
    };
    // Each entry is the link's place in the package, and the warning must name it in just this
    // form. The relative target climbs five folders from Data/Dyr/billeder: Dyr, Data, "Package
    // for Linux", the dated package folder and the scratch folder, where secret lies. Targets are
    // both files and a folder, given as absolute and as relative paths.
    const Case cases[] = {
        {"Data/Dyr.qtp", secret, QByteArray()},
        {"Data/Dyr/billeder/a.png", QStringLiteral("../../../../../secret/key.txt"), QByteArray()},
        {"Data/Dyr/lyd", scratch.path() + QStringLiteral("/secret"), QByteArray()},
        // Anywhere in the package: an older layout plays what lies beside autorun.inf.
        {"App/BigRed.cur", secret, QByteArray()},
        // "Afspil uden installation" at once: refused before anything plays.
        {"Data/Dyr.qtp", secret, "[Autorun]\r\nStartSilentFromCD=1\r\n[Projekt]\r\nName=Dyr\r\n"},
    };
    // Links are removed with the package, never followed.
    auto removePackage = [&] { QDir(scratch.path() + QStringLiteral("/Dyr_Pakning_05-03-2024")).removeRecursively(); };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry);
        dialogs.reset();
        removePackage();
        const QString package = ourPackage(c.autorun);
        const QString link = package + QLatin1String(c.entry);
        // The entry may be a folder, a file or not there yet, and the link needs a free name. The
        // first call clears a folder, the second a file, and the one that doesn't fit has no
        // effect.
        QDir(link).removeRecursively();
        QFile::remove(link);
        QDir().mkpath(QFileInfo(link).absolutePath());
        ASSERT_TRUE(QFile::link(c.target, link));
        // With install.ini, even its rename to autorun.inf waits for the verdict.
        QFile::rename(package + QStringLiteral("autorun.inf"), package + QStringLiteral("install.ini"));
        // Taken after the link and install.ini are in place, and of the whole scratch folder, so a
        // rename, a new destination folder or a write through the link would each make the second
        // snapshot differ.
        const QMap<QString, QByteArray> before = test::folderSnapshot(scratch.path());
        bool windowShown = false;
        // Ends with the case: a window of a later case is not this case's to close.
        QObject caseScope;
        QTimer::singleShot(0, &caseScope, [&] {
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (auto *form = qobject_cast<TForm1 *>(widget); form && form->isVisible()) {
                    windowShown = true;
                    QTest::mouseClick(form->btnCancel, Qt::LeftButton);
                }
        });
        EXPECT_EQ(RunProgram({package}), 1);
        EXPECT_FALSE(windowShown);
        EXPECT_EQ(dialogs.texts(Kind::Warning), QStringList{QStringLiteral("Pakningen er beskadiget: ") + QLatin1String(c.entry)});
        EXPECT_EQ(test::folderSnapshot(scratch.path()), before);
        EXPECT_EQ(readFile(secret), QByteArray("key"));
    }

    // A link that stays inside the data folder is installed as the same link, inside D.
    removePackage();
    const QString package = ourPackage();
    // The target is relative to the link's own folder, Data/Dyr/billeder, and so leads to
    // Data/Dyr/tekster, still inside the data. The same relative path works unchanged in the
    // destination.
    ASSERT_TRUE(QFile::link(QStringLiteral("../tekster/T1S1.rtf"), package + QStringLiteral("Data/Dyr/billeder/kopi.rtf")));
    ASSERT_TRUE(installThroughWindow(package, destination));
    const QFileInfo installed(destination + QStringLiteral("Dyr/billeder/kopi.rtf"));
    // Two things are checked: the entry is still a link and not a copy of the text, and it
    // resolves to the installed file and not back into the package, which may be on a medium that
    // goes away.
    EXPECT_TRUE(installed.isSymLink());
    EXPECT_EQ(installed.canonicalFilePath(), QFileInfo(destination + QStringLiteral("Dyr/tekster/T1S1.rtf")).canonicalFilePath());
}

// A project's data folder that is a link, even to a folder inside the package's data, makes
// that folder the project: the package is refused by the entry's name, nothing written.
TEST_F(RunWindow, APackageWhoseProjectFolderIsALinkInsideItsDataIsRefusedByName)
{
    const QString package = ourPackage();
    QDir(package + QStringLiteral("Data/Dyr")).removeRecursively();
    // The linked folder holds a proper text, so the link itself is the one thing wrong with the
    // package. Its target is inside the data, which sets this case apart from links that lead out.
    test::writeFile(package + QStringLiteral("Data/Andet/tekster/T1S1.rtf"), "{\\rtf1 Andet}");
    ASSERT_TRUE(QFile::link(QStringLiteral("Andet"), package + QStringLiteral("Data/Dyr")));
    const QMap<QString, QByteArray> before = test::folderSnapshot(scratch.path());
    bool windowShown = false;
    QObject scope;
    QTimer::singleShot(0, &scope, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *form = qobject_cast<TForm1 *>(widget); form && form->isVisible()) {
                windowShown = true;
                QTest::mouseClick(form->btnCancel, Qt::LeftButton);
            }
    });
    EXPECT_EQ(RunProgram({package}), 1);
    EXPECT_FALSE(windowShown);
    EXPECT_EQ(dialogs.texts(Kind::Warning), QStringList{QStringLiteral("Pakningen er beskadiget: Data/Dyr")});
    EXPECT_EQ(test::folderSnapshot(scratch.path()), before);
}

// The menu shows an entry's Name: the project's title, as the desktop shows it.
TEST_F(RunWindow, TheMenuAndDesktopEntriesAreNamedByTheTitle)
{
    const QString desktop = core::GetSpecialFolder(QStringLiteral("DESKTOP"));
    // autorun.inf is Windows-1252 text.
    ASSERT_TRUE(installThroughWindow(ourPackage("[Projekt]\r\nName=Dyr\r\nTitel=Dyrene: p\xe5 g\xe5rden!\r\n"), destination));

    // The menu file is named by the package name, Dyr, and the desktop file by the title with
    // unsuitable characters turned into spaces: the colon gives a second space and the exclamation
    // mark one before ".desktop". The Name inside both keeps the title as written, with the bytes
    // \xe5 read as "å".
    for (const QString &entry : {ApplicationsFolder() + QStringLiteral("quorelle-Dyr.desktop"),
                                 desktop + QStringLiteral("Dyrene  på gården .desktop")}) {
        platform::DesktopEntry read;
        ASSERT_TRUE(read.load(entry)) << qPrintable(entry);
        EXPECT_EQ(read.value(QStringLiteral("Name")), QStringLiteral("Dyrene: på gården!")) << qPrintable(entry);
    }
}

TEST_F(RunInstaller, AnEntryOfSomeoneElsesWithTheShortcutsNameIsKept)
{
    const QString desktop = core::GetSpecialFolder(QStringLiteral("DESKTOP"));
    // This entry has no X-Quorelle-Package key, so it isn't one of ours even though its file name
    // is the one the title Dyrene would get. The install has to move on to "Dyrene 2.desktop", and
    // the uninstall has to remove that one and leave this.
    test::writeFile(desktop + QStringLiteral("Dyrene.desktop"), "[Desktop Entry]\nType=Application\nName=Mine\nExec=true\n");
    const QByteArray foreign = readFile(desktop + QStringLiteral("Dyrene.desktop"));
    const std::optional<RunPackage> package = OpenPackage(ourPackage());
    ASSERT_TRUE(package);
    ASSERT_TRUE(InstallProject(*package, destination, {}));
    EXPECT_EQ(readFile(desktop + QStringLiteral("Dyrene.desktop")), foreign);
    EXPECT_EQ(execOf(desktop + QStringLiteral("Dyrene 2.desktop")).value(0), core::ViewerProgram());
    ASSERT_TRUE(UninstallPackage(QStringLiteral("Dyr"), [](const QString &) { return true; }));
    EXPECT_EQ(readFile(desktop + QStringLiteral("Dyrene.desktop")), foreign);
    EXPECT_FALSE(QFileInfo::exists(desktop + QStringLiteral("Dyrene 2.desktop")));
}

} // namespace

namespace {

/// The Danish texts the run window and the uninstall question show in Danish, and that must
/// not be seen in English.
const QSet<QString> kRunDanishTexts = {
    QStringLiteral("Quorelleprojektet:"),
    QStringLiteral("Vælg placering"),
    QStringLiteral("Installer projektet på harddisken: (anbefalet)"),
    QStringLiteral("Åben projekt"),
    QStringLiteral("Opret genvej"),
    QStringLiteral("Registrer filtype"),
    QStringLiteral("Afspil uden installation"),
    QStringLiteral("Annuller"),
    QStringLiteral("Ja"),
    QStringLiteral("Nej"),
};

// The search for Danish gets two sets: the window's fixed texts with the Danish side of the
// translation table as what must not show, and the table's English side as what may. New rows in
// the table are covered without a change here.
test::LanguageTexts runDanishTexts()
{
    test::LanguageTexts texts;
    texts.foreign = kRunDanishTexts;
    for (const core::TranslationRow &row : core::translationTable())
        texts.foreign << row.danish.toString();
    for (const core::TranslationRow &row : core::translationTable())
        texts.own << row.english.toString();
    texts.own << QStringLiteral("OK");
    return texts;
}

} // namespace

TEST_F(RunWindow, AnEnglishPackageShowsNoDanishAndEveryCaptionFits)
{
    const std::optional<RunPackage> package = OpenPackage(ourPackage("[Projekt]\r\nName=Dyr\r\nSprog=eng\r\nTitel=Dyrene\r\n"));
    ASSERT_TRUE(package);
    TForm1 form(*package);
    form.adjustSize();
    form.show();
    // Captions are measured against the room they have, so the window must be laid out and on the
    // screen before anything is read from it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // Every window the program has made, found rather than listed: each in English, whole,
    // every button named and a way out on its face.
    int windows = 0;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // Qt's class name includes the namespace, so this leaves the program's own windows and
        // skips helper windows that Qt makes. Hidden ones are skipped too, as they may never have
        // been laid out.
        if (!window->isVisible() || !QByteArray(window->metaObject()->className()).startsWith("quorelle::"))
            continue;
        ++windows;
        const QString name = test::widgetPlace(window);
        const QStringList left = runDanishTexts().leftovers(test::ReadableTexts(window));
        EXPECT_TRUE(left.isEmpty()) << name.toStdString() << ": " << left.join(QLatin1Char('\n')).toStdString();
        const QStringList cut = test::CaptionsCut(window);
        EXPECT_TRUE(cut.isEmpty()) << name.toStdString() << ": " << cut.join(QLatin1Char('\n')).toStdString();
        const QStringList unnamed = test::ButtonsWithoutName(window);
        EXPECT_TRUE(unnamed.isEmpty()) << name.toStdString() << ": " << unnamed.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(test::HasVisibleClose(window, {QStringLiteral("Cancel"), QStringLiteral("Close"), QStringLiteral("OK")}))
            << name.toStdString();
    }
    // Without this the case would pass if the loop had found no window at all.
    EXPECT_GE(windows, 1);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Quorelle project:"));
    EXPECT_EQ(form.findChild<QCheckBox *>(QStringLiteral("cbOpen"))->text(), QStringLiteral("Open the project"));
    EXPECT_EQ(form.findChild<QCheckBox *>(QStringLiteral("cbLink"))->text(), QStringLiteral("Create a shortcut"));
}

TEST_F(RunWindow, TheUninstallQuestionAndItsButtonsSpeakThePackagesLanguage)
{
    // In each row the program's own language is set to the other one: an English package with
    // "dan", a Danish one with "eng". The texts can then come from the package alone.
    const struct
    {
        const char *autorun;
        const char *sprog;
        const char *question;
        const char *yes;
        const char *no;
    } cases[] = {
        {"[Projekt]\r\nName=Dyr\r\nSprog=eng\r\nTitel=Dyrene\r\n", "dan", "Do you want to remove Dyrene from this computer?", "Yes", "No"},
        {"[Projekt]\r\nName=Dyr\r\nSprog=dan\r\nTitel=Dyrene\r\n", "eng", "Vil du fjerne Dyrene fra denne computer?", "Ja", "Nej"},
    };
    for (const auto &c : cases) {
        core::SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("Sprog"), QLatin1String(c.sprog));
        const std::optional<RunPackage> package = OpenPackage(ourPackage(c.autorun));
        ASSERT_TRUE(package);
        ASSERT_TRUE(InstallProject(*package, destination, {}));
        // The real message box, answered "no" as the user would.
        controls::WidgetDialogService boxes;
        // Replaces the fixture's scripted dialogs for this one call, so that real button captions
        // can be read. The service is a local of the loop, which is why the scripted one has to be
        // put back before the end of the round, or a pointer to a destroyed object would remain.
        core::setDialogService(&boxes);
        QString question;
        QStringList buttons;
        // The message box holds up RunProgram until it is answered, so the click is queued first
        // and runs while the box is open. The ASSERT in it leaves just the lambda, not the case.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            question = box->text();
            for (QAbstractButton *button : box->buttons())
                buttons << button->text();
            QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
        });
        EXPECT_EQ(RunProgram({QStringLiteral("--uninstall"), QStringLiteral("Dyr")}), 0);
        core::setDialogService(&dialogs);
        EXPECT_EQ(question, QString::fromUtf8(c.question));
        QStringList expected{QString::fromUtf8(c.yes), QString::fromUtf8(c.no)};
        // The order of the buttons depends on the platform's style, so both lists are sorted and
        // just the captions are compared.
        buttons.sort();
        expected.sort();
        EXPECT_EQ(buttons, expected);
        EXPECT_TRUE(QFileInfo::exists(destination + QStringLiteral("Dyr.qtp"))) << "no keeps the installation";
        // The no above left everything installed. This yes clears the files and the record, so the
        // next language starts without an installation.
        EXPECT_TRUE(UninstallPackage(QStringLiteral("Dyr"), [](const QString &) { return true; }));
    }
    // The interface language belongs to the whole program, and the Sprog key isn't among those the
    // fixture's destructor deletes, so both are put back here for later cases.
    core::setUILanguage(core::Language::Danish);
    core::SettingsIni().deleteKey(QStringLiteral("QTB"), QStringLiteral("Sprog"));
}

namespace {

/// The user's own folders that Run may write to: the per-user folder, the desktop, the menu
/// and the proposed place of installs. Files with their bytes, so an equal listing means
/// nothing appeared, went or changed.
QMap<QString, QByteArray> usersFolders()
{
    // Each folder gets an entry of its own, "there" or "missing", so that even an empty folder
    // made by Run shows as a change. File contents are stored as hashes, which keeps the maps
    // small and a failure message short while a changed byte still shows.
    QMap<QString, QByteArray> all;
    for (const QString &folder : {core::GetAppDataFolder(), core::GetSpecialFolder(QStringLiteral("DESKTOP")), ApplicationsFolder(),
                                  core::GetSpecialFolder(QStringLiteral("PERSONAL")) + QStringLiteral("QRProjects")}) {
        all.insert(folder, QByteArray(QFileInfo::exists(folder) ? "there" : "missing"));
        const QMap<QString, QByteArray> below = test::folderSnapshot(folder);
        for (auto it = below.cbegin(); it != below.cend(); ++it)
            all.insert(folder + QLatin1Char('/') + it.key(), QCryptographicHash::hash(it.value(), QCryptographicHash::Sha256));
    }
    return all;
}

/// A file of `size` bytes that begins with `head`, the rest a hole.
void writeSparse(const QString &file, const QByteArray &head, qint64 size)
{
    test::writeFile(file, head);
    QFile f(file);
    // ReadWrite keeps what was just written; WriteOnly would empty the file on opening. The resize
    // then extends it without writing data, so even 1 << 30, or 1,073,741,824 bytes, is made at
    // once. The function returns void because ASSERT needs that.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.resize(size));
}

} // namespace

// A stranger's package: its App folder holds a sound of a gibibyte. Run's window, then
// "Annuller", leaves every folder of the user's as it was; nothing was copied before the
// window showed.
TEST_F(RunWindow, AnnullerLeavesTheUsersFoldersAsTheyWere)
{
    const QString package = ourPackage();
    writeSparse(package + QStringLiteral("App/ny.lyd"), "RIFF\0\0\0\0WAVEfmt ", 1LL << 30);
    // Taken once the package is complete and before Run starts, so whatever differs afterwards was
    // done by Run.
    const QMap<QString, QByteArray> before = usersFolders();
    QString statusWhenShown;
    QTimer::singleShot(0, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *form = qobject_cast<TForm1 *>(widget); form && form->isVisible()) {
                statusWhenShown = form->lbProcess->text();
                QTest::mouseClick(form->btnCancel, Qt::LeftButton);
            }
    });
    EXPECT_EQ(RunProgram({package}), 0);
    EXPECT_EQ(statusWhenShown, QString());
    EXPECT_EQ(usersFolders(), before);
}

// After an install only the small shared files of their kinds are copied, and a package's
// icon is never another package's: the first package's BogP.ico once became the icon of every
// later install without one of its own.
TEST_F(RunWindow, OnlySmallSharedFilesOfTheirKindsAreCopiedAndAnIconServesItsOwnPackage)
{
    const QString first = ourPackage();
    writeSparse(first + QStringLiteral("App/ny.lyd"), "RIFF\0\0\0\0WAVEfmt ", 1LL << 30);
    test::writeFile(first + QStringLiteral("App/BigRed.cur"), "MZ not a cursor");
    ASSERT_TRUE(installThroughWindow(first, destination));
    // The pattern keeps paths without a slash, that is files directly in the per-user folder, and
    // so leaves out the record below Installed. Of the package's App folder just the icon got
    // through: the sound is too large and the file called BigRed.cur isn't a cursor. The icon
    // arrives as "BogP.ico" though the package spells it "bogP.ico".
    EXPECT_EQ(test::filesBelow(core::GetAppDataFolder()).filter(QRegularExpression(QStringLiteral("^[^/]*$"))),
              QStringList{QStringLiteral("BogP.ico")});

    // A second package without an icon of its own, whose App holds another BogP.ico.
    const QString second = scratch.path() + QStringLiteral("/Fisk/");
    core::AutorunInfo info;
    info.name = QStringLiteral("Fisk");
    QDir().mkpath(second);
    ASSERT_TRUE(core::WriteAutorunInf(second, info));
    test::writeFile(second + QStringLiteral("Data/Fisk.qtp"), "[Project]\r\nSidste=1\r\n");
    // The length is given because the bytes contain zeros, at which a plain string would end. The
    // icon must differ from the first package's, so that a mix-up between the two could be seen.
    test::writeFile(second + QStringLiteral("App/BogP.ico"), QByteArray("\0\0\1\0", 4) + "another icon");
    ASSERT_TRUE(installThroughWindow(second, scratch.path() + QStringLiteral("/Andet/")));
    platform::DesktopEntry entry;
    ASSERT_TRUE(entry.load(ApplicationsFolder() + QStringLiteral("quorelle-Fisk.desktop")));
    // Without a pack.ico of its own the package gets the program's installed icon, not the shared
    // BogP.ico that another package may have put there. The first package's entry still points to
    // its own installed icon.
    EXPECT_EQ(entry.value(QStringLiteral("Icon")), core::InstalledDataFolder() + QStringLiteral("data/bogP.ico"));
    ASSERT_TRUE(entry.load(ApplicationsFolder() + QStringLiteral("quorelle-Dyr.desktop")));
    EXPECT_EQ(entry.value(QStringLiteral("Icon")), destination + QStringLiteral("Dyr/billeder/pack.ico"));
}

// What an install leaves out is named in the log: a FIFO among the project's files and one in
// place of a shared file are neither opened nor copied, and the rest is installed.
TEST_F(RunWindow, WhatAnInstallLeavesOutIsNamedInTheLog)
{
    const QString package = ourPackage();
    ASSERT_TRUE(QDir().mkpath(package + QStringLiteral("Data/Dyr/lyd")));
    const QString inData = package + QStringLiteral("Data/Dyr/lyd/Hest.wav");
    const QString inApp = package + QStringLiteral("App/ny.lyd");
    // Opening a FIFO for reading blocks until someone writes to it, so the installer has to look
    // at the kind of file before opening it. One lies among the project's files and one among the
    // shared files, because two different parts of the install meet them, each with its own log
    // text.
    ASSERT_TRUE(test::makeSpecialFile(test::SpecialFile::Fifo, inData));
    ASSERT_TRUE(test::makeSpecialFile(test::SpecialFile::Fifo, inApp));
    // A reader that opened either would wait for ever: rescued, it fails the test instead.
    test::FifoRescue dataRescue(inData);
    test::FifoRescue appRescue(inApp);
    test::Warnings warnings;
    ASSERT_TRUE(installThroughWindow(package, destination));
    EXPECT_FALSE(dataRescue.rescued() || appRescue.rescued()) << "a FIFO was opened";
    EXPECT_TRUE(QFileInfo::exists(destination + QStringLiteral("Dyr/tekster/T1S1.rtf")));
    EXPECT_FALSE(QFileInfo::exists(destination + QStringLiteral("Dyr/lyd/Hest.wav")));
    EXPECT_FALSE(QFileInfo::exists(core::GetAppDataFolder() + QStringLiteral("Ny.lyd")));
    const QString log = warnings.texts.join(QLatin1Char('\n'));
    EXPECT_TRUE(log.contains(inData + QStringLiteral(" is no file or folder"))) << log.toStdString();
    EXPECT_TRUE(log.contains(inApp + QStringLiteral(" is no regular file"))) << log.toStdString();
}

// A package of twenty thousand small files: the copy runs beside the window, which shows the
// files copied of all, and "Annuller" stops it, takes away what it made and ends Run.
TEST_F(RunWindow, ALargeInstallShowsItsProgressAndAnnullerStopsItAndRemovesWhatItMade)
{
    const QString package = ourPackage();
    // The number is padded to five digits, so the names run from T00000.txt to T19999.txt.
    for (int i = 0; i < 20000; ++i)
        test::writeFile(package + QStringLiteral("Data/Dyr/tekster/T%1.txt").arg(i, 5, 10, QLatin1Char('0')), "tekst");
    const std::optional<RunPackage> opened = OpenPackage(package);
    ASSERT_TRUE(opened);
    const QString d = destination + QStringLiteral("ny/");
    const QMap<QString, QByteArray> before = usersFolders();
    // The window is driven step by step here and not by installThroughWindow, which would wait for
    // the end of the copy, whereas this case has to act in the middle of it.
    TForm1 form(*opened);
    form.edDestination->setText(d);
    form.cbOpen->setChecked(false);
    QSignalSpy ended(&form, &TForm1::ended);
    form.show();
    QTest::mouseClick(form.btnOK, Qt::LeftButton);
    ASSERT_TRUE(form.Installing());
    // The window answers while the files go: its bar counts them.
    while (form.pbCopy->value() < 100 && form.Installing())
        QTest::qWait(5);
    // The loop above ends at a hundred files or when the copy is over. In the second case there
    // would be nothing left to stop, so the case fails here with its reason and not in the checks
    // that follow.
    ASSERT_TRUE(form.Installing()) << "the copy ended before it could be stopped";
    EXPECT_TRUE(form.pbCopy->isVisible());
    // The four are the package's usual files: Dyr.qtp, Log.ini, T1S1.rtf and pack.ico. The bar's
    // range covers every file to be copied, known before the copy is done.
    EXPECT_EQ(form.pbCopy->maximum(), 20000 + 4);
    QTest::mouseClick(form.btnCancel, Qt::LeftButton);
    ASSERT_TRUE(ended.count() == 1 || ended.wait(30000));
    EXPECT_FALSE(form.Installing());
    EXPECT_FALSE(QFileInfo::exists(d)) << "the folder the install made goes with what it copied";
    // The per-user folder is part of this listing, so no shared file, shortcut or record may have
    // been left by the stopped install either.
    EXPECT_EQ(usersFolders(), before);
    EXPECT_FALSE(QFileInfo::exists(InstalledRecordsFolder() + QStringLiteral("Dyr.ini")));
}

// The folder chooser offers a new folder only where the caller asks for one: where to install
// does, the package to install from does not.
TEST_F(RunWindow, TheInstallFolderMayBeNewThePackageFolderNot)
{
    const std::optional<RunPackage> package = OpenPackage(ourPackage());
    TForm1 form(*package);
    // A cancelled choice is enough, as the case looks at how the folder was asked for and not at
    // what follows. It also leaves the window's destination alone.
    dialogs.answerFolder(std::nullopt);
    QTest::mouseClick(form.btnDestination, Qt::LeftButton);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().at(0).detail, QStringLiteral("newFolder"));

    dialogs.reset();
    QTemporaryDir noPackage;
    dialogs.answerFolder(std::nullopt);
    EXPECT_EQ(RunProgram({noPackage.path()}), 0);
    ASSERT_EQ(dialogs.shown().size(), 1);
    // An empty detail is how the scripted service shows a request without the new-folder option:
    // the package has to exist already, so making a folder there would be of no use.
    EXPECT_EQ(dialogs.shown().at(0).detail, QString());
}
