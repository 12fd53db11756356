/*
 * Runs the editor's save-as against a FakeMainWindow that holds a small project on disk, then
 * compares the files, the dialogs and the state of the window. SaveProjectCopy makes one attempt
 * and returns whether it worked; SaveProjectAs also asks for another name when the chosen file
 * exists. Scripted dialogs stand in for the boxes: answers are queued before the call, the texts
 * are read after it, and reset() clears them between the cases of a loop. A save that succeeds
 * shows a notice that waits on the platform clock, so a NoticeDriver has to exist before such a
 * call. The refused and failed saves are checked the other way round: the target folder is as it
 * was and the window still has its project.
 */
#include "core/base/queued_messages.h"
#include "core/base/scripted_dialog_service.h"
#include "core/files/write_report.h"
#include "core/project/ini_document.h"
#include "core/text/ui_language.h"
#include "core/write_faults.h"
#include "editor/common/files/save_project_as.h"
#include "editor/fake_main_window.h"
#include "platform/clock.h"
#include "support/folder_files.h"
#include "support/ordinary_user.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace quorelle;
using quorelle::core::ScriptedDialogService;
using quorelle::test::FakeMainWindow;

namespace {

// "[Project]" and "[Projekt]" are two separate sections: the title is read from the first, the
// name from the second. The tests of refused and failed saves expect the name "Prove" from the
// window afterwards.
constexpr auto kSaveProjectAsProject = "[Project]\nTitel=Gammel\n[Projekt]\nNavn=Prove\n[Side1]\nObjstr=B0S1\n";

// A file that cannot be opened gives an empty array, just as an empty file does. Comparing with
// bytes such as "png" therefore also proves that the file is there.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/// Ends the 10-second notice at once: moves an injected clock on while the wait runs and
/// notes whether the notice was on screen meanwhile.
struct NoticeDriver
{
    // Declared before the timer, so it is destroyed after it: the timer's function moves this
    // clock on.
    platform::ManualClock clock;
    QTimer timer;
    bool noticeSeen = false;
    explicit NoticeDriver(QLabel *notice)
    {
        // The platform keeps the pointer, so the driver has to live through the whole call that
        // waits.
        platform::setClock(&clock);
        // The timer needs an event loop, so it ticks only while the wait under test handles
        // events. Four ticks of 2500 ms make up the 10 seconds of the notice, which costs a few
        // real milliseconds.
        timer.setInterval(1);
        QObject::connect(&timer, &QTimer::timeout, [this, notice] {
            // Once true it stays true, since the notice is hidden again before the test can look.
            // The look comes before the clock moves, so the notice is seen before its time can run
            // out. isHidden() asks for the label's own state and so answers rightly even if the
            // parent window is not on screen.
            noticeSeen = noticeSeen || !notice->isHidden();
            clock.advance(2500);
        });
        timer.start();
    }
    // The body of the destructor runs before the members go, so the platform lets go of the clock
    // while it still exists.
    ~NoticeDriver() { platform::setClock(nullptr); }
};

// Gives each test its own project with a picture and a text file, a hidden notice label, an empty
// target folder and scripted dialogs. The open project and the target lie in different folders, so
// a test can check each of them alone.
class SaveProjectAsTest : public ::testing::Test
{
protected:
    SaveProjectAsTest()
        : window(QString::fromLatin1(kSaveProjectAsProject))
    {
        window.project().writeDataFile(QStringLiteral("billeder/B0S1.png"), "png");
        // The line ending is written as bytes, so that a copy which converted it would be noticed.
        window.project().writeDataFile(QStringLiteral("tekster/sn.qtt"), "Forside\r\n");
        notice = new QLabel(&window.widget());
        // The label is given to nothing but its parent, so the save-as can reach it only through
        // the window, as the child with this object name.
        notice->setObjectName(QStringLiteral("lbSaveas"));
        notice->hide();
        // The width of 800 is the number the centring of the notice is checked against.
        window.widget().resize(800, 600);
    }

    QStringList entriesOf(const QString &folder) const { return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }
    // Counts hidden and system entries too. The tests of failed copies use it, because a leftover
    // whose name begins with a dot would not show in entriesOf.
    QStringList allEntriesOf(const QString &folder) const
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    FakeMainWindow window;
    // Owned by the window's widget, its parent, which deletes it.
    QLabel *notice = nullptr;
    QTemporaryDir target;
    core::ScopedScriptedDialogs dialogs;
};

} // namespace

// The chosen name "mit nye projekt" gives two names: the spaces go and the next letters become
// capitals for the folder, the file and "Navn", while "Titel" keeps the words as they were chosen.
// The project file lies in the new folder, beside a data folder of the same name.
TEST_F(SaveProjectAsTest, CopiesProjectUnderCleanedNameAndSwitchesToIt)
{
    NoticeDriver driver(notice);
    const QString oldFile = window.project().projectFile();
    // Read before the save-as, as the bytes the old file must still have afterwards.
    const QByteArray oldBytes = fileBytes(oldFile);
    editor::SaveProjectAs(target.filePath(QStringLiteral("mit nye projekt.qtb")));

    const QString folder = target.filePath(QStringLiteral("mitNyeProjekt"));
    const QString file = folder + QStringLiteral("/mitNyeProjekt.qtb");
    EXPECT_EQ(fileBytes(folder + QStringLiteral("/mitNyeProjekt/billeder/B0S1.png")), QByteArray("png"));
    EXPECT_EQ(fileBytes(folder + QStringLiteral("/mitNyeProjekt/tekster/sn.qtt")), QByteArray("Forside\r\n"));
    // The fixture puts no file into "lyd", so this shows that a folder is made in the copy even
    // when no file of the fixture calls for it.
    EXPECT_TRUE(QDir(folder + QStringLiteral("/mitNyeProjekt/lyd")).exists());
    // Parsed again from the disk, so the values are those really written and not those the window
    // holds in memory.
    const core::IniDocument copy(file);
    EXPECT_EQ(copy.readString(QStringLiteral("Projekt"), QStringLiteral("Navn"), {}), QStringLiteral("mitNyeProjekt"));
    EXPECT_EQ(copy.readString(QStringLiteral("Project"), QStringLiteral("Titel"), {}), QStringLiteral("mit nye projekt"));
    EXPECT_EQ(copy.readString(QStringLiteral("Side1"), QStringLiteral("Objstr"), {}), QStringLiteral("B0S1"));
    EXPECT_EQ(fileBytes(oldFile), oldBytes) << "the old project is left as it was";

    EXPECT_EQ(window.ProjectFolder(), folder + QLatin1Char('/'));
    EXPECT_EQ(window.ProjectName(), QStringLiteral("mitNyeProjekt"));
    EXPECT_EQ(window.ProjectExt(), QStringLiteral(".qtb"));
    EXPECT_EQ(window.startFormShown, 1);
    EXPECT_EQ(window.projectsLoaded, 1);
    EXPECT_FALSE(window.editModeAtLoad) << "edit mode is off until the load switches it on";
    // Edits after the save-as must go to the copy, not to the old project's file.
    EXPECT_EQ(window.ProjectIni().filePath(), file);
    // The path alone would not show that the document was read anew: the old project's title is
    // "Gammel", so this value can come only from the copy.
    EXPECT_EQ(window.ProjectIni().readString(QStringLiteral("Project"), QStringLiteral("Titel"), {}),
              QStringLiteral("mit nye projekt"));

    EXPECT_TRUE(driver.noticeSeen);
    EXPECT_TRUE(notice->isHidden());
    EXPECT_EQ(notice->text(), QStringLiteral("Åbent projekt er nu: ") + file);
    // Whole-number division, as in the placing of the label: a notice 301 wide stands at (800 -
    // 301) / 2 = 249.
    EXPECT_EQ(notice->x(), (800 - notice->width()) / 2);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(SaveProjectAsTest, RefusedNamesCreateNothingAndKeepTheProject)
{
    // The name "Spil 2!" in the cases loses its space and its exclamation mark and so meets this
    // folder.
    QDir(target.path()).mkdir(QStringLiteral("Spil2"));
    QDir(target.path()).mkpath(QStringLiteral("Andet/Andet"));
    // Opening for writing creates the file empty, and the temporary object closes it again at the
    // end of the statement.
    QFile(target.filePath(QStringLiteral("Andet/Andet.qtb"))).open(QIODevice::WriteOnly);
    const QString dataFolder = window.project().dataFolder();
    const struct
    {
        QString chosen;
        const char *message;
    } cases[] = {
        {target.filePath(QStringLiteral("!!!.qtb")), "Ulovligt Navn"},
        // A folder of the cleaned name exists: never merged into.
        {target.filePath(QStringLiteral("Spil 2!.qtb")), "Der eksisterer en mappe med dette navn!!  Giv et andet navn!!"},
        // The project of that name exists, though the chosen file itself does not.
        {target.filePath(QStringLiteral("Andet.qtb")), "Der eksisterer en mappe med dette navn!!  Giv et andet navn!!"},
        // Inside the open project's data folder: the copy would copy itself.
        {dataFolder + QStringLiteral("billeder/Kopi.qtb"), "Der eksisterer en mappe med dette navn!!  Giv et andet navn!!"},
    };
    // Both lists are taken after the preparations, so whatever differs later was made by a refused
    // save.
    const QStringList before = entriesOf(target.path());
    const QStringList dataBefore = entriesOf(dataFolder + QStringLiteral("billeder"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        // Without this the messages of earlier cases would pile up and the comparison with a
        // single message would fail from the second case on.
        dialogs.reset();
        EXPECT_FALSE(editor::SaveProjectCopy(c.chosen));
        EXPECT_EQ(dialogs.texts(ScriptedDialogService::Kind::Information), QStringList{QString::fromUtf8(c.message)});
    }
    EXPECT_EQ(entriesOf(target.path()), before);
    EXPECT_EQ(entriesOf(dataFolder + QStringLiteral("billeder")), dataBefore);
    EXPECT_EQ(window.ProjectName(), QStringLiteral("Prove"));
    EXPECT_EQ(window.projectsLoaded, 0);
    // A save that succeeds switches edit mode off before the project is loaded. A refusal has to
    // come before that step, so edit mode is still on here.
    EXPECT_TRUE(window.EditMode());
}

TEST_F(SaveProjectAsTest, ExistingFileAsksAgainAndCancelEndsTheSaveAs)
{
    QFile(target.filePath(QStringLiteral("Findes.qtb"))).open(QIODevice::WriteOnly);
    // The first answer chooses the taken name once more, the second is a cancel. The run is thus:
    // taken, message, dialog, taken again, message, dialog, cancelled. That makes two messages and
    // two dialogs.
    dialogs.answerSaveFile(target.filePath(QStringLiteral("Findes.qtb")));
    dialogs.answerSaveFile(std::nullopt);
    editor::SaveProjectAs(target.filePath(QStringLiteral("Findes.qtb")));
    EXPECT_EQ(dialogs.texts(ScriptedDialogService::Kind::Information).size(), 2);
    EXPECT_EQ(dialogs.texts(ScriptedDialogService::Kind::Information).front(),
              QStringLiteral("Der eksisterer en fil med dette navn!!  Giv et andet navn!!"));
    // What is recorded for a save dialog here is the folder it starts in, so both times it opened
    // where the refused file lies.
    EXPECT_EQ(dialogs.texts(ScriptedDialogService::Kind::SaveFile), QStringList(2, target.path()));
    EXPECT_EQ(window.projectsLoaded, 0);
    EXPECT_EQ(entriesOf(target.path()), QStringList{QStringLiteral("Findes.qtb")});
}

TEST_F(SaveProjectAsTest, SecondNameAfterAnExistingOneIsSaved)
{
    NoticeDriver driver(notice);
    QFile(target.filePath(QStringLiteral("Findes.qtb"))).open(QIODevice::WriteOnly);
    // One answer is enough: the name passed in is refused, and this one is free.
    dialogs.answerSaveFile(target.filePath(QStringLiteral("Ny")));
    editor::SaveProjectAs(target.filePath(QStringLiteral("Findes.qtb")));
    EXPECT_TRUE(QFile::exists(target.filePath(QStringLiteral("Ny/Ny.qtb")))) << "a name without extension gets .qtb";
    EXPECT_EQ(window.ProjectName(), QStringLiteral("Ny"));
}

// A copy that fails is reported instead of announcing a project that is not whole.
TEST_F(SaveProjectAsTest, FailedCopyIsReportedAndRemoved)
{
    // The one file of the project above the 16 KB limit below, at 64 KB. The others hold a few
    // bytes and fit, so the warning has to name this file.
    window.project().writeDataFile(QStringLiteral("lyd/B0S1.wav"), QByteArray(64 * 1024, 'w'));
    {
        // The disk fills up in the middle of the copy.
        test::FileSizeLimit fullDisk(16 * 1024);
        // If the limit could not be set, the copy would succeed and the test would say nothing
        // about a full disk. The limit ends with the block, before the checks.
        ASSERT_TRUE(fullDisk.active());
        EXPECT_FALSE(editor::SaveProjectCopy(target.filePath(QStringLiteral("Kopi.qtb"))));
    }
    // Which file, where it was to go, and why.
    EXPECT_EQ(dialogs.texts(ScriptedDialogService::Kind::Warning),
              QStringList{QStringLiteral("Projektet kunne ikke kopieres til den nye mappe.\n")
                          + target.filePath(QStringLiteral("Kopi/Kopi/lyd/B0S1.wav"))
                          + QStringLiteral("\n\nDer er ikke plads på drevet.")});
    EXPECT_EQ(allEntriesOf(target.path()), QStringList()) << "nothing of the copy is left, hidden or not";
    EXPECT_EQ(window.ProjectName(), QStringLiteral("Prove"));
    EXPECT_EQ(window.projectsLoaded, 0);
    EXPECT_TRUE(notice->isHidden());
}

TEST_F(SaveProjectAsTest, ProjectSaveFailsOnlyWhenTheFileCannotBeWritten)
{
    EXPECT_FALSE(editor::ProjectSaveFails());
    // A folder that does not exist, so the file cannot be created there and the test write has to
    // fail.
    window.ProjectIni().setFilePath(target.filePath(QStringLiteral("no/such/folder/x.qtb")));
    EXPECT_TRUE(editor::ProjectSaveFails());
}

// The open project counted as a ".qtb" project although its copy could not be written:
// a packed project left open went on as one it is not.
TEST_F(SaveProjectAsTest, FailedWriteOfTheCopyKeepsTheOpenProjectsExtension)
{
    // The same project under a second extension, beside the first file. The save-as starts from
    // the ".qtp" one, so a switch to ".qtb" can be told apart from no switch.
    const QString packed = window.ProjectFolder() + window.ProjectName() + QStringLiteral(".qtp");
    ASSERT_TRUE(QFile::copy(window.project().projectFile(), packed));
    window.setProjectPath(window.ProjectFolder(), window.ProjectName(), QStringLiteral(".qtp"));
    // Every file copies whole, but the copy's file grows by its long new name past the limit.
    const QString longName(150, QLatin1Char('a'));
    {
        // The fixture's project text is 64 bytes long. With the name of 150 letters in place of
        // "Prove" and of the title "Gammel" it grows by 145 and 144 bytes to 353, past the limit
        // of 200, while each file fits as it stands before.
        test::FileSizeLimit fullDisk(200);
        ASSERT_TRUE(fullDisk.active());
        EXPECT_FALSE(editor::SaveProjectCopy(target.filePath(longName + QStringLiteral(".qtb"))));
    }
    // Has to hold before constFirst() is called below, which needs a list that is not empty.
    ASSERT_EQ(dialogs.texts(ScriptedDialogService::Kind::Warning).size(), 1);
    EXPECT_TRUE(dialogs.texts(ScriptedDialogService::Kind::Warning)
                    .constFirst()
                    .startsWith(QStringLiteral("Projektet kunne ikke kopieres til den nye mappe.\n")));
    EXPECT_TRUE(dialogs.texts(ScriptedDialogService::Kind::Warning)
                    .constFirst()
                    .endsWith(QStringLiteral("\n\nDer er ikke plads på drevet.")));
    EXPECT_EQ(allEntriesOf(target.path()), QStringList());
    EXPECT_EQ(window.ProjectExt(), QStringLiteral(".qtp"));
    EXPECT_EQ(window.ProjectName(), QStringLiteral("Prove"));
    EXPECT_EQ(window.projectsLoaded, 0);
}

// The save dialog asked again in Danish in an English program.
TEST_F(SaveProjectAsTest, SaveDialogAskingAgainIsTitledInTheInterfaceLanguage)
{
    // The language belongs to the whole program, so it is kept here and put back at the end for
    // the tests that follow.
    const core::Language before = core::UILanguage();
    for (const auto language : {core::Language::Danish, core::Language::English}) {
        core::setUILanguage(language);
        dialogs.reset();
        QFile(target.filePath(QStringLiteral("Findes.qtb"))).open(QIODevice::WriteOnly);
        dialogs.answerSaveFile(std::nullopt);
        editor::SaveProjectAs(target.filePath(QStringLiteral("Findes.qtb")));
        // The message about the existing file and then the dialog, which is cancelled. The dialog
        // is therefore the last one shown.
        ASSERT_EQ(dialogs.shown().size(), 2);
        EXPECT_EQ(dialogs.shown().constLast().title, language == core::Language::English
                                                          ? QStringLiteral("Save project as")
                                                          : QStringLiteral("Gem projekt som"));
    }
    core::setUILanguage(before);
}

// "Gem som" with the project's stick pulled and a write of its file pending made a hollow
// copy (the project file and nothing of the data folder), opened it and called it the
// project. A project that cannot be read whole is not copied: the author is told why, the
// open project stays the open project, and nothing is left at the chosen place. With the
// stick back, the same "Gem som" copies everything.
TEST_F(SaveProjectAsTest, AProjectThatCannotBeReadWholeIsNotCopiedAndTheReasonIsTold)
{
    // Failed writes are kept outside the window, so those of an earlier test are cleared before
    // this one counts on its own.
    core::ResetWriteFailures();
    window.project().writeDataFile(QStringLiteral("tekster/T0S1.txt"), "Velkommen til gården!");
    window.project().writeDataFile(QStringLiteral("lyd/L1.wav"), QByteArray(2048, 'w'));
    const QString folder = window.ProjectFolder();
    // The project folder ends in a slash, which has to go first: "Gaarden/" with ".pulled" added
    // would name an entry inside the folder itself, and the folder cannot be moved there. Renaming
    // makes every path below it vanish at once and keeps the files for putting back.
    const QString taken = QDir::cleanPath(folder) + QStringLiteral(".pulled");
    const QString data = window.project().dataFolder();
    const auto takeAway = [&] { return QDir().rename(QDir::cleanPath(folder), taken); };
    const auto putBack = [&] { return QDir().rename(taken, QDir::cleanPath(folder)); };
    const QString gone = QStringLiteral("Projektet kunne ikke kopieres til den nye mappe.\n") + data
                         + QStringLiteral("\n\nMappen findes ikke længere. Er drevet taget ud?\n\n"
                                          "Sæt drevet med projektet i igen, og prøv så igen.");
    const struct
    {
        const char *what;
        // Brings the fault about and returns whether that worked; its partner undoes it. Each case
        // has to end with the folder in place, because the next one takes it away again.
        std::function<bool()> before;
        std::function<bool()> after;
        QString told;
    } cases[] = {
        {"the folder taken away", takeAway, putBack, gone},
        {"the folder taken away with a write of the project file pending",
         [&] {
             if (!takeAway())
                 return false;
             window.ProjectIni().writeString(QStringLiteral("Side1"), QStringLiteral("Navn"), QStringLiteral("Gården"));
             // The write fails as the folder is gone, and its content has to be kept as pending.
             // Both are part of the case: without a pending content it would only repeat the first
             // one.
             return !core::ReportWrite(window.ProjectIni().updateFile()) && core::PendingContent(window.project().projectFile());
         },
         [&] { return putBack() && core::RetryPendingWrites(); }, gone},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.reset();
        core::ShowQueuedMessages();
        ASSERT_TRUE(c.before());
        EXPECT_FALSE(editor::ProjectCanBeCopied());
        EXPECT_FALSE(editor::SaveProjectCopy(target.filePath(QStringLiteral("Kopi3.qtb"))));
        // Only the warnings about copying are compared, since the failed write of the second case
        // may tell its own.
        EXPECT_EQ(dialogs.texts(ScriptedDialogService::Kind::Warning).filter(QStringLiteral("kopieres")),
                  QStringList{c.told});
        EXPECT_EQ(allEntriesOf(target.path()), QStringList()) << "no hollow copy, hidden or not";
        EXPECT_EQ(window.ProjectName(), QStringLiteral("Prove"));
        EXPECT_EQ(window.ProjectFolder(), folder);
        EXPECT_EQ(window.ProjectIni().filePath(), window.project().projectFile());
        EXPECT_EQ(window.projectsLoaded, 0);
        EXPECT_TRUE(notice->isHidden());
        ASSERT_TRUE(c.after());
    }

    // The stick is back: the copy holds every file of the project.
    ASSERT_TRUE(editor::ProjectCanBeCopied());
    // The data folder does not hold the project file, which lies beside it and is therefore
    // checked on its own below.
    const QMap<QString, QByteArray> before = test::filesWithBytesBelow(data);
    NoticeDriver driver(notice);
    ASSERT_TRUE(editor::SaveProjectCopy(target.filePath(QStringLiteral("Kopi3.qtb"))));
    EXPECT_EQ(test::filesWithBytesBelow(target.filePath(QStringLiteral("Kopi3/Kopi3"))), before);
    // Follows one value all the way: set while the folder was away, kept as pending, written by
    // the retry and then copied.
    EXPECT_EQ(core::IniDocument(target.filePath(QStringLiteral("Kopi3/Kopi3.qtb")))
                  .readString(QStringLiteral("Side1"), QStringLiteral("Navn"), QString()),
              QStringLiteral("Gården"))
        << "what the pending write held";
    EXPECT_EQ(allEntriesOf(target.path()), QStringList{QStringLiteral("Kopi3")});
    EXPECT_EQ(window.ProjectName(), QStringLiteral("Kopi3"));
}

// A folder of the project that may not be read was copied as an empty one. It is a failure,
// told with its reason, and the copy made so far goes.
TEST_F(SaveProjectAsTest, AFolderThatMayNotBeReadFailsTheCopyAndLeavesNothing)
{
    // The ordinary user may read and write all of it but the pictures' folder.
    const QString data = window.project().dataFolder();
    // Reading, writing and entering for the owner, the user, the group and all others. The folders
    // belong to whoever runs the tests, so the ordinary user needs the rights of the others.
    const auto everyone = QFileDevice::Permissions(0x7777);
    for (const QString &folder : {window.ProjectFolder(), data, data + QStringLiteral("lyd"), data + QStringLiteral("tekster"), target.path()})
        ASSERT_TRUE(QFile::setPermissions(folder, everyone));
    const QString pictures = data + QStringLiteral("billeder");
    ASSERT_TRUE(QFile::setPermissions(pictures, QFileDevice::Permissions()));
    bool refused = false;
    bool ordinaryRoad = false;
    {
        // Root may read a folder whatever its permissions say, so the copy has to run as an
        // ordinary user for the refusal to happen. The results are only stored in this block and
        // checked once the switch is undone.
        test::OrdinaryUser ordinary;
        ordinaryRoad = ordinary.active();
        if (ordinaryRoad)
            refused = !editor::SaveProjectCopy(target.filePath(QStringLiteral("Kopi.qtb")));
    }
    // Given back before the test can skip or fail, because the removal of the temporary project
    // has to read this folder.
    QFile::setPermissions(pictures, QFileDevice::Permissions(0x7700));
    if (!ordinaryRoad)
        GTEST_SKIP() << "run as root, and the switch to an ordinary user was refused";
    EXPECT_TRUE(refused);
    EXPECT_EQ(dialogs.texts(ScriptedDialogService::Kind::Warning),
              QStringList{QStringLiteral("Projektet kunne ikke kopieres til den nye mappe.\n") + pictures
                          + QStringLiteral("/\n\nMappen kan ikke læses.")});
    EXPECT_EQ(allEntriesOf(target.path()), QStringList());
    EXPECT_EQ(window.ProjectName(), QStringLiteral("Prove"));
}
