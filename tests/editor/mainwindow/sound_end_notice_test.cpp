// The end of an event sound in the editor, through the play rule's end report: the
// sound-free flags, scanning that waits for the object's own sound and the background
// volume, for every way a sound can end.

#include "editor/events/sounds/event_sounds.h"
#include "editor/fake_main_window.h"
#include "editor/mainwindow/base/window_commands.h"
#include "editor/objects/undo/fm_undo.h"
#include "media/fake_sound_players.h"
#include "media/sound/background_sound.h"
#include "media/sound/event_sound_rule.h"

#include <gtest/gtest.h>

using namespace quorelle;
using test::FakeEventSoundPlayer;

namespace {

class SoundEndNoticeSoundWindow : public test::FakeMainWindow
{
public:
    SoundEndNoticeSoundWindow()
        : FakeMainWindow(QStringLiteral("[Project]\nBgDefaultVol=5\n"))
    {
        editor::SoundFree().freeAll();
    }
    ~SoundEndNoticeSoundWindow() override
    {
        editor::FreeBackgroundPlayer();
        editor::SoundFree().freeAll();
    }
    media::EventSoundPlayer *MediaPlayer1() const override { return const_cast<FakeEventSoundPlayer *>(&player); }

    FakeEventSoundPlayer player;
};

struct Scanning : editor::WindowCommandNeighbours
{
    QString ScanWaitsForSoundOf() override { return waitsFor; }
    void ResumeScanningAfterSound() override { ++resumed; }
    QString waitsFor;
    int resumed = 0;
};

struct ScanningScope
{
    explicit ScanningScope(Scanning &s) { editor::setWindowCommandNeighbours(&s); }
    ~ScanningScope() { editor::setWindowCommandNeighbours(nullptr); }
};

bool allFree()
{
    const media::SoundFreeFlags &f = editor::SoundFree();
    return f.PageSoundFree && f.MouseSoundFree && f.AnswerSoundFree && f.ScoreSoundFree && f.VisitSoundFree;
}

void takeAllFlags()
{
    media::SoundFreeFlags &f = editor::SoundFree();
    f.PageSoundFree = f.MouseSoundFree = f.AnswerSoundFree = f.ScoreSoundFree = f.VisitSoundFree = false;
}

} // namespace

// A sound stopped, closed or never opened frees the flags as one played out does: a wait
// for a sound-free flag never outlives the sound.
TEST(EditorSoundEnd, EveryEndOfASoundFreesAllFiveFlags)
{
    const struct {
        const char *how;
        void (*end)(FakeEventSoundPlayer &);
    } ends[] = {
        {"played out", [](FakeEventSoundPlayer &p) { p.playOut(); }},
        {"stopped", [](FakeEventSoundPlayer &p) { p.stop(); }},
        {"closed", [](FakeEventSoundPlayer &p) { p.close(); }},
    };
    for (const auto &e : ends) {
        SoundEndNoticeSoundWindow main;
        main.setEditMode(false);
        main.setCurrentPage(2);
        main.project().writeDataFile(QStringLiteral("lyd/B1S2.wav"), "x");
        editor::PlayEventSound(QStringLiteral("MusKlik"), QStringLiteral("B1S2"));
        ASSERT_TRUE(main.player.isPlaying()) << e.how;
        takeAllFlags();
        e.end(main.player);
        EXPECT_TRUE(allFree()) << e.how;
    }
}

TEST(EditorSoundEnd, ScanningGoesOnOnlyAfterTheScannedObjectsOwnSound)
{
    Scanning scanning;
    ScanningScope scope(scanning);
    SoundEndNoticeSoundWindow main;
    main.setEditMode(false);
    main.setCurrentPage(1);
    main.project().writeDataFile(QStringLiteral("lyd/K1S1.wav"), "x");
    main.project().writeDataFile(QStringLiteral("lyd/K1S1MI.wav"), "x");

    scanning.waitsFor = QStringLiteral("K1S1");
    editor::PlayEventSound(QStringLiteral("MusInd"), QStringLiteral("K1S1"));
    main.player.playOut();
    EXPECT_EQ(scanning.resumed, 0) << "the mouse-in sound is not the object's own";
    editor::PlayEventSound(QStringLiteral("MusKlik"), QStringLiteral("K1S1"));
    main.player.playOut();
    EXPECT_EQ(scanning.resumed, 1);
    scanning.waitsFor.clear();
    editor::PlayEventSound(QStringLiteral("MusKlik"), QStringLiteral("K1S1"));
    main.player.playOut();
    EXPECT_EQ(scanning.resumed, 1) << "scanning waits for no sound";
}

// The background came down for the sound; its end brings it back up step by step, but not
// while a newer sound holds the player.
TEST(EditorSoundEnd, TheBackgroundComesBackAfterTheSoundButNotUnderANewerOne)
{
    test::FakeBackgroundPlayers players;
    SoundEndNoticeSoundWindow main;
    main.setEditMode(false);
    main.setCurrentPage(1);
    main.project().writeDataFile(QStringLiteral("lyd/1BG.wav"), "x");
    main.project().writeDataFile(QStringLiteral("lyd/B1S1.wav"), "x");
    main.project().writeDataFile(QStringLiteral("lyd/B2S1.wav"), "x");
    editor::PlayBackgroundSound();
    ASSERT_TRUE(main.BackgroundSoundOn());
    media::BackgroundSound &background = editor::fmUndo()->backgroundSound();

    editor::PlayEventSound(QStringLiteral("MusKlik"), QStringLiteral("B1S1"));
    background.setVolume(30);
    main.player.playOut();
    EXPECT_EQ(background.volume(), 31);
    EXPECT_TRUE(editor::eventSoundRule().isRestoring());

    editor::PlayEventSound(QStringLiteral("MusKlik"), QStringLiteral("B1S1"));
    background.setVolume(30);
    // A newer sound replaces the first; the first's end is heard while the newer one holds the player.
    main.player.load(main.project().dataFolder() + QStringLiteral("lyd/B2S1.wav"));
    editor::MediaPlayer1Notify(main.project().dataFolder() + QStringLiteral("lyd/B1S1.wav"));
    EXPECT_EQ(background.volume(), 30);
}
