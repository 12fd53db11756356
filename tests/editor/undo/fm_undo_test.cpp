/*
 * Tests the history window against a fake main window. The first test adds entries to the shared
 * undo store and checks that the window's list follows it and that Ctrl+Z reaches the installed
 * undo callback. The second starts a background sound through FakePlayers, fires the recorded
 * play-state handler by hand and checks whether a replacement player was made. The store, the
 * callback and the player access are global, so the tests reset or clear them.
 */
#include "editor/common/undo/fm_undo.h"

#include "editor/common/undo/background_player_access.h"
#include "editor/common/undo/undo_store.h"
#include "editor/fake_main_window.h"

#include <QAction>
#include <QListWidget>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

using namespace quorelle::editor;
using quorelle::test::FakeMainWindow;

namespace {

/// Players that only remember what they were told.
class FakePlayers : public BackgroundPlayerAccess
{
public:
    struct State
    {
        // Differs from the 40 the test asks for, so a forgotten setVolume() shows up as 100.
        int volume = 100;
        QString url;
        std::function<void(int)> handler;
    };

    // Registration lasts as long as this object, so declare it before the window that uses it.
    FakePlayers() { setBackgroundPlayerAccess(this); }
    ~FakePlayers() override { setBackgroundPlayerAccess(nullptr); }

    QWidget *create(QWidget *parent) override
    {
        auto *player = new QWidget(parent);
        // Assigning a fresh State also clears an entry left by a deleted player whose address is
        // reused.
        players[player] = State();
        ++made;
        return player;
    }
    int volume(QWidget *player) const override { return players.at(player).volume; }
    void setVolume(QWidget *player, int volume) override { players[player].volume = volume; }
    void setURL(QWidget *player, const QString &file) override { players[player].url = file; }
    void onPlayStateChange(QWidget *player, std::function<void(int)> handler) override
    {
        players[player].handler = std::move(handler);
    }

    // Entries outlive their widgets. Inserting into a std::map moves no entry, so a running
    // handler may call create().
    std::map<QWidget *, State> players;
    int made = 0;
};

} // namespace

TEST(HistoryWindow, ShowsTheHistoryAndUndoesWithCtrlZ)
{
    FakeMainWindow main;
    undoStore().reset();
    TfmUndo window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Fortryd \"Historie\""));
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);

    AddUndoEntry(QStringLiteral("SideLyd"), QString());
    AddUndoEntry(QStringLiteral("SideLyd"), QString());
    ASSERT_EQ(window.lbUndo()->count(), 2);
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
    // The callback holds a reference to the local counter, so it must go before the test returns.
    setUndoLast(nullptr);
}

TEST(HistoryWindow, TheBackgroundSoundLoopsOnlyInTestModeWithBgLoop)
{
    const struct {
        const char *project;
        bool editMode;
        int state;
        bool loops;
    } cases[] = {
        {"[Project]\nBgLoop=1\n", false, 8, true},
        {"[Project]\nBgLoop=1\n", true, 8, false},  // edit mode never loops
        {"[Project]\nBgLoop=0\n", false, 8, false}, // plays once
        {"[Project]\n", false, 8, false},           // BgLoop defaults to off
        {"[Project]\nBgLoop=1\n", false, 3, false}, // still playing
    };
    for (const auto &c : cases) {
        FakeMainWindow main(QString::fromLatin1(c.project));
        main.setEditMode(c.editMode);
        FakePlayers players;
        TfmUndo window;
        window.bgFilename = QStringLiteral("/p/lyd/1BG.mp3");
        QPointer<QWidget> first = window.startBackgroundPlayer(40);
        ASSERT_TRUE(first);
        EXPECT_TRUE(main.BackgroundSoundOn());

        players.players[first].handler(c.state);
        // No event loop runs here, so pending deleteLater() calls are delivered by hand before
        // first is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(players.made, c.loops ? 2 : 1) << c.project << c.editMode << c.state;
        EXPECT_EQ(first.isNull(), c.loops);
        // This is the first player or, after a loop, its replacement, which must carry the same
        // file and volume.
        QWidget *current = main.BackgroundPlayer();
        ASSERT_TRUE(current);
        EXPECT_EQ(players.players[current].url, QStringLiteral("/p/lyd/1BG.mp3"));
        EXPECT_EQ(players.players[current].volume, 40);
        EXPECT_EQ(current->parentWidget(), &window);
        EXPECT_FALSE(current->isVisible());
        EXPECT_TRUE(main.BackgroundSoundOn());
    }
}
