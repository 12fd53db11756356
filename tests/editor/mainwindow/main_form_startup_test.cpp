/*
 * Checks what the making of the main window does to the user's folders, lists, settings, timers
 * and command slots, and how older copies of the player are replaced. The fixture lays out a
 * program data folder and wipes the user's folders and settings, but leaves the window to each
 * test: its constructor reads the settings, so what it should find has to be stored first.
 * Expected files are told apart by their content, which names where they came from. The player
 * tests need no window and call the refresh functions directly, with file dates set by hand.
 * Folders, settings, language and the clipboard are shared by the process, so the order of
 * storing, making and checking matters throughout.
 */
#include "core/base/scripted_dialog_service.h"
#include "core/files/folders.h"
#include "core/play/video_bookmarks.h"
#include "core/project/projects_folder.h"
#include "core/project/settings_store.h"
#include "core/text/translate.h"
#include "core/text/ui_language.h"
#include "editor/common/call_if_filled.h"
#include "editor/common/editing_routines.h"
#include "editor/common/files/startup_files.h"
#include "editor/common/language/translate_main_form.h"
#include "editor/common/main_window_services.h"
#include "editor/common/play/text_to_speech.h"
#include "editor/common/windows/tool_window_routines.h"
#include "editor/fake_main_window.h"
#include "editor/mainwindow/base/main_form.h"
#include "editor/mainwindow/editing/align_form.h"
#include "editor/mainwindow/testmode/editor_page_player.h"
#include "platform/system_info.h"
#include "platform/timer.h"
#include "support/manual_clock_scope.h"
#include "support/ordinary_user.h"
#include "support/page_run_timer.h"
#include "support/test_environment.h"
#include "support/test_project.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMimeDatabase>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace quorelle;

namespace {

const QString kMainFormStartupQtb = QStringLiteral("QTB");

// Makes the missing folders on the path and replaces the old content. The ASSERT only leaves this
// helper: the failure is recorded, but the calling test goes on. The file is closed on return, so
// its content can be read at once.
void mainFormStartupWriteFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A missing file and an empty one both give an empty array. Comparing with a text that is not
// empty therefore checks that the file exists as well.
QByteArray mainFormStartupReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// A program data folder of our own and a clean slate of settings and user folders.
class MainFormStart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Paths are made by plain joining, here and in the tests, so the folder has to end in a
        // slash.
        programData = programDir.path() + QLatin1Char('/');
        mainFormStartupWriteFile(programData + QStringLiteral("data/billeder/sol.png"), "program sun");
        // One folder deeper than sol.png, so it only arrives if the copying goes down into
        // subfolders.
        mainFormStartupWriteFile(programData + QStringLiteral("data/billeder/mappe/ny.png"), "program new");
        mainFormStartupWriteFile(programData + QStringLiteral("data/Arrows/left.png"), "program arrow");
        mainFormStartupWriteFile(programData + QStringLiteral("recent.txt"), "program recent");
        mainFormStartupWriteFile(programData + QStringLiteral("sbr.txt"), "program sbr");
        // Removed whole, so a folder found later was made by the test or by the window and is not
        // left from an earlier test.
        QDir(core::GetAppDataFolder()).removeRecursively();
        QDir(core::GetDataFolder()).removeRecursively();
        QFile::remove(settings().filePath());
        core::setUILanguage(core::Language::Danish);
        previousDoubleClick = QApplication::doubleClickInterval();
    }
    void TearDown() override
    {
        // Each test's window is a local of its body and is gone by now, so these values stay as
        // they are set here.
        QApplication::setDoubleClickInterval(previousDoubleClick);
        core::setUILanguage(core::Language::Danish);
    }

    // Without parameters the window starts with no project. Each call gives a fresh set, so a test
    // can make several windows with the same folder and short closing times.
    editor::MainFormOptions options(const QStringList &parameters = {}) const
    {
        editor::MainFormOptions o;
        o.parameters = parameters;
        o.programDataFolder = programData;
        o.shutdownPauseMs = 0;
        o.logoFadeMs = 10;
        return o;
    }
    static core::SettingsStore &settings() { return core::SettingsIni(); }

    QTemporaryDir programDir;
    QString programData;
    int previousDoubleClick = 0;
    core::ScopedScriptedDialogs dialogs;
};

} // namespace

TEST_F(MainFormStart, FoldersLibrariesAndUserListsWithoutOverwritingTheUsersFiles)
{
    const QString user = core::GetAppDataFolder();
    const QString data = core::GetDataFolder();
    // Both files also exist in the program's folder with other content, so the text read
    // afterwards tells whose version won.
    mainFormStartupWriteFile(user + QStringLiteral("recent.txt"), "my recent projects");
    mainFormStartupWriteFile(data + QStringLiteral("billeder/sol.png"), "my own sun");

    editor::TMainForm form(options());

    // Only billeder is there beforehand, made by the picture written above; the window has to make
    // the others.
    for (const char *sub : {"Pages", "symboler", "baggrunde", "billeder", "animationer", "Arrows"})
        EXPECT_TRUE(QDir(data + QLatin1String(sub)).exists()) << sub;
    EXPECT_EQ(mainFormStartupReadFile(user + QStringLiteral("recent.txt")), "my recent projects") << "the user's list is kept";
    EXPECT_EQ(mainFormStartupReadFile(user + QStringLiteral("sbr.txt")), "program sbr") << "a missing list is brought";
    EXPECT_EQ(mainFormStartupReadFile(data + QStringLiteral("billeder/sol.png")), "my own sun") << "a user's picture is never replaced";
    // The billeder folder already existed and held a file, and the new picture still arrives. The
    // folders are merged file by file, not passed over because they exist.
    EXPECT_EQ(mainFormStartupReadFile(data + QStringLiteral("billeder/mappe/ny.png")), "program new");
    EXPECT_EQ(mainFormStartupReadFile(data + QStringLiteral("Arrows/left.png")), "program arrow");
    // The program's own data stays as it was: nothing is deleted from or written into it.
    EXPECT_EQ(mainFormStartupReadFile(programData + QStringLiteral("recent.txt")), "program recent");
    EXPECT_EQ(mainFormStartupReadFile(programData + QStringLiteral("sbr.txt")), "program sbr");
    // The two are recent.txt and sbr.txt. The pictures lie in subfolders, which QDir::Files leaves
    // out, so a third file here would be one written by the start.
    EXPECT_EQ(QDir(programData).entryList(QDir::Files).size(), 2);
}

TEST_F(MainFormStart, SettingsReadAndTidied)
{
    // Stored before the window is made, as the constructor is what reads them. The values differ
    // from the defaults, Danish and 6 pixels, so a setting that was not read shows up.
    settings().writeString(kMainFormStartupQtb, QStringLiteral("Sprog"), QStringLiteral("eng"));
    settings().writeInteger(kMainFormStartupQtb, QStringLiteral("SquareWidtH"), 10);
    settings().writeString(kMainFormStartupQtb, QStringLiteral("AutoHideTools"), QStringLiteral("1"));
    settings().writeString(QStringLiteral("QTB_level"), QStringLiteral("level"), QStringLiteral("2"));
    // An unusual value, set before the start: finding 321 in dblclickspeed shows that the old
    // interval was stored before it was replaced by 1500.
    QApplication::setDoubleClickInterval(321);

    editor::TMainForm form(options());

    EXPECT_EQ(core::UILanguage(), core::Language::English);
    EXPECT_EQ(form.GripSize(), 10);
    auto *grip = form.findChild<QWidget *>(QStringLiteral("shaCA"));
    ASSERT_TRUE(grip);
    EXPECT_EQ(grip->size(), QSize(10, 10));
    // A grip 10 pixels wide at -20 ends at -10, so it lies out of sight to the left of its parent
    // until it is needed.
    EXPECT_EQ(grip->x(), -20);
    EXPECT_FALSE(settings().valueExists(kMainFormStartupQtb, QStringLiteral("AutoHideTools")));
    EXPECT_FALSE(settings().sectionExists(QStringLiteral("QTB_level")));
    EXPECT_EQ(settings().readInteger(kMainFormStartupQtb, QStringLiteral("dblclickspeed"), 0), 321);
    EXPECT_EQ(QApplication::doubleClickInterval(), 1500) << "only this program's double-click time changes";
    EXPECT_EQ(form.VersionText(), QStringLiteral("08-09-2022"));
    // The number is the date turned round, with the day first in the text: 08-09-2022 gives year
    // 22, month 09, day 08, so 220908. In that order a later date gives a larger number.
    EXPECT_EQ(form.VersionNumber(), 220908);
    ASSERT_TRUE(QGuiApplication::primaryScreen());
    // The expected size is worked out from the same screen, so the test holds at any resolution.
    // The check above guards the pointer, and the one below rules out two equal zeros.
    EXPECT_EQ(form.EyeTrackerButtonSize(), core::GetTobiiButtonSize(QGuiApplication::primaryScreen()->size()));
    EXPECT_GT(form.EyeTrackerButtonSize(), 0);
    EXPECT_EQ(form.lbVersion()->text(), QStringLiteral("Quorelle ver. 08-09-2022"));
    EXPECT_FALSE(form.UseBitmapResize());
    EXPECT_TRUE(form.EditMode());
    EXPECT_FALSE(form.Closing());
    EXPECT_EQ(form.CurrentPage(), 1);
    EXPECT_EQ(editor::mainWindow(), &form);
}

// SetUp has removed the settings file and no parameter is given, so all the values below are the
// window's own fallbacks.
TEST_F(MainFormStart, DefaultsWhenNothingIsStored)
{
    editor::TMainForm form(options());
    EXPECT_EQ(core::UILanguage(), core::Language::Danish) << "Sprog missing: Danish";
    EXPECT_EQ(form.GripSize(), 6) << "SquareWidtH missing: grips of 6 pixels";
    EXPECT_EQ(form.LastOpenFolder(), core::GetProjectsFolder());
    EXPECT_TRUE(form.ProjectName().isEmpty());
    EXPECT_FALSE(form.ProjectIniOpen());
}

TEST_F(MainFormStart, ProjectNamedOnTheCommandLine)
{
    test::TestProject project(QStringLiteral("[Project]\nTitel=Min titel\n"), QStringLiteral("Mit projekt"));
    // The blank in "Mit projekt" makes sure that the split gives at least two parts. Joined again
    // with single blanks they give exactly the path that was cut up.
    const QString file = project.projectFile();
    // The parameters are joined with blanks: a path with a blank may arrive in two parts.
    editor::TMainForm form(options(file.split(QLatin1Char(' '))));
    EXPECT_EQ(form.ProjectFolder(), project.folder());
    // The name comes from the project file's name and not from its Titel, which is "Min titel"
    // here.
    EXPECT_EQ(form.ProjectName(), QStringLiteral("Mit projekt"));
    // The dot belongs to the extension.
    EXPECT_EQ(form.ProjectExt(), QStringLiteral(".qtb"));
}

TEST_F(MainFormStart, LastOpenFolderFallsBackToTheProjectsFolder)
{
    QTemporaryDir existing;
    const QString projects = core::GetProjectsFolder();
    const struct
    {
        QString stored;
        QString expected;
        // Tells whether the stored key should still be there after the reading, since a folder
        // that cannot be used is also deleted from the settings.
        bool keyKept;
    } cases[] = {
        {existing.path(), existing.path(), true},
        {existing.path() + QStringLiteral("/gone"), projects, false},
        // A drive that is not ready (a Windows drive letter names no place here): the stored
        // folder is forgotten even though the projects folder is usable.
        {QStringLiteral("Q:\\Projekter"), projects, false},
    };
    for (const auto &c : cases) {
        // Written again for each case, because reading an unusable folder deletes the key.
        settings().writeString(kMainFormStartupQtb, QStringLiteral("lastOpenDir"), c.stored);
        // The projects folder is made to exist, so what happens to the key depends on the stored
        // folder alone.
        QDir().mkpath(projects);
        EXPECT_EQ(editor::ReadLastOpenFolder(settings(), projects), c.expected) << qPrintable(c.stored);
        EXPECT_EQ(settings().valueExists(kMainFormStartupQtb, QStringLiteral("lastOpenDir")), c.keyKept) << qPrintable(c.stored);
    }
    // The projects folder itself missing: the key goes too.
    settings().writeString(kMainFormStartupQtb, QStringLiteral("lastOpenDir"), QStringLiteral("Q:\\Projekter"));
    // The fallback is given back just as it was passed in, though it does not exist. A caller
    // cannot take the result for a folder that is there.
    EXPECT_EQ(editor::ReadLastOpenFolder(settings(), existing.path() + QStringLiteral("/nowhere/")),
              existing.path() + QStringLiteral("/nowhere/"));
    EXPECT_FALSE(settings().valueExists(kMainFormStartupQtb, QStringLiteral("lastOpenDir")));
}

// The first show used to put the colour dialog's own white in front of the author's
// recent colours.
TEST_F(MainFormStart, FirstShowKeepsTheRecentColoursAsTheyWere)
{
    const QString key = QStringLiteral("UsedColors");
    // Colours are stored as decimal numbers with red in the lowest byte: 255 is 0x0000FF and gives
    // red, 65280 is 0x00FF00 and gives green. The first number in the list is the one the dialog
    // should start with. The blank in front belongs to the stored text and has to survive too.
    const struct
    {
        const char *stored;
        QColor dialogColour;
    } cases[] = {
        {" 255 16777215 0", QColor(255, 0, 0)},
        {" 65280 255", QColor(0, 255, 0)},
        {nullptr, QColor()},
    };
    for (const auto &c : cases) {
        // A null case means that nothing is stored. The key has to be deleted for it, since the
        // cases before have left theirs in the shared settings.
        if (c.stored)
            settings().writeString(kMainFormStartupQtb, key, QLatin1String(c.stored));
        else
            settings().deleteKey(kMainFormStartupQtb, key);
        // A new window for each case, as it is the first show of a window that is tested.
        editor::TMainForm form(options());
        form.show();
        if (c.stored) {
            EXPECT_EQ(settings().readString(kMainFormStartupQtb, key, QString()), QLatin1String(c.stored));
            EXPECT_EQ(form.ColorDialog1()->currentColor(), c.dialogColour) << c.stored;
        } else {
            // Showing the window may not create the key either, for the list should only hold
            // colours somebody has picked.
            EXPECT_FALSE(settings().valueExists(kMainFormStartupQtb, key)) << "no colour was chosen";
        }
    }
}

TEST_F(MainFormStart, TimersAreMadeStoppedWithTheirIntervals)
{
    editor::TMainForm form(options());
    const editor::MainFormTimers &t = form.timers();
    const struct
    {
        const char *name;
        int interval;
    } expected[] = {{"tiClickDelay", 1},         {"tiHoldMouseDelay", 1},     {"tiExecuteAFile", 100},
                    {"tiAfterExecuteFile", 500}, {"tiChangingPage", 4000},    {"tiDblKlik", 400},
                    {"tiDblClickBlocked", 500},  {"tiSpeekTextboxes", 1000},  {"tiRightText", 50},
                    {"tiZuzerava", 500},         {"tiDesignmode", 500},       {"tiAnimateGif", 500},
                    {"tiShowAniEffect", 100},    {"tiSLineD", 3000},          {"tiSLDPause", 100},
                    {"tiSLDNextPage", 1000},     {"tiSLDSoundDelay", 0},      {"tiSpell", 3000}};
    // Comparing the counts makes a timer that is added to the window without a row in this table
    // fail the test.
    ASSERT_EQ(t.all().size(), int(std::size(expected)));
    for (const auto &e : expected) {
        // Looked up by object name among the window's children, so the name and the ownership are
        // checked together with the interval.
        auto *timer = form.findChild<platform::Timer *>(QLatin1String(e.name));
        ASSERT_TRUE(timer) << e.name;
        EXPECT_EQ(timer->interval(), e.interval) << e.name;
        EXPECT_FALSE(timer->isActive()) << e.name;
    }
    // The window's accessor has to give the very timer kept in the timers structure, not a second
    // one of the same name.
    EXPECT_EQ(form.tiSpeekTextboxes(), t.tiSpeekTextboxes);

    // The page's own timers are its run's, timed as the editor's window timed them.
    const struct
    {
        const char *name;
        int interval;
    } pageTimers[] = {{"tiSidelydSideskift", 100}, {"tiSuccesLydSideskift", 300}, {"tiObjektLydSideskift", 100},
                      {"tiSoundUndSideskift", 30}, {"tiAutoskift", 5000},          {"tiArrows", 500}};
    for (const auto &e : pageTimers) {
        // These are fetched from the page player, not from the window, so the lookup by child name
        // used above is not used for them.
        platform::Timer *timer = test::pageRunTimer(editor::EditorPagePlayer(), e.name);
        ASSERT_TRUE(timer) << e.name;
        EXPECT_EQ(timer->interval(), e.interval) << e.name;
        EXPECT_FALSE(timer->isActive()) << e.name;
    }

    // The hold-mouse delay sets its flag and stops itself.
    form.HoldDelayPassed = false;
    // The flag was cleared just before, so a true afterwards comes from this run of the timer.
    t.tiHoldMouseDelay->start();
    // Waits for the timer to stop itself, and gives up after 1000 ms. For an interval of 1 ms that
    // is ample even on a slow machine.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !t.tiHoldMouseDelay->isActive(); }, 1000));
    EXPECT_TRUE(form.HoldDelayPassed);
}

TEST_F(MainFormStart, TimersRunOnTheProgramClockAndAZeroIntervalNeverFires)
{
    editor::TMainForm form(options());
    const editor::MainFormTimers &t = form.timers();
    // From here on the program's time stands still until the test advances it. Advancing alone
    // runs no timer: fireDueTimers has to follow to deliver what has come due.
    test::ManualClockScope scope;

    // A timer of 0 ms (the line reader's sound delay) stays switched off, however long it runs.
    QStringList zero;
    int zeroFired = 0;
    // Picks out the timers by their interval and not by name, then starts them with a counter
    // attached.
    for (platform::Timer *timer : t.all()) {
        if (timer->interval() != 0)
            continue;
        zero << timer->objectName();
        QObject::connect(timer, &platform::Timer::timeout, [&] { ++zeroFired; });
        timer->start();
    }
    // Without this check the count of 0 below would prove nothing if no timer had a zero interval.
    EXPECT_EQ(zero, QStringList{QStringLiteral("tiSLDSoundDelay")});
    // A plain Qt timer of 0 ms fires as soon as events are processed. This round, and the one
    // after a full minute on the clock, would both catch that.
    QCoreApplication::processEvents();
    scope.clock.advance(60000);
    platform::fireDueTimers();
    QCoreApplication::processEvents();
    EXPECT_EQ(zeroFired, 0);

    // The window's own 500 ms clipboard lock: a text handed to the outside reader blocks
    // reading aloud until the clock has passed the lock, and no longer.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // Loaded straight into the open settings of the project, so no project file is needed to
    // choose the outside reader.
    form.ProjectIni().loadFromBytes("[Project]\nAutoSpeak=External\n");
    editor::SpeakText(QStringLiteral("første"));
    // At 499 ms the 500 ms lock still holds, so "anden" is turned away and "første" stays on the
    // clipboard.
    scope.clock.advance(499);
    platform::fireDueTimers();
    editor::SpeakText(QStringLiteral("anden"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("første"));
    // One more millisecond makes exactly 500, and the lock ends at that moment and not after it.
    // The next text goes through.
    scope.clock.advance(1);
    platform::fireDueTimers();
    EXPECT_FALSE(t.tiZuzerava->isActive());
    editor::SpeakText(QStringLiteral("tredje"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("tredje"));
}

TEST(PlayerCopy, ReplacedOnlyByANewerDay)
{
    QTemporaryDir program;
    QTemporaryDir user;
    // The program's file and the user's copy have different names, so the refresh has to rename as
    // it copies.
    const QString player = program.path() + QStringLiteral("/viewer");
    const QString copy = user.path() + QStringLiteral("/zereduvir");
    mainFormStartupWriteFile(player, "new player");
    const QDateTime now = QDateTime::currentDateTime();

    // The new player is written during the test, so its day is today. A copy two days old is of an
    // earlier day whatever the hour; one dated now is of the same day and is kept, although its
    // content differs.
    const struct
    {
        const char *name;
        bool copyExists;
        QDateTime copyTime;
        QByteArray expected;
    } cases[] = {
        {"missing copy", false, {}, "new player"},
        {"copy of an earlier day", true, now.addDays(-2), "new player"},
        {"copy of the same day", true, now, "old copy"},
    };
    for (const auto &c : cases) {
        // Each case starts without a copy, as the one before may have left or created one.
        QFile::remove(copy);
        if (c.copyExists) {
            mainFormStartupWriteFile(copy, "old copy");
            QFile file(copy);
            // ReadWrite keeps the content, where WriteOnly would empty the file. The date is set
            // after the writing, since writing would bring it back to now, and Qt needs the file
            // open to set it.
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(c.copyTime, QFileDevice::FileModificationTime));
        }
        editor::RefreshPlayerCopy(program.path() + QLatin1Char('/'), user.path() + QLatin1Char('/'));
        EXPECT_EQ(mainFormStartupReadFile(copy), c.expected) << c.name;
    }
}

// The desktop names the program for packed projects; only an older player of ours is replaced,
// and only by an administrator: an ordinary user has no right to, and the desktop is not even
// asked (no probe file is written). Both users' roads run, whoever runs the tests: the
// ordinary user's inside an OrdinaryUser scope, the administrator's when the tests run as root.
TEST(PlayerCopy, TheRegisteredPlayerIsReplacedOnlyWhenItIsAnOlderPlayerOfOursAndTheUserAnAdministrator)
{
    QTemporaryDir program;
    QTemporaryDir user;
    QTemporaryDir registered;
    // Open to the ordinary user, so that only the right to replace keeps the player as it was.
    for (const QTemporaryDir *dir : {&program, &user, &registered})
        ASSERT_TRUE(QFile::setPermissions(dir->path(), QFileDevice::Permissions(0x7777)));
    const QString player = program.path() + QStringLiteral("/viewer");
    mainFormStartupWriteFile(player, "new player");
    // Qt's permissions have one hex digit each for owner, current user, group and others. In
    // 0x7755 the first two may do everything and the last two may read and run, so the ordinary
    // user can start the player but not write to it.
    QFile::setPermissions(player, QFileDevice::Permissions(0x7755));
    // The desktop's choice is made of two files in the test's home: the entry, which says what
    // program to run, and mimeapps.list, which names that entry as the default for a file type.
    const QString home = test::testHome();
    const QString applications = home + QStringLiteral("/.local/share/applications");
    const QString entry = applications + QStringLiteral("/quorelle-test-registered.desktop");
    const QString defaults = home + QStringLiteral("/.config/mimeapps.list");
    // The probe's file type as this desktop sees it: a registered packed project or plain text.
    mainFormStartupWriteFile(user.path() + QStringLiteral("/type.qtp"), "[test]\r\ntest=test\r\n");
    // The type is asked of the system and not written here, because it depends on what is
    // registered on the machine running the test.
    const QString type = QMimeDatabase().mimeTypeForFile(user.path() + QStringLiteral("/type.qtp")).name();
    // The sample has to go again, or the check further down that an ordinary user's folder stays
    // empty would fail.
    QFile::remove(user.path() + QStringLiteral("/type.qtp"));
    mainFormStartupWriteFile(defaults, "[Default Applications]\n" + type.toUtf8() + "=quorelle-test-registered.desktop\n");
    // The desktop's choice is readable to the ordinary user too, as it is in a real home.
    const QFileDevice::Permissions homePermissions = QFile::permissions(home);
    // Only the rights to read and enter are added for others. The old permissions were kept above
    // and are put back at the end.
    QFile::setPermissions(home, homePermissions | QFileDevice::ReadOther | QFileDevice::ExeOther);

    const QDateTime earlier = QDateTime::currentDateTime().addDays(-2);
    // The first two rows are players of ours under either name and from an earlier day. Each of
    // the others changes one thing, the day or the name, and that alone has to stop the replacing.
    const struct
    {
        const char *name;
        QDateTime time;
        bool replacedByAdministrator;
    } cases[] = {
        {"viewer", earlier, true},
        {"Zereduvir", earlier, true},
        {"viewer", QDateTime::currentDateTime(), false}, // of the same day
        {"reader", earlier, false},                      // another program for the file
    };
    // Asked once, before any OrdinaryUser scope is entered, since the answer inside such a scope
    // is expected to be no.
    const bool administratorToo = platform::IsUserAdministrator();
    for (const auto &c : cases) {
        for (const bool administrator : {false, true}) {
            // Without administrator rights that half cannot be run, so it is passed over; the
            // ordinary user's half runs for all the cases.
            if (administrator && !administratorToo)
                continue;
            SCOPED_TRACE(std::string(c.name) + (administrator ? " as administrator" : " as an ordinary user"));
            const QString registeredProgram = registered.path() + QLatin1Char('/') + QLatin1String(c.name);
            mainFormStartupWriteFile(registeredProgram, "old program");
            {
                // The block closes the file before the refresh runs, so the test does not hold
                // open the program that is to be replaced.
                QFile file(registeredProgram);
                ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                ASSERT_TRUE(file.setFileTime(c.time, QFileDevice::FileModificationTime));
                file.setPermissions(QFileDevice::Permissions(0x7755));
            }
            // Written anew in each round, so the entry leads to the program of this case.
            mainFormStartupWriteFile(entry, "[Desktop Entry]\nType=Application\nName=Player\nExec=" + registeredProgram.toUtf8() + " %f\n");
            if (administrator) {
                editor::RefreshAssociatedPlayer(program.path() + QLatin1Char('/'), user.path() + QLatin1Char('/'));
            } else {
                // The scope ends with this branch, so the reading back and the removing below run
                // with the test's own rights again.
                test::OrdinaryUser ordinary;
                ASSERT_TRUE(ordinary.active());
                ASSERT_FALSE(platform::IsUserAdministrator());
                editor::RefreshAssociatedPlayer(program.path() + QLatin1Char('/'), user.path() + QLatin1Char('/'));
            }
            // Both conditions are needed: a right to replace, and a program that is an older
            // player of ours. An ordinary user should see "old program" in all four cases.
            const bool replaced = administrator && c.replacedByAdministrator;
            EXPECT_EQ(mainFormStartupReadFile(registeredProgram), replaced ? "new player" : "old program");
            EXPECT_FALSE(QFileInfo::exists(user.path() + QStringLiteral("/temp.qtp"))) << "the probe is removed";
            if (!administrator)
                EXPECT_TRUE(QDir(user.path()).isEmpty()) << "an ordinary user's start writes no probe at all";
            // The next round writes its program as a new file, with no date or permissions left
            // from this one.
            QFile::remove(registeredProgram);
        }
    }
    // Other tests share this home. Left in place, the default would go on pointing at a program
    // that has been removed.
    QFile::remove(entry);
    QFile::remove(defaults);
    QFile::setPermissions(home, homePermissions);
}

TEST_F(MainFormStart, WindowsBelowTheMainWindowReachItsEditCommandsAndTheToolWindow)
{
    // What an earlier window left is cleared: the main window itself must fill every slot.
    editor::editingRoutines() = {};
    // Emptied before the window is made, so a slot found filled below was filled by this window.
    editor::toolWindowRoutines() = {};

    editor::TMainForm form(options());

    // References to the shared slots, not copies, so the calls below go through the same slots
    // that other windows use.
    const editor::EditingRoutines &editing = editor::editingRoutines();
    const editor::ToolWindowRoutines &tools = editor::toolWindowRoutines();
    // Each slot's bool tells whether a function is in it. The name beside it is shown on failure,
    // as a bare false would not say which slot was empty.
    const std::pair<const char *, bool> filled[] = {
        {"showAlignWindow", bool(editing.showAlignWindow)},
        {"swapSelectedObjects", bool(editing.swapSelectedObjects)},
        {"showMoveStep", bool(editing.showMoveStep)},
        {"moveSizeSelectedObject", bool(editing.moveSizeSelectedObject)},
        {"centreSelectionHorizontally", bool(editing.centreSelectionHorizontally)},
        {"clearOutlineFrame", bool(editing.clearOutlineFrame)},
        {"insertNewPage", bool(editing.insertNewPage)},
        {"insertPageAsked", bool(editing.insertPageAsked)},
        {"showPageNameMenu", bool(editing.showPageNameMenu)},
        {"usePictureAsPageArrows", bool(editing.usePictureAsPageArrows)},
        {"textFieldKeyDown", bool(editing.textFieldKeyDown)},
        {"textFieldKeyUp", bool(editing.textFieldKeyUp)},
        {"loadTextFileIntoSelectedField", bool(editing.loadTextFileIntoSelectedField)},
        {"convertSelectedGifToPng", bool(editing.convertSelectedGifToPng)},
        {"deleteSelection", bool(tools.deleteSelection)},
        {"copySelection", bool(tools.copySelection)},
        {"pasteSelection", bool(tools.pasteSelection)},
        {"showSavedPages", bool(tools.showSavedPages)},
        {"setCopyPage", bool(tools.setCopyPage)},
        {"isCopyPage", bool(tools.isCopyPage)},
        {"shownPageName", bool(tools.shownPageName)},
        {"playbackVolume", bool(tools.playbackVolume)},
        {"recordingVolume", bool(tools.recordingVolume)},
        {"showToolWindow", bool(tools.showToolWindow)},
    };
    for (const auto &[name, isFilled] : filled)
        EXPECT_TRUE(isFilled) << name;

    // The property windows' align button: the align window shows.
    editor::callIfFilled(editing.showAlignWindow);
    // An ASSERT, because the next lines use the pointer. The window is looked up with
    // existingFmAlign after the call, so it has to have been made by the slot.
    ASSERT_NE(editor::existingFmAlign(), nullptr);
    EXPECT_TRUE(editor::existingFmAlign()->isVisible());
    editor::existingFmAlign()->close();

    // The copied page as the tool window keeps it, seen from the page lists.
    editor::callIfFilled(tools.setCopyPage, 7);
    // The page set through one slot is seen through another: 7 is recognised and its neighbour 8
    // is not, so the answer is not simply true for any page.
    EXPECT_TRUE(editor::callIfFilled(tools.isCopyPage, 7));
    EXPECT_FALSE(editor::callIfFilled(tools.isCopyPage, 8));
    // Sets the copied page back to 0, so that page 7 does not stay marked after this test.
    editor::callIfFilled(tools.setCopyPage, 0);
}
