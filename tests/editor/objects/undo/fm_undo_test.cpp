/*
 * Ties the undo history window to the shared undo store and checks the background sound that the
 * window owns. Entries added through AddUndoEntry appear in the open window's list, and Ctrl+Z
 * reaches whatever handler setUndoLast has installed. The sound test uses fake players, so the end
 * of a track is triggered by hand.
 */
#include "editor/objects/undo/fm_undo.h"

#include "editor/fake_main_window.h"
#include "editor/objects/undo/undo_store.h"
#include "media/fake_sound_players.h"

#include <QAction>
#include <QListWidget>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>


using namespace quorelle::editor;
using quorelle::test::FakeMainWindow;

using quorelle::test::FakeBackgroundPlayer;
using quorelle::test::FakeBackgroundPlayers;

TEST(HistoryWindow, ShowsTheHistoryAndUndoesWithCtrlZ)
{
    FakeMainWindow main;
    // The store is reached globally and outlives a test, so leftovers would shift the count and
    // numbers below.
    undoStore().reset();
    TfmUndo window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Fortryd \"Historie\""));
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);

    AddUndoEntry(QStringLiteral("SideLyd"), QString());
    AddUndoEntry(QStringLiteral("SideLyd"), QString());
    ASSERT_EQ(window.lbUndo()->count(), 2);
    // A row reads number-type-page with numbers from 0, so the second entry on page 1 is
    // 1-SideLyd-1.
    EXPECT_EQ(window.lbUndo()->item(1)->text(), QStringLiteral("1-SideLyd-1"));

    int undone = 0;
    setUndoLast([&] {
        ++undone;
        undoStore().removeLastHistoryEntry();
    });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(undone, 1);
    EXPECT_EQ(window.lbUndo()->count(), 1);
    // The handler captures the local `undone` by reference and must not stay installed after this
    // test returns.
    setUndoLast(nullptr);
}

TEST(HistoryWindow, TheBackgroundSoundLoopsOnlyInTestModeWithBgLoop)
{
    const struct {
        const char *project;
        bool editMode;
        bool ended;
        bool loops;
    } cases[] = {
        {"[Project]\nBgLoop=1\n", false, true, true},
        {"[Project]\nBgLoop=1\n", true, true, false},  // edit mode never loops
        {"[Project]\nBgLoop=0\n", false, true, false}, // plays once
        {"[Project]\n", false, true, false},            // BgLoop defaults to off
        {"[Project]\nBgLoop=1\n", false, false, false}, // still playing
    };
    for (const auto &c : cases) {
        FakeMainWindow main(QString::fromLatin1(c.project));
        main.setEditMode(c.editMode);
        FakeBackgroundPlayers players;
        TfmUndo window;
        quorelle::media::BackgroundSound &background = window.backgroundSound();
        background.bgFilename = QStringLiteral("/p/lyd/1BG.mp3");
        background.start(40);
        QPointer<quorelle::media::BackgroundPlayer> first = background.player();
        ASSERT_TRUE(first);
        EXPECT_TRUE(main.BackgroundSoundOn());

        if (c.ended)
            static_cast<FakeBackgroundPlayer *>(first.data())->endMedia();
        // No event loop runs here, so a player released with deleteLater would linger; this
        // delivers the deletion and lets `first` become null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Looping makes a second player instead of restarting the first one.
        EXPECT_EQ(players.made, c.loops ? 2 : 1) << c.project << c.editMode << c.ended;
        EXPECT_EQ(first.isNull(), c.loops);
        auto *current = static_cast<FakeBackgroundPlayer *>(background.player());
        ASSERT_TRUE(current);
        EXPECT_EQ(current->file, QStringLiteral("/p/lyd/1BG.mp3"));
        EXPECT_EQ(current->volume(), 40);
        EXPECT_EQ(current->parent(), &window);
        // A track that ended without looping still counts as on until free().
        EXPECT_TRUE(main.BackgroundSoundOn());

        background.free();
        EXPECT_FALSE(main.BackgroundSoundOn());
        EXPECT_FALSE(background.player());
    }
}
