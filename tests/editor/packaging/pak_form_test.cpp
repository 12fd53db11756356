/*
 * Drives the packing window with simulated clicks and checks what ends up on disk, in the recorded
 * dialogs and on the form. The fixture builds a small Danish project beside a fake main window,
 * fixes the packing date and points the packages setting at a temporary folder. A typical test
 * alters that state, opens the window, clicks Start and compares files and dialog texts with exact
 * expectations. Language, settings, date source and the form itself are not members of the
 * fixture, so its destructor puts them back before the next test runs.
 */
#include "core/base/queued_messages.h"
#include "core/base/scripted_dialog_service.h"
#include "core/base/viewer_command_line.h"
#include "core/files/folders.h"
#include "core/files/program_folders.h"
#include "core/packaging/package_layout.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "core/text/ui_language.h"
#include "core/write_faults.h"
#include "editor/common/language/caption_routines.h"
#include "editor/fake_main_window.h"
#include "editor/mainwindow/main_commands.h"
#include "editor/packaging/pak_form.h"
#include "editor/packaging/windows_package.h"
#include "platform/desktop_entry.h"
#include "support/file_opener.h"
#include "support/folder_files.h"
#include "support/logged_warnings.h"
#include "support/manual_clock_scope.h"
#include "support/small_drive.h"
#include "support/stranger_project.h"
#include "support/test_project.h"
#include "support/waiting_clock_driver.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace quorelle;
using namespace quorelle::editor;
using quorelle::core::ScopedScriptedDialogs;
using quorelle::core::ScriptedDialogService;
using quorelle::test::FakeMainWindow;

namespace {

class PackWindow : public testing::Test
{
protected:
    PackWindow()
    {
        // Expected texts and folder names below are Danish unless a test switches the language
        // itself, so the language is fixed before the project is set up.
        core::setUILanguage(core::Language::Danish);
        // A fixed day keeps the dated folder name predictable: 5 March 2024 becomes "05-03-2024"
        // in packageFolder(). With the real date the expected paths would change daily.
        setPackageDateSource([] { return QDate(2024, 3, 5); });
        root = out.path() + QStringLiteral("/");
        // The form takes its packages folder from this setting, so writing it here keeps the
        // packages inside the temporary folder. Tests that need another place overwrite or delete
        // the key before they show the window.
        core::SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("QRPackDir"), root);
        window.setEditMode(true);
        useProject(QStringLiteral("Dyr"), "[Project]\r\nSidste=1\r\n[Side1]\r\nObjstr=\r\n");
    }
    // Runs while the members still exist, so the form is closed before the fake main window and
    // the scripted dialogs go away.
    ~PackWindow() override
    {
        // Drops the fixed date, which is held outside the fixture and would otherwise reach later
        // tests.
        setPackageDateSource({});
        core::SettingsIni().deleteKey(QStringLiteral("QTB"), QStringLiteral("QRPackDir"));
        // The form can outlive a test, so the choices a test may have left on it are undone: the
        // kind goes back to Linux and the local install box is cleared. Without this a test that
        // ends on the web kind would change what the next start() packs.
        if (TfmPak *pak = existingFmPak()) {
            pak->close();
            pak->cbWindowsMouseUp();
            pak->cbInstaller->setChecked(false);
        }
        core::setUILanguage(core::Language::Danish);
    }

    /// A project of our own name beside the fake window's.
    void useProject(const QString &name, const QByteArray &ini)
    {
        // The project file and its data folder share a name and lie side by side: "Dyr.qtb" next
        // to "Dyr/". Calling this again with the same name overwrites the ini and the text file
        // but leaves other files in the data folder alone.
        const QString folder = window.project().folder();
        test::writeFile(folder + name + QStringLiteral(".qtb"), ini);
        for (const char *sub : {"billeder", "lyd", "tekster"})
            QDir().mkpath(folder + name + QLatin1Char('/') + QLatin1String(sub));
        // One real text file gives the package something to copy. The "billeder" and "lyd" folders
        // stay empty until a test puts a file there.
        test::writeFile(folder + name + QStringLiteral("/tekster/T1S1.rtf"), "{\\rtf1 hej}");
        window.setProjectPath(folder, name, QStringLiteral(".qtb"));
        // The path alone is not enough: the window's ini document has to be loaded from the file
        // just written. ASSERT_TRUE returns from the enclosing function, which must therefore be
        // void; this is also why the check sits in a helper and not in the constructor.
        ASSERT_TRUE(window.ProjectIni().load(folder + name + QStringLiteral(".qtb")));
    }

    // Holds for the project name "Dyr", the Danish language and the fixed date together. A test
    // that changes one of these has to build its own path, as the English one does.
    QString packageFolder() const { return root + QStringLiteral("Quorelle pakninger/Dyr_Pakning_05-03-2024/"); }
    QString package() const { return packageFolder() + QStringLiteral("Package for Linux/"); }

    // Shows the window and clicks at once, so settings, project and language must be in place
    // before the call. Tests that choose a kind or tick a box in between do the two steps
    // themselves.
    void start()
    {
        ShowPackWindow();
        QTest::mouseClick(fmPak()->btnStartPak, Qt::LeftButton);
    }

    // Picks the texts of one kind of dialog in the order they were shown, counted since the record
    // was last emptied. Callers use value(0) where the list may be empty, as it then gives an
    // empty string, while first() and last() need at least one entry.
    QStringList messages(ScriptedDialogService::Kind kind) const
    {
        QStringList texts;
        for (const auto &shown : dialogs.shown())
            if (shown.kind == kind)
                texts << shown.text;
        return texts;
    }

    // Members are destroyed in reverse order, so the main window, declared first, outlives the
    // dialogs, the opener and the clock helpers.
    FakeMainWindow window;
    ScopedScriptedDialogs dialogs;
    test::FileOpener opener;
    test::ManualClockScope clock;
    test::WaitingClockDriver driver{50};
    // Removed with its contents when the fixture is destroyed, which clears away what was packed
    // below root.
    QTemporaryDir out;
    // Ends in a slash, and the tests append names to it directly.
    QString root;
};

// Covers the whole of a normal Linux run: what is replaced and kept in the dated folder, the
// package's file list, its control files, the end message and the state of the form afterwards.
TEST_F(PackWindow, StartBuildsTheDatedPackageFolderAndItsZip)
{
    // An earlier Linux package of that day and its zip are replaced; the HTML package of that
    // day and what the author put in the dated folder stay.
    test::writeFile(packageFolder() + QStringLiteral("Html package for Web - iPad - Android - Mac/index.html"), "html");
    test::writeFile(packageFolder() + QStringLiteral("Noter til pakken.txt"), "mine");
    test::writeFile(package() + QStringLiteral("stale.txt"), "old");
    test::writeFile(packageFolder() + QStringLiteral("Dyr.zip"), "old zip");

    start();

    // The comparison depends on order, here plain character order: capitals come before small
    // letters, so "Dyr.desktop" precedes "autorun.inf", and '.' comes before '/', so "Dyr.qtp"
    // precedes "Dyr/". A new packed file must be entered at its sorted place. "stale.txt" is
    // absent because the earlier package is replaced, not merged.
    const QStringList expected = {
        QStringLiteral("App/BigRed.cur"),
        QStringLiteral("App/bogP.ico"),
        QStringLiteral("Data/Dyr.qtp"),
        QStringLiteral("Data/Dyr/billeder/T_icon.jpg"),
        QStringLiteral("Data/Dyr/billeder/pack.ico"),
        QStringLiteral("Data/Dyr/billeder/pack.png"),
        QStringLiteral("Data/Dyr/tekster/T1S1.rtf"),
        QStringLiteral("Dyr.desktop"),
        QStringLiteral("autorun.inf"),
        QStringLiteral("run.sh"),
        QStringLiteral("setup.sh"),
    };
    EXPECT_EQ(test::filesBelow(package()), expected);
    EXPECT_EQ(QDir(packageFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("Dyr.zip"), QStringLiteral("Html package for Web - iPad - Android - Mac"),
                           QStringLiteral("Noter til pakken.txt"), QStringLiteral("Package for Linux")}));
    EXPECT_EQ(test::filesBelow(packageFolder() + QStringLiteral("Html package for Web - iPad - Android - Mac")),
              QStringList{QStringLiteral("index.html")});
    QFile notes(packageFolder() + QStringLiteral("Noter til pakken.txt"));
    ASSERT_TRUE(notes.open(QIODevice::ReadOnly));
    EXPECT_EQ(notes.readAll(), QByteArray("mine"));
    // The earlier zip held the 7 bytes "old zip", so a size above 100 can only come from a newly
    // written one.
    EXPECT_GT(QFileInfo(packageFolder() + QStringLiteral("Dyr.zip")).size(), 100) << "the zip is the new one";
    EXPECT_TRUE(QFileInfo(package() + QStringLiteral("run.sh")).isExecutable());

    QFile autorun(package() + QStringLiteral("autorun.inf"));
    ASSERT_TRUE(autorun.open(QIODevice::ReadOnly));
    // Compared byte for byte, so line ends must be CRLF and the keys must keep this order. The
    // project's ini has no title, and the expected "Titel" is the project name.
    EXPECT_EQ(autorun.readAll(),
              QByteArray("[Autorun]\r\nopen=run\r\nStartSilentFromCD=0\r\n[Projekt]\r\nSprog=dan\r\nName=Dyr\r\nTitel=Dyr\r\n"));
    const core::IniDocument packed(package() + QStringLiteral("Data/Dyr.qtp"));
    // The two keys live in differently spelled sections, "Projekt" and "Project", which are not
    // interchangeable. "SetScale" is not in the project's ini as written by useProject(), so its
    // value is added on the way to the package.
    EXPECT_EQ(packed.readString(QStringLiteral("Projekt"), QStringLiteral("Packed"), QString()), QStringLiteral("1"));
    EXPECT_EQ(packed.readString(QStringLiteral("Project"), QStringLiteral("SetScale"), QString()), QStringLiteral("1"));
    // Ties the packer to the lookup: the folder layout made here must be one in which
    // FindPackedProject() finds the project file.
    EXPECT_EQ(core::FindPackedProject(package()), package() + QStringLiteral("Data/Dyr.qtp"));
    // The package's own icons are made in the package: the project is left as it was.
    EXPECT_EQ(test::filesBelow(window.DataFolder()), QStringList{QStringLiteral("tekster/T1S1.rtf")});
    EXPECT_EQ(QImage(package() + QStringLiteral("Data/Dyr/billeder/pack.png")).size(), QSize(32, 32));

    // The message names the folder that holds the packages, while the file opener below is given
    // the dated folder inside it.
    EXPECT_EQ(messages(ScriptedDialogService::Kind::Information).value(0),
              QStringLiteral("Projektet ligger nu i mappen: ") + root + QStringLiteral("Quorelle pakninger/"));
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(opener.opened[0].toLocalFile(), packageFolder());
    // The window has closed by now, so isVisible() would be false for the mark as well.
    // isVisibleTo() asks whether it would show if the form were open.
    EXPECT_TRUE(fmPak()->imgWindowsOk->isVisibleTo(fmPak()));
    EXPECT_FALSE(fmPak()->isVisible()) << "the window closes at the end of the run";
    EXPECT_TRUE(fmPak()->btnStartPak->isEnabled());
}

// The package's page lists name the project's pages only: page "0", a number that is none and
// one the project never gave out are left out of the package (name and number together), each
// named in the log; the project's own lists stay as they are.
TEST_F(PackWindow, PageEntriesThatAreNoPagesOfTheProjectAreLeftOutOfThePackage)
{
    // The highest page number given out is 3, which sets the limit the page lists are judged by.
    // There is no [Side3] section, yet page 3 is expected to stay, so the limit decides and not
    // the section.
    useProject(QStringLiteral("Dyr"), "[Project]\r\nSidste=1\r\n[Siden]\r\nMaxSidetal=3\r\n[Side1]\r\nObjstr=\r\n");
    // The two lists belong together line by line: "Nul" is page 0, "Forside" 1, "Minus" -1,
    // "Under" 3, "Langt" 4 and "Slut" 1000000. Dropping a number without its name would shift the
    // names after it to wrong pages.
    const QByteArray names = "Nul\r\nForside\r\nMinus\r\nUnder\r\nLangt\r\nSlut\r\n";
    const QByteArray numbers = "0\r\n1\r\n-1\r\n3\r\n4\r\n1000000\r\n";
    test::writeFile(window.DataFolder() + QStringLiteral("tekster/sn.qtt"), names);
    test::writeFile(window.DataFolder() + QStringLiteral("tekster/st.qtt"), numbers);
    test::Warnings warnings;
    start();

    // Of 0, 1, -1, 3, 4 and 1000000 the package keeps 1, 3 and 1000000. Page 4 lies above the
    // limit of 3, but 1000000 is kept even though it is larger still, so a plain "greater than the
    // limit" check would break this.
    EXPECT_EQ(test::fileBytes(package() + QStringLiteral("Data/Dyr/tekster/st.qtt")), QByteArray("1\r\n3\r\n1000000\r\n"));
    EXPECT_EQ(test::fileBytes(package() + QStringLiteral("Data/Dyr/tekster/sn.qtt")), QByteArray("Forside\r\nUnder\r\nSlut\r\n"));
    EXPECT_EQ(test::fileBytes(window.DataFolder() + QStringLiteral("tekster/st.qtt")), numbers);
    EXPECT_EQ(test::fileBytes(window.DataFolder() + QStringLiteral("tekster/sn.qtt")), names);
    // The log names the project's own list and not the copy in the package, with lines counted
    // from 1, so that the author can find the entry.
    const QString numbersFile = window.DataFolder() + QStringLiteral("tekster/st.qtt");
    const QString log = warnings.texts.join(QLatin1Char('\n'));
    for (const QString &left : {numbersFile + QStringLiteral(", line 1: \"0\" is no page of the project"),
                                numbersFile + QStringLiteral(", line 3: \"-1\" is no page number"),
                                numbersFile + QStringLiteral(", line 5: \"4\" is no page of the project")})
        EXPECT_TRUE(log.contains(left)) << left.toStdString() << "\n" << log.toStdString();
}

// Checks that the language reaches the folder names, autorun.inf and the packed project file.
TEST_F(PackWindow, EnglishPacksNameTheFolderAndLanguageInEnglish)
{
    core::setUILanguage(core::Language::English);
    // The interface language and the stored "Sprog" setting are separate, and the test sets both.
    // The destructor does not remove "Sprog", so the test deletes it itself right after the run,
    // ahead of the checks.
    core::SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("Sprog"), QStringLiteral("eng"));
    start();
    core::SettingsIni().deleteKey(QStringLiteral("QTB"), QStringLiteral("Sprog"));
    const QString english = root + QStringLiteral("Quorelle packages/Dyr_Package_05-03-2024/Package for Linux/");
    EXPECT_EQ(core::ReadAutorunInf(english).language, QStringLiteral("eng"));
    const core::IniDocument packed(english + QStringLiteral("Data/Dyr.qtp"));
    EXPECT_EQ(packed.readString(QStringLiteral("Projekt"), QStringLiteral("Sprog"), QString()), QStringLiteral("eng"));
}

// Takes three roots that cannot hold packages: a plain file, the file system's root and a path
// that does not exist. Each must give the message with the path exactly as it was stored, followed
// by one folder chooser.
TEST_F(PackWindow, ARootThatCannotTakePackagesAsksForAnotherFolder)
{
    const QString asFile = out.filePath(QStringLiteral("a file"));
    test::writeFile(asFile, "x");
    for (const QString &bad : {asFile, QStringLiteral("/"), QStringLiteral("/nonexistent-mount/x/")}) {
        core::SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("QRPackDir"), bad);
        start();
        EXPECT_EQ(messages(ScriptedDialogService::Kind::Information).value(0),
                  QStringLiteral("Quorelle kan ikke få adgang til mappen: \"") + bad +
                      QStringLiteral("\". Vælg et andet sted at gemme pakningen"))
            << qPrintable(bad);
        EXPECT_EQ(messages(ScriptedDialogService::Kind::Folder).size(), 1) << qPrintable(bad);
        // Guards the "/" case: the packages folder must not have been made at the top of the file
        // system.
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/Quorelle pakninger")));
        // Empties the record between rounds. Otherwise value(0) would still give the first root's
        // message and the number of choosers would grow.
        const_cast<QList<ScriptedDialogService::Shown> &>(dialogs.shown()).clear();
    }
}

// An account without a Desktop folder could not pack: the default folder was refused in
// Danish even in English, and the chooser opened on the missing folder. It packs into
// Documents, as projects are kept there; a chosen folder that is gone is told in English and
// the chooser opens on the nearest folder that is there.
TEST_F(PackWindow, WithoutADesktopFolderThePackageGoesToDocumentsAndMessagesSpeakEnglish)
{
    core::setUILanguage(core::Language::English);
    // Without the key the form falls back on its default folder, which is the case under test
    // here.
    core::SettingsIni().deleteKey(QStringLiteral("QTB"), QStringLiteral("QRPackDir"));
    const QString desktop = core::GetSpecialFolder(QStringLiteral("DESKTOP"));
    const QString documents = core::GetSpecialFolder(QStringLiteral("PERSONAL"));
    ASSERT_TRUE(QDir(desktop).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(documents));
    const QString packages = documents + QStringLiteral("Quorelle packages/");
    // A package left from an earlier run would make the check for autorun.inf pass without
    // anything being packed.
    QDir(packages).removeRecursively();

    start();
    EXPECT_TRUE(messages(ScriptedDialogService::Kind::Information).filter(QStringLiteral("access")).isEmpty())
        << qPrintable(messages(ScriptedDialogService::Kind::Information).join(u'|'));
    EXPECT_TRUE(messages(ScriptedDialogService::Kind::Folder).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(packages + QStringLiteral("Dyr_Package_05-03-2024/Package for Linux/autorun.inf")));
    // Packing into Documents must not bring the missing Desktop folder back as a side effect.
    EXPECT_FALSE(QFileInfo::exists(desktop));
    QDir(packages).removeRecursively();

    const_cast<QList<ScriptedDialogService::Shown> &>(dialogs.shown()).clear();
    // Neither "stick" nor the folder below it exists, so the nearest existing folder is the
    // temporary one, and that is where the chooser is expected to open.
    const QString gone = out.path() + QStringLiteral("/stick/Quorelle packages/");
    core::SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("QRPackDir"), gone);
    start();
    EXPECT_EQ(messages(ScriptedDialogService::Kind::Information).value(0),
              QStringLiteral("Quorelle cannot access the folder: \"") + gone + QStringLiteral("\". Choose another place to save the package"));
    EXPECT_EQ(messages(ScriptedDialogService::Kind::Folder), QStringList{out.path()});
    // The Desktop folder is shared with other tests, for example the local install that puts its
    // shortcut there, so it is made again.
    QDir().mkpath(desktop);
}

// Lets one copy fail halfway through the run and checks that the run stops there, with one warning
// and no sign of success.
TEST_F(PackWindow, AFailingDataCopyIsReportedAndNotCalledDone)
{
    // Written before the limit applies. The file has 409,600 bytes against a limit of 204,800, so
    // the project itself is intact and the copy is what fails.
    test::writeFile(window.DataFolder() + QStringLiteral("lyd/big.wav"), QByteArray(400 * 1024, 'x'));
    {
        // The limit holds for this block only, so that the checks after it run without it.
        test::FileSizeLimit limit(200 * 1024);
        ASSERT_TRUE(limit.active());
        start();
    }
    const QStringList warnings = messages(ScriptedDialogService::Kind::Warning);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("Pakningen kunne ikke gøres færdig. Denne fil kunne ikke skrives: ")));
    EXPECT_TRUE(messages(ScriptedDialogService::Kind::Information).isEmpty()) << "no end message";
    // Its absence shows that the run did not go on to the control files after the failed copy.
    EXPECT_FALSE(QFileInfo::exists(package() + QStringLiteral("autorun.inf")));
    EXPECT_FALSE(fmPak()->imgWindowsOk->isVisibleTo(fmPak()));
}

// A drive that fills up during the pack: the failed file is told with why, no success
// follows, and nothing of the half-made package is left beside the author's other files (no
// dated folder, no package being built, no file of 0 bytes).
TEST_F(PackWindow, AFullDriveIsToldAndLeavesNoHalfPackage)
{
    test::writeFile(window.DataFolder() + QStringLiteral("lyd/big.wav"), QByteArray(400 * 1024, 'x'));
    const QString packages = root + QStringLiteral("Quorelle pakninger");
    // Mounted on the packages folder itself, so the temporary folder around it is not affected.
    // The sound file of 400 KiB cannot fit in 256 KiB. Where mounting is not possible the test is
    // skipped, not failed.
    test::SmallDrive drive(packages, "256k");
    if (!drive.mounted())
        GTEST_SKIP() << drive.whyNotMounted();
    // Has to be written after mounting, since a file put there earlier would be hidden beneath the
    // mounted drive.
    test::writeFile(packages + QStringLiteral("/Mine noter.txt"), "mine");

    start();
    QCoreApplication::processEvents();

    EXPECT_TRUE(messages(ScriptedDialogService::Kind::Information).isEmpty()) << "no success is told";
    const QStringList told = messages(ScriptedDialogService::Kind::Warning);
    ASSERT_EQ(told.size(), 1) << qPrintable(told.join(QStringLiteral("\n--\n")));
    // The warning must give the file's place in the finished package, even though the folder is
    // gone again by the time it is read.
    EXPECT_TRUE(told.first().startsWith(QStringLiteral("Pakningen kunne ikke gøres færdig. Denne fil kunne ikke skrives: ")
                                        + QDir::toNativeSeparators(package() + QStringLiteral("Data/Dyr/lyd/big.wav"))))
        << qPrintable(told.first());
    EXPECT_TRUE(told.first().endsWith(QStringLiteral("Der er ikke plads på drevet."))) << qPrintable(told.first());
    // Hidden entries are listed too, so a leftover working folder with a leading dot would also
    // fail the comparison.
    const QStringList left = QDir(packages).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    EXPECT_EQ(left, QStringList{QStringLiteral("Mine noter.txt")}) << qPrintable(left.join(QLatin1Char(' ')));
    EXPECT_EQ(test::fileBytes(packages + QStringLiteral("/Mine noter.txt")), "mine");
    EXPECT_FALSE(fmPak()->imgWindowsOk->isVisibleTo(fmPak()));
    EXPECT_TRUE(fmPak()->btnStartPak->isEnabled());
}

// "Pak" with the project's stick pulled began to pack and failed at its first copy, blaming a
// file of the packages folder (the Desktop), which was there. The project that cannot be read
// is named with why, for each kind of package, and nothing is begun.
TEST_F(PackWindow, AProjectWhoseDriveIsGoneIsNamedWithWhyAndNothingIsBegun)
{
    // cleanPath() drops a trailing slash. With the slash left on, adding ".pulled" would name an
    // entry inside the folder instead of a sibling, and the rename would fail.
    const QString folder = QDir::cleanPath(window.project().folder());
    const QString projectFile = window.ProjectFolder() + QStringLiteral("Dyr.qtb");
    for (const char *kind : {"Linux", "Html"}) {
        SCOPED_TRACE(kind);
        dialogs.reset();
        ShowPackWindow();
        if (qstrcmp(kind, "Html") == 0)
            fmPak()->cbWebMouseUp();
        else
            fmPak()->cbWindowsMouseUp();
        // The folder disappears after the window is shown and the kind is chosen, but before the
        // click, so Start itself must notice that the project can no longer be read.
        ASSERT_TRUE(QDir().rename(folder, folder + QStringLiteral(".pulled")));
        QTest::mouseClick(fmPak()->btnStartPak, Qt::LeftButton);
        // Shows messages that were queued during the run, so that they are in the record before it
        // is read.
        core::ShowQueuedMessages();
        // Put back before the checks, because the next round and the fixture's clean-up need the
        // project in its place.
        ASSERT_TRUE(QDir().rename(folder + QStringLiteral(".pulled"), folder));

        EXPECT_TRUE(messages(ScriptedDialogService::Kind::Information).isEmpty());
        const QStringList told = messages(ScriptedDialogService::Kind::Warning);
        ASSERT_EQ(told.size(), 1) << qPrintable(told.join(QStringLiteral("\n--\n")));
        EXPECT_EQ(told.first(), QStringLiteral("Projektet kan ikke pakkes, for det kan ikke læses:\n")
                                    + QDir::toNativeSeparators(projectFile)
                                    + QStringLiteral("\n\nMappen findes ikke længere. Er drevet taget ud?"));
        // Nothing may be begun, so not a single file is allowed below the packages root after
        // either kind.
        EXPECT_TRUE(test::filesBelow(root).isEmpty()) << qPrintable(test::filesBelow(root).join(QLatin1Char(' ')));
        EXPECT_TRUE(fmPak()->btnStartPak->isEnabled());
    }
}

// A picture of the project that is a link to the author's own files would carry them to the
// package's users, and a link travels as a link to a place they do not have: the package takes
// the contents of the project's files, leaves such a link out and names it in its end message.
TEST_F(PackWindow, APictureLinkedFromOutsideTheProjectIsLeftOutAndNamed)
{
    QTemporaryDir pictures;
    test::writeFile(pictures.filePath(QStringLiteral("foto.png")), "png");
    ASSERT_TRUE(QFile::link(pictures.filePath(QStringLiteral("foto.png")), window.DataFolder() + QStringLiteral("billeder/foto.png")));
    // A link that stays inside the project travels as the file it leads to.
    ASSERT_TRUE(QFile::link(window.DataFolder() + QStringLiteral("tekster/T1S1.rtf"), window.DataFolder() + QStringLiteral("tekster/T2S1.rtf")));

    start();

    // Leaving out a link is not a failure: the run gives its normal end message, with the list as
    // the last part, and the zip is still made. The path is given relative to the data folder.
    EXPECT_TRUE(messages(ScriptedDialogService::Kind::Warning).isEmpty());
    const QString end = messages(ScriptedDialogService::Kind::Information).value(0);
    EXPECT_TRUE(end.endsWith(QStringLiteral("\n\nDisse filer fører ud af projektet og er ikke kommet med i pakningen:\n"
                                            "billeder/foto.png")))
        << end.toStdString();
    EXPECT_TRUE(QFileInfo::exists(packageFolder() + QStringLiteral("Dyr.zip")));
    const QString data = package() + QStringLiteral("Data/Dyr/");
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("billeder/foto.png")));
    EXPECT_EQ(test::fileBytes(data + QStringLiteral("tekster/T2S1.rtf")), QByteArray("{\\rtf1 hej}"));
    // Visits everything in the package, hidden entries included. QDir::System is needed because Qt
    // leaves out links with a missing target without it, and those are just what must not be
    // there.
    QDirIterator it(package(), QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        EXPECT_FALSE(entry.isSymLink()) << entry.filePath().toStdString();
    }
}

// "Pak til Linux" of a project whose data folder led to the home folder put the whole home
// folder in the package and its zip (the private key and documents included), and packing to
// a desktop inside it copied the package into itself level by level. Both kinds of pack
// refuse such a project with the reason, also where it is a sub-project linked below the
// packed one, and pack nothing: no packages folder is made and the place the link leads to
// is as it was, file by file.
TEST_F(PackWindow, AProjectOrSubProjectWhoseDataFolderLeadsOutIsRefusedAndNothingIsPacked)
{
    QTemporaryDir stranger;
    const QString packages = root + QStringLiteral("Quorelle pakninger");
    // Runs through each way of linking the data folder, as the packed project or as a sub-project
    // below it, and for both kinds of package. The trace text tells which combination failed.
    for (const test::LinkedDataFolder &how : test::linkedDataFolders(stranger.path())) {
        for (const bool subProject : {false, true}) {
            for (const bool web : {false, true}) {
                SCOPED_TRACE(std::string(how.what) + (subProject ? ", linked below" : "") + (web ? ", Html" : ", Linux"));
                QString refused;
                if (subProject) {
                    // The round before made "Gaarden" the current project, so "Dyr" has to be set
                    // up again before a sub-project is placed below it.
                    useProject(QStringLiteral("Dyr"), "[Project]\r\nSidste=1\r\n[Side1]\r\nObjstr=\r\n");
                    // The sub-project lies in the packed project's data folder at the depth the
                    // relative link needs ("Dyr/a/b/Sub").
                    refused = test::writeProjectBesideLink(window.DataFolder().chopped(1), QStringLiteral("Sub"),
                                                           "[Project]\r\n[Side1]\r\nObjstr=\r\n", how);
                } else {
                    refused = test::writeProjectBesideLink(stranger.path(), QStringLiteral("Gaarden"),
                                                           "[Project]\r\nSidste=1\r\n[Side1]\r\nObjstr=\r\n", how);
                    // The misplaced project becomes the one to pack, and its ini is loaded as
                    // useProject() would do. useProject() itself is not usable here because it
                    // would make a real data folder where the link belongs.
                    window.setProjectPath(QFileInfo(refused).absolutePath() + QLatin1Char('/'), QStringLiteral("Gaarden"),
                                          QStringLiteral(".qtb"));
                    ASSERT_TRUE(window.ProjectIni().load(refused));
                }
                // Taken after the link is made and before the click, so a difference later on is
                // the work of the packer and not of the set-up.
                const QMap<QString, QByteArray> before = test::watchedPlace(how);
                dialogs.reset();
                ShowPackWindow();
                if (web)
                    fmPak()->cbWebMouseUp();
                else
                    fmPak()->cbWindowsMouseUp();
                QTest::mouseClick(fmPak()->btnStartPak, Qt::LeftButton);
                QCoreApplication::processEvents();

                const QStringList warnings = messages(ScriptedDialogService::Kind::Warning);
                ASSERT_EQ(warnings.size(), 1) << warnings.join(QLatin1String(" | ")).toStdString();
                // In the sub-project rounds the refusal must name the sub-project's file and not
                // the packed project above it.
                EXPECT_TRUE(warnings.first().startsWith(test::misplacedProjectRefusal(QDir::cleanPath(refused))))
                    << warnings.first().toStdString();
                EXPECT_TRUE(messages(ScriptedDialogService::Kind::Information).isEmpty()) << "no end message";
                EXPECT_FALSE(QFileInfo::exists(packages)) << "nothing packed";
                EXPECT_EQ(test::watchedPlace(how), before);
                EXPECT_FALSE(fmPak()->imgWindowsOk->isVisibleTo(fmPak()));
                EXPECT_FALSE(fmPak()->imgWebOk->isVisibleTo(fmPak()));
                // Clears the names for the next round. Chopping the 4 characters of ".qtb" turns
                // "Gaarden.qtb" into "Gaarden", the link beside it; removing a link leaves the
                // place it leads to untouched.
                QFile::remove(refused);
                QFile::remove(refused.chopped(4));
            }
        }
    }
}

// A package goes nowhere inside the data folder it copies, named there or through a link to
// it: the copy would meet itself. Refused with the reason before anything is made there.
TEST_F(PackWindow, APackagesFolderInsideTheProjectIsRefusedWithTheReason)
{
    QTemporaryDir elsewhere;
    const QString throughLink = elsewhere.path() + QStringLiteral("/skrivebord");
    ASSERT_TRUE(QFile::link(window.DataFolder() + QStringLiteral("billeder"), throughLink));
    // The same folder is named twice, once directly and once through a link outside the project. A
    // comparison of path texts would catch only the first, so links have to be resolved before
    // deciding.
    for (const QString &inside : {window.DataFolder() + QStringLiteral("billeder/"), throughLink + QLatin1Char('/')}) {
        for (const bool web : {false, true}) {
            SCOPED_TRACE(inside.toStdString() + (web ? ", Html" : ", Linux"));
            core::SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("QRPackDir"), inside);
            const QMap<QString, QByteArray> before = test::folderSnapshot(window.DataFolder());
            dialogs.reset();
            ShowPackWindow();
            if (web)
                fmPak()->cbWebMouseUp();
            else
                fmPak()->cbWindowsMouseUp();
            QTest::mouseClick(fmPak()->btnStartPak, Qt::LeftButton);
            QCoreApplication::processEvents();
            // The whole list is compared, so exactly one warning may appear. It gives the path as
            // it was set, not the folder the link leads to.
            EXPECT_EQ(messages(ScriptedDialogService::Kind::Warning),
                      QStringList{QString::fromUtf8("Pakningen kan ikke gemmes inde i det projekt, der pakkes. Vælg et andet "
                                                    "sted at gemme pakningen: ")
                                  + inside + QStringLiteral("Quorelle pakninger/")});
            EXPECT_TRUE(messages(ScriptedDialogService::Kind::Information).isEmpty());
            EXPECT_EQ(test::folderSnapshot(window.DataFolder()), before);
        }
    }
}

TEST_F(PackWindow, ANameThatIsNoFolderNameIsRefusedBeforeAnythingIsDeleted)
{
    test::writeFile(root + QStringLiteral("Quorelle pakninger/keep.txt"), "keep");
    // ".." is a valid piece of a path but not a folder name, and joined to the project's folder it
    // would lead to the folder above.
    window.setProjectPath(window.project().folder(), QStringLiteral(".."), QStringLiteral(".qtb"));
    start();
    EXPECT_TRUE(messages(ScriptedDialogService::Kind::Warning).value(0).startsWith(
        QStringLiteral("Projektets navn kan ikke bruges som mappenavn: ")));
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("Quorelle pakninger/keep.txt")));
    // Besides keep.txt there may be nothing: the name must be refused before a dated folder is
    // made.
    EXPECT_EQ(QDir(root + QStringLiteral("Quorelle pakninger")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 1);
}

// With the local install box ticked, the packed file goes beside the project, and a desktop entry
// is made that opens it in the viewer.
TEST_F(PackWindow, LocalInstallReplacesAReadOnlyPackedFileAndLinksTheViewer)
{
    const QString target = window.ProjectFolder() + QStringLiteral("Dyr.qtp");
    test::writeFile(target, "old");
    // Without write permission a plain open for writing fails for an ordinary user, so the old
    // file has to be replaced and not overwritten in place.
    QFile::setPermissions(target, QFileDevice::ReadOwner);
    ShowPackWindow();
    fmPak()->cbInstaller->setChecked(true);
    QTest::mouseClick(fmPak()->btnStartPak, Qt::LeftButton);

    QFile packed(target);
    ASSERT_TRUE(packed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(packed.readAll().startsWith("[Project]"));

    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) + QStringLiteral("/Dyr.desktop");
    platform::DesktopEntry entry;
    ASSERT_TRUE(entry.load(desktop));
    const QStringList exec = platform::DesktopEntry::splitExecLine(entry.value(QStringLiteral("Exec")));
    ASSERT_FALSE(exec.isEmpty());
    EXPECT_EQ(exec[0], core::ViewerProgram());
    // Feeds the arguments of the Exec line back through the viewer's own parser, so quoting and
    // option format are tested together: what comes out must be the packed file.
    EXPECT_EQ(core::ParseViewerCommandLine(exec.mid(1)).projectPath, target);
    EXPECT_TRUE(entry.value(QStringLiteral("Icon")).endsWith(QStringLiteral("bogP.ico")));
    // The shortcut lies on the account's Desktop and not in the temporary folder, so the fixture
    // would not remove it.
    QFile::remove(desktop);
}

TEST_F(PackWindow, KindBoxesActAsRadioButtonsAndVideosShowTheConversionGroup)
{
    ShowPackWindow();
    TfmPak *pak = fmPak();
    QTest::mouseClick(pak->cbWeb, Qt::LeftButton);
    EXPECT_TRUE(pak->cbWeb->isChecked());
    EXPECT_FALSE(pak->cbWindows->isChecked());
    EXPECT_TRUE(pak->pnlWeb->isVisible());
    EXPECT_FALSE(pak->pnlWindows->isVisible());
    EXPECT_FALSE(pak->gbConvertVideo->isVisible()) << "a project without video";
    // A second click on the chosen kind must not clear it, or no kind would be left to pack.
    QTest::mouseClick(pak->cbWeb, Qt::LeftButton);
    EXPECT_TRUE(pak->cbWeb->isChecked()) << "the chosen kind stays chosen";

    // The name is in capitals and the content is no real video, so the project counts as having
    // video by its file name, whatever the case of the extension.
    test::writeFile(window.DataFolder() + QStringLiteral("billeder/V1S1.MP4"), "video");
    QTest::mouseClick(pak->cbWindows, Qt::LeftButton);
    EXPECT_TRUE(pak->cbWindows->isChecked());
    EXPECT_FALSE(pak->cbWeb->isChecked());
    // The window is already open when the file arrives. Switching to Linux and back makes the form
    // look again.
    QTest::mouseClick(pak->cbWeb, Qt::LeftButton);
    EXPECT_TRUE(pak->gbConvertVideo->isVisible());
}

TEST_F(PackWindow, ChangingTheKindOrReopeningMovesNeitherTheWindowNorStart)
{
    test::writeFile(window.DataFolder() + QStringLiteral("billeder/V1S1.MP4"), "video");
    ShowPackWindow();
    TfmPak *pak = fmPak();
    EXPECT_TRUE(pak->cbWindows->inherits("QRadioButton") && pak->cbWeb->inherits("QRadioButton"))
        << "the kinds look like a choice of one";
    // Activating the layout carries out pending changes first. Without it the button's position
    // could still be the one from before the click.
    const auto startAt = [pak] {
        pak->layout()->activate();
        return pak->btnStartPak->mapTo(pak, QPoint(0, 0));
    };
    const QSize size = pak->size();
    const QPoint start = startAt();
    // Ends on the web kind, so the check after the loop shows that the conversion group was really
    // visible while size and position held still.
    for (QAbstractButton *kind : {static_cast<QAbstractButton *>(pak->cbWeb), static_cast<QAbstractButton *>(pak->cbWindows),
                                  static_cast<QAbstractButton *>(pak->cbWeb)}) {
        QTest::mouseClick(kind, Qt::LeftButton);
        SCOPED_TRACE(kind->objectName().toStdString());
        EXPECT_EQ(pak->size(), size);
        EXPECT_EQ(startAt(), start);
    }
    EXPECT_TRUE(pak->gbConvertVideo->isVisible());
    // Moved by the author, closed and opened again: where it was left, as large as before.
    pak->move(pak->pos() + QPoint(37, 23));
    const QPoint placed = pak->pos();
    pak->close();
    ShowPackWindow();
    EXPECT_EQ(pak->pos(), placed);
    EXPECT_EQ(pak->size(), size);
}

// An author whose packages go to a folder on a long path sees it shortened in the middle, the
// whole path in its tip, and a window of the size a short folder gives.
TEST_F(PackWindow, AFolderOnALongPathIsShortenedInTheMiddleAndTheWindowKeepsItsSize)
{
    ShowPackWindow();
    TfmPak *pak = fmPak();
    // The size with the short temporary folder is the measure for both later openings.
    const QSize size = pak->size();
    pak->close();
    QString deep = QStringLiteral("/home/forfatter");
    // The start has 15 characters and each turn adds 27, so the loop stops after 15 turns at 420;
    // with the ending added the path has 440, far more than the label can show.
    while (deep.size() < 400)
        deep += QStringLiteral("/en-mappe-med-et-langt-navn");
    deep += QStringLiteral("/Quorelle pakninger/");
    // The window is closed while the setting changes, as the label is expected to follow it when
    // the window is shown again. The folder need not exist merely to be shown.
    core::SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("QRPackDir"), deep);
    ShowPackWindow();
    pak->layout()->activate();

    EXPECT_EQ(pak->size(), size);
    const QString shown = pak->lbOutputdir->text();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("/home/forfatter/"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("/Quorelle pakninger/"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    // Measured with the label's own font against its inner width, so the shortened text must fit
    // without being cut off at the edge.
    EXPECT_LE(pak->lbOutputdir->fontMetrics().horizontalAdvance(shown), pak->lbOutputdir->contentsRect().width());
    EXPECT_EQ(pak->lbOutputdir->toolTip(), deep);

    // A short folder is shown whole.
    const QString near = QStringLiteral("/home/forfatter/Skrivebord/");
    core::SettingsIni().writeString(QStringLiteral("QTB"), QStringLiteral("QRPackDir"), near);
    pak->close();
    ShowPackWindow();
    EXPECT_EQ(pak->lbOutputdir->text(), near);
    EXPECT_EQ(pak->size(), size);
}

TEST_F(PackWindow, OptionsAreWrittenAtOnceAndTheTitleFollowsTheDesktopRoot)
{
    ShowPackWindow();
    TfmPak *pak = fmPak();
    // On its indicator: a check box stretched by the layout reacts only there and on its text.
    QTest::mouseClick(pak->cbStayOnTop, Qt::LeftButton, {}, QPoint(6, pak->cbStayOnTop->height() / 2));
    ASSERT_TRUE(pak->cbStayOnTop->isChecked());
    // A fresh document read from the file shows that the choice has reached the disk and not just
    // the window's copy in memory.
    const core::IniDocument onDisk(window.ProjectFolder() + QStringLiteral("Dyr.qtb"));
    EXPECT_TRUE(onDisk.readBool(QStringLiteral("Project"), QStringLiteral("StayOnTop"), false));
    EXPECT_TRUE(onDisk.readBool(QStringLiteral("Project"), QStringLiteral("SetScale"), false)) << "written when missing";
    // setText() emits textChanged but not textEdited, so saving has to hang on a signal that also
    // comes when the text is set by code.
    pak->edTitle->setText(QStringLiteral("Husdyr"));
    // Read from disk again, since onDisk was loaded before the title changed.
    EXPECT_EQ(core::IniDocument(window.ProjectFolder() + QStringLiteral("Dyr.qtb"))
                  .readString(QStringLiteral("Project"), QStringLiteral("Titel"), QString()),
              QStringLiteral("Husdyr"));
}

TEST_F(PackWindow, ShortcutPicturesBecomeA32PixelIconAndNonPicturesChangeNothing)
{
    const QString billeder = window.DataFolder() + QStringLiteral("billeder/");
    // A wide picture shows that proportions are kept: 64 x 16 scaled to a width of 32 gives a
    // height of 8, so rows 0 to 7 are blue and the rest is empty.
    QImage wide(64, 16, QImage::Format_RGB32);
    wide.fill(qRgb(0, 0, 255));
    ASSERT_TRUE(wide.save(billeder + QStringLiteral("wide.png")));
    // The answer must be in place before the click, because the file dialog is asked for during
    // it.
    dialogs.answerOpenFile(billeder + QStringLiteral("wide.png"));
    ShowPackWindow();
    QTest::mouseClick(fmPak()->lbShortcutIcon, Qt::LeftButton);

    const QImage icon(billeder + QStringLiteral("pack.ico"));
    // Row 4 lies inside the 8 picture rows and row 20 below them, so the two alpha checks tell a
    // picture at the top from one that is centred or stretched.
    ASSERT_EQ(icon.size(), QSize(32, 32));
    EXPECT_EQ(qAlpha(icon.pixel(5, 4)), 255) << "the picture fills 32 x 8 at the top";
    EXPECT_EQ(qAlpha(icon.pixel(5, 20)), 0) << "below it the icon is transparent";
    EXPECT_FALSE(QFileInfo::exists(billeder + QStringLiteral("pack.png"))) << "packing makes that, in the package";
    EXPECT_EQ(fmPak()->ShortcutIconFile(), billeder + QStringLiteral("pack.ico"));

    QFile before(billeder + QStringLiteral("pack.ico"));
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    // The first has the right extension but no picture in it. The second looks like a PNG but
    // claims 900 million pixels, so its size must be judged before memory is set aside. Neither
    // may alter the icon chosen earlier.
    for (const QByteArray &bad : {QByteArray("not a picture"),
                                  // A PNG header claiming 30,000 x 30,000 pixels.
                                  QByteArray::fromHex("89504e470d0a1a0a0000000d49484452000075300000753008020000000000000000")}) {
        test::writeFile(billeder + QStringLiteral("bad.png"), bad);
        dialogs.answerOpenFile(billeder + QStringLiteral("bad.png"));
        QTest::mouseClick(fmPak()->lbShortcutIcon, Qt::LeftButton);
        QFile after(billeder + QStringLiteral("pack.ico"));
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), bytes);
    }
}

TEST_F(PackWindow, CaptionsFollowTheLanguageAndTheMainWindowCommandOpensTheWindow)
{
    // Called for its effect: the form must exist before its caption routine is run by name.
    fmPak();
    core::setUILanguage(core::Language::English);
    ASSERT_TRUE(RunCaptionRoutine(QStringLiteral("TfmPak")));
    EXPECT_EQ(fmPak()->cbWindows->text(), QStringLiteral("Create Linux package"));
    EXPECT_EQ(fmPak()->windowTitle(), QStringLiteral("Distribute the project"));
    EXPECT_EQ(fmPak()->rbWindow->text(), QStringLiteral("Display in a window"));
    core::setUILanguage(core::Language::Danish);
    // Run a second time to show that captions can be switched back on the same form and do not
    // keep the English texts.
    RunCaptionRoutine(QStringLiteral("TfmPak"));
    EXPECT_EQ(fmPak()->cbWindows->text(), QStringLiteral("Pak til Linux"));
    EXPECT_EQ(fmPak()->btnCancel->text(), QStringLiteral("Afbryd"));

    fmPak()->close();
    mainCommandNeighbours().btnKopierDiskClick();
    EXPECT_TRUE(fmPak()->isVisible());
    fmPak()->close();
    // The project is marked as a sub-project before edit mode is switched off, so the next two
    // clicks meet the same project in both modes: the first opens nothing, and the second gives
    // the message to pack the main project.
    window.ProjectIni().writeBool(QStringLiteral("Projekt"), QStringLiteral("Subproject"), true);
    window.setEditMode(false);
    mainCommandNeighbours().btnKopierDiskClick();
    EXPECT_FALSE(fmPak()->isVisible()) << "only in edit mode";
    window.setEditMode(true);
    mainCommandNeighbours().btnKopierDiskClick();
    // Takes the latest message, so one recorded earlier in the test would not disturb the check.
    EXPECT_EQ(messages(ScriptedDialogService::Kind::Information).last(),
              QStringLiteral("Dette projekt er oprettet som et underprojekt. Pak hovedprojektet for at lave en komplet pakning."));
}

} // namespace
