/*
 * Drives the video window through clicks, keys, menu items, player signals and gaze presses, then
 * checks widgets, stored settings and the project against what should follow. A fixture fills a
 * host of callbacks backed by its own members, hands it to the window on request, and releases the
 * window before those members go. Derived fixtures add switch scanning and the editor's commands
 * on top of the same host. The function that opens a linked video is tested separately against a
 * recording implementation of the window's interface. The window, its host, the dialog service and
 * the settings are shared by the whole process, so each test has to put them back.
 */
#include "media/video/video_window.h"

#include "controls/objects/windows_media_player2.h"
#include "core/base/dialog_service.h"
#include "core/base/scripted_dialog_service.h"
#include "core/project/ini_document.h"
#include "core/project/settings_store.h"
#include "media/play/eye_tracker_targets.h"
#include "platform/timer.h"
#include "support/manual_clock_scope.h"
#include "support/tiny_video.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace quorelle;
using media::TfmWindowsVideoDisplay;

namespace {

// Settings section of the two keys WVFullScreen and WVAWMax, which these tests write and delete.
const QString kQtb = QStringLiteral("QTB");

/// A video window on a project in memory, a main window for borrowed videos to go back to,
/// and a record of what the window asked of its program.
class VideoWindow : public ::testing::Test
{
protected:
    // Derived fixtures call this first and then override or add host callbacks; nothing reaches
    // the window until window() hands the host over.
    void SetUp() override
    {
        // Settings outlive a single test, so a choice left by an earlier one would change how the
        // window opens here.
        core::SettingsIni().deleteKey(kQtb, QStringLiteral("WVFullScreen"));
        core::SettingsIni().deleteKey(kQtb, QStringLiteral("WVAWMax"));
        core::setDialogService(&dialogs);
        main.resize(800, 600);
        // The callbacks capture this fixture, so the window that calls them must be released
        // before the fixture is destroyed.
        host.project = [this] { return &project; };
        host.saveProject = [this] { ++saves; };
        host.mainWindow = [this]() -> QWidget * { return &main; };
        host.buttonSize = [] { return 120; };
        // A factor other than one makes scaled and unscaled lengths differ, so a forgotten or
        // doubled scaling shows in the geometry checks.
        host.scaleToProject = [](int value) { return value * 2; };
        host.controlbarHeight = [](controls::TWindowsMediaPlayer2 *) { return 64; };
        // Real short videos: a missing file keeps the media back end busy for a second.
        for (const QString &name : {QStringLiteral("clip.avi"), QStringLiteral("V1S1.avi")}) {
            QFile file(folder.filePath(name));
            file.open(QIODevice::WriteOnly);
            file.write(quorelle::test::MjpegAviBytes(16, 16, 2));
        }
        clip = folder.filePath(QStringLiteral("clip.avi"));
        // Maps an object name to its file, for example V1S1 to V1S1.avi in the temporary folder.
        host.videoFile = [this](const QString &name) { return folder.filePath(name + QStringLiteral(".avi")); };
        host.videoReturned = [this](controls::TWindowsMediaPlayer2 *video) { returned << video->objectName(); };
        // Returns at once, so any waiting the window does through the host costs the test no time.
        host.wait = [](int) {};
    }
    void TearDown() override
    {
        // The window goes first, while the project, the dialogs and the main window its callbacks
        // refer to still exist.
        media::releaseVideoWindow();
        // The installed service is a member of this fixture; left in place, the global pointer
        // would dangle.
        core::setDialogService(nullptr);
        core::SettingsIni().deleteKey(kQtb, QStringLiteral("WVFullScreen"));
        core::SettingsIni().deleteKey(kQtb, QStringLiteral("WVAWMax"));
    }

    // Hands over the host as it is now and returns the shared window, creating it if needed. Tests
    // that change plain host fields, such as bookmarkEditing, must do so before this call.
    TfmWindowsVideoDisplay &window()
    {
        media::setVideoWindowHost(host);
        return *media::ensureVideoWindow();
    }

    /// A page video of the main window, borrowed by the window as the page's full-screen
    /// button does it.
    controls::TWindowsMediaPlayer2 *borrowPageVideo(TfmWindowsVideoDisplay &w)
    {
        // The main window owns the video for now; setParent below passes that ownership to the
        // video window, which would delete it as a child if it were not given back in time.
        auto *video = new controls::TWindowsMediaPlayer2(&main);
        video->setObjectName(QStringLiteral("V1S1"));
        // The place the video must return to, stored unscaled under its object name. With the
        // factor 2 and the 64-pixel bar, left 10 and top 20 become 20 and 40, width 200 becomes
        // 400, and height 164 becomes (164 - 64) * 2 + 64 = 264. Scaling the bar as well would
        // give 328.
        project.writeInteger(QStringLiteral("V1S1"), QStringLiteral("left"), 10);
        project.writeInteger(QStringLiteral("V1S1"), QStringLiteral("top"), 20);
        project.writeInteger(QStringLiteral("V1S1"), QStringLiteral("width"), 200);
        project.writeInteger(QStringLiteral("V1S1"), QStringLiteral("height"), 164);
        video->setParent(&w);
        w.VideoObject = video;
        w.WindowsMediaPlayer1()->hide();
        w.show();
        // A null sender means the program asks for full screen, so no user choice is stored.
        w.FullScreen1Click(nullptr);
        return video;
    }

    // Lists the bookmark entries in menu order as "name|text". The "wb" prefix keeps out the fixed
    // items and separators, so tests can compare the whole list at once.
    static QStringList itemNames(const QMenu &menu)
    {
        QStringList names;
        for (const QAction *item : menu.actions()) {
            if (item->objectName().startsWith(QLatin1String("wb")))
                names << item->objectName() + QLatin1Char('|') + item->text();
        }
        return names;
    }

    QTemporaryDir folder;
    QString clip;
    core::IniDocument project;
    // Answers are queued with answerInput before the call that asks; shown() keeps what was asked.
    core::ScriptedDialogService dialogs;
    QWidget main;
    media::VideoWindowHost host;
    // Raised by each request to save the project, so tests can tell how often a command saved.
    int saves = 0;
    QStringList returned;
};

// Runs one borrowing per way of closing, since each arrives by a different route: a player signal,
// a key at the window, a key at the player, a mouse click and a close event.
TEST_F(VideoWindow, EveryWayOfClosingGivesTheBorrowedVideoBackToItsPage)
{
    const struct
    {
        const char *way;
        std::function<void(TfmWindowsVideoDisplay &)> close;
    } ways[] = {
        {"media ended", [](TfmWindowsVideoDisplay &w) { emit w.WindowsMediaPlayer1()->playStateChange(8); }},
        {"Esc", [](TfmWindowsVideoDisplay &w) { QTest::keyClick(&w, Qt::Key_Escape); }},
        {"Esc on the focused player", [](TfmWindowsVideoDisplay &w) { QTest::keyClick(w.WindowsMediaPlayer1(), Qt::Key_Escape); }},
        {"close button", [](TfmWindowsVideoDisplay &w) { QTest::mouseClick(w.imgClose(), Qt::LeftButton); }},
        {"the window closed by the system", [](TfmWindowsVideoDisplay &w) { w.close(); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.way);
        returned.clear();
        TfmWindowsVideoDisplay &w = window();
        // The guarded pointer turns null if the video is deleted, which lets the check below
        // notice a video that died with the window.
        QPointer<controls::TWindowsMediaPlayer2> video = borrowPageVideo(w);
        ASSERT_TRUE(w.isVisible());
        ASSERT_TRUE(video->stretchToFit());

        way.close(w);
        // Carries out pending deleteLater calls now. Without this, a video already marked for
        // deletion would still look alive in the checks that follow.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        EXPECT_FALSE(media::VideoWindowShown());
        ASSERT_TRUE(video) << "the video must outlive the window";
        EXPECT_EQ(video->parentWidget(), &main);
        // Stored 10, 20, 200 x 164 scaled by two, the 64-pixel bar added unscaled.
        EXPECT_EQ(video->geometry(), QRect(20, 40, 400, 2 * (164 - 64) + 64));
        // The test never gives the video a URL, so this path has to come from host.videoFile and
        // the object name.
        EXPECT_EQ(video->URL(), folder.filePath(QStringLiteral("V1S1.avi")));
        EXPECT_TRUE(video->stretchToFit());
        // Exactly one entry: closing must report the return once, even if hiding and closing both
        // pass through the same clean-up.
        EXPECT_EQ(returned, QStringList{QStringLiteral("V1S1")});
        // The window may be kept or gone after closing; if it is kept, it must no longer hold the
        // video.
        if (TfmWindowsVideoDisplay *still = media::fmWindowsVideoDisplay())
            EXPECT_TRUE(still->VideoObject.isNull());
        // The main window owns the video again and lives on through the loop, so it is deleted by
        // hand before the next round makes another V1S1.
        delete video.data();
        media::releaseVideoWindow();
    }
}

// With no borrowed video the end of the media hides the window but does not destroy it, and the
// link and the URL are cleared so that the next video starts from nothing.
TEST_F(VideoWindow, MediaEndClosesTheOwnPlayerAndForgetsTheLinkedObject)
{
    TfmWindowsVideoDisplay &w = window();
    QWidget linked;
    w.LinkControl = &linked;
    w.show();
    emit w.WindowsMediaPlayer1()->playStateChange(3);
    EXPECT_TRUE(w.isVisible()) << "only the end of the media closes";

    emit w.WindowsMediaPlayer1()->playStateChange(8);

    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.LinkControl.isNull());
    EXPECT_TRUE(w.WindowsMediaPlayer1()->URL().isEmpty());
    EXPECT_EQ(media::fmWindowsVideoDisplay(), &w) << "the window is kept for the next video";
}

// The size can change by a click on a button, by a menu item or by a direct call with a null
// sender. The first two are the user's and touch WVFullScreen; the direct call only changes the
// picture. Going back to normal size removes the key instead of writing false.
TEST_F(VideoWindow, FullScreenAndBackStoreOnlyTheUsersChoice)
{
    TfmWindowsVideoDisplay &w = window();
    w.show();
    controls::TWindowsMediaPlayer2 *player = w.WindowsMediaPlayer1();
    w.N1001Click(nullptr);
    ASSERT_TRUE(w.imgFullscreen()->isVisible());

    QTest::mouseClick(w.imgFullscreen(), Qt::LeftButton);
    EXPECT_TRUE(player->stretchToFit());
    EXPECT_TRUE(core::SettingsIni().readBool(kQtb, QStringLiteral("WVFullScreen"), false));
    EXPECT_FALSE(w.imgFullscreen()->isVisible());
    EXPECT_TRUE(w.img100procent()->isVisible());

    QTest::mouseClick(w.img100procent(), Qt::LeftButton);
    EXPECT_FALSE(player->stretchToFit());
    EXPECT_FALSE(core::SettingsIni().valueExists(kQtb, QStringLiteral("WVFullScreen")));
    EXPECT_TRUE(w.imgFullscreen()->isVisible());
    EXPECT_FALSE(w.img100procent()->isVisible());

    w.FullScreen1Click(nullptr);
    EXPECT_TRUE(player->stretchToFit());
    EXPECT_FALSE(core::SettingsIni().valueExists(kQtb, QStringLiteral("WVFullScreen"))) << "the program's choice";
    // Normal size first, so that the key is certainly absent and the value read below can only
    // come from the full-screen item.
    w.menuItem(QStringLiteral("N1001"))->trigger();
    w.menuItem(QStringLiteral("FullScreen1"))->trigger();
    EXPECT_TRUE(core::SettingsIni().readBool(kQtb, QStringLiteral("WVFullScreen"), false));
}

// N1001Click asks for normal size before the window is shown, as a linked video does, and the
// stored choices still win when it opens.
TEST_F(VideoWindow, StoredChoicesDecideHowTheWindowOpens)
{
    {
        core::SettingsIni().writeBool(kQtb, QStringLiteral("WVFullScreen"), true);
        TfmWindowsVideoDisplay &w = window();
        w.N1001Click(nullptr);
        w.show();
        EXPECT_TRUE(w.WindowsMediaPlayer1()->stretchToFit());
        EXPECT_TRUE(w.img100procent()->isVisible());
        // A new window and a deleted key leave WVAWMax as the only stored choice for the second
        // half.
        media::releaseVideoWindow();
        core::SettingsIni().deleteKey(kQtb, QStringLiteral("WVFullScreen"));
    }
    core::SettingsIni().writeBool(kQtb, QStringLiteral("WVAWMax"), true);
    TfmWindowsVideoDisplay &w = window();
    w.N1001Click(nullptr);
    w.show();
    EXPECT_TRUE(w.WindowsMediaPlayer1()->stretchToFit());
    // WVAWMax offers no size button at all, whereas WVFullScreen keeps the one that leads back to
    // normal size.
    EXPECT_FALSE(w.imgFullscreen()->isVisible());
    EXPECT_FALSE(w.img100procent()->isVisible());
    EXPECT_FALSE(core::SettingsIni().valueExists(kQtb, QStringLiteral("WVFullScreen"))) << "not the user's choice";
}

TEST_F(VideoWindow, ButtonsTakeTheGazeSizeAndStandBelowEachOther)
{
    TfmWindowsVideoDisplay &w = window();
    // Buttons are 120 high with 50 above each: close starts at 50 and ends at 170, the next starts
    // at 170 + 50 = 220 and ends at 340, the height of the panel.
    EXPECT_EQ(w.imgClose()->geometry(), QRect(0, 50, 120, 120));
    EXPECT_EQ(w.img100procent()->geometry(), QRect(0, 220, 120, 120));
    // The two size buttons can share one place because only one of them is shown at a time.
    EXPECT_EQ(w.imgFullscreen()->geometry(), w.img100procent()->geometry());
    EXPECT_EQ(w.pnlControls()->size(), QSize(120, 340));
}

// Positions are separated by spaces and may use a comma or a point, with or without a leading
// zero. The words x, -3 and 99999999999 give no item.
TEST_F(VideoWindow, BookmarkMenuReadsBothDecimalMarksAndSkipsNonsense)
{
    TfmWindowsVideoDisplay &w = window();
    w.WindowsMediaPlayer1()->setURL(clip);
    project.writeString(QStringLiteral("clip.avi"), QStringLiteral("wBookmarks"), QStringLiteral(" 75 12,50 30.25 ,50 x -3 99999999999"));
    // Equal to the first bookmark, so that entry is labelled as the start position; 75 seconds
    // read 1:15.
    project.writeString(QStringLiteral("clip.avi"), QStringLiteral("wStartPos"), QStringLiteral("75"));
    // A title is stored under the position as its key. Bookmarks without one get the general
    // label.
    project.writeString(QStringLiteral("clip.avi"), QStringLiteral("12,50"), QStringLiteral("Slut"));

    // Called twice on purpose: the menu has to be rebuilt, and appending would list each bookmark
    // double.
    w.CreateWindowsVideoBooksmarks();
    w.CreateWindowsVideoBooksmarks();

    // Item names replace either decimal mark with an underscore. Times are rounded to whole
    // seconds, with halves going up here: 12.5 reads 0:13, 30.25 reads 0:30 and 0.5 reads 0:01.
    EXPECT_EQ(itemNames(*w.bookmarkMenu()),
              (QStringList{QStringLiteral("wb75|Startpos:  1:15"), QStringLiteral("wb12_50|Slut:  0:13"),
                           QStringLiteral("wb30_25|Bogmærke:  0:30"), QStringLiteral("wb_50|Bogmærke:  0:01")}));
}

TEST_F(VideoWindow, JumpingToABookmarkWithEitherDecimalMark)
{
    TfmWindowsVideoDisplay &w = window();
    controls::TWindowsMediaPlayer2 *player = w.WindowsMediaPlayer1();
    player->setURL(clip);
    project.writeString(QStringLiteral("clip.avi"), QStringLiteral("wBookmarks"), QStringLiteral(" 12,50 40.75"));
    w.CreateWindowsVideoBooksmarks();
    // Starts from sound on, so a jump that mutes the player and fails to undo it is caught below.
    player->setMute(false);

    for (const auto &[name, seconds] : {std::pair{"wb12_50", 12.5}, std::pair{"wb40_75", 40.75}}) {
        SCOPED_TRACE(name);
        w.menuItem(QLatin1String(name))->trigger();
        // An exact comparison works because the player was never started, so the position does not
        // move on after the jump.
        EXPECT_DOUBLE_EQ(player->currentPosition(), seconds);
        EXPECT_FALSE(player->mute()) << "the mute setting comes back";
    }
}

// Follows one bookmark list through adding, retitling and deleting. The position at the player
// decides which bookmark a command means, and the text in the list is only one way to write it.
TEST_F(VideoWindow, DefiningAndDeletingBookmarksWritesTheProject)
{
    TfmWindowsVideoDisplay &w = window();
    controls::TWindowsMediaPlayer2 *player = w.WindowsMediaPlayer1();
    player->setURL(clip);
    const QString section = QStringLiteral("clip.avi");

    player->setCurrentPosition(12.5);
    // Queued before the command, since the command asks for the title while it runs.
    dialogs.answerInput(QStringLiteral("Intro"));
    w.Definerbogmrke1Click();
    player->setCurrentPosition(0.5);
    dialogs.answerInput(QStringLiteral("Start"));
    w.Definerbogmrke1Click();
    // Each position is appended with a space before it, with a decimal comma and two decimals, and
    // without a zero before the comma: 12.5 becomes "12,50" and 0.5 becomes ",50".
    EXPECT_EQ(project.readString(section, QStringLiteral("wBookmarks"), QString()), QStringLiteral(" 12,50 ,50"));
    EXPECT_EQ(project.readString(section, QStringLiteral("12,50"), QString()), QStringLiteral("Intro"));
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_EQ(dialogs.shown().first().title, QStringLiteral("Bogmærke"));
    EXPECT_EQ(dialogs.shown().first().text, QStringLiteral("Titel"));
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(itemNames(*w.bookmarkMenu()), (QStringList{QStringLiteral("wb12_50|Intro:  0:13"), QStringLiteral("wb_50|Start:  0:01")}));

    // Again at the same place: a new title, the position not listed twice.
    player->setCurrentPosition(12.5);
    dialogs.answerInput(QStringLiteral("Middle"));
    w.Definerbogmrke1Click();
    EXPECT_EQ(project.readString(section, QStringLiteral("wBookmarks"), QString()), QStringLiteral(" 12,50 ,50"));

    // A list written with "." is found by the position all the same.
    project.writeString(section, QStringLiteral("wBookmarks"), QStringLiteral(" 12.50 ,50"));
    // The player is still at 12.5, which equals the entry "12.50", so that entry goes together
    // with the title stored under "12,50".
    w.Sletbogmrke1Click();
    EXPECT_EQ(project.readString(section, QStringLiteral("wBookmarks"), QString()), QStringLiteral(" ,50"));
    EXPECT_FALSE(project.valueExists(section, QStringLiteral("12,50")));
    // Three definitions and one deletion, each saved once; retitling counts as a definition.
    EXPECT_EQ(saves, 4);
    EXPECT_EQ(itemNames(*w.bookmarkMenu()), QStringList{QStringLiteral("wb_50|Start:  0:01")});
}

TEST_F(VideoWindow, DefiningAtTheStartPositionOnlyTitlesIt)
{
    TfmWindowsVideoDisplay &w = window();
    w.WindowsMediaPlayer1()->setURL(clip);
    // Written with a point while the command writes a comma, so the start position must be
    // compared as a number: 7.00 equals 7, and the title goes under "7,00".
    project.writeString(QStringLiteral("clip.avi"), QStringLiteral("wStartPos"), QStringLiteral("7.00"));
    w.WindowsMediaPlayer1()->setCurrentPosition(7);
    dialogs.answerInput(QStringLiteral("Her"));

    w.Definerbogmrke1Click();

    EXPECT_EQ(project.readString(QStringLiteral("clip.avi"), QStringLiteral("7,00"), QString()), QStringLiteral("Her"));
    // The start position already has a menu entry of its own, so nothing is added to the list.
    EXPECT_FALSE(project.valueExists(QStringLiteral("clip.avi"), QStringLiteral("wBookmarks")));
}

TEST_F(VideoWindow, BookmarkItemsToDefineAndDeleteAreTheEditorsOnly)
{
    TfmWindowsVideoDisplay &viewer = window();
    EXPECT_FALSE(viewer.menuItem(QStringLiteral("Definerbogmrke1"))->isVisible());
    EXPECT_FALSE(viewer.menuItem(QStringLiteral("Sletbogmrke1"))->isVisible());
    // The first window was set up without editing; releasing it makes the second one start with
    // the flag on.
    media::releaseVideoWindow();
    host.bookmarkEditing = true;
    TfmWindowsVideoDisplay &editor = window();
    EXPECT_TRUE(editor.menuItem(QStringLiteral("Definerbogmrke1"))->isVisible());
}

/// Switch scanning over the three buttons, with the main window's side recorded.
class VideoWindowScanning : public VideoWindow
{
protected:
    void SetUp() override
    {
        // The base must run first: it fills the host that the lines below extend.
        VideoWindow::SetUp();
        host.scanningRuns = [] { return true; };
        // Both flags are read from the fixture at each call, so a test only has to set the member
        // before it opens the window.
        host.scanDisabled = [this] { return disabled; };
        host.autoScan = [this] { return autoScan; };
        host.pageHasScanMode = [] { return true; };
        host.scanStepInterval = [] { return 1000; };
        host.scanBlinkInterval = [] { return 250; };
        // The three callbacks write into one list, so tests can check their order as well as
        // whether they ran.
        host.pauseMainScanning = [this] { calls << QStringLiteral("pause"); };
        host.resumeMainScanning = [this] { calls << QStringLiteral("resume"); };
        host.setMainScanKeys = [this](int click, int move) {
            calls << QStringLiteral("keys %1 %2").arg(click).arg(move);
        };
    }

    TfmWindowsVideoDisplay &shown()
    {
        TfmWindowsVideoDisplay &w = window();
        w.N1001Click(nullptr); // as a linked video opens it
        w.show();
        return w;
    }

    // Name of the button the scan frame is on, or "-" when the frame is hidden or has no button.
    QString framed(const TfmWindowsVideoDisplay &w) const
    {
        return w.pnlScan()->isVisible() && w.scObject() ? w.scObject()->objectName() : QStringLiteral("-");
    }

    bool disabled = false;
    bool autoScan = false;
    QStringList calls;
};

// Keys are sent step by step, with the frame checked after each. At normal size the round is
// close, full screen, close; after the change it is close, 100 %, close.
TEST_F(VideoWindowScanning, SwitchKeysStepThroughTheVisibleButtonsAndPressTheFramedOne)
{
    TfmWindowsVideoDisplay &w = shown();
    // On opening, the main window's scanning pauses and its keys are set to zero, so one key press
    // cannot act in both windows.
    EXPECT_EQ(calls, (QStringList{QStringLiteral("pause"), QStringLiteral("keys 0 0")}));
    EXPECT_EQ(w.WindowsMediaPlayer1()->uiMode(), QStringLiteral("none"));
    EXPECT_EQ(framed(w), QStringLiteral("imgClose"));

    QTest::keyClick(&w, Qt::Key_Up); // [Project] ScanMoveKey 38
    EXPECT_EQ(framed(w), QStringLiteral("imgFullscreen"));
    QTest::keyClick(&w, Qt::Key_Up);
    EXPECT_EQ(framed(w), QStringLiteral("imgClose")) << "the hidden 100 % button is passed over";
    QTest::keyClick(&w, Qt::Key_Up);

    QTest::keyClick(&w, Qt::Key_Down); // [Project] ScanClick 40
    EXPECT_TRUE(w.WindowsMediaPlayer1()->stretchToFit());
    EXPECT_TRUE(core::SettingsIni().readBool(kQtb, QStringLiteral("WVFullScreen"), false));
    EXPECT_EQ(framed(w), QStringLiteral("imgClose")) << "a size change scans again from the first button";
    QTest::keyClick(&w, Qt::Key_Up);
    EXPECT_EQ(framed(w), QStringLiteral("img100procent"));

    // Drops the entries from opening, so that only what closing does is compared.
    calls.clear();
    // Moves from the 100 % button round to close, which the next key then presses.
    QTest::keyClick(&w, Qt::Key_Up);
    QTest::keyClick(&w, Qt::Key_Down);
    EXPECT_FALSE(w.isVisible());
    // Click key first, then move key, as Qt key values and not the project's 40 and 38. There is
    // no "resume" here, as automatic scanning is off.
    EXPECT_EQ(calls, QStringList{QStringLiteral("keys %1 %2").arg(int(Qt::Key_Down)).arg(int(Qt::Key_Up))})
        << "the main window gets its keys back";
}

TEST_F(VideoWindowScanning, OwnScanKeysComeFromTheProject)
{
    // The project stores 13 and 32, and Return and Space must match them. Qt::Key_Return has a
    // different value from 13, so the codes cannot simply be compared with Qt's.
    project.writeInteger(QStringLiteral("Project"), QStringLiteral("ScanClick"), 13);
    project.writeInteger(QStringLiteral("Project"), QStringLiteral("ScanMoveKey"), 32);
    TfmWindowsVideoDisplay &w = shown();
    QTest::keyClick(&w, Qt::Key_Space);
    EXPECT_EQ(framed(w), QStringLiteral("imgFullscreen"));
    QTest::keyClick(&w, Qt::Key_Return);
    EXPECT_TRUE(w.WindowsMediaPlayer1()->stretchToFit());
}

TEST_F(VideoWindowScanning, AutomaticScanningStepsOnTheClockAndRestsAfterIdleRounds)
{
    // Time moves only when the test advances it, so steps do not depend on the speed of the
    // machine. It is set up before the window starts its timers.
    test::ManualClockScope clock;
    autoScan = true;
    // With a limit of 2, close is framed at the start, after step two and after step four; that
    // third time exceeds the limit and scanning rests.
    project.writeInteger(QStringLiteral("Skanner"), QStringLiteral("RoundsOfInactivity"), 2);
    TfmWindowsVideoDisplay &w = shown();
    ASSERT_TRUE(w.tiScan()->isActive());
    EXPECT_EQ(w.tiScan()->interval(), 1000);
    EXPECT_EQ(w.tiBlink()->interval(), 250);
    QStringList seen{framed(w)};
    for (int step = 0; step < 4; ++step) {
        // One full scan interval, so the step timer falls due once for each pass of the loop.
        clock.clock.advance(1000);
        platform::fireDueTimers();
        seen << (w.scObject() ? w.scObject()->objectName() : QString());
    }
    // Close counts a round each time; the third round stops the timers with the frame still.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("imgClose"), QStringLiteral("imgFullscreen"), QStringLiteral("imgClose"),
                                 QStringLiteral("imgFullscreen"), QStringLiteral("imgClose")}));
    EXPECT_FALSE(w.tiScan()->isActive());
    EXPECT_FALSE(w.tiBlink()->isActive());
    EXPECT_TRUE(w.pnlScan()->isVisible());

    // The frame rests on the close button, so a press that counted as a click would have closed
    // the window.
    QTest::keyClick(&w, Qt::Key_Down);
    EXPECT_TRUE(w.isVisible()) << "the first press only wakes scanning";
    EXPECT_TRUE(w.tiScan()->isActive());

    // Only the calls made by closing matter now; with automatic scanning on, they must include the
    // restart of the main window's scanning.
    calls.clear();
    w.Exit2Click();
    EXPECT_TRUE(calls.contains(QStringLiteral("resume")));
    EXPECT_FALSE(w.tiScan()->isActive());
}

// The disabling flag wins even though scanning runs and the page has a scan mode: the main window
// is left alone, no frame appears and the player keeps its own controls.
TEST_F(VideoWindowScanning, NoScanningWhenTheProjectDisablesIt)
{
    disabled = true;
    TfmWindowsVideoDisplay &w = shown();
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_FALSE(w.pnlScan()->isVisible());
    EXPECT_NE(w.WindowsMediaPlayer1()->uiMode(), QStringLiteral("none"));
}

/// The video window as a linked video drives it, recorded.
class LinkedVideo : public media::VideoWindowAccess
{
public:
    bool ensureCreated() override { return true; }
    // The interface returns a changeable widget from a const method, so the cast takes away the
    // const that the member gets here.
    QWidget *window() const override { return const_cast<QWidget *>(&m_window); }
    void setVideoObject(QWidget *) override {}
    void setLinkControl(QWidget *c) override { link = c; }
    void setURL(const QString &u) override { url = u; }
    void setMute(bool) override {}
    void setCurrentPosition(double s) override { position = s; }
    void play() override { ++plays; }
    // Reports playing (3) only after play() was called and three polls have passed. The tests
    // raise polls in their wait callback, so the caller has to wait between its questions to get
    // there.
    int playState() const override { return plays >= 1 && polls >= 3 ? 3 : 0; }
    void N1001Click() override { stretchAtNormalSize = stretch; }
    QSize videoSize() const override { return size; }
    void setStretchToFit(bool s) override { stretch = s; }

    QWidget *link = nullptr;
    QString url;
    // Starts at a value no real position has, so a position that was never set differs from one
    // set to 0.
    double position = -1;
    int plays = 0;
    int polls = 0;
    QSize size;
    bool stretch = false;
    bool stretchAtNormalSize = false;

private:
    QWidget m_window;
};

TEST(PlayVideoInWindow, WaitsForPlayingAndStretchesOnlyALargeVideo)
{
    core::IniDocument project;
    // The link needs this flag and a file name in the object's own section, while the start
    // position is read from a section named after the video file.
    project.writeBool(QStringLiteral("K1S1"), QStringLiteral("ExVideoIV"), true);
    project.writeString(QStringLiteral("K1S1"), QStringLiteral("ExeFile"), QStringLiteral("clip.avi"));
    project.writeString(QStringLiteral("clip.avi"), QStringLiteral("wStartPos"), QStringLiteral("12,50"));
    QWidget button;
    // All sizes fit inside the 1024 x 768 area. 1000 x 700 is left alone, but 1015 in width alone
    // or 709 in height alone is enough to stretch, so stretching begins a little below the full
    // area.
    const struct
    {
        QSize video;
        bool stretched;
    } cases[] = {{{1000, 700}, false}, {{1015, 700}, true}, {{1000, 709}, true}};
    for (const auto &c : cases) {
        LinkedVideo window;
        window.size = c.video;
        int waits = 0;
        bool mainPlayerClosed = false;
        media::VideoLinkRequest request;
        request.project = &project;
        request.section = QStringLiteral("K1S1");
        request.dataFolder = QStringLiteral("/data/");
        request.control = &button;
        request.area = QRect(0, 0, 1024, 768);
        request.screen = QSize(1024, 768);
        // Takes the place of real time: each wait counts one poll, which is what brings the
        // recorded window nearer to playing.
        request.wait = [&](int ms) {
            EXPECT_EQ(ms, 10);
            ++waits;
            ++window.polls;
        };
        request.closeMainPlayer = [&] { mainPlayerClosed = true; };

        EXPECT_TRUE(media::PlayVideoInWindow(&window, request));
        // The path is the data folder, then "billeder/", then the name from ExeFile.
        EXPECT_EQ(window.url, QStringLiteral("/data/billeder/clip.avi"));
        EXPECT_DOUBLE_EQ(window.position, 12.5);
        // The state is 0 with 0, 1 and 2 polls and becomes 3 with the third, so exactly three
        // waits are needed.
        EXPECT_EQ(waits, 3);
        EXPECT_EQ(window.stretch, c.stretched);
        EXPECT_EQ(window.link, &button);
        EXPECT_TRUE(window.window()->isVisible());
        EXPECT_TRUE(mainPlayerClosed);
    }
}

// The video of a video-window link is the project's: "billeder/clip.avi" linked to the
// user's own film plays nothing, as a missing one does.
TEST(PlayVideoInWindow, AVideoLinkedOutOfTheProjectPlaysNothing)
{
    // Two separate folders, so that the film lies outside the data folder of the project.
    QTemporaryDir home;
    QTemporaryDir data;
    QFile film(home.filePath(QStringLiteral("ferie.avi")));
    ASSERT_TRUE(film.open(QIODevice::WriteOnly));
    // The film exists and has content, so an empty URL cannot be put down to a link that leads
    // nowhere.
    film.write("RIFF");
    film.close();
    ASSERT_TRUE(QDir().mkpath(data.filePath(QStringLiteral("billeder"))));
    // The link sits at the very path the video is loaded from; only where it leads makes it
    // unacceptable.
    ASSERT_TRUE(QFile::link(film.fileName(), data.filePath(QStringLiteral("billeder/clip.avi"))));
    core::IniDocument project;
    project.writeBool(QStringLiteral("K1S1"), QStringLiteral("ExVideoIV"), true);
    project.writeString(QStringLiteral("K1S1"), QStringLiteral("ExeFile"), QStringLiteral("clip.avi"));
    QWidget button;
    LinkedVideo window;
    window.size = QSize(100, 100);
    media::VideoLinkRequest request;
    request.project = &project;
    request.section = QStringLiteral("K1S1");
    request.dataFolder = data.path() + QLatin1Char('/');
    request.control = &button;
    request.area = QRect(0, 0, 1024, 768);
    request.screen = QSize(1024, 768);
    // Counts polls as above, so that a wait for playing would come to an end if the video were
    // started after all.
    request.wait = [&](int) { ++window.polls; };
    media::PlayVideoInWindow(&window, request);
    EXPECT_TRUE(window.url.isEmpty()) << window.url.toStdString();
}

} // namespace

namespace {

// Counts how often each window is asked to set its gaze targets, without setting any.
class CountingTargets : public media::EyeTrackerTargets
{
public:
    void SetWMPTobiiControls() override { ++videoWindow; }
    void SetMainformTobiiControls() override { ++mainWindow; }
    int videoWindow = 0;
    int mainWindow = 0;
};

TEST_F(VideoWindow, TheCompanionCloseButtonClosesTheWindowAndGazeTargetsFollow)
{
    CountingTargets targets;
    // The global pointer refers to a local object, so it is cleared at the end of the test before
    // that object goes.
    media::setEyeTrackerTargets(&targets);
    TfmWindowsVideoDisplay &w = window();
    w.show();
    media::TfmVideoDisplayButtons *buttons = media::fmVideoDisplayButtons();
    // Opening the window may already have set targets, so only the increase caused by the
    // companion buttons is checked.
    const int before = targets.videoWindow;
    buttons->show();
    EXPECT_EQ(targets.videoWindow, before + 1);
    // A fixed size, independent of the 120 the host gives for the window's own buttons.
    EXPECT_EQ(buttons->size(), QSize(100, 100));

    // A press without a release is enough to close.
    QTest::mousePress(buttons->imgClose(), Qt::LeftButton);

    EXPECT_FALSE(w.isVisible());
    EXPECT_GE(targets.mainWindow, 1) << "the main window's targets come back";
    media::setEyeTrackerTargets(nullptr);
}

} // namespace

/// The editor's video window: its own commands on, edit mode as the test sets it, and the
/// still's ways onto a button or the page recorded.
class EditorVideoWindow : public VideoWindow
{
protected:
    void SetUp() override
    {
        VideoWindow::SetUp();
        host.bookmarkEditing = true;
        host.editorCommands = true;
        host.editMode = [this] { return editMode; };
        // The selection is compared with the fixture's button, so selecting the page or nothing
        // gives false.
        host.buttonSelected = [this] { return selected == &button; };
        host.selectControl = [this](QWidget *control) { selected = control; };
        host.pasteClipboardIntoButton = [this] { calls << QStringLiteral("button"); };
        host.pasteClipboardOntoPage = [this] { calls << QStringLiteral("page"); };
        // A longer clip than the others, for tests that need the video still running when they act
        // on it.
        QFile file(folder.filePath(QStringLiteral("long.avi")));
        file.open(QIODevice::WriteOnly);
        file.write(quorelle::test::MjpegAviBytes(32, 24, 40));
        file.close();
        longClip = folder.filePath(QStringLiteral("long.avi"));
    }

    /// The window playing the long clip for `linked` until its first picture is shown.
    TfmWindowsVideoDisplay &playing(QWidget *linked)
    {
        TfmWindowsVideoDisplay &w = window();
        w.LinkControl = linked;
        w.WindowsMediaPlayer1()->setURL(longClip);
        w.WindowsMediaPlayer1()->play();
        w.show();
        // ASSERT macros return void, which this function cannot do, so the wait sits in a lambda.
        // If it fails, the test is marked as failed but the window is still returned.
        [&w] {
            ASSERT_TRUE(QTest::qWaitFor([&w] { return !w.WindowsMediaPlayer1()->currentFrame().isNull(); }, 10000));
        }();
        return w;
    }

    // Edit mode is on by default, which also keeps the window open when the media ends.
    bool editMode = true;
    QWidget button;
    QWidget *selected = nullptr;
    QStringList calls;
    QString longClip;
};

// Setting the start position also lists it as a bookmark, and deleting that bookmark removes the
// start position and the title with it.
TEST_F(EditorVideoWindow, TheStartPositionIsABookmarkOnceAndDeletingNeedsABookmark)
{
    TfmWindowsVideoDisplay &w = window();
    controls::TWindowsMediaPlayer2 *player = w.WindowsMediaPlayer1();
    player->setURL(clip);
    const QString section = QStringLiteral("clip.avi");

    player->setCurrentPosition(3.5);
    w.menuItem(QStringLiteral("Definerstartposition1"))->trigger();
    EXPECT_EQ(project.readString(section, QStringLiteral("wStartPos"), QString()), QStringLiteral("3,50"));
    EXPECT_EQ(project.readString(section, QStringLiteral("wBookmarks"), QString()), QStringLiteral(" 3,50"));
    dialogs.answerInput(QStringLiteral("Her"));
    w.Definerbogmrke1Click();
    w.Definerstartposition1Click();
    EXPECT_EQ(project.readString(section, QStringLiteral("3,50"), QString()), QStringLiteral("Her"));
    EXPECT_EQ(project.readString(section, QStringLiteral("wBookmarks"), QString()), QStringLiteral(" 3,50"))
        << "never twice in the list";
    // The start label goes before the title "Her" in the menu; 3.5 seconds round up to 0:04.
    EXPECT_EQ(itemNames(*w.bookmarkMenu()), QStringList{QStringLiteral("wb3_50|Startpos:  0:04")});

    // No bookmark lies at 9, so deleting shows a message and leaves the list untouched.
    player->setCurrentPosition(9);
    w.Sletbogmrke1Click();
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("Vælg et bogmærke"));
    EXPECT_EQ(project.readString(section, QStringLiteral("wBookmarks"), QString()), QStringLiteral(" 3,50"));

    player->setCurrentPosition(3.5);
    w.Sletbogmrke1Click();
    EXPECT_EQ(project.readString(section, QStringLiteral("wBookmarks"), QString()), QString());
    EXPECT_FALSE(project.valueExists(section, QStringLiteral("wStartPos")));
    EXPECT_FALSE(project.valueExists(section, QStringLiteral("3,50")));
}

TEST_F(EditorVideoWindow, AJumpWhilePlayingMovesWithoutATickAndAPausedJumpTicks)
{
    TfmWindowsVideoDisplay &w = playing(&button);
    controls::TWindowsMediaPlayer2 *player = w.WindowsMediaPlayer1();
    project.writeString(QStringLiteral("long.avi"), QStringLiteral("wBookmarks"), QStringLiteral(" 1,50 2,50"));
    // The list was written after the window opened; opening the popup is what builds the items
    // triggered below.
    w.PopupMenuVideoBookmarksPopup();
    ASSERT_TRUE(QTest::qWaitFor([player] { return player->playState() == controls::wmppsPlaying; }, 5000));
    w.menuItem(QStringLiteral("wb1_50"))->trigger();
    // The clip plays on between the jump and the reading, so the position is only compared within
    // 0.3 seconds.
    EXPECT_NEAR(player->currentPosition(), 1.5, 0.3);
    EXPECT_FALSE(w.menuItem(QStringLiteral("wb1_50"))->isChecked());
    EXPECT_FALSE(player->mute());

    // Paused, the player stays at the bookmark, and the tick can mark where it stands.
    player->pause();
    w.menuItem(QStringLiteral("wb2_50"))->trigger();
    EXPECT_NEAR(player->currentPosition(), 2.5, 0.3);
    EXPECT_TRUE(w.menuItem(QStringLiteral("wb2_50"))->isChecked());
    EXPECT_FALSE(w.menuItem(QStringLiteral("wb1_50"))->isChecked());
}

TEST_F(EditorVideoWindow, StillsGoOnlyWhereTheLinkLeadsAndWriteNoSetting)
{
    // The main window serves as the page: a video linked to it belongs to the page and not to an
    // object.
    QWidget &page = main;
    // Compared at the end, to show that two captures added no section to the settings.
    const QStringList before = core::SettingsIni().readSections();
    {
        TfmWindowsVideoDisplay &w = playing(&page);
        w.menuItem(QStringLiteral("KopierbilledetilKnap"))->trigger();
        EXPECT_TRUE(calls.isEmpty()) << "a page's video has no button";
        EXPECT_TRUE(w.isVisible());
        w.KopierbilledetilSideClick();
        EXPECT_EQ(calls, QStringList{QStringLiteral("page")});
        // The picture travels by the clipboard, from which the paste callbacks are meant to take
        // it.
        EXPECT_FALSE(QApplication::clipboard()->image().isNull());
        EXPECT_TRUE(w.pnlControls()->isVisible()) << "the buttons come back after the capture";
        media::releaseVideoWindow();
    }
    calls.clear();
    TfmWindowsVideoDisplay &w = playing(&button);
    w.KopierbilledetilSideClick();
    EXPECT_TRUE(calls.isEmpty()) << "an object's video does not go onto the page";
    w.menuItem(QStringLiteral("KopierbilledetilKnap"))->trigger();
    EXPECT_EQ(selected, &button) << "the linked object is selected first";
    EXPECT_EQ(calls, QStringList{QStringLiteral("button")});
    EXPECT_FALSE(w.isVisible()) << "from the menu item the window closes";
    EXPECT_EQ(core::SettingsIni().readSections(), before) << "a capture writes no setting";
}

TEST_F(EditorVideoWindow, TheStillIsThePictureAtTheSizeTheWindowShowsIt)
{
    TfmWindowsVideoDisplay &w = playing(&button);
    // One pixel, so the 32 x 24 below can only come from the capture.
    QImage still(1, 1, QImage::Format_RGB32);
    w.GetVideoScreenShot(still);
    // The capture leaves the video paused on the picture it took.
    EXPECT_EQ(w.WindowsMediaPlayer1()->playState(), controls::wmppsPaused);
    ASSERT_FALSE(still.isNull());
    EXPECT_EQ(still.size(), QSize(32, 24)) << "a small video at its own size";
    media::releaseVideoWindow();

    TfmWindowsVideoDisplay &empty = window();
    // This window has no video loaded; the odd size shows that the caller's image is not replaced.
    QImage kept(3, 3, QImage::Format_RGB32);
    empty.GetVideoScreenShot(kept);
    EXPECT_EQ(kept.size(), QSize(3, 3)) << "no picture leaves the bitmap as it was";
}

// The item's text names the layout a click would switch to, so it reads "Normalt layout" while the
// simple one is on.
TEST_F(EditorVideoWindow, SimpleLayoutOpensFullScreenWithoutSizeButtons)
{
    TfmWindowsVideoDisplay &w = window();
    w.N1001Click(nullptr);
    w.show();
    QAction *simple = w.menuItem(QStringLiteral("miEnkeltLayout1"));
    EXPECT_TRUE(simple->isVisible()) << "in edit mode";
    EXPECT_EQ(simple->text(), QStringLiteral("Enkelt layout"));
    simple->trigger();
    EXPECT_TRUE(core::SettingsIni().readBool(kQtb, QStringLiteral("WVAWMax"), false));
    EXPECT_EQ(simple->text(), QStringLiteral("Normalt layout"));
    EXPECT_TRUE(w.WindowsMediaPlayer1()->stretchToFit());
    EXPECT_FALSE(w.imgFullscreen()->isVisible());
    EXPECT_FALSE(w.img100procent()->isVisible());
    w.Exit2Click();

    editMode = false;
    // Normal size is asked for again, but the stored layout decides and the window opens
    // maximized.
    w.N1001Click(nullptr);
    w.show();
    EXPECT_TRUE(w.windowState() & Qt::WindowMaximized) << "always opened full screen";
    EXPECT_FALSE(w.imgFullscreen()->isVisible());
    EXPECT_FALSE(w.img100procent()->isVisible());
    EXPECT_FALSE(simple->isVisible()) << "the layout is chosen in edit mode only";
    EXPECT_TRUE(simple->isChecked());
    w.Exit2Click();

    editMode = true;
    w.show();
    // Switching the layout off does not change the size, so the picture stays stretched and the
    // button back to normal size is the one that appears.
    simple->trigger();
    EXPECT_EQ(simple->text(), QStringLiteral("Enkelt layout"));
    EXPECT_FALSE(w.imgFullscreen()->isVisible()) << "still stretched: the 100 % button shows";
    EXPECT_TRUE(w.img100procent()->isVisible());
}

TEST_F(EditorVideoWindow, TheEndOfTheMediaClosesOnlyInTestMode)
{
    TfmWindowsVideoDisplay &w = window();
    w.show();
    emit w.WindowsMediaPlayer1()->playStateChange(8);
    EXPECT_TRUE(w.isVisible()) << "while editing the window stays";
    // The same window is kept: the mode is asked for when the media ends, not remembered from
    // opening.
    editMode = false;
    emit w.WindowsMediaPlayer1()->playStateChange(8);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(EditorVideoWindow, MenuItemsFollowTheSelectionAndTheBorrowedVideo)
{
    TfmWindowsVideoDisplay &w = window();
    w.show();
    EXPECT_FALSE(w.menuItem(QStringLiteral("KopierbilledetilKnap"))->isVisible());
    EXPECT_TRUE(w.menuItem(QStringLiteral("Kopierbilledetilklipbordet1"))->isVisible());
    EXPECT_TRUE(w.menuItem(QStringLiteral("Definerstartposition1"))->isVisible());
    // The items are chosen when the window is shown, so it is closed and shown again after the
    // selection changes.
    w.Exit2Click();
    selected = &button;
    w.show();
    EXPECT_TRUE(w.menuItem(QStringLiteral("KopierbilledetilKnap"))->isVisible());
    EXPECT_FALSE(w.menuItem(QStringLiteral("Kopierbilledetilklipbordet1"))->isVisible());
    w.Exit2Click();

    // The button is still selected here, yet the borrowed video hides both copy items and swaps
    // one bookmark menu for the other.
    borrowPageVideo(window());
    TfmWindowsVideoDisplay &borrowing = *media::fmWindowsVideoDisplay();
    EXPECT_FALSE(borrowing.menuItem(QStringLiteral("KopierbilledetilKnap"))->isVisible());
    EXPECT_FALSE(borrowing.menuItem(QStringLiteral("Kopierbilledetilklipbordet1"))->isVisible());
    EXPECT_FALSE(borrowing.menuItem(QStringLiteral("Bogmrker1"))->isVisible());
    EXPECT_TRUE(borrowing.menuItem(QStringLiteral("Bogmrker2"))->isVisible());
}

// The base host sets neither the editor commands nor an edit mode, so both must count as off when
// they are left out.
TEST_F(VideoWindow, TheViewerHasNoneOfTheEditorsCommands)
{
    TfmWindowsVideoDisplay &w = window();
    w.show();
    for (const char *name : {"KopierbilledetilKnap", "Kopierbilledetilklipbordet1", "miEnkeltLayout1", "Definerstartposition1"})
        EXPECT_FALSE(w.menuItem(QLatin1String(name))->isVisible()) << name;
    emit w.WindowsMediaPlayer1()->playStateChange(8);
    EXPECT_FALSE(w.isVisible()) << "the Viewer never edits";
}

// ---- Gaze targets ----

TEST_F(VideoWindow, GazeTargetsAreTheBigButtonsOnlyWhileTheirPanelShows)
{
    TfmWindowsVideoDisplay &w = window();
    w.show();
    w.N1001Click(nullptr);
    // Collects the target ids in the order given, which matters because the presses below pick
    // targets by index. A new list is fetched each time, as it follows the buttons that are
    // visible.
    const auto ids = [&w](media::GazePath path) {
        std::vector<qint32> found;
        for (const media::GazeTarget &target : w.gazeTargets(path))
            found.push_back(target.id);
        return found;
    };
    ASSERT_TRUE(w.pnlControls()->isVisible());
    EXPECT_EQ(ids(media::GazePath::Engine), (std::vector<qint32>{101, 102}));
    EXPECT_EQ(ids(media::GazePath::Library), (std::vector<qint32>{101, 102}));

    // A look at full screen acts as the menu's choice: it is the user's and stored.
    w.gazeTargets(media::GazePath::Engine)[1].press();
    EXPECT_TRUE(core::SettingsIni().readBool(kQtb, QStringLiteral("WVFullScreen"), false));
    // Id 102 gives way to 103, just as the full-screen button gives way to the one for normal
    // size.
    EXPECT_EQ(ids(media::GazePath::Engine), (std::vector<qint32>{101, 103}));

    // Hiding the panel separates the two paths: the engine loses all its targets, the library only
    // the size button.
    w.pnlControls()->hide();
    EXPECT_TRUE(ids(media::GazePath::Engine).empty());
    EXPECT_EQ(ids(media::GazePath::Library), std::vector<qint32>{101}) << "the library keeps the close button";

    w.gazeTargets(media::GazePath::Library)[0].press();
    EXPECT_FALSE(w.isVisible()) << "a look at close closes";
}
