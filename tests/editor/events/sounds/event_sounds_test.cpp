#include "editor/events/sounds/event_sounds.h"

#include "editor/common/editor_window_neighbours.h"
#include "editor/common/play/page_runtime_routines.h"
#include "editor/fake_main_window.h"
#include "editor/objects/page_neighbour_services.h"
#include "editor/objects/undo/fm_undo.h"
#include "editor/project/project_neighbours.h"
#include "media/fake_sound_players.h"
#include "media/sound/event_sound_rule.h"
#include "media/sound_output_probe.h"
#include "media/step_clock.h"
#include "media/wav_file.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace quorelle;
using test::FakeBackgroundPlayer;
using test::FakeEventSoundPlayer;

namespace {

/// Real playback runs in real time; the sounds here last 300 ms.
constexpr int kEndWithinMs = 20000;

/// The fake main window with an event-sound player.
class SoundWindow : public test::FakeMainWindow
{
public:
    // The flags outlive any one window, so a sound left unfinished by an earlier test would
    // otherwise still hold them false here.
    explicit SoundWindow(const QString &projectText = QString())
        : FakeMainWindow(projectText)
    {
        editor::SoundFree().freeAll();
    }
    // Runs before the base destructor, so the background player is released while the main window
    // still exists.
    ~SoundWindow() override
    {
        editor::FreeBackgroundPlayer();
        editor::SoundFree().freeAll();
    }
    media::EventSoundPlayer *MediaPlayer1() const override { return player; }

    // Returns the full path, which the tests compare with what a player was given. The default is
    // a playable 300 ms wave; tests that only compare paths pass a single byte instead.
    QString sound(const QString &name, const QByteArray &bytes = test::wavBytes(300))
    {
        return project().writeDataFile(QStringLiteral("lyd/") + name, bytes);
    }

    // Borrowed, not owned: a test points it at a local player. Until then MediaPlayer1() returns
    // null.
    media::EventSoundPlayer *player = nullptr;
};

// The cast holds only while a FakeBackgroundPlayers scope makes the players. Gives null when no
// background player exists.
FakeBackgroundPlayer *currentBackground()
{
    return static_cast<FakeBackgroundPlayer *>(editor::fmUndo()->backgroundSound().player());
}

} // namespace

TEST(EditorEventSounds, ClickMouseInAndPageSoundsOfAFixturePagePlayOnTheRealBackEnd)
{
    SoundWindow main;
    media::MpvSoundPlayer player;
    main.player = &player;
    main.setEditMode(false);
    main.setCurrentPage(4);
    const QString click = main.sound(QStringLiteral("B1S4.wav"));
    const QString mouseIn = main.sound(QStringLiteral("B1S4MI.wav"));
    const QString page = main.sound(QStringLiteral("4.wav"));

    // The pointer to member lets one loop check a different flag per case. SideVis has no object
    // name: its file comes from the current page, so page 4 gives 4.wav.
    const struct {
        const char *kind;
        const char *name;
        QString file;
        bool media::SoundFreeFlags::*flag;
    } cases[] = {
        {"MusKlik", "B1S4", click, &media::SoundFreeFlags::MouseSoundFree},
        {"MusInd", "B1S4", mouseIn, &media::SoundFreeFlags::MouseSoundFree},
        {"SideVis", "", page, &media::SoundFreeFlags::PageSoundFree},
    };
    // Asked once, before the loop. Without sound output the file and flag checks still run and
    // only the heard check is left out.
    const bool playsSound = test::mediaBackEndPlaysSound();
    for (const auto &c : cases) {
        // Created before the play call so that it watches the sound from its start, and anew in
        // each round so that one sound cannot vouch for the next.
        test::PlayWitness witness(player);
        editor::PlayEventSound(QLatin1String(c.kind), QLatin1String(c.name));
        EXPECT_EQ(player.fileName(), c.file) << c.kind;
        EXPECT_FALSE(editor::SoundFree().*c.flag) << c.kind;
        // The end report of the played-out sound frees the flag.
        EXPECT_TRUE(QTest::qWaitFor([&] { return editor::SoundFree().*c.flag; }, kEndWithinMs)) << c.kind;
        // A file the back end refused ends too: the witness tells that it was heard.
        if (playsSound)
            EXPECT_TRUE(witness.heard()) << c.kind << ": the sound was not played";
    }
    // Placed after the loop so that the other checks have already run; the test then reports as
    // skipped instead of claiming that sound was heard.
    if (!playsSound)
        GTEST_SKIP() << test::kNoSoundOutput;
}

TEST(EditorEventSounds, AMissingFilePlaysNothingAndAnEmptyOneHoldsNoWait)
{
    SoundWindow main;
    media::MpvSoundPlayer player;
    main.player = &player;
    main.setEditMode(false);

    // No B9S1.wav was written, so the player gets no file and the flag keeps the true value the
    // window's constructor gave it. A flag taken here would never be freed, as no end report would
    // follow.
    editor::PlayEventSound(QStringLiteral("MusKlik"), QStringLiteral("B9S1"));
    EXPECT_TRUE(player.fileName().isEmpty());
    EXPECT_TRUE(editor::SoundFree().MouseSoundFree);

    // A zero-byte file does exist, so it passes the lookup but holds nothing to play. The flag
    // must still come free within the time limit.
    main.sound(QStringLiteral("B2S1.wav"), QByteArray());
    editor::PlayEventSound(QStringLiteral("MusKlik"), QStringLiteral("B2S1"));
    EXPECT_TRUE(QTest::qWaitFor([] { return editor::SoundFree().MouseSoundFree; }, kEndWithinMs));
}

TEST(EditorEventSounds, TheSoundsOfThePlaceAreFoundForTheCurrentPage)
{
    SoundWindow main;
    FakeEventSoundPlayer player;
    main.player = &player;
    main.setCurrentPage(7);
    const QString page = main.sound(QStringLiteral("7.wav"), "x");
    const QString score = main.sound(QStringLiteral("7PO.wav"), "x");
    // A decoy: the sound of another page, which must not turn up in the played list.
    main.sound(QStringLiteral("6.wav"), "x");

    // The second sound is asked for while the page sound still holds its flag. Both reach the
    // player in order, so one event does not block the other.
    editor::PlayEventSound(QStringLiteral("SideVis"), QString());
    editor::PlayEventSound(QStringLiteral("OnScore"), QString());
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(player.played, (QStringList{page, score}));
    EXPECT_FALSE(editor::SoundFree().PageSoundFree);
    EXPECT_FALSE(editor::SoundFree().ScoreSoundFree);
    // The end of the sound frees all five.
    player.playOut();
    EXPECT_TRUE(editor::SoundFree().PageSoundFree);
    EXPECT_TRUE(editor::SoundFree().ScoreSoundFree);
}

TEST(EditorEventSounds, BackgroundVolumesComeFromTheProject)
{
    // A project value counts in steps of 20 percent: 4 gives 80, 4.5 gives 90 and 1,5 gives 30.
    // Comma and point both work as decimal sign, and a missing or unreadable value gives 100.
    const struct {
        const char *project;
        int normal;
        int lowered;
    } cases[] = {
        {"[Project]\n", 100, 100},
        {"[Project]\nBgDefaultVol=4\nBgVol=1,5\n", 80, 30},
        {"[Project]\nBgDefaultVol=4.5\nBgVol=1.5\n", 90, 30},
        {"[Project]\nBgDefaultVol=høj\nBgVol=?\n", 100, 100},
    };
    for (const auto &c : cases) {
        SoundWindow main(QString::fromUtf8(c.project));
        EXPECT_EQ(editor::GetBackgroundVolume(), c.normal) << c.project;
        EXPECT_EQ(editor::GetLoweredBackgroundVolume(), c.lowered) << c.project;
    }
}

TEST(EditorEventSounds, ThePageBackgroundSoundPlaysInTestModeAndOutlastsAPageWithout)
{
    // Declared before the window so that it outlives it: the window's destructor still frees a
    // background player.
    test::FakeBackgroundPlayers players;
    SoundWindow main(QStringLiteral("[Project]\nBgDefaultVol=2,5\n"));
    const QString first = main.sound(QStringLiteral("1BG.wav"), "x");
    const QString third = main.sound(QStringLiteral("3BG.mp3"), "x");

    main.setEditMode(true);
    editor::PlayBackgroundSound();
    EXPECT_EQ(players.made, 0) << "nothing in edit mode";
    EXPECT_FALSE(main.BackgroundSoundOn());

    main.setEditMode(false);
    editor::PlayBackgroundSound();
    ASSERT_TRUE(main.BackgroundSoundOn());
    // Kept to tell by identity whether a later page reuses this player or gets a new one.
    FakeBackgroundPlayer *player = currentBackground();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->file, first);
    EXPECT_EQ(editor::fmUndo()->backgroundSound().bgFilename, first);
    EXPECT_EQ(player->volume(), 50);

    main.setCurrentPage(2); // no background sound: the first page's goes on
    editor::PlayBackgroundSound();
    EXPECT_EQ(currentBackground(), player);
    EXPECT_FALSE(player->closed);

    main.setCurrentPage(3);
    editor::PlayBackgroundSound();
    EXPECT_TRUE(player->closed);
    EXPECT_EQ(currentBackground()->file, third);
    // Two players for three pages: page 2 made none.
    EXPECT_EQ(players.made, 2);

    editor::FreeBackgroundPlayer();
    EXPECT_FALSE(main.BackgroundSoundOn());
    EXPECT_FALSE(currentBackground());
}

TEST(EditorEventSounds, TheVideoLoadersLoweringAndTheRestoreStepOnTheTimer)
{
    test::StepClock clock;
    test::FakeBackgroundPlayers players;
    SoundWindow main(QStringLiteral("[Project]\nBgVol=1\n"));
    main.sound(QStringLiteral("1BG.wav"), "x");
    main.setEditMode(false);
    editor::PlayBackgroundSound();
    ASSERT_EQ(currentBackground()->volume(), 100);

    // The first step of 3 is taken at once, 100 to 97. The lowered level is 20, so 22 still takes
    // a step and 19 ends it: 26 ticks do the work and the other 14 change nothing.
    editor::pageNeighbours().LowerBackgroundVolume();
    EXPECT_EQ(currentBackground()->volume(), 97);
    clock.ticks(40);
    EXPECT_EQ(currentBackground()->volume(), 19) << "100, 97, ..., 22, 19";

    // Rising is gentler than lowering: the call and nine ticks together add 10, from 19 to 29.
    editor::RestoreBackgroundVolume();
    clock.ticks(9);
    EXPECT_EQ(currentBackground()->volume(), 29);
    // Moving to another page ends the rise, so five more ticks leave the level at 29.
    main.setCurrentPage(2);
    clock.ticks(5);
    EXPECT_EQ(currentBackground()->volume(), 29);
}

TEST(EditorEventSounds, TheWindowRoutinesFreeTheMouseAndPageFlags)
{
    SoundWindow main;
    media::SoundFreeFlags &flags = editor::SoundFree();
    // All five start held, so a flag found true below can only have been freed by the call.
    // Because flags is a reference, this writes the shared flags themselves.
    flags = {false, false, false, false, false};
    editor::editorWindowNeighbours().SetEventSoundsDone();
    EXPECT_TRUE(flags.PageSoundFree);
    EXPECT_TRUE(flags.MouseSoundFree);
    EXPECT_FALSE(flags.AnswerSoundFree);
    EXPECT_FALSE(flags.ScoreSoundFree);
    EXPECT_FALSE(flags.VisitSoundFree);
}

TEST(EditorEventSounds, APageHasAVideoObjectWhenItsListHoldsOne)
{
    SoundWindow main;
    main.AppendObject(QStringLiteral("B0S1"));
    EXPECT_FALSE(editor::PageHasVideo());
    main.AppendObject(QStringLiteral("V0S1"));
    EXPECT_TRUE(editor::PageHasVideo());
}

TEST(EditorEventSounds, ShowingAPageInTestModeStartsItsBackgroundAtTheNormalLevel)
{
    test::FakeBackgroundPlayers players;
    SoundWindow main(QStringLiteral("[Project]\nBgDefaultVol=3\n[Side2]\nObjstr=\n[Side3]\nObjstr=\n"));
    main.sound(QStringLiteral("1BG.wav"), "x");
    const QString third = main.sound(QStringLiteral("3BG.wav"), "x");
    main.setEditMode(false);
    editor::PlayBackgroundSound();
    FakeBackgroundPlayer *first = currentBackground();
    // Differs from the normal level of 60 (3 times 20), so the check after the page change cannot
    // pass by chance.
    first->setVolume(20); // lowered under a sound

    editor::projectNeighbours().ShowPage(2); // no background sound of its own
    EXPECT_EQ(currentBackground(), first);
    EXPECT_EQ(first->volume(), 60) << "back to the normal level at the page change";

    editor::projectNeighbours().ShowPage(3);
    ASSERT_TRUE(currentBackground());
    EXPECT_EQ(currentBackground()->file, third);
    EXPECT_EQ(currentBackground()->volume(), 60);
}

// A project without KanSideKlarLyd allows the page sound; the value 0 forbids it, and edit mode
// silences it in any case.
TEST(EditorEventSounds, ShowingAPageSoundsItsPageSoundOnlyInTestModeAndWhenAllowed)
{
    const struct {
        bool editMode;
        const char *siden;
        bool plays;
    } cases[] = {
        {false, "", true},
        {false, "[Siden]\nKanSideKlarLyd=0\n", false},
        {true, "", false},
    };
    for (const auto &c : cases) {
        SoundWindow main(QStringLiteral("[Side2]\nObjstr=\n") + QLatin1String(c.siden));
        test::FakeEventSoundPlayer player;
        main.player = &player;
        const QString page = main.sound(QStringLiteral("2.wav"));
        main.setEditMode(c.editMode);
        editor::projectNeighbours().ShowPage(2);
        EXPECT_EQ(player.played, c.plays ? QStringList{page} : QStringList{}) << c.editMode << c.siden;
        // The fake never reports an end here, so the flag stays held exactly when the page sound
        // was started.
        EXPECT_EQ(editor::SoundFree().PageSoundFree, !c.plays);
    }
}
