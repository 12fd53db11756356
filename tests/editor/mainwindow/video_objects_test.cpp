/*
 * Runs the bookmark commands of a video player and checks their traces in three places: the open
 * project, the file on disk and the popup menu. The commands act on the selected object, so a test
 * first selects the player and sets its position, and queues the answer to the title question
 * before calling the command. Positions are stored as whole seconds in one list, with each title
 * under a key named after its second. The jump tests run code inside the command's own wait, by
 * way of a zero timer and the manual clock.
 */
#include "controls/windows_media_player2.h"
#include "core/ini_document.h"
#include "core/scripted_dialog_service.h"
#include "editor/common/main_window_routines.h"
#include "editor/common/main_window_services.h"
#include "editor/common/object_selection.h"
#include "editor/mainwindow/main_form.h"
#include "editor/mainwindow/video_objects.h"
#include "editor/objects/object_builders.h"
#include "editor/objects/page_object_handlers.h"
#include "editor/open_main_form.h"
#include "support/manual_clock_scope.h"
#include "support/test_project.h"

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace quorelle;

namespace {

// Serves both as the object's name and as its section in the project, which is how the commands
// find the player's keys.
const QString kVideo = QStringLiteral("V1S1");

/// The main window on page 1 with one video player wired as the page builder wires it.
class VideoObjects : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form = test::OpenMainFormOnPage1(programData.path(), project.projectFile());
        // The form is the parent and deletes the player, so the plain pointer is not to be used
        // after TearDown.
        player = new controls::TWindowsMediaPlayer2(form.get());
        player->setObjectName(kVideo);
        player->setGeometry(400, 300, 320, 240);
        editor::AttachVideoHandlers(player);
        player->show();
    }
    void TearDown() override { form.reset(); }

    void selectVideoAt(double seconds)
    {
        ASSERT_TRUE(editor::SelectObjectByName(QString(), player));
        player->setCurrentPosition(seconds);
    }
    // The default text tells a missing key from one that is present but empty.
    QString key(const QString &name) const { return ini().readString(kVideo, name, QStringLiteral("(none)")); }
    core::IniDocument &ini() const { return form->ProjectIni(); }
    /// The project file as stored on disk, to see that each command flushes.
    QString storedKey(const QString &name) const
    {
        // A fresh document read from disk, so a value that is only in the form's memory does not
        // show up here.
        core::IniDocument stored;
        (void)stored.load(project.projectFile());
        return stored.readString(kVideo, name, QStringLiteral("(none)"));
    }
    // Joins name and text, as in "wb130|Bogmærke:  2:10", so one comparison covers both what an
    // item refers to and what it shows.
    QStringList menuItems() const
    {
        QStringList lines;
        for (const QAction *item : editor::PopupMenuVideoBookmarks()->actions())
            lines << item->objectName() + QLatin1Char('|') + item->text();
        return lines;
    }

    test::ManualClockScope clock{5000};
    test::TestProject project{QStringLiteral("[Project]\n[Side1]\n[V1S1]\nLeft=400\nTop=300\nWidth=320\nHeight=240\n"),
                              QStringLiteral("Video")};
    QTemporaryDir programData;
    core::ScopedScriptedDialogs dialogs;
    std::unique_ptr<editor::TMainForm> form;
    controls::TWindowsMediaPlayer2 *player = nullptr;
};

// 12.6 is rounded to 13, which becomes the title's key and an entry in the list. Entries are
// written with a blank in front, giving " 13". Defining it again replaces the title without a
// second entry, and an empty title removes only the key.
TEST_F(VideoObjects, DefiningABookmarkTwiceChangesOnlyItsTitleAndAnEmptyTitleKeepsThePosition)
{
    selectVideoAt(12.6);
    dialogs.answerInput(QStringLiteral("Intro"));
    editor::DefineBookmarkClick();
    EXPECT_EQ(key(QStringLiteral("13")), QStringLiteral("Intro"));
    EXPECT_EQ(key(QStringLiteral("wBookmarks")), QStringLiteral(" 13"));
    EXPECT_EQ(storedKey(QStringLiteral("13")), QStringLiteral("Intro"));

    dialogs.answerInput(QStringLiteral("Opening"));
    editor::DefineBookmarkClick();
    EXPECT_EQ(key(QStringLiteral("13")), QStringLiteral("Opening"));
    EXPECT_EQ(key(QStringLiteral("wBookmarks")), QStringLiteral(" 13"));

    dialogs.answerInput(QString());
    editor::DefineBookmarkClick();
    EXPECT_EQ(key(QStringLiteral("13")), QStringLiteral("(none)"));
    EXPECT_EQ(key(QStringLiteral("wBookmarks")), QStringLiteral(" 13"));
    // Reading a stored value drops its leading blank, as it always did; the list reads the same.
    EXPECT_EQ(storedKey(QStringLiteral("wBookmarks")), QStringLiteral("13"));
}

// A start position is also entered in the bookmark list: 75.2 gives wStartPos 75 and the list "
// 75", to which 130 is then added.
TEST_F(VideoObjects, StartPositionAndBookmarkShowInTheMenuAndDeletingTheStartRemovesIt)
{
    selectVideoAt(75.2);
    editor::Definerstartpunkt1Click();
    EXPECT_EQ(key(QStringLiteral("wStartPos")), QStringLiteral("75"));
    EXPECT_EQ(key(QStringLiteral("wBookmarks")), QStringLiteral(" 75"));
    player->setCurrentPosition(130);
    dialogs.answerInput(QString());
    editor::DefineBookmarkClick();
    EXPECT_EQ(key(QStringLiteral("wBookmarks")), QStringLiteral(" 75 130"));

    // The overlay button, reached as the page builder wired it, in test mode.
    form->setEditMode(false);
    player->setCurrentPosition(0);
    form->ObjectHandlers().btnWindowsVideoBookmarksPopupClick(player);
    // Second 75 stands in both keys but appears once, as the start position. 75 seconds read as
    // 1:15 and 130 as 2:10.
    EXPECT_EQ(menuItems(), (QStringList{QStringLiteral("sp75|Startpos:  1:15"), QStringLiteral("wb130|Bogmærke:  2:10")}));
    EXPECT_EQ(form->SelectObject().Ctrl, player);
    editor::PopupMenuVideoBookmarks()->hide();

    // Edit mode puts the commands first.
    form->setEditMode(true);
    editor::CreateWindowsVideoBooksmarks(player);
    const QStringList items = menuItems();
    // Four commands, the separator at index 4 and the two positions make seven.
    ASSERT_EQ(items.size(), 7);
    EXPECT_EQ(items.first(), QStringLiteral("miDefStartpoint|Definer startpunkt"));
    EXPECT_TRUE(items.at(4).startsWith(QStringLiteral("miSeperator|")));

    // 74.8 also rounds to 75, so deleting works from a position near the bookmark. It removes the
    // start as well and leaves 130 alone.
    selectVideoAt(74.8);
    editor::DeleteBookmarkClick();
    EXPECT_EQ(key(QStringLiteral("wStartPos")), QStringLiteral("(none)"));
    EXPECT_EQ(key(QStringLiteral("wBookmarks")), QStringLiteral(" 130"));
    EXPECT_EQ(storedKey(QStringLiteral("wBookmarks")), QStringLiteral("130"));
}

TEST_F(VideoObjects, BookmarkItemJumpsMutedForASecondAndGivesTheSoundBack)
{
    // Written straight into the project, so the menu has to be built after this line to contain
    // the item.
    ini().writeString(kVideo, QStringLiteral("wBookmarks"), QStringLiteral(" 130"));
    form->setEditMode(false);
    editor::CreateWindowsVideoBooksmarks(player);
    QAction *item = editor::PopupMenuVideoBookmarks()->findChild<QAction *>(QStringLiteral("wb130"));
    ASSERT_TRUE(item);
    bool mutedDuringWait = false;
    // The wait ends when the test clock has moved its second on.
    QTimer::singleShot(0, [&] {
        // Runs inside the wait, which is the only moment the muting can be seen from outside.
        mutedDuringWait = player->mute();
        clock.clock.advance(1000);
    });
    // Returns only when the wait is over, so the timer must be queued before it; the locals the
    // timer's code refers to are still alive then.
    item->trigger();
    EXPECT_TRUE(mutedDuringWait);
    EXPECT_FALSE(player->mute());
    EXPECT_DOUBLE_EQ(player->currentPosition(), 130.0);
    EXPECT_EQ(form->SelectObject().Ctrl, player);
}

TEST_F(VideoObjects, AVideoGoneDuringTheJumpsWaitIsLeftAlone)
{
    ini().writeString(kVideo, QStringLiteral("wBookmarks"), QStringLiteral(" 130"));
    editor::CreateWindowsVideoBooksmarks(player);
    QAction *item = editor::PopupMenuVideoBookmarks()->findChild<QAction *>(QStringLiteral("wb130"));
    ASSERT_TRUE(item);
    // The selection is cleared first so that it does not keep a pointer to the deleted player. The
    // clock is moved last, so the wait ends with the player already gone.
    QTimer::singleShot(0, [&] {
        editor::ClearSelection();
        delete player;
        player = nullptr;
        clock.clock.advance(1000);
    });
    item->trigger(); // must not touch the deleted player after the wait
    EXPECT_EQ(player, nullptr);
}

// The player is selected before the mode changes, so the commands have an object to work on and
// the mode alone holds them back. No input answer is queued, as no title should be asked for.
TEST_F(VideoObjects, CommandsOutsideEditModeChangeNothing)
{
    selectVideoAt(20);
    form->setEditMode(false);
    editor::Definerstartpunkt1Click();
    editor::DefineBookmarkClick();
    editor::DeleteBookmarkClick();
    const QString refusal = QStringLiteral("Projektet er ikke i \"Redigeringstilstand\"");
    // Three commands but two messages: one of them does nothing without a word. The texts are the
    // same, so the list does not tell which.
    EXPECT_EQ(dialogs.texts(core::ScriptedDialogService::Kind::Information), (QStringList{refusal, refusal}));
    EXPECT_EQ(key(QStringLiteral("wStartPos")), QStringLiteral("(none)"));
    EXPECT_EQ(key(QStringLiteral("wBookmarks")), QStringLiteral("(none)"));
}

} // namespace
