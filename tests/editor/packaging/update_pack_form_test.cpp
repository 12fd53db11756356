/*
 * Drives the dialog that refreshes packaged projects, and the two commands that lead to it, on
 * copies of fixture packages in a temporary folder. A test queues the answers for the file, folder
 * or question dialogs, presses a button, then checks the log of what was shown and what became of
 * the files. Answers have to be queued before the press, because the command has run to its end
 * when the click returns. Where nothing may change, a folder snapshot taken beforehand is compared
 * with one taken afterwards. The UI language and the modal runner outlive a single test, so the
 * fixture sets and restores them.
 */
#include "core/base/scripted_dialog_service.h"
#include "core/packaging/package_layout.h"
#include "core/project/ini_document.h"
#include "core/text/ui_language.h"
#include "core/write_faults.h"
#include "editor/common/files/startup_files.h"
#include "editor/common/windows/modal_runner.h"
#include "editor/mainwindow/neighbour_routines.h"
#include "editor/packaging/update_pack_form.h"
#include "editor/project/start_form.h"
#include "editor/tools/tools_window.h"
#include "support/folder_files.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QListWidget>
#include <QMap>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace quorelle;
using namespace quorelle::editor;
using quorelle::core::ScopedScriptedDialogs;
using Kind = quorelle::core::ScriptedDialogService::Kind;

namespace {

// A file that cannot be opened yields a marker text instead of an empty array, so it does not
// compare equal to a file that is merely empty.
QByteArray updatePackTestRead(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Googletest makes a new fixture object for each test, so the folder, the dialog log and the list
// of modal windows start out empty. The members are constructed before the constructor body runs,
// so the scripted dialogs are in place before any routine is installed.
class UpdatePack : public testing::Test
{
protected:
    UpdatePack()
    {
        // The expected texts are Danish unless a test switches the language itself.
        core::setUILanguage(core::Language::Danish);
        // The tool window reaches the dialog through the routines the main window installs
        // at start-up; no main window is made here.
        InstallNeighbourRoutines();
        // Nothing may ever wait on a modal window here.
        setModalRunner([this](QDialog *dialog) {
            // Noting the name and returning at once replaces the window's own event loop; the
            // caller sees a dialog that was cancelled.
            modalShown << dialog->objectName();
            return int(QDialog::Rejected);
        });
    }
    ~UpdatePack() override
    {
        // The runner holds a pointer to this fixture, so it must be gone before modalShown is
        // destroyed.
        setModalRunner({});
        // Some tests switch to English and do not switch back; without this the next test in the
        // process would inherit it.
        core::setUILanguage(core::Language::Danish);
    }

    /// A copy of a fixture package at scratch/<where>.
    QString package(const QString &fixture, const QString &where)
    {
        const QString to = scratch.path() + QLatin1Char('/') + where;
        const QString from = QStringLiteral(QUORELLE_TEST_DATA "/packages/") + fixture;
        // Hidden files are copied too. Only files are listed, so an empty folder in a fixture
        // would not appear in the copy.
        QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            // The path below the fixture is kept: App/x in the fixture becomes scratch/cd1/App/x
            // when where is "cd1". Just the bytes are handed on, not the permissions of the
            // fixture file.
            test::writeFile(to + QLatin1Char('/') + QDir(from).relativeFilePath(file), updatePackTestRead(file));
        }
        return to;
    }

    QTemporaryDir scratch;
    ScopedScriptedDialogs dialogs;
    QStringList modalShown;
};

// The tool window's and the start window's commands both reach the dialog; whether it shows
// depends on a folder in the program data, so these run in one test, one after the other.
TEST_F(UpdatePack, TheCommandsRefreshAPackageAndShowTheDialogOnlyWithTheMenusFolder)
{
    // Joined without a slash, so this relies on ProgramDataFolder() ending in one.
    const QString menus = ProgramDataFolder() + QStringLiteral("haldrikmenuer");
    // Steps 1 and 2 need the folder absent. Stopping here also ensures that the folder removed at
    // the end is the one this test made.
    ASSERT_FALSE(QFileInfo::exists(menus)) << "left over by an earlier run";

    // 1. The tool window's "Opdater pakning": the file choice at once, no dialog.
    const QString first = package(QStringLiteral("old-layout"), QStringLiteral("cd1"));
    dialogs.answerOpenFile(first + QStringLiteral("/Dyr.qtp"));
    dialogs.answerQuestion(true);
    Tools1()->Opdaterpakning1->trigger();
    EXPECT_TRUE(modalShown.isEmpty());
    // Fatal on a wrong count, because the lines below index the log: file choice, question, then
    // the closing message.
    ASSERT_EQ(dialogs.shown().size(), 3);
    EXPECT_EQ(dialogs.shown()[0].kind, Kind::OpenFile);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Vælg pakket projekt"));
    EXPECT_EQ(dialogs.shown()[0].detail, QStringLiteral("MQuorelle packed project file (*.qtp)"));
    EXPECT_EQ(dialogs.shown()[1].kind, Kind::Question);
    EXPECT_EQ(dialogs.shown()[1].text, QStringLiteral("Skal projektet tilpasse sig skærmen."));
    EXPECT_EQ(dialogs.shown()[1].title, QStringLiteral("Bekræft tilpasning til skærm!"));
    EXPECT_EQ(dialogs.texts(Kind::Information), QStringList{QStringLiteral("Pakningen er opdateret")});
    // The file was chosen in the package root but is read back from data, so this checks the move
    // as well as the answer. The default is false, so a missing key fails.
    EXPECT_TRUE(core::IniDocument(first + QStringLiteral("/data/Dyr.qtp"))
                    .readBool(QStringLiteral("Project"), QStringLiteral("SetScale"), false));
    EXPECT_EQ(core::FindPackedProject(first), first + QStringLiteral("/data/Dyr.qtp"));
    EXPECT_TRUE(QFileInfo(first + QStringLiteral("/run.sh")).isExecutable());
    EXPECT_FALSE(QFileInfo::exists(first + QStringLiteral("/run.exe")));
    // The program's own data fills App.
    EXPECT_EQ(updatePackTestRead(first + QStringLiteral("/App/bogP.ico")),
              updatePackTestRead(ProgramDataFolder() + QStringLiteral("data/bogP.ico")));

    // 2. The start window's button, answered No: SetScale stays missing.
    dialogs.reset();
    // A fresh copy is needed: the first package now has SetScale, and a package that has it is not
    // asked about again.
    const QString second = package(QStringLiteral("old-layout"), QStringLiteral("cd2"));
    dialogs.answerOpenFile(second + QStringLiteral("/Dyr.qtp"));
    dialogs.answerQuestion(false);
    QTest::mouseClick(StartForm()->btnUpdatePack, Qt::LeftButton);
    EXPECT_TRUE(modalShown.isEmpty());
    EXPECT_EQ(dialogs.texts(Kind::Information), QStringList{QStringLiteral("Pakningen er opdateret")});
    // Asks whether the key exists, since reading it with a default of false could not tell a
    // missing key from one written as false.
    EXPECT_FALSE(core::IniDocument(second + QStringLiteral("/data/Dyr.qtp"))
                     .valueExists(QStringLiteral("Project"), QStringLiteral("SetScale")));

    // 3. With "haldrikmenuer" in the program data the dialog is shown, and its button works.
    ASSERT_TRUE(QDir().mkpath(menus));
    // Removes the folder however the scope is left; if it stayed behind, the next run would stop
    // at the first assertion.
    struct RemoveMenus
    {
        QString folder;
        ~RemoveMenus() { QDir(folder).removeRecursively(); }
    } removeMenus{menus};
    dialogs.reset();
    const QString third = package(QStringLiteral("new-layout"), QStringLiteral("cd3"));
    dialogs.answerOpenFile(third + QStringLiteral("/DATA/Dyr.qtp"));
    // Takes the place of the fixture's runner and plays the user while the dialog is up. It uses
    // only fixture members, so it stays valid after the test body, until the destructor clears it.
    setModalRunner([&](QDialog *dialog) {
        modalShown << dialog->objectName();
        auto *form = qobject_cast<TfmUpdatePack *>(dialog);
        EXPECT_TRUE(form);
        // An ASSERT cannot be used in a lambda that returns a value, so the null case is left by
        // hand.
        if (!form)
            return int(QDialog::Rejected);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Vælg projekt eller mappe"));
        EXPECT_EQ(form->btnUpdateOne->text(), QStringLiteral("Opdater projektpakning"));
        EXPECT_EQ(form->btnUpdateDir->text(), QStringLiteral("Opdater alle projekter (med menuer) i mappe"));
        EXPECT_TRUE(dialogs.shown().isEmpty()) << "nothing is asked before a button is pressed";
        QTest::mouseClick(form->btnUpdateOne, Qt::LeftButton);
        return int(QDialog::Accepted);
    });
    Tools1()->Opdaterpakning1->trigger();
    // The list was never cleared, so a single entry also confirms that steps 1 and 2 opened no
    // dialog.
    EXPECT_EQ(modalShown, QStringList{QStringLiteral("fmUpdatePack")});
    // SetScale is already set in that package: no question.
    EXPECT_TRUE(dialogs.texts(Kind::Question).isEmpty());
    EXPECT_EQ(dialogs.texts(Kind::Information), QStringList{QStringLiteral("Pakningen er opdateret")});
    EXPECT_FALSE(QFileInfo::exists(third + QStringLiteral("/App/Zereduvir.exe")));
    EXPECT_EQ(core::ReadAutorunInf(third).title, QStringLiteral("Dyrene på gården"));
}

TEST_F(UpdatePack, APackedProjectOutsideAPackageIsRefusedUntouched)
{
    const QString projects = scratch.path() + QStringLiteral("/Projekter");
    test::writeFile(projects + QStringLiteral("/Dyr.qtb"), "[Project]\r\n");
    test::writeFile(projects + QStringLiteral("/Dyr.qtp"), "[Project]\r\n");
    test::writeFile(projects + QStringLiteral("/Dyr/tekster/sn.qtt"), "Side1\r\n");
    test::writeFile(projects + QStringLiteral("/Kat.qtb"), "[Project]\r\n");
    // Covers the whole scratch folder, so a stray file beside the projects would show up too.
    const QMap<QString, QByteArray> before = test::folderSnapshot(scratch.path());

    // Made directly instead of through the commands, so the menus folder plays no part in whether
    // it appears.
    TfmUpdatePack form;
    dialogs.answerOpenFile(projects + QStringLiteral("/Dyr.qtp"));
    QTest::mouseClick(form.btnUpdateOne, Qt::LeftButton);

    EXPECT_EQ(dialogs.texts(Kind::Warning), QStringList{QStringLiteral("Den valgte fil ligger ikke i en pakning")});
    EXPECT_TRUE(dialogs.texts(Kind::Information).isEmpty());
    EXPECT_EQ(test::folderSnapshot(scratch.path()), before);
}

TEST_F(UpdatePack, APackageOnAReadOnlyMediumIsLeftAsItIs)
{
    const QString p = package(QStringLiteral("old-layout"), QStringLiteral("cd"));
    // A temporary folder is private to its owner. Opening it to everyone leaves the package's own
    // permissions as the only obstacle.
    QFile::setPermissions(scratch.path(), QFileDevice::Permissions(0x7777));
    // Read and execute for everybody, write for nobody; the execute bit is what still lets the
    // folder be entered.
    QFile::setPermissions(p, QFileDevice::Permissions(0x5555));
    const QMap<QString, QByteArray> before = test::folderSnapshot(p);

    TfmUpdatePack form;
    dialogs.answerOpenFile(p + QStringLiteral("/Dyr.qtp"));
    {
        test::FilePermissionsApply asUser;
        // If permissions were not enforced, as for a superuser, the package would be writable and
        // the test would prove nothing.
        ASSERT_TRUE(asUser.active());
        QTest::mouseClick(form.btnUpdateOne, Qt::LeftButton);
    }
    // Gives the owner write access again, without which the temporary folder could not be emptied
    // at the end.
    QFile::setPermissions(p, QFileDevice::Permissions(0x7755));

    EXPECT_EQ(dialogs.texts(Kind::Warning),
              QStringList{QStringLiteral("Pakningen kan ikke opdateres, fordi den ligger på en CD eller et andet skrivebeskyttet medium")});
    EXPECT_EQ(test::folderSnapshot(p), before);
}

// A 3000-byte file that is no project was once reported "updated" and, after
// "Ja" to the scaling question, rewritten as 25 bytes.
TEST_F(UpdatePack, APackedProjectThatIsNoProjectIsRefusedAndNothingIsAskedOrChanged)
{
    const QString p = package(QStringLiteral("old-layout"), QStringLiteral("cd"));
    QByteArray notAProject(3000, 'x');
    // The length is given because the bytes begin with a NUL, where a plain string would end. Four
    // bytes replace four, so the size stays 3000.
    notAProject.replace(100, 4, QByteArray("\0\1\2\3", 4));
    test::writeFile(p + QStringLiteral("/Dyr.qtp"), notAProject);
    const QMap<QString, QByteArray> before = test::folderSnapshot(p);

    TfmUpdatePack form;
    dialogs.answerOpenFile(p + QStringLiteral("/Dyr.qtp"));
    // Queued although no question is expected: should one appear, it is answered Yes and any
    // rewriting shows in the snapshot.
    dialogs.answerQuestion(true);
    QTest::mouseClick(form.btnUpdateOne, Qt::LeftButton);

    EXPECT_EQ(dialogs.texts(Kind::Warning),
              QStringList{QStringLiteral("Det pakkede projekt kan ikke læses som et projekt, så pakningen er ikke ændret: ") + p +
                          QStringLiteral("/Dyr.qtp")});
    EXPECT_TRUE(dialogs.texts(Kind::Question).isEmpty());
    EXPECT_TRUE(dialogs.texts(Kind::Information).isEmpty());
    EXPECT_EQ(test::folderSnapshot(p), before);

    // The same in English.
    core::setUILanguage(core::Language::English);
    // Empties the log, or the Danish warning would still be in the list compared below. The form
    // is the one made under Danish, so the message must follow the language at the time it is
    // shown.
    dialogs.reset();
    dialogs.answerOpenFile(p + QStringLiteral("/Dyr.qtp"));
    QTest::mouseClick(form.btnUpdateOne, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(Kind::Warning),
              QStringList{QStringLiteral("The packed project cannot be read as a project, so the package is left unchanged: ") + p +
                          QStringLiteral("/Dyr.qtp")});
}

TEST_F(UpdatePack, AFailedMoveIsReportedWithTheEntry)
{
    const QString p = package(QStringLiteral("old-layout"), QStringLiteral("cd"));
    // A user's test.txt survives the probe.
    test::writeFile(p + QStringLiteral("/test.txt"), "mine");
    // A plain file holds the name the folder needs, which makes the update fail at a known entry,
    // the one the warning has to name.
    test::writeFile(p + QStringLiteral("/data"), "a file where the data folder goes");

    TfmUpdatePack form;
    dialogs.answerOpenFile(p + QStringLiteral("/Dyr.qtp"));
    QTest::mouseClick(form.btnUpdateOne, Qt::LeftButton);

    EXPECT_EQ(dialogs.texts(Kind::Warning),
              QStringList{QStringLiteral("Pakningen kunne ikke opdateres. Dette kunne ikke flyttes eller skrives: ") + p +
                          QStringLiteral("/data")});
    EXPECT_TRUE(dialogs.texts(Kind::Information).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(p + QStringLiteral("/Dyr.qtp")));
    EXPECT_EQ(updatePackTestRead(p + QStringLiteral("/test.txt")), QByteArray("mine"));
    // The user's file is the only match, so the probe has left no file of its own under such a
    // name.
    EXPECT_EQ(QDir(p).entryList({QStringLiteral("test*")}, QDir::Files), QStringList{QStringLiteral("test.txt")});
}

TEST_F(UpdatePack, TheFolderCommandListsPackagesAndCountsThem)
{
    const QString tree = scratch.path() + QStringLiteral("/tree");
    package(QStringLiteral("old-layout"), QStringLiteral("tree/a/Dyr gammel"));
    package(QStringLiteral("old-layout"), QStringLiteral("tree/b/Dyr 2007"));
    package(QStringLiteral("new-layout"), QStringLiteral("tree/c/Dyr ny"));
    const QMap<QString, QByteArray> before = test::folderSnapshot(tree);

    TfmUpdatePack form;
    dialogs.answerFolder(tree);
    QTest::mouseClick(form.btnUpdateDir, Qt::LeftButton);

    EXPECT_EQ(dialogs.shown().first().kind, Kind::Folder);
    EXPECT_EQ(dialogs.shown().first().title, QStringLiteral("Vælg mappe"));
    QStringList lines;
    for (int i = 0; i < form.ListBox1->count(); ++i)
        lines << form.ListBox1->item(i)->text();
    // "N " marks the old layout: a and b carry it, while c has the new layout and is listed by its
    // bare path. The count below includes both sorts.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("N ") + tree + QStringLiteral("/a/Dyr gammel"),
                                  QStringLiteral("N ") + tree + QStringLiteral("/b/Dyr 2007"), tree + QStringLiteral("/c/Dyr ny")}));
    EXPECT_EQ(dialogs.texts(Kind::Information), QStringList{QStringLiteral("Der blev fundet 3 menuer.")});
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Vælg projekt eller mappe"));
    // The form is not shown in this test, so isVisible() would be false regardless; isHidden()
    // looks at the widget's own state.
    EXPECT_TRUE(form.imgWait->isHidden());
    // The search refreshes nothing.
    EXPECT_EQ(test::folderSnapshot(tree), before);

    // An empty tree.
    dialogs.reset();
    QDir().mkpath(scratch.path() + QStringLiteral("/empty/x/y"));
    dialogs.answerFolder(scratch.path() + QStringLiteral("/empty"));
    QTest::mouseClick(form.btnUpdateDir, Qt::LeftButton);
    // The same form still held three lines from the first search, so zero also means that a new
    // search clears the list.
    EXPECT_EQ(form.ListBox1->count(), 0);
    EXPECT_EQ(dialogs.texts(Kind::Information), QStringList{QStringLiteral("Ingen pakninger med menuer fundet")});
}

TEST_F(UpdatePack, StopEndsTheSearchWithoutACount)
{
    const QString tree = scratch.path() + QStringLiteral("/tree");
    // Makes 100 folders, f0/g to f49/g, to keep the search busy. The one package lies under zz, so
    // a search that ignored the stop would list it.
    for (int i = 0; i < 50; ++i)
        QDir().mkpath(tree + QStringLiteral("/f%1/g").arg(i));
    package(QStringLiteral("old-layout"), QStringLiteral("tree/zz/Dyr"));

    TfmUpdatePack form;
    // A child widget counts as visible only when its window is shown, and the check on imgWait
    // below depends on that.
    form.show();
    bool stopped = false;
    // Handled by the search's first turn of the event loop, while it waits between folders.
    QTimer::singleShot(0, &form, [&] {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Vent mens mappen gennemsøges!"));
        EXPECT_TRUE(form.imgWait->isVisible());
        QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);
        stopped = true;
    });
    dialogs.answerFolder(tree);
    QTest::mouseClick(form.btnUpdateDir, Qt::LeftButton);

    // Without this the test could pass with the timer never having fired and its checks never
    // made.
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(form.ExitUpdate);
    EXPECT_EQ(form.ListBox1->count(), 0);
    EXPECT_TRUE(dialogs.texts(Kind::Information).isEmpty());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Vælg projekt eller mappe"));
}

TEST_F(UpdatePack, OldLayoutLinesAreDrawnYellow)
{
    TfmUpdatePack form;
    form.ListBox1->addItem(QStringLiteral("N /media/cd/Dyr"));
    form.ListBox1->addItem(QStringLiteral("/media/cd/Kat"));
    form.show();
    // The rows need their final layout before their rectangles are measured and the picture is
    // taken.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QImage picture = form.ListBox1->viewport()->grab().toImage();
    const QRect first = form.ListBox1->visualItemRect(form.ListBox1->item(0));
    const QRect second = form.ListBox1->visualItemRect(form.ListBox1->item(1));
    EXPECT_EQ(first.height(), second.height());
    // Three pixels in from the right edge, past the short text, so the background is sampled and
    // not a letter.
    const QPoint pastText(first.right() - 3, first.center().y());
    // Row rectangles are in logical pixels, the grabbed image in device pixels: at a ratio of 2, x
    // = 296 is read at 592.
    EXPECT_EQ(picture.pixelColor(pastText * picture.devicePixelRatio()), QColor(255, 255, 0));
    EXPECT_EQ(picture.pixelColor(QPoint(second.right() - 3, second.center().y()) * picture.devicePixelRatio()),
              QColor(192, 192, 192));
}

TEST_F(UpdatePack, EnglishTexts)
{
    // Switched before the form is made, since the title is checked without anything having been
    // pressed.
    core::setUILanguage(core::Language::English);
    TfmUpdatePack form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Select project or folder"));
    const QString p = package(QStringLiteral("new-layout"), QStringLiteral("cd"));
    dialogs.answerOpenFile(p + QStringLiteral("/DATA/Dyr.qtp"));
    QTest::mouseClick(form.btnUpdateOne, Qt::LeftButton);
    EXPECT_EQ(dialogs.shown().first().title, QStringLiteral("Select packed project file"));
    EXPECT_EQ(dialogs.texts(Kind::Information), QStringList{QStringLiteral("The package is updated")});
    EXPECT_EQ(core::ReadAutorunInf(p).language, QStringLiteral("eng"));
}

} // namespace
